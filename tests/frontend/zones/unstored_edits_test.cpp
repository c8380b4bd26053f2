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
#include "frontend/zones/occupprof.h"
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
    UnloadOccupProf();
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

// The zone as typed is stored when a picker opens, so that the picker sees it; leaving the
// window without its OK puts the zone back as the window found it, whichever way it is left.
// No at the Exit keeps what the window shows, for its OK to store later.
TEST_F(ZoneAtExit, a_zone_left_without_its_ok_is_as_the_window_found_it) {
  enum class Leave { Cancel, CloseBox, Escape, ExitNo };
  struct Road {
    const char* what;
    Leave leave;
  };
  const Road roads[] = {{"Cancel", Leave::Cancel},
                        {"the close box", Leave::CloseBox},
                        {"Escape", Leave::Escape},
                        {"No at the Exit", Leave::ExitNo}};
  UnloadZoneForm();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  model::ProjectModel& m = shell::Model();
  m.ZoneData[2][6] = "";  // tidied to the building type's profile as the zone opens
  const StoredZone before = TakeStoredZone(m, 2);
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    ASSERT_TRUE(OpenZoneForm(2));
    zoneform& w = *ZoneFormWindow();
    w.zone(5)->selectAll();
    QTest::keyClicks(w.zone(5), "12");
    w.cell(colWallArea, 1)->selectAll();
    QTest::keyClicks(w.cell(colWallArea, 1), "250");
    w.zone_Click(8);  // the hot-water picker
    ASSERT_NE(OccupProfWindow(), nullptr);
    ASSERT_EQ(m.ZoneData[2][5], "12") << "the picker sees the zone as typed";
    ASSERT_EQ(m.SurfWallArea[2][1], 250);
    UnloadOccupProf();
    boxes.asked.clear();
    switch (road.leave) {
      case Leave::Cancel:
        QTest::mouseClick(w.cancel(), Qt::LeftButton);
        break;
      case Leave::CloseBox:
        w.close();
        break;
      case Leave::Escape:
        ASSERT_TRUE(shell::test::MakeActive(&w));
        shell::test::PressKey(Qt::Key_Escape);
        break;
      case Leave::ExitNo:
        boxes.answers = {MsgAnswer::No};
        ChooseExit();
        ASSERT_EQ(boxes.asked.size(), 1u);
        EXPECT_TRUE(shell::ExitDialog().isVisible());
        shell::ExitDialog().close();
        // The window still shows what was typed, and its OK stores it.
        ASSERT_EQ(ZoneFormWindow(), &w);
        EXPECT_EQ(w.zone(5)->text(), "12");
        EXPECT_TRUE(shell::HoldsUnstoredEdits(&w));
        break;
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(TakeStoredZone(m, 2) == before);
    EXPECT_EQ(m.ZoneData[2][5], before.data[5]);
    EXPECT_EQ(m.SurfWallArea[2][1], before.wallArea[1]);
    if (road.leave == Leave::ExitNo) {
      QTest::mouseClick(w.okey(), Qt::LeftButton);
      EXPECT_EQ(m.ZoneData[2][5], "12");
      EXPECT_EQ(m.SurfWallArea[2][1], 250);
    }
    UnloadZoneForm();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The next road starts from the zone as it was.
    PutBackStoredZone(m, before);
  }
}

}  // namespace
}  // namespace kalvano::zones
