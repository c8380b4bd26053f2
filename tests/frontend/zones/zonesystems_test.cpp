// The zone window's system and option commands without a widget: the cooling-system choice,
// the switches, the copy of changed fields, the window sizer and the copy-to-zones layout.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "frontend/model/file_error.h"
#include "frontend/model/numtext.h"
#include "frontend/zones/core/hvacdata.h"
#include "frontend/zones/zonesystems.h"
#include "shell_test_support.h"
#include "zones_test_support.h"

namespace kalvano::zones {
namespace {

namespace fs = std::filesystem;
using shell::test::ScriptedBoxes;
// The text expected when a fraction box holds something that is not a number. It is shown under
// the title "Error".
constexpr std::string_view kNotNumeric = "You should use numerical value.";

// A base folder whose data base holds `systems`, written from an inch-pound project.
struct HvacBase {
  // The folder name carries the process id, so separate test processes never share it. The
  // constructor writes btype/tcool.dat in inch-pound units, and the destructor removes the whole
  // folder.
  fs::path dir = fs::temp_directory_path() / ("zonesystems_" + std::to_string(::getpid()));
  explicit HvacBase(const std::vector<HvacSystem>& systems) {
    fs::create_directories(dir / "btype");
    WriteHvacDatabase((dir / "btype/tcool.dat").string(), systems, model::kInchPound);
  }
  ~HvacBase() { fs::remove_all(dir); }
};

// Every one of the kHvacSystems entries starts alike. Choosing system n reads entry n - 1, so
// system 8 gets costs 700 and 10, and system 3 gets first cost 10000 and 10.75, which the cases
// expect in field 27.
std::vector<HvacSystem> Systems() {
  std::vector<HvacSystem> s(kHvacSystems);
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] = {"Cooler", "1.25", "10", "55", "1800", "45"};
  }
  s[7].fcost = "700";
  s[7].mcost = "10";
  s[2].fcost = "10000";  // five digits, the most a first cost may be
  s[2].seer = "10.75";
  return s;
}

// One choice: the unit system, the 1-based system number, the heating type put in field 21, and
// the texts expected afterwards in fields 26, 27, 29 and 30.
struct ChoiceCase {
  int16_t units;
  int system;
  std::string heating;  // field 21
  std::string f26, f27, f29, f30;
};

// With heating "1", systems 2, 4 and 6 raise the first cost from 1800 to 2000 and each replace
// field 30 with its own text. Heating "2" or "3" takes the file's values as they are, and so does
// system 8 with heating "1". Field 20 becomes the system number, and field 28 always keeps the
// zone's value. Fields 20, 26, 27, 29 and 30 are flagged, and field 20 is recorded as the last
// edited field.
TEST(CoolingChoice, takes_each_value_whole_from_the_columns_of_the_data_base) {
  HvacBase base(Systems());
  const std::vector<ChoiceCase> cases{
      {model::kInchPound, 2, "1", "1.25", "10", "2000", "   74"},  // gas: +200, 3.7 %
      {model::kInchPound, 2, "2", "1.25", "10", "1800", "45"},
      {model::kInchPound, 4, "1", "1.25", "10", "2000", "   80"},
      {model::kInchPound, 6, "1", "1.25", "10", "2000", "   90"},
      {model::kInchPound, 8, "1", "1.25", "10", "700", "10"},  // keeps the file's costs
      {model::kInchPound, 3, "3", "1.25", "10.75", "10000", "45"},
      {model::kSI, 1, "2", "311", "2.93", "1800", "45"},  // 1.25 in = 311 Pa, COP " 2.93"
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.system);
    model::ProjectModel m = test::ThreeZoneProject();
    m.AppDir = base.dir.string();
    m.UnitSystem = c.units;
    m.CurrentZone = 2;
    // The choice edits a copy, so m.ZoneData[2] still holds the stored values to compare field 28
    // against.
    ZoneFieldTexts zone = m.ZoneData[2];
    zone[21] = c.heating;
    ScriptedBoxes boxes;
    ASSERT_TRUE(ChooseCoolingSystem(m, c.system, zone, boxes));
    EXPECT_TRUE(boxes.asked.empty());
    EXPECT_EQ(zone[20], model::NumberText(static_cast<float>(c.system)));
    EXPECT_EQ(zone[26], c.f26);
    EXPECT_EQ(zone[27], c.f27);
    EXPECT_EQ(zone[29], c.f29);
    EXPECT_EQ(zone[30], c.f30);
    EXPECT_EQ(zone[28], m.ZoneData[2][28]);
    EXPECT_EQ(m.ZoneEdit.LastEditedField, 20);
    for (int f : {20, 26, 27, 29, 30}) EXPECT_EQ(m.ZoneEdit.FieldChanged[2][f], 1) << f;
    EXPECT_EQ(m.ZoneEdit.FieldChanged[2][28], 0);
  }
}

TEST(CoolingChoice, the_system_already_shown_flags_no_field) {
  HvacBase base(Systems());
  model::ProjectModel m = test::ThreeZoneProject();
  m.AppDir = base.dir.string();
  m.CurrentZone = 1;
  ZoneFieldTexts zone = m.ZoneData[1];
  zone[21] = "2";
  ScriptedBoxes boxes;
  ASSERT_TRUE(ChooseCoolingSystem(m, 5, zone, boxes));
  m.ZoneEdit.FieldChanged[1].fill(0);
  // The second choice of the same system writes equal values, and with the flags cleared in
  // between, no field is flagged again.
  ASSERT_TRUE(ChooseCoolingSystem(m, 5, zone, boxes));
  for (int f = 1; f <= model::kZoneFields; ++f) EXPECT_EQ(m.ZoneEdit.FieldChanged[1][f], 0) << f;
}

// Two failures share one check. A missing base folder reports path-not-found. A file with one
// system more than kHvacSystems reports past-end-of-file, naming "more than 9 systems". Either way
// the zone copy is unchanged and field 20 is not flagged.
TEST(CoolingChoice, an_unreadable_data_base_is_reported_and_leaves_the_fields) {
  std::vector<HvacSystem> ten = Systems();
  ten.push_back(ten[0]);
  HvacBase overfull(ten);
  for (bool missing : {true, false}) {
    model::ProjectModel m = test::ThreeZoneProject();
    m.AppDir = missing ? "/nonexistent-kalvano-base" : overfull.dir.string();
    m.CurrentZone = 1;
    ZoneFieldTexts zone = m.ZoneData[1];
    ScriptedBoxes boxes;
    EXPECT_FALSE(ChooseCoolingSystem(m, 2, zone, boxes));
    EXPECT_EQ(zone, m.ZoneData[1]);
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked[0].title,
              model::FileErrorTitle(missing ? model::kErrPathNotFound : model::kErrPastEndOfFile));
    if (!missing) {
      EXPECT_NE(boxes.asked[0].text.find("more than 9 systems"), std::string::npos) << boxes.asked[0].text;
    }
    EXPECT_EQ(m.ZoneEdit.FieldChanged[1][20], 0);
  }
}

// The data base holds the nine systems of the menu: one that holds fewer was cut at a
// system's end, and is refused as cut short naming it, whichever system is chosen; nothing
// goes into the zone.
TEST(CoolingChoice, a_data_base_short_of_its_nine_systems_is_refused_as_cut_short) {
  // Files holding 0 up to kHvacSystems - 1 systems are tried, each with systems 1 and 9. Even a
  // chosen system that the short file does hold is refused, with one past-end-of-file box naming
  // tcool.dat.
  for (std::size_t count = 0; count < kHvacSystems; ++count) {
    SCOPED_TRACE(std::to_string(count) + " systems");
    std::vector<HvacSystem> systems = Systems();
    systems.resize(count);
    HvacBase shorter(systems);
    for (int n : {1, 9}) {
      model::ProjectModel m = test::ThreeZoneProject();
      m.AppDir = shorter.dir.string();
      m.CurrentZone = 1;
      ZoneFieldTexts zone = m.ZoneData[1];
      zone[21] = "1";
      const ZoneFieldTexts before = zone;
      ScriptedBoxes boxes;
      EXPECT_FALSE(ChooseCoolingSystem(m, n, zone, boxes));
      EXPECT_EQ(zone, before);
      for (int f = 1; f <= model::kZoneFields; ++f) EXPECT_EQ(m.ZoneEdit.FieldChanged[1][f], 0) << f;
      ASSERT_EQ(boxes.asked.size(), 1u);
      EXPECT_EQ(boxes.asked[0].title, model::FileErrorTitle(model::kErrPastEndOfFile));
      EXPECT_NE(boxes.asked[0].text.find(model::kCutFileMessage), std::string::npos) << boxes.asked[0].text;
      EXPECT_NE(boxes.asked[0].text.find("tcool.dat"), std::string::npos) << boxes.asked[0].text;
    }
  }
}

TEST(ZoneSwitches, toggle_between_yes_and_no) {
  // A leading space is tolerated, empty or blank text turns on to "Yes", and any other text comes
  // back unchanged. SwitchOn is case-sensitive: " Yes" counts, "yes" does not.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"Yes", "No"}, {" Yes", "No"}, {"No", "Yes"}, {" No", "Yes"},
      {"", "Yes"},   {" ", "Yes"},   {"maybe", "maybe"}};
  for (const auto& [before, after] : cases) EXPECT_EQ(ToggledSwitch(before), after) << before;
  EXPECT_TRUE(SwitchOn(" Yes"));
  EXPECT_FALSE(SwitchOn("yes"));
}

TEST(ZoneCopy, copies_changed_fields_and_switches_but_never_the_zone_identity) {
  model::ProjectModel m = test::ThreeZoneProject();
  m.CurrentZone = 2;
  ZoneFormTexts form;
  form.zone = m.ZoneData[2];
  auto& flags = m.ZoneEdit.FieldChanged[2];
  // Field 5 alone, or with the zone's number, name and floor area, is nothing to copy.
  for (int f : {5, 1, 2, 3}) {
    flags[f] = 1;
    EXPECT_FALSE(HasFieldsToCopy(m)) << f;
  }
  for (int f : {1, 2, 3, 5}) form.zone[f] = std::to_string(50 + f);
  form.zone[26] = "9.5";
  form.dayt = "Yes";
  form.econcycle = "Yes";  // shown, but not toggled
  flags[26] = 1;
  m.ZoneEdit.DaylightChanged[2] = 1;
  EXPECT_TRUE(HasFieldsToCopy(m));
  ScriptedBoxes boxes;
  // Every zone, the current one included, receives field 26, field 5 (now that a copyable field is
  // flagged) and the daylight switch. Fields 1 to 3 and the unflagged economizer switch are not
  // copied. Afterwards all flags of zone 2 are cleared.
  EXPECT_TRUE(CopyZoneFields(m, form, AllZones(m), boxes));
  EXPECT_TRUE(boxes.asked.empty());
  for (int z = 1; z <= 3; ++z) {
    SCOPED_TRACE(z);
    EXPECT_EQ(m.ZoneData[z][26], "9.5");
    EXPECT_EQ(m.ZoneData[z][5], "55");  // with another field
    EXPECT_EQ(m.ZoneData[z][1], " 1");
    EXPECT_EQ(m.ZoneData[z][2], "Zone " + std::to_string(z));
    EXPECT_EQ(m.ZoneData[z][3], " 3");
    EXPECT_EQ(m.ZoneDaylight[z], "Yes");
    EXPECT_EQ(m.ZoneEconCycle[z], "No");
  }
  for (int f = 1; f <= model::kZoneFields; ++f) EXPECT_EQ(flags[f], 0);
  EXPECT_EQ(m.ZoneEdit.DaylightChanged[2], 0);
}

TEST(WindowSizer, sizes_walls_facing_an_elevation_with_a_fraction) {
  struct Case {
    int orient, exposure;
    float wall, before;
    std::array<std::string, 4> boxes;
    float after;
  };
  // An elevation's fraction is taken from the box for its orientation: 0 uses box 1, 90 box 2, 180
  // box 3 and 270 box 4. Other orientations, exposure 6, and a blank box leave the area as it was.
  // Wall × fraction below 1.0 gives 0, as with 2 × 0.4 = 0.8. An area of 1.0 is stored as 1 /
  // wall, so 20 × 0.05 gives 0.05. Wall 105 with 0.0095 gives 0.9975 and is stored the same way,
  // as 1/105.
  const std::vector<Case> cases{
      {180, 1, 100, 10, {"", "", "0.4", ""}, 40},
      {170, 1, 100, 10, {"", "", "0.4", ""}, 10},   // not an elevation
      {180, 1, 2, 10, {"", "", "0.4", ""}, 0},      // 0.8 is below 1.0
      {0, 1, 15, 10, {"0.05", "", "", ""}, 0},      // 0.75
      {0, 1, 20, 10, {"0.05", "", "", ""}, 0.05f},  // 1.0, held as its fraction of the wall
      {0, 1, 105, 10, {"0.0095", "", "", ""}, 0.00952381f},
      {0, 1, 1, 10, {"1", "", "", ""}, 1.0f},       // the whole wall
      {45, 1, 100, 10, {"1", "1", "1", "1"}, 10},
      {90, 6, 100, 10, {"", "0.5", "", ""}, 10},    // a roof
      {90, 5, 100, 10, {"", "1", "", ""}, 100},
      {270, 1, 100, 10, {" ", "", "", "0"}, 0},
      {270, 1, 100, 10, {"0.5", "0.5", "0.5", " "}, 10},  // west has no fraction
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.orient << " " << c.wall);
    model::ProjectModel m = test::ThreeZoneProject(1);
    m.CurrentZone = 1;
    // Zone 2 is sized through the tick list while CurrentZone is 1, so only the ticked path
    // applies.
    m.SurfaceCount[2] = 1;
    m.SurfOrient[2][1] = static_cast<int16_t>(c.orient);
    m.SurfExposure[2][1] = static_cast<int16_t>(c.exposure);
    m.SurfWallArea[2][1] = c.wall;
    m.SurfWinArea[2][1] = c.before;
    ScriptedBoxes boxes;
    // A value comes back only when all four boxes pass the checks, and then no box is shown.
    const auto f = CheckWindowFractions(c.boxes, boxes);
    ASSERT_TRUE(f.has_value());
    SizeWindows(m, *f, {2});
    EXPECT_FLOAT_EQ(m.SurfWinArea[2][1], c.after);
  }
}

TEST(WindowSizer, refuses_fractions_out_of_range_and_empty_boxes) {
  // The accepted range is 0 to 1 inclusive, since "1" and "0" pass below. Boxes that are all empty
  // or blank ask for window data, and a text that is not numeric gets kNotNumeric. Each refusal
  // raises exactly one box.
  const std::vector<std::pair<std::array<std::string, 4>, std::string_view>> cases{
      {{"1.01", "", "", ""}, kFractionRange},
      {{"", "-0.1", "", ""}, kFractionRange},
      {{"0.5", "", "", "1.2"}, kFractionRange},
      {{" ", " ", " ", " "}, kNoWindowData},
      {{"", "", "", ""}, kNoWindowData},
      {{"", "", "o.4", ""}, kNotNumeric},       // no fraction 0
      {{"0.5", "", "0.4x", ""}, kNotNumeric},
  };
  for (const auto& [texts, message] : cases) {
    ScriptedBoxes boxes;
    EXPECT_FALSE(CheckWindowFractions(texts, boxes).has_value());
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked[0].text, message);
    EXPECT_EQ(boxes.asked[0].title, message == kFractionRange  ? kFractionRangeTitle
                                    : message == kNotNumeric ? std::string_view("Error")
                                                             : kNoWindowDataTitle);
  }
  ScriptedBoxes boxes;
  EXPECT_TRUE(CheckWindowFractions({"1", "0", "", ""}, boxes).has_value());
  EXPECT_TRUE(boxes.asked.empty());
}

TEST(WindowSizer, sizes_the_current_zone_without_its_tick_and_refreshes_its_rows) {
  // Zone 2's four rows have walls 101 to 104 facing 90, 180, 270 and 0. The current zone is sized
  // even though it is not ticked, and its row texts are refreshed: row 1 gives 101 × 0.5 = 50.5,
  // row 4 gives 104 × 0.5 = " 52", and row 5 stays empty.
  model::ProjectModel m = test::ThreeZoneProject(4);  // zone 2 faces 90, 180, 270, 0
  m.CurrentZone = 2;
  ScriptedBoxes boxes;
  const auto f = CheckWindowFractions({"0.5", "0.5", "0.5", "0.5"}, boxes);
  ASSERT_TRUE(f.has_value());
  SizeWindows(m, *f, {});
  EXPECT_FLOAT_EQ(m.SurfWinArea[2][1], 50.5f);   // 101 x 0.5
  EXPECT_EQ(m.ZoneEdit.RowWinArea[1], " 50.5");
  EXPECT_EQ(m.ZoneEdit.RowWinArea[4], " 52");
  EXPECT_EQ(m.ZoneEdit.RowWinArea[5], "");
  EXPECT_FLOAT_EQ(m.SurfWinArea[3][2], 10.0f);   // not ticked: untouched
  // Once ticked, zone 3 is sized too: its row 2 wall of 52 × 0.5 gives 26.
  SizeWindows(m, *f, {3});
  EXPECT_FLOAT_EQ(m.SurfWinArea[3][2], 26.0f);   // 52 x 0.5
}

TEST(CopyToZonesLayout, stands_boxes_in_columns_of_ten) {
  // Up to ten boxes fit one column 4000 twips wide. Two columns take 6000 and three take 9000 (25
  // boxes).
  EXPECT_EQ(CopyZonesLayoutFor(3).widthTwips, 4000);
  EXPECT_EQ(CopyZonesLayoutFor(10).columns, 1);
  EXPECT_EQ(CopyZonesLayoutFor(11).widthTwips, 6000);
  const CopyZonesLayout l = CopyZonesLayoutFor(25);
  EXPECT_EQ(l.columns, 3);
  EXPECT_EQ(l.widthTwips, 9000);
  EXPECT_EQ(ZoneBoxColumn(10), 0);
  EXPECT_EQ(ZoneBoxColumn(21), 2);
  EXPECT_EQ(ZoneBoxLine(25), 4);
  // There are 1440 twips to an inch: 9000 twips at 96 dpi is 600 pixels, and 1440 twips at 120 dpi
  // is 120 pixels.
  EXPECT_EQ(TwipsToPixels(9000, 96), 600);
  EXPECT_EQ(TwipsToPixels(1440, 120), 120);
}

}  // namespace
}  // namespace kalvano::zones
