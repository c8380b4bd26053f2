// The weather window at the main menu's Exit: a monthly value typed, or a library city picked,
// and not yet taken by "OK >>", is named by the Exit, which goes back to the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <string>

#include "frontend/shell/editwatch.h"
#include "frontend/shell/mainmenu.h"
#include "frontend/shell/warning.h"
#include "frontend/weather/weatherwin.h"
#include "tests/frontend/weather/weather_test_support.h"
#include "shell_test_support.h"

namespace kalvano::weather {
namespace {

using shell::MsgAnswer;
using shell::test::ChooseExit;

class WeatherAtExit : public shell::test::ShellTest {
 protected:
  void SetUp() override {
    shell::test::ShellTest::SetUp();
    std::filesystem::create_directories(base.path("weather"));
    base.write("weather/weth.asc", test::Library());
    // The installed inch-pound sample, retrieved: January's dry-bulb average is 22.8.
    shell::test::RunnableSample(base, "SampleProject.inp");
    shell::Model().ProjectLoaded = 1;
    shell::MainMenu().show();
    OpenWeatherWindow();
    ASSERT_NE(WeatherWindow(), nullptr);
  }
  void TearDown() override {
    shell::ExitDialog().close();
    delete WeatherWindow();
    shell::test::ShellTest::TearDown();
  }
};

TEST_F(WeatherAtExit, a_typed_dry_bulb_is_named_and_kept_until_ok_takes_it) {
  weather& w = *WeatherWindow();
  QLineEdit* january = w.Month(1, 1);
  ASSERT_EQ(january->text().trimmed(), "22.8");
  EXPECT_FALSE(shell::HoldsUnstoredEdits(&w));
  january->selectAll();
  QTest::keyClicks(january, "25.5");
  ASSERT_EQ(january->text(), "25.5");

  boxes.answers = {MsgAnswer::Yes};
  ChooseExit();
  shell::test::ExpectExitWentBackTo(boxes, endRequests, "Weather Data");
  // The button that stores is named as the window labels it.
  EXPECT_EQ(boxes.asked[0].text, "The window \"Weather Data\" holds changes that its \"OK >>\" button has not "
                                 "stored.\n\nGo back to it?  (No: exit without them.)");
  ASSERT_EQ(WeatherWindow(), &w);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(january->text(), "25.5");

  // "OK >>" takes the weather into the project; the Exit then asks its own question only.
  w.mainmenu_Click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(WeatherWindow(), nullptr);
  const auto& block = shell::Model().WeatherBlock;
  EXPECT_TRUE(std::any_of(block.begin(), block.end(), [](const std::string& line) {
    return line.rfind("DB Ave", 0) == 0 && line.find("25.5") != std::string::npos;
  }));
  boxes.asked.clear();
  ChooseExit();
  EXPECT_TRUE(boxes.asked.empty());
  EXPECT_TRUE(shell::ExitDialog().isVisible());
}

TEST_F(WeatherAtExit, a_city_picked_from_the_library_is_a_change_too) {
  weather& w = *WeatherWindow();
  w.Combo1_Click(1);  // Colorado: Denver's record fills the boxes
  EXPECT_TRUE(shell::HoldsUnstoredEdits(&w));
  boxes.answers = {MsgAnswer::No};
  ChooseExit();
  ASSERT_EQ(boxes.asked.size(), 1U);
  EXPECT_TRUE(shell::ExitDialog().isVisible()) << "No goes on with the exit";
}

}  // namespace
}  // namespace kalvano::weather
