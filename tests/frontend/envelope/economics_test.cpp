// The economics window and the demand-charge schedule, offscreen: the schedule check of OK,
// the rows the schedule stores, the quick-pick menus, "Undo Last", Cancel and the main menu.
#include <gtest/gtest.h>

#include <string>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "envelope_test_support.h"
#include "frontend/shell/learning.h"
#include "frontend/shell/mainmenu.h"
#include "frontend/shell/menucore.h"
#include "frontend/shell/openers.h"
#include "frontend/shell/widgets.h"

namespace kalvano::envelope {
namespace {

using shell::MenuItem;

// Fixture: each test starts from the eleven economics items set to known texts and the
// demand-charge switch at "N", and registers an opener for the economics window so that the main
// menu enables this step's picture.
class EconomicsTest : public test::EnvelopeTest {
 protected:
  // The base SetUp comes first because shell::Model() and the message-box record it prepares are
  // used below.
  void SetUp() override {
    EnvelopeTest::SetUp();
    model::ProjectModel& m = shell::Model();
    // Later checks compare against these texts: item 0 is "25", item 5 ".08", item 10 ".03", and
    // the range cases rely on a discount rate of ".05" and a life of "25".
    const char* items[] = {"25", "20", "20", ".05", ".02", ".08", ".01", ".6", ".02", "2", ".03"};
    for (int i = 0; i < 11; ++i) m.EconData[static_cast<std::size_t>(i)] = items[i];
    // With the switch at "N", a single demand_Click turns it to "Y" and opens the schedule window.
    m.DemChgSwitch = "N";
    // The opener is registered before Open() first asks for MainMenu(), so the picture it clicks
    // is enabled; the opener ignores its int argument.
    shell::RegisterWindowOpener(shell::window::economics, [](int) { OpenEconomics(); });
  }
  void TearDown() override {
    // The openers are cleared before the base TearDown deletes the envelope windows.
    shell::ClearWindowOpeners();
    EnvelopeTest::TearDown();
  }
  // Opens the window the way a user does, through the main menu's picture. It uses EXPECT rather
  // than ASSERT because gtest's ASSERT macros need a function returning void.
  Economicsform& Open() {
    // The step's picture, as enabled by the main menu once the window has an opener.
    auto* picture = qobject_cast<shell::ClickLabel*>(shell::MainMenu().Control(MenuItem::Image3));
    EXPECT_TRUE(picture != nullptr && picture->isEnabled());
    if (picture != nullptr) emit picture->clicked();
    EXPECT_NE(EconomicsWindow(), nullptr);
    return *EconomicsWindow();
  }
  // Returns box i's text as a Latin-1 std::string, so it compares directly with the model's
  // EconData strings.
  static std::string Box(const Economicsform& w, int i) {
    return w.economics(i)->text().toLatin1().toStdString();
  }
};

TEST_F(EconomicsTest, the_main_menu_fills_the_window_from_the_model) {
  // This is expected true before any window is opened, with only the fixture's opener registered.
  EXPECT_TRUE(shell::ItemWindowBuilt(MenuItem::economicsdata));
  shell::Model().ProjectFile = "office.inp";
  Economicsform& w = Open();
  // The title is built from ProjectFile after a fixed prefix.
  EXPECT_EQ(w.windowTitle(), "Economics Data -- office.inp");
  EXPECT_EQ(Box(w, 0), "25");
  EXPECT_EQ(Box(w, 10), ".03");
  EXPECT_EQ(w.demand()->text(), "N");
  // Labels 9 and 12 carry the gas and water units, which change with the unit system, as the next
  // test shows.
  EXPECT_EQ(w.Label29(9)->text(), " $/Therm");
  EXPECT_EQ(w.Label29(12)->text(), " $/1000 G");
}

TEST_F(EconomicsTest, si_projects_show_their_gas_and_water_units) {
  shell::Model().UnitSystem = model::kSI;
  Economicsform& w = Open();
  EXPECT_EQ(w.Label29(9)->text(), "$/GJoule");
  EXPECT_EQ(w.Label29(12)->text(), "$/1000 L");
}

// Item 5 is changed first, so that the model still holding ".08" proves the refused OK stored
// nothing.
TEST_F(EconomicsTest, yes_without_schedule_rows_is_refused_and_stores_nothing) {
  Economicsform& w = Open();
  w.economics(5)->setText(".11");
  w.demand_Click();  // N -> Y, the schedule window opens empty
  ASSERT_NE(DemandchargeWindow(), nullptr);
  EXPECT_EQ(w.demand()->text(), "Y");
  // Cancelling the empty schedule leaves the switch at "Y" with no stored rows, the state that OK
  // refuses.
  DemandchargeWindow()->cancel_Click();
  w.okey_Click();
  // Exactly one message box is shown, and the step flag, switch and item 5 all stay as the fixture
  // left them.
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked[0].text, "Please enter the demand charge schedule.");
  EXPECT_EQ(boxes.asked[0].title, "Demand Charge");
  EXPECT_EQ(boxes.asked[0].icon, shell::MsgIcon::Exclamation);
  EXPECT_EQ(shell::Model().EconData[5], ".08");
  EXPECT_EQ(shell::Model().DemChgSwitch, "N");
  EXPECT_EQ(shell::Model().StepFlags[3], 0);
  // After the refusal the window stays shown so the schedule can be entered.
  EXPECT_TRUE(EconomicsWindow()->isVisible());
}

// Tab reaches the schedule's switch after the last box, and Space switches it as a click does.
TEST_F(EconomicsTest, tab_reaches_the_demand_charge_switch_and_space_switches_it) {
  Economicsform& w = Open();
  // The window must be active so that key events go to its focus chain.
  ASSERT_TRUE(shell::test::MakeActive(&w));
  // Focus starts on the last box, index 10, so one Tab must land on the switch.
  w.economics(10)->setFocus(Qt::TabFocusReason);
  shell::test::PressKey(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), w.demand());
  shell::test::PressKey(Qt::Key_Space);
  EXPECT_EQ(w.demand()->text(), "Y");
  ASSERT_NE(DemandchargeWindow(), nullptr);
  DemandchargeWindow()->cancel_Click();
}

// Each case reopens the schedule from "N" and presses its OK (back_Click). The count is the number
// of rows before the first empty kW, and an empty cost does not end it: {"100","","300"} gives 1,
// three kW with an empty second cost give 3, and an empty first kW gives 0.
TEST_F(EconomicsTest, the_schedule_stores_rows_up_to_the_first_empty_kw_step) {
  model::ProjectModel& m = shell::Model();
  Economicsform& w = Open();
  struct Case {
    std::array<const char*, 3> kw, cost;
    int count;
  };
  const std::vector<Case> cases{
      {{"100", "", "300"}, {"5", "6", "7"}, 1},
      {{"100", "200", "300"}, {"5", "", "7"}, 3},  // a step with an empty cost
      {{"", "200", "300"}, {"5", "6", "7"}, 0},    // even after earlier rows
  };
  for (const Case& c : cases) {
    // The switch is reset to "N" so the click turns it to "Y" and opens a new schedule window.
    w.demand()->setText("N");
    w.demand_Click();
    Demandcharge* d = DemandchargeWindow();
    ASSERT_NE(d, nullptr);
    for (int j = 0; j < 3; ++j) {
      d->demandtext(j)->setText(c.kw[static_cast<std::size_t>(j)]);
      d->charge(j)->setText(c.cost[static_cast<std::size_t>(j)]);
    }
    d->back_Click();
    // Deferred deletes are flushed so the closed schedule window is gone before the next case
    // opens another.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(DemandchargeWindow(), nullptr);
    EXPECT_EQ(m.DemChgCount, c.count) << c.kw[0] << c.kw[1];
  }
  // The model's rows start at index 1. After the last case, DemChgCost[2] is still "" as case 2
  // left it, not case 3's "6", so a count of 0 wrote no row over the stored ones.
  EXPECT_EQ(m.DemChgKw[2], "200");
  EXPECT_EQ(m.DemChgCost[2], "");
  EXPECT_EQ(m.DemChgKw[3], "300");
}

TEST_F(EconomicsTest, the_switch_shows_stored_rows_and_turning_it_off_keeps_them) {
  model::ProjectModel& m = shell::Model();
  // Model index 1 is shown in schedule row 0 and index 2 in row 1; index 0 is not shown.
  m.DemChgCount = 2;
  m.DemChgKw = {"", "50", "150", ""};
  m.DemChgCost = {"", "4.5", "6", ""};
  Economicsform& w = Open();
  // The switch goes N -> Y, and the schedule opens filled from the two stored rows.
  w.demand_Click();
  Demandcharge* d = DemandchargeWindow();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->demandtext(1)->text(), "150");
  EXPECT_EQ(d->charge(0)->text(), "4.5");
  // Row 2 is past the stored count of 2, so it opens empty even though the model's slot 3 exists.
  EXPECT_EQ(d->demandtext(2)->text(), "");
  // Cancel in the schedule keeps the stored count.
  d->cancel_Click();
  EXPECT_EQ(m.DemChgCount, 2);
  w.demand_Click();  // Y -> N
  EXPECT_EQ(w.demand()->text(), "N");
  // OK with the switch at "N" stores the switch but leaves the schedule's count and rows in the
  // model.
  w.okey_Click();
  EXPECT_EQ(m.DemChgSwitch, "N");
  EXPECT_EQ(m.DemChgCount, 2);
  EXPECT_EQ(m.DemChgKw[2], "150");
}

// economics_Click chooses the box that a quick-pick menu writes to. The csm menu acts only on box
// 1 here (csm(5) writes "50") and leaves the rate boxes 3, 4, 6, 8 and 10 unchanged. The ed menu
// writes "0.10" through ed(6) into those rate boxes only and leaves boxes 0, 1, 2, 5, 7 and 9
// unchanged.
TEST_F(EconomicsTest, quick_pick_menus_act_only_on_their_own_items) {
  Economicsform& w = Open();
  const auto pick = [&](int selected, bool life, int item) {
    w.economics_Click(selected);
    if (life) {
      w.csm(item)->trigger();
    } else {
      w.ed(item)->trigger();
    }
  };
  for (int rate : {3, 4, 6, 8, 10}) {
    const std::string before = Box(w, rate);
    pick(rate, true, 2);
    EXPECT_EQ(Box(w, rate), before) << rate;
    pick(rate, false, 6);
    EXPECT_EQ(Box(w, rate), "0.10") << rate;
  }
  for (int other : {0, 1, 2, 5, 7, 9}) {
    const std::string before = Box(w, other);
    pick(other, false, 1);
    EXPECT_EQ(Box(w, other), before) << other;
  }
  pick(1, true, 5);
  EXPECT_EQ(Box(w, 1), "50");
  // A refused key returns 0 so the box never receives it. The key press also makes box 7 the
  // selected item, replacing box 1 from the pick before.
  EXPECT_EQ(w.economics_KeyPress(7, ' '), 0);  // the blank is refused here
  EXPECT_EQ(boxes.asked.back().text, "You should use numerical value.");
  EXPECT_EQ(w.SelectedItem(), 7);
}

TEST_F(EconomicsTest, undo_last_restores_the_value_held_in_the_model) {
  Economicsform& w = Open();
  w.show();
  w.economics(5)->setFocus();
  w.economics(5)->clear();
  // Typed key by key, as a user would, so each key goes through the window's own handlers, which
  // record box 5 as the last changed item.
  QTest::keyClicks(w.economics(5), ".12");
  EXPECT_EQ(Box(w, 5), ".12");
  EXPECT_EQ(w.LastChangedItem(), 5);
  w.Undo_Click();
  EXPECT_EQ(Box(w, 5), ".08");  // not ".1", the text before the last key
}

// First round, with a project loaded: Cancel keeps the economics items but not what the schedule's
// own OK already stored, and the run menu is enabled afterwards. Second round: OK stores the items
// and the switch, sets the step flag, closes the window and shows the main menu with the zone
// description item enabled.
TEST_F(EconomicsTest, ok_stores_and_marks_the_step_cancel_keeps_the_model) {
  model::ProjectModel& m = shell::Model();
  m.ProjectLoaded = 1;
  shell::mainmenu& menu = shell::MainMenu();
  // The run menu starts disabled and is expected enabled after the Cancel below while
  // ProjectLoaded is 1.
  EXPECT_FALSE(menu.Enabling()[MenuItem::runmenu]);
  Economicsform* w = &Open();
  w->economics(0)->setText("30");
  w->demand_Click();
  DemandchargeWindow()->demandtext(0)->setText("100");
  DemandchargeWindow()->charge(0)->setText("9");
  DemandchargeWindow()->back_Click();
  w->cancel_Click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(m.EconData[0], "25");
  EXPECT_EQ(m.DemChgSwitch, "N");
  EXPECT_EQ(m.DemChgCount, 1);  // the schedule's own OK stored it
  EXPECT_EQ(m.StepFlags[3], 0);
  EXPECT_TRUE(menu.Enabling()[MenuItem::runmenu]);

  // The second round clears ProjectLoaded and sets the following step's flag. The reopened window
  // shows "25", so the cancelled "30" was not kept.
  m.ProjectLoaded = 0;
  m.StepFlags[4] = 1;
  w = &Open();
  EXPECT_EQ(Box(*w, 0), "25");
  w->economics(0)->setText("30");
  w->demand_Click();
  // The schedule reopens with the row stored in the first round, so its OK keeps a count of 1, and
  // the economics OK below is not refused for an empty schedule.
  DemandchargeWindow()->back_Click();
  w->okey_Click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // OK closes the window; the deferred delete is flushed so the accessor returns null.
  EXPECT_EQ(EconomicsWindow(), nullptr);
  EXPECT_EQ(m.EconData[0], "30");
  EXPECT_EQ(m.DemChgSwitch, "Y");
  EXPECT_EQ(m.StepFlags[3], 1);
  EXPECT_TRUE(menu.Enabling()[MenuItem::zonedescription]);
  EXPECT_TRUE(menu.isVisible());
}

// An item that a run would not read as typed, or whose value as the run file holds it lies
// outside its range, is refused at OK naming it, and nothing is stored; a value within its
// range is stored.
TEST_F(EconomicsTest, ok_refuses_an_item_that_a_run_would_not_read_within_its_range) {
  // Each case gives the unit system, the item index, the text typed, and the start of the expected
  // message, or "" when the value is to be stored. Messages are compared as prefixes, so long ones
  // can be cut short.
  const struct {
    const char* name;
    int unit;
    int item;
    const char* typed;
    const char* said;  // "" when it is stored
  } cases[] = {
      {"a lone point", model::kInchPound, 5, ".", "The electricity cost, \".\", is not one number within its 10 columns."},
      {"two points", model::kInchPound, 0, "25.1.2", "The economic life, \"25.1.2\", is not one number within its 10 columns."},
      {"past column 20", model::kInchPound, 3, "00000000.05", "The discount rate, \"00000000.05\", is not one number"},
      {"a life of 1000 years", model::kInchPound, 1, "1000", "The mechanical life is 1000, outside its range 0 to 100."},
      {"a price of a million and one", model::kInchPound, 9, "1000001",
       "The water cost is 1000001, outside its range 0 to 1000000."},
      {"an SI gas cost converted past the range", model::kSI, 7, "9999999",
       "The gas cost is 9999999, outside its range 0 to 9478181.02"},
      {"a rate of 70, a percent", model::kInchPound, 3, "70",
       "The discount rate is 70, outside its range above -1 and at most 1 (a fraction a year)."},
      {"a rate of -1, no present worth", model::kInchPound, 3, "-1",
       "The discount rate is -1, outside its range above -1 and at most 1 (a fraction a year)."},
      {"an SI escalation of 1.01, as typed", model::kSI, 10, "1.01",
       "The water escalation is 1.01, outside its range above -1 and at most 1 (a fraction a year)."},
      {"a rate of 7 percent as a fraction", model::kSI, 3, "0.07", ""},
      {"a rate of 100 percent", model::kInchPound, 10, "1", ""},
      {"a gas escalation of 100 percent, far above the discount rate", model::kInchPound, 8, "1",
       "The discount rate, \".05\", with the gas escalation, \"1\", over the economic life, \"25\", would make a "
       "cost of $1 a year worth more than $1000 today, more than the cost analysis holds."},
      {"a discount rate of -0.5, far below the escalations", model::kSI, 3, "-0.5",
       "The discount rate, \"-0.5\", with the cost escalation, \".02\", over the economic life, \"25\", would make "
       "a cost of $1 a year worth more than $1000 today, more than the cost analysis holds."},
      {"a life of 100 years at rates that hold its present worth", model::kInchPound, 0, "100", ""},
      {"a rate just above -1", model::kInchPound, 4, "-0.99", ""},
      {"an SI gas cost within the range", model::kSI, 7, "11.37", ""},
  };
  // The step flag is reset and the held value recorded for each case, so one case's result cannot
  // leak into the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.asked.clear();
    model::ProjectModel& m = shell::Model();
    m.UnitSystem = c.unit;
    m.StepFlags[3] = 0;
    const std::string held = m.EconData[static_cast<std::size_t>(c.item)];
    Economicsform& w = Open();
    w.economics(c.item)->setText(c.typed);
    w.okey_Click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // For an accepted value: no box is shown, the text is stored exactly as typed, and the step is
    // flagged. The held value is then restored, because the present-worth cases depend on the
    // fixture's life and rates.
    if (std::string(c.said).empty()) {
      EXPECT_TRUE(boxes.asked.empty());
      EXPECT_EQ(m.EconData[static_cast<std::size_t>(c.item)], c.typed);
      EXPECT_EQ(m.StepFlags[3], 1);
      m.EconData[static_cast<std::size_t>(c.item)] = held;
      continue;
    }
    ASSERT_EQ(boxes.asked.size(), 1u);
    // rfind with start position 0 matches only at the beginning, making this a prefix test.
    EXPECT_EQ(boxes.asked[0].text.rfind(c.said, 0), 0u) << boxes.asked[0].text;
    // Every refusal ends with the same request to correct the input.
    EXPECT_NE(boxes.asked[0].text.find(".  Please correct your input."), std::string::npos);
    EXPECT_EQ(boxes.asked[0].title, "Error");
    EXPECT_EQ(m.EconData[static_cast<std::size_t>(c.item)], held);
    EXPECT_EQ(m.StepFlags[3], 0);
    // The refused window stays open. Cancel closes it so the next case's Open builds a fresh one
    // from the model.
    ASSERT_NE(EconomicsWindow(), nullptr);
    EXPECT_EQ(Box(*EconomicsWindow(), c.item), c.typed);  // kept as typed, to be mended
    EconomicsWindow()->cancel_Click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(EconomicsTest, closing_by_the_title_bar_acts_as_cancel) {
  Economicsform& w = Open();
  w.economics(0)->setText("30");
  // close() returns true, so the close is accepted, yet nothing is stored and the step stays
  // unflagged, the same as Cancel.
  EXPECT_TRUE(w.close());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(EconomicsWindow(), nullptr);
  EXPECT_EQ(shell::Model().EconData[0], "25");
  EXPECT_EQ(shell::Model().StepFlags[3], 0);
  EXPECT_TRUE(shell::MainMenu().isVisible());
}

TEST_F(EconomicsTest, tutorial_shows_help3) {
  Economicsform& w = Open();
  // The help text is written under the base folder, the AppDir. With no ProjectFile set here, the
  // title carries New_Project.inp.
  base.write("helpinfo/help3.txt", "Economics help.\r\n");
  w.tutorial_Click();
  EXPECT_TRUE(shell::LearningWindow().isVisible());
  EXPECT_EQ(shell::LearningWindow().windowTitle(), "ECONOMICS -- New_Project.inp");
}

}  // namespace
}  // namespace kalvano::envelope
