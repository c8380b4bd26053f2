// The envelope windows at the main menu's Exit: a price typed in Economic Parameters, a row of
// the demand-charge schedule, a value of the HVAC data base, a cell of a catalogue or of a type
// table, not yet stored by their OK (or Update), are named by the Exit, which goes back to
// them, however the change was made; a window where nothing changed asks nothing.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "envelope_test_support.h"
#include "frontend/envelope/catalog.h"
#include "frontend/envelope/wallwin.h"
#include "frontend/model/atomic_file.h"
#include "frontend/shell/editwatch.h"
#include "frontend/shell/mainmenu.h"
#include "frontend/shell/openers.h"
#include "frontend/shell/warning.h"
#include "tests/frontend/shell/edit_ways_support.h"

namespace kalvano::envelope {
namespace {

using shell::MsgAnswer;
using shell::test::ChooseExit;
using shell::test::EditWay;

class EnvelopeAtExit : public test::EnvelopeTest {
 protected:
  void SetUp() override {
    EnvelopeTest::SetUp();
    // The installed inch-pound sample, retrieved: Electric is 0.10.
    shell::test::RunnableSample(base, "SampleProject.inp");
    base.install("profiles/bprof6.dat");
    base.install("profiles/bprof7.dat");
    shell::Model().ProjectLoaded = 1;
    shell::RegisterWindowOpener(shell::window::economics, [](int) { OpenEconomics(); });
    shell::MainMenu().show();
  }
  void TearDown() override {
    CloseAll();
    shell::ClearWindowOpeners();
    EnvelopeTest::TearDown();
  }
  void CloseAll() {
    delete CatalogWindow();
    delete TypeTableWindow();
    delete HvacWindow();
    delete EconomicsWindow();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    shell::ExitDialog().close();
  }
  // Step 3, Electric typed over as the user types it, without OK.
  Economicsform& ElectricTyped(const char* price) {
    shell::MainMenu().economicsdata_Click();
    Economicsform* w = EconomicsWindow();
    EXPECT_NE(w, nullptr);
    EXPECT_EQ(w->economics(5)->text(), "0.10");
    w->economics(5)->selectAll();
    QTest::keyClicks(w->economics(5), price);
    EXPECT_EQ(w->economics(5)->text(), price);
    return *w;
  }
};

TEST_F(EnvelopeAtExit, a_typed_price_is_named_and_kept_and_ok_then_stores_it) {
  Economicsform& w = ElectricTyped("0.25");
  boxes.answers = {MsgAnswer::Yes};
  ChooseExit();
  shell::test::ExpectExitWentBackTo(boxes, endRequests, "Economics Data");
  ASSERT_EQ(EconomicsWindow(), &w);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.economics(5)->text(), "0.25");
  EXPECT_EQ(shell::Model().EconData[5], "0.10");

  // Back in the window: OK stores the price, and the Exit asks its own question only.
  QTest::mouseClick(w.okey(), Qt::LeftButton);
  EXPECT_EQ(shell::Model().EconData[5], "0.25");
  boxes.asked.clear();
  ChooseExit();
  EXPECT_TRUE(boxes.asked.empty());
  EXPECT_TRUE(shell::ExitDialog().isVisible());
}

TEST_F(EnvelopeAtExit, a_price_typed_back_to_the_stored_one_or_cancelled_holds_nothing) {
  Economicsform& w = ElectricTyped("0.10");
  EXPECT_FALSE(shell::HoldsUnstoredEdits(&w));
  ElectricTyped("0.25");
  QTest::mouseClick(EconomicsWindow()->cancel(), Qt::LeftButton);
  ChooseExit();
  EXPECT_TRUE(boxes.asked.empty());
  EXPECT_TRUE(shell::ExitDialog().isVisible());
}

TEST_F(EnvelopeAtExit, the_demand_switch_and_its_schedule_are_named_with_the_window) {
  Economicsform& w = ElectricTyped("0.10");
  w.demand_Click();  // N -> Y opens the schedule
  ASSERT_NE(DemandchargeWindow(), nullptr);
  EXPECT_TRUE(shell::HoldsUnstoredEdits(&w));
  EXPECT_FALSE(shell::HoldsUnstoredEdits(DemandchargeWindow()));
  QTest::keyClicks(DemandchargeWindow()->demandtext(0), "50");
  ChooseExit();
  ASSERT_EQ(boxes.asked.size(), 1U);
  EXPECT_NE(boxes.asked[0].text.find(
                "\n    Demand Charge: \"OK\"\n    Economics Data: \"OK\"\n"),
            std::string::npos)
      << boxes.asked[0].text;
  EXPECT_FALSE(shell::ExitDialog().isVisible());
}

TEST_F(EnvelopeAtExit, a_value_of_the_hvac_data_base_is_held_until_update_writes_it) {
  ASSERT_TRUE(OpenHvacWindow());
  hvac& w = *HvacWindow();
  EXPECT_FALSE(shell::HoldsUnstoredEdits(&w));
  w.value(1, 0)->selectAll();
  QTest::keyClicks(w.value(1, 0), "1.5");
  EXPECT_TRUE(shell::HoldsUnstoredEdits(&w));
  ChooseExit();
  shell::test::ExpectExitWentBackTo(boxes, endRequests, "HVAC SYSTEM SELECTIONS");
  w.Command1_Click();  // Update Database
  EXPECT_FALSE(shell::HoldsUnstoredEdits(&w));
}

// Every way of changing a box is a change that the Exit names: the box's own menu and the keys
// that type no character, in each envelope window (the HVAC values have no menu).
TEST_F(EnvelopeAtExit, every_way_of_changing_a_box_is_named_at_exit) {
  struct Row {
    std::string window;
    std::function<QLineEdit*()> open;
    std::vector<EditWay> ways = shell::test::EditWays();
  };
  std::vector<Row> rows{
      {"Economics Data", [] {
         shell::MainMenu().economicsdata_Click();
         return EconomicsWindow()->economics(5);
       }},
      {"HVAC SYSTEM SELECTIONS", [] { return OpenHvacWindow() ? HvacWindow()->value(4, 1) : nullptr; },
       {EditWay::DeleteKey, EditWay::CtrlX}},
  };
  for (int kind : {1, 2}) {
    for (int column : {1, 2}) {  // the description and the U-factor
      rows.push_back({kind == 1 ? "WALL AND ROOF CATALOG" : "WINDOW AND SKYLIGHT CATALOG",
                      [kind, column] { return OpenCatalog(kind) ? CatalogWindow()->Cell(column, 3) : nullptr; }});
      rows.push_back({kind == 1 ? "WALL PROPERTIES" : "WINDOW PROPERTIES",
                      [kind, column] { return OpenTypeTable(kind) ? TypeTableWindow()->Cell(column, 3) : nullptr; }});
    }
  }
  for (const Row& row : rows) {
    for (const EditWay way : row.ways) {
      SCOPED_TRACE(row.window + ", " + shell::test::EditWayName(way));
      QLineEdit* box = row.open();
      ASSERT_NE(box, nullptr);
      QWidget* window = box->window();
      EXPECT_FALSE(shell::HoldsUnstoredEdits(window));
      const QString before = box->text();
      shell::test::RemoveLastCharacter(box, way);
      EXPECT_EQ(box->text(), before.chopped(1));
      boxes.asked.clear();
      boxes.answers = {MsgAnswer::Yes};
      ChooseExit();
      shell::test::ExpectExitWentBackTo(boxes, endRequests, row.window);
      EXPECT_EQ(box->text(), before.chopped(1)) << "the change is kept";
      CloseAll();
    }
  }
}

// A right-click Delete or Cut in a cell of the window and skylight catalogue is a change as a
// typed key is: "Update Database" writes it and says so, and OK asks to write it.
TEST_F(EnvelopeAtExit, a_catalogue_cell_changed_by_its_menu_is_written_by_update_and_asked_about_by_ok) {
  const std::string installed = base.read("profiles/bprof7.dat");
  for (const EditWay way : {EditWay::MenuDelete, EditWay::MenuCut}) {
    for (int column : {1, 2}) {
      SCOPED_TRACE(shell::test::EditWayName(way) + " in column " + std::to_string(column));
      base.write("profiles/bprof7.dat", installed);
      ASSERT_TRUE(OpenCatalog(2));
      catalog& w = *CatalogWindow();
      QLineEdit* cell = w.Cell(column, 0);
      const std::string shown = cell->text().toStdString();
      shell::test::RemoveLastCharacter(cell, way);
      EXPECT_TRUE(w.Edited());
      boxes.asked.clear();
      w.Command1_Click();  // Update Database
      ASSERT_EQ(boxes.asked.size(), 1u);
      EXPECT_EQ(boxes.asked[0].text, "The window catalog has been updated.");
      EXPECT_EQ(model::SplitLines(base.read("profiles/bprof7.dat"))[static_cast<std::size_t>(column)],
                shown.substr(0, shown.size() - 1));
      EXPECT_FALSE(w.Edited());

      // The next entry: OK asks, and Yes writes it and keeps the window.
      cell = w.Cell(column, 1);
      const std::string next = cell->text().toStdString();
      shell::test::RemoveLastCharacter(cell, way);
      boxes.asked.clear();
      boxes.answers = {MsgAnswer::Yes};
      w.OK_Click();
      ASSERT_EQ(boxes.asked.size(), 2u);
      EXPECT_EQ(boxes.asked[0].text,
                "The window data you have just editted have not been saved.  Update the database now?");
      EXPECT_EQ(boxes.asked[1].text, "The window catalog has been updated.");
      EXPECT_EQ(model::SplitLines(base.read("profiles/bprof7.dat"))[static_cast<std::size_t>(7 + column)],
                next.substr(0, next.size() - 1));
      EXPECT_EQ(CatalogWindow(), &w);
      CloseAll();
    }
  }
}

// A window opened and left, or gone through by Tab without a change, holds nothing: the Exit
// asks only its own question, OK closes without asking, and "Update Database" writes nothing.
TEST_F(EnvelopeAtExit, a_window_opened_and_tabbed_through_unchanged_asks_nothing) {
  struct Row {
    const char* window;
    std::function<QWidget*()> open;
    std::function<void()> ok;
  };
  const std::vector<Row> rows{
      {"catalogue 1", [] { return OpenCatalog(1) ? CatalogWindow() : nullptr; }, [] { CatalogWindow()->OK_Click(); }},
      {"catalogue 2", [] { return OpenCatalog(2) ? CatalogWindow() : nullptr; }, [] { CatalogWindow()->OK_Click(); }},
      {"type table 1", [] { return OpenTypeTable(1) ? TypeTableWindow() : nullptr; }, [] { TypeTableWindow()->OK_Click(); }},
      {"type table 2", [] { return OpenTypeTable(2) ? TypeTableWindow() : nullptr; }, [] { TypeTableWindow()->OK_Click(); }},
      {"HVAC", [] { return OpenHvacWindow() ? HvacWindow() : nullptr; }, [] { HvacWindow()->OK_Click(); }},
      {"economics",
       [] {
         shell::MainMenu().economicsdata_Click();
         return EconomicsWindow();
       },
       [] { EconomicsWindow()->okey_Click(); }},
  };
  const std::string wall = base.read("profiles/bprof6.dat");
  const std::string window = base.read("profiles/bprof7.dat");
  for (const bool tabbed : {false, true}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.window) + (tabbed ? ", tabbed through" : ", left as opened"));
      QWidget* w = row.open();
      ASSERT_NE(w, nullptr);
      if (tabbed) {
        ASSERT_TRUE(shell::test::MakeActive(w));
        for (int k = 0; k < 120; ++k) shell::test::PressKey(Qt::Key_Tab);
      }
      EXPECT_FALSE(shell::HoldsUnstoredEdits(w));
      boxes.asked.clear();
      ChooseExit();
      EXPECT_TRUE(boxes.asked.empty()) << boxes.asked.front().text;
      EXPECT_TRUE(shell::ExitDialog().isVisible());
      shell::ExitDialog().close();
      if (auto* c = qobject_cast<catalog*>(w)) {
        c->Command1_Click();
        EXPECT_TRUE(boxes.asked.empty());
      }
      row.ok();
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_TRUE(boxes.asked.empty()) << boxes.asked.front().text;
      CloseAll();
    }
  }
  EXPECT_EQ(base.read("profiles/bprof6.dat"), wall);
  EXPECT_EQ(base.read("profiles/bprof7.dat"), window);
}

}  // namespace
}  // namespace kalvano::envelope
