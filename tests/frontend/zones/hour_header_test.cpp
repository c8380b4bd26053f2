// The profile pickers' hour headers over their values, measured on the windows' pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

#include "frontend/shell/openers.h"
#include "frontend/shell/session.h"
#include "frontend/zones/occupprof.h"
#include "frontend/zones/profilepickers.h"
#include "frontend/zones/temperature.h"
#include "frontend/zones/zoneform.h"
#include "shell_test_support.h"
#include "zone_windows_support.h"
#include "zones_test_support.h"

namespace kalvano::zones {
namespace {

// The zone window open on zone 2 of a three-zone project, the pickers' libraries installed.
class HourHeaderTest : public shell::test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell::ClearWindowOpeners();
    model::ProjectModel& m = shell::Model() = test::ThreeZoneProject();
    m.AppDir = base.dir().string();
    m.ProjectFile = "office.inp";
    base.install("profiles/bprof5.dat");
    ASSERT_TRUE(OpenZoneForm(2));
  }
  void TearDown() override {
    test::UnloadZoneWindows();
    ShellTest::TearDown();
  }
};

// The middle of each run of dark columns in a strip of a picture; runs less than `gap`
// pixels apart are one (the two digits of "11").
std::vector<double> DarkRuns(const QImage& picture, const QRect& strip, int gap) {
  std::vector<std::pair<int, int>> runs;
  for (int x = strip.left(); x <= strip.right(); ++x) {
    bool dark = false;
    for (int y = strip.top(); y <= strip.bottom() && !dark; ++y) dark = qGray(picture.pixel(x, y)) < 128;
    if (!dark) continue;
    if (!runs.empty() && x - runs.back().second < gap) {
      runs.back().second = x;
    } else {
      runs.emplace_back(x, x);
    }
  }
  std::vector<double> middles;
  for (const auto& [from, to] : runs) middles.push_back((from + to) / 2.0);
  return middles;
}

// The middle of a widget in `window`'s pixels.
double MiddleIn(const QWidget& window, const QWidget* widget) {
  return widget->mapTo(&window, QPoint(0, 0)).x() + widget->width() / 2.0;
}

// On `window`'s picture, each of the 24 hour numbers of the header is drawn over the middle of
// the matching value of `box` (as the value box itself places its characters), every value is
// inside its box, and "A. M." and "P. M." stand over the header, before and after noon.
void ExpectHoursOverValues(QWidget& window, const QLabel* header, QLineEdit* box) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QImage picture = window.grab().toImage();
  // The values' middles, from the box's own cursor positions.
  const QString text = box->text();
  std::vector<double> values;
  for (int i = 0; i < text.size();) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    const int start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    box->setCursorPosition(start);
    const int from = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    box->setCursorPosition(i);
    const int to = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    EXPECT_LT(to, box->width() - 2) << "value " << values.size() + 1 << " beyond its box";
    values.push_back(box->mapTo(&window, QPoint((from + to) / 2, 0)).x());
  }
  ASSERT_EQ(values.size(), 24u) << text.toStdString();
  const QRect strip(header->mapTo(&window, QPoint(0, 0)), header->size());
  const std::vector<double> hours = DarkRuns(picture, strip, QFontMetrics(header->font()).horizontalAdvance('0'));
  ASSERT_EQ(hours.size(), 24u);
  for (std::size_t k = 0; k < 24; ++k) EXPECT_NEAR(hours[k], values[k], 2.5) << "hour " << k + 1;
  const auto* am = window.findChild<QLabel*>("Label2");
  const auto* pm = window.findChild<QLabel*>("Label3");
  ASSERT_NE(am, nullptr);
  ASSERT_NE(pm, nullptr);
  EXPECT_EQ(am->text(), "A. M.");
  EXPECT_EQ(pm->text(), "P. M.");
  const double noon = (hours[11] + hours[12]) / 2;
  EXPECT_GT(MiddleIn(window, am), strip.left());
  EXPECT_LT(MiddleIn(window, am), noon);
  EXPECT_GT(MiddleIn(window, pm), noon);
  EXPECT_LT(MiddleIn(window, pm), strip.right());
  // The halves stand above the hours.
  EXPECT_LT(am->mapTo(&window, QPoint(0, 0)).y(), strip.top());
}

// The temperature picker: in degrees F as the library holds them and in degrees C as they
// are converted.
TEST_F(HourHeaderTest, temperature_hours_stand_over_their_values_in_both_unit_systems) {
  model::ProjectModel& m = shell::Model();
  m.ZoneEdit.ProfPickerKind = 5;
  for (int units : {model::kInchPound, model::kSI}) {
    SCOPED_TRACE(units == model::kSI ? "degrees C" : "degrees F");
    m.UnitSystem = static_cast<int16_t>(units);
    ASSERT_TRUE(ShowTemperaturePicker());
    temperature& w = *TemperatureWindow();
    ExpectHoursOverValues(w, w.Label1(), w.Text1(1));
    UnloadTemperature();
  }
}

// The use-profile picker, with values of two and three digits.
TEST_F(HourHeaderTest, use_profile_hours_stand_over_their_values) {
  model::ProjectModel& m = shell::Model();
  m.ZoneEdit.ProfPickerKind = 1;
  for (const char* value : {"50", "100"}) {
    SCOPED_TRACE(value);
    std::string values;
    for (int k = 0; k < 24; ++k) values += std::string(" ") + value;
    m.OccProfile[1] = values;
    ShowUseProfilePicker();
    occupprof& w = *OccupProfWindow();
    ExpectHoursOverValues(w, w.Label1(), w.Text1(1));
    UnloadOccupProf();
  }
}

}  // namespace
}  // namespace kalvano::zones
