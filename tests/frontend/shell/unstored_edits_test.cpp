// Editing windows and the Exit: a window tells whether it holds changes that its OK has not
// stored, compared with what it loaded, and the Exit names the shown ones and lets the user go
// back to them before anything is saved or ended.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "frontend/shell/editwatch.h"
#include "frontend/shell/mainform.h"
#include "frontend/shell/mainmenu.h"
#include "frontend/shell/menucore.h"
#include "frontend/shell/projectinfo.h"
#include "frontend/shell/warning.h"
#include "frontend/shell/widgets.h"
#include "shell_test_support.h"
#include "tests/frontend/shell/edit_ways_support.h"

namespace kalvano::shell {
namespace {

// A small editing window: a box, a read-only box, a check box, a Y/N switch and a dialog of
// its own with a box.
struct SmallWindow {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QLineEdit* box = new QLineEdit("10", window.get());
  QLineEdit* shown = new QLineEdit("read out", window.get());
  QCheckBox* check = new QCheckBox("on", window.get());
  ClickLabel* yesNo = new ClickLabel("N", window.get());
  QDialog* dialog = new QDialog(window.get());
  QLineEdit* dialogBox = new QLineEdit("in the dialog", dialog);

  SmallWindow() {
    shown->setReadOnly(true);
    window->setWindowTitle("Small Data -- /home/user/house.inp");
    MarkEditsLoaded(window.get());
  }
};

TEST(FieldTexts, a_change_of_each_kind_of_field_is_held_until_it_is_taken_back) {
  struct Case {
    const char* what;
    std::function<void(SmallWindow&)> change, back;
  };
  const Case cases[] = {
      {"a typed box", [](SmallWindow& w) { QTest::keyClicks(w.box, "5"); },
       [](SmallWindow& w) { w.box->setText("10"); }},
      {"a check box", [](SmallWindow& w) { w.check->click(); }, [](SmallWindow& w) { w.check->click(); }},
      {"a Y/N switch", [](SmallWindow& w) { w.yesNo->setText("Y"); },
       [](SmallWindow& w) { w.yesNo->setText("N"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallWindow w;
    EXPECT_FALSE(HoldsUnstoredEdits(w.window.get()));
    c.change(w);
    EXPECT_TRUE(HoldsUnstoredEdits(w.window.get()));
    c.back(w);
    EXPECT_FALSE(HoldsUnstoredEdits(w.window.get()));
  }
}

TEST(FieldTexts, read_only_boxes_and_the_boxes_of_another_window_are_not_the_windows_fields) {
  SmallWindow w;
  w.shown->setText("a count the window shows");
  w.dialogBox->setText("typed in the dialog");
  EXPECT_FALSE(HoldsUnstoredEdits(w.window.get()));
  // What a window holds after its OK stored it is marked again: nothing is left unstored.
  QTest::keyClicks(w.box, "5");
  MarkEditsLoaded(w.window.get());
  EXPECT_FALSE(HoldsUnstoredEdits(w.window.get()));
}

TEST(FieldTexts, a_window_with_a_test_of_its_own_is_asked_by_it) {
  QWidget window;
  bool edited = false;
  WatchEdits(&window, [&edited] { return edited; });
  EXPECT_FALSE(HoldsUnstoredEdits(&window));
  edited = true;
  EXPECT_TRUE(HoldsUnstoredEdits(&window));
  QWidget plain;
  EXPECT_FALSE(HoldsUnstoredEdits(&plain)) << "a window that edits nothing holds nothing";
}

TEST(FieldTexts, a_window_is_named_by_its_caption_without_the_project_file) {
  QWidget window;
  for (const auto& [caption, name] : std::initializer_list<std::pair<const char*, const char*>>{
           {"Economics Data -- /home/user/a -- b/house.inp", "Economics Data -- /home/user/a"},
           {"Zone Description -- /home/user/house.inp", "Zone Description"},
           {"KAL-VANO -- Building Sketch -- house.inp", "KAL-VANO -- Building Sketch"},
           {"Demand Charge", "Demand Charge"}}) {
    window.setWindowTitle(caption);
    EXPECT_EQ(WindowName(&window), name) << caption;
  }
}

class UnstoredEditsAtExit : public test::ShellTest {
 protected:
  void SetUp() override {
    test::ShellTest::SetUp();
    Model().AppDir = base.dir().string();
    Model().ProjectLoaded = 1;
    Model().StepFlags[1] = 1;
    Model().ProjectData[1] = "House";
    MainMenu().show();
  }
  // Project Information with a name typed over the stored one, as the user types it.
  projectinfo& TypedInProjectInfo() {
    MainMenu().projectinformation_Click();
    projectinfo& info = ProjectInfoWindow();
    EXPECT_TRUE(test::MakeActive(&info));
    info.projectid(1)->selectAll();
    QTest::keyClicks(info.projectid(1), "Cottage");
    EXPECT_EQ(info.BoxText(1), "Cottage");
    return info;
  }
};

TEST_F(UnstoredEditsAtExit, without_a_change_in_an_open_window_the_exit_asks_its_question) {
  MainMenu().projectinformation_Click();
  ASSERT_TRUE(ProjectInfoWindow().isVisible());
  test::ChooseExit();
  EXPECT_TRUE(boxes.asked.empty());
  EXPECT_TRUE(ExitDialog().isVisible());
}

// Each answer: Yes goes back to the window, Cancel (or closing the box) stays, and only No goes
// on with the exit. The typed text is kept on every way back, and nothing was stored or ended.
TEST_F(UnstoredEditsAtExit, exit_names_the_window_and_only_no_goes_on_without_its_changes) {
  struct Case {
    MsgAnswer answer;
    bool exitAsked;
  };
  for (const Case c : {Case{MsgAnswer::Yes, false}, Case{MsgAnswer::Cancel, false}, Case{MsgAnswer::No, true}}) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    boxes.asked.clear();
    projectinfo& info = TypedInProjectInfo();
    boxes.answers = {c.answer};
    test::ChooseExit();
    ASSERT_EQ(boxes.asked.size(), 1U);
    EXPECT_EQ(boxes.asked[0].text,
              "The window \"Project Information\" holds changes that its \"OK\" button has not stored.\n\n"
              "Go back to it?  (No: exit without them.)");
    EXPECT_EQ(boxes.asked[0].title, "Exit");
    EXPECT_EQ(boxes.asked[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(boxes.asked[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(ExitDialog().isVisible(), c.exitAsked);
    EXPECT_TRUE(info.isVisible());
    EXPECT_EQ(info.BoxText(1), "Cottage");
    EXPECT_EQ(Model().ProjectData[1], "House");
    EXPECT_TRUE(endRequests.empty());
    if (c.answer == MsgAnswer::Yes) {
      EXPECT_TRUE(test::WaitFor([&info] { return info.isActiveWindow(); }, 5000))
          << "the window is brought to the front";
    }
    ExitDialog().close();
  }
}

// Back in the window, its OK stores the change: the next Exit asks nothing more. Its Cancel
// drops the change, which is what Cancel means: the Exit asks nothing either.
TEST_F(UnstoredEditsAtExit, once_the_windows_ok_or_cancel_ran_the_exit_asks_nothing_more) {
  struct Case {
    const char* what;
    void (*leave)(projectinfo&);
    const char* stored;
  };
  const Case cases[] = {
      {"OK", [](projectinfo& w) { QTest::mouseClick(w.ok(), Qt::LeftButton); }, "Cottage"},
      {"Cancel", [](projectinfo& w) { QTest::mouseClick(w.cancel(), Qt::LeftButton); }, "House"},
      {"Escape", [](projectinfo&) { test::PressKey(Qt::Key_Escape); }, "House"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Model().ProjectData[1] = "House";
    c.leave(TypedInProjectInfo());
    boxes.asked.clear();
    test::ChooseExit();
    EXPECT_TRUE(boxes.asked.empty());
    EXPECT_TRUE(ExitDialog().isVisible());
    EXPECT_EQ(Model().ProjectData[1], c.stored);
    ExitDialog().close();
  }
}

// A box of Project Information changed by its menu or by a key that types no character is a
// change as a typed one is; going through the boxes by Tab is none.
TEST_F(UnstoredEditsAtExit, project_information_counts_every_way_of_changing_a_box_and_no_tab) {
  for (const test::EditWay way : test::EditWays()) {
    SCOPED_TRACE(test::EditWayName(way));
    MainMenu().projectinformation_Click();
    projectinfo& info = ProjectInfoWindow();
    test::RemoveLastCharacter(info.projectid(1), way);
    EXPECT_EQ(info.BoxText(1), "Hous");
    boxes.asked.clear();
    boxes.answers = {MsgAnswer::Yes};
    test::ChooseExit();
    test::ExpectExitWentBackTo(boxes, endRequests, "Project Information");
    QTest::mouseClick(info.cancel(), Qt::LeftButton);
  }
  MainMenu().projectinformation_Click();
  projectinfo& info = ProjectInfoWindow();
  ASSERT_TRUE(test::MakeActive(&info));
  info.projectid(0)->setFocus();
  for (int k = 0; k < 40; ++k) test::PressKey(Qt::Key_Tab);
  boxes.asked.clear();
  test::ChooseExit();
  EXPECT_TRUE(boxes.asked.empty()) << boxes.asked.front().text;
  EXPECT_TRUE(ExitDialog().isVisible());
  ExitDialog().close();
}

// The window refills its boxes from the project as it comes to the front again; a box the user
// has changed keeps the change, so going back to the window drops nothing.
TEST_F(UnstoredEditsAtExit, project_information_keeps_a_typed_box_as_it_is_activated_again) {
  projectinfo& info = TypedInProjectInfo();
  Model().ProjectData[8] = " 1200";  // a new sketch's floor area, meanwhile
  info.Form_Activate();
  EXPECT_EQ(info.BoxText(1), "Cottage");
  EXPECT_EQ(info.BoxText(8), " 1200");
  EXPECT_TRUE(HoldsUnstoredEdits(&info));
}

TEST_F(UnstoredEditsAtExit, several_windows_are_named_in_one_question) {
  TypedInProjectInfo();
  SmallWindow small;
  small.window->show();
  QTest::keyClicks(small.box, "5");
  SmallWindow hidden;  // a window not shown is not asked
  QTest::keyClicks(hidden.box, "5");
  test::ChooseExit();
  ASSERT_EQ(boxes.asked.size(), 1U);
  const std::string& text = boxes.asked[0].text;
  EXPECT_EQ(text.rfind("These windows hold changes that the button named beside each has not stored:\n", 0), 0U)
      << text;
  EXPECT_NE(text.find("\n    Project Information: \"OK\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n    Small Data\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Small Data", text.find("Small Data") + 1), std::string::npos) << text;
  EXPECT_NE(text.find("Go back to them?  (No: exit without them.)"), std::string::npos) << text;
  EXPECT_FALSE(ExitDialog().isVisible());
}

// The question names the button that stores each window's changes by the window's own label:
// the one the window names, else its "OK"; a window with neither is named without a button.
TEST_F(UnstoredEditsAtExit, the_question_names_each_windows_storing_button_as_labelled) {
  SmallWindow plain, withOk, named;
  new QPushButton("&OK", withOk.window.get());
  auto* back = new QPushButton("<< &Back", named.window.get());
  new QPushButton("OK", named.window.get());
  NameStoringButton(named.window.get(), back);
  new QPushButton("OK", plain.dialog);  // the dialog's, not the window's
  const struct {
    SmallWindow* window;
    const char* says;
  } cases[] = {
      {&plain, "holds changes that it has not stored."},
      {&withOk, "holds changes that its \"OK\" button has not stored."},
      {&named, "holds changes that its \"<< Back\" button has not stored."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    const std::string question = UnstoredEditsQuestion({c.window->window.get()});
    EXPECT_NE(question.find(c.says), std::string::npos) << question;
  }
  const std::string both = UnstoredEditsQuestion({withOk.window.get(), named.window.get()});
  EXPECT_NE(both.find("\n    Small Data: \"OK\"\n    Small Data: \"<< Back\"\n"), std::string::npos) << both;
}

// The main menu's close box goes the way of File > Exit; the start-up window's close box, which
// ends the program at once while no step is done, asks first as well.
TEST_F(UnstoredEditsAtExit, the_close_boxes_that_end_the_program_ask_first) {
  TypedInProjectInfo();
  MainMenu().close();
  ASSERT_EQ(boxes.asked.size(), 1U);
  EXPECT_FALSE(ExitDialog().isVisible());

  Model().StepFlags = {};
  auto* startup = new mainform;
  SetStartupWindow(startup);
  boxes.asked.clear();
  startup->close();
  ASSERT_EQ(boxes.asked.size(), 1U);
  EXPECT_TRUE(endRequests.empty());
  boxes.answers = {MsgAnswer::No};
  startup->close();
  EXPECT_EQ(endRequests, std::vector<int>{0});
}

// While the Exit question is up the main menu waits greyed: each of the six steps, caption and
// picture, is drawn as the others are, as disabled, whatever its colour when it can be chosen.
TEST_F(UnstoredEditsAtExit, while_the_exit_question_is_up_every_step_is_drawn_greyed_alike) {
  mainmenu& menu = MainMenu();
  const MenuItem pictures[] = {MenuItem::Image1, MenuItem::Image2, MenuItem::Image3,
                               MenuItem::Image4, MenuItem::Image5, MenuItem::Image6};
  const MenuItem captions[] = {MenuItem::projectinformation, MenuItem::weatherdata, MenuItem::economicsdata,
                               MenuItem::buildingsketch, MenuItem::zonedescription, MenuItem::executerun};
  menu.EnableItems({MenuItem::zonedescription, MenuItem::Image5, MenuItem::executerun, MenuItem::Image6});
  // A tile's colour, at its left edge, half-way down: off the digit.
  const auto tile = [&menu](MenuItem item) {
    auto* picture = qobject_cast<QWidget*>(menu.Control(item));
    return picture->grab().toImage().pixelColor(4, picture->height() / 2);
  };
  // The darkest colour of a caption's text.
  const auto ink = [&menu](MenuItem item) {
    const QImage image = qobject_cast<QWidget*>(menu.Control(item))->grab().toImage();
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) darkest = std::min(darkest, qGray(image.pixel(x, y)));
    }
    return darkest;
  };
  EXPECT_NE(tile(MenuItem::Image6), tile(MenuItem::Image1)) << "each step has its colour";

  menu.exititem_Click();
  ASSERT_TRUE(ExitDialog().isVisible());
  ASSERT_FALSE(menu.isEnabled());
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_FALSE(menu.ControlEnabled(pictures[i]));
    EXPECT_FALSE(menu.ControlEnabled(captions[i]));
    EXPECT_EQ(tile(pictures[i]), tile(MenuItem::Image1));
    EXPECT_EQ(ink(captions[i]), ink(MenuItem::projectinformation));
  }

  // Answered, the steps have their colours again.
  ExitDialog().cancel_Click();
  EXPECT_TRUE(menu.isEnabled());
  EXPECT_NE(tile(MenuItem::Image6), tile(MenuItem::Image1));
}

}  // namespace
}  // namespace kalvano::shell

