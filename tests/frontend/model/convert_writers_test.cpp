#include "common/textio.h"
#include "common/plainnumber.h"
#include "common/projectnumbers.h"
#include "frontend/model/numtext.h"
#include "frontend/model/profile_library.h"
#include "frontend/model/project_file.h"
#include "frontend/model/zone_file.h"
#include "project_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace kalvano::model {
namespace {
using test::FillSmallProject;
using test::FixturePath;
using test::Hours;
using test::NewModel;
using test::TempBase;

// The n-th line (from 0) that begins with `prefix`.
std::string lineWith(const std::vector<std::string>& lines, const std::string& prefix,
                     int nth = 0) {
  for (const std::string& l : lines)
    if (l.rfind(prefix, 0) == 0 && nth-- == 0) return l;
  return "<no line " + prefix + ">";
}

// A monthly row of 12 equal values in 6-character fields.
std::string row(const std::string& label, const std::string& value) {
  std::string r = label;
  for (int i = 0; i < 12; ++i) r += RightAlign(value, 6);
  return r;
}

void setRows(ProjectModel& m, const std::array<std::string, 8>& values) {
  const char* labels[] = {"DB Ave ", "Ave Std", "DB Max ", "Max Std",
                          "DP Ave ", "DP Std ", "SOLAR  ", "WIND   "};
  for (int r = 0; r < 8; ++r) m.WeatherBlock[r + 4] = row(labels[r], values[r]);
}

// The first temperature profile row of a written file.
std::string temperatureRow(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
    if (lines[i] == "Temp") return lines[i + 2];
  }
  return "<no Temp row>";
}

struct Expect {
  std::string prefix;
  int nth;
  std::string line;
};

class ConvertingWriter : public ::testing::Test {
 protected:
  ConvertingWriter() : m(NewModel(base.dir())) {
    base.write("sketch/bld_mtx.all", TempBase::slurp(FixturePath("bld_mtx_one_level.all")));
    FillSmallProject(*m);
  }
  // The file as the writer `body` builds it, line by line. The cases give single values to
  // see them converted, in models that a save would refuse as a whole (a save reads its file
  // back first), so the file is built and not saved.
  std::vector<std::string> write(BodyWriter body, std::string_view tag) {
    AtomicFile out(base.path("out.inp"));
    out.line(InputHeaderLine(m->WeatherSeed, m->WeeksPerMonth, tag));
    BuildInputBody(*m, out, body, ReadBuildingMatrix(*m));
    return SplitLines(out.content());
  }
  void check(const std::vector<std::string>& lines, const std::vector<Expect>& table) {
    for (const Expect& e : table) EXPECT_EQ(lineWith(lines, e.prefix, e.nth), e.line);
  }
  void setZone(int z, const std::vector<std::pair<int, std::string>>& fields) {
    for (const auto& [f, v] : fields) m->ZoneData[z][f] = v;
  }
  TempBase base;
  std::unique_ptr<ProjectModel> m;
};

TEST_F(ConvertingWriter, si_model_is_written_in_inch_pound_units) {
  m->UnitSystem = kSI;
  m->ProjectData[8] = "1000";
  m->ProjectData[9] = "100";
  m->WeatherBlock[2] = std::string(50, ' ') + "72202  25.8  80.3   5.0  1000";
  setRows(*m, {"7.3", "2.5", "7.2", "-1", "0", ".5", "17034", "4.5"});
  m->DesTemps = {"", "35", "33.3", "-5"};
  m->EconData[7] = "9.478181";
  m->EconData[9] = ".264172";
  m->WallU[1] = "2.839";
  m->WallCost[1] = "10.76391";
  m->WinU[1] = "3.4";
  m->TempProfile[1] = Hours("20");
  setZone(1, {{3, "100"}, {4, "100"}, {7, "10"}, {9, "CP10"}, {12, "10.76391"},
              {13, "10.76391"}, {14, "21.52782"}, {22, "5.0799972"}, {24, "3"}, {25, "500"},
              {26, "248.8"}, {27, "3"}, {28, "2.5"}});
  setZone(2, {{9, "cs1"}, {3, ""}, {27, ""}});
  m->SurfWallArea[1][1] = 10;
  m->SurfWinArea[1][1] = 2;
  m->SurfSillHt[1][1] = 1;
  m->SurfWinTop[1][1] = 2;
  base.write("sketch/bld_mtx.all",
             "Grid Size   : .6096 \r\nOrientation : 30 \r\nNo. of Flrs : 1 \r\n"
             "Room Height : 3 \r\nFloor Area  : 92.90304 \r\nSection Area: 9.290304 \r\n"
             "ZoneName[1 ]:Office\r\nrow-1 \r\n");
  auto lines = write(BodyWriter::ToInchPound, "SI");
  EXPECT_EQ(lines[0], "KAL-VANO   .7055475  2  SI");
  check(lines, {
      {"FloorArea ", 0, "FloorArea   10763.9"},
      {"Con. Cost ", 0, "Con. Cost   9.3"},
      {"DB Ave ", 0, row("DB Ave ", "45.1")},
      {"Ave std", 0, row("Ave std", "4.5")},
      {"DB Max ", 0, row("DB Max ", "45")},
      {"Max std", 0, row("Max std", "-1.8")},
      {"DP Ave ", 0, row("DP Ave ", "32")},
      {"DP std ", 0, row("DP std ", ".9")},
      // January's value may fill its six columns, a later one five.
      {"SOLAR  ", 0, "SOLAR  1499.9" + row("", "1500").substr(6)},
      {"WIND   ", 0, row("WIND   ", "10.1")},
      {"DesTemps  ", 0, "DesTemps      95   91.9     23 "},
      {"Gas  Cost ", 0, "Gas  Cost   1"},
      {"Gas  Esc. ", 0, "Gas  Esc. .02"},
      {"WaterCost ", 0, "WaterCost   1"},
      {"Elec.Cost ", 0, "Elec.Cost .08"},
      {"U-Factor  ", 0, "U-Factor    .5"},
      {"Ins. Cost ", 0, "Ins. Cost   1"},
      {"U-Factor  ", 2, "U-Factor    .599"},
      {"Solar Abs ", 0, "Solar Abs .7"},
      {"Flr. Area ", 0, "Flr. Area  1076.4"},
      {"Int. Mass ", 0, "Int. Mass  20.5"},
      {"No.People ", 0, "No.People 8"},
      {"HW/person ", 0, "HW/person  2.6"},
      {"OA CFM    ", 0, "OA CFM    CP21.2"},
      {"Cost/sqft ", 0, "Cost/sqft  1"},
      {"Watt/sqft ", 0, "Watt/sqft  1"},
      {"EquipLoad ", 0, "EquipLoad  2"},
      {"CFM/sqft. ", 0, "CFM/sqft.  1"},
      {"DL Depth  ", 0, "DL Depth   9.8"},
      {"Target FC ", 0, "Target FC  46.45"},
      {"Stat.Pres ", 0, "Stat.Pres  1"},
      {"Cool SEER ", 0, "Cool SEER  10.2"},
      {"Heat COP  ", 0, "Heat COP  2.5"},
      {"Inf. Rate ", 0, "Inf. Rate .5"},
      {"OA CFM    ", 1, "OA CFM    CS.197"},
      {"Flr. Area ", 1, "Flr. Area  0"},
      {"Cool SEER ", 1, "Cool SEER  0"},
      {"Wall Area ", 0, "Wall Area  107.6"},
      {"Win. Area ", 0, "Win. Area  21.5"},
      {"Sill High ", 0, "Sill High  3.3"},
      {"Window Ht ", 0, "Window Ht  6.6"},
      {"Rf/Wl Slp ", 0, "Rf/Wl Slp  90 "},
      {"WallOrien ", 0, "WallOrien  180 "},
      {"Grid Size", 0, "Grid Size   : 2 "},
      {"Orientation", 0, "Orientation : 30 "},
      {"Room Height", 0, "Room Height : 9.8 "},
      {"Floor Area ", 0, "Floor Area  : 1000 "},
      {"Section Area", 0, "Section Area: 100 "},
      {"ZoneName[1 ]", 0, "ZoneName[1 ]:Office"},
      {"row-1", 0, "row-1 "},
  });
  std::string station = lineWith(lines, "WMO#", 0);
  std::size_t at = 0;
  while (lines[at] != "WEATHER") ++at;
  // The station values in their columns, the elevation in feet that come back as 1000 m.
  EXPECT_EQ(lines[at + 2], std::string(50, ' ') + "72202  25.8  80.3   5.0 3280.8399");
  EXPECT_EQ(lineWith(lines, "Temp") , "Temp");
  std::string temp;
  for (int h = 0; h < 24; ++h) temp += "   68";
  EXPECT_EQ(lineWith(lines, "   68"), temp);
  // The model is not changed by a converting writer.
  EXPECT_EQ(m->ZoneData[1][9], "CP10");
  EXPECT_EQ(m->ZoneData[2][9], "cs1");
  EXPECT_EQ(m->UnitSystem, kSI);
}

TEST_F(ConvertingWriter, inch_pound_model_is_written_in_si_units) {
  m->ProjectData[8] = "10763.9";
  m->ProjectData[9] = "9.29";
  m->WeatherBlock[2] = std::string(50, ' ') + "72202  25.8  80.3   5.0  3280";
  setRows(*m, {"50", "9", "45", "1", "33", "2", "1500", "10"});
  m->DesTemps = {"", "95", "77", "-4"};
  m->EconData[7] = "1";
  m->EconData[9] = "1";
  m->WallU[1] = ".5";
  m->WallCost[1] = "1";
  m->TempProfile[1] = " " + Hours("68") + " ";
  setZone(1, {{3, "1000"}, {4, "20"}, {7, "10"}, {9, "20"}, {12, "1"}, {13, "1"}, {14, "2"},
              {22, "1"}, {24, "10"}, {25, "50"}, {26, "1"}, {27, "10"}});
  setZone(2, {{9, "PA30"}});
  m->SurfWallArea[1][1] = 1000;
  m->SurfSillHt[1][1] = 3;
  m->SurfWinTop[1][1] = 7;
  auto lines = write(BodyWriter::ToSI, "SI");
  check(lines, {
      {"FloorArea ", 0, "FloorArea   1000"},
      {"Con. Cost ", 0, "Con. Cost   99.997"},
      {"DB Ave ", 0, row("DB Ave ", "10")},
      {"Ave std", 0, row("Ave std", "5")},
      {"DB Max ", 0, row("DB Max ", "7.2")},
      {"Max std", 0, row("Max std", ".56")},
      {"DP Ave ", 0, row("DP Ave ", ".56")},
      {"DP std ", 0, row("DP std ", "1.1")},
      {"SOLAR  ", 0, row("SOLAR  ", "17035")},
      {"WIND   ", 0, row("WIND   ", "4.47")},
      {"DesTemps  ", 0, "DesTemps     35    25   -20 "},
      {"Gas  Cost ", 0, "Gas  Cost   9.5"},
      {"WaterCost ", 0, "WaterCost   .264"},
      {"U-Factor  ", 0, "U-Factor   2.84"},
      {"Ins. Cost ", 0, "Ins. Cost  10.8"},
      {"Flr. Area ", 0, "Flr. Area  92.9"},
      {"Int. Mass ", 0, "Int. Mass  97.6"},
      {"HW/person ", 0, "HW/person  38"},
      {"OA CFM    ", 0, "OA CFM    CP9.44"},
      {"OA CFM    ", 1, "OA CFM    PA30"},
      {"Cost/sqft ", 0, "Cost/sqft  10.8"},
      {"Watt/sqft ", 0, "Watt/sqft  10.8"},
      {"EquipLoad ", 0, "EquipLoad  21.5"},
      {"Litre/sec ", 0, "Litre/sec  5"},
      {"DL Depth  ", 0, "DL Depth   3.05"},
      {"Target FC ", 0, "Target FC  538"},
      {"Stat.Pres ", 0, "Stat.Pres  249"},
      {"Cool SEER ", 0, "Cool SEER  2.93"},
      {"Wall Area ", 0, "Wall Area  92.9"},
      {"Sill High ", 0, "Sill High  .9"},
      {"Window Ht ", 0, "Window Ht  2.13"},
      {"Grid Size", 0, "Grid Size   : .6 "},
      {"Room Height", 0, "Room Height : 3.05 "},
      {"Floor Area ", 0, "Floor Area  : 104.05 "},
  });
  std::size_t at = 0;
  while (lines[at] != "WEATHER") ++at;
  // 3280 ft is 999.744 m, not 1000 m, which would come back as 3280.8399 ft.
  EXPECT_EQ(lines[at + 2], std::string(50, ' ') + "72202  25.8  80.3   5.0 999.744");
  std::string temp;
  for (int h = 0; h < 24; ++h) temp += "   20";
  EXPECT_EQ(lineWith(lines, "   20"), temp);
  // The grid rows follow the sketch's size: 60 rows, then the end of the file.
  EXPECT_EQ(lines.size(), 1 + 197 + 91 - 0u);
}

// Converted set points that fill their field's width run into the field before them, and every
// reader reads them apart at the sign, as the simulation does: the SI project reads back whole,
// and the run file's -100 F are 24 values. A row that the simulation would not read as it
// stands is written as held, for the run to refuse it as it stands.
TEST_F(ConvertingWriter, converted_set_points_that_fill_their_width_are_read_apart) {
  const auto repeated = [](const std::string& field) {
    std::string row;
    for (int h = 0; h < 24; ++h) row += field;
    return row;
  };
  const struct {
    const char* name;
    int16_t units;
    BodyWriter body;
    std::string held, written;
  } cases[] = {
      {"10 F in degrees C", kInchPound, BodyWriter::ToSI, Hours("10"), repeated("-12.2")},
      {"-73.3 C in degrees F", kSI, BodyWriter::ToInchPound, Hours("-73.3"), repeated("-99.9")},
      {"150 F in degrees C", kInchPound, BodyWriter::ToSI, Hours("150"), repeated(" 65.56")},
      {"38 C in degrees F, six columns while the row keeps within 132", kSI, BodyWriter::ToInchPound, Hours("38"),
       repeated(" 100.4").substr(0, 72) + repeated("  100").substr(0, 60)},
      {"a set point that is no number", kSI, BodyWriter::ToInchPound, Hours("20") + " 2.0.1", Hours("20") + " 2.0.1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m->UnitSystem = c.units;
    m->TempProfile[1] = c.held;
    const std::string written = temperatureRow(write(c.body, "SI"));
    EXPECT_EQ(written, c.written);
    const int writtenUnits = c.body == BodyWriter::ToSI ? kSI : kInchPound;
    const profilerow::Check check = CheckedProfileRow(written, 5, writtenUnits);
    EXPECT_EQ(check.fault, c.held == c.written ? profilerow::Fault::Misfit : profilerow::Fault::None);
    if (check.fault == profilerow::Fault::None) {
      EXPECT_EQ(check.reading.values, 24);
      EXPECT_EQ(check.reading.text[23], text::Trimmed(c.written.substr(c.written.size() - c.written.size() / 24)));
    }
  }
}

// Set points go to a tenth of a degree F, five columns each, in the run file and in an
// inch-pound project saved from SI units; in degrees C to the fewest decimals that give that
// tenth back. A set point saved in the other units and back is the one typed, and a row of 24
// keeps within the 132 columns that the engine reads (12 hours of 100.1 F or more take a sixth
// column each).
TEST_F(ConvertingWriter, set_points_save_in_the_other_units_and_back_as_typed) {
  const struct {
    const char* name;
    int16_t units;      // of the row typed
    const char *day, *night;  // the set points typed for hours 1-12 and 13-24
    float otherDay, otherNight;  // as saved in the other units
  } cases[] = {
      {"the school's 29 and 24 C", kSI, "29", "24", 84.2f, 75.2f},
      {"21.5 and 21.3 C", kSI, "21.5", "21.3", 70.7f, 70.3f},
      {"-73.3 C", kSI, "-73.3", "-73.3", -99.9f, -99.9f},
      {"65.5 C for half the day", kSI, "65.5", "16", 149.9f, 60.8f},
      {"70.5 and 70.1 F", kInchPound, "70.5", "70.1", 21.4f, 21.17f},
      {"68 and 85 F", kInchPound, "68", "85", 20.0f, 29.44f},
      {"-100 and 150 F", kInchPound, "-100", "150", -73.33f, 65.56f},
      {"99.9 and 0.5 F", kInchPound, "99.9", ".5", 37.7f, -17.5f},
  };
  // The row's values as they stand, every one read so (an SI row of any width, an inch-pound
  // row within the 132 columns that the engine reads).
  const auto values = [](const std::string& row, int16_t units) {
    const profilerow::Check check = CheckedProfileRow(row, 5, units);
    EXPECT_EQ(check.fault, profilerow::Fault::None) << row;
    std::vector<float> v;
    for (int k = 0; k < check.reading.values; ++k) {
      v.push_back(static_cast<float>(Val(check.reading.text[static_cast<std::size_t>(k)])));
    }
    return v;
  };
  const auto halves = [](auto day, auto night) {
    std::vector<decltype(day)> v(12, day);
    v.insert(v.end(), 12, night);
    return v;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool si = c.units == kSI;
    const int16_t other = si ? kInchPound : kSI;
    std::string typed;
    for (const char* value : halves(c.day, c.night)) typed += std::string(" ") + value;
    m->UnitSystem = c.units;
    m->TempProfile[1] = typed;
    const std::string saved = temperatureRow(write(si ? BodyWriter::ToInchPound : BodyWriter::ToSI, "SI"));
    EXPECT_EQ(values(saved, other), halves(c.otherDay, c.otherNight)) << saved;
    m->UnitSystem = other;
    m->TempProfile[1] = saved;
    const std::string back = temperatureRow(write(si ? BodyWriter::ToSI : BodyWriter::ToInchPound, "SI"));
    EXPECT_EQ(values(back, c.units), values(typed, c.units)) << back;
    if (si) {
      // The run file holds the SI row as the inch-pound project holds it.
      EXPECT_FLOAT_EQ(static_cast<float>(Val(SetPointForRun(c.day))), c.otherDay);
    }
  }
}

TEST_F(ConvertingWriter, cs_rate_and_empty_outdoor_air_follow_their_rules) {
  setZone(1, {{9, "CS.1"}});
  setZone(2, {{9, ""}});
  auto lines = write(BodyWriter::ToSI, "SI");
  EXPECT_EQ(lineWith(lines, "OA CFM    ", 0), "OA CFM    CS.51");
  EXPECT_EQ(lineWith(lines, "OA CFM    ", 1), "OA CFM    CP0");
  // An empty project or economics item stays "0.0" and is not converted.
  m->ProjectData[8].clear();
  m->EconData[7].clear();
  lines = write(BodyWriter::ToSI, "SI");
  EXPECT_EQ(lineWith(lines, "FloorArea "), "FloorArea 0.0");
  EXPECT_EQ(lineWith(lines, "Gas  Cost "), "Gas  Cost 0.0");
}

TEST_F(ConvertingWriter, design_temperatures_are_recomputed_only_when_missing) {
  // SI writer: valid design temperatures are kept (converted), stale ones recomputed.
  m->DesTemps = {"", "95", "77", "-4"};
  m->DesTempsValid = 1;
  write(BodyWriter::ToSI, "SI");
  EXPECT_EQ(m->DesTemps[1], "95");
  m->DesTempsValid = 0;
  auto lines = write(BodyWriter::ToSI, "SI");
  // Recomputed in inch-pound units from the Miami statistics: 89.0 + 2.11 x 1.4 = 92.0 F.
  EXPECT_EQ(m->DesTemps[1], " 92");
  EXPECT_EQ(lineWith(lines, "DesTemps  ").substr(0, 15), "DesTemps   33.3");
  // IP writer: an edited value is kept; a missing one is computed (in the model's units).
  m->UnitSystem = kSI;
  m->DesTemps = {"", "30", "20", "5"};
  m->DesTempsValid = 0;
  EXPECT_EQ(lineWith(write(BodyWriter::ToInchPound, "SI"), "DesTemps  "),
            "DesTemps      86     68     41 ");
  m->DesTemps[1].clear();
  write(BodyWriter::ToInchPound, "SI");
  EXPECT_FALSE(m->DesTemps[1].empty());
}

TEST_F(ConvertingWriter, inch_pound_writer_keeps_every_surface_row) {
  m->UnitSystem = kSI;
  m->SurfWindowId[1][1] = 0;  // a wall without a window comes first
  m->SurfExposure[1][2] = 0;
  auto lines = write(BodyWriter::ToInchPound, "SI");
  int rows = 0;
  for (const auto& l : lines) rows += l.rfind("Wall ID.  ", 0) == 0;
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(lineWith(lines, "Window ID ", 0), "Window ID  0 ");
}

TEST_F(ConvertingWriter, grid_rows_per_level_follow_the_zone_name_count) {
  auto level = [](int names, int rows, const std::string& key) {
    std::string s = "Grid Size   : 2 \r\nOrientation : 0 \r\nNo. of Flrs : 1 \r\n"
                    "Room Height : 10 \r\nFloor Area  : 100 \r\nSection Area: 100 \r\n";
    for (int n = 1; n <= names; ++n) s += key + std::to_string(n) + "]:\r\n";
    for (int r = 0; r < rows; ++r) s += "0000 \r\n";
    return s;
  };
  struct Case {
    int names, rows;
    int16_t gridRows;
    BodyWriter body;
    const char* key = "ZoneName[";  // older sketches write "zoneName["
  };
  const Case cases[] = {{10, 31, 60, BodyWriter::ToSI},
                        {10, 31, 60, BodyWriter::ToInchPound},
                        {25, 40, 40, BodyWriter::ToSI},
                        {25, 60, 40, BodyWriter::ToInchPound},
                        {10, 31, 60, BodyWriter::ToSI, "zoneName["},
                        {25, 60, 40, BodyWriter::ToInchPound, "zoneName["}};
  for (const auto& c : cases) {
    base.write("sketch/bld_mtx.all", level(c.names, c.rows, c.key) + level(c.names, c.rows, c.key));
    m->GridRows = c.gridRows;
    auto lines = write(c.body, "IP");
    std::size_t at = 0;
    while (lines[at] != "BUILDING MATRIX") ++at;
    std::vector<std::string> matrix(lines.begin() + static_cast<long>(at) + 1, lines.end());
    ASSERT_EQ(matrix.size(), 2u * (6 + c.names + c.rows)) << c.names << " " << c.rows << " " << c.key;
    EXPECT_EQ(matrix[static_cast<std::size_t>(6 + c.names + c.rows)].substr(0, 9), "Grid Size");
  }
}

// A window area of 1.0 or less is a fraction of its wall: both converting writers keep it,
// so an SI project's glazing fractions reach the engine as fractions.
TEST_F(ConvertingWriter, window_fractions_are_not_converted) {
  struct Case {
    int16_t units;
    BodyWriter writer;
    const char* tag;
  };
  for (const Case& c : {Case{kSI, BodyWriter::ToInchPound, "SI"}, Case{kInchPound, BodyWriter::ToSI, "SI"}}) {
    m->UnitSystem = c.units;
    m->SurfWallArea[1][1] = 100;
    m->SurfWinArea[1][1] = .3f;
    auto lines = write(c.writer, c.tag);
    EXPECT_EQ(lineWith(lines, "Win. Area ", 0).substr(0, 13), "Win. Area  .3") << c.tag;
    m->SurfWinArea[1][1] = 1.5f;  // an area
    lines = write(c.writer, c.tag);
    EXPECT_NE(lineWith(lines, "Win. Area ", 0), "Win. Area  1.5 ");
  }
}

// An area whose converted value is 1 or less would be read as a fraction of its wall: the writer
// writes the fraction of its wall that gives the same area instead. One converted above 1 and a
// fraction go as before.
TEST_F(ConvertingWriter, an_area_converted_to_1_or_less_is_written_as_the_fraction_of_its_wall) {
  const struct {
    int16_t units;
    BodyWriter writer;
    float wall, window;
    const char* line;
  } cases[] = {
      {kInchPound, BodyWriter::ToSI, 400, 5, "Win. Area  .0125 "},
      {kInchPound, BodyWriter::ToSI, 400, 1.01f, "Win. Area  .002525 "},
      {kInchPound, BodyWriter::ToSI, 400, 10.76391f, "Win. Area .026909776 "},  // 1 m2
      {kInchPound, BodyWriter::ToSI, 105, 11.3f, "Win. Area  1.05"},           // 1.0498 m2
      {kInchPound, BodyWriter::ToSI, 400, 11.4f, "Win. Area  1.06"},            // 1.059 m2
      {kInchPound, BodyWriter::ToSI, 10.76391f, 10.76391f, "Win. Area  1 "},   // the whole wall
      {kInchPound, BodyWriter::ToSI, 400, .3f, "Win. Area  .3 "},
      {kSI, BodyWriter::ToInchPound, 37, 1.01f, "Win. Area  10.9"},
      {kSI, BodyWriter::ToInchPound, 37, 1, "Win. Area  1 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window << " on " << c.wall);
    m->UnitSystem = c.units;
    m->SurfWallArea[1][1] = c.wall;
    m->SurfWinArea[1][1] = c.window;
    EXPECT_EQ(lineWith(write(c.writer, "SI"), "Win. Area ", 0), c.line);
  }
}

// Where no fraction of its wall within the ten columns gives the area, the save is refused,
// naming the zone, the surface and the area.
TEST_F(ConvertingWriter, an_area_that_no_fraction_of_its_wall_gives_is_refused_naming_the_surface) {
  const struct {
    float wall, window;
    const char* said;
  } cases[] = {
      {1e7f, 1.23f, "the window area of zone 11, surface 1, 1.23 sq ft, would be 1 m2 or less, which is read as "
                    "a fraction of the wall, and no fraction of its wall area (10000000 sq ft) gives it."},
      {3, 5, "the window area of zone 11, surface 1, 5 sq ft, would be 1 m2 or less, which is read as a "
             "fraction of the wall, and no fraction of its wall area (3 sq ft) gives it."},
      {0, 5, "the window area of zone 11, surface 1, 5 sq ft, would be 1 m2 or less, which is read as a "
             "fraction of the wall, and no fraction of its wall area (0 sq ft) gives it."},
  };
  m->UnitSystem = kInchPound;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    m->SurfWallArea[1][1] = c.wall;
    m->SurfWinArea[1][1] = c.window;
    try {
      write(BodyWriter::ToSI, "SI");
      ADD_FAILURE() << "written";
    } catch (const FileError& e) {
      EXPECT_EQ(e.message(), std::string("The project was not saved: ") + c.said +
                                 "  The file of this name, if any, is left as it was.");
    }
  }
}

// Every converted line saves in the other units and comes back as typed: an inch-pound value
// saved in SI units (through the writer and the reader that proves the saved file) is read back,
// and both the run file of the SI project and its save back in inch-pound units hold the value
// typed. The bounds of each line, and values that the writers' fixed decimals lost, each in
// its own columns. A value that the other units cannot hold in its columns is refused by the
// save, named as typed.
TEST_F(ConvertingWriter, every_converted_value_saves_in_si_units_and_comes_back_as_typed) {
  using Set = std::function<void(ProjectModel&, const std::string&)>;
  // The value of a line: the text from column 11 of the n-th line with `prefix`, or, for a
  // monthly row, its field of month `month`.
  struct Line {
    const char* what;
    std::string prefix;
    int nth;
    Set set;
    std::size_t month = 0;
  };
  const auto zone = [](int field) {
    return [field](ProjectModel& p, const std::string& v) { p.ZoneData[1][static_cast<std::size_t>(field)] = v; };
  };
  const auto month = [](int row, std::size_t mo) {
    return [row, mo](ProjectModel& p, const std::string& v) {
      std::string& line = p.WeatherBlock[static_cast<std::size_t>(row + 4)];
      line.replace(7 + (mo - 1) * 6, 6, RightAlign(v, 6));
    };
  };
  const Line floorArea{"zone floor area", "Flr. Area ", 0, zone(3)};
  const Line seer{"cooling SEER", "Cool SEER ", 0, zone(27)};
  const Line natVent{"natural ventilation", "CFM/sqft. ", 0, zone(22)};
  const Line depth{"daylighting depth", "DL Depth  ", 0, zone(24)};
  const Line lightCost{"lighting cost", "Cost/sqft ", 0, zone(12)};
  const Line illuminance{"target illuminance", "Target FC ", 0, zone(25)};
  const Line mass{"internal mass", "Int. Mass ", 0, zone(4)};
  const Line pressure{"static pressure", "Stat.Pres ", 0, zone(26)};
  const Line projectArea{"building floor area", "FloorArea ", 0, [](ProjectModel& p, const std::string& v) { p.ProjectData[8] = v; }};
  const Line conCost{"construction cost", "Con. Cost ", 0, [](ProjectModel& p, const std::string& v) { p.ProjectData[9] = v; }};
  const Line gas{"gas cost", "Gas  Cost ", 0, [](ProjectModel& p, const std::string& v) { p.EconData[7] = v; }};
  const Line water{"water cost", "WaterCost ", 0, [](ProjectModel& p, const std::string& v) { p.EconData[9] = v; }};
  const Line uFactor{"wall U-factor", "U-Factor  ", 0, [](ProjectModel& p, const std::string& v) { p.WallU[1] = v; }};
  const Line insCost{"insulation cost", "Ins. Cost ", 0, [](ProjectModel& p, const std::string& v) { p.WallCost[1] = v; }};
  const Line wallArea{"wall area", "Wall Area ", 0, [](ProjectModel& p, const std::string& v) { p.SurfWallArea[1][1] = static_cast<float>(Val(v)); }};
  const Line sill{"sill height", "Sill High ", 0, [](ProjectModel& p, const std::string& v) { p.SurfSillHt[1][1] = static_cast<float>(Val(v)); }};
  const Line dbJan{"dry-bulb mean for Jan", "DB Ave ", 0, month(0, 1), 1};
  const Line dbFeb{"dry-bulb mean for Feb", "DB Ave ", 0, month(0, 2), 2};
  const Line windJan{"wind speed for Jan", "WIND   ", 0, month(7, 1), 1};
  const Line windFeb{"wind speed for Feb", "WIND   ", 0, month(7, 2), 2};
  const Line solarMar{"solar radiation for Mar", "SOLAR  ", 0, month(6, 3), 3};
  const Line stdApr{"dry-bulb deviation for Apr", "Ave std", 0, month(1, 4), 4};
  struct Case {
    const Line* line;
    std::string typed;
    std::string refused;  // empty: saves and comes back as typed; else what the refusal says
  };
  const Case cases[] = {
      // Values that the fixed decimals lost.
      {&floorArea, "5", ""},  // once written as 0 m2: the zone dropped out of the run
      {&floorArea, "5.38", ""},
      {&floorArea, "0", ""},
      {&floorArea, "10000000", ""},
      {&floorArea, "1234.567", ""},
      {&seer, "8", ""},  // once 2.3 and back 7.8
      {&seer, "7.8", ""},
      {&natVent, ".04", ""},
      {&natVent, "1000", ""},
      {&natVent, "0", ""},
      {&depth, "10", ""},  // once 3 m and back 9.8 ft
      {&depth, "1000", ""},
      {&depth, "0.1", ""},
      {&illuminance, "10000", ""},
      {&illuminance, "46.5", ""},
      {&mass, "10000", ""},
      {&pressure, "1.25", ""},
      // Costs: within their ten columns, or refused, named as typed.
      {&lightCost, "92903040", ""},
      {&lightCost, "-9290304", ""},
      {&lightCost, "100000000", ""},  // 1076391042 $/m2 fills the ten columns
      {&lightCost, "1000000000", "the lighting cost of zone 1 is 1000000000, which SI units cannot hold within its 10 columns"},
      {&insCost, "92903040", ""},
      {&insCost, "-1000000000", "the insulation cost of wall type 1 is -1000000000, which SI units cannot hold"},
      {&conCost, "92903040", ""},
      {&conCost, "-92903039", ""},
      {&conCost, "-92903040", "the construction cost is -92903040, which SI units cannot hold within its 10 columns"},
      {&conCost, "1000000000", "the construction cost is 1000000000, which SI units cannot hold within its 10 columns"},
      {&projectArea, "10000000", ""},
      {&projectArea, "15500", ""},
      {&gas, "1000000", ""},
      {&gas, "1.2", ""},
      {&water, "1000000", ""},
      {&water, "5", ""},
      {&uFactor, ".001", ""},
      {&uFactor, "10", ""},
      {&uFactor, ".064", ""},
      {&insCost, "12", ""},
      {&wallArea, "10000000", ""},
      {&wallArea, "123456.8", ""},
      {&wallArea, "1.5", ""},
      {&sill, "1000", ""},
      {&sill, "3.3", ""},
      // Monthly rows at their bounds: January's value may fill its six columns, a later one five.
      {&dbJan, "150", ""},  // once written 65.6 C and refused against 65.5556
      {&dbJan, "-100", ""},
      {&dbFeb, "150", ""},
      {&dbFeb, "73.3", ""},
      {&dbFeb, "-100", ""},  // -73.4 C, which a later month's five columns of F hold as -100
      {&windJan, "150", ""},
      {&windFeb, "150", ""},
      {&windFeb, "0", ""},
      {&solarMar, "5000", ""},
      {&solarMar, "0", ""},
      {&stdApr, "100", ""},
      {&stdApr, "0", ""},
  };
  const auto valueOf = [](const std::vector<std::string>& lines, const Line& l) {
    const std::string line = lineWith(lines, l.prefix, l.nth);
    if (l.month == 0) return line.size() > 10 ? line.substr(10) : std::string("<none>");
    return std::string(projectnumbers::MonthField(line, l.month));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line->what) + " " + c.typed);
    // Reading a project writes its sketch: each case starts from the inch-pound one.
    base.write("sketch/bld_mtx.all", TempBase::slurp(FixturePath("bld_mtx_one_level.all")));
    auto ip = NewModel(base.dir());
    FillSmallProject(*ip);
    c.line->set(*ip, c.typed);
    if (!c.refused.empty()) {
      try {
        WriteProjectFile(*ip, "si.inp", "SI", BodyWriter::ToSI);
        ADD_FAILURE() << "saved";
      } catch (const FileError& e) {
        EXPECT_NE(e.message().find(c.refused), std::string::npos) << e.message();
      }
      continue;
    }
    ASSERT_NO_THROW(WriteProjectFile(*ip, "si.inp", "SI", BodyWriter::ToSI));
    auto si = NewModel(base.dir());
    ReadInputFile(*si, "si.inp");
    ASSERT_EQ(si->UnitSystem, kSI);
    // The SI project's run file holds the value typed.
    AtomicFile run(base.path("run.inp"));
    BuildInputBody(*si, run, BodyWriter::ToInchPound, ReadBuildingMatrix(*si));
    const std::string ran = valueOf(SplitLines(run.content()), *c.line);
    EXPECT_EQ(static_cast<float>(Val(ran)), static_cast<float>(Val(c.typed))) << "run file: " << ran;
    EXPECT_TRUE(numbers::PlainNumberOf(ran, false, c.line->month == 0 ? 10 : 6)) << ran;
    // Saved back in inch-pound units, it reads as typed.
    ASSERT_NO_THROW(WriteProjectFile(*si, "back.inp", "IP", BodyWriter::ToInchPound));
    const std::string back = valueOf(SplitLines(TempBase::slurp(base.path("back.inp"))), *c.line);
    EXPECT_EQ(static_cast<float>(Val(back)), static_cast<float>(Val(c.typed))) << "saved back: " << back;
  }
}

// An SI value saved in inch-pound units and back holds the value typed, and the inch-pound
// file runs as the SI one (the run file of an SI project is what its inch-pound save holds).
TEST_F(ConvertingWriter, an_si_value_saved_in_inch_pound_units_and_back_holds_the_value_typed) {
  struct Case {
    int field;
    std::string prefix, typed;
  };
  const Case cases[] = {
      {27, "Cool SEER ", "2.05"},  // a COP, once back as 2.1
      {27, "Cool SEER ", "3"},
      {22, "Litre/sec ", ".2"},  // once written as 0 cfm/sq ft
      {22, "Litre/sec ", ".3"},
      {22, "Litre/sec ", ".7"},
      {24, "DL Depth  ", "3"},
      {24, "DL Depth  ", "304.8"},
      {3, "Flr. Area ", ".5"},
      {3, "Flr. Area ", "929030.4"},
      {25, "Target FC ", "500"},
      {13, "Watt/sqft ", "12.9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix + c.typed);
    m->UnitSystem = kSI;
    m->ZoneData[1][static_cast<std::size_t>(c.field)] = c.typed;
    const std::vector<std::string> ipLines = write(BodyWriter::ToInchPound, "SI");
    const std::string ipLabel = c.field == 22 ? "CFM/sqft. " : c.prefix;
    const std::string ipText = lineWith(ipLines, ipLabel).substr(10);
    EXPECT_NE(Val(ipText), 0.0) << ipText;
    m->UnitSystem = kInchPound;
    m->ZoneData[1][static_cast<std::size_t>(c.field)] = ipText;
    const std::vector<std::string> siLines = write(BodyWriter::ToSI, "SI");
    EXPECT_EQ(Val(lineWith(siLines, c.prefix).substr(10)), Val(c.typed)) << ipText;
  }
}

}  // namespace
}  // namespace kalvano::model
