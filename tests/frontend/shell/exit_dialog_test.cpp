// The exit dialog: "No" with and without unsaved results, "Cancel", and "OK".
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "frontend/model/project_file.h"
#include "frontend/shell/filepicker.h"
#include "frontend/shell/mainmenu.h"
#include "frontend/shell/projectinfo.h"
#include "frontend/shell/saveinput.h"
#include "frontend/shell/run/saveoutput.h"
#include "frontend/shell/warning.h"
#include "shell_test_support.h"

namespace kalvano::shell {
namespace {

class ExitDialogTest : public test::ShellTest {
 protected:
  void SetUp() override {
    test::ShellTest::SetUp();
    Model().AppDir = base.dir().string();
    // A project with a file of its own: its temporary zone files are to be deleted.
    Model().ProjectLoaded = 1;
    base.write("temp/temp1A.zon", "1\r\n");
    base.write("temp/temp2B.zon", "2\r\n");
    MainMenu().exititem_Click();
  }
  bool ZoneFilesKept() const {
    return base.exists("temp/temp1A.zon") && base.exists("temp/temp2B.zon");
  }
};

TEST_F(ExitDialogTest, shows_its_buttons) {
  warning& dialog = ExitDialog();
  EXPECT_EQ(dialog.okey()->text(), "OK");
  EXPECT_EQ(dialog.Command1()->text(), "No");
  EXPECT_EQ(dialog.cancel()->text(), "Cancel");
}

TEST_F(ExitDialogTest, no_without_results_deletes_the_zone_files_and_ends_the_program) {
  QPointer<warning> dialog = &ExitDialog();
  QTest::mouseClick(dialog->Command1(), Qt::LeftButton);
  EXPECT_TRUE(boxes.asked.empty());
  EXPECT_FALSE(base.exists("temp/temp1A.zon"));
  EXPECT_FALSE(base.exists("temp/temp2B.zon"));
  EXPECT_EQ(endRequests, std::vector<int>{0});
}

TEST_F(ExitDialogTest, no_with_saved_results_ends_the_program_without_a_question) {
  Model().ResultsExist = 1;
  Model().OutputSaved = 1;
  ExitDialog().Command1_Click();
  EXPECT_TRUE(boxes.asked.empty());
  EXPECT_EQ(endRequests, std::vector<int>{0});
}

TEST_F(ExitDialogTest, no_with_unsaved_results_asks_and_no_gives_them_up) {
  Model().ResultsExist = 1;
  boxes.answers = {MsgAnswer::No};
  ExitDialog().Command1_Click();
  ASSERT_EQ(boxes.asked.size(), 1U);
  EXPECT_EQ(boxes.asked[0].text,
            "The last simulation results have not been saved.  Do you wish to save them?");
  EXPECT_EQ(boxes.asked[0].title, "Save output");
  EXPECT_EQ(boxes.asked[0].icon, MsgIcon::None);
  EXPECT_EQ(boxes.asked[0].buttons, MsgButtons::YesNoCancel);
  EXPECT_FALSE(base.exists("temp/temp1A.zon"));
  EXPECT_EQ(endRequests, std::vector<int>{0});
}

TEST_F(ExitDialogTest, no_with_unsaved_results_then_cancel_keeps_running_with_the_dialog_closed) {
  Model().ResultsExist = 1;
  QPointer<warning> dialog = &ExitDialog();
  boxes.answers = {MsgAnswer::Cancel};
  dialog->Command1_Click();
  ASSERT_EQ(boxes.asked.size(), 1U);
  EXPECT_TRUE(endRequests.empty());
  EXPECT_TRUE(ZoneFilesKept());
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(Model().SaveOutOnExit, 0);
}

TEST_F(ExitDialogTest, no_with_unsaved_results_then_yes_hands_the_end_to_the_output_save) {
  Model().ResultsExist = 1;
  boxes.answers = {MsgAnswer::Yes};
  ExitDialog().Command1_Click();
  EXPECT_EQ(Model().SaveOutOnExit, 1);
  EXPECT_TRUE(endRequests.empty());
  EXPECT_TRUE(ZoneFilesKept());
  // The save-output dialog is open, without its Run button: its save ends the program, so
  // the program waits for it; its Cancel gives up the exit and the program takes input again.
  ASSERT_TRUE(SaveOutputDialogExists());
  EXPECT_TRUE(SaveOutputDialog().isVisible());
  EXPECT_FALSE(SaveOutputDialog().nosave()->isEnabled());
  EXPECT_EQ(QApplication::activeModalWidget(), &SaveOutputDialog());
  EXPECT_FALSE(MainMenu().isEnabled());
  QTest::mouseClick(SaveOutputDialog().cancelbuttton(), Qt::LeftButton);
  EXPECT_EQ(Model().SaveOutOnExit, 0);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(MainMenu().isEnabled());
  EXPECT_TRUE(endRequests.empty());
}

TEST_F(ExitDialogTest, cancel_closes_the_dialog_and_changes_nothing) {
  QPointer<warning> dialog = &ExitDialog();
  QTest::mouseClick(dialog->cancel(), Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->Label1()->text(), "");  // closed: the next Exit fills it afresh
  EXPECT_TRUE(endRequests.empty());
  EXPECT_TRUE(ZoneFilesKept());
  EXPECT_TRUE(boxes.asked.empty());
}

TEST_F(ExitDialogTest, a_fresh_project_keeps_its_zone_files_on_the_way_out) {
  // Nothing was loaded, saved, sketched or edited: there is nothing of the project to delete.
  Model().ProjectLoaded = 0;
  ExitDialog().Command1_Click();
  EXPECT_TRUE(ZoneFilesKept());
  EXPECT_EQ(endRequests, std::vector<int>{0});
}

TEST_F(ExitDialogTest, ok_is_enabled_with_and_without_a_project_file) {
  for (int16_t loaded : {0, 1}) {
    ExitDialog().close();
    Model().ProjectLoaded = loaded;
    MainMenu().exititem_Click();
    EXPECT_TRUE(ExitDialog().okey()->isEnabled()) << loaded;
  }
}

// While the question is up no other window takes input: a click on another window's OK does
// nothing, so no answer can end the program after an input change made meanwhile. Once the
// question is answered the program is as it was.
TEST_F(ExitDialogTest, while_the_question_is_up_no_other_window_takes_input) {
  ExitDialog().close();
  MainMenu().projectinformation_Click();
  projectinfo& info = ProjectInfoWindow();
  info.SetBoxText(0, "Changed while leaving");
  MainMenu().exititem_Click();
  EXPECT_EQ(QApplication::activeModalWidget(), &ExitDialog());
  EXPECT_FALSE(MainMenu().isEnabled());
  test::UserClick(info.ok());
  EXPECT_TRUE(boxes.asked.empty());
  EXPECT_EQ(Model().StepFlags[1], 0);
  EXPECT_EQ(Model().ProjectData[0], "");
  EXPECT_TRUE(info.isVisible());

  // Cancel: the question closes and every window takes input again.
  QTest::mouseClick(ExitDialog().cancel(), Qt::LeftButton);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(MainMenu().isEnabled());
  test::UserClick(info.ok());
  EXPECT_TRUE(Model().StepFlags[1] == 1 || !boxes.asked.empty()) << "the OK was not taken";
  EXPECT_TRUE(endRequests.empty());
}

// After New Project the question names the new project as the main menu's caption does, not
// the file that it replaced.
TEST_F(ExitDialogTest, after_new_project_the_question_names_the_new_project) {
  ExitDialog().close();
  Model().ProjectFile = Model().LastProjectFile = base.path("SampleProject.inp").string();
  boxes.answers = {MsgAnswer::Yes};
  MainMenu().newitem_Click();
  ASSERT_EQ(Model().ProjectLoaded, 0);
  MainMenu().exititem_Click();
  EXPECT_EQ(ExitDialog().Label1()->text(), "Save input changes to:");
  EXPECT_EQ(ExitDialog().Label2()->text(), "New_Project.inp ?");
  MainMenu().Form_Activate();
  EXPECT_EQ(MainMenu().windowTitle(), "-- New_Project.inp");
}

// Exit, OK on a project without a file of its own: the save dialog opens above the question
// and the program waits for both. Leaving the save dialog without a save gives up the exit:
// the question closes, nothing ends, and the program takes input again.
TEST_F(ExitDialogTest, leaving_the_save_dialog_of_the_exit_gives_up_the_exit) {
  struct Case {
    const char* what;
    void (*leave)(saveinputform&);
  };
  const Case cases[] = {
      {"Cancel", [](saveinputform& d) { QTest::mouseClick(d.cancelbuttton(), Qt::LeftButton); }},
      {"the close box", [](saveinputform& d) { d.close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExitDialog().close();
    Model().ProjectLoaded = 0;
    Model().StepFlags[2] = Model().StepFlags[4] = 1;  // weather and sketch done: it can be saved
    MainMenu().exititem_Click();
    QTest::mouseClick(ExitDialog().okey(), Qt::LeftButton);
    saveinputform& save = SaveDialog();
    ASSERT_TRUE(save.isVisible());
    EXPECT_TRUE(ExitDialog().isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), &save);
    // The question under the save dialog takes no answer meanwhile.
    test::UserClick(ExitDialog().Command1());
    EXPECT_TRUE(endRequests.empty());
    EXPECT_EQ(Model().EndAfterSave, 1);

    c.leave(save);
    EXPECT_FALSE(save.isVisible());
    EXPECT_FALSE(ExitDialog().isVisible());
    EXPECT_EQ(Model().EndAfterSave, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(MainMenu().isEnabled());
    EXPECT_EQ(save.windowModality(), Qt::NonModal);
    EXPECT_TRUE(endRequests.empty());
    EXPECT_TRUE(ZoneFilesKept());
  }
}

// Exit, OK saves only what Save Project File saves: in each state that the File menu's save
// refuses, OK gives the same message before anything is written or offered, and the question
// stays for "No" or "Cancel". The program goes on; no file and no save dialog appear.
TEST_F(ExitDialogTest, ok_refuses_what_save_project_file_refuses_before_anything_is_written) {
  struct Case {
    const char* state;
    int16_t loaded, weather, sketch, resketched;
    std::string_view text;
    const char* title;
  } cases[] = {
      {"a new project without weather or sketch", 0, 0, 0, 0, kWeatherBeforeSave, "Weather Data"},
      {"a new project with weather, without sketch", 0, 1, 0, 0, kSketchBeforeSave, "Building Sketch"},
      {"a re-sketched new project", 0, 1, 1, 1, kResketchedBeforeSave, "Error"},
      {"a re-sketched project from a file", 1, 1, 1, 1, kResketchedBeforeSave, "Error"},
  };
  base.write("sketch/bld_mtx.all", "Grid Size  : 60\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    model::ProjectModel& m = Model();
    m.ProjectLoaded = c.loaded;
    m.ProjectFile = base.path("lib.inp").string();
    m.StepFlags[2] = c.weather;
    m.StepFlags[4] = c.sketch;
    m.Resketched = c.resketched;
    boxes.asked.clear();
    MainMenu().saveinput_Click();
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked[0].text, c.text) << "Save Project File";
    EXPECT_FALSE(SaveDialog().isVisible());

    ExitDialog().close();
    boxes.asked.clear();
    MainMenu().exititem_Click();
    QTest::mouseClick(ExitDialog().okey(), Qt::LeftButton);
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked[0].text, c.text);
    EXPECT_EQ(boxes.asked[0].title, c.title);
    EXPECT_EQ(boxes.asked[0].icon, MsgIcon::Exclamation);
    EXPECT_FALSE(SaveDialog().isVisible());
    EXPECT_TRUE(ExitDialog().isVisible());
    EXPECT_EQ(Model().EndAfterSave, 0);
    EXPECT_FALSE(base.exists("lib.inp"));
    EXPECT_TRUE(endRequests.empty());
    EXPECT_TRUE(ZoneFilesKept());
    QTest::mouseClick(ExitDialog().cancel(), Qt::LeftButton);
    EXPECT_TRUE(MainMenu().isEnabled());
  }
}

// The road of a new project saved on the way out, when the file it would write is one the
// program could not open again (no weather station, as a weather step done and then emptied
// leaves it): the save says so in its own words, writes nothing, leaves the save dialog open
// and the program running, so that the user can mend the project or leave without saving.
TEST_F(ExitDialogTest, a_save_on_the_way_out_never_leaves_a_file_that_retrieve_refuses) {
  base.write("sketch/bld_mtx.all", "");
  model::ProjectModel& m = Model();
  m.ProjectLoaded = 0;
  m.StepFlags[2] = m.StepFlags[4] = 1;
  ExitDialog().close();
  MainMenu().exititem_Click();
  QTest::mouseClick(ExitDialog().okey(), Qt::LeftButton);
  saveinputform& save = SaveDialog();
  ASSERT_TRUE(save.isVisible());
  save.Picker()->SetFolder(base.dir().string());
  save.inputname()->setText("lib.inp");
  QTest::keyClick(save.inputname(), Qt::Key_Return);
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked[0].text.rfind(model::kUnprovedSaveLead, 0), 0u) << boxes.asked[0].text;
  EXPECT_NE(boxes.asked[0].text.find(base.path("lib.inp").string()), std::string::npos) << "names the file";
  EXPECT_EQ(boxes.asked[0].text.find("unable to open your input file"), std::string::npos);
  EXPECT_FALSE(base.exists("lib.inp"));
  EXPECT_TRUE(endRequests.empty());
  EXPECT_TRUE(save.isVisible());
  EXPECT_EQ(m.ProjectLoaded, 0);
  EXPECT_EQ(m.InputSaved, 0);
  QTest::mouseClick(save.cancelbuttton(), Qt::LeftButton);
  EXPECT_TRUE(endRequests.empty());
}

class ExitDialogOk : public ExitDialogTest {
 protected:
  void SetUp() override {
    ExitDialogTest::SetUp();
    // Every step done, as after reading the project's file, with its weather station.
    for (int i = 1; i <= 5; ++i) Model().StepFlags[static_cast<std::size_t>(i)] = 1;
    Model().WeatherBlock[2] = "722020" + std::string(50, ' ') + "25.8  80.3   5.0      7";
    // Its eight monthly rows, each of twelve values in six columns from column 8.
    const char* rows[] = {"DB Ave ", "Ave std", "DB Max ", "Max std", "DP Ave ", "DP std ", "SOLAR  ", "WIND   "};
    for (std::size_t r = 0; r < 8; ++r) {
      std::string row = rows[r];
      for (int month = 0; month < 12; ++month) row += "   5.0";
      Model().WeatherBlock[r + 4] = row;
    }
    base.write("sketch/bld_mtx.all", "");  // a sketch of no level yet
    Model().ProjectFile = base.path("house.inp").string();
    Model().WeatherSeed = ".5";
    Model().WeeksPerMonth = 2;
    Model().ProjectData[1] = "House";
  }
  std::string FirstLine() const {
    const std::string text = base.read("house.inp");
    return text.substr(0, text.find("\r\n"));
  }
};

TEST_F(ExitDialogOk, writes_the_project_back_with_the_current_unit_tag_and_ends) {
  Model().UnitSystem = 2;
  QTest::mouseClick(ExitDialog().okey(), Qt::LeftButton);
  for (const auto& box : boxes.asked) ADD_FAILURE() << box.text;
  ASSERT_TRUE(base.exists("house.inp"));
  EXPECT_EQ(FirstLine(), model::InputHeaderLine(".5", 2, "SI"));
  EXPECT_NE(base.read("house.inp").find("House"), std::string::npos);
  EXPECT_FALSE(base.exists("temp/temp1A.zon"));
  EXPECT_TRUE(boxes.asked.empty());
  EXPECT_EQ(endRequests, std::vector<int>{0});
}

TEST_F(ExitDialogOk, with_unsaved_results_writes_the_input_first_then_asks) {
  Model().UnitSystem = 1;
  Model().ResultsExist = 1;
  boxes.answers = {MsgAnswer::Cancel};
  ExitDialog().okey_Click();
  ASSERT_TRUE(base.exists("house.inp"));
  EXPECT_EQ(FirstLine(), model::InputHeaderLine(".5", 2, "IP"));
  ASSERT_EQ(boxes.asked.size(), 1U);
  EXPECT_EQ(boxes.asked[0].title, "Save output");
  EXPECT_TRUE(endRequests.empty());
  EXPECT_FALSE(ExitDialog().isVisible());
}

TEST_F(ExitDialogOk, a_failed_write_is_reported_and_the_program_goes_on) {
  Model().ProjectFile = base.path("no/such/folder/house.inp").string();
  ExitDialog().okey_Click();
  ASSERT_EQ(boxes.asked.size(), 1U);
  EXPECT_EQ(boxes.asked[0].title.rfind("Kalvano Error # ", 0), 0U);
  EXPECT_TRUE(endRequests.empty());
  EXPECT_TRUE(ZoneFilesKept());
}

}  // namespace
}  // namespace kalvano::shell
