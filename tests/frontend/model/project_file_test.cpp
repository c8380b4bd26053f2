#include "frontend/model/helpers.h"
#include "frontend/model/level_sections.h"
#include "frontend/model/numtext.h"
#include "frontend/model/project_file.h"
#include "frontend/model/weather_stats.h"
#include "common/projectnumbers.h"
#include "file_read_cases.h"
#include "levels_project.h"
#include "project_fixture.h"
#include "test_support.h"
#include "tests/unprivileged.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace kalvano::model {
namespace {
using test::FillSmallProject;
using test::FixturePath;
using test::NewModel;
using test::TempBase;

class ProjectFile : public ::testing::Test {
 protected:
  ProjectFile() : m(NewModel(base.dir())) {
    base.write("sketch/bld_mtx.all", TempBase::slurp(FixturePath("bld_mtx_one_level.all")));
    FillSmallProject(*m);
  }
  std::string save(const std::string& name, std::string_view tag = "IP",
                   BodyWriter body = BodyWriter::AsHeld) {
    EXPECT_FALSE(WriteProjectFile(*m, name, tag, body));
    return base.read(name);
  }
  TempBase base;
  std::unique_ptr<ProjectModel> m;
};

std::vector<std::string> linesOf(const std::string& bytes) { return SplitLines(bytes); }

// The small project's lines with its zones' static pressures and cooling efficiencies, and its
// monthly and design temperatures, in SI units (Pa, COP and C), for a file tagged SI.
std::vector<std::string> withSIZoneValues(std::vector<std::string> lines) {
  // The set points in degrees C: each values line of the temperature profiles.
  bool temperatures = false, values = false;
  for (std::string& line : lines) {
    if (line == "Temp") {
      temperatures = true;
      values = false;
      continue;
    }
    if (temperatures && line == "99") temperatures = false;
    if (temperatures) {
      if (values) {
        line.clear();
        for (int hour = 0; hour < 24; ++hour) line += " 22 ";
      }
      values = !values;
    }
    if (line.starts_with("Stat.Pres ")) line = "Stat.Pres  248.8";
    if (line.starts_with("Cool SEER ")) line = "Cool SEER  3.5";
    // Monthly and design temperatures in degrees C.
    if (line.starts_with("DB Ave ") || line.starts_with("DB Max ") || line.starts_with("DP Ave ")) {
      line.resize(7);
      for (int month = 0; month < 12; ++month) line += "    20";
    }
    if (line.starts_with("DesTemps")) line = "DesTemps  30 20 -10 ";
  }
  return lines;
}

int expectError(ProjectModel& m, const std::string& path) {
  try {
    ReadInputFile(m, path);
  } catch (const FileError& e) {
    return e.number();
  }
  return 0;
}

TEST(InputHeaderLine, puts_seed_weeks_and_tag_in_their_columns) {
  EXPECT_EQ(InputHeaderLine(" .7055475", 4, "IP"), "KAL-VANO   .7055475  4  IP");
  EXPECT_EQ(InputHeaderLine(".83774665", 2, "SI"), "KAL-VANO  .83774665  2  SI");
  EXPECT_EQ(InputHeaderLine("", 1, "IP"), "KAL-VANO             1  IP");
  EXPECT_EQ(InputHeaderLine(" .001234567", 3, "IP").substr(20, 3), " 3 ");
}

TEST_F(ProjectFile, writes_the_small_project_byte_for_byte) {
  std::string written = save("house.inp");
  std::string golden = FixturePath("small_project_ip.inp");
  if (std::getenv("KALVANO_UPDATE_GOLDEN")) {
    std::filesystem::copy_file(base.path("house.inp"), golden,
                               std::filesystem::copy_options::overwrite_existing);
  }
  EXPECT_EQ(written, TempBase::slurp(golden));
  // The writer normalised the outdoor-air codes in the model and noted the daylighting.
  EXPECT_EQ(m->ZoneData[1][9], "CP20");
  EXPECT_EQ(m->ZoneData[2][9], "CS.15");
  EXPECT_EQ(m->DaylightUsed, 1);
}

TEST_F(ProjectFile, round_trip_is_stable_after_the_first_write) {
  std::string first = save("a.inp");
  ReadInputFile(*m, "a.inp");
  std::string second = save("b.inp");
  ReadInputFile(*m, "b.inp");
  std::string third = save("c.inp");
  EXPECT_EQ(second, third);
  auto l1 = linesOf(first), l2 = linesOf(second);
  ASSERT_EQ(l1.size(), l2.size());
  std::vector<std::string> changed;
  for (std::size_t i = 0; i < l1.size(); ++i)
    if (l1[i] != l2[i]) changed.push_back(l1[i].substr(0, 10) + "|" + l2[i]);
  // The design temperatures lose their blanks on reading, so does the shade text.
  EXPECT_EQ(changed, (std::vector<std::string>{"DesTemps  |DesTemps  91.9 79.4 45.8 ",
                                               "Ext. Shd. |Ext. Shd. T0.5"}));
}

TEST_F(ProjectFile, reading_restores_the_model_and_its_derived_values) {
  m->ProjectData[2] = "Caf\xE9 at 20 \xB0" "C";  // Latin-1 bytes pass unchanged
  save("a.inp");
  auto fresh = NewModel(base.dir());
  fresh->WallId[5] = " 5";      // a type of the previous project
  fresh->OccProfile[7] = "lib";  // library values stay
  fresh->GridRows = 40;
  ReadInputFile(*fresh, "a.inp");
  ProjectModel& r = *fresh;
  EXPECT_EQ(r.WeatherSeed, " .7055475 ");
  EXPECT_EQ(r.WeeksPerMonth, 2);
  EXPECT_EQ(r.UnitSystem, kInchPound);
  EXPECT_EQ(r.ProjectData[1], "Test House");
  EXPECT_EQ(r.ProjectData[11], "0.0");
  EXPECT_EQ(r.ProjectData[2], "Caf\xE9 at 20 \xB0" "C");
  EXPECT_EQ(r.BldOrient, "0");
  EXPECT_EQ(r.FloorArea, 1120.0f);
  EXPECT_EQ(r.WeatherBlock[11], m->WeatherBlock[11]);
  EXPECT_EQ(r.DesTemps[2], "79.4");
  EXPECT_EQ(r.DesTempsValid, 1);
  EXPECT_EQ(r.EconData[10], "0.0");
  EXPECT_EQ(r.DemChgSwitch, "Y");
  EXPECT_EQ(r.DemChgCount, 2);
  EXPECT_EQ(r.DemChgKw[2], "200");
  EXPECT_EQ(r.DemChgCost[2], "6.5");
  EXPECT_EQ(r.WallId[8], " 8");
  EXPECT_EQ(r.WallDesc[8], "Built-up roof, R-19");
  EXPECT_EQ(r.WallId[5], "");
  EXPECT_EQ(r.WallId[30], "");
  EXPECT_EQ(r.WinU[1], ".62");
  EXPECT_EQ(r.TempProfNo[1], "1");
  EXPECT_EQ(r.TempProfile[1], m->TempProfile[1]);
  EXPECT_EQ(r.OccProfNo[7], "");
  EXPECT_EQ(r.OccProfile[7], "lib");
  EXPECT_EQ(r.GridRows, 40);
  EXPECT_EQ(r.ZoneCount, 2);
  EXPECT_EQ(r.ZoneCode[2], "12");
  EXPECT_EQ(r.ZoneSketchName[2], "Store");
  EXPECT_EQ(r.ZoneFloorArea[1], 640.0f);
  EXPECT_EQ(r.ZonePeople[1], 80.0f);  // 640 ft2 / 8 people
  EXPECT_EQ(r.ZonePeople[2], 120.0f);
  EXPECT_EQ(r.ZoneDaylight[2], " Yes");
  EXPECT_EQ(r.DaylightUsed, 1);
  EXPECT_EQ(r.SurfaceCount[1], 2);
  EXPECT_EQ(r.SurfWallArea[1][1], 320.0f);
  EXPECT_EQ(r.SurfShade[1][1], "T0.5");
  EXPECT_EQ(r.SurfWinArea[2][1], 40.25f);
  EXPECT_EQ(r.SurfBlind[2][1], 5);
  EXPECT_EQ(r.SurfGrndRefl[2][1], 0.2f);
  EXPECT_EQ(r.ProjectLoaded + r.ZonesEntered + r.WeatherEntered + r.StepFlags[5], 4);
  EXPECT_EQ(r.ProfKindOpened[5], 1);
  EXPECT_EQ(base.read("temp/temp12.zon"),
            " 1 \r\n 240 \r\n 270 \r\n 2 \r\nF.25\r\n 1 \r\n 40.25 \r\n 90 \r\nS\r\n 5 \r\n"
            " 2.5 \r\n 3 \r\n 7 \r\n .2 \r\nend\r\n");
  EXPECT_EQ(base.read("sketch/bld_mtx.all"),
            TempBase::slurp(FixturePath("bld_mtx_one_level.all")));
}

TEST_F(ProjectFile, writer_edge_cases_follow_the_layout) {
  for (auto& item : m->ProjectData) item.clear();
  m->DemChgCount = 0;
  m->DemChgSwitch = "Y";
  for (auto* c : {&m->WallId, &m->WinId}) c->fill("");
  for (int k = 1; k <= 5; ++k) ProfileKind(*m, k).marks.fill("");
  m->ZoneCount = 3;
  m->ZoneCode[1].clear();  // skipped
  m->SurfaceCount[2] = 0;
  m->ZoneCode[3] = "13";
  m->ZoneData[3][1] = "13";
  m->ZoneData[3][9] = "";
  auto lines = linesOf(save("e.inp"));
  EXPECT_EQ(lines[1], "Bld. Type 0.0");
  EXPECT_EQ(lines[12], "An Hldays 0.0");
  EXPECT_EQ(lines[38], "DemCharge  N");
  EXPECT_EQ(lines[39], "WALL AND ROOF PROPERTIES");
  EXPECT_EQ(lines[40], "9999");
  EXPECT_EQ(lines[41], "WINDOW PROPERTIES");
  EXPECT_EQ(lines[42], "9999");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 43, lines.begin() + 55),
            (std::vector<std::string>{"PROFILES", "Occ", "99", "HW", "99", "Vent", "99", "Lite",
                                      "99", "Temp", "99", "ZONES"}));
  EXPECT_EQ(lines[55], "Zone No.  12");
  EXPECT_EQ(lines[55 + 33], "9999");
  EXPECT_EQ(lines[55 + 34], "Zone No.  13");
  EXPECT_EQ(lines[55 + 34 + 8], "OA CFM    CP");
  EXPECT_EQ(lines[55 + 34 + 33], "9999");
  EXPECT_EQ(lines[55 + 34 + 34], "BUILDING MATRIX");
}

TEST(OutdoorAir, codes_are_upper_cased_and_a_bare_rate_gets_cp) {
  struct Case {
    const char* held;
    const char* stored;
  };
  const Case cases[] = {{"CP20", "CP20"}, {"cp20", "CP20"}, {"20", "CP20"}, {"", "CP"},
                        {"CS.15", "CS.15"}, {"cs.15", "CS.15"}, {"PA30", "PA30"},
                        {"Pa30", "PA30"}, {"X5", "CPX5"}};
  for (const auto& c : cases) EXPECT_EQ(NormalizeOutdoorAir(c.held), c.stored) << c.held;
}

TEST(DaylightSwitch, is_on_when_its_first_non_blank_letter_is_y) {
  for (const char* on : {"Yes", " Yes", "YES", "yes", "  y"}) EXPECT_TRUE(SwitchOn(on)) << on;
  for (const char* off : {"No", "", "   ", " N", "xYes"}) EXPECT_FALSE(SwitchOn(off)) << off;
}

TEST_F(ProjectFile, end_after_save_is_returned_to_the_caller) {
  m->EndAfterSave = 1;
  base.write("temp/temp11.zon", "end\r\n");
  EXPECT_TRUE(WriteProjectFile(*m, "x.inp", "IP", BodyWriter::AsHeld));
  EXPECT_EQ(m->ProjectLoaded, 1);
  EXPECT_FALSE(base.exists("temp/temp11.zon"));
  EXPECT_TRUE(base.exists("x.inp"));
}

TEST_F(ProjectFile, a_failed_save_leaves_the_earlier_file_intact) {
  std::string before = save("p.inp");
  m->ProjectData[1] = "Changed";
  std::filesystem::remove(base.path("sketch/bld_mtx.all"));
  try {
    WriteProjectFile(*m, "p.inp", "IP", BodyWriter::AsHeld);
    ADD_FAILURE() << "the save should fail without the sketch";
  } catch (const FileError& e) {
    EXPECT_EQ(e.number(), kErrFileNotFound);
  }
  EXPECT_EQ(base.read("p.inp"), before);
  for (const auto& entry : std::filesystem::directory_iterator(base.dir()))
    EXPECT_EQ(entry.path().filename().string().find(".p.inp."), std::string::npos)
        << "a temporary file was left behind";
}

TEST_F(ProjectFile, the_header_gives_seed_weeks_and_unit_system) {
  struct Case {
    const char* line;
    const char* seed;
    int weeks;
    int16_t units;
  };
  const Case cases[] = {
      {"KAL-VANO  .83774665  4  SI", ".83774665 ", 4, kSI},
      {"KAL-VANO   .7055475  2  IP", " .7055475 ", 2, kInchPound},
      {"KAL-VANO  SI         3  IP", "SI        ", 3, kInchPound},  // SI only in 1-22
      {"KAL-VANO  .5        2.5 IP", ".5        ", 2, kInchPound},  // halves to even
      {"KAL-VANO  .5         3 SI", ".5         3 SI", 3, kSI},
  };
  const std::vector<std::string> ip = linesOf(save("h.inp"));
  const std::vector<std::string> si = withSIZoneValues(ip);
  for (const auto& c : cases) {
    const std::vector<std::string>& body = c.units == kSI ? si : ip;
    std::string bytes = std::string(c.line) + "\r\n";
    for (std::size_t i = 1; i < body.size(); ++i) bytes += body[i] + "\r\n";
    base.write("h2.inp", bytes);
    m->UnitSystem = c.units == kSI ? kInchPound : kSI;
    ReadInputFile(*m, "h2.inp");
    EXPECT_EQ(m->WeatherSeed, std::string(c.seed).substr(0, 10)) << c.line;
    EXPECT_EQ(m->WeeksPerMonth, c.weeks) << c.line;
    EXPECT_EQ(m->UnitSystem, c.units) << c.line;
    m->ProjectFile = base.path("h2.inp");
    m->WeatherSeed.clear();
    m->WeeksPerMonth = 0;
    ReadProjectHeader(*m);
    EXPECT_EQ(m->WeatherSeed, std::string(c.seed).substr(0, 10)) << c.line;
    EXPECT_EQ(m->WeeksPerMonth, c.weeks) << c.line;
  }
  m->ProjectFile = base.path("missing.inp");
  m->LastRandom = 0.5337f;
  ReadProjectHeader(*m);
  EXPECT_EQ(m->WeatherSeed, ".5337");
  EXPECT_EQ(m->WeeksPerMonth, 4);
}

TEST_F(ProjectFile, reader_handles_missing_design_temperatures_and_demand_rows) {
  auto lines = linesOf(save("d.inp"));
  std::string bytes;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("DesTemps", 0) == 0 || lines[i].rfind("DemChgRate", 0) == 0) continue;
    if (lines[i].rfind("DemCharge ", 0) == 0) lines[i] = "DemCharge  N";
    bytes += lines[i] + "\n";  // LF only: accepted as well
  }
  base.write("d2.inp", bytes);
  ReadInputFile(*m, "d2.inp");
  EXPECT_EQ(m->DesTemps[1], "");
  EXPECT_EQ(m->DesTempsValid, 0);
  EXPECT_EQ(m->DemChgSwitch, " N");
  EXPECT_EQ(m->DemChgCount, 0);
  EXPECT_EQ(m->EconData[0], "25");
  EXPECT_EQ(m->WallId[1], " 1");
  // The next as-held write recomputes the design temperatures from the weather.
  auto again = linesOf(save("d3.inp"));
  EXPECT_NE(again[25], "DesTemps     ");
  EXPECT_EQ(again[25].rfind("DesTemps   9", 0), 0u) << again[25];
}

// Each cut of the file before its building matrix is the wrong-format error, and leaves the
// model and the files derived from it as they were.
TEST_F(ProjectFile, a_file_cut_short_anywhere_is_the_wrong_format_error) {
  auto lines = linesOf(save("full.inp"));
  base.write("temp/temp11.zon", "old\r\n");
  std::string sketchBefore = base.read("sketch/bld_mtx.all");
  m->ProjectData[1] = "Before";
  std::size_t matrix = 0;
  while (lines[matrix] != "BUILDING MATRIX") ++matrix;
  for (std::size_t cut = 0; cut <= matrix; ++cut) {
    std::string bytes;
    for (std::size_t i = 0; i < cut; ++i) bytes += lines[i] + "\r\n";
    base.write("cut.inp", bytes);
    EXPECT_EQ(expectError(*m, "cut.inp"), kErrPastEndOfFile) << "cut after line " << cut;
  }
  EXPECT_EQ(m->ProjectData[1], "Before");
  EXPECT_EQ(m->ProjectLoaded, 0);
  EXPECT_EQ(base.read("temp/temp11.zon"), "old\r\n");
  EXPECT_EQ(base.read("sketch/bld_mtx.all"), sketchBefore);
  EXPECT_EQ(expectError(*m, "nothere.inp"), kErrFileNotFound);
}

// A project file's building matrix is level sections of a fixed number of lines, 91 from each
// "Grid Size" line on, as a sketch file is: a file cut at any line end of its matrix, or at
// any byte inside it, is refused as cut short naming the file, and leaves the model, its zone
// files and the base folder's sketch as they were. Only a cut that leaves the last row its
// full width reads, and so does a cut right after the matrix line, which leaves no level.
TEST_F(ProjectFile, a_file_cut_inside_its_building_matrix_is_refused_as_cut_short) {
  const std::string whole = save("full.inp");
  const std::size_t start = whole.find("BUILDING MATRIX\r\n") + 17;  // the first level's first byte
  ASSERT_EQ(linesOf(whole.substr(start)).size(), 91u);
  base.write("temp/temp11.zon", "old\r\n");
  const std::string sketchBefore = base.read("sketch/bld_mtx.all");
  m->ProjectData[1] = "Before";
  int refused = 0;
  for (std::size_t size = start; size < whole.size(); ++size) {
    if (whole[size - 1] != '\n' && size % 7 != 0 && size + 90 < whole.size()) continue;
    SCOPED_TRACE("cut after byte " + std::to_string(size) + " of " + std::to_string(whole.size()));
    base.write("cut.inp", whole.substr(0, size));
    const bool reads = size == start || size + 3 >= whole.size();  // the last row keeps 80 cells
    if (reads) {
      auto copy = std::make_unique<ProjectModel>(*m);
      EXPECT_NO_THROW(ReadInputFile(*copy, "cut.inp"));
      base.write("temp/temp11.zon", "old\r\n");
      base.write("sketch/bld_mtx.all", sketchBefore);
      continue;
    }
    try {
      ReadInputFile(*m, "cut.inp");
      ADD_FAILURE() << "read without a word";
    } catch (const FileError& e) {
      EXPECT_EQ(e.number(), kErrPastEndOfFile);
      EXPECT_EQ(e.message(), kCutFileMessage);
      EXPECT_EQ(e.detail(), base.path("cut.inp"));
      ++refused;
    }
  }
  EXPECT_GT(refused, 90 + 80);  // every line end, and every byte of the last row
  EXPECT_EQ(m->ProjectData[1], "Before");
  EXPECT_EQ(m->ProjectLoaded, 0);
  EXPECT_EQ(base.read("temp/temp11.zon"), "old\r\n");
  EXPECT_EQ(base.read("sketch/bld_mtx.all"), sketchBefore);
}

// A profile row that does not hold one value for each of the 24 hours (a file cut or edited
// by hand: the program writes none) is refused naming the profile, its kind and the file; the
// model and its files stay as they were.
TEST_F(ProjectFile, a_profile_row_of_other_than_24_values_is_refused_naming_it) {
  const std::string sample = TempBase::slurp(std::string(KALVANO_SOURCE_DIR) + "/data/sample/SampleProject.inp");
  const std::string occupancy = "   0   0   0   0   0   0  10  20  95  95  95  95  50  95  95  95  95  30  10  10  10  10   5   5";
  const std::string temperature3 = " 85 85 85 85 85 85 85 85 85 85 85 85 85 85 85 85 85 85 85 85 85 85 85 85";
  const std::string ventilation = "   0   0   0   0   0 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100   0   0";
  // The row with each value right-aligned in `width` columns; with the value for hour 9
  // replaced by `value` (four columns wide: three for a set point).
  const auto widened = [](const std::string& row, std::size_t width) {
    std::string out;
    for (const std::string& v : SplitWords(row)) out += std::string(width - v.size(), ' ') + v;
    return out;
  };
  const auto sixWide = [&](const std::string& row) { return widened(row, 6); };
  const auto fiveWide = [&](const std::string& row) { return widened(row, 5); };
  const auto hour9 = [](std::string row, const std::string& value) {
    const std::size_t width = row.size() / 24;
    return row.replace(8 * width, width, value);
  };
  ASSERT_NE(sample.find(ventilation), std::string::npos);
  ASSERT_NE(sample.find(occupancy), std::string::npos);
  ASSERT_NE(sample.find(temperature3), std::string::npos);
  const struct {
    const char* what;
    std::string row, replacement, refused;  // refused: empty when the project reads
  } cases[] = {
      {"occupancy 24 cut to 12 values", occupancy, "   0   0   0   0   0   0  10  20  95  95  95  95",
       "its occupancy profile 24 holds 12 values, where a profile holds one for each of the 24 hours."},
      {"temperature 3 of 25 values", temperature3, temperature3 + " 85",
       "its temperature profile 3 holds 25 values"},
      {"occupancy 24 emptied", occupancy, "", "its occupancy profile 24 holds 0 values"},
      {"occupancy 24 with tabs and a trailing blank", occupancy, "0\t0 0 0 0 0 10 20 95 95 95 95 50 95 95 95 95 30 10 10 10 10 5 5 ", ""},
      // Read as the simulation reads it: within 132 columns, each value a number.
      {"ventilation 24 six columns a value", ventilation, sixWide(ventilation),
       "its ventilation profile 24 runs past column 132 with its value 23 \"0\", where the simulation reads no "
       "value: write the values with fewer blanks between them.  Check your input file."},
      {"ventilation 24 in 132 columns", ventilation, std::string(12, ' ') + fiveWide(ventilation), ""},
      {"a lone point for hour 9", ventilation, hour9(ventilation, "   ."),
       "its ventilation profile 24 holds \".\" as its value 9, which is no number.  Check your input file."},
      {"two points", occupancy, hour9(occupancy, " 1.2.3"), "its occupancy profile 24 holds \"1.2.3\" as its value 9"},
      {"a sign inside a use value", occupancy, hour9(occupancy, " 9-5"), "its occupancy profile 24 holds 25 values"},
      {"set points that touch at a sign", temperature3, temperature3.substr(0, 69) + "-100", ""},
      // A use profile's values are percentages of 0 to 100, or fractions.
      {"occupancy 950 for 9 a.m.", occupancy, hour9(occupancy, " 950"),
       "its occupancy profile 24 holds \"950\" for hour 9, where a value is a percentage of 0 to 100 (or a fraction, "
       "1 and below).  Check your input file."},
      {"occupancy 100.5", occupancy, hour9(occupancy, " 100.5"), "its occupancy profile 24 holds \"100.5\" for hour 9"},
      {"occupancy 100 and fractions", occupancy, hour9(occupancy, " 100").replace(0, 4, " .95"), ""},
      {"a set point of 950 is no percentage", temperature3, hour9(temperature3, " 950"), ""},
  };
  base.write("temp/temp11.zon", "old\r\n");
  const std::string sketchBefore = base.read("sketch/bld_mtx.all");
  m->ProjectData[1] = "Before";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string edited = sample;
    edited.replace(edited.find(c.row), c.row.size(), c.replacement);
    base.write("edited.inp", edited);
    if (c.refused.empty()) {
      auto copy = std::make_unique<ProjectModel>(*m);
      EXPECT_NO_THROW(ReadInputFile(*copy, "edited.inp"));
      base.write("temp/temp11.zon", "old\r\n");
      base.write("sketch/bld_mtx.all", sketchBefore);
      continue;
    }
    try {
      ReadInputFile(*m, "edited.inp");
      ADD_FAILURE() << "read without a word";
    } catch (const FileError& e) {
      EXPECT_EQ(e.number(), kErrPastEndOfFile);
      EXPECT_EQ(e.detail(), base.path("edited.inp"));
      EXPECT_EQ(e.message().rfind("KAL-VANO is unable to open your input file: " + c.refused, 0), 0u) << e.message();
    }
  }
  EXPECT_EQ(m->ProjectData[1], "Before");
  EXPECT_EQ(base.read("temp/temp11.zon"), "old\r\n");
  EXPECT_EQ(base.read("sketch/bld_mtx.all"), sketchBefore);
}

// A matrix cut at the end of a level holds whole levels: it is cut short when it ends inside a
// line after its last level (what is left of a "Grid Size" line), or when it no longer holds
// the level that one of the project's zones is on (zone 21 is on level 2). Blank lines after
// the last level, and a lost level that no zone is on, are read as before.
TEST_F(ProjectFile, a_matrix_cut_at_a_level_end_is_refused_as_cut_short) {
  const std::string sample = TempBase::slurp(std::string(KALVANO_SOURCE_DIR) + "/data/sample/SampleProject.inp");
  const std::string level = sample.substr(sample.find("BUILDING MATRIX\r\n") + 17);
  std::string twoLevels = sample + level;
  twoLevels.replace(twoLevels.find("Zone No.  12\r\n"), 14, "Zone No.  21\r\n");
  const std::size_t levelEnd = twoLevels.size() - level.size();
  const struct {
    const char* what;
    std::string bytes;
    bool refused;
  } cases[] = {
      {"two whole levels", twoLevels, false},
      {"with blank lines after them", twoLevels + "\r\n  \r\n", false},
      {"cut at level 1's end", twoLevels.substr(0, levelEnd), true},
      {"cut 1 character into level 2", twoLevels.substr(0, levelEnd + 1), true},
      {"cut 2 characters into level 2", twoLevels.substr(0, levelEnd + 2), true},
      {"cut 3 characters into level 2", twoLevels.substr(0, levelEnd + 3), true},
      {"cut inside level 2", twoLevels.substr(0, levelEnd + 20), true},
      {"a text after the last level", twoLevels + "Gr", true},
      {"a level that no zone is on, cut off", sample, false},
      {"a line ended after the last level", twoLevels + "Note\r\n", false},
      {"the sample with a line cut after its level", sample + "Gri", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    base.write("cut.inp", c.bytes);
    auto copy = std::make_unique<ProjectModel>(*m);
    if (!c.refused) {
      EXPECT_NO_THROW(ReadInputFile(*copy, "cut.inp"));
      continue;
    }
    base.write("sketch/bld_mtx.all", "before\r\n");
    try {
      ReadInputFile(*copy, "cut.inp");
      ADD_FAILURE() << "read without a word";
    } catch (const FileError& e) {
      EXPECT_EQ(e.number(), kErrPastEndOfFile);
      EXPECT_EQ(e.message(), kCutFileMessage);
      EXPECT_EQ(e.detail(), base.path("cut.inp"));
    }
    EXPECT_EQ(base.read("sketch/bld_mtx.all"), "before\r\n");
  }
}

// A zone is on the level that its number and its place in the zone list give it: zone 111
// listed after a zone of level 10 is on level 11, though line 11 of level 1 names 111 too. A
// project of any number of levels that the sketch holds reads whole, and cut at the end of any
// level before its last it is refused as cut short, the model and the sketch left as they were.
TEST_F(ProjectFile, a_project_cut_after_any_of_its_levels_is_refused_as_cut_short) {
  const std::string sketchBefore = base.read("sketch/bld_mtx.all");
  const int zonesBefore = m->ZoneCount;
  for (const int levels : {1, 2, 9, 10, 11, 12, 21, 22, 98}) {
    SCOPED_TRACE(std::to_string(levels) + " levels");
    const std::string whole = test::LevelsProject(levels);
    base.write("levels.inp", whole);
    auto copy = std::make_unique<ProjectModel>(*m);
    ASSERT_NO_THROW(ReadInputFile(*copy, "levels.inp"));
    EXPECT_EQ(copy->ZoneCount, levels);
    EXPECT_EQ(linesOf(base.read("sketch/bld_mtx.all")).size(), static_cast<std::size_t>(91 * levels));
    base.write("sketch/bld_mtx.all", sketchBefore);
    for (int kept = 1; kept < levels; ++kept) {
      SCOPED_TRACE("cut after level " + std::to_string(kept));
      base.write("levels.inp", whole.substr(0, test::LevelStart(whole, kept + 1)));
      try {
        ReadInputFile(*m, "levels.inp");
        ADD_FAILURE() << "read without a word";
      } catch (const FileError& e) {
        EXPECT_EQ(e.number(), kErrPastEndOfFile);
        EXPECT_EQ(e.message(), kCutFileMessage);
      }
    }
  }
  EXPECT_EQ(m->ZoneCount, zonesBefore);
  EXPECT_EQ(base.read("sketch/bld_mtx.all"), sketchBefore);
}

// The sketch window takes a level begun "grid", as older sketches wrote it, and so does the
// project reader: a project whose levels begin so reads as written with "Grid", its zones on
// them. "GRID" begins no level: a zone on a level begun so has no level in the matrix.
TEST_F(ProjectFile, a_level_begun_grid_is_read_as_one_begun_Grid) {
  for (const auto& c : test::GridSpellings()) {
    SCOPED_TRACE(c.what);
    base.write("levels.inp", c.bytes);
    auto copy = std::make_unique<ProjectModel>(*m);
    if (c.refused) {
      EXPECT_EQ(expectError(*copy, "levels.inp"), kErrPastEndOfFile);
      continue;
    }
    ASSERT_NO_THROW(ReadInputFile(*copy, "levels.inp"));
    EXPECT_EQ(copy->ZoneCount, 3);
    const LevelSections split = SplitLevelSections(base.read("sketch/bld_mtx.all"), copy->GridRows, copy->GridCols);
    EXPECT_FALSE(split.cut);
    EXPECT_EQ(split.sections.size(), 3u);
  }
}

// The installed sample projects read, and each cut inside its last row is read whole or
// refused as cut short, never with the row's cells lost.
TEST_F(ProjectFile, the_sample_projects_read_and_their_last_row_cut_is_told) {
  for (const char* sample : {"SampleProject.inp", "SampleSchool.inp"}) {
    SCOPED_TRACE(sample);
    const std::string whole = TempBase::slurp(std::string(KALVANO_SOURCE_DIR) + "/data/sample/" + sample);
    const auto read = [this](const std::string& path) {
      auto copy = std::make_unique<ProjectModel>(*m);
      ReadInputFile(*copy, path);
      std::vector<std::string> matrix = linesOf(base.read("sketch/bld_mtx.all"));
      for (std::string& line : matrix) line.erase(line.find_last_not_of(' ') + 1);
      return matrix;
    };
    // Whole: the row with its blank and any part of its line end, and without its blank.
    EXPECT_EQ(test::ExpectEveryCutOfLastLine(base.path("sample.inp"), whole, read), 4);
  }
}

// The run files carry each type under its I.D.: one that is not one whole number, that no
// project file carries (0, 27 to 50) or that another type of its table bears already would be
// dropped or taken for another, and is refused naming the type's line and the I.D. as typed.
TEST_F(ProjectFile, a_type_id_that_the_run_files_would_not_carry_as_typed_is_refused_naming_it) {
  const std::vector<std::string> lines = linesOf(save("ok.inp"));
  // Lines 42 and 49 are the I.D.s of wall types 1 and 8, line 58 that of window type 1.
  const struct {
    std::size_t line;
    const char* id;
    std::string refused;  // after "unable to open your input file: ", "" when it is read
  } cases[] = {
      {42, ".", "the I.D. of the wall type on line 42 (\".\") is not one whole number."},
      {42, "1.", "the I.D. of the wall type on line 42 (\"1.\") is not one whole number"},
      {49, "8.4", "the I.D. of the wall type on line 49 (\"8.4\") is not one whole number"},
      {58, "1.2.3", "the I.D. of the window type on line 58 (\"1.2.3\") is not one whole number"},
      {58, "          1", "the I.D. of the window type on line 58 (\"1\") stands past column 20, where a run does not read it."},
      {42, "0", "the I.D. of the wall type on line 42 (\"0\") is outside the I.D.s 1 to 26 that a project file holds."},
      {49, "27", "the I.D. of the wall type on line 49 (\"27\") is outside the I.D.s 1 to 26"},
      {49, "-0", "the I.D. of the wall type on line 49 (\"-0\") is outside the I.D.s 1 to 26"},
      {49, "1", "the I.D. of the wall type on line 49 (\"1\") is already that of the wall type on line 42."},
      {49, "26", ""},
      {58, "8", ""},  // another table
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + ": " + c.id);
    std::vector<std::string> l = lines;
    ASSERT_EQ(l[c.line - 1].rfind("ID. #     ", 0), 0u);
    l[c.line - 1] = "ID. #     " + std::string(c.id);
    std::string bytes;
    for (const auto& line : l) bytes += line + "\r\n";
    base.write("typed.inp", bytes);
    auto copy = std::make_unique<ProjectModel>(*m);
    if (c.refused.empty()) {
      ReadInputFile(*copy, "typed.inp");
      const TypeColumn& ids = c.line == 58 ? copy->WinId : copy->WallId;
      EXPECT_EQ(ids[static_cast<std::size_t>(std::stoi(c.id))], c.id);
      continue;
    }
    try {
      ReadInputFile(*copy, "typed.inp");
      ADD_FAILURE() << "read without a word";
    } catch (const FileError& e) {
      EXPECT_EQ(e.number(), kErrPastEndOfFile);
      EXPECT_EQ(e.message().rfind("KAL-VANO is unable to open your input file: " + c.refused, 0), 0u) << e.message();
    }
  }
}

TEST_F(ProjectFile, bad_indexes_codes_and_counts_are_refused) {
  auto lines = linesOf(save("ok.inp"));
  auto variant = [&](auto edit) {
    std::vector<std::string> l = lines;
    edit(l);
    std::string bytes;
    for (const auto& s : l) bytes += s + "\r\n";
    base.write("bad.inp", bytes);
    return expectError(*m, "bad.inp");
  };
  auto find = [&](std::vector<std::string>& l, const std::string& start) {
    for (std::size_t i = 0; i < l.size(); ++i)
      if (l[i].rfind(start, 0) == 0) return i;
    return l.size();
  };
  // A type I.D. or profile number outside those a file holds is refused naming its line.
  EXPECT_EQ(variant([&](auto& l) { l[find(l, "ID. #")] = "ID. #      51"; }), kErrPastEndOfFile);
  EXPECT_EQ(variant([&](auto& l) { l[find(l, "ID. #")] = "ID. #     -1"; }), kErrPastEndOfFile);
  EXPECT_EQ(variant([&](auto& l) { l[find(l, "PROFILES") + 2] = "51"; }), kErrPastEndOfFile);
  EXPECT_EQ(variant([&](auto& l) { l[find(l, "Zone No.")] = "Zone No.  1a"; }),
            kErrPastEndOfFile);
  EXPECT_EQ(variant([&](auto& l) { l[find(l, "Zone No.")] = "Zone No.  ../1"; }),
            kErrPastEndOfFile);
  EXPECT_EQ(variant([&](auto& l) { l[find(l, "Zone No.")] = "Zone No.   11"; }),
            kErrPastEndOfFile);
  // No people gives one unit of floor area per person; a negative count is refused, as the
  // simulation refuses it.
  EXPECT_EQ(variant([&](auto& l) { l[find(l, "No.People")] = "No.People  0 "; }), 0);
  EXPECT_EQ(m->ZonePeople[1], 1.0f);
  EXPECT_EQ(variant([&](auto& l) { l[find(l, "No.People")] = "No.People -2"; }), kErrPastEndOfFile);
  // Zone 11 with 33 surface rows is read; a 34th row is refused.
  auto rows = [&](int count) {
    return variant([&](auto& l) {
      std::size_t row = find(l, "Wall ID.");
      std::vector<std::string> one(l.begin() + static_cast<long>(row),
                                   l.begin() + static_cast<long>(row) + 14);
      for (int k = 2; k < count; ++k)
        l.insert(l.begin() + static_cast<long>(row), one.begin(), one.end());
    });
  };
  EXPECT_EQ(rows(34), kErrPastEndOfFile);
  EXPECT_EQ(rows(33), 0);
  EXPECT_EQ(m->SurfaceCount[1], 33);
  // A 101st zone (100 are fine).
  auto zones = [&](int count) {
    return variant([&](auto& l) {
      std::size_t first = find(l, "Zone No.");
      std::size_t second = find(l, "BUILDING MATRIX");
      std::vector<std::string> all;
      std::vector<std::string> zone(l.begin() + static_cast<long>(first),
                                    l.begin() + static_cast<long>(first) + 33);
      zone.push_back("9999");
      for (int z = 1; z <= count; ++z) {
        // Zones 10 to 19 and 110 to 199: the one level of the fixture's sketch names them all.
        zone[0] = "Zone No.  " + std::to_string(z <= 10 ? 9 + z : 99 + z);
        all.insert(all.end(), zone.begin(), zone.end());
      }
      l.erase(l.begin() + static_cast<long>(first), l.begin() + static_cast<long>(second));
      l.insert(l.begin() + static_cast<long>(first), all.begin(), all.end());
    });
  };
  EXPECT_EQ(zones(100), 0);
  EXPECT_EQ(m->ZoneCount, 100);
  EXPECT_TRUE(base.exists("temp/temp199.zon"));
  EXPECT_EQ(zones(101), kErrPastEndOfFile);
}

// A station line whose values the engine would read otherwise than this program (which takes
// each from its six columns) is refused naming the value and the line, and the model, the zone
// files and the sketch stay as they were. Values the engine reads as written are taken.
TEST_F(ProjectFile, a_station_line_read_otherwise_is_refused_naming_the_value) {
  struct Case {
    const char* what;
    const char* tag;
    const char* values;  // columns 56 on of the station line
    const char* refused;  // the value named, empty when the file is read
  };
  const Case cases[] = {
      {"a sign behind the number", "IP", "   33-  87.9    90   659", "the latitude \"33-\" is not one number"},
      {"a second decimal point", "IP", "  41.9 4.2.1    90   659", "the longitude \"4.2.1\" is not one number"},
      {"six characters running into the value before", "IP", "  41.987.900    90   659",
       "\"41.987.900\" runs from the latitude's columns (56 to 61) into the longitude's (62 to 67) without a blank "
       "between"},
      {"a six-character elevation after the meridian", "IP", "  39.8 104.7   1051649.9",
       "\"1051649.9\" runs from the time meridian's columns (68 to 73) into the elevation's (74 to 105) without a "
       "blank between"},
      {"a number after the elevation", "IP", "  41.9  87.9    90   659 12", "the elevation \"659 12\" is not one number"},
      {"no elevation", "IP", "  41.9  87.9    90",
       "the elevation's columns 74 to 105 are blank, and nothing follows them"},
      {"an SI meridian a thousand times", "SI", "  39.8 104.7  105000 1649.9",
       "\"105000\" runs from the time meridian's columns (68 to 73) into the elevation's (74 to 105) without a "
       "blank between"},
      {"a second point in the latitude", "IP", "    42.1.2  87.9    90   659",
       "\"42.1.2\" runs from the latitude's columns (56 to 61) into the longitude's (62 to 67) without a blank "
       "between"},
      {"an elevation of 1e400", "IP", "    42  87.9    90 1e400", "the elevation \"1e400\" is not one number"},
      {"values as the writers write them", "IP", "    42  87.9    90   659", ""},
      {"six-character values that begin with a minus sign", "IP", "-41.98-87.90   -90  -659", ""},
      {"an elevation run by the converting writer", "IP", "  39.8 104.7   105    5413", ""},
      {"a six-character elevation of an SI project", "SI", "  39.8 104.7   1051649.9", ""},
  };
  auto lines = linesOf(save("ok.inp"));
  std::size_t station = 0;
  while (lines[station] != "WEATHER") ++station;
  station += 2;
  ASSERT_EQ(station, 15u);  // line 16
  base.write("temp/temp11.zon", "old\r\n");
  const std::string sketchBefore = base.read("sketch/bld_mtx.all");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> l = std::string_view(c.tag) == "SI" ? withSIZoneValues(lines) : lines;
    l[0].replace(l[0].size() - 2, 2, c.tag);
    l[station] = l[station].substr(0, 55) + c.values;
    std::string bytes;
    for (const auto& line : l) bytes += line + "\r\n";
    base.write("station.inp", bytes);
    auto copy = std::make_unique<ProjectModel>(*m);
    copy->ProjectData[1] = "Before";
    const std::string refused = c.refused;
    try {
      ReadInputFile(*copy, "station.inp");
      EXPECT_EQ(refused, "") << "read";
      EXPECT_EQ(copy->WeatherBlock[2], l[station]);
    } catch (const FileError& e) {
      EXPECT_EQ(e.number(), kErrPastEndOfFile);
      EXPECT_NE(refused, "") << FileErrorMessage(e);
      EXPECT_NE(FileErrorMessage(e).find("would not read its station line as written: " + refused + "."),
                std::string::npos)
          << FileErrorMessage(e);
      EXPECT_EQ(e.detail(), "station line, line 16");
      EXPECT_EQ(copy->ProjectData[1], "Before");
      EXPECT_EQ(copy->WeatherBlock[2], m->WeatherBlock[2]);
      EXPECT_EQ(base.read("temp/temp11.zon"), "old\r\n");
      EXPECT_EQ(base.read("sketch/bld_mtx.all"), sketchBefore);
    }
  }
}

// The station values that the engine reads from the run file of the model `m` (an SI model's
// run file written by the inch-pound writer), each as written.
std::array<std::string, 4> RunStationValues(ProjectModel m) {
  AtomicFile run("");
  BuildInputBody(m, run, m.UnitSystem == kSI ? BodyWriter::ToInchPound : BodyWriter::AsHeld, {});
  const std::vector<std::string> lines = SplitLines(run.content());
  std::size_t station = 0;
  while (station < lines.size() && lines[station] != "WEATHER") ++station;
  const projectnumbers::StationReading read = projectnumbers::ReadStation(lines.at(station + 2));
  EXPECT_EQ(projectnumbers::StationFaultText(read), "") << lines.at(station + 2);
  return {std::string(read.values[0]), std::string(read.values[1]), std::string(read.values[2]),
          std::string(read.values[3])};
}

// Every spacing of the station line that the reader takes, in either unit system: saved in the
// other units and back, the line holds its own four values, each in its own columns (the
// elevation converted, and back as typed), and the run files of the three projects hold the
// same four values. Cutting the line six characters from its end, whatever stood there, made
// the meridian 105 into 10 and an elevation of 1649.90 m into "1  5413".
TEST_F(ProjectFile, every_station_spacing_read_saves_in_the_other_units_and_back_with_its_own_values) {
  struct Case {
    const char* what;
    const char* tag;
    std::string values;  // columns 56 on of the station line
    std::array<const char*, 4> read;
  };
  const std::string far(28, ' ');
  const Case cases[] = {
      {"as the window writes them", "IP", "    42  87.9    90   659", {"42", "87.9", "90", "659"}},
      {"an elevation ending in column 78", "IP", "  39.8 104.7   105   16", {"39.8", "104.7", "105", "16"}},
      {"an elevation ending in column 80", "IP", "  39.8 104.7   105    16", {"39.8", "104.7", "105", "16"}},
      {"each value at its field's start", "IP", "42    87.9  90    659", {"42", "87.9", "90", "659"}},
      {"six characters with minus signs", "IP", "-41.98-87.90   -90  -659", {"-41.98", "-87.90", "-90", "-659"}},
      {"a six-character longitude after a short latitude", "IP", " 39.8 104.75 105  -2000",
       {"39.8", "104.75", "105", "-2000"}},
      {"an elevation far right", "IP", "    42  87.9    90" + far + "659", {"42", "87.9", "90", "659"}},
      {"a tab between values", "IP", "    42\t 87.9    90   659", {"42", "87.9", "90", "659"}},
      {"a seven-character elevation", "IP", "    42  87.9    90 659.001", {"42", "87.9", "90", "659.001"}},
      {"a low elevation", "IP", "    42  87.9    90    30", {"42", "87.9", "90", "30"}},
      {"an elevation at the top of the range", "IP", "    42  87.9    90 15000", {"42", "87.9", "90", "15000"}},
      {"an elevation of half feet", "IP", "    42  87.9    90 329.5", {"42", "87.9", "90", "329.5"}},
      {"as the sample holds them", "SI", "  39.8 104.7   105 1649.9", {"39.8", "104.7", "105", "1649.9"}},
      {"an SI elevation ending in column 78", "SI", "  39.8 104.7   105   16", {"39.8", "104.7", "105", "16"}},
      {"a seven-character SI elevation", "SI", "  39.8 104.7   105 1649.90", {"39.8", "104.7", "105", "1649.90"}},
      {"an SI elevation against the meridian", "SI", "  39.8 104.7   1051649.9", {"39.8", "104.7", "105", "1649.9"}},
      {"a low SI elevation", "SI", "  39.8 104.7   105    1.5", {"39.8", "104.7", "105", "1.5"}},
      {"an SI elevation at the foot of the range", "SI", "  39.8 104.7   105 -609.6",
       {"39.8", "104.7", "105", "-609.6"}},
      {"an SI elevation at the top of the range", "SI", "  39.8 104.7   105   4572", {"39.8", "104.7", "105", "4572"}},
      {"SI values at their fields' starts", "SI", "39.8  104.7 105   1649.9", {"39.8", "104.7", "105", "1649.9"}},
      {"SI values with minus signs", "SI", "-39.80-104.7  -105-609.6", {"-39.80", "-104.7", "-105", "-609.6"}},
  };
  const std::vector<std::string> ip = linesOf(save("ok.inp"));
  const std::vector<std::string> si = withSIZoneValues(ip);
  const std::size_t station = 15;  // line 16
  ASSERT_EQ(ip[station - 2], "WEATHER");
  // The station values of line 16 of a saved file, as the engine reads them.
  const auto savedValues = [&](const std::string& name) {
    const std::string line = linesOf(base.read(name)).at(station);
    const projectnumbers::StationReading read = projectnumbers::ReadStation(line);
    EXPECT_EQ(projectnumbers::StationFaultText(read), "") << line;
    return std::array<std::string, 4>{std::string(read.values[0]), std::string(read.values[1]),
                                      std::string(read.values[2]), std::string(read.values[3])};
  };
  const auto held = [](std::string_view text) { return static_cast<float>(Val(text)); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool inSI = std::string_view(c.tag) == "SI";
    std::vector<std::string> l = inSI ? si : ip;
    l[0].replace(l[0].size() - 2, 2, c.tag);
    l[station] = l[station].substr(0, 55) + c.values;
    std::string bytes;
    for (const auto& line : l) bytes += line + "\r\n";
    base.write("station.inp", bytes);
    auto read = std::make_unique<ProjectModel>(*m);
    ASSERT_NO_THROW(ReadInputFile(*read, "station.inp"));
    const projectnumbers::StationReading typed = projectnumbers::ReadStation(read->WeatherBlock[2], inSI);
    for (std::size_t k = 0; k < 4; ++k) ASSERT_EQ(typed.values[k], c.read[k]) << k;
    const std::array<std::string, 4> run = RunStationValues(*read);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(run[k], c.read[k]) << k;
    const double elevation = Val(c.read[3]);
    EXPECT_NEAR(Val(run[3]), inSI ? elevation / 0.3048 : elevation, 5e-4) << run[3];

    // Saved in the other units: each value in its own columns, the elevation converted, and
    // the run file as before.
    try {
      WriteProjectFile(*read, "other.inp", inSI ? "IP" : "SI", inSI ? BodyWriter::ToInchPound : BodyWriter::ToSI);
    } catch (const FileError& e) {
      ADD_FAILURE() << FileErrorMessage(e);
      continue;
    }
    const std::array<std::string, 4> other = savedValues("other.inp");
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(other[k], c.read[k]) << k;
    EXPECT_NEAR(Val(other[3]), inSI ? elevation / 0.3048 : elevation * 0.3048, 5e-4) << other[3];
    auto saved = std::make_unique<ProjectModel>(*m);
    ASSERT_NO_THROW(ReadInputFile(*saved, "other.inp"));
    const std::array<std::string, 4> savedRun = RunStationValues(*saved);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(savedRun[k], run[k]) << k;
    EXPECT_EQ(held(savedRun[3]), held(run[3])) << savedRun[3] << " for " << run[3];

    // And saved back: the values typed, and the run file as before.
    try {
      WriteProjectFile(*saved, "back.inp", c.tag, inSI ? BodyWriter::ToSI : BodyWriter::ToInchPound);
    } catch (const FileError& e) {
      ADD_FAILURE() << FileErrorMessage(e);
      continue;
    }
    const std::array<std::string, 4> back = savedValues("back.inp");
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(back[k], c.read[k]) << k;
    EXPECT_EQ(held(back[3]), held(c.read[3])) << back[3];
    auto again = std::make_unique<ProjectModel>(*m);
    ASSERT_NO_THROW(ReadInputFile(*again, "back.inp"));
    const std::array<std::string, 4> backRun = RunStationValues(*again);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(backRun[k], run[k]) << k;
    EXPECT_EQ(held(backRun[3]), held(run[3])) << backRun[3] << " for " << run[3];
  }
}

}  // namespace
}  // namespace kalvano::model

namespace kalvano::model {
namespace {

TEST_F(ProjectFile, system_failures_reach_the_caller_as_their_error_numbers) {
  save("ok.inp");
  auto tryWrite = [&](const std::string& path) {
    try {
      WriteProjectFile(*m, path, "IP", BodyWriter::AsHeld);
    } catch (const FileError& e) {
      return e.number();
    }
    return 0;
  };
  EXPECT_EQ(tryWrite("nofolder/x.inp"), kErrPathNotFound);
  // Without a temp folder the zone files cannot be written: nothing changes.
  std::string sketch = base.read("sketch/bld_mtx.all");
  std::filesystem::remove_all(base.path("temp"));
  m->ProjectData[1] = "Kept";
  EXPECT_EQ(expectError(*m, "ok.inp"), kErrPathNotFound);
  EXPECT_EQ(m->ProjectData[1], "Kept");
  EXPECT_EQ(base.read("sketch/bld_mtx.all"), sketch);
  // A read-only folder. As root, the base folder is the user nobody's and the save runs as
  // nobody, whom the folder's permissions bind.
  std::filesystem::create_directories(base.path("locked"));
  if (kalvano::test::RunningAsRoot() && !kalvano::test::GiveToUnprivileged(base.dir())) {
    GTEST_SKIP() << "running as root, and the folder cannot be given to the user nobody";
  }
  std::filesystem::permissions(base.path("locked"), std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::owner_exec);
  const int locked = kalvano::test::AsUnprivileged([&] { return tryWrite("locked/x.inp"); });
  if (locked == kalvano::test::kCannotDropPrivileges) {
    GTEST_SKIP() << "running as root, and this system refuses to become the user nobody";
  }
  EXPECT_EQ(locked, kErrPermissionDenied);
}

}  // namespace
}  // namespace kalvano::model
