// The zone editor's core: opening a zone, the table's lines, the key classes of the surface
// columns, the shading parse, OK with its checks and the store, and the profiles and types
// that leaving the zone window without its OK takes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/model/numtext.h"
#include "frontend/zones/zonecore.h"
#include "shell_test_support.h"
#include "zones_test_support.h"

namespace kalvano::zones {
namespace {

using model::ProjectModel;
using shell::MsgAnswer;
using shell::test::ScriptedBoxes;

ProjectModel ThreeZones(int rows = 2) {
  ProjectModel m = test::ThreeZoneProject(rows);
  m.SurfaceCount[3] = 0;
  return m;
}

// The texts the zone window would show for the current zone.
ZoneFormTexts FormOf(const ProjectModel& m) {
  ZoneFormTexts f;
  const int z = m.CurrentZone;
  for (int i = 1; i <= model::kZoneFields; ++i) f.zone[i] = m.ZoneData[z][i];
  f.natvent = m.ZoneNatVent[z];
  f.dayt = m.ZoneDaylight[z];
  f.econcycle = m.ZoneEconCycle[z];
  return f;
}

// Sets editing row `row` to a complete surface.
void TypeRow(ProjectModel& m, int row, const std::string& wall, const std::string& wallArea,
             const std::string& window, const std::string& winArea,
             const std::string& shade = "N N N", const std::string& exposure = "1") {
  auto& e = m.ZoneEdit;
  e.RowWallId[row] = wall;
  e.RowWallArea[row] = wallArea;
  e.RowOrient[row] = "90";
  e.RowExposure[row] = exposure;
  e.RowShade[row] = shade;
  e.RowWindowId[row] = window;
  e.RowWinArea[row] = winArea;
  e.RowSWB[row] = "S";
}

struct OpenedZone : ::testing::Test {
  ProjectModel m = ThreeZones();
  ScriptedBoxes boxes;
  OkState state;
  void SetUp() override { ASSERT_TRUE(OpenZone(m, 2, boxes)); }
  OkResult Ok() { return OkeyClick(m, FormOf(m), state, boxes); }
  std::string LastMessage() const { return boxes.asked.empty() ? "" : boxes.asked.back().text; }
};

TEST(OpenZoneTest, switch_texts_are_normalised_to_yes_or_no) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Yes", "Yes"}, {" Yes", "Yes"}, {" yes", "Yes"}, {"yes", "Yes"},
      {"YES", "No"},  {"y", "No"},     {"", "No"},      {"No", "No"}};
  for (const auto& [text, expected] : cases) {
    ProjectModel m = ThreeZones();
    m.ZoneEconCycle[1] = m.ZoneNatVent[1] = m.ZoneDaylight[1] = text;
    ScriptedBoxes boxes;
    ASSERT_TRUE(OpenZone(m, 1, boxes));
    EXPECT_EQ(m.ZoneEconCycle[1], expected) << "'" << text << "'";
    EXPECT_EQ(m.ZoneNatVent[1], expected) << "'" << text << "'";
    EXPECT_EQ(m.ZoneDaylight[1], expected) << "'" << text << "'";
  }
}

TEST(OpenZoneTest, empty_profile_fields_get_the_building_type) {
  for (const std::string text : {"0", "", "abc", "7"}) {
    ProjectModel m = ThreeZones();
    for (int f : {6, 8, 10, 15}) m.ZoneData[1][f] = text;
    m.ZoneData[1][7] = "0";
    ScriptedBoxes boxes;
    ASSERT_TRUE(OpenZone(m, 1, boxes));
    const std::string expected = text == "7" ? "7" : " 4";
    for (int f : {6, 8, 10, 15}) EXPECT_EQ(m.ZoneData[1][f], expected) << f << " '" << text << "'";
    EXPECT_EQ(m.ZoneData[1][7], "0");  // other fields are shown as they are
    EXPECT_EQ(m.CurrentZone, 1);
  }
}

TEST(OpenZoneTest, only_rows_of_a_zone_open) {
  for (int row : {0, 4, 98, -1, 101}) {
    ProjectModel m = ThreeZones();
    m.ZoneCode[4] = "99";  // a code left behind by a smaller sketch
    m.CurrentZone = 1;
    ScriptedBoxes boxes;
    EXPECT_FALSE(OpenZone(m, row, boxes)) << row;
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked[0].text, "Zone does not exist.  Select another zone.");
    EXPECT_EQ(boxes.asked[0].title, "Error");
    EXPECT_EQ(boxes.beeps, 1);
    EXPECT_EQ(m.CurrentZone, 1) << row;
  }
  ProjectModel m = ThreeZones();
  m.ZoneCode[2].clear();
  ScriptedBoxes boxes;
  EXPECT_FALSE(OpenZone(m, 2, boxes));
}

TEST(OpenZoneTest, stored_rows_are_copied_and_another_zones_rows_are_gone) {
  ProjectModel m = ThreeZones(33);
  m.SurfExposure[2][5] = 0;  // not copied although wall and window are set
  m.SurfWindowId[2][6] = 0;  // a surface without a window is copied
  m.SurfShade[2][33] = "L1 R1 T1";
  ScriptedBoxes boxes;
  m.ZoneEdit.RowWallId[5] = "9";   // left from another zone
  m.ZoneEdit.RowShade[33] = "x";
  m.ZoneEdit.FieldChanged[2][4] = 1;
  m.ZoneEdit.LastEditedField = 12;
  ASSERT_TRUE(OpenZone(m, 2, boxes));
  const auto& e = m.ZoneEdit;
  EXPECT_EQ(e.RowWallId[1], " 3");
  EXPECT_EQ(e.RowWallArea[1], " 101");
  EXPECT_EQ(e.RowOrient[1], " 90");
  EXPECT_EQ(e.RowShade[1], "N N N");
  EXPECT_EQ(e.RowSWB[1], "S");
  EXPECT_EQ(e.RowBlind[1], " 0");
  EXPECT_EQ(e.RowWinArea[1], " 10");
  for (int c = 0; c < kSurfaceColumns; ++c) EXPECT_EQ(RowColumn(e, c)[5], "") << c;
  EXPECT_EQ(e.RowWindowId[6], " 0");
  EXPECT_EQ(e.RowWallArea[33], " 133");
  EXPECT_EQ(e.RowShade[33], "L1 R1 T1");
  EXPECT_EQ(e.FieldChanged[2][4], 0);
  EXPECT_EQ(e.LastEditedField, 0);

  ASSERT_TRUE(OpenZone(m, 3, boxes));  // zone 3 has no surfaces
  for (int r = 1; r <= 33; ++r) {
    for (int c = 0; c < kSurfaceColumns; ++c) ASSERT_EQ(RowColumn(m.ZoneEdit, c)[r], "");
  }
}

TEST(SurfaceTableTest, lines_show_the_rows_of_the_scroll_position) {
  // Scroll value v shows rows v .. v + 10.
  EXPECT_EQ(RowOfLine(2, 1), 3);
  EXPECT_EQ(RowOfLine(2, 11), 13);
  EXPECT_EQ(RowOfLine(3, 11), 14);
  EXPECT_EQ(RowOfLine(22, 1), 23);
  EXPECT_EQ(RowOfLine(22, 11), 33);
  EXPECT_EQ(RowOfLine(5, 2), 7);  // an edit on line 2 at value 6
  EXPECT_EQ(LineOfRow(5, 7), 2);
  EXPECT_EQ(LineOfRow(5, 5), 0);
  EXPECT_EQ(LineOfRow(5, 17), 0);
  EXPECT_EQ(LineOfRow(0, 11), 11);
  EXPECT_EQ(PickRow(5, 1, 2), 7);
  EXPECT_EQ(PickRow(5, 0, 2), 2);
  EXPECT_EQ(PickRow(0, 1, 2), 2);
}

struct KeyCase {
  int column;
  char key;
  const char* boxText;
  char expected;          // 0 = refused
  const char* message;    // the refusal's message, "" for none
  bool beep;
};

TEST(SurfaceKeysTest, each_column_lets_through_refuses_or_upper_cases_keys) {
  const std::string numeric = "You should use numerical value.";
  const std::vector<KeyCase> cases = {
      {colShade, 'l', "", 'L', "", false},
      {colShade, 'F', "", 'F', "", false},
      {colShade, '5', "L", '5', "", false},
      {colShade, ' ', "L", ' ', "", false},
      {colShade, ',', "L1", 0, "You should type either a number or the shading code (F, L, R, T, or N).", false},
      {colShade, 'x', "", 0, "You should type either F or L or R or T or N.", false},
      {colSWB, 's', "", 'S', "", false},
      {colSWB, 'b', "", 'B', "", false},
      {colSWB, 'W', "", 'W', "", false},
      {colSWB, 8, "S", 8, "", false},
      {colSWB, 'x', "", 0, "Error.  Type S, or W, or B, or s, or w, or b", false},
      {colSWB, '1', "", 0, "Error.  Type S, or W, or B, or s, or w, or b", false},
      {colWallId, '7', "", 0, "Error.  Wall ID number is not in the wall catalog.  Select the wall ID number again.", true},
      {colWallId, '3', "", '3', "", false},
      {colWallId, '2', "1", '2', "", false},
      {colWallId, ' ', "", ' ', "", false},
      {colWallId, 'a', "", 0, numeric.c_str(), true},
      {colWindowId, '2', "", '2', "", false},
      {colWindowId, '3', "", 0, "Error.  Window ID number is not in the window catalog.  Select the window ID number again.", true},
      {colWindowId, '9', "1", '9', "", false},
      {colExposure, ' ', "", 0, numeric.c_str(), true},
      {colExposure, '3', "", '3', "", false},
      {colWallArea, ' ', "1", ' ', "", false},
      {colBlind, '2', "", 0, "Please enter 0, 1 or 5.", true},
      {colBlind, '5', "", '5', "", false},
      {colBlind, '1', "", '1', "", false},
      {colDiffTrans, '7', "", '7', "", false},
      {colDiffTrans, ' ', "", ' ', "", false},
      {colDiffTrans, 'x', "", 0, numeric.c_str(), true},
      {colOrient, 13, "", 13, "", false},
  };
  ProjectModel m = ThreeZones();
  for (const KeyCase& c : cases) {
    ScriptedBoxes boxes;
    const char got = FilterSurfaceKey(ColumnKeys(c.column), c.key, c.boxText, m, boxes);
    EXPECT_EQ(got, c.expected) << "column " << c.column << " key '" << c.key << "'";
    if (std::string(c.message).empty()) {
      EXPECT_TRUE(boxes.asked.empty()) << "column " << c.column << " key '" << c.key << "'";
    } else {
      ASSERT_EQ(boxes.asked.size(), 1u) << "column " << c.column << " key '" << c.key << "'";
      EXPECT_EQ(boxes.asked[0].text, c.message);
      EXPECT_EQ(boxes.asked[0].title, "Error");
    }
    EXPECT_EQ(boxes.beeps, c.beep ? 1 : 0) << "column " << c.column << " key '" << c.key << "'";
  }
  // The catalog refusal is an information box; an id found only past position 26 is not in it.
  ScriptedBoxes boxes;
  EXPECT_EQ(FilterSurfaceKey(KeyClass::WallIdKeys, '7', "", m, boxes), 0);
  EXPECT_EQ(boxes.asked.at(0).icon, model::MsgIcon::Information);
}

TEST(SurfaceKeysTest, a_minus_sign_is_refused_in_every_numeric_column) {
  ProjectModel m = ThreeZones();
  for (int column : {colWallId, colWallArea, colOrient, colExposure, colWindowId, colWinArea,
                     colSlope, colBlind, colDiffTrans, colSillHt, colWinTop, colGrndRefl}) {
    ScriptedBoxes boxes;
    EXPECT_EQ(FilterSurfaceKey(ColumnKeys(column), '-', "", m, boxes), 0) << column;
    EXPECT_EQ(boxes.asked.size(), 1u) << column;
  }
}

// Every shading that the project reader and the simulation read: one to three codes, each with
// or without its value (the samples write "N"), or none; not a value without its code, a fourth
// code, a letter that is no code or a value above 1000.
TEST(ShadingParseTest, the_shading_forms_that_the_simulation_reads_pass) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"N", true},         {"N N N", true},         {"N0. N0. N0.", true}, {"T0.5", true},
      {"L1 R1", true},     {"L0.5 R0.5 T1", true},  {"L1,5 R2 T3", true},  {"  F.3  ", true},
      {"", true},          {"T1000", true},         {"0.5", false},        {"L1 X2 T3", false},
      {"F1 L1 R1 T1", false}, {"L1a R1 T1", false}, {"T1000.5", false},    {"T1.2.3", false}};
  for (const auto& [text, readable] : cases) EXPECT_EQ(ShadingReadable(text), readable) << text;
}

TEST_F(OpenedZone, shading_codes_are_checked_on_ok) {
  for (const std::string shade : {"0.5", "F1 L1 R1 T1", "L1 X2 T3"}) {
    m.ZoneEdit.RowShade[2] = shade;
    boxes.asked.clear();
    const OkResult r = Ok();
    EXPECT_FALSE(r.stored) << shade;
    ASSERT_EQ(boxes.asked.size(), 1u) << shade;
    EXPECT_EQ(boxes.asked[0].text, "The shading has wrong values.  Please check your input.");
    EXPECT_EQ(boxes.asked[0].title, "Shading error");
    ASSERT_EQ(r.marks.size(), 5u);  // wall and window ids blue, the shade red
    EXPECT_EQ(r.marks.back().column, colShade);
    EXPECT_EQ(r.marks.back().line, 2);
    EXPECT_EQ(r.marks.back().colour, CellColour::Red);
  }
  m.ZoneEdit.RowShade[2] = "L1,5 R2 T3";
  EXPECT_TRUE(Ok().stored);
  EXPECT_EQ(m.SurfShade[2][2], "L1,5 R2 T3");
  for (const std::string shade : {"N", "L1 R1", "N0. N0. N0."}) {
    ASSERT_TRUE(OpenZone(m, 2, boxes));
    m.ZoneEdit.RowShade[2] = shade;
    EXPECT_TRUE(Ok().stored) << shade;
    EXPECT_EQ(m.SurfShade[2][2], shade);
  }
}

// A surface number that the readers of the project would read otherwise, or that lies outside
// its range, is refused at OK with its cell in red, naming the row and the value as typed; in SI
// the bound is that of the converted value, exactly.
TEST_F(OpenedZone, a_surface_number_read_otherwise_or_out_of_its_range_is_refused_at_ok) {
  const std::string columns = "\") is not one number of at most 10 characters.  Please correct your input.";
  const struct {
    int16_t units;
    int column;
    std::string typed;
    std::string said;  // empty: stored
  } cases[] = {
      {model::kInchPound, colWallArea, "400.1.2", "The wall area of surface row 2 (\"400.1.2" + columns},
      {model::kInchPound, colWallArea, ".", "The wall area of surface row 2 (\"." + columns},
      {model::kInchPound, colWallArea, "1e400", "The wall area of surface row 2 (\"1e400" + columns},
      {model::kInchPound, colSillHt, std::string(40, ' ') + "3",
       "The sill height of surface row 2 (\"3\") stands past the 10 characters that the simulation reads "
       "(columns 11 to 20 of its line).  Please correct your input."},
      {model::kInchPound, colWindowId, "-1",
       "The window ID of surface row 2 is -1, outside its range 0 to 50.  Please correct your input."},
      {model::kInchPound, colOrient, "22.5.", "The orientation of surface row 2 (\"22.5." + columns},
      {model::kInchPound, colOrient, "22.5", ""},
      {model::kInchPound, colSlope, "-90",
       "The slope of surface row 2 is -90, outside its range 0 to 180 degrees.  Please correct your input."},
      {model::kInchPound, colGrndRefl, "200",
       "The ground reflectance of surface row 2 is 200, outside its range 0 to 1.  Please correct your input."},
      {model::kInchPound, colSlope, "180", ""},
      {model::kSI, colWallArea, "929031",
       "The wall area of surface row 2 is 929031, outside its range 0 to 929030.4 m2.  Please correct your input."},
      {model::kSI, colWallArea, "929030", ""},
      {model::kSI, colSillHt, "304.8", ""},
      {model::kSI, colSillHt, "304.83",
       "The sill height of surface row 2 is 304.83, outside its range 0 to 304.8 m.  Please correct your input."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + " '" + c.typed + "'");
    m = ThreeZones();
    m.UnitSystem = c.units;
    if (c.units == model::kSI) {
      m.ZoneData[2][26] = " 647";  // Pa
      m.ZoneData[2][27] = " 3.5";  // COP
    }
    boxes.asked.clear();
    ASSERT_TRUE(OpenZone(m, 2, boxes));
    m.ZoneEdit.RowWinArea[2] = "0";
    RowColumn(m.ZoneEdit, c.column)[2] = c.typed;
    const OkResult r = Ok();
    if (c.said.empty()) {
      EXPECT_TRUE(r.stored) << LastMessage();
      continue;
    }
    EXPECT_FALSE(r.stored);
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked[0].text, c.said);
    EXPECT_EQ(boxes.asked[0].title, "Error");
    ASSERT_FALSE(r.marks.empty());
    EXPECT_EQ(r.marks.back().column, c.column);
    EXPECT_EQ(r.marks.back().line, 2);
    EXPECT_EQ(r.marks.back().colour, CellColour::Red);
  }
}

TEST_F(OpenedZone, an_empty_shade_in_row_one_skips_the_surface_checks) {
  m.ZoneEdit.RowShade[1].clear();
  m.ZoneEdit.RowWallId[2] = "9";
  m.ZoneEdit.RowWinArea[2] = "500";
  EXPECT_TRUE(Ok().stored);
  EXPECT_EQ(m.SurfWallId[2][2], 9);
  EXPECT_FLOAT_EQ(m.SurfWinArea[2][2], 500);
  EXPECT_TRUE(boxes.asked.empty());
}

TEST_F(OpenedZone, a_table_scrolled_to_empty_rows_still_checks_the_rows) {
  state.topOffset = 22;  // the visible page shows rows 23..33, all empty
  m.ZoneEdit.RowWallId[2] = "9";
  const OkResult r = Ok();
  EXPECT_FALSE(r.stored);
  EXPECT_EQ(LastMessage(), kWallNotInCatalog);
  EXPECT_TRUE(r.marks.empty());  // no box of the page shows the row
}

TEST_F(OpenedZone, type_ids_are_looked_up_in_the_first_26_types) {
  m.ZoneEdit.RowWallId[2] = " 7";  // wall type 7 sits at position 30 only
  TypeRow(m, 3, "1", "80", "2", "20");
  OkResult r = Ok();
  EXPECT_EQ(m.SurfaceCount[2], 2);  // a refused OK counts no new row into the zone
  EXPECT_FALSE(r.stored);
  EXPECT_EQ(LastMessage(),
            "One of your wall ID number is not in the catalog.  Please double click the ID "
            "number and select the right ID.");
  EXPECT_EQ(boxes.asked.back().title, "Error");
  EXPECT_EQ(boxes.beeps, 1);
  ASSERT_EQ(r.marks.size(), 2u);  // row 1 blue, row 2 red; row 3 not looked at
  EXPECT_EQ(r.marks[1].column, colWallId);
  EXPECT_EQ(r.marks[1].line, 2);
  EXPECT_EQ(r.marks[1].colour, CellColour::Red);
  EXPECT_EQ(m.SurfWallId[2][2], 3);  // nothing stored

  m.ZoneEdit.RowWallId[2] = "1";
  m.ZoneEdit.RowWindowId[2] = "5";
  r = Ok();
  EXPECT_EQ(LastMessage(), kWindowNotInCatalog);
  m.ZoneEdit.RowWindowId[2] = "12";
  EXPECT_TRUE(Ok().stored);
  EXPECT_EQ(m.SurfWindowId[2][2], 12);
}

TEST_F(OpenedZone, a_window_larger_than_its_wall_is_refused) {
  m.ZoneEdit.RowWinArea[1] = "101";  // equal to the wall area
  m.ZoneEdit.RowWinArea[2] = "102.5";
  const OkResult r = Ok();
  EXPECT_FALSE(r.stored);
  EXPECT_EQ(LastMessage(), "Your window area is larger than the wall area.  Please correct your input.");
  EXPECT_EQ(boxes.asked.back().title, "Wall and window area");
  std::vector<int> red;
  for (const CellMark& mk : r.marks) {
    if (mk.colour == CellColour::Red) {
      EXPECT_EQ(mk.line, 2);
      red.push_back(mk.column);
    }
  }
  EXPECT_EQ(red, (std::vector<int>{colWallArea, colWinArea}));
  m.ZoneEdit.RowWinArea[2] = "102";
  EXPECT_TRUE(Ok().stored);
}

TEST_F(OpenedZone, a_fractional_window_area_answered_yes_becomes_an_area) {
  TypeRow(m, 2, "3", "120", "2", ".25");
  boxes.answers.push_back(MsgAnswer::Yes);
  const OkResult r = Ok();
  EXPECT_FALSE(r.stored);
  EXPECT_TRUE(r.rowsChanged);
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked[0].text, kFractionQuestion);
  EXPECT_EQ(boxes.asked[0].title, "Window area alert");
  EXPECT_EQ(boxes.asked[0].buttons, shell::MsgButtons::YesNo);
  EXPECT_EQ(m.ZoneEdit.RowWinArea[2], " 30");
  EXPECT_EQ(r.marks.back().column, colWinArea);
  EXPECT_EQ(r.marks.back().colour, CellColour::Blue);
  EXPECT_TRUE(Ok().stored);
  EXPECT_EQ(boxes.asked.size(), 1u);
  EXPECT_FLOAT_EQ(m.SurfWinArea[2][2], 30);
  EXPECT_EQ(state.fractionAlertShown, 0);
}

TEST_F(OpenedZone, a_fraction_of_a_wall_is_the_single_precision_number_text) {
  TypeRow(m, 1, "3", "100", "2", ".3");
  TypeRow(m, 2, "3", "7", "2", ".1");
  boxes.answers.push_back(MsgAnswer::Yes);
  Ok();
  EXPECT_EQ(m.ZoneEdit.RowWinArea[1], " 30");
  // .7 would be read as a fraction of the wall once more: the row keeps the fraction giving it.
  EXPECT_EQ(m.ZoneEdit.RowWinArea[2], ".1");
}

// "No" keeps the area as entered: the run takes 1 or less as a fraction of the wall, so the row
// holds the fraction of its wall that gives the area, and a message says so.
TEST_F(OpenedZone, a_fractional_window_area_answered_no_is_held_as_the_fraction_that_gives_it) {
  TypeRow(m, 2, "3", "120", "2", ".25");
  const OkResult r = Ok();  // the scripted answer is No
  EXPECT_FALSE(r.stored);
  EXPECT_TRUE(r.rowsChanged);
  EXPECT_EQ(m.ZoneEdit.RowWinArea[2], " .00208333");
  ASSERT_EQ(boxes.asked.size(), 2u);
  EXPECT_EQ(boxes.asked[1].text,
            "Surface row 2: a window area of .25 is held as .00208333, the fraction of the wall "
            "area that gives it.\n\nPress OK again to store the zone.");
  EXPECT_EQ(boxes.asked[1].title, "Window area alert");
  EXPECT_EQ(boxes.asked[1].icon, model::MsgIcon::Information);
  EXPECT_EQ(r.marks.back().column, colWinArea);
  EXPECT_EQ(r.marks.back().line, 2);
  EXPECT_EQ(r.marks.back().colour, CellColour::Blue);
  EXPECT_TRUE(Ok().stored);
  EXPECT_EQ(boxes.asked.size(), 2u);  // not asked again
  EXPECT_NEAR(m.SurfWinArea[2][2] * m.SurfWallArea[2][2], 0.25, 1e-6);
}

// The engine takes a window area of 1 or less as a fraction of its wall, 1 itself the whole
// wall: each such area is asked about, a larger one and 0 are not.
TEST_F(OpenedZone, a_window_area_of_1_or_less_is_asked_about) {
  const struct {
    const char* area;
    bool asked;
  } cases[] = {{"1", true},      {"1.0", true}, {" 1 ", true},    {".81", true},  {"0.0001", true},
               {"1.0001", false}, {"2", false}, {"0", false},     {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.area);
    ASSERT_TRUE(OpenZone(m, 2, boxes));
    state = OkState{};
    boxes.asked.clear();
    boxes.answers = {MsgAnswer::Yes};
    TypeRow(m, 2, "3", "105", "2", c.area);
    const OkResult r = Ok();
    EXPECT_EQ(!boxes.asked.empty() && boxes.asked[0].text == kFractionQuestion, c.asked);
    EXPECT_EQ(r.stored, !c.asked);
  }
}

// What each answer leaves in the row and in the run's file: the area the user meant, as the
// engine reads it (a value of 1 or less times the wall area).
TEST_F(OpenedZone, each_answer_leaves_the_area_meant) {
  const struct {
    const char* wall;
    const char* typed;
    MsgAnswer answer;
    const char* row;     // the row's text after the answer
    double area;         // the area meant
    const char* said;    // the message after the answer, if any
  } cases[] = {
      // A 1 m2 window on the school's 105 m2 wall, and one of 0.81 m2.
      {"105", "1", MsgAnswer::No, " .00952381", 1,
       "Surface row 2: a window area of 1 is held as .00952381, the fraction of the wall area that gives it."},
      {"105", ".81", MsgAnswer::No, " .00771429", 0.81,
       "Surface row 2: a window area of .81 is held as .00771429, the fraction of the wall area that gives it."},
      {"1", "1", MsgAnswer::No, " 1", 1,
       "Surface row 2: a window area of 1 is held as 1, the fraction of the wall area that gives it."},
      {"10000", ".5", MsgAnswer::No, " .00005", 0.5,
       "Surface row 2: a window area of .5 is held as .00005, the fraction of the wall area that gives it."},
      // "Yes": the fraction times the wall; a product of 1 or less stays the fraction.
      {"105", "1", MsgAnswer::Yes, " 105", 105, nullptr},
      {"120", ".25", MsgAnswer::Yes, " 30", 30, nullptr},
      {"1.5", ".5", MsgAnswer::Yes, ".5", 0.75,
       "Surface row 2: a window area of .75 is held as .5, the fraction of the wall area that gives it."},
      {"2", ".5", MsgAnswer::Yes, ".5", 1,
       "Surface row 2: a window area of 1 is held as .5, the fraction of the wall area that gives it."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.wall) + " " + c.typed);
    ASSERT_TRUE(OpenZone(m, 2, boxes));
    state = OkState{};
    boxes.asked.clear();
    boxes.answers = {c.answer};
    TypeRow(m, 2, "3", c.wall, "2", c.typed);
    EXPECT_FALSE(Ok().stored);
    EXPECT_EQ(m.ZoneEdit.RowWinArea[2], c.row);
    ASSERT_EQ(boxes.asked.size(), c.said ? 2u : 1u);
    if (c.said) {
      EXPECT_EQ(boxes.asked[1].text, std::string(c.said) + "\n\nPress OK again to store the zone.");
    }
    ASSERT_TRUE(Ok().stored);
    EXPECT_EQ(boxes.asked.size(), c.said ? 2u : 1u);  // not asked again
    const double held = m.SurfWinArea[2][2];
    const double run = held <= 1 ? held * static_cast<double>(m.SurfWallArea[2][2]) : held;
    EXPECT_NEAR(run, c.area, 1e-3 * c.area);
  }
}

// A window too small a part of its wall for a fraction of ten columns to give it is refused at
// "No", naming the row and the area as typed, and no row is changed; the next OK asks again.
TEST_F(OpenedZone, a_window_no_fraction_of_its_wall_gives_is_refused_at_no) {
  TypeRow(m, 1, "3", "105", "2", "1");
  TypeRow(m, 2, "3", "929030", "2", ".001");
  const OkResult r = Ok();  // No
  EXPECT_FALSE(r.stored);
  ASSERT_EQ(boxes.asked.size(), 2u);
  EXPECT_EQ(boxes.asked[1].text,
            "Surface row 2: a window area of .001 is too small a part of its wall area to be held "
            "as its fraction.  Please correct your input.");
  EXPECT_EQ(boxes.asked[1].icon, model::MsgIcon::Exclamation);
  EXPECT_EQ(r.marks.back().line, 2);
  EXPECT_EQ(r.marks.back().colour, CellColour::Red);
  EXPECT_EQ(m.ZoneEdit.RowWinArea[1], "1");
  EXPECT_EQ(m.ZoneEdit.RowWinArea[2], ".001");
  EXPECT_EQ(state.fractionAlertShown, 0);
  m.ZoneEdit.RowWallArea[2] = "10500";
  m.ZoneEdit.RowWinArea[2] = "1";
  EXPECT_FALSE(Ok().stored);  // No
  EXPECT_EQ(boxes.asked[2].text, kFractionQuestion);
  EXPECT_EQ(boxes.asked[3].text,
            "Surface row 1: a window area of 1 is held as .00952381, the fraction of the wall area "
            "that gives it.\nSurface row 2: a window area of 1 is held as .00009524, the fraction "
            "of the wall area that gives it.\n\nPress OK again to store the zone.");
  EXPECT_EQ(m.ZoneEdit.RowWinArea[1], " .00952381");
  EXPECT_EQ(m.ZoneEdit.RowWinArea[2], " .00009524");
  EXPECT_TRUE(Ok().stored);
  EXPECT_EQ(boxes.asked.size(), 4u);
}

// A fraction that an answer wrote is no area typed again: after a new area is typed (which asks
// anew), "No" holds the new one as its fraction and leaves the answered one as it is.
TEST_F(OpenedZone, an_answered_row_is_not_asked_about_again) {
  TypeRow(m, 1, "3", "105", "2", "1");
  Ok();  // No
  EXPECT_EQ(m.ZoneEdit.RowWinArea[1], " .00952381");
  m.ZoneEdit.RowWinArea[2] = ".5";  // typing a window area asks anew
  state.fractionAlertShown = 0;
  const OkResult r = Ok();  // No
  EXPECT_EQ(boxes.asked[2].text, kFractionQuestion);
  std::vector<int> red;  // the new row is the one asked about
  for (const CellMark& mk : r.marks) {
    if (mk.colour == CellColour::Red) red.push_back(mk.line);
  }
  EXPECT_EQ(red, std::vector<int>{2});
  EXPECT_EQ(boxes.asked[3].text,
            "Surface row 2: a window area of .5 is held as .00490196, the fraction of the wall "
            "area that gives it.\n\nPress OK again to store the zone.");
  EXPECT_EQ(m.ZoneEdit.RowWinArea[1], " .00952381");
  EXPECT_EQ(m.ZoneEdit.RowWinArea[2], " .00490196");
  ASSERT_TRUE(Ok().stored);
  EXPECT_NEAR(m.SurfWinArea[2][1] * m.SurfWallArea[2][1], 1, 1e-6);
  EXPECT_NEAR(m.SurfWinArea[2][2] * m.SurfWallArea[2][2], 0.5, 1e-6);
}

TEST_F(OpenedZone, a_window_area_of_zero_is_never_asked_about) {
  TypeRow(m, 2, "3", "120", "2", "0");
  EXPECT_TRUE(Ok().stored);
  EXPECT_TRUE(boxes.asked.empty());
}

// A window id of 0 is a surface without a window (the samples' roofs and floors), kept as a
// surface; a row without a wall id or an exposure ends the surface list.
TEST_F(OpenedZone, a_row_without_a_window_is_a_surface_and_one_without_exposure_ends_the_list) {
  TypeRow(m, 2, "3", "120", "0", "0", "N N N", "3");
  TypeRow(m, 3, "5", "120", "2", "0", "N N N", "0");
  TypeRow(m, 4, "9", "50", "7", "80", "bad");  // neither checked nor stored
  EXPECT_TRUE(Ok().stored);
  EXPECT_EQ(m.SurfaceCount[2], 2);
  EXPECT_EQ(m.SurfWindowId[2][2], 0);
  EXPECT_TRUE(boxes.asked.empty());
}

// A window id of 0 with a window area is no window type: refused as one not in the catalogue.
TEST_F(OpenedZone, a_window_area_without_a_window_id_is_refused) {
  TypeRow(m, 2, "3", "120", "0", "20");
  EXPECT_FALSE(Ok().stored);
  EXPECT_EQ(LastMessage(), kWindowNotInCatalog);
}

TEST_F(OpenedZone, ok_stores_the_zone_and_marks_it_opened) {
  TypeRow(m, 3, "1", "80", "12", "20", "L1 R1 T1");
  m.ZoneEdit.RowOrient[1] = "90.5";
  m.ZoneEdit.RowOrient[2] = "91.5";
  m.ZoneEdit.RowBlind[3] = "1";
  m.ZoneEdit.RowGrndRefl[3] = ".2";
  m.ZoneEdit.FieldChanged[2][7] = 1;
  ZoneFormTexts form = FormOf(m);
  form.zone[3] = "1000";
  form.zone[5] = "8";
  form.zone[12] = "";
  form.natvent = "";
  form.econcycle = "Yes";
  const OkResult r = OkeyClick(m, form, state, boxes);
  ASSERT_TRUE(r.stored);
  EXPECT_EQ(m.SurfaceCount[2], 3);
  EXPECT_EQ(m.SurfOrient[2][1], 90);
  EXPECT_EQ(m.SurfOrient[2][2], 92);
  EXPECT_EQ(m.SurfWindowId[2][3], 12);
  EXPECT_EQ(m.SurfBlind[2][3], 1);
  EXPECT_EQ(m.SurfShade[2][3], "L1 R1 T1");
  EXPECT_FLOAT_EQ(m.SurfGrndRefl[2][3], 0.2f);
  EXPECT_FLOAT_EQ(m.ZonePeople[2], 125);
  EXPECT_FLOAT_EQ(m.ZoneFloorArea[2], 1000);
  EXPECT_EQ(m.ZoneData[2][12], "0");
  EXPECT_EQ(m.ZoneNatVent[2], "No");
  EXPECT_EQ(m.ZoneEconCycle[2], "Yes");
  EXPECT_EQ(m.ZoneOpened[2], 1);
  EXPECT_EQ(m.ZoneLoaded[2], 1);
  EXPECT_EQ(m.ZoneEdit.FieldChanged[2][7], 0);
  EXPECT_EQ(m.ZoneEdit.RowWallId[1], "");  // the editing rows are emptied
  EXPECT_EQ(m.ZoneOpened[1], 0);
}

TEST(PeopleTest, floor_area_per_person) {
  EXPECT_FLOAT_EQ(PeoplePerArea("1000", "8"), 125);
  EXPECT_FLOAT_EQ(PeoplePerArea("1000", "0"), 1);
  EXPECT_FLOAT_EQ(PeoplePerArea("1000", ""), 1);
  EXPECT_FLOAT_EQ(PeoplePerArea("1000", "-3"), 1);
}

TEST_F(OpenedZone, daylighting_without_depth_stops_ok_before_anything_is_stored) {
  TypeRow(m, 3, "1", "80", "12", "20");
  ZoneFormTexts form = FormOf(m);
  form.dayt = "Yes";
  form.zone[24] = "0";
  form.zone[25] = "50";
  form.natvent = "Yes";
  const OkResult r = OkeyClick(m, form, state, boxes);
  EXPECT_FALSE(r.stored);
  EXPECT_EQ(LastMessage(),
            "Daylighting depth or target footcandles cannot be 0 if daylight is used.  Please "
            "correct your input.");
  EXPECT_EQ(m.SurfaceCount[2], 2);
  EXPECT_EQ(m.ZoneNatVent[2], "No");
  EXPECT_EQ(m.ZoneOpened[2], 0);
  EXPECT_EQ(m.ZoneEdit.RowWallId[3], "1");  // the rows stay for the correction
  EXPECT_EQ(m.ZoneData[2][24], "0");        // the fields were copied before the checks
}

TEST_F(OpenedZone, whole_numbers_that_do_not_fit_16_bits_are_refused) {
  struct Case {
    int column;
    const char* text;
  };
  for (const Case& c : {Case{colWallId, "99999"}, Case{colOrient, "32767.5"},
                        Case{colExposure, "40000"}, Case{colWindowId, "1e30"},
                        Case{colBlind, "100000"}}) {
    OpenZone(m, 2, boxes);
    boxes.asked.clear();
    RowColumn(m.ZoneEdit, c.column)[2] = c.text;
    const OkResult r = Ok();
    EXPECT_FALSE(r.stored) << c.text;
    EXPECT_EQ(LastMessage(), OutOfRangeMessage(c.column, 2)) << c.text;
    ASSERT_EQ(r.marks.size(), 1u);
    EXPECT_EQ(r.marks[0].column, c.column);
    EXPECT_EQ(r.marks[0].line, 2);
    EXPECT_EQ(r.marks[0].colour, CellColour::Red);
  }
  EXPECT_EQ(OutOfRangeMessage(colOrient, 2),
            "The orientation of surface row 2 is out of range (-32768 to 32767).  Please "
            "correct your input.");
  // On the way to another window the store saturates instead of overflowing.
  OpenZone(m, 2, boxes);
  m.ZoneEdit.RowOrient[1] = "99999";
  m.ZoneEdit.RowWallId[2] = "-1e9";
  ASSERT_TRUE(StoreZoneInputs(m, FormOf(m), boxes));
  EXPECT_EQ(m.SurfOrient[2][1], 32767);
  EXPECT_EQ(m.SurfWallId[2][2], -32768);
}

// Zones 1 and 2 (zone 3 has no code) of a project of building type 7: zone 1 on occupancy
// profile 12, set points 1..4 and wall type 3 on its first row; zone 2 with empty profile
// fields, set points 5..8 and window type 2 on its second row.
ProjectModel TwoUsingZones() {
  ProjectModel m;
  m.ZoneCount = 3;
  m.BldTypeNo = 7;
  m.ZoneCode[1] = "11";
  m.ZoneCode[2] = "12";
  m.ZoneData[1][6] = " 12";
  m.ZoneData[3][6] = " 30";  // no zone: its fields count for nothing
  for (int f = 16; f <= 19; ++f) {
    m.ZoneData[1][f] = std::to_string(f - 15);
    m.ZoneData[2][f] = " " + std::to_string(f - 11);
  }
  m.SurfaceCount[1] = 1;
  m.SurfWallId[1][1] = 3;
  m.SurfaceCount[2] = 2;
  m.SurfWindowId[2][2] = 2;
  m.SurfWallId[2][3] = 9;  // past the zone's rows
  m.SurfaceCount[3] = 1;
  m.SurfWallId[3][1] = 4;
  for (const int id : {3, 4, 9}) m.WallId[id] = " " + std::to_string(id);
  m.WinId[2] = " 2";
  return m;
}

TEST(AddedEntries, a_zone_uses_its_fields_numbers_and_its_surface_rows_ids) {
  struct Case {
    int list, number;
    bool used;
  };
  const ProjectModel m = TwoUsingZones();
  const std::vector<Case> cases{
      {1, 12, true},  {1, 7, true},  {2, 7, true},  {4, 7, true},  {2, 12, false}, {1, 30, false},
      {5, 1, true},   {5, 8, true},  {5, 9, false}, {5, 7, true},  {1, 1, false},  {6, 3, true},
      {6, 4, false},  {6, 9, false}, {6, 5, false}, {7, 2, true},  {7, 3, false},  {0, 12, false},
      {8, 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZoneUsesEntry(m, c.list, c.number), c.used) << c.list << " " << c.number;
  }
}

// Entries the project took since they were stored go back unless a zone uses them; an entry
// held then keeps what was stored into it. Put back, they are as they were before they were
// taken back.
TEST(AddedEntries, entries_added_since_go_back_unless_a_zone_uses_them) {
  ProjectModel m = TwoUsingZones();
  m.OccProfNo[12] = " 12";
  m.OccProfile[12] = "twelve";
  m.OccProfile[23] = "library 23";
  const StoredLists found = TakeStoredLists(m);
  m.OccProfile[12] = "twelve, edited";
  m.OccProfNo[23] = " 23";
  m.OccProfile[23] = "23, edited";
  m.OccProfNo[7] = " 7";  // the building type's: zone 2 uses it
  m.TempProfNo[9] = " 9";
  m.ZoneData[1][15] = " 40";
  m.LiteProfNo[40] = " 40";  // zone 1 uses it now
  m.WallU[3] = ".05";        // a type held already
  m.WallId[5] = " 5";
  m.WallDesc[5] = "Brick";
  m.WinId[6] = " 6";
  m.SurfWindowId[1][1] = 6;  // zone 1 uses it now
  const ProjectModel before = m;

  std::vector<TakenEntry> taken;
  TakeBackUnusedEntries(m, found, taken);
  EXPECT_EQ(m.OccProfNo[23], "");
  EXPECT_EQ(m.OccProfile[23], "library 23");
  EXPECT_EQ(m.TempProfNo[9], "");
  EXPECT_EQ(m.WallId[5], "");
  EXPECT_EQ(m.WallDesc[5], "");
  EXPECT_EQ(m.OccProfNo[12], " 12");
  EXPECT_EQ(m.OccProfile[12], "twelve, edited");
  EXPECT_EQ(m.OccProfNo[7], " 7");
  EXPECT_EQ(m.LiteProfNo[40], " 40");
  EXPECT_EQ(m.WallU[3], ".05");
  EXPECT_EQ(m.WinId[6], " 6");
  ASSERT_EQ(taken.size(), 3u);

  // Taken back again: nothing more, and what was taken is still held.
  TakeBackUnusedEntries(m, found, taken);
  ASSERT_EQ(taken.size(), 3u);

  PutBackTakenEntries(m, taken);
  EXPECT_TRUE(taken.empty());
  EXPECT_EQ(m.OccProfNo, before.OccProfNo);
  EXPECT_EQ(m.OccProfile, before.OccProfile);
  EXPECT_EQ(m.TempProfNo, before.TempProfNo);
  EXPECT_EQ(m.WallId, before.WallId);
  EXPECT_EQ(m.WallDesc, before.WallDesc);
}

}  // namespace
}  // namespace kalvano::zones
