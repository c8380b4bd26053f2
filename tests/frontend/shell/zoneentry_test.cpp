// Step 5 of the main menu: the zone table and the zone list's rows made from the sketch.
#include "frontend/shell/zoneentry.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "frontend/model/helpers.h"
#include "frontend/model/numtext.h"
#include "frontend/shell/session.h"
#include "shell_test_support.h"

namespace kalvano::shell {
namespace {

// One surface row of a zone file: the 14 lines in field order.
struct Row {
  // The defaults make a complete surface row that reads as a wall of area 100 facing 90 with shade
  // "N", blind code "B" and ground reflectance .2; each test changes only the fields it probes.
  std::string wallId = " 1 ", area = " 100 ", orient = " 90 ", exposure = " 3 ", shade = "N";
  std::string windowId = " 1 ", winArea = " 20 ", slope = " 90 ", swb = "B", blind = " 0 ";
  std::string diff = " 1 ", sill = " 3 ", top = " 8 ", refl = " .2 ";
  std::string Text() const {
    std::string out;
    // The pointer list fixes the file's line order; moving an entry would shift every later field
    // the zone reader assigns.
    for (const std::string* v : {&wallId, &area, &orient, &exposure, &shade, &windowId,
                                 &winArea, &slope, &swb, &blind, &diff, &sill, &top, &refl})
      out += *v + "\r\n";
    return out;
  }
};

// A catalogue of `entries` entries: id i, "Type i", U-factor ".5", cost "10".
std::string Catalogue(int entries) {
  std::string out;
  for (int i = 1; i <= entries; ++i) {
    // Each entry is seven lines: id, description, then five values; the third line, ".5", is read
    // as the U-factor and the last, "10", as the cost (WallU and WallCost in the tests).
    out += std::to_string(i) + "\r\nType " + std::to_string(i) + "\r\n.5\r\n.6\r\n2\r\n.9\r\n10\r\n";
  }
  return out;
}

// `count` set points of 68 F, each after a blank.
std::string Values(int count) {
  std::string out;
  // Each value is preceded by a blank, as a number written with a sign position is; 24 of them
  // fill one day's profile.
  for (int i = 0; i < count; ++i) out += " 68";
  return out;
}

class ZoneEntryTest : public test::ShellTest {
 protected:
  // The folder gets two catalogues of 15 entries (bprof6 for walls, bprof7 for windows) and a
  // temperature library of 12 profiles of 24 hours at 68 F.
  void SetUp() override {
    test::ShellTest::SetUp();
    m.AppDir = base.dir().string();
    base.write("profiles/bprof6.dat", Catalogue(15));
    base.write("profiles/bprof7.dat", Catalogue(15));
    std::string temps = "TEMPERATURE PROFILES (F)\r\n";
    for (int j = 1; j <= 12; ++j) temps += Values(24) + "\r\n";
    base.write("profiles/bprof5.dat", temps);
    // StepFlags[1] marks project information as entered; Resketched = 1 with ZonesEntered = 0
    // makes the next run a first description, which loads catalogues and schedules.
    m.StepFlags[1] = 1;
    m.Resketched = 1;
    m.ZonesEntered = 0;
    // Building type 3 selects profile 3 of each schedule library (OccProfNo[3] becomes " 3").
    m.BldTypeNo = 3;
    // FloorArea and BldOrient are what the step copies into ProjectData[8] and ProjectData[7].
    m.FloorArea = 2070;
    m.BldOrient = " 90";
    AddZone("11", "West", 1070, 200, {Row{}, Row{}});
  }

  // Appends a zone at index ++ZoneCount, so the first zone is 1, and writes its rows to
  // temp<code>.zon; perPerson is floor area per person, from which the people count is derived.
  void AddZone(const std::string& code, const std::string& name, float area, float perPerson,
               const std::vector<Row>& rows) {
    const auto z = static_cast<std::size_t>(++m.ZoneCount);
    m.ZoneCode[z] = code;
    m.ZoneSketchName[z] = name;
    m.ZoneFloorArea[z] = area;
    m.ZonePeople[z] = perPerson;
    m.SurfaceCount[z] = static_cast<int16_t>(rows.size());
    std::string text;
    for (const Row& r : rows) text += r.Text();
    base.write("temp/temp" + code + ".zon", text);
  }

  // ZoneEntry returns false whenever it refuses; its message boxes are recorded in boxes.asked.
  bool Run() { return ZoneEntry(m, grid, boxes); }

  model::ProjectModel& m = Model();
  ZoneGrid grid;
};

TEST_F(ZoneEntryTest, refuses_without_project_information_and_above_33_surfaces) {
  m.StepFlags[1] = 0;
  EXPECT_FALSE(Run());
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked[0].text, kNoProjectInfoForZones);
  EXPECT_EQ(boxes.asked[0].title, "Error");

  m.StepFlags[1] = 1;
  // Exactly 33 surfaces are accepted; the check below uses 34.
  AddZone("12", "Big hall", 500, 100, std::vector<Row>(33));
  EXPECT_TRUE(Run()) << "33 surfaces pass";
  EXPECT_EQ(m.SurfaceCount[2], 33);

  boxes.asked.clear();
  // The count is raised in the model only, and Resketched and the grid are reset because the
  // successful run above cleared one and filled the other, so an unchanged grid proves the refusal
  // touched nothing.
  m.SurfaceCount[2] = 34;
  m.Resketched = 1;
  grid = {};
  EXPECT_FALSE(Run());
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked[0].text,
            "The number of exterior surfaces in zone Big hall has exceeded the maximum of 33.  "
            "Return to the sketch and simplify the zone.");
  EXPECT_EQ(boxes.asked[0].icon, model::MsgIcon::Exclamation);
  EXPECT_EQ(grid.at(1, 0), "") << "nothing is changed";
}

TEST_F(ZoneEntryTest, fills_the_grid_and_empties_the_rows_after_the_zones_up_to_98) {
  AddZone("12", "East", 1000, 200, {Row{}});
  // Rows 1 to kZoneGridRows - 1 get junk so the test can see which rows the step clears.
  for (int r = 1; r < kZoneGridRows; ++r) grid.cells[static_cast<std::size_t>(r)] = {"x", "y", "z"};
  ASSERT_TRUE(Run());
  // The third column is the zone's index, written with a sign blank.
  EXPECT_EQ(grid.cells[1], (std::array<std::string, 3>{"11", "West", " 1"}));
  EXPECT_EQ(grid.cells[2], (std::array<std::string, 3>{"12", "East", " 2"}));
  // Rows past the last zone are cleared up to 98, the step's zone limit; rows 99 and 100 keep
  // their junk.
  for (int r = 3; r <= 98; ++r) EXPECT_EQ(grid.at(r, 0) + grid.at(r, 1) + grid.at(r, 2), "") << r;
  EXPECT_EQ(grid.at(99, 0), "x") << "rows 99 and 100 are not the step's";
  EXPECT_EQ(m.ZoneData[2][1], "12");
  EXPECT_EQ(m.ZoneData[2][2], "East");
  EXPECT_EQ(m.ZoneData[2][3], " 1000");
  EXPECT_EQ(m.ProjectData[8], " 2070");
  EXPECT_EQ(m.ProjectData[7], " 90");
  EXPECT_EQ(m.Resketched, 0);
  EXPECT_EQ(m.ZonesEntered, 1);
}

TEST_F(ZoneEntryTest, first_description_loads_catalogues_schedules_people_and_surfaces) {
  AddZone("12", "East", 1000, 200, {Row{}});
  ASSERT_TRUE(Run());
  for (int k = 1; k <= 15; ++k) {
    // Of the wall catalogue only ids 1, 8 and 14 are kept, the wall, roof and ground-floor ids the
    // sketch export writes; every window id is kept.
    const bool kept = k == 1 || k == 8 || k == 14;
    EXPECT_EQ(m.WallId[static_cast<std::size_t>(k)], kept ? model::NumberText(float(k)) : "") << k;
    EXPECT_EQ(m.WinId[static_cast<std::size_t>(k)], model::NumberText(float(k))) << k;
  }
  EXPECT_EQ(m.WallDesc[8], "Type 8");
  EXPECT_EQ(m.WallU[8], ".5") << "inch-pound values stay as the catalogue writes them";
  EXPECT_EQ(m.ZoneData[1][5], " 6") << "1070 / 200 + .7 = 6.05";
  // 1000 / 200 + .7 = 5.7, truncated to 5.
  EXPECT_EQ(m.ZoneData[2][5], " 5");
  EXPECT_EQ(m.OccProfNo[3], " 3");
  // ProfileLine(kind, n) is profile n of library kind; kind 1 feeds occupancy and kind 4 lighting.
  EXPECT_EQ(m.OccProfile[3], test::BaseFolder::ProfileLine(1, 3));
  EXPECT_EQ(m.LiteProfile[3], test::BaseFolder::ProfileLine(4, 3));
  EXPECT_EQ(m.TempProfNo[4], " 4");
  // A first description marks all five schedule kinds both edited and opened.
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(m.ProfKindEdited[static_cast<std::size_t>(k)], 1);
    EXPECT_EQ(m.ProfKindOpened[static_cast<std::size_t>(k)], 1);
  }
  EXPECT_EQ(m.SurfaceCount[1], 2);
  EXPECT_EQ(m.SurfWallArea[1][2], 100.0f);
  EXPECT_EQ(m.SurfShade[1][2], "N");
  EXPECT_EQ(m.SurfSWB[1][2], "B");
  EXPECT_FLOAT_EQ(m.SurfGrndRefl[1][2], 0.2f);
}

TEST_F(ZoneEntryTest, si_converts_catalogue_u_factors_costs_and_temperatures) {
  m.UnitSystem = model::kSI;
  ASSERT_TRUE(Run());
  // .5 Btu/h ft2 F times 5.678 gives 2.839 W/m2 K, and a cost of 10 per ft2 times 10.764 gives
  // 107.64 per m2.
  EXPECT_EQ(m.WallU[1], " 2.839");
  EXPECT_EQ(m.WinU[2], " 2.839");
  EXPECT_EQ(m.WallCost[1], " 107.64");
  std::string twenty;
  // 68 F is (68 - 32) x 5 / 9 = 20 C, each value written between blanks.
  for (int h = 0; h < 24; ++h) twenty += " 20 ";
  EXPECT_EQ(m.TempProfile[1], twenty);
}

// A library whose values stand apart by tabs, or by tabs and blanks, is read as the library
// reader and the simulation read it: its set points are converted, never run together into one
// number (which would be written as " Inf " and refused by every reader).
TEST_F(ZoneEntryTest, si_reads_a_temperature_library_apart_at_tabs_as_its_readers_do) {
  const std::array<const char*, 3> gaps{"\t", " \t ", "\t\t"};
  std::string temps = "TEMPERATURE PROFILES (F)\r\n", twenty;
  for (int j = 1; j <= 12; ++j) {
    // j % 3 picks the gap, so each of the three gap kinds separates the values of some profiles.
    for (int h = 0; h < 24; ++h) temps += (h ? gaps[static_cast<std::size_t>(j % 3)] : "") + std::string("68");
    temps += "\r\n";
  }
  for (int h = 0; h < 24; ++h) twenty += " 20 ";
  base.write("profiles/bprof5.dat", temps);
  m.UnitSystem = model::kSI;
  ASSERT_TRUE(Run());
  for (std::size_t j = 1; j <= 4; ++j) EXPECT_EQ(m.TempProfile[j], twenty) << j;
}

TEST(TemperatureLine, converts_24_values_and_passes_over_leading_blanks) {
  std::string sixtyEight, twenty;
  for (int h = 0; h < 24; ++h) {
    sixtyEight += h == 0 ? "68" : " 68";
    twenty += " 20 ";
  }
  EXPECT_EQ(TemperatureLineToSI(sixtyEight), twenty);
  // A line written with a sign position begins with a blank: no empty first value (-18).
  EXPECT_EQ(TemperatureLineToSI(" " + sixtyEight), twenty);
  // 32 F, 212 F and 50 F become 0, 100 and 10; fewer than 24 values give a shorter line.
  EXPECT_EQ(TemperatureLineToSI("32 212 50"), " 0  100  10 ");
  EXPECT_EQ(TemperatureLineToSI(sixtyEight + " 99 99"), twenty) << "24 values at most";
  std::string tabbed;
  for (int h = 0; h < 24; ++h) tabbed += h == 0 ? "68" : "\t68";
  EXPECT_EQ(TemperatureLineToSI(tabbed), twenty) << "tabs part values as blanks do";
}

TEST_F(ZoneEntryTest, a_kind_whose_editor_was_opened_keeps_its_profiles) {
  // Kind 2 is marked as opened in its editor, so its profile 3 must survive while kind 1, never
  // opened, is still loaded.
  m.ProfKindOpened[2] = 1;
  m.HwProfNo[3] = " 3";
  m.HwProfile[3] = "own values";
  ASSERT_TRUE(Run());
  EXPECT_EQ(m.HwProfile[3], "own values");
  EXPECT_EQ(m.OccProfile[3], test::BaseFolder::ProfileLine(1, 3));
}

TEST_F(ZoneEntryTest, surface_rows_end_at_a_cut_and_round_orientation_and_blind_to_even) {
  Row halves;
  // 92.5 and 4.5 round down to the even 92 and 4; 93.5 and 5.5 below round up to the even 94 and
  // 6.
  halves.orient = "92.5";
  halves.blind = "4.5";
  Row odd;
  odd.orient = "93.5";
  odd.blind = "5.5";
  std::string text = halves.Text() + odd.Text();
  // Row 3 has only three of its 14 lines, so reading stops after row 2.
  text += " 1\r\n 100\r\n 0\r\n";  // row 3 cut after its orientation
  base.write("temp/temp11.zon", text);
  ASSERT_TRUE(Run());
  EXPECT_EQ(m.SurfaceCount[1], 2);
  EXPECT_EQ(m.SurfOrient[1][1], 92);
  EXPECT_EQ(m.SurfBlind[1][1], 4);
  EXPECT_EQ(m.SurfOrient[1][2], 94);
  EXPECT_EQ(m.SurfBlind[1][2], 6);
  EXPECT_EQ(m.SurfOrient[1][3], 0) << "values read for the cut row stay";
}

TEST_F(ZoneEntryTest, re_sketch_keeps_unchanged_walls_and_replaces_changed_ones) {
  // ZonesEntered = 1 makes this a later description: stored surfaces are compared with the file's
  // rows rather than replaced outright.
  m.ZonesEntered = 1;
  m.SurfaceCount[1] = 2;
  for (std::size_t r = 1; r <= 2; ++r) {
    m.SurfWallArea[1][r] = 100.2f;
    m.SurfOrient[1][r] = 90;
    m.SurfWindowId[1][r] = 7;
    m.SurfShade[1][r] = "H";
  }
  Row same;
  // This row differs from the stored wall only by area 100.4 against 100.2 and is kept as stored,
  // window 7 and shade "H" included; the next, at 100.6, is replaced by the file's row.
  same.area = "100.4";
  same.windowId = " 2 ";
  Row moved;
  moved.area = "100.6";
  moved.windowId = " 3 ";
  moved.sill = " 4 ";
  base.write("temp/temp11.zon", same.Text() + moved.Text());
  ASSERT_TRUE(Run());
  EXPECT_FLOAT_EQ(m.SurfWallArea[1][1], 100.2f);
  EXPECT_EQ(m.SurfWindowId[1][1], 7);
  EXPECT_EQ(m.SurfShade[1][1], "H");
  EXPECT_FLOAT_EQ(m.SurfWallArea[1][2], 100.6f);
  EXPECT_EQ(m.SurfWindowId[1][2], 3);
  EXPECT_EQ(m.SurfShade[1][2], "N");
  EXPECT_EQ(m.SurfSillHt[1][2], 4.0f);
  EXPECT_EQ(m.WallId[1], "") << "a later description reads no catalogue";
}

TEST_F(ZoneEntryTest, a_missing_zone_file_stops_with_the_access_error) {
  // With no zone file the step shows the access error and leaves Resketched and ZonesEntered as
  // they were.
  base.remove("temp/temp11.zon");
  EXPECT_FALSE(Run());
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked[0].text, kZoneDataAccessError);
  EXPECT_EQ(boxes.asked[0].title, "Zone data access Error");
  EXPECT_EQ(m.Resketched, 1);
  EXPECT_EQ(m.ZonesEntered, 0);
}

// Mends: no building type, no floor area per person, catalogues shorter than 15 entries or
// with an id that is not a type id.
TEST_F(ZoneEntryTest, without_a_building_type_the_first_description_changes_nothing) {
  // Without a building type no schedule profile can be chosen, so the first description stops
  // before writing any zone data or grid row.
  m.BldTypeNo = 0;
  EXPECT_FALSE(Run());
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked[0].text, "Select building type from menu");
  EXPECT_EQ(boxes.asked[0].title, "Building Type");
  EXPECT_EQ(boxes.asked[0].icon, model::MsgIcon::Information);
  EXPECT_EQ(m.ZoneData[1][1], "");
  EXPECT_EQ(grid.at(1, 0), "");
  EXPECT_EQ(m.Resketched, 1);
}

TEST_F(ZoneEntryTest, no_floor_area_per_person_gives_no_people) {
  // A per-person area of 0 gives 0 people rather than a division by zero.
  m.ZonePeople[1] = 0;
  ASSERT_TRUE(Run());
  EXPECT_EQ(m.ZoneData[1][5], " 0");
}

TEST_F(ZoneEntryTest, catalogues_of_fewer_entries_are_read_to_their_end) {
  // A wall catalogue of 8 entries followed by a blank line and a window catalogue of 2 are read to
  // their end; the entries past it stay empty.
  base.write("profiles/bprof6.dat", Catalogue(8) + "\r\n");
  base.write("profiles/bprof7.dat", Catalogue(2));
  ASSERT_TRUE(Run());
  EXPECT_EQ(m.WallId[8], " 8");
  EXPECT_EQ(m.WinId[2], " 2");
  EXPECT_EQ(m.WinId[3], "");
  EXPECT_EQ(m.SurfaceCount[1], 2);
}

TEST_F(ZoneEntryTest, a_catalogue_id_that_is_no_type_id_is_a_wrong_format) {
  // Each id is appended as a second entry after a valid one: text, a value over the type range, a
  // fraction and zero are all refused with file error 62.
  for (const char* id : {"abc", "51", "2.5", "0"}) {
    base.write("profiles/bprof7.dat", Catalogue(1) + id + "\r\nX\r\n1\r\n1\r\n1\r\n1\r\n1\r\n");
    boxes.asked.clear();
    EXPECT_FALSE(Run()) << id;
    ASSERT_EQ(boxes.asked.size(), 1u) << id;
    EXPECT_EQ(boxes.asked[0].text, model::FileErrorMessage(62)) << id;
    EXPECT_EQ(boxes.asked[0].title, "Kalvano Error #  62") << id;
    EXPECT_EQ(m.ZonesEntered, 0) << id;
  }
}

// A profile library or catalogue that the first description cannot take whole is refused
// naming it, told as the catalogues tell a cut file (never as a sketch without zones), and
// nothing of it goes into the model: no schedule marked, no catalogue read, no zone taken.
TEST_F(ZoneEntryTest, a_library_cut_short_is_refused_naming_it_and_changes_nothing) {
  // Type 42 needs profile 42 of each library, so a library of 41 profiles is too short.
  m.BldTypeNo = 42;
  const auto library = [](int kind, int profiles) {
    std::string lines = "heading\r\n";
    for (int n = 1; n <= profiles; ++n) lines += test::BaseFolder::ProfileLine(kind, n) + "\r\n";
    return lines;
  };
  std::string temps = base.read("profiles/bprof5.dat");
  // Profile 4 has 12 values instead of 24, so reading its 24 runs into the next line's values and
  // past the end of the file.
  std::string halfTemp = "TEMPERATURE PROFILES (F)\r\n";  // profile 4 of 12 values
  for (int j = 1; j <= 12; ++j) halfTemp += (j == 4 ? Values(12) : Values(24)) + "\r\n";
  // Each case breaks one file: a 42nd line with no line end, 41 profiles, an empty file, a
  // temperature library missing its last three bytes (its last line loses its end), a short
  // profile, and a catalogue cut at 50 bytes.
  const struct {
    const char* file;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"profiles/bprof1.dat", library(1, 41) + " 1 42 .5 1 .5", std::string(model::kCutFileMessage)},
      {"profiles/bprof3.dat", library(3, 41), std::string(model::kCutFileMessage)},
      {"profiles/bprof2.dat", "", std::string(model::kEmptyFileMessage)},
      {"profiles/bprof5.dat", temps.substr(0, temps.size() - 3), std::string(model::kUnendedLineMessage)},
      {"profiles/bprof5.dat", halfTemp, model::FileErrorMessage(model::kErrPastEndOfFile)},
      {"profiles/bprof6.dat", Catalogue(15).substr(0, 50), std::string(model::kCutFileMessage)},
  };
  // Indexed by the digit in the file name; entries 0 and 4 are never used.
  const std::array<std::string, 7> whole{"", base.read("profiles/bprof1.dat"), base.read("profiles/bprof2.dat"),
                                         base.read("profiles/bprof3.dat"), "", temps, Catalogue(15)};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // "profiles/bprof" is 14 characters, so c.file[14] is the library's kind digit.
    const std::size_t kind = static_cast<std::size_t>(c.file[14] - '0');
    base.write(c.file, c.bytes);
    boxes.asked.clear();
    EXPECT_FALSE(Run());
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked[0].text, c.message + "\n\n" + model::BoxName(base.path(c.file).string()));
    EXPECT_EQ(boxes.asked[0].title, "Kalvano Error #  62");
    for (int k = 1; k <= 5; ++k) {
      EXPECT_EQ(m.ProfKindOpened[k], 0) << k;
      EXPECT_EQ(model::ProfileKind(m, k).marks[k == 5 ? 1 : 42], "") << k;
    }
    EXPECT_EQ(m.WallId[1], "");
    EXPECT_EQ(m.SurfWallArea[1][1], 0.0f);
    EXPECT_EQ(m.ZonesEntered, 0);
    EXPECT_EQ(m.Resketched, 1);
    // The broken file is restored so that each case fails on its own file alone, and the run after
    // the loop sees only whole files.
    base.write(c.file, whole[kind]);
  }
  ASSERT_TRUE(Run()) << "the whole files";
  EXPECT_EQ(m.OccProfNo[42], " 42");
  EXPECT_EQ(m.OccProfile[42], test::BaseFolder::ProfileLine(1, 42));
}

}  // namespace
}  // namespace kalvano::shell
