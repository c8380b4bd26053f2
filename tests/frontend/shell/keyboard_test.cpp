// The shell's windows by keyboard: Tab and Return or Space on the main menu's steps, Escape
// in the dialogs, Return in the Exit question.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frontend/shell/content.h"
#include "frontend/shell/mainmenu.h"
#include "frontend/shell/openers.h"
#include "frontend/shell/projectinfo.h"
#include "frontend/shell/retrieve.h"
#include "frontend/shell/run/runoptions.h"
#include "frontend/shell/run/selectview.h"
#include "frontend/shell/saveinput.h"
#include "frontend/shell/session.h"
#include "frontend/shell/warning.h"
#include "frontend/shell/widgets.h"
#include "frontend/shell/windowing.h"
#include "shell_test_support.h"

namespace kalvano::shell {
namespace {

class Keyboard : public test::ShellTest {
 protected:
  void SetUp() override {
    test::ShellTest::SetUp();
    Model().AppDir = base.dir().string();
    Model().ProjectFile = "New_Project";
    std::filesystem::create_directories(base.path("sample"));
    // The steps whose windows live in other libraries open stand-ins that note the opening.
    for (const char* name : {"weather", "economics", "sketch"}) {
      RegisterWindowOpener(name, [this, name](int) { opened.emplace_back(name); });
    }
  }
  void TearDown() override {
    for (const char* name : {"weather", "economics", "sketch"}) RegisterWindowOpener(name, WindowOpener());
    test::ShellTest::TearDown();
  }

  std::vector<std::string> opened;
};

using M = MenuItem;

TEST_F(Keyboard, tab_goes_through_the_enabled_steps_and_the_sample_pictures_in_order) {
  mainmenu& menu = MainMenu();
  ASSERT_TRUE(test::MakeActive(&menu));
  std::vector<std::string> reached;
  QWidget* first = QApplication::focusWidget();
  ASSERT_NE(first, nullptr);
  reached.push_back(first->objectName().toStdString());
  for (int i = 0; i < 8; ++i) {
    test::PressKey(Qt::Key_Tab);
    const std::string name = QApplication::focusWidget()->objectName().toStdString();
    if (name == reached.front()) break;
    reached.push_back(name);
  }
  // Steps 5 and 6 wait for a project; the pictures beside the captions add no stop.
  const std::vector<std::string> expected{"projectinformation", "weatherdata", "economicsdata",
                                          "buildingsketch", "Picture1", "Picture2"};
  std::vector<std::string> enabledExpected;
  for (const std::string& name : expected) {
    if (menu.findChild<QWidget*>(QString::fromStdString(name))->isEnabled()) enabledExpected.push_back(name);
  }
  ASSERT_GE(enabledExpected.size(), 4U);
  EXPECT_EQ(reached, enabledExpected);
}

TEST_F(Keyboard, the_step_in_focus_shows_a_mark_once_tab_has_moved_the_focus) {
  mainmenu& menu = MainMenu();
  ASSERT_TRUE(test::MakeActive(&menu));
  auto* step = qobject_cast<ClickLabel*>(menu.Control(M::economicsdata));
  ASSERT_NE(step, nullptr);
  const QImage unfocused = step->grab().toImage();
  while (QApplication::focusWidget() != step) test::PressKey(Qt::Key_Tab);
  EXPECT_NE(step->grab().toImage(), unfocused);
  test::PressKey(Qt::Key_Tab);
  EXPECT_EQ(step->grab().toImage(), unfocused);
}

TEST_F(Keyboard, return_enter_or_space_opens_the_step_in_focus_and_a_disabled_one_stays_shut) {
  const struct {
    M step;
    Qt::Key key;
    const char* window;
  } cases[] = {
      {M::weatherdata, Qt::Key_Return, "weather"},
      {M::economicsdata, Qt::Key_Space, "economics"},
      {M::weatherdata, Qt::Key_Enter, "weather"},
  };
  mainmenu& menu = MainMenu();
  ASSERT_TRUE(test::MakeActive(&menu));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    opened.clear();
    auto* step = qobject_cast<QWidget*>(menu.Control(c.step));
    step->setFocus(Qt::TabFocusReason);
    test::PressKey(c.key);
    EXPECT_EQ(opened, std::vector<std::string>{c.window});
  }
  // Step 1's own window.
  qobject_cast<QWidget*>(menu.Control(M::projectinformation))->setFocus(Qt::TabFocusReason);
  test::PressKey(Qt::Key_Return);
  ASSERT_TRUE(ProjectInfoLoaded());
  EXPECT_TRUE(ProjectInfoWindow().isVisible());
  // A key that a step does not take does nothing; nor does a step that is greyed.
  ASSERT_TRUE(test::MakeActive(&menu));
  auto* step = qobject_cast<ClickLabel*>(menu.Control(M::economicsdata));
  step->setFocus(Qt::TabFocusReason);
  opened.clear();
  test::PressKey(Qt::Key_A);
  step->setEnabled(false);
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  QApplication::sendEvent(step, &space);
  EXPECT_TRUE(opened.empty());
}

TEST_F(Keyboard, the_database_menu_has_its_alt_key) {
  mainmenu& menu = MainMenu();
  const auto* database = qobject_cast<QAction*>(menu.Control(M::dtbase));
  ASSERT_NE(database, nullptr);
  EXPECT_EQ(QKeySequence::mnemonic(database->text()), QKeySequence(Qt::ALT | Qt::Key_D));
  // No other menu of the bar has that key.
  for (M other : {M::filemenu, M::runmenu, M::viewmenu, M::Helpmenu}) {
    EXPECT_NE(QKeySequence::mnemonic(qobject_cast<QAction*>(menu.Control(other))->text()),
              QKeySequence(Qt::ALT | Qt::Key_D));
  }
}

// A key held with Alt, Ctrl or Meta is a shortcut, even where the system gives it the text of
// the plain key: no typed character that a box's filter would refuse.
TEST_F(Keyboard, a_key_held_with_alt_ctrl_or_meta_is_no_typed_character) {
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    char32_t typed;
  } cases[] = {
      {Qt::Key_H, Qt::NoModifier, "h", U'h'},
      {Qt::Key_H, Qt::ShiftModifier, "H", U'H'},
      {Qt::Key_5, Qt::KeypadModifier, "5", U'5'},
      {Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
      {Qt::Key_Return, Qt::NoModifier, "\r", 13},
      {Qt::Key_H, Qt::AltModifier, "h", 0},
      {Qt::Key_P, Qt::AltModifier | Qt::ShiftModifier, "P", 0},
      {Qt::Key_H, Qt::ControlModifier, "h", 0},
      {Qt::Key_H, Qt::MetaModifier, "h", 0},
      {Qt::Key_Return, Qt::AltModifier, "\r", 0},
      {Qt::Key_Backspace, Qt::ControlModifier, "\b", 0},
      {Qt::Key_Tab, Qt::NoModifier, "\t", 0},
  };
  for (const auto& c : cases) {
    const QKeyEvent key(QEvent::KeyPress, c.key, c.modifiers, QString::fromLatin1(c.text));
    EXPECT_EQ(KeyCharacter(&key), c.typed) << QKeySequence(c.key | c.modifiers).toString().toStdString();
  }
}

// The save dialog opens with the focus in its file-name box and the name selected, each
// time it opens: the letters typed first name the file.
TEST_F(Keyboard, the_save_dialog_opens_with_the_focus_in_its_file_name_box) {
  Model().ProjectLoaded = 1;
  Model().ProjectFile = base.path("office.inp").string();
  saveinputform& dialog = SaveDialog();
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    ASSERT_TRUE(test::MakeActive(&MainMenu()));  // opened from the main menu
    ShowModeless(&dialog);
    ASSERT_TRUE(test::MakeActive(&dialog));
    EXPECT_EQ(QApplication::focusWidget(), dialog.inputname());
    EXPECT_EQ(dialog.inputname()->selectedText(), dialog.inputname()->text());
    QTest::keyClicks(QApplication::focusWidget(), "school");
    EXPECT_EQ(dialog.inputname()->text(), "school");
    // The focus moved on before the dialog closes.
    test::PressKey(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), dialog.inputname());
    dialog.cancelbuttton_Click();
  }
}

// The names of the controls that Tab reaches in turn from `first` until it comes back.
std::vector<std::string> TabCycle(QWidget* first) {
  first->setFocus(Qt::TabFocusReason);
  std::vector<std::string> reached{first->objectName().toStdString()};
  for (int i = 0; i < 60; ++i) {
    test::PressKey(Qt::Key_Tab);
    QWidget* now = QApplication::focusWidget();
    if (now == first || now == nullptr) break;
    reached.push_back(now->objectName().toStdString());
  }
  return reached;
}

// Tab follows the layout, top to bottom and left to right: in Project Information "Get
// Weather" stands beside the location and each line's right box beside its left one; in the
// save dialog the folders stand left of the files.
TEST_F(Keyboard, tab_follows_the_layout_of_project_information_and_the_save_dialog) {
  RegisterWindowOpener(window::weather, [](int) {});
  MainMenu().projectinformation_Click();
  projectinfo& info = ProjectInfoWindow();
  ASSERT_TRUE(test::MakeActive(&info));
  const std::vector<std::string> infoOrder{
      "projectid(0)", "projectid(1)", "projectid(2)", "projectid(3)", "getweather",  "projectid(4)",
      "projectid(5)", "projectid(6)", "projectid(7)", "projectid(8)", "projectid(10)", "projectid(9)",
      "projectid(11)", "Text1",       "ok",           "cancel",       "undobutton"};
  EXPECT_EQ(TabCycle(info.projectid(0)), infoOrder);
  info.hide();
  saveinputform& dialog = SaveDialog();
  ShowModeless(&dialog);
  ASSERT_TRUE(test::MakeActive(&dialog));
  const std::vector<std::string> saveOrder{"Text1",  "Dir1",     "File1", "inputname",
                                           "savetype(1)", "okbutton", "cancelbuttton"};
  EXPECT_EQ(TabCycle(dialog.Text1()), saveOrder);
  dialog.cancelbuttton_Click();
}

// Escape does what each dialog's Cancel or closing button does: the dialog goes, and the main
// menu that it blocked takes input again.
TEST_F(Keyboard, escape_closes_each_dialog_as_its_cancel_or_closing_button_does) {
  struct Case {
    const char* what;
    std::function<QWidget*()> open;
  };
  mainmenu& menu = MainMenu();
  const Case cases[] = {
      {"Retrieve", [&menu] {
         menu.retrieveitem_Click();
         return static_cast<QWidget*>(&RetrieveDialog());
       }},
      {"Sample", [&menu] {
         menu.Picture1_Click();
         return static_cast<QWidget*>(&SampleDialog());
       }},
      {"View Output picker", [] {
         ViewOutputPicker().Open(false);
         return static_cast<QWidget*>(&ViewOutputPicker());
       }},
      {"Save Project File", [] {
         ShowModeless(&SaveDialog());
         return static_cast<QWidget*>(&SaveDialog());
       }},
      {"Project Information", [&menu] {
         menu.projectinformation_Click();
         return static_cast<QWidget*>(&ProjectInfoWindow());
       }},
      {"Exit question", [&menu] {
         menu.exititem_Click();
         return static_cast<QWidget*>(&ExitDialog());
       }},
      {"Help contents", [] {
         ShowContent();
         return static_cast<QWidget*>(&ContentWindow());
       }},
      {"Run choice", [] { return static_cast<QWidget*>(&ShowRunOptions()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowModeless(&menu);
    QWidget* window = c.open();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(test::MakeActive(window));
    test::PressKey(Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(menu.isEnabled());
    EXPECT_TRUE(endRequests.empty());
  }
}

// "Building Type" of Project Information opens by Alt+B, a letter that no other control of
// the window has; Escape in the open menu closes the menu only, and then Cancel's Escape the
// window. So does Escape in a box's own menu.
TEST_F(Keyboard, building_type_opens_by_its_alt_key_and_escape_closes_only_the_open_menu) {
  MainMenu().projectinformation_Click();
  projectinfo& info = ProjectInfoWindow();
  ASSERT_TRUE(test::MakeActive(&info));
  const QKeySequence altB(Qt::ALT | Qt::Key_B);
  EXPECT_EQ(QKeySequence::mnemonic(info.btype()->title()), altB);
  for (const QAbstractButton* button : info.findChildren<QAbstractButton*>()) {
    EXPECT_NE(QKeySequence::mnemonic(button->text()), altB) << button->text().toStdString();
  }
  for (const QLabel* label : info.findChildren<QLabel*>()) {
    EXPECT_NE(QKeySequence::mnemonic(label->text()), altB) << label->text().toStdString();
  }
  for (const QMenu* menu : info.findChildren<QMenu*>()) {
    if (menu != info.btype()) {
      EXPECT_NE(QKeySequence::mnemonic(menu->title()), altB);
    }
  }
  QTest::keyClick(&info, Qt::Key_B, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&info] { return QApplication::activePopupWidget() == info.btype(); }));
  QTest::keyClick(info.btype(), Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
  EXPECT_TRUE(info.isVisible());
  // A box's own menu (the focus in the box leaves the menu bar).
  QLineEdit* box = info.projectid(1);
  box->setFocus();
  const QPoint middle = box->rect().center();
  QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, middle, box->mapToGlobal(middle));
  QApplication::sendEvent(box, &menuEvent);
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr);
  QTest::keyClick(popup, Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
  EXPECT_TRUE(info.isVisible());
  ASSERT_TRUE(test::MakeActive(&info));
  test::PressKey(Qt::Key_Escape);
  EXPECT_FALSE(info.isVisible());
}

// The Exit question answers Return as the program's other questions do: with its first
// button, OK, in focus as it opens; Tab moves that to the next button.
TEST_F(Keyboard, return_in_the_exit_question_is_ok_and_then_the_button_in_focus) {
  mainmenu& menu = MainMenu();
  menu.exititem_Click();
  warning& question = ExitDialog();
  ASSERT_TRUE(test::MakeActive(&question));
  EXPECT_TRUE(question.okey()->isDefault());
  EXPECT_EQ(QApplication::focusWidget(), question.okey());
  test::PressKey(Qt::Key_Tab);
  test::PressKey(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), question.cancel());
  test::PressKey(Qt::Key_Return);
  EXPECT_FALSE(question.isVisible());
  EXPECT_TRUE(endRequests.empty());
  // Asked again, Return is OK: a project without a file (its weather and sketch done) goes to
  // the save dialog.
  Model().ProjectLoaded = 0;
  Model().StepFlags[2] = Model().StepFlags[4] = 1;
  menu.exititem_Click();
  ASSERT_TRUE(test::MakeActive(&question));
  test::PressKey(Qt::Key_Return);
  EXPECT_TRUE(SaveDialog().isVisible());
  EXPECT_TRUE(endRequests.empty());
}

}  // namespace
}  // namespace kalvano::shell
