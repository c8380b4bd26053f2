// The envelope windows at the main menu's Exit: a price typed in Economic Parameters, a row of
// the demand-charge schedule and a value of the HVAC data base, not yet stored by their OK (or
// Update), are named by the Exit, which goes back to them.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "envelope_test_support.h"
#include "frontend/shell/editwatch.h"
#include "frontend/shell/mainmenu.h"
#include "frontend/shell/openers.h"
#include "frontend/shell/warning.h"

namespace kalvano::envelope {
namespace {

using shell::MsgAnswer;
using shell::test::ChooseExit;

class EnvelopeAtExit : public test::EnvelopeTest {
 protected:
  void SetUp() override {
    EnvelopeTest::SetUp();
    // The installed inch-pound sample, retrieved: Electric is 0.10.
    shell::test::RunnableSample(base, "SampleProject.inp");
    shell::Model().ProjectLoaded = 1;
    shell::RegisterWindowOpener(shell::window::economics, [](int) { OpenEconomics(); });
    shell::MainMenu().show();
  }
  void TearDown() override {
    shell::ExitDialog().close();
    shell::ClearWindowOpeners();
    EnvelopeTest::TearDown();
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
  EXPECT_NE(boxes.asked[0].text.find("\n    Demand Charge\n    Economics Data\n"), std::string::npos)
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

}  // namespace
}  // namespace kalvano::envelope
