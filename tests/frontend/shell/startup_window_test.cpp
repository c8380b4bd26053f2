// The start-up window: initialisation, unit choice, Continue and closing.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include "frontend/shell/mainform.h"
#include "frontend/shell/mainmenu.h"
#include "shell_test_support.h"

namespace kalvano::shell {
namespace {

using StartupWindow = test::ShellTest;

// Registers the new window as the start-up window so that the shell's lookups find this instance;
// a test that builds several windows clears the registration before deleting one, as the Return
// test does.
mainform* NewStartup() {
  auto* window = new mainform;
  SetStartupWindow(window);
  return window;
}

// The unit file holds 1, so the inch-pound option must come checked, and a successful start-up
// shows no message box and records no end request.
TEST_F(StartupWindow, first_activation_sets_the_start_up_state_from_the_installed_files) {
  base.write("temp/tavik$.unt", "1\r\n");
  mainform* w = NewStartup();
  ASSERT_TRUE(w->Form_Activate());
  const auto& m = Model();
  // The application folder is taken from the current folder, which the fixture's base folder
  // provides.
  EXPECT_EQ(std::filesystem::path(m.AppDir), std::filesystem::current_path());
  EXPECT_EQ(m.ProjectFile, "New_Project.inp");
  EXPECT_EQ(m.OutputFile, "Untitled.ot1");
  EXPECT_EQ(m.WeeksPerMonth, 4);
  EXPECT_EQ(m.GridRows, 60);
  EXPECT_EQ(m.GridCols, 80);
  // Building-type labels are indexed from 1: entries 1 to 42 hold code-first labels, and entry 43
  // stays empty, so exactly 42 types are loaded.
  EXPECT_EQ(m.BldTypeName[1], "01 Building type 1");
  EXPECT_EQ(m.BldTypeName[42], "42 Building type 42");
  EXPECT_EQ(m.BldTypeName[43], "");
  // ProfileLine(k, n) is the line the test folder writes for profile n of library k; libraries 1
  // to 4 fill the occupancy, hot-water, ventilation and lighting tables in that order.
  EXPECT_EQ(m.OccProfile[1], test::BaseFolder::ProfileLine(1, 1));
  EXPECT_EQ(m.HwProfile[24], test::BaseFolder::ProfileLine(2, 24));
  EXPECT_EQ(m.VentProfile[30], test::BaseFolder::ProfileLine(3, 30));
  EXPECT_EQ(m.LiteProfile[42], test::BaseFolder::ProfileLine(4, 42));
  EXPECT_EQ(m.LiteProfile[43], "");
  EXPECT_GE(m.CurrentYear, 2024);
  EXPECT_FALSE(m.TodayText.empty());
  // Unit system 1 is inch-pound and 2 is SI, matching the option texts checked in
  // shows_its_captions.
  EXPECT_EQ(m.UnitSystem, 1);
  EXPECT_TRUE(w->unitnum(1)->isChecked());
  EXPECT_FALSE(w->unitnum(2)->isChecked());
  EXPECT_TRUE(boxes.asked.empty());
  EXPECT_TRUE(endRequests.empty());
}

// Activation empties profile-number marks left from before, and a second activation must not rerun
// that work.
TEST_F(StartupWindow, clears_every_profile_mark_and_runs_its_initialisation_once) {
  mainform* w = NewStartup();
  Model().OccProfNo[50] = "50";
  Model().TempProfNo[1] = "1";
  ASSERT_TRUE(w->Form_Activate());
  EXPECT_EQ(Model().OccProfNo[50], "");
  EXPECT_EQ(Model().TempProfNo[1], "");
  // If the start-up work ran again, the second Form_Activate would put New_Project.inp back in
  // place of the kept name.
  Model().ProjectFile = "kept.inp";
  w->Form_Activate();
  EXPECT_EQ(Model().ProjectFile, "kept.inp");
}

TEST_F(StartupWindow, a_missing_or_unreadable_unit_default_selects_si_silently) {
  // Null stands for a removed file, and each other entry is written as the file's content; none of
  // them is a line whose leading number is one, so each gives SI without a box.
  for (const char* content : {static_cast<const char*>(nullptr), "", "2\r\n", "0", "abc"}) {
    // Each pass gets its own message recorder and a fresh session, so that state from one content
    // cannot carry into the next; the fixture's recorder is restored after the loop.
    test::ScriptedBoxes fresh;
    SetMessages(&fresh);
    ResetSession();
    if (content == nullptr) base.remove("temp/tavik$.unt");
    else base.write("temp/tavik$.unt", content);
    mainform* w = NewStartup();
    ASSERT_TRUE(w->Form_Activate());
    EXPECT_EQ(Model().UnitSystem, 2);
    EXPECT_TRUE(w->unitnum(2)->isChecked());
    EXPECT_FALSE(w->unitnum(1)->isChecked());
    EXPECT_TRUE(fresh.asked.empty());
  }
  SetMessages(&boxes);
}

TEST_F(StartupWindow, a_missing_installed_file_is_reported_by_name_and_ends_the_program) {
  // One type file and one profile library are removed in turn from a separate copy of the base
  // folder, and that copy becomes the current folder so that start-up reads from it.
  for (const char* file : {"btype/bdtype12.dat", "profiles/bprof4.dat"}) {
    test::BaseFolder other;
    other.remove(file);
    std::filesystem::current_path(other.dir());
    test::ScriptedBoxes fresh;
    SetMessages(&fresh);
    endRequests.clear();
    ResetSession();
    mainform* w = NewStartup();
    // A failed activation returns false, shows error 53 with the missing file's full path after a
    // blank line, and records one end request with the value 1.
    EXPECT_FALSE(w->Form_Activate());
    ASSERT_EQ(fresh.asked.size(), 1U) << file;
    EXPECT_EQ(fresh.asked[0].title, "Kalvano Error #  53");
    EXPECT_EQ(fresh.asked[0].text,
              "Bad file name, or some files are missing, or your input is not complete. "
              "Re-check your program input data.\n\n" + other.path(file).string());
    EXPECT_EQ(fresh.asked[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(endRequests, std::vector<int>{1});
    // The current folder goes back to the fixture's base before the copy is destroyed at the end
    // of the pass.
    std::filesystem::current_path(base.dir());
    ResetSession();
  }
  SetMessages(&boxes);
}

// The file holds SI and the click is on inch-pound; after Yes the file is rewritten as one
// CRLF-ended line and the new choice is stored in the model.
TEST_F(StartupWindow, a_unit_click_answered_yes_stores_the_default) {
  base.write("temp/tavik$.unt", "2\r\n");
  mainform* w = NewStartup();
  ASSERT_TRUE(w->Form_Activate());
  boxes.answers = {MsgAnswer::Yes};
  QTest::mouseClick(w->unitnum(1), Qt::LeftButton);
  ASSERT_EQ(boxes.asked.size(), 1U);
  EXPECT_EQ(boxes.asked[0].text, "Set I-P Units as the default?");
  EXPECT_EQ(boxes.asked[0].title, "Set Units");
  EXPECT_EQ(boxes.asked[0].icon, MsgIcon::Question);
  EXPECT_EQ(boxes.asked[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(base.read("temp/tavik$.unt"), "1\r\n");
  EXPECT_EQ(Model().UnitSystem, 1);
  EXPECT_TRUE(w->unitnum(1)->isChecked());
  EXPECT_FALSE(w->unitnum(2)->isChecked());
}

// After No the file keeps 1, yet the SI option stays checked, and Continue carries that choice
// into the model's unit system.
TEST_F(StartupWindow, a_unit_click_answered_no_leaves_the_file_yet_the_choice_holds) {
  base.write("temp/tavik$.unt", "1\r\n");
  mainform* w = NewStartup();
  ASSERT_TRUE(w->Form_Activate());
  boxes.answers = {MsgAnswer::No};
  QTest::mouseClick(w->unitnum(2), Qt::LeftButton);
  ASSERT_EQ(boxes.asked.size(), 1U);
  EXPECT_EQ(boxes.asked[0].text, "Set SI Units as the default?");
  EXPECT_EQ(base.read("temp/tavik$.unt"), "1\r\n");
  QTest::mouseClick(w->continueButton(), Qt::LeftButton);
  EXPECT_EQ(Model().UnitSystem, 2);
}

// The file starts without a line end; after Yes it holds 2 followed by CRLF, so the write replaces
// the whole content with the one-line form.
TEST_F(StartupWindow, clicking_the_selected_option_asks_again_and_yes_rewrites_the_file) {
  base.write("temp/tavik$.unt", "2");
  mainform* w = NewStartup();
  ASSERT_TRUE(w->Form_Activate());
  boxes.answers = {MsgAnswer::Yes};
  QTest::mouseClick(w->unitnum(2), Qt::LeftButton);
  ASSERT_EQ(boxes.asked.size(), 1U);
  EXPECT_EQ(boxes.asked[0].text, "Set SI Units as the default?");
  EXPECT_EQ(base.read("temp/tavik$.unt"), "2\r\n");
  EXPECT_TRUE(w->unitnum(2)->isChecked());
}

// Removing the temp folder leaves nowhere to write the default, so Yes is followed by a second box
// with error 76, while the clicked units still take effect.
TEST_F(StartupWindow, a_unit_default_that_cannot_be_written_is_reported) {
  std::filesystem::remove_all(base.path("temp"));
  mainform* w = NewStartup();
  ASSERT_TRUE(w->Form_Activate());
  boxes.answers = {MsgAnswer::Yes};
  QTest::mouseClick(w->unitnum(1), Qt::LeftButton);
  ASSERT_EQ(boxes.asked.size(), 2U);
  EXPECT_EQ(boxes.asked[1].title, "Kalvano Error #  76");
  EXPECT_EQ(Model().UnitSystem, 1);
}

// Continue titles the main menu with the project name and shows it, and it disables the start-up
// window while leaving it visible.
TEST_F(StartupWindow, continue_opens_the_main_menu_with_its_caption_and_disables_itself) {
  mainform* w = NewStartup();
  w->show();
  ASSERT_TRUE(w->Form_Activate());
  w->continue_Click();
  // The caption that Continue sets, before the main menu's own activation replaces it.
  EXPECT_EQ(MainMenu().windowTitle(), "-- New_Project.inp");
  EXPECT_TRUE(MainMenu().isVisible());
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->isEnabled());
  // It stays behind the main menu and the step windows: a click on it cannot raise it.
  ASSERT_NE(w->windowHandle(), nullptr);
  EXPECT_TRUE(w->windowHandle()->flags().testFlag(Qt::WindowStaysOnBottomHint));
  EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnBottomHint));
  // The stays-on-bottom flag is set on both the start-up widget and its native window, but not on
  // the main menu.
  EXPECT_FALSE(MainMenu().windowHandle()->flags().testFlag(Qt::WindowStaysOnBottomHint));
}

// "Continue >>" is the window's default button: Return or Enter goes on to the main menu with
// the focus on a unit option, as it opens.
TEST_F(StartupWindow, return_continues_wherever_the_focus_is) {
  // Both keys are tried, each on a new window that is made the active window before the key press.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "Enter");
    mainform* w = NewStartup();
    ASSERT_TRUE(test::MakeActive(w));
    EXPECT_TRUE(w->continueButton()->isDefault());
    // The focus is on a radio button, not on Continue, so the press goes on only because Continue
    // is the default button.
    w->unitnum(1)->setFocus(Qt::TabFocusReason);
    test::PressKey(key);
    EXPECT_TRUE(MainMenu().isVisible());
    EXPECT_FALSE(w->isEnabled());
    // The menu is hidden and the registration cleared before the delete, so the next pass cannot
    // reach the deleted window.
    MainMenu().hide();
    SetStartupWindow(nullptr);
    delete w;
  }
}

TEST_F(StartupWindow, continue_without_a_unit_asks_for_one_and_stays) {
  mainform* w = NewStartup();
  ASSERT_TRUE(w->Form_Activate());
  // The group is made non-exclusive first, because an exclusive Qt button group does not let its
  // checked button be unchecked.
  w->findChild<QButtonGroup*>()->setExclusive(false);
  w->unitnum(1)->setChecked(false);
  w->unitnum(2)->setChecked(false);
  w->continue_Click();
  ASSERT_EQ(boxes.asked.size(), 1U);
  EXPECT_EQ(boxes.asked[0].text, "Please select Units");
  EXPECT_EQ(boxes.asked[0].title, "Select Units");
  EXPECT_EQ(boxes.asked[0].icon, MsgIcon::Exclamation);
  // The window stays enabled, so the user can pick a unit and press Continue again.
  EXPECT_TRUE(w->isEnabled());
}

// Before any step is done, closing shows no box and records one end request with the value 0.
TEST_F(StartupWindow, closing_before_work_began_ends_the_program_at_once) {
  mainform* w = NewStartup();
  w->show();
  ASSERT_TRUE(w->Form_Activate());
  w->close();
  EXPECT_EQ(endRequests, std::vector<int>{0});
  EXPECT_TRUE(boxes.asked.empty());
}

TEST_F(StartupWindow, closing_after_a_step_was_done_is_refused_and_shows_the_main_menu) {
  mainform* w = NewStartup();
  w->show();
  ASSERT_TRUE(w->Form_Activate());
  w->continue_Click();
  MainMenu().hide();
  // Setting StepFlags[1] to 1 marks a step as done; with it set, the close is refused with a
  // warning and the hidden main menu is shown again.
  Model().StepFlags[1] = 1;
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(w->isVisible());
  ASSERT_EQ(boxes.asked.size(), 1U);
  EXPECT_EQ(boxes.asked[0].text,
            "You may only exit from the File menu on the Main menu screen, press OK");
  EXPECT_EQ(boxes.asked[0].title, "Exit Warning");
  EXPECT_EQ(boxes.asked[0].icon, MsgIcon::Exclamation);
  EXPECT_TRUE(MainMenu().isVisible());
  EXPECT_TRUE(endRequests.empty());
}

TEST_F(StartupWindow, keeps_its_frame_centred_whatever_its_size) {
  mainform* w = NewStartup();
  w->show();
  // One size larger and one smaller are tried, and the frame's centre must stay within two pixels
  // of the window's centre.
  for (QSize size : {QSize(1000, 700), QSize(760, 520)}) {
    w->resize(size);
    // Pending events are processed so that the resize and its re-layout take effect before the
    // frame's geometry is read.
    QCoreApplication::processEvents();
    const QPoint centre = w->Frame1()->geometry().center();
    EXPECT_LE(std::abs(centre.x() - w->rect().center().x()), 2) << size.width();
    EXPECT_LE(std::abs(centre.y() - w->rect().center().y()), 2) << size.height();
  }
}

TEST_F(StartupWindow, shows_its_captions) {
  mainform* w = NewStartup();
  EXPECT_EQ(w->windowTitle(), "KAL-VANO EC (Energy Compliance)");
  EXPECT_EQ(w->Frame1()->title(), "Start-up Menu");
  EXPECT_EQ(w->unitnum(1)->text(), "I-P Units");
  EXPECT_EQ(w->unitnum(2)->text(), "SI Units");
  EXPECT_EQ(w->continueButton()->text(), "Continue >>");
  for (const char* name : {"Label4", "Label6"}) {
    auto* label = w->findChild<QLabel*>(name);
    ASSERT_NE(label, nullptr) << name;
    EXPECT_EQ(label->text(), "KAL-VANO  ec");
  }
  EXPECT_EQ(w->findChild<QLabel*>("Label1")->text(), "[90.1-2007 ASHRAE Standard Defaults]");
  EXPECT_EQ(w->findChild<QLabel*>("Label7")->text(),
            "(Energy Compliance for Buildings, Professional Edition 6.5)");
}

}  // namespace
}  // namespace kalvano::shell
