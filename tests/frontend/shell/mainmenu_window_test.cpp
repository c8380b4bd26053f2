// The main menu window: captions, the enabling that its controls show, New Project, Exit and
// the help items.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <filesystem>
#include <functional>

#include "frontend/shell/learning.h"
#include "frontend/shell/mainmenu.h"
#include "frontend/shell/projectinfo.h"
#include "frontend/shell/retrieve.h"
#include "frontend/shell/saveinput.h"
#include "frontend/shell/widgets.h"
#include "frontend/shell/warning.h"
#include "shell_test_support.h"

namespace kalvano::shell {
namespace {

// Each test starts from the base shell state, with the application folder set to the test's
// temporary base folder and the project named "New_Project" with no extension. Titles and captions
// show that name until a test changes it.
class MainMenuWindow : public test::ShellTest {
 protected:
  void SetUp() override {
    test::ShellTest::SetUp();
    // The activation test relies on this value: Form_Activate makes the process's current folder
    // equal to base.dir().
    Model().AppDir = base.dir().string();
    Model().ProjectFile = "New_Project";
  }
};

using M = MenuItem;

// Both the captions and the shortcuts are compared as exact strings, so leading or trailing
// spaces, "&" markers and doubled "&&" must match character for character.
TEST_F(MainMenuWindow, carries_the_captions_and_shortcuts_of_its_steps_and_menus) {
  mainmenu& menu = MainMenu();
  const struct {
    M item;
    const char* caption;
  } steps[] = {
      {M::projectinformation, "1. Project Information"},
      {M::weatherdata, "2. Weather Data Selection"},
      {M::economicsdata, "3. Economic Parameters"},
      {M::buildingsketch, "4. Building Sketch Routine"},
      {M::zonedescription, "5. Zone Description Parameters"},
      {M::executerun, "6. Execute Energy Analysis"},
      {M::Picture1, "Retrieve a sample Kalvano project, SampleProject.inp"},
      {M::Picture2, "Retrieve output results from any previous project, anyfile.ot1"},
  };
  // Each step and sample picture is expected to be a QLabel. A control of another type makes
  // qobject_cast return null, and the test then crashes instead of failing.
  for (const auto& s : steps) {
    EXPECT_EQ(qobject_cast<QLabel*>(menu.Control(s.item))->text(), s.caption);
  }
  const struct {
    M item;
    const char* caption;
    const char* shortcut;
  } items[] = {
      {M::filemenu, "&File", ""},
      {M::newitem, "&New Project", "Ctrl+N"},
      {M::retrieveitem, "&Retrieve Old Project", "Ctrl+R"},
      {M::saveinput, "Save &Project File", "Ctrl+S"},
      {M::exititem, "E&xit", "Ctrl+X"},
      {M::runmenu, "&Analysis", ""},
      {M::runenergy1, "&Error Check Only", "Ctrl+E"},
      {M::runenergy2, "&Abbreviated Run", ""},
      {M::runenergy3, "Run with   A/C ", "Ctrl+A"},
      {M::runenergy4, "Run w/out A/C (&Passive)", "Ctrl+P"},
      {M::viewmenu, "&View Output", ""},
      {M::view6, "Tabular Results (Current)", ""},
      {M::view7, "Space Comfort Conditions", ""},
      {M::view8, "Weather Summary", ""},
      {M::view10, "Graphical Results (Current)", ""},
      {M::view12, "Retrieve Previous Output File", ""},
      {M::dtbase, "&Database", ""},
      {M::dbase1, "Wall/Roof/Floor Catalog", ""},
      {M::dbase2, "Window && Skylight Catalog", ""},  // "&&" shows one "&"
      {M::dbase3, "HVAC System Types", ""},
      {M::Helpmenu, "&Help", ""},
      {M::contentitem, "Content", ""},
      {M::introductionitem, "Introduction to KAL-VANO", ""},
      {M::learningitem, "Learning KAL-VANO", ""},
      {M::Licenseitem, "License Agreement", ""},
      {M::aboutitem, "About KAL-VANO", ""},
  };
  // Every listed item must be a QAction. An item with no shortcut gives an empty QKeySequence,
  // whose toString() is "", and that is what the "" entries expect.
  for (const auto& i : items) {
    auto* action = qobject_cast<QAction*>(menu.Control(i.item));
    ASSERT_NE(action, nullptr) << MenuItemName(i.item);
    EXPECT_EQ(action->text(), i.caption);
    EXPECT_EQ(action->shortcut().toString(), i.shortcut) << MenuItemName(i.item);
  }
  // The lambda is called at once and collects the titles of all group boxes in the window. The two
  // expected frame titles each begin with two spaces.
  const QStringList frames = [&] {
    QStringList titles;
    for (auto* box : menu.findChildren<QGroupBox*>()) titles << box->title();
    return titles;
  }();
  EXPECT_TRUE(frames.contains("  Main Menu"));
  EXPECT_TRUE(frames.contains("  First Time User?"));
}

TEST_F(MainMenuWindow, controls_show_the_created_state_with_windowless_items_disabled) {
  mainmenu& menu = MainMenu();
  // For every item index from 0 to kMenuItemCount - 1, the shown enabling must match what
  // ShownEnabled derives from CreatedEnabling(), and the visibility must be the negation of
  // ItemHidden.
  for (std::size_t i = 0; i < kMenuItemCount; ++i) {
    const auto item = static_cast<M>(i);
    EXPECT_EQ(menu.ControlEnabled(item), ShownEnabled(CreatedEnabling(), item))
        << MenuItemName(item);
    EXPECT_EQ(menu.ControlVisible(item), !ItemHidden(item)) << MenuItemName(item);
  }
  EXPECT_FALSE(menu.ControlEnabled(M::runmenu));
  EXPECT_TRUE(menu.ControlEnabled(M::exititem));
  EXPECT_TRUE(menu.ControlEnabled(M::projectinformation));
  // This fixture registers no opener for the weather window, unlike the keyboard tests, so step 2
  // is expected to stay greyed.
  EXPECT_FALSE(menu.ControlEnabled(M::weatherdata));  // its window comes later
}

TEST_F(MainMenuWindow, activation_sets_caption_and_current_folder_and_enables_the_run) {
  mainmenu& menu = MainMenu();
  // Moving to "/" first makes the next check prove that Form_Activate switched the current folder,
  // rather than finding it already there.
  std::filesystem::current_path("/");
  // With flags {0,1,1,0,1,1}, flag 3 is zero. Activation then enables the Analysis menu and step 6
  // but not step 5.
  Model().StepFlags = {0, 1, 1, 0, 1, 1};
  menu.Form_Activate();
  EXPECT_EQ(std::filesystem::current_path(), base.dir());
  // A ProjectFile with no extension ("New_Project") is shown as "-- New_Project.inp".
  EXPECT_EQ(menu.windowTitle(), "-- New_Project.inp");
  EXPECT_TRUE(menu.Enabling()[M::runmenu]);
  EXPECT_TRUE(menu.ControlEnabled(M::runmenu));
  EXPECT_TRUE(menu.Enabling()[M::executerun]);
  EXPECT_FALSE(menu.Enabling()[M::zonedescription]);

  Model().ProjectLoaded = 1;
  Model().ProjectFile = "/p/house.inp";
  // With every flag cleared, the run menu still reads enabled afterwards. Activation only turns
  // items on and leaves turning them off to New Project.
  Model().StepFlags = {};
  menu.Form_Activate();
  EXPECT_EQ(menu.windowTitle(), "-- /p/house.inp");
  EXPECT_TRUE(menu.Enabling()[M::runmenu]);  // activation never disables
}

TEST_F(MainMenuWindow, new_project_answered_no_changes_nothing) {
  mainmenu& menu = MainMenu();
  Model().StepFlags = {0, 1, 1, 1, 1, 1};
  menu.Form_Activate();
  // The scripted answer list feeds the next question box. Each box that is asked is recorded in
  // boxes.asked with its text, title, icon, buttons and beep count.
  boxes.answers = {MsgAnswer::No};
  menu.newitem_Click();
  ASSERT_EQ(boxes.asked.size(), 1U);
  EXPECT_EQ(boxes.asked[0].text,
            "Your current data will be lost if you have not saved it.  Do you still want to "
            "start a new project?");
  EXPECT_EQ(boxes.asked[0].title, "Warning...");
  EXPECT_EQ(boxes.asked[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(boxes.asked[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(boxes.asked[0].beepsBefore, 1);
  // After "No" the model is untouched: the file name, flag 3 and the run menu's enabling are all
  // as before.
  EXPECT_EQ(Model().ProjectFile, "New_Project");
  EXPECT_EQ(Model().StepFlags[3], 1);
  EXPECT_TRUE(menu.Enabling()[M::runmenu]);
}

TEST_F(MainMenuWindow, new_project_answered_yes_resets_the_project_and_disables_the_run) {
  mainmenu& menu = MainMenu();
  Model().StepFlags = {0, 1, 1, 1, 1, 1};
  Model().ResultsViewable = 1;
  Model().ProjectData[1] = "Old project";
  menu.Form_Activate();
  boxes.answers = {MsgAnswer::Yes};
  menu.newitem_Click();
  const auto& m = Model();
  // "Yes" resets the project. ProjectFile gets the ".inp" extension, LastProjectFile keeps the
  // bare name, the project data, all six step flags and ResultsViewable are cleared, and the five
  // run-related items go off in both the enabling table and the controls.
  EXPECT_EQ(m.ProjectFile, "New_Project.inp");
  EXPECT_EQ(m.LastProjectFile, "New_Project");
  EXPECT_EQ(m.ProjectData[1], "");
  EXPECT_EQ(m.StepFlags, (std::array<int16_t, 6>{}));
  EXPECT_EQ(m.ResultsViewable, 0);
  EXPECT_EQ(menu.windowTitle(), "-- New_Project.inp");
  for (M item : {M::zonedescription, M::Image5, M::runmenu, M::Image6, M::executerun}) {
    EXPECT_FALSE(menu.Enabling()[item]) << MenuItemName(item);
    EXPECT_FALSE(menu.ControlEnabled(item)) << MenuItemName(item);
  }
}

TEST_F(MainMenuWindow, new_project_asks_even_when_nothing_was_done) {
  // On a fresh model with nothing done, New Project still asks exactly one question before
  // resetting.
  MainMenu().newitem_Click();
  EXPECT_EQ(boxes.asked.size(), 1U);
}

TEST_F(MainMenuWindow, exit_fills_the_exit_dialog_labels_and_shows_it) {
  mainmenu& menu = MainMenu();
  Model().LastProjectFile = "/p/house.inp";
  Model().ProjectLoaded = 1;
  menu.exititem_Click();
  // ExitDialog() returns the same dialog each time. The second Exit below therefore reuses and
  // refills its labels.
  warning& dialog = ExitDialog();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.windowTitle(), "KALVANOec");
  EXPECT_EQ(dialog.Label1()->text(), "Save input changes to:");
  // With a loaded project, the second label is LastProjectFile followed by " ?".
  EXPECT_EQ(dialog.Label2()->text(), "/p/house.inp ?");

  // Saved input of a project without a file of its own: the second label stays.
  Model().ProjectLoaded = 0;
  // With ProjectLoaded 0 and InputSaved 1, only the first label is rewritten. The second keeps the
  // text from the previous opening.
  Model().InputSaved = 1;
  menu.exititem_Click();
  EXPECT_EQ(dialog.Label1()->text(), "Do you want to save your input ?");
  EXPECT_EQ(dialog.Label2()->text(), "/p/house.inp ?");
}

// Exit before anything was entered, saved or retrieved: no project file is named yet, and the
// dialog quotes no empty name.
TEST_F(MainMenuWindow, exit_with_nothing_entered_quotes_no_empty_name) {
  MainMenu().exititem_Click();
  warning& dialog = ExitDialog();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.Label1()->text(), "Do you want to save your input ?");
  // On a fresh model both flags are zero and no last file is set, so the second label is expected
  // to be empty.
  EXPECT_EQ(dialog.Label2()->text(), "");
}

TEST_F(MainMenuWindow, closing_from_the_window_manager_acts_as_file_exit) {
  mainmenu& menu = MainMenu();
  Model().LastProjectFile = "/p/house.inp";
  menu.show();
  // close() returns false: the close event is refused, the main menu stays up, and the Exit
  // question opens instead. No end request is recorded.
  EXPECT_FALSE(menu.close());
  EXPECT_TRUE(menu.isVisible());
  EXPECT_TRUE(ExitDialog().isVisible());
  EXPECT_EQ(ExitDialog().Label1()->text(), "Save input changes to:");
  EXPECT_TRUE(endRequests.empty());
}

TEST_F(MainMenuWindow, project_items_and_pictures_open_their_windows) {
  std::filesystem::create_directories(base.path("sample"));
  mainmenu& menu = MainMenu();
  // Emitting clicked() directly stands for a mouse click on the picture beside step 1. It must
  // load the Project Information window.
  emit qobject_cast<ClickLabel*>(menu.Control(M::Image1))->clicked();
  EXPECT_TRUE(ProjectInfoLoaded());
  ProjectInfoWindow().cancel_Click();
  qobject_cast<QAction*>(menu.Control(M::retrieveitem))->trigger();
  EXPECT_TRUE(RetrieveDialog().isVisible());
  RetrieveDialog().cancelbutton_Click();
  emit qobject_cast<ClickLabel*>(menu.Control(M::Picture1))->clicked();
  EXPECT_TRUE(SampleDialog().isVisible());
  // The sample dialog greys the main menu until its Cancel runs.
  EXPECT_FALSE(menu.isEnabled());
  SampleDialog().cancelbutton_Click();
  EXPECT_TRUE(menu.isEnabled());
  qobject_cast<QAction*>(menu.Control(M::saveinput))->trigger();
  // Without the weather step, Save Project File stops at a "Weather Data" box instead of opening
  // the save dialog.
  ASSERT_EQ(boxes.asked.size(), 1U);  // no weather step yet
  EXPECT_EQ(boxes.asked[0].title, "Weather Data");
}

// Each window that blocks the main menu, and each box, belongs to the window it blocks, so that
// the window manager keeps it above that window: a click on the greyed main menu must not bury
// the one window that takes input.
TEST_F(MainMenuWindow, every_blocking_window_belongs_to_the_window_it_blocks) {
  std::filesystem::create_directories(base.path("sample"));
  // The installed sample project is the file that the "after the sample dialog" case below
  // retrieves by name.
  base.install("sample/SampleProject.inp");
  mainmenu& menu = MainMenu();
  ShowModeless(&menu);
  // Window activation is asynchronous, so the test polls until the main menu is the active window
  // before opening anything over it.
  ASSERT_TRUE(test::WaitFor([&menu] { return QApplication::activeWindow() == &menu; }));
  struct Case {
    const char* what;
    std::function<void()> open;      // opens the blocking window
    std::function<QWidget*()> owner;  // the window it blocks
  };
  const Case dialogs[] = {
      {"retrieve", [&menu] { qobject_cast<QAction*>(menu.Control(M::retrieveitem))->trigger(); },
       [&menu] { return &menu; }},
      {"sample", [&menu] { emit qobject_cast<ClickLabel*>(menu.Control(M::Picture1))->clicked(); },
       [&menu] { return &menu; }},
  };
  for (const Case& c : dialogs) {
    SCOPED_TRACE(c.what);
    c.open();
    QWidget* dialog = QApplication::activeWindow();
    // The lambda re-reads the active window on each poll and stops once a window other than the
    // main menu is active. The dialog that was found is left in `dialog`.
    ASSERT_TRUE(test::WaitFor([&dialog, &menu] {
      dialog = QApplication::activeWindow();
      return dialog != nullptr && dialog != &menu;
    }));
    ASSERT_NE(dialog->windowHandle(), nullptr);
    // Ownership is checked on the native windows. The dialog's transient parent must be the main
    // menu's window handle.
    EXPECT_EQ(dialog->windowHandle()->transientParent(), c.owner()->windowHandle());
    EXPECT_FALSE(menu.isEnabled());
    // Both the retrieve and the sample dialog are closed through RetrieveWindow's Cancel handler,
    // and that handler must re-enable the main menu.
    static_cast<RetrieveWindow*>(dialog)->cancelbutton_Click();
    EXPECT_TRUE(menu.isEnabled());
  }

  // This local array is named `boxes`, so for the rest of this test it hides the fixture member of
  // the same name.
  const Case boxes[] = {
      {"over the main menu",
       [&menu] { qobject_cast<QAction*>(menu.Control(M::saveinput))->trigger(); },
       [&menu] { return &menu; }},
      {"over the retrieve dialog",
       [] {
         MainMenu().retrieveitem_Click();
         test::WaitFor([] { return QApplication::activeWindow() == &RetrieveDialog(); });
         RetrieveDialog().retrievefile()->setText("missing.inp");
         RetrieveDialog().okbutton_Click();
       },
       [] { return &RetrieveDialog(); }},
      // The sample dialog has just been hidden when its box shows.
      {"after the sample dialog",
       [] {
         MainMenu().Picture1_Click();
         test::WaitFor([] { return QApplication::activeWindow() == &SampleDialog(); });
         SampleDialog().retrievefile()->setText("SampleProject.inp");
         SampleDialog().okbutton_Click();
       },
       [&menu] { return &menu; }},
  };
  for (const Case& c : boxes) {
    SCOPED_TRACE(c.what);
    // FirstQtBox runs the opener and records the first message box it shows. That box must carry
    // text and be owned by the expected window's handle.
    const test::QtBox box = test::FirstQtBox(c.open);
    ASSERT_FALSE(box.text.isEmpty());
    EXPECT_EQ(box.owner, c.owner()->windowHandle());
  }
}

// Save Project File, from the File menu and from the Analysis menu of a project not yet
// saved: the save dialog blocks the main menu and belongs to it, as the retrieve dialog does.
TEST_F(MainMenuWindow, the_save_dialog_blocks_the_main_menu_as_the_retrieve_dialog_does) {
  mainmenu& menu = MainMenu();
  ShowModeless(&menu);
  ASSERT_TRUE(test::WaitFor([&menu] { return QApplication::activeWindow() == &menu; }));
  // Marking steps 2 and 4 done keeps Save Project File past its "Weather Data" box, so both
  // openers reach the save dialog.
  Model().StepFlags[2] = Model().StepFlags[4] = 1;
  const std::function<void()> opens[] = {
      [&menu] { qobject_cast<QAction*>(menu.Control(M::saveinput))->trigger(); },
      [&menu] { menu.runenergy_Click(3); },  // "No" to the run without saving first
  };
  for (const auto& open : opens) {
    open();
    saveinputform& dialog = SaveDialog();
    // If the dialog is missing, the failure message shows the text of the last question box, which
    // tells which box stopped the path.
    ASSERT_TRUE(dialog.isVisible()) << (boxes.asked.empty() ? "" : boxes.asked.back().text);
    ASSERT_NE(dialog.windowHandle(), nullptr);
    EXPECT_EQ(dialog.windowHandle()->transientParent(), menu.windowHandle());
    EXPECT_FALSE(menu.isEnabled());
    // The save dialog must use the same modality as the retrieve dialog, whatever that modality
    // is.
    EXPECT_EQ(dialog.windowModality(), RetrieveDialog().windowModality());
    // A real mouse click on Cancel checks the button's wiring as well as the handler.
    QTest::mouseClick(dialog.cancelbuttton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(menu.isEnabled());
  }
}

TEST_F(MainMenuWindow, help_items_show_their_file_in_the_viewer_with_their_caption) {
  const struct {
    // Each case calls one help handler through a member-function pointer on the main menu, so all
    // four share the same checks.
    void (mainmenu::*click)();
    const char* file;
    const char* caption;
  } cases[] = {
      {&mainmenu::introductionitem_Click, "helpinfo/mainhlp2.txt", "INTRODUCTION TO KAL-VANO EC"},
      {&mainmenu::learningitem_Click, "helpinfo/help1.txt", "Learning KAL-VANO"},
      {&mainmenu::Licenseitem_Click, "helpinfo/license.txt", "License agreement for KAL-VANO"},
      {&mainmenu::aboutitem_Click, "helpinfo/mainhlp1.txt", "KAL-VANO EC"},
  };
  for (const auto& c : cases) {
    // The file is written with CRLF line ends and the single byte 0xB0. The expected viewer text
    // has LF line ends and U+00B0, so the viewer must convert line ends and decode that byte as
    // Latin-1.
    base.write(c.file, std::string("Text of ") + c.file + "\r\nline two \xB0\r\n");
    (MainMenu().*c.click)();
    Learning& viewer = LearningWindow();
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.windowTitle(), c.caption);
    EXPECT_EQ(viewer.Text(), QString("Text of ") + c.file + "\nline two " + QChar(0xB0) + "\n");
  }
  // Showing help asks no question and leaves the main menu enabled.
  EXPECT_TRUE(boxes.asked.empty());
  EXPECT_TRUE(MainMenu().isEnabled());
}

TEST_F(MainMenuWindow, a_missing_help_file_is_reported_and_no_viewer_is_shown) {
  base.remove("helpinfo/license.txt");
  MainMenu().Licenseitem_Click();
  ASSERT_EQ(boxes.asked.size(), 1U);
  // The title is compared exactly, including the two spaces before the number.
  EXPECT_EQ(boxes.asked[0].title, "Kalvano Error #  53");
  // rfind with position 0 matches only at the start, so the message must begin with this sentence
  // and also name the missing file.
  EXPECT_EQ(boxes.asked[0].text.rfind("Bad file name, or some files are missing", 0), 0U);
  EXPECT_NE(boxes.asked[0].text.find("license.txt"), std::string::npos);
  EXPECT_FALSE(LearningWindow().isVisible());
}

}  // namespace
}  // namespace kalvano::shell
