// The project file is the one contract between the front-end and the engine: a file that
// the front-end's writers make is read by the engine into the same zones, surfaces, types
// and profiles, and an SI project converted to inch-pound gives the engine the same model
// as the inch-pound project it came from.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/input/decfac.h"
#include "frontend/model/project_file.h"
#include "frontend/model/project_model.h"
#include "tests/contract/run_input.h"
#include "tests/engine/input/project_fixture.h"

namespace {

using kalvano::model::BodyWriter;
using kalvano::model::ProjectModel;
using kv::testing::Lines;

// Repeats v 24 times with single spaces between, giving an hourly profile of one constant value;
// hours("1") gives "1 1 ... 1" with 24 entries.
std::string hours(const std::string& v) {
  std::string out;
  for (int h = 0; h < 24; ++h) out += (h ? " " : "") + v;
  return out;
}

// A sketch of two levels: zones 1 and 2 on level 1 (room height 10), zone 1 on level 2 (12),
// each level of the grid's 60 rows.
std::string sketch() {
  // Each level is written as six header lines, then 25 zone-name slots, then the grid rows, all
  // ending in " \r\n". The grid always totals 60 rows: the given number of rows marked
  // "1111122222", then rows of 80 zeros. For example, level(12, {"Lab"}, 3) fills only name slot 1
  // and writes 3 marked rows plus 57 zero rows.
  std::string out;
  auto level = [&](int height, const std::vector<std::string>& names, int rows) {
    const char* heads[] = {"Grid Size", "Orientation", "No. of Flrs", "Room Height", "Floor Area",
                           "Section Area"};
    // Values pair with heads by index: grid size 10, orientation 30, floors 2, the level's room
    // height, floor area 4700, section area 3200.
    const int values[] = {10, 30, 2, height, 4700, 3200};
    for (int i = 0; i < 6; ++i) {
      std::string l = heads[i];
      // Pads each label to 12 columns before the ": ", so "Floor Area" gets two spaces and
      // "Section Area" none.
      l.resize(12, ' ');
      out += l + ": " + std::to_string(values[i]) + " \r\n";
    }
    for (int slot = 1; slot <= 25; ++slot) {
      std::string n = std::to_string(slot);
      // Pads the slot number to two characters, giving "ZoneName[1 ]:" for single digits and
      // "ZoneName[25]:" for two.
      n.resize(2, ' ');
      out += "ZoneName[" + n + "]:" + (slot <= static_cast<int>(names.size()) ? names[slot - 1] : "") +
             "\r\n";
    }
    for (int r = 0; r < rows; ++r) out += "1111122222 \r\n";
    for (int r = rows; r < 60; ++r) out += std::string(80, '0') + " \r\n";
  };
  level(10, {"Office", "Store"}, 4);
  level(12, {"Lab"}, 3);
  return out;
}

// A three-zone, two-level office held in inch-pound units.
void fillBuilding(ProjectModel& m) {
  // The test below expects these values in the engine: item 1 as PNAME, item 3 as PLOC, item 6 as
  // IYEAR 1996 and item 10 as DAYSWK 5.5.
  m.WeatherSeed = ".83774665";
  m.WeeksPerMonth = 4;
  const char* items[] = {"Office", "Contract Office", "Three zones on two levels", "MIAMI, FL",
                         "Design development", "B-2", "1996", "30", "4700", "850000", "5.5", "8"};
  for (int i = 0; i < 12; ++i) m.ProjectData[i] = items[i];
  m.WeatherBlock[1] = "WMO#  Lat. Long.  STM.  Elev  MIAMI, FL";
  std::string station = "MIAMI, FL";
  // Pads the name to 50 columns so the station id starts at a fixed column; the first test expects
  // STNID to read "12839".
  station.resize(50, ' ');
  m.WeatherBlock[2] = station + "12839  25.8  80.3  75.0      7";
  m.WeatherBlock[3] =
      "          Jan   Feb   Mar   Apr   May   Jun   Jul   Aug   Sep   Oct   Nov   Dec";
  const char* rows[] = {
      "DB Ave   67.2  68.5  71.7  75.2  78.7  81.4  82.6  82.8  81.9  78.3  73.6  69.1",
      "Ave std   4.1   4.0   3.5   2.6   1.9   1.4   1.2   1.2   1.3   2.3   3.4   4.0",
      "DB Max   75.2  76.5  79.1  82.4  85.3  87.6  89.0  89.0  87.8  84.5  80.4  76.7",
      "Max std   3.6   3.5   3.0   2.4   1.9   1.6   1.4   1.4   1.5   2.1   2.9   3.5",
      "DP Ave   58.6  59.4  61.6  64.3  68.4  72.0  72.9  73.5  73.2  69.6  65.1  60.3",
      "DP std    7.2   6.8   6.6   5.3   3.9   2.2   1.6   1.5   1.8   3.9   5.6   6.9",
      "SOLAR   1180  1430  1710  1980  2040  1890  1930  1820  1610  1470  1240  1100",
      "WIND     9.5  10.0  10.5  10.4   9.4   8.1   7.6   7.5   8.3   9.4   9.6   9.2"};
  for (int i = 0; i < 8; ++i) m.WeatherBlock[i + 4] = rows[i];
  // Entry 0 is an unused empty slot; the test expects entry 2, 79.4, as TDSWB.
  m.DesTemps = {"", " 91.9", " 79.4", " 45.8"};
  m.DesTempsValid = 1;
  const char* econ[] = {"25", "20", "20", ".03", ".015", ".08", ".02", ".6", ".02", "2.5", ".01"};
  // Eleven economic values; the test expects ECON(11) to read 0.01.
  for (int i = 0; i < 11; ++i) m.EconData[i] = econ[i];
  m.DemChgSwitch = "y";
  // Only entries 1 and 2 of the 1-based demand-charge arrays are used, so DEMCST(2) is 6.5.
  m.DemChgCount = 2;
  m.DemChgKw = {"", "100", "200", ""};
  m.DemChgCost = {"", "5.5", "6.5", ""};
  // Every wall type gets absorptance .7 and cost 12.5; only id, description, U, lag and decrement
  // differ.
  auto wall = [&](int id, const char* desc, const char* u, const char* lag, const char* dec) {
    m.WallId[id] = std::to_string(id);
    m.WallDesc[id] = desc;
    m.WallU[id] = u;
    m.WallAbs[id] = ".7";
    m.WallLag[id] = lag;
    m.WallDecr[id] = dec;
    m.WallCost[id] = "12.5";
  };
  // Wall ids 1, 4 and 9 leave gaps; the engine packs them into slots 1 to 3 in id order. Wall 4's
  // lag of 3.5 is expected to read as 4, and wall 9's decrement of 0 is compared with DECFAC for U
  // .2 and lag 8.
  wall(1, "8 in. concrete block, R-5", ".121", "5", "0");
  wall(4, "Built-up roof, R-19", ".048", "3.5", ".6");
  wall(9, "Basement wall", ".2", "8", "0");
  auto window = [&](int id, const char* desc, const char* u, const char* shgc, const char* em,
                    const char* vt) {
    m.WinId[id] = std::to_string(id);
    m.WinDesc[id] = desc;
    m.WinU[id] = u;
    m.WinShgc[id] = shgc;
    m.WinEmiss[id] = em;
    m.WinDlTrans[id] = vt;
    m.WinCost[id] = "25";
  };
  window(1, "Double clear", ".62", ".7", ".84", ".78");
  // Window 3 gives emissivity and transmittance as 0; the test still expects slot 2 to read EMWIN
  // 0.84 and VTWIN 0.4.
  window(3, "Low-e double", ".35", ".4", "0", "0");
  m.OccProfNo[3] = "3";
  // Percent values: hour 9 is 95, which the engine reads as PROF(1,1,9) = 0.95.
  m.OccProfile[3] = "0 0 0 0 0 0 10 20 95 95 95 95 50 95 95 95 95 30 10 10 10 5 5 5";
  m.HwProfNo[3] = "3";
  m.HwProfile[3] = hours(".5");
  m.VentProfNo[3] = "3";
  m.VentProfile[3] = hours("1");
  m.LiteProfNo[3] = "3";
  m.LiteProfile[3] = hours(".9");
  m.LiteProfNo[7] = "7";
  // Lighting profile 7 holds 80 each hour, read as 0.8; temperature profiles 1 and 2 below are
  // expected unscaled, at 68 for hour 24.
  m.LiteProfile[7] = hours("80");
  m.TempProfNo[1] = "1";
  m.TempProfile[1] = hours("75");
  m.TempProfNo[2] = "2";
  m.TempProfile[2] = hours("68");

  m.ZoneCount = 3;
  // Each row has 31 entries because zone fields are 1-based and entry 0 is unused. Field 5 times
  // field 9 gives the Office load 16 × 20 = 320. The Store's "cs.15" gives 1600 × .15 = 240, and
  // the Lab's "PA30" gives 0.3.
  const char* z[3][31] = {
      {"", "11", "Office", "1600", "20", "16", "3", "1", "3", "20", "3", "1", "1.2", "1.5", ".75",
       "3", "1", "2", "1", "2", "5", "1", "0", ".5", "15", "50", ".8", "10", ".85", "1000", "50"},
      {"", "12", "Store", "1600", "10", "24", "3", "2", "3", "cs.15", "3", "3", "1.1", "2", "1",
       "7", "1", "2", "1", "2", "1", "2", ".2", ".4", "10", "50", "0", "0", "0", "0", "0"},
      {"", "21", "Lab", "1500", "30", "8", "3", "1", "3", "PA30", "3", "2", "1.1", "1.8", "3",
       "3", "1", "2", "1", "2", "7", "3", "0", ".3", "0", "0", "1", "9", "3", "900", "40"}};
  const char* natVent[] = {"No", "Yes", "No"};
  // The leading space in " Yes" and the lower-case "yes" below are still expected to read as 'Y'
  // flags.
  const char* daylight[] = {" Yes", "No", "No"};
  const char* econCycle[] = {"Yes", "No", "yes"};
  for (int i = 1; i <= 3; ++i) {
    // Copies fields 1 to 30 only, keeping the 1-based layout; field 1 is also the zone code.
    for (int f = 1; f <= 30; ++f) m.ZoneData[i][f] = z[i - 1][f];
    m.ZoneCode[i] = z[i - 1][1];
    m.ZoneNatVent[i] = natVent[i - 1];
    m.ZoneDaylight[i] = daylight[i - 1];
    m.ZoneEconCycle[i] = econCycle[i - 1];
  }
  // Sets the fixed window details the same for every row: sill 3, top 7, ground reflectance 0.2,
  // SWB "B", no blind. SurfaceCount grows to the highest row written, so rows must not be skipped
  // within a zone.
  auto surface = [&](int zn, int r, int16_t wallId, float area, int16_t orient, int16_t exposure,
                     const char* shade, int16_t window, float glass, float slope) {
    m.SurfWallId[zn][r] = wallId;
    m.SurfWallArea[zn][r] = area;
    m.SurfOrient[zn][r] = orient;
    m.SurfExposure[zn][r] = exposure;
    m.SurfShade[zn][r] = shade;
    m.SurfWindowId[zn][r] = window;
    m.SurfWinArea[zn][r] = glass;
    m.SurfSlope[zn][r] = slope;
    m.SurfSWB[zn][r] = "B";
    m.SurfBlind[zn][r] = 0;
    m.SurfDiffTrans[zn][r] = 0;
    m.SurfSillHt[zn][r] = 3;
    m.SurfWinTop[zn][r] = 7;
    m.SurfGrndRefl[zn][r] = 0.2f;
    m.SurfaceCount[zn] = static_cast<int16_t>(std::max<int>(m.SurfaceCount[zn], r));
  };
  // The engine numbers surfaces across all zones. Zone 1 gets 1 to 3; zone 2 row 1 becomes 4 and
  // row 3 becomes 5, because row 2 has no area; zone 3 gets 6 and 7.
  surface(1, 1, 1, 400, 180, 1, "T0.5 N0 N0", 1, 80.5f, 0);
  // Glass of 0.3 is a fraction of the 320 wall area, not square feet; the SI test replaces it with
  // 96 = 0.3 × 320.
  surface(1, 2, 1, 320, 270, 2, "F.25", 3, 0.3f, 90);
  surface(1, 3, 4, 1600, 0, 6, "N", 0, 0, 0);
  surface(2, 1, 1, 300, 90, 3, "N", 3, 60, 90);
  m.SurfBlind[2][1] = 5;
  m.SurfDiffTrans[2][1] = 2.5f;
  m.SurfSWB[2][1] = "s";
  surface(2, 2, 1, 0, 0, 1, "N", 0, 0, 90);  // no area: dropped by the engine
  surface(2, 3, 9, 500, 0, 7, "N", 0, 0, 90);
  // Orientation 45 plus the building's 30 becomes 75, and the slope of 15 becomes SINTLT =
  // sin(15°).
  surface(3, 1, 4, 1500, 45, 6, "N", 0, 0, 15);
  surface(3, 2, 1, 350, 315, 4, "R.3 L.3", 1, 70, 90);
}

struct Written {
  std::filesystem::path base;
  Lines lines;
};

// Writes the model with the given unit tag and body writer into AppDir, reads that file back as
// lines, and runs the engine reader on them. AppDir must be set first.
kv::testing::ReadResult readBoth(ProjectModel& m, const std::string& name, BodyWriter body,
                                 const std::string& tag) {
  kalvano::model::WriteProjectFile(m, name, tag, body);
  const Lines lines =
      kv::testing::splitLines(kv::testing::slurp(std::filesystem::path(m.AppDir) / name));
  return kv::testing::readProject(lines);
}

// The project as the engine reads it from the run window's file.
kv::testing::ReadResult readRun(ProjectModel& m) {
  // Uses the run-window text in memory instead of a file on disk, so the engine sees the body as
  // the run window would convert it.
  return kv::testing::readProject(kv::testing::splitLines(kalvano::contract::RunInputText(m)));
}

class ContractBase : public ::testing::Test {
 protected:
  // The sketch file must exist under AppDir before a test runs, since zone heights come from it.
  // Binary mode keeps the CRLF endings byte for byte.
  void SetUp() override {
    base_ = kv::testing::freshDir();
    std::filesystem::create_directories(base_ / "temp");
    std::filesystem::create_directories(base_ / "sketch");
    std::ofstream(base_ / "sketch" / "bld_mtx.all", std::ios::binary) << sketch();
    m_ = std::make_unique<ProjectModel>();
    m_->AppDir = base_.string();
    fillBuilding(*m_);
  }
  // Deletes the whole fresh directory, including the written .inp files.
  void TearDown() override { std::filesystem::remove_all(base_); }
  std::filesystem::path base_;
  std::unique_ptr<ProjectModel> m_;
};

TEST_F(ContractBase, the_engine_reads_the_written_project_into_the_same_model) {
  ProjectModel& m = *m_;
  const auto r = readBoth(m, "office.inp", BodyWriter::AsHeld, "IP");
  const kv::EngineState& s = *r.s;
  const kv::BLDG& b = s.bldg;
  ASSERT_EQ(r.errors, 0) << r.monitor;

  EXPECT_EQ(s.prjtxt.PNAME.trimmed(), "Contract Office");
  EXPECT_EQ(s.prjtxt.PLOC.trimmed(), "MIAMI, FL");
  EXPECT_EQ(s.runpar.IYEAR, 1996);
  // 1996 is a leap year, so the last day read is 366.
  EXPECT_EQ(s.runpar.IDAY2, 366);
  EXPECT_EQ(s.mainpg.BORIENT, 30.0f);
  EXPECT_FLOAT_EQ(b.DAYSWK, 5.5f);
  EXPECT_EQ(s.mainpg.STNID.trimmed(), "12839");
  EXPECT_FLOAT_EQ(s.wxmon.TDBM(12), 69.1f);
  EXPECT_FLOAT_EQ(s.wxmon.WNDM(3), 10.5f);
  EXPECT_FLOAT_EQ(s.wxmon.TDSWB, 79.4f);
  EXPECT_FLOAT_EQ(b.ECON(11), 0.01f);
  EXPECT_EQ(s.mainpg.DEMSW, 'Y');
  EXPECT_EQ(b.NDEM, 2);
  EXPECT_FLOAT_EQ(b.DEMCST(2), 6.5f);

  // Types, in id order, each in its own slot.
  ASSERT_EQ(b.NASM, 3);
  // Slot k holds the k-th smallest wall id, so slot 2 is id 4 and slot 3 is id 9.
  const int wallIds[] = {1, 4, 9};
  for (int slot = 1; slot <= 3; ++slot) {
    const int id = wallIds[slot - 1];
    EXPECT_EQ(b.IDWAL(slot), id);
    EXPECT_FLOAT_EQ(b.UWAL(slot), std::stof(m.WallU[id]));
    EXPECT_EQ(s.mainpg.WALDSC(slot).trimmed(), m.WallDesc[id]);
  }
  EXPECT_EQ(b.LAGWAL(2), 4.0f);  // 3.5 rounds up
  EXPECT_FLOAT_EQ(b.DECWAL(2), 0.6f);
  float dec = 0;
  // Computes the decrement expected for wall 9, whose written decrement is 0, from U 0.2 and lag
  // 8.
  kv::DECFAC(0.2f, dec, 8.0f);
  EXPECT_EQ(b.DECWAL(3), dec);
  ASSERT_EQ(b.NGLS, 2);
  EXPECT_EQ(b.IDWIN(2), 3);
  EXPECT_FLOAT_EQ(b.EMWIN(2), 0.84f);
  EXPECT_FLOAT_EQ(b.VTWIN(2), 0.4f);

  // Profiles: one of each kind, two lighting and two temperature profiles.
  EXPECT_EQ(b.NOPROF(1, 1), 3);
  // 99 marks a profile slot with no second occupancy profile.
  EXPECT_EQ(b.NOPROF(1, 2), 99);
  EXPECT_FLOAT_EQ(b.PROF(1, 1, 9), 0.95f);
  EXPECT_FLOAT_EQ(b.PROF(3, 1, 1), 1.0f);
  EXPECT_EQ(b.NOPROF(4, 2), 7);
  EXPECT_FLOAT_EQ(b.PROF(4, 2, 5), 0.8f);
  EXPECT_EQ(b.NOPROF(5, 2), 2);
  EXPECT_EQ(b.PROF(5, 2, 24), 68.0f);

  // Zones.
  ASSERT_EQ(b.NZ, 3);
  for (int i = 1; i <= 3; ++i) {
    const auto& f = m.ZoneData[i];
    SCOPED_TRACE("zone " + std::to_string(i));
    EXPECT_EQ(b.IZONE(i), std::stoi(f[1]));
    EXPECT_EQ(s.prjtxt.ZNAME(i).trimmed(), f[2]);
    EXPECT_FLOAT_EQ(b.FLRZ(i), std::stof(f[3]));
    EXPECT_FLOAT_EQ(b.ZIN(1, i), std::stof(f[5]));
    EXPECT_EQ(b.IPROF(1, i), std::stoi(f[6]));
    EXPECT_EQ(b.LTYPE(i), std::stoi(f[11]));
    EXPECT_EQ(b.IPROF(4, i), std::stoi(f[15]));
    EXPECT_EQ(b.IPROF(8, i), std::stoi(f[19]));
    EXPECT_EQ(b.ICOOL(i), std::stoi(f[20]));
    EXPECT_EQ(b.IHEAT(i), std::stoi(f[21]));
    EXPECT_FLOAT_EQ(b.XINF(i), std::stof(f[23]));
    EXPECT_FLOAT_EQ(b.CSTM(i), std::stof(f[30]));
    // The lighting load is floor area × field 13 / 1000; for zone 1, 1600 × 1.5 / 1000 = 2.4.
    EXPECT_FLOAT_EQ(b.ZLOAD(4, i), std::stof(f[3]) * std::stof(f[13]) / 1000.0f);
  }
  EXPECT_FLOAT_EQ(b.ZLOAD(3, 1), 320.0f);  // "20" was written as CP20: per person
  EXPECT_FLOAT_EQ(b.ZLOAD(3, 2), 240.0f);  // "cs.15" was written as CS.15
  EXPECT_FLOAT_EQ(b.ZLOAD(3, 3), 0.3f);
  EXPECT_EQ(b.DLFLG(1), 'Y');
  EXPECT_EQ(b.NVFLG(2), 'Y');
  EXPECT_EQ(b.ECFLG(3), 'Y');
  // Set because zone 1 asks for daylighting.
  EXPECT_EQ(s.mainpg.IDAYLT, 1);

  // Surfaces: the one without area is dropped.
  EXPECT_EQ(b.LASTSURF(1), 3);
  EXPECT_EQ(b.LASTSURF(2), 5);
  EXPECT_EQ(b.LASTSURF(3), 7);
  EXPECT_FLOAT_EQ(b.AWALL(1), 400.0f);
  EXPECT_FLOAT_EQ(b.AWIND(1), 80.5f);
  EXPECT_FLOAT_EQ(b.ORIENT(1), 210.0f);  // vertical, turned with the building
  EXPECT_EQ(b.IDEV(1), 'H');
  EXPECT_FLOAT_EQ(b.DOVH(1), 2.0f);
  EXPECT_FLOAT_EQ(b.AWIND(2), 0.3f);     // a fraction of the wall, kept for the set-up
  EXPECT_EQ(b.SHDC(1, 2), 'F');
  EXPECT_FLOAT_EQ(b.SHDV(1, 2), 0.25f);
  EXPECT_EQ(b.ORIENT(3), 0.0f);          // flat roof
  EXPECT_EQ(b.IDEV(4), 'L');
  EXPECT_FLOAT_EQ(b.TSHLF(4), 0.4f);     // window type I.D. 3 in slot 2
  EXPECT_FLOAT_EQ(b.DSHLF(4), 2.5f);
  EXPECT_EQ(b.SWBFLG(4), 'S');
  // Surface 5 is zone 2's third row, so the basement wall keeps exposure 7.
  EXPECT_FLOAT_EQ(b.EXPOS(5), 7.0f);
  EXPECT_FLOAT_EQ(b.ORIENT(6), 75.0f);   // tilted roof
  // 57.3 is the degrees-per-radian factor used here for the 15° slope.
  EXPECT_NEAR(b.SINTLT(6), std::sin(15.0f / 57.3f), 1e-6);
  EXPECT_EQ(b.SHDC(2, 7), 'L');

  // Heights from the sketch.
  EXPECT_EQ(b.ZHGT(1), 10.0f);
  EXPECT_EQ(b.ZHGT(2), 10.0f);
  EXPECT_EQ(b.ZHGT(3), 12.0f);
}

// The bundled sample project, written for the engine as the run window writes it (the
// body as held for an inch-pound project, converted for an SI one), reads without an error.
TEST_F(ContractBase, the_sample_project_as_the_run_window_writes_it_reads_without_errors) {
  // A separate model from the fixture's, with AppDir pointing at the same fresh directory so the
  // sketch there is used.
  auto m = std::make_unique<ProjectModel>();
  m->AppDir = base_.string();
  const std::string sample = std::string(KALVANO_SOURCE_DIR) + "/data/sample/SampleProject.inp";
  kalvano::model::ReadInputFile(*m, sample);
  const auto r = readRun(*m);
  EXPECT_EQ(r.errors, 0) << r.monitor;
  EXPECT_FALSE(r.ended);
  EXPECT_EQ(r.s->bldg.NZ, m->ZoneCount);
  for (int i = 1; i <= r.s->bldg.NZ; ++i) EXPECT_GT(r.s->bldg.ZHGT(i), 0.0f) << "zone " << i;
  char done[40];
  // %3d pads the count to three columns, so 3 zones must match "Completed zone input for   3
  // zones. " exactly.
  std::snprintf(done, sizeof done, "Completed zone input for %3d zones. ", m->ZoneCount);
  EXPECT_TRUE(r.hasLine(done)) << r.monitor;
}

// Relative agreement that the written decimals allow.
void near(float a, float b, const std::string& what) {
  // The allowed gap is 0.1 plus 1% of |a|: 0.103 for a = 0.3, and 47.1 for a = 4700.
  EXPECT_LE(std::fabs(a - b), 0.1f + 0.01f * std::fabs(a)) << what << ": " << a << " vs " << b;
}

TEST_F(ContractBase, an_SI_project_converted_to_inch_pound_gives_the_same_engine_model) {
  ProjectModel& ip = *m_;
  // A glass area given as a fraction of the wall (0.3) is converted like an area and rounds
  // to 0 in SI; this comparison uses an area in square feet for that row.
  ip.SurfWinArea[1][2] = 96;
  const auto a = readBoth(ip, "office-ip.inp", BodyWriter::AsHeld, "IP");
  // The same project held in SI: written in SI, retrieved, then written for the engine.
  kalvano::model::WriteProjectFile(ip, "office-si.inp", "SI", BodyWriter::ToSI);
  auto si = std::make_unique<ProjectModel>();
  si->AppDir = base_.string();
  kalvano::model::ReadInputFile(*si, "office-si.inp");
  // The unit tag must survive the round trip, or readRun would not convert the body back.
  ASSERT_EQ(si->UnitSystem, kalvano::model::kSI);
  const auto b = readRun(*si);
  // Errors from both reads are checked only after both have run; the monitor is shown for the
  // converted one.
  ASSERT_EQ(a.errors, 0);
  ASSERT_EQ(b.errors, 0) << b.monitor;

  const kv::BLDG& x = a.s->bldg;
  const kv::BLDG& y = b.s->bldg;
  near(x.FLRAREA, y.FLRAREA, "FLRAREA");
  near(x.BCOST, y.BCOST, "BCOST");
  for (int k = 1; k <= 11; ++k) near(x.ECON(k), y.ECON(k), "ECON " + std::to_string(k));
  near(a.s->wxmon.TDSMX, b.s->wxmon.TDSMX, "TDSMX");
  near(a.s->wxmon.TDSMN, b.s->wxmon.TDSMN, "TDSMN");
  for (int mo = 1; mo <= 12; ++mo) {
    near(a.s->wxmon.TDBM(mo), b.s->wxmon.TDBM(mo), "TDBM");
    near(a.s->wxmon.TDPS(mo), b.s->wxmon.TDPS(mo), "TDPS");
    near(a.s->wxmon.SOLM(mo), b.s->wxmon.SOLM(mo), "SOLM");
    near(a.s->wxmon.WNDM(mo), b.s->wxmon.WNDM(mo), "WNDM");
  }
  ASSERT_EQ(x.NASM, y.NASM);
  for (int i = 1; i <= x.NASM; ++i) {
    EXPECT_EQ(x.IDWAL(i), y.IDWAL(i));
    near(x.UWAL(i), y.UWAL(i), "UWAL");
    near(x.LAGWAL(i), y.LAGWAL(i), "LAGWAL");
    near(x.DECWAL(i), y.DECWAL(i), "DECWAL");
    near(x.CSTWAL(i), y.CSTWAL(i), "CSTWAL");
  }
  ASSERT_EQ(x.NGLS, y.NGLS);
  for (int i = 1; i <= x.NGLS; ++i) {
    near(x.UWIN(i), y.UWIN(i), "UWIN");
    near(x.SHGC(i), y.SHGC(i), "SHGC");
    near(x.CSTWIN(i), y.CSTWIN(i), "CSTWIN");
  }
  for (int k = 1; k <= 5; ++k)
    for (int p = 1; p <= 3; ++p) {
      EXPECT_EQ(x.NOPROF(k, p), y.NOPROF(k, p));
      for (int h = 1; h <= 24; ++h) near(x.PROF(k, p, h), y.PROF(k, p, h), "PROF");
    }
  ASSERT_EQ(x.NZ, y.NZ);
  for (int i = 1; i <= x.NZ; ++i) {
    const std::string z = " zone " + std::to_string(i);
    EXPECT_EQ(x.IZONE(i), y.IZONE(i));
    near(x.FLRZ(i), y.FLRZ(i), "FLRZ" + z);
    near(x.XMASS(i), y.XMASS(i), "XMASS" + z);
    for (int k = 1; k <= 4; ++k) near(x.ZLOAD(k, i), y.ZLOAD(k, i), "ZLOAD" + z);
    near(x.EQUIP(i), y.EQUIP(i), "EQUIP" + z);
    near(x.VNAT(i), y.VNAT(i), "VNAT" + z);
    near(x.DLDEP(i), y.DLDEP(i), "DLDEP" + z);
    near(x.FCTGT(i), y.FCTGT(i), "FCTGT" + z);
    near(x.SPRES(i), y.SPRES(i), "SPRES" + z);
    near(x.COOLEF(i), y.COOLEF(i), "COOLEF" + z);
    near(x.CSTSF(i), y.CSTSF(i), "CSTSF" + z);
    near(x.ZHGT(i), y.ZHGT(i), "ZHGT" + z);
    // Compared as exact text, not within the tolerance of near.
    EXPECT_EQ(a.s->chtab.OACODE(i).view(), b.s->chtab.OACODE(i).view());
    EXPECT_EQ(x.LASTSURF(i), y.LASTSURF(i));
  }
  // The last zone's LASTSURF is the total surface count, so this covers every surface of every
  // zone.
  for (int s = 1; s <= x.LASTSURF(x.NZ); ++s) {
    const std::string w = " surface " + std::to_string(s);
    near(x.AWALL(s), y.AWALL(s), "AWALL" + w);
    near(x.AWIND(s), y.AWIND(s), "AWIND" + w);
    near(x.ORIENT(s), y.ORIENT(s), "ORIENT" + w);
    near(x.HSILL(s), y.HSILL(s), "HSILL" + w);
    near(x.HTOP(s), y.HTOP(s), "HTOP" + w);
    near(x.DOVH(s), y.DOVH(s), "DOVH" + w);
    near(x.DSHLF(s), y.DSHLF(s), "DSHLF" + w);
    EXPECT_EQ(x.IDEV(s), y.IDEV(s)) << w;
  }
}

}  // namespace
