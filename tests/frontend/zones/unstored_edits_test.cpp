// The zone description window at the main menu's Exit: a field or a surface row typed, not yet
// stored by the window's OK, is named by the Exit, which goes back to the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <functional>

#include "frontend/shell/editwatch.h"
#include "frontend/shell/mainmenu.h"
#include "frontend/shell/openers.h"
#include "frontend/shell/session.h"
#include "frontend/shell/warning.h"
#include "frontend/zones/zonecore.h"
#include "frontend/zones/zoneform.h"
#include "shell_test_support.h"
#include "zones_test_support.h"

namespace kalvano::zones {
namespace {

using shell::MsgAnswer;
using shell::test::ChooseExit;

class ZoneAtExit : public shell::test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell::ClearWindowOpeners();
    shell::RegisterWindowOpener(shell::window::zonename, [](int) {});
    shell::Model() = test::ThreeZoneProject();
    shell::Model().AppDir = base.dir().string();
    shell::MainMenu().show();
    ASSERT_TRUE(OpenZoneForm(2));
  }
  void TearDown() override {
    shell::ExitDialog().close();
    UnloadZoneForm();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    shell::ClearWindowOpeners();
    ShellTest::TearDown();
  }
};

// No of people (field 5), and a surface row's wall area, each typed as the user types it.
TEST_F(ZoneAtExit, a_typed_field_or_surface_row_is_named_and_kept) {
  struct Case {
    const char* what;
    std::function<QLineEdit*(zoneform&)> box;
    const char* typed;
  };
  const Case cases[] = {
      {"No of people", [](zoneform& w) { return w.zone(5); }, "12"},
      {"a wall area", [](zoneform& w) { return w.cell(colWallArea, 1); }, "250"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (ZoneFormWindow() == nullptr) {
      ASSERT_TRUE(OpenZoneForm(2));
    }
    zoneform& w = *ZoneFormWindow();
    EXPECT_FALSE(shell::HoldsUnstoredEdits(&w));
    QLineEdit* box = c.box(w);
    box->selectAll();
    QTest::keyClicks(box, c.typed);
    ASSERT_EQ(box->text(), c.typed);

    boxes.asked.clear();
    boxes.answers = {MsgAnswer::Yes};
    ChooseExit();
    shell::test::ExpectExitWentBackTo(boxes, endRequests, "Zone Description");
    ASSERT_EQ(ZoneFormWindow(), &w);
    EXPECT_EQ(box->text(), c.typed);

    // Cancel drops what was typed, as Cancel means: the Exit then asks nothing of it.
    QTest::mouseClick(w.cancel(), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    boxes.asked.clear();
    ChooseExit();
    EXPECT_TRUE(boxes.asked.empty());
    EXPECT_TRUE(shell::ExitDialog().isVisible());
    shell::ExitDialog().close();
  }
}

// Rows scrolled out of sight are held all the same; scrolling alone changes nothing.
TEST_F(ZoneAtExit, a_row_scrolled_out_of_sight_is_still_a_change) {
  zoneform& w = *ZoneFormWindow();
  QTest::keyClicks(w.cell(colWinArea, 1), "5");
  w.envscroll()->setValue(w.envscroll()->value() + 5);
  EXPECT_TRUE(shell::HoldsUnstoredEdits(&w));
  UnloadZoneForm();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(OpenZoneForm(2));
  zoneform& again = *ZoneFormWindow();
  again.envscroll()->setValue(again.envscroll()->value() + 5);
  EXPECT_FALSE(shell::HoldsUnstoredEdits(&again));
}

}  // namespace
}  // namespace kalvano::zones
