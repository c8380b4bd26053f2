// The project information window: the building-type menu in both unit systems, the key
// filter of its boxes, Undo Last, and "OK" and "Cancel" with what they give the main menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "frontend/shell/learning.h"
#include "frontend/shell/mainmenu.h"
#include "frontend/shell/projectinfo.h"
#include "shell_test_support.h"

namespace kalvano::shell {
namespace {

namespace fs = std::filesystem;

// Each test starts from the shell test base, then points the model at the temporary directory and
// fixes the year and project name, so that captions and the year box come out the same on every
// run.
class ProjectInfoWindow_ : public test::ShellTest {
 protected:
  void SetUp() override {
    test::ShellTest::SetUp();
    Model().AppDir = base.dir().string();
    Model().CurrentYear = 2026;
    Model().ProjectFile = "New_Project";
    // Copies every building-type data file from the source tree into the temporary btype folder. A
    // test that deletes one of them, such as bdtype3.dat, changes only its own copy;
    // overwrite_existing lets the copy succeed where the base already holds a file of that name.
    for (const auto& entry : fs::directory_iterator(std::string(KALVANO_SOURCE_DIR) + "/data/btype")) {
      fs::copy_file(entry.path(), base.dir() / "btype" / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
    }
  }
  // Opens the window from the main menu's step 1 and lets its activation run.
  projectinfo& Open() {
    MainMenu().projectinformation_Click();
    QApplication::processEvents();
    // Form_Activate is called directly once pending events are processed, so each test reads the
    // boxes as activation leaves them.
    ProjectInfoWindow().Form_Activate();
    return ProjectInfoWindow();
  }
  // Converts to Latin-1 bytes, the form in which the model's strings are compared below, so a box
  // and a ProjectData entry can be checked with EXPECT_EQ.
  static std::string Text(const QLineEdit* box) { return box->text().toLatin1().toStdString(); }
};

// Runs once for each unit system; of the checks here, only the area and cost unit labels differ
// between the two. Cancel closes the window so that the next pass opens it fresh.
TEST_F(ProjectInfoWindow_, shows_its_captions_menu_and_units) {
  for (int16_t units : {model::kInchPound, model::kSI}) {
    Model().UnitSystem = units;
    projectinfo& w = Open();
    EXPECT_EQ(w.windowTitle(), "Project Information -- New_Project");
    EXPECT_EQ(w.Label12()->text(), units == model::kSI ? "sq.m." : "sq.ft");
    EXPECT_EQ(w.Label13()->text(), units == model::kSI ? "$/sq.m." : "$/sq.ft");
    EXPECT_EQ(w.findChild<QLabel*>("Label1")->text(), "Orientation            :");
    EXPECT_EQ(w.findChild<QLabel*>("project(9)")->text(), "Occ. Days /week :");
    EXPECT_EQ(w.btype()->title(), "&Building Type");  // shown as "Building Type", Alt+B
    EXPECT_EQ(w.building(1)->text(), "Auditorium");
    EXPECT_EQ(w.building(42)->text(), "Workshop");
    EXPECT_EQ(w.undobutton()->text(), "Undo Last");
    w.cancel_Click();
    QApplication::processEvents();
  }
}

// Triggers every building-type action in turn. Each load must set BldTypeNo to its number, put
// CurrentYear 2026 in box 6, copy box 0 into ProjectData[0] and leave a non-empty name. No load
// may raise a message box.
TEST_F(ProjectInfoWindow_, every_installed_building_type_loads_in_both_unit_systems) {
  for (int16_t units : {model::kInchPound, model::kSI}) {
    Model().UnitSystem = units;
    projectinfo& w = Open();
    for (int n = 1; n <= kBuildingTypes; ++n) {
      w.building(n)->trigger();
      EXPECT_EQ(Model().BldTypeNo, n);
      EXPECT_EQ(Text(w.projectid(6)), "2026");
      EXPECT_EQ(Model().ProjectData[0], Text(w.projectid(0)));
      EXPECT_FALSE(Text(w.projectid(0)).empty()) << n;
    }
    EXPECT_TRUE(boxes.asked.empty()) << boxes.asked.front().text;
    w.cancel_Click();
    QApplication::processEvents();
  }
}

// Loads the office type (24) once per unit system. In SI the floor area is 50000 × 0.09290304 =
// 4645.152, shown as "  4645.15". The cost is 200 / 0.09290304 = 2152.78 per square metre. The
// people figure is 200 × 0.09290304 = 18.58, stored as 18.6.
TEST_F(ProjectInfoWindow_, office_type_fills_boxes_and_model_converted_in_si) {
  struct Case {
    int16_t units;
    std::string area, cost, gas, outdoorAir;
    float people;
  } cases[] = {
      {model::kInchPound, "50000", "200", "1.20", "CP17", 200.0f},
      // 50000 ft2 is 4645.152 m2, written as the SI project file writes floor areas.
      {model::kSI, "  4645.15", " 2152.78", " 11.37", "CP8", 18.6f},
  };
  for (const Case& c : cases) {
    // A fresh model for each case, so the SI load cannot reuse inch-pound values; AppDir and year
    // are set again because the reset clears them.
    Model() = model::ProjectModel{};
    Model().AppDir = base.dir().string();
    Model().CurrentYear = 2026;
    Model().UnitSystem = c.units;
    projectinfo& w = Open();
    w.building(24)->trigger();
    EXPECT_EQ(Text(w.projectid(0)), "Office building 24");
    EXPECT_EQ(Text(w.projectid(3)), "Chicago, Illinois");
    EXPECT_EQ(Text(w.projectid(8)), c.area);
    EXPECT_EQ(Model().ProjectData[8], c.area);
    EXPECT_EQ(Text(w.projectid(9)), c.cost);
    EXPECT_EQ(Model().ProjectData[9], c.cost);
    EXPECT_EQ(Model().EconData[7], c.gas);
    EXPECT_EQ(Model().ZoneData[12][9], c.outdoorAir);
    EXPECT_FLOAT_EQ(Model().ZonePeople[12], c.people);
    EXPECT_EQ(Model().BldTypeChosen, 1);
    // Cancel does not undo a building-type load: the loaded values stay, but step 1 is not marked
    // done.
    w.cancel_Click();  // the load stays in the model
    QApplication::processEvents();
    EXPECT_EQ(Model().ProjectData[9], c.cost);
    EXPECT_EQ(Model().StepFlags[1], 0);
  }
}

// Loads type 24 first, then deletes the copy of type 3's file so that the second load fails. The
// failure must raise exactly one message beginning with the missing-file text, keep type 24 and
// leave no override cursor behind.
TEST_F(ProjectInfoWindow_, a_missing_type_file_is_reported_and_keeps_the_type) {
  projectinfo& w = Open();
  w.building(24)->trigger();
  base.remove("btype/bdtype3.dat");
  w.building(3)->trigger();
  ASSERT_EQ(boxes.asked.size(), 1U);
  EXPECT_EQ(boxes.asked[0].text.rfind("Bad file name, or some files are missing", 0), 0U);
  EXPECT_EQ(Model().BldTypeNo, 24);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A project read from a file (ProjectLoaded = 1) has its building type fixed, so the whole menu is
// disabled.
TEST_F(ProjectInfoWindow_, building_type_menu_is_disabled_for_a_project_from_a_file) {
  Model().ProjectLoaded = 1;
  EXPECT_FALSE(Open().btype()->isEnabled());
}

// Two typed keys and one mouse click on box 0 each raise the same information message, three in
// all. The keys are refused without a beep, and the box stays empty.
TEST_F(ProjectInfoWindow_, box_zero_asks_for_the_menu_while_no_file_is_loaded) {
  projectinfo& w = Open();
  QTest::keyClicks(w.projectid(0), "ab");
  QTest::mouseClick(w.projectid(0), Qt::LeftButton);
  EXPECT_EQ(Text(w.projectid(0)), "");
  ASSERT_EQ(boxes.asked.size(), 3U);
  for (const auto& a : boxes.asked) {
    EXPECT_EQ(a.text, "Select building type from menu");
    EXPECT_EQ(a.title, "Building Type");
    EXPECT_EQ(a.icon, MsgIcon::Information);
  }
  EXPECT_EQ(boxes.beeps, 0);
}

// Each case clears the box and the counters first, so the messages and beeps belong to that case
// alone.
TEST_F(ProjectInfoWindow_, typed_keys_pass_the_filter_of_each_box) {
  projectinfo& w = Open();
  struct Case {
    int box;
    const char* keys;
    std::string want;
    std::vector<std::string> messages;
    int beeps;
  } cases[] = {
      {10, "8", "", {"Error. The maximum occupied days are 7 days per-week."}, 1},
      {10, "50", "50", {}, 0},
      {10, "71", "7", {"Error.  The maximum occupied days are 7 days per-week."}, 1},
      {10, "7.", "7.", {}, 0},
      {6, "20-26", "2026", {"You should use numerical value."}, 1},
      {7, "123456789012", "12345678901", {}, 1},  // an eleventh character, not a twelfth
      {2, "Two storeys, brick", "Two storeys, brick", {}, 0},
  };
  // Box 10 refuses "8" at once but accepts "50" while typing, leaving that value to OK. In "71"
  // only the 1 is refused, with a message that has two spaces after "Error.". In box 6 the '-'
  // gets the numeric message and one beep. Box 7 stops at eleven characters with a beep but no
  // message. Box 2 takes free text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    w.projectid(c.box)->clear();
    boxes.asked.clear();
    boxes.beeps = 0;
    QTest::keyClicks(w.projectid(c.box), c.keys);
    EXPECT_EQ(Text(w.projectid(c.box)), c.want);
    std::vector<std::string> messages;
    for (const auto& a : boxes.asked) messages.push_back(a.text);
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(boxes.beeps, c.beeps);
    // LastEditedBox follows the box just typed in; Undo Last starts from it.
    EXPECT_EQ(w.LastEditedBox(), c.box);
  }
  EXPECT_EQ(Model().OrientEdited, 1);  // box 7 was typed in
}

// No project file holds a character beyond Latin-1: typed, it is refused like any other key
// a box does not take; pasted, it is left out of the pasted text.
TEST_F(ProjectInfoWindow_, boxes_keep_only_latin1_characters_typed_or_pasted) {
  // Box 1 is a text box, so the euro key is refused with only a beep, like any key a box does not
  // take.
  projectinfo& w = Open();
  QLineEdit* name = w.projectid(1);
  name->setFocus();
  QTest::keyClicks(name, "Haus");
  const QString euro(QChar(0x20AC));
  QTest::sendKeyEvent(QTest::Click, name, static_cast<Qt::Key>(0x20AC), euro, Qt::NoModifier);
  EXPECT_EQ(name->text(), "Haus");
  EXPECT_EQ(boxes.beeps, 1);
  EXPECT_TRUE(boxes.asked.empty());
  // A numeric box answers it as any other character that is no digit.
  QTest::sendKeyEvent(QTest::Click, w.projectid(9), static_cast<Qt::Key>(0x20AC), euro,
                      Qt::NoModifier);
  EXPECT_EQ(w.projectid(9)->text(), "");
  ASSERT_EQ(boxes.asked.size(), 1U);
  EXPECT_EQ(boxes.asked[0].text, "You should use numerical value.");

  QApplication::clipboard()->setText(QString::fromUtf8("B\u00FCro \u20AC5"));
  // Moves the cursor to the end without selecting, so the Ctrl+V that follows appends to "Haus"
  // rather than replacing it.
  name->end(false);
  QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(name->text(), QString::fromUtf8("HausB\u00FCro 5"));
  name->clear();
  // paste() called directly is filtered the same way as Ctrl+V: ü is kept and the euro sign is
  // dropped.
  name->paste();
  EXPECT_EQ(name->text(), QString::fromUtf8("B\u00FCro 5"));
  EXPECT_EQ(w.BoxText(1), "B\xFCro 5");  // stored as the Latin-1 bytes of the file
  w.OK_Click();
  EXPECT_EQ(Model().ProjectData[1], "B\xFCro 5");
}

// Holidays or occupied days that a run would not read as typed (a lone point, a second point,
// past column 20), or out of their ranges, are refused too, naming them.
TEST_F(ProjectInfoWindow_, ok_refuses_a_bad_year_or_too_many_days_and_stores_otherwise) {
  // Loads the office type so that every other box holds values OK accepts, leaving only the year,
  // days and holidays of each case to decide.
  projectinfo& w = Open();
  w.building(24)->trigger();
  struct Case {
    std::string year, days;
    const char* message;  // nullptr: accepted
    std::string holidays = "";
  } cases[] = {
      {"2026", "50", "The maximum occupied days are 7 days per-week."},
      {"2026a", "5", "You should put the construction year."},
      {"", "7", "The number of holidays, \".\", is not one number within its 10 columns.  Please correct your input.",
       "."},
      {"", "7",
       "The number of holidays, \"10.1.2\", is not one number within its 10 columns.  Please correct your input.",
       "10.1.2"},
      {"", "7",
       "The number of holidays, \"00000000010\", is not one number within its 10 columns.  Please correct your "
       "input.",
       "00000000010"},
      {"", "7", "The number of holidays is 10000, outside its range 0 to 366.  Please correct your input.", "10000"},
      {"", ".", "The number of occupied days a week, \".\", is not one number within its 10 columns.  Please "
       "correct your input."},
      {"", "5.5.5", "The number of occupied days a week, \"5.5.5\", is not one number within its 10 columns.  "
       "Please correct your input."},
      {"", "-1", "The number of occupied days a week is -1, outside its range 0 to 7.  Please correct your input."},
      {"", "7", nullptr, "366"},
  };
  // The holidays are "" unless a case gives them. "00000000010" has eleven characters, past the
  // ten columns. 366 is the top of the holiday range and is accepted; an empty year is accepted
  // too.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year + "|" + c.days + "|" + c.holidays);
    boxes.asked.clear();
    w.SetBoxText(6, c.year);
    w.SetBoxText(10, c.days);
    w.SetBoxText(11, c.holidays);
    w.SetBoxText(1, "My office");
    // Clicks the OK button itself, so the check goes through the button's signal and not only
    // through OK_Click.
    QTest::mouseClick(w.ok(), Qt::LeftButton);
    if (c.message != nullptr) {
      ASSERT_EQ(boxes.asked.size(), 1U);
      EXPECT_EQ(boxes.asked[0].text, c.message);
      EXPECT_EQ(boxes.asked[0].title, "Error");
      EXPECT_EQ(boxes.asked[0].icon, MsgIcon::Exclamation);
      EXPECT_TRUE(ProjectInfoLoaded());
      EXPECT_EQ(Model().StepFlags[1], 0);
      // A refused OK leaves the model as it was before the click.
      EXPECT_EQ(Model().ProjectData[1], "New_Project");  // nothing stored
    } else {
      EXPECT_TRUE(boxes.asked.empty());
      EXPECT_FALSE(ProjectInfoLoaded());
      EXPECT_EQ(Model().StepFlags[1], 1);
      EXPECT_EQ(Model().ProjectData[1], "My office");
      EXPECT_EQ(Model().ProjectData[6], "");
      EXPECT_EQ(Model().ProjectData[10], "7");
      EXPECT_EQ(Model().ProjectData[11], c.holidays);
      EXPECT_TRUE(MainMenu().isVisible());
    }
  }
}

// Neither loaded nor sketched enables nothing. A sketch (StepFlags[4] = 1) enables only the zone
// step and its image. A project loaded from a file also enables both run items.
TEST_F(ProjectInfoWindow_, ok_enables_the_zone_step_and_the_run_as_the_project_allows) {
  struct Case {
    int16_t loaded, sketched;
    bool zones, run;
  } cases[] = {{0, 0, false, false}, {0, 1, true, false}, {1, 0, true, true}};
  for (const Case& c : cases) {
    // ResetSession clears the model, so AppDir is set again afterwards.
    ResetSession();
    Model().AppDir = base.dir().string();
    Model().ProjectLoaded = c.loaded;
    Model().StepFlags[4] = c.sketched;
    Open().OK_Click();
    const MenuEnabling& state = MainMenu().Enabling();
    EXPECT_EQ(state[MenuItem::zonedescription], c.zones) << c.loaded << c.sketched;
    EXPECT_EQ(state[MenuItem::Image5], c.zones);
    EXPECT_EQ(state[MenuItem::runmenu], c.run);
    EXPECT_EQ(state[MenuItem::executerun], c.run);
    EXPECT_EQ(Model().StepFlags[1], 1);
  }
}

// Step 1 is marked done, so the window opens showing the stored 1200 and 95. Typing gives 955,
// then 12000, then 9551 in box 9. The first Undo puts box 9 back to 95 and leaves box 8 at 12000;
// the second puts box 8 back to 1200.
TEST_F(ProjectInfoWindow_, undo_restores_from_the_last_edited_box_downwards) {
  Model().ProjectData[8] = "1200";
  Model().ProjectData[9] = "95";
  Model().StepFlags[1] = 1;
  projectinfo& w = Open();
  w.undobutton_Click();  // right after opening nothing changes
  EXPECT_EQ(Text(w.projectid(0)), "");
  QTest::keyClicks(w.projectid(9), "5");
  QTest::keyClicks(w.projectid(8), "0");
  w.projectid(9)->setFocus();
  QTest::keyClicks(w.projectid(9), "1");
  EXPECT_EQ(Text(w.projectid(9)), "9551");
  w.undobutton_Click();
  EXPECT_EQ(Text(w.projectid(9)), "95");
  EXPECT_EQ(Text(w.projectid(8)), "12000");
  w.undobutton_Click();
  EXPECT_EQ(Text(w.projectid(8)), "1200");
  EXPECT_EQ(Model().ProjectData[9], "95");  // Undo never touches the model
}

// Text typed after opening is thrown away. The window closes and the main menu is shown again.
TEST_F(ProjectInfoWindow_, cancel_restores_the_boxes_and_stores_nothing) {
  Model().ProjectData[1] = "Stored";
  Model().StepFlags[1] = 1;
  projectinfo& w = Open();
  QTest::keyClicks(w.projectid(1), " typed");
  w.cancel_Click();
  EXPECT_EQ(Model().ProjectData[1], "Stored");
  EXPECT_FALSE(ProjectInfoLoaded());
  EXPECT_TRUE(MainMenu().isVisible());
}

// After a new sketch, activation takes the orientation and floor area from the model, not from
// ProjectData. The area box is expected with a leading space.
TEST_F(ProjectInfoWindow_, a_new_sketch_shows_its_orientation_and_area_on_activation) {
  Model().Resketched = 1;
  Model().BldOrient = "45";
  Model().FloorArea = 1440;
  Model().StepFlags[1] = 1;
  projectinfo& w = Open();
  EXPECT_EQ(Text(w.projectid(7)), "45");
  EXPECT_EQ(Text(w.projectid(8)), " 1440");
}

// Writes the help file for this step; the tutorial opens the learning window, whose title is upper
// case.
TEST_F(ProjectInfoWindow_, tutorial_shows_the_help_text_of_the_step) {
  base.write("helpinfo/help2.txt", "Project information help.\r\n");
  Open().tutorial_Click();
  EXPECT_EQ(LearningWindow().windowTitle(), "PROJECT INFORMATION -- New_Project");
  EXPECT_TRUE(LearningWindow().isVisible());
}

}  // namespace
}  // namespace kalvano::shell
