// The weather window offscreen: choosing a state and a city, deriving deviations from
// extremes, the numeric key filter, saving into the library and accepting the weather into the
// project.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/model/atomic_file.h"
#include "frontend/model/helpers.h"
#include "frontend/model/numtext.h"
#include "frontend/shell/mainmenu.h"
#include "frontend/shell/filepicker.h"
#include "frontend/shell/learning.h"
#include "frontend/shell/openers.h"
#include "frontend/shell/projectinfo.h"
#include "frontend/shell/session.h"
#include "frontend/weather/core/weatherlib.h"
#include "frontend/weather/weatherwin.h"
#include "tests/frontend/weather/weather_test_support.h"
#include "shell_test_support.h"

namespace kalvano::weather {
namespace {

namespace fs = std::filesystem;

std::string Library() { return test::Library("10.1"); }

// The same cities with values that a run accepts in each of them (Auburn, the second city of
// its state, can be the project's).
std::string MildLibrary() {
  return "\"AL\",\"Alabama\"\r\n\"Anniston, Alabama *                   \" \"72228\" 33.58  85.85  90  610 \r\n" +
         test::Rows(30, "10.1") +
         "\"AL\",\"Alabama\"\r\n\"Auburn, Alabama *                     \" \"72229\" 32.6  85.4  90  774 \r\n" +
         test::Rows(32, "10.1") +
         "\"CO\",\"Colorad\"\r\n\"Denver, Colorado *                    \" \"72565\" 39.8  104.9  105  5285 \r\n" +
         test::Rows(30, "10.1");
}

// Types `text` into `box` key by key; characters beyond ASCII come as key presses that carry
// only their text, as an input method gives them.
void Type(QLineEdit* box, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 128) {
      QTest::keyClick(box, c.toLatin1());
    } else {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(box, &press);
    }
  }
}

class WeatherWindowTest : public shell::test::ShellTest {
 protected:
  void SetUp() override {
    shell::test::ShellTest::SetUp();
    fs::create_directories(base.path("weather"));
    base.write("weather/weth.asc", Library());
    shell::Model().AppDir = base.dir().string();
  }
  void TearDown() override {
    if (WeatherWindowOpen()) delete kalvano::weather::WeatherWindow();
    shell::ClearWindowOpeners();
    shell::test::ShellTest::TearDown();
  }
  static bool WeatherWindowOpen() { return kalvano::weather::WeatherWindow() != nullptr; }
  weather& Open() {
    OpenWeatherWindow();
    EXPECT_NE(kalvano::weather::WeatherWindow(), nullptr);
    return *kalvano::weather::WeatherWindow();
  }
  // With Denver accepted as the project's weather in `units`, the window opened again and
  // `change`d, then OK and No to saving the change into the library: one message `message` says
  // why, the window stays open and the project keeps its weather.
  void ExpectOkRefused(int16_t units, const std::function<void(weather&)>& change, const std::string& message) {
    model::ProjectModel& m = shell::Model();
    m.UnitSystem = units;
    weather& w = Open();
    w.Combo1_Click(1);
    w.mainmenu_Click();  // the library's record as it stands is accepted
    QTest::qWait(10);
    ASSERT_EQ(kalvano::weather::WeatherWindow(), nullptr);
    const auto before = m.WeatherBlock;
    weather& again = Open();
    change(again);
    boxes.asked.clear();
    again.mainmenu_Click();
    QTest::qWait(10);
    // The changed values are not saved into the library (No), and then refused.
    ASSERT_EQ(boxes.asked.size(), 2u);
    EXPECT_EQ(boxes.asked[0].title, "Save Weather Data");
    EXPECT_EQ(boxes.asked[1].text, message);
    EXPECT_EQ(boxes.asked[1].title, "Error");
    EXPECT_EQ(kalvano::weather::WeatherWindow(), &again);
    EXPECT_EQ(m.WeatherBlock, before);
    delete &again;
  }
};

// Escape does what Cancel does: the window goes and the project keeps its weather.
TEST_F(WeatherWindowTest, escape_cancels_as_the_cancel_button_does) {
  model::ProjectModel& m = shell::Model();
  const auto before = m.WeatherBlock;
  weather& w = Open();
  w.Combo1_Click(1);
  ASSERT_TRUE(shell::test::MakeActive(&w));
  shell::test::PressKey(Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([] { return !WeatherWindowOpen() || !kalvano::weather::WeatherWindow()->isVisible(); }));
  EXPECT_EQ(m.WeatherBlock, before);
  EXPECT_TRUE(boxes.asked.empty());
}

// Escape in an open state or city list, or in the open Help menu, closes that only: the window
// stays with what was typed in it, and Escape then cancels as before.
TEST_F(WeatherWindowTest, escape_in_an_open_list_closes_only_the_list) {
  weather& w = Open();
  w.Combo1_Click(0);
  ASSERT_TRUE(shell::test::MakeActive(&w));
  w.Month(1, 1)->selectAll();
  QTest::keyClicks(w.Month(1, 1), "25.5");
  auto* help = w.findChild<QMenu*>("hlp");
  ASSERT_NE(help, nullptr);
  const struct {
    const char* what;
    std::function<void()> open;
  } cases[] = {
      {"state list", [&w] { w.Combo1()->showPopup(); }},
      {"city list", [&w] { w.Combo3()->showPopup(); }},
      {"Help menu", [&w, help] { help->popup(w.mapToGlobal(QPoint(20, 20))); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.open();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QWidget* target = popup->focusWidget();
    if (target == nullptr || target->window() != popup) target = popup;
    QTest::keyClick(target, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    ASSERT_EQ(kalvano::weather::WeatherWindow(), &w);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Month(1, 1)->text(), "25.5");
    EXPECT_EQ(w.citytext()->text(), "Anniston");
  }
  ASSERT_TRUE(shell::test::MakeActive(&w));
  shell::test::PressKey(Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([] { return !WeatherWindowOpen() || !kalvano::weather::WeatherWindow()->isVisible(); }));
}

// Tab goes from each box to its list; typing in a list chooses the entry that begins so, as a
// click on it does, and a state or city of the lists typed in full in its box is chosen as the
// box is left.
TEST_F(WeatherWindowTest, the_lists_are_reached_by_tab_and_typing_chooses_an_entry) {
  weather& w = Open();
  ASSERT_TRUE(shell::test::MakeActive(&w));
  w.sttext()->setFocus(Qt::TabFocusReason);
  std::vector<QWidget*> reached;
  for (int i = 0; i < 4; ++i) {
    shell::test::PressKey(Qt::Key_Tab);
    reached.push_back(QApplication::focusWidget());
  }
  EXPECT_EQ(reached, (std::vector<QWidget*>{w.Combo1(), w.citytext(), w.Combo3(), w.WMO()}));

  w.Combo1()->setFocus(Qt::TabFocusReason);
  QTest::keyClick(w.Combo1(), Qt::Key_C);
  EXPECT_EQ(w.sttext()->text(), "Colorado");
  EXPECT_EQ(w.citytext()->text(), "Denver");
  EXPECT_EQ(w.WMO()->text(), "72565");
  QTest::qWait(QApplication::keyboardInputInterval() + 50);  // a new search
  QTest::keyClick(w.Combo1(), Qt::Key_A);
  EXPECT_EQ(w.citytext()->text(), "Anniston");
  w.Combo3()->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(w.Combo3(), "Au");
  EXPECT_EQ(w.citytext()->text(), "Auburn");
  EXPECT_EQ(w.WMO()->text(), "72229");

  // Typed in the boxes, in any case (the boxes take capitals), and the box left by Tab or
  // Return.
  const auto typeIn = [](QLineEdit* box, const char* text, Qt::Key leave) {
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClicks(box, text);
    shell::test::PressKey(leave);
  };
  typeIn(w.sttext(), "colorado", Qt::Key_Tab);
  EXPECT_EQ(w.Combo1()->currentText(), "Colorado");
  EXPECT_EQ(w.citytext()->text(), "Denver");
  EXPECT_EQ(w.WMO()->text(), "72565");
  typeIn(w.sttext(), "alabama", Qt::Key_Return);
  EXPECT_EQ(w.citytext()->text(), "Anniston");
  typeIn(w.citytext(), "auburn", Qt::Key_Tab);
  EXPECT_EQ(w.Combo3()->currentText(), "Auburn");
  EXPECT_EQ(w.WMO()->text(), "72229");
  EXPECT_EQ(w.Month(1, 1)->text(), "   45");
  // A name that no entry has loads nothing.
  typeIn(w.citytext(), "selma", Qt::Key_Tab);
  EXPECT_EQ(w.WMO()->text(), "72229");
}

// Save As New and Save As Update say that the city was stored, and the lists show it at once.
TEST_F(WeatherWindowTest, a_save_says_the_city_was_stored_and_the_lists_show_it) {
  weather& w = Open();
  w.Combo1_Click(0);
  const auto retype = [](QLineEdit* box, const char* text) {
    box->selectAll();
    QTest::keyClicks(box, text);
  };
  const struct {
    const char* what;
    std::function<void()> edit;
    void (weather::*save)();
    const char* message;
    const char* state;
    int cities;
    const char* city;
  } cases[] = {
      {"a city into its state", [&] { retype(w.citytext(), "Mobile"); }, &weather::savenew_Click,
       "The weather data of MOBILE, Alabama have been saved into the database as a new city.", "Alabama", 3,
       "MOBILE"},
      {"a state of its own",
       [&] {
         retype(w.sttext(), "Ontario");
         retype(w.citytext(), "Ottawa");
       },
       &weather::savenew_Click,
       "The weather data of OTTAWA, ONTARIO have been saved into the database as a new city.", "ONTARIO", 1,
       "OTTAWA"},
      // Chosen from the list now, the new city is loaded from the library and updated.
      {"an update",
       [&] {
         w.Combo3_Click(0);
         retype(w.WMO(), "12345");
       },
       &weather::saveupdate_Click, "The weather data of OTTAWA, ONTARIO have been updated in the database.",
       "ONTARIO", 1, "OTTAWA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.edit();
    boxes.asked.clear();
    (w.*c.save)();
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked[0].text, c.message);
    EXPECT_EQ(boxes.asked[0].title, "Message");
    EXPECT_EQ(boxes.asked[0].icon, shell::MsgIcon::Information);
    EXPECT_EQ(w.Combo1()->currentText(), c.state);
    EXPECT_EQ(w.Combo3()->count(), c.cities);
    EXPECT_EQ(w.Combo3()->currentText(), c.city);
  }
}

TEST_F(WeatherWindowTest, opens_centred_on_the_screen) {
  EXPECT_TRUE(shell::test::CentredOnScreen(Open()));
}

TEST_F(WeatherWindowTest, choosing_a_state_shows_its_first_city_and_values) {
  weather& w = Open();
  ASSERT_EQ(w.Combo1()->count(), 2);
  w.Combo1_Click(0);
  EXPECT_EQ(w.sttext()->text(), "Alabama");
  EXPECT_EQ(w.Combo3()->count(), 2);
  EXPECT_EQ(w.citytext()->text(), "Anniston");
  EXPECT_EQ(w.WMO()->text(), "72228");
  EXPECT_EQ(w.Station(0)->text(), " 33.6");
  EXPECT_EQ(w.Month(1, 1)->text(), "   40");
  EXPECT_EQ(w.Month(9, 5)->text(), "0.0");
  EXPECT_EQ(w.SourceMark(), "*");
  w.Combo3_Click(1);
  EXPECT_EQ(w.WMO()->text(), "72229");
  // A typed state does not choose one: a city of another state is not loaded.
  w.sttext()->setText("Colorado");
  w.citytext()->setText("Denver");
  w.Combo3()->clear();
  w.Combo3()->addItem("Denver");
  w.Combo3_Click(0);
  EXPECT_EQ(w.WMO()->text(), "72229");
}

TEST_F(WeatherWindowTest, si_shows_library_values_converted) {
  shell::Model().UnitSystem = model::kSI;
  weather& w = Open();
  EXPECT_EQ(w.Unit(8)->text(), "m/sec.");
  w.Combo1_Click(1);
  EXPECT_EQ(w.Month(8, 1)->text(), "  4.5");
}

TEST_F(WeatherWindowTest, extremes_give_the_deviations) {
  weather& w = Open();
  w.Combo1_Click(0);
  w.Month(3, 2)->setText("90");
  w.Month(9, 2)->clear();
  QTest::keyClicks(w.Month(9, 2), "100");
  EXPECT_EQ(w.Month(4, 2)->text(), " 4.7");
  EXPECT_EQ(w.Month(2, 2)->text(), " 4.1");
  EXPECT_EQ(w.Month(6, 2)->text(), " 4.1");
  w.Month(10, 2)->clear();
  QTest::keyClicks(w.Month(10, 2), "100");
  EXPECT_EQ(w.Month(4, 2)->text(), " 3.2");
}

TEST_F(WeatherWindowTest, month_boxes_take_numbers_only) {
  weather& w = Open();
  w.Month(1, 1)->setText("5");
  QTest::keyClicks(w.Month(1, 1), "a");
  EXPECT_EQ(w.Month(1, 1)->text(), "5");
  ASSERT_FALSE(boxes.asked.empty());
  EXPECT_EQ(boxes.asked.back().text, "Please use numerical values.");
  EXPECT_EQ(boxes.asked.back().title, "Error");
  QTest::keyClicks(w.Month(1, 1), "-.");
  EXPECT_EQ(w.Month(1, 1)->text(), "5-.");
  // The texts that the library keeps in quotes, keys by the city's first comma and ends at
  // the state's mark refuse those characters; the station number takes marks and commas.
  struct Case {
    QLineEdit* box;
    QString typed, kept;
  };
  const Case cases[] = {
      {w.citytext(), "ab,\"!c#*@d", "ABCD"},
      {w.sttext(), "ne\"w!#*@ york, ny", "NEW YORK, NY"},
      {w.WMO(), "72\"5!#, 3", "725!#, 3"},
      {w.citytext(), QString("k") + QChar(0x0141) + QChar(0xE9) + "z", QString("K") + QChar(0xE9) + "Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    c.box->clear();
    Type(c.box, c.typed);
    EXPECT_EQ(c.box->text(), c.kept);
  }
}

TEST_F(WeatherWindowTest, saves_write_the_library_and_refuse_what_they_cannot_save) {
  weather& w = Open();
  w.Combo1_Click(0);
  w.savenew_Click();
  EXPECT_EQ(boxes.asked.back().text, kNoNewData);
  // An edited city saved as new lands in its state's block.
  w.citytext()->clear();
  QTest::keyClicks(w.citytext(), "Mobile");
  w.savenew_Click();
  std::vector<LibraryRecord> r = ParseLibrary(base.read("weather/weth.asc"));
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(CityKey(r[2].cityString), "MOBILE");
  // An update replaces the record of the city typed, not the one loaded.
  w.Combo1_Click(0);  // Anniston loaded
  w.citytext()->setText("Auburn");
  w.WMO()->clear();
  QTest::keyClicks(w.WMO(), "99999");
  w.saveupdate_Click();
  r = ParseLibrary(base.read("weather/weth.asc"));
  EXPECT_EQ(r[0].station, "72228");
  EXPECT_EQ(r[1].station, "99999");
  // A city the library lacks.
  w.citytext()->clear();
  QTest::keyClicks(w.citytext(), "Nowhere");
  w.saveupdate_Click();
  EXPECT_EQ(boxes.asked.back().text, kNotInLibrary);
  // An empty month box, or one holding only the marks the key filter lets through: a
  // message names the box and nothing is written.
  const std::string before = base.read("weather/weth.asc");
  w.citytext()->clear();
  QTest::keyClicks(w.citytext(), "Selma");
  for (const char* typed : {"", "-.", "5-"}) {
    SCOPED_TRACE(typed);
    w.Month(5, 7)->clear();
    QTest::keyClicks(w.Month(5, 7), typed);
    boxes.asked.clear();
    w.savenew_Click();
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked.back().text,
              "Every monthly value must be a number.  Please complete Dewpoint Ave for Jul.");
    EXPECT_EQ(base.read("weather/weth.asc"), before);
    EXPECT_TRUE(w.DataEdited());
  }
}

// A city saved with one box changed, in either unit system: the library holds inch-pound values,
// which the window shows rounded to one decimal and, in SI, converted. Every value whose box the
// user did not change, the station values too, is saved as the library held it, byte for byte,
// however often the city is loaded, changed and saved again.
TEST_F(WeatherWindowTest, a_saved_city_keeps_the_values_the_user_did_not_change) {
  const std::string installed = model::ReadWholeFile(std::string(KALVANO_SOURCE_DIR) + "/data/weather/weth.asc");
  struct Case {
    int16_t units;
    const char* typed;  // into January's dry-bulb mean
    const char* field;  // as the library then holds it
  };
  const Case cases[] = {{model::kInchPound, "23.5", "  23.5"}, {model::kSI, "-4.9", "  23.2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    base.write("weather/weth.asc", installed);
    shell::Model().UnitSystem = c.units;
    weather& w = Open();
    const int state = w.Combo1()->findText("Illinois");
    ASSERT_GE(state, 0);
    w.Combo1_Click(state);
    const int city = w.Combo3()->findText("Chicago");
    ASSERT_GE(city, 0);
    // The library as it was, but for Chicago's January dry-bulb mean; the city string written
    // from the city and state boxes holds no mark.
    const std::size_t record = installed.find("\"Chicago, Illinois *");
    ASSERT_NE(record, std::string::npos);
    std::string expected = installed;
    expected.replace(record, 20, "\"Chicago, Illinois  ");
    expected.replace(installed.find('\n', record) + 1, 6, c.field);
    for (int save = 1; save <= 3; ++save) {
      SCOPED_TRACE(save);
      w.Combo3_Click(city);  // loaded as the library now holds it
      ASSERT_EQ(w.citytext()->text(), "Chicago");
      w.Month(1, 1)->clear();
      QTest::keyClicks(w.Month(1, 1), c.typed);
      w.saveupdate_Click();
      EXPECT_FALSE(w.DataEdited());
      // Where the library first differs, if it does (the whole text is too long to print).
      const std::string saved = base.read("weather/weth.asc");
      const auto at = static_cast<std::size_t>(
          std::mismatch(saved.begin(), saved.end(), expected.begin(), expected.end()).first - saved.begin());
      EXPECT_EQ(saved.substr(at < 80 ? 0 : at - 80, 160), expected.substr(at < 80 ? 0 : at - 80, 160));
      EXPECT_EQ(saved.size(), expected.size());
    }
    delete &w;
  }
}

// A value the library cannot hold as entered: a message names the box and the library stays
// as it was, so the window can always load it again.
TEST_F(WeatherWindowTest, a_value_the_library_cannot_hold_is_refused_naming_its_box) {
  struct Case {
    int16_t units;
    int row, month;  // a month box; row 0: the station number
    const char* typed;
    std::string message;
  };
  const std::string nothing = "  Nothing has been saved.";
  const std::string range =
      " does not fit the weather library, whose monthly values run from -99.9 to 999.9 (solar "
      "from -9999 to 99999) in inch-pound units." + nothing;
  // An SI window quotes the limits of the box's row, converted, in its unit.
  const std::string siRange =
      " does not fit the weather library, whose values in this row run from -73.3 to 537.7 (Deg. C)." + nothing;
  const std::vector<Case> cases{
      {model::kInchPound, 1, 2, "-100.5", "Bry Bulb Ave for Feb: -100.5" + range},
      // A whole number beyond the limits is refused though its text would fit the field.
      {model::kInchPound, 1, 2, "1000", "Bry Bulb Ave for Feb: 1000" + range},
      {model::kSI, 1, 2, "999.9", "Bry Bulb Ave for Feb: 999.9" + siRange},
      {model::kSI, 1, 2, "5000", "Bry Bulb Ave for Feb: 5000" + siRange},
      {model::kSI, 1, 2, "-73.6", "Bry Bulb Ave for Feb: -73.6" + siRange},
      {model::kSI, 3, 6, "190000000000000000000000000000000000000",
       "Bry Bulb Max for Jun: 190000000000000000000000000000000000000" + siRange},
      {model::kInchPound, 0, 0, "-72228\"", "The station number must not contain a double quote (\")." + nothing},
  };
  const std::string before = base.read("weather/weth.asc");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    shell::Model().UnitSystem = c.units;
    weather& w = Open();
    w.Combo1_Click(0);
    QLineEdit* box = c.row == 0 ? w.WMO() : w.Month(c.row, c.month);
    box->setText(c.typed);  // a paste passes the key filter
    QTest::keyClick(w.Month(8, 1), '1');
    boxes.asked.clear();
    w.saveupdate_Click();
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked[0].text, c.message);
    EXPECT_EQ(boxes.asked[0].title, "Error");
    EXPECT_EQ(base.read("weather/weth.asc"), before);
    EXPECT_TRUE(w.DataEdited());
    delete &w;
  }
}

// A write that fails part way leaves the library whole: the failure is reported, no work
// file is left beside it, and the edits stay to be saved again.
TEST_F(WeatherWindowTest, a_failed_write_leaves_the_library_as_it_was) {
  const std::string before = base.read("weather/weth.asc");
  struct Case {
    const char* what;
    void (weather::*save)();
  };
  for (const Case& c : {Case{"save as new", &weather::savenew_Click}, Case{"save as update", &weather::saveupdate_Click}}) {
    SCOPED_TRACE(c.what);
    weather& w = Open();
    w.Combo1_Click(0);
    w.WMO()->clear();
    QTest::keyClicks(w.WMO(), "99999");
    if (c.save == &weather::savenew_Click) w.citytext()->setText("Mobile");
    // Files of this process may not grow beyond 512 bytes while it saves.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = 512;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    boxes.asked.clear();
    (w.*c.save)();
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked.back().title.rfind("Kalvano Error # ", 0), 0u) << boxes.asked.back().title;
    EXPECT_EQ(base.read("weather/weth.asc"), before);
    for (const auto& entry : fs::directory_iterator(base.path("weather"))) {
      EXPECT_EQ(entry.path().filename().string(), "weth.asc");
    }
    EXPECT_TRUE(w.DataEdited());
    // Saved again once the write can succeed.
    (w.*c.save)();
    EXPECT_FALSE(w.DataEdited());
    EXPECT_EQ(ParseLibrary(base.read("weather/weth.asc"))[c.save == &weather::savenew_Click ? 2 : 0].station, "99999");
    base.write("weather/weth.asc", before);
    delete kalvano::weather::WeatherWindow();
  }
}

// Deleting the window while its state box has the focus (the program ending, a test tearing
// down): the focus leaves the box while the window is taken apart, and the box's lost-focus
// refill must not run on the window's library records, already gone by then.
TEST_F(WeatherWindowTest, deleting_the_window_with_the_focus_in_the_state_box_runs_no_refill) {
  weather& w = Open();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.sttext()->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(w.sttext()->hasFocus());
  bool refilled = false;
  QObject::connect(w.Combo3(), &QComboBox::currentIndexChanged, [&refilled] { refilled = true; });
  w.Combo1_Click(0);  // a city list that a refill would empty
  refilled = false;
  delete &w;
  EXPECT_FALSE(refilled);
}

// The state list holds one entry per state block at every load, and the blocks' first
// records and counts are those of the library as it is now.
TEST_F(WeatherWindowTest, the_state_list_is_rebuilt_at_every_load) {
  delete &Open();
  weather& w = Open();
  ASSERT_EQ(w.Combo1()->count(), 2);
  // Into Alabama, then a state of its own, which reloads the list.
  w.Combo1_Click(0);
  w.citytext()->clear();
  QTest::keyClicks(w.citytext(), "Mobile");
  w.savenew_Click();
  w.sttext()->clear();
  QTest::keyClicks(w.sttext(), "Ontario");
  w.citytext()->clear();
  QTest::keyClicks(w.citytext(), "Ottawa");
  w.savenew_Click();
  ASSERT_EQ(w.Combo1()->count(), 3);
  EXPECT_EQ(w.Combo1()->itemText(0), "Alabama");
  EXPECT_EQ(w.Combo1()->itemText(1), "Colorado");
  EXPECT_EQ(w.Combo1()->itemText(2), "ONTARIO");
  w.Combo1_Click(0);
  EXPECT_EQ(w.Combo3()->count(), 3);
  EXPECT_EQ(w.Combo3()->itemText(2), "MOBILE");
  w.Combo1_Click(1);
  EXPECT_EQ(w.Combo3()->count(), 1);
  EXPECT_EQ(w.citytext()->text(), "Denver");
  EXPECT_EQ(w.WMO()->text(), "72565");
  w.Combo1_Click(2);
  EXPECT_EQ(w.citytext()->text(), "OTTAWA");
  EXPECT_EQ(w.SourceMark(), "!");
}

TEST_F(WeatherWindowTest, ok_makes_the_weather_the_projects) {
  model::ProjectModel& m = shell::Model();
  // Opened by the project information window's "Get Weather".
  shell::RegisterWindowOpener(shell::window::weather, [](int) { OpenWeatherWindow(); });
  shell::projectinfo& info = shell::ProjectInfoWindow();
  info.show();
  info.getweather_Click();
  ASSERT_NE(kalvano::weather::WeatherWindow(), nullptr);
  weather& w = *kalvano::weather::WeatherWindow();
  w.Combo1_Click(1);
  w.mainmenu_Click();
  QTest::qWait(10);
  EXPECT_EQ(kalvano::weather::WeatherWindow(), nullptr);
  EXPECT_EQ(m.ProjectData[3], "Denver, Colorado *");
  EXPECT_EQ(info.projectid(3)->text().toStdString(), m.ProjectData[3]);
  EXPECT_EQ(m.WeatherFromProjInfo, 0);
  EXPECT_EQ(m.StepFlags[2], 1);
  EXPECT_EQ(m.WeatherEntered, 1);
  EXPECT_EQ(m.WeatherBlock[2].substr(50, 5), "72565");
  EXPECT_FALSE(m.DesTemps[1].empty());
  // Opened again, the window shows the project's own block.
  weather& again = Open();
  EXPECT_EQ(again.citytext()->text(), "Denver");
  EXPECT_EQ(again.WMO()->text(), "72565");
  // Edited values: Yes keeps the window open and the project's weather as it was.
  const std::string block = m.WeatherBlock[4];
  again.Month(1, 1)->clear();
  QTest::keyClicks(again.Month(1, 1), "99");
  boxes.answers.push_back(shell::MsgAnswer::Yes);
  again.mainmenu_Click();
  EXPECT_NE(kalvano::weather::WeatherWindow(), nullptr);
  EXPECT_EQ(m.WeatherBlock[4], block);
}

// The project's station values hold more digits than the boxes show where the project was
// saved in the other units: OK with the boxes as shown keeps them as the project holds them; a
// box typed in takes the value typed.
TEST_F(WeatherWindowTest, ok_keeps_the_projects_own_station_values_of_the_boxes_left_as_shown) {
  model::ProjectModel& m = shell::Model();
  weather& w = Open();
  w.Combo1_Click(1);
  w.mainmenu_Click();
  QTest::qWait(10);
  ASSERT_EQ(kalvano::weather::WeatherWindow(), nullptr);
  // As the inch-pound writer writes the elevation of a station at 1649.9 m.
  m.WeatherBlock[2] = m.WeatherBlock[2].substr(0, 55) + "  39.8 104.7   105 5413.0577";
  weather& again = Open();
  EXPECT_EQ(again.Station(3)->text().trimmed(), "5413.1");
  again.mainmenu_Click();
  QTest::qWait(10);
  ASSERT_EQ(kalvano::weather::WeatherWindow(), nullptr);
  EXPECT_EQ(m.WeatherBlock[2].substr(55), "  39.8 104.7   105 5413.0577");
  weather& typed = Open();
  typed.Station(3)->setText("5414");
  typed.mainmenu_Click();  // not saved into the library (No)
  QTest::qWait(10);
  ASSERT_EQ(kalvano::weather::WeatherWindow(), nullptr);
  EXPECT_EQ(m.WeatherBlock[2].substr(55), "  39.8 104.7   105  5414");
}

// The window holds a change when what its boxes show differs from what they were loaded with,
// however the change was made; keys that change nothing (Tab through the boxes, a digit typed
// and taken back) leave it unchanged, and OK then stores without asking.
TEST_F(WeatherWindowTest, a_change_is_what_the_boxes_show_not_the_keys_pressed) {
  model::ProjectModel& m = shell::Model();
  const struct {
    const char* what;
    std::function<void(weather&)> act;
    bool edited;
  } cases[] = {
      {"Tab in the state box",
       [](weather& w) {
         w.sttext()->setFocus(Qt::TabFocusReason);
         QTest::keyClick(w.sttext(), Qt::Key_Tab);
       },
       false},
      {"Tab and the arrows through the city and a month",
       [](weather& w) {
         for (QLineEdit* box : {w.citytext(), w.Month(1, 1)}) {
           box->setFocus(Qt::TabFocusReason);
           for (Qt::Key key : {Qt::Key_Home, Qt::Key_Right, Qt::Key_End, Qt::Key_Left, Qt::Key_Tab}) {
             QTest::keyClick(box, key);
           }
         }
       },
       false},
      {"a digit typed and taken back",
       [](weather& w) {
         QTest::keyClick(w.Month(1, 1), Qt::Key_End);
         QTest::keyClicks(w.Month(1, 1), "7");
         QTest::keyClick(w.Month(1, 1), Qt::Key_Backspace);
       },
       false},
      {"Delete in a month",
       [](weather& w) {
         QTest::keyClick(w.Month(1, 1), Qt::Key_Home);
         QTest::keyClick(w.Month(1, 1), Qt::Key_Delete);
       },
       true},
      {"a month cut", [](weather& w) {
         w.Month(3, 2)->selectAll();
         w.Month(3, 2)->cut();
       },
       true},
      {"the station number set", [](weather& w) { w.WMO()->setText("12345"); }, true},
      {"Delete in the city", [](weather& w) {
         QTest::keyClick(w.citytext(), Qt::Key_Home);
         QTest::keyClick(w.citytext(), Qt::Key_Delete);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    weather& w = Open();
    w.Combo1_Click(1);  // Denver
    ASSERT_TRUE(shell::test::MakeActive(&w));
    EXPECT_FALSE(w.DataEdited());
    c.act(w);
    EXPECT_EQ(w.DataEdited(), c.edited);
    if (!c.edited) {
      boxes.asked.clear();
      w.savenew_Click();
      ASSERT_EQ(boxes.asked.size(), 1u);
      EXPECT_EQ(boxes.asked[0].text, kNoNewData);
    }
    // No: the change is not saved into the library and OK takes what the boxes show.
    boxes.asked.clear();
    boxes.answers = {shell::MsgAnswer::No};
    const std::string city = w.citytext()->text().toStdString();
    w.mainmenu_Click();
    QTest::qWait(10);
    ASSERT_EQ(kalvano::weather::WeatherWindow(), nullptr);
    EXPECT_EQ(boxes.asked.size(), c.edited ? 1u : 0u);
    if (c.edited) {
      EXPECT_EQ(boxes.asked[0].title, "Save Weather Data");
    }
    EXPECT_EQ(m.ProjectData[3], city + ", Colorado *");
    boxes.answers.clear();
  }
}

// OK with the state box empty cannot store the weather: it says so and the window stays,
// keeping what was typed, and the project keeps its weather. A state put back, OK stores it.
TEST_F(WeatherWindowTest, ok_without_a_state_says_so_and_keeps_the_window) {
  model::ProjectModel& m = shell::Model();
  weather& first = Open();
  first.Combo1_Click(1);
  first.mainmenu_Click();
  QTest::qWait(10);
  ASSERT_EQ(kalvano::weather::WeatherWindow(), nullptr);
  const auto before = m.WeatherBlock;
  weather& w = Open();
  w.Month(1, 1)->selectAll();
  QTest::keyClicks(w.Month(1, 1), "25.5");
  for (const char* state : {"", "   "}) {
    SCOPED_TRACE(state);
    w.sttext()->setText(state);
    boxes.asked.clear();
    w.mainmenu_Click();
    QTest::qWait(10);
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked[0].text, kChooseState);
    ASSERT_EQ(kalvano::weather::WeatherWindow(), &w);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Month(1, 1)->text(), "25.5");
    EXPECT_EQ(w.citytext()->text(), "Denver");
    EXPECT_TRUE(w.DataEdited());
    EXPECT_EQ(m.WeatherBlock, before);
  }
  w.sttext()->setText("Colorado");
  boxes.asked.clear();
  boxes.answers = {shell::MsgAnswer::No};
  w.mainmenu_Click();
  QTest::qWait(10);
  EXPECT_EQ(kalvano::weather::WeatherWindow(), nullptr);
  EXPECT_NE(m.WeatherBlock[4].find("25.5"), std::string::npos) << m.WeatherBlock[4];
}

// After OK refused for want of a state, the state chosen again, typed in its box or picked from
// the list, keeps the city shown (not the state's first) and the values typed, asking nothing;
// the city list marks that city.
TEST_F(WeatherWindowTest, choosing_the_state_of_the_city_shown_keeps_the_city_and_the_values_typed) {
  model::ProjectModel& m = shell::Model();
  base.write("weather/weth.asc", MildLibrary());
  const struct {
    const char* what;
    std::function<void(weather&)> choose;
  } cases[] = {
      {"typed in the state box",
       [](weather& w) {
         w.sttext()->setFocus(Qt::TabFocusReason);
         QTest::keyClicks(w.sttext(), "alabama");
         shell::test::PressKey(Qt::Key_Tab);
       }},
      {"picked from the list", [](weather& w) { w.Combo1_Click(0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    weather& first = Open();
    first.Combo1_Click(0);
    first.Combo3_Click(1);  // Auburn, the state's second city
    first.mainmenu_Click();
    QTest::qWait(10);
    ASSERT_EQ(kalvano::weather::WeatherWindow(), nullptr);
    weather& w = Open();
    ASSERT_TRUE(shell::test::MakeActive(&w));
    w.Month(1, 1)->selectAll();
    QTest::keyClicks(w.Month(1, 1), "25.5");
    w.sttext()->setFocus(Qt::TabFocusReason);
    w.sttext()->selectAll();
    QTest::keyClick(w.sttext(), Qt::Key_Backspace);
    boxes.asked.clear();
    w.mainmenu_Click();
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked[0].text, kChooseState);
    boxes.asked.clear();
    c.choose(w);
    EXPECT_TRUE(boxes.asked.empty());
    EXPECT_EQ(w.sttext()->text(), "Alabama");
    EXPECT_EQ(w.citytext()->text(), "Auburn");
    EXPECT_EQ(w.WMO()->text(), "72229");
    EXPECT_EQ(w.Month(1, 1)->text(), "25.5");
    EXPECT_EQ(w.Combo3()->currentText(), "Auburn");
    // OK stores the values typed, under the city shown.
    boxes.answers = {shell::MsgAnswer::No};
    w.mainmenu_Click();
    QTest::qWait(10);
    ASSERT_EQ(kalvano::weather::WeatherWindow(), nullptr);
    EXPECT_EQ(m.ProjectData[3].rfind("Auburn, Alabama", 0), 0u) << m.ProjectData[3];
    EXPECT_NE(m.WeatherBlock[4].find("25.5"), std::string::npos) << m.WeatherBlock[4];
  }
}

// A choice that would load another record over values typed asks first: No keeps every box as
// it was and the lists mark what the boxes show; Yes loads the record. With nothing typed, the
// record is loaded without a question.
TEST_F(WeatherWindowTest, a_choice_that_would_load_over_values_typed_asks_first) {
  const struct {
    const char* what;
    std::function<void(weather&)> choose;
    const char* question;
    const char* city;
    const char* wmo;
    const char* cityKept;  // the city box after No: as it was, or as typed
  } cases[] = {
      {"another state from the list", [](weather& w) { w.Combo1_Click(1); },
       "Load the weather data of Denver, Colorado over the values you have typed?  Click No to keep them.",
       "Denver", "72565", "Auburn"},
      {"another state typed",
       [](weather& w) {
         w.sttext()->setFocus(Qt::TabFocusReason);
         w.sttext()->selectAll();
         QTest::keyClicks(w.sttext(), "colorado");
         shell::test::PressKey(Qt::Key_Tab);
       },
       "Load the weather data of Denver, Colorado over the values you have typed?  Click No to keep them.",
       "Denver", "72565", "Auburn"},
      {"another city from the list", [](weather& w) { w.Combo3_Click(0); },
       "Load the weather data of Anniston, Alabama over the values you have typed?  Click No to keep them.",
       "Anniston", "72228", "Auburn"},
      {"another city typed",
       [](weather& w) {
         w.citytext()->setFocus(Qt::TabFocusReason);
         w.citytext()->selectAll();
         QTest::keyClicks(w.citytext(), "anniston");
         shell::test::PressKey(Qt::Key_Tab);
       },
       "Load the weather data of Anniston, Alabama over the values you have typed?  Click No to keep them.",
       "Anniston", "72228", "ANNISTON"},
  };
  for (const auto& c : cases) {
    for (const shell::MsgAnswer answer : {shell::MsgAnswer::No, shell::MsgAnswer::Yes}) {
      SCOPED_TRACE(std::string(c.what) + (answer == shell::MsgAnswer::Yes ? ", Yes" : ", No"));
      weather& w = Open();
      ASSERT_TRUE(shell::test::MakeActive(&w));
      w.Combo1_Click(0);
      w.Combo3_Click(1);  // Auburn
      w.Month(1, 1)->setFocus(Qt::TabFocusReason);
      w.Month(1, 1)->selectAll();
      QTest::keyClicks(w.Month(1, 1), "25.5");
      boxes.asked.clear();
      boxes.answers = {answer};
      c.choose(w);
      ASSERT_EQ(boxes.asked.size(), 1u);
      EXPECT_EQ(boxes.asked[0].text, c.question);
      EXPECT_EQ(boxes.asked[0].title, kLoadOverTypedTitle);
      EXPECT_EQ(boxes.asked[0].buttons, shell::MsgButtons::YesNo);
      if (answer == shell::MsgAnswer::No) {
        EXPECT_EQ(w.WMO()->text(), "72229");
        EXPECT_EQ(w.Month(1, 1)->text(), "25.5");
        EXPECT_EQ(w.citytext()->text(), c.cityKept);
        EXPECT_EQ(w.Combo3()->currentIndex(), w.Combo3()->findText(w.citytext()->text(), Qt::MatchFixedString));
        // The state box and both lists stay with the state of the values kept, however the
        // other state was chosen (a typed one once stayed in the box, and OK stored the city
        // kept under it).
        EXPECT_EQ(w.sttext()->text(), "Alabama");
        if (std::string_view(c.what).find("state") != std::string_view::npos) {
          EXPECT_EQ(w.Combo1()->currentIndex(), 0);
        }
        EXPECT_NE(w.Combo3()->findText("Auburn", Qt::MatchFixedString), -1);
        EXPECT_TRUE(w.DataEdited());
      } else {
        EXPECT_EQ(w.citytext()->text(), c.city);
        EXPECT_EQ(w.WMO()->text(), c.wmo);
        EXPECT_NE(w.Month(1, 1)->text(), "25.5");
        EXPECT_EQ(w.Combo3()->currentText(), c.city);
        EXPECT_FALSE(w.DataEdited());
      }
      delete &w;
    }
  }
  // Nothing typed: the choice loads at once, the city of the box when the state holds it.
  weather& w = Open();
  w.Combo1_Click(0);
  boxes.asked.clear();
  w.Combo3_Click(1);
  w.Combo1_Click(0);
  EXPECT_EQ(w.citytext()->text(), "Auburn");
  EXPECT_EQ(w.WMO()->text(), "72229");
  w.Combo1_Click(1);
  EXPECT_EQ(w.citytext()->text(), "Denver");
  EXPECT_TRUE(boxes.asked.empty());
}

// The city list marks the city that the city box shows: once the state box is left, and as a
// city is typed (none marked for a name it does not hold).
TEST_F(WeatherWindowTest, the_city_list_marks_the_city_shown) {
  base.write("weather/weth.asc", MildLibrary());
  weather& first = Open();
  first.Combo1_Click(0);
  first.Combo3_Click(1);
  first.mainmenu_Click();
  QTest::qWait(10);
  ASSERT_EQ(kalvano::weather::WeatherWindow(), nullptr);
  weather& w = Open();
  ASSERT_TRUE(shell::test::MakeActive(&w));
  w.sttext()->setFocus(Qt::TabFocusReason);
  shell::test::PressKey(Qt::Key_Tab);
  ASSERT_EQ(w.Combo3()->count(), 2);
  EXPECT_EQ(w.Combo3()->currentText(), "Auburn");
  EXPECT_EQ(w.citytext()->text(), "Auburn");
  w.citytext()->setFocus(Qt::TabFocusReason);
  w.citytext()->selectAll();
  QTest::keyClicks(w.citytext(), "selma");
  EXPECT_EQ(w.Combo3()->currentIndex(), -1);
  w.citytext()->selectAll();
  QTest::keyClicks(w.citytext(), "anniston");
  EXPECT_EQ(w.Combo3()->currentText(), "Anniston");
}

// Save As New under a name that the state holds already is refused, the library left as it
// was: the lists could never pick the second record. The same name in another state, or a
// name of its own, is saved.
TEST_F(WeatherWindowTest, save_as_new_refuses_a_name_the_state_holds) {
  weather& w = Open();
  const struct {
    const char* what;
    int state;  // chosen in the list
    const char* city;
    const char* held;  // the city the refusal names; none when saved
  } cases[] = {
      {"the loaded city", 0, nullptr, "Anniston"},
      {"another city of the state", 0, "Auburn", "Auburn"},
      {"with a blank after it", 0, "Auburn ", "Auburn"},
      {"of another state", 1, "Auburn", nullptr},
      {"a name of its own", 0, "Mobile", nullptr},
      {"the name saved just now", 0, "Mobile", "Mobile"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The state's first city loaded afresh, over the values of the case before.
    boxes.answers = {shell::MsgAnswer::Yes, shell::MsgAnswer::Yes};
    w.Combo1_Click(c.state);
    w.Combo3_Click(0);
    boxes.answers.clear();
    if (c.city != nullptr) w.citytext()->setText(c.city);
    w.Month(1, 1)->setText(" 23.8");
    const std::string before = base.read("weather/weth.asc");
    boxes.asked.clear();
    w.savenew_Click();
    ASSERT_EQ(boxes.asked.size(), 1u);
    if (c.held != nullptr) {
      const std::string city = c.held;
      EXPECT_EQ(boxes.asked[0].text, "The database already holds " + city +
                                         ", Alabama.  Please give the new city a name that the state does not "
                                         "hold yet, or click 'Save As Update' to change the data of " + city + ".");
      EXPECT_EQ(boxes.asked[0].title, kHeldCityTitle);
      EXPECT_EQ(base.read("weather/weth.asc"), before);
      EXPECT_TRUE(w.DataEdited());
    } else {
      EXPECT_EQ(boxes.asked[0].title, "Message");
      EXPECT_NE(base.read("weather/weth.asc"), before);
    }
  }
  // Each city of the lists is one record: picking one loads that one.
  const std::vector<LibraryRecord> records = ParseLibrary(base.read("weather/weth.asc"));
  for (int state = 0; state < w.Combo1()->count(); ++state) {
    w.Combo1_Click(state);
    for (int city = 0; city < w.Combo3()->count(); ++city) {
      w.Combo3_Click(city);
      const std::string name = w.Combo3()->itemText(city).toStdString();
      EXPECT_EQ(std::count_if(records.begin(), records.end(),
                              [&](const LibraryRecord& r) {
                                return CityKey(r.cityString) == name &&
                                       StateKey(r.cityString) == w.sttext()->text().toStdString();
                              }),
                1)
          << name;
    }
  }
}

// OK with a month value that the project's weather block would not read back as typed, or that
// lies beyond what a run accepts for its row: a message names the box and quotes the row's
// range in the unit shown, the window stays open and the project keeps its weather.
TEST_F(WeatherWindowTest, ok_refuses_a_value_the_block_would_not_read_back_naming_its_box) {
  struct Case {
    int16_t units;
    int row, month;
    const char* typed;
    std::string range;
    const char* box;  // as the refusal names it, by the window's captions
  };
  const std::string range = " does not fit the project's weather data, whose ";
  const std::string ipTemperature = "values in this row run from -99.9 to 150 (Deg. F).";
  const std::string siTemperature = "values in this row run from -73.3 to 65.5 (Deg. C).";
  const std::string correct = "  Please correct the value.";
  // The window quotes the limits of the box's row in its unit: within what the block's five
  // columns hold as shown and what a run accepts (in SI, of the inch-pound values converted).
  const std::vector<Case> cases{
      {model::kInchPound, 1, 1, "-100.5", ipTemperature, "Bry Bulb Ave for Jan"},
      {model::kInchPound, 1, 6, "1000.5", ipTemperature, "Bry Bulb Ave for Jun"},
      {model::kInchPound, 1, 6, "1000", ipTemperature, "Bry Bulb Ave for Jun"},
      {model::kInchPound, 1, 6, "150.1", ipTemperature, "Bry Bulb Ave for Jun"},
      {model::kInchPound, 7, 6, "5001", "values in this row run from 0 to 5000 (Btu/sq.ft.).", "Solar Radiation for Jun"},
      {model::kInchPound, 8, 6, "-1", "values in this row run from 0 to 150 (Miles/hr.).", "Wind Speed for Jun"},
      {model::kSI, 1, 6, "999.9", siTemperature, "Bry Bulb Ave for Jun"},
      {model::kSI, 1, 6, "1000", siTemperature, "Bry Bulb Ave for Jun"},
      {model::kSI, 1, 6, "5000", siTemperature, "Bry Bulb Ave for Jun"},
      {model::kSI, 1, 6, "-73.6", siTemperature, "Bry Bulb Ave for Jun"},
      {model::kSI, 1, 6, "65.6", siTemperature, "Bry Bulb Ave for Jun"},
      {model::kSI, 2, 6, "55.6", "values in this row run from 0 to 55.5 (Deg. C).", "Ave. Std. Dev for Jun"},
      {model::kSI, 7, 1, "123456", "values in this row run from 0 to 56783 (kJ/sq.m.).", "Solar Radiation for Jan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ExpectOkRefused(
        c.units,
        [&c](weather& w) { w.Month(c.row, c.month)->setText(c.typed); },  // a paste passes the key filter
        std::string(c.box) + ": " + c.typed + range + c.range +
            correct);
  }
}

// OK with a monthly box that holds no number (a lone point, a second point, an exponent): a
// message names the box as typed, and the project keeps its weather.
TEST_F(WeatherWindowTest, ok_refuses_a_monthly_value_that_is_no_number_naming_its_box) {
  const struct {
    int16_t units;
    int row, month;
    const char* typed;
    const char* box;
  } cases[] = {
      {model::kInchPound, 1, 3, ".", "Bry Bulb Ave for Mar"},
      {model::kInchPound, 1, 3, "39.1.2", "Bry Bulb Ave for Mar"},
      {model::kSI, 1, 1, "1e400", "Bry Bulb Ave for Jan"},
      {model::kSI, 7, 8, "9017.1.2", "Solar Radiation for Aug"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ExpectOkRefused(
        c.units, [&c](weather& w) { w.Month(c.row, c.month)->setText(c.typed); },
        std::string(c.box) + ": " + c.typed +
            " is not one number.  Please enter a number with any minus sign in front and at most one decimal point.");
  }
}

// OK with a station value that the engine would read otherwise than the window shows it: a
// message names the box, the window stays open and the project keeps its weather.
TEST_F(WeatherWindowTest, ok_refuses_a_station_value_the_engine_would_read_otherwise) {
  struct Case {
    int16_t units;
    const char* meridian;
    int box;  // 0 latitude .. 3 elevation
    const char* typed;
    const char* name;
  };
  const Case cases[] = {
      {model::kInchPound, "90", 0, "33-", "latitude"},
      {model::kSI, "90", 0, "4.2.1", "latitude"},
      {model::kInchPound, "82.5", 3, "1234.5", "elevation"},
      {model::kSI, "90", 3, "600-", "elevation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ExpectOkRefused(c.units,
                    [&c](weather& w) {
                      w.Station(2)->setText(c.meridian);
                      w.Station(c.box)->setText(c.typed);  // a paste passes the key filter
                    },
                    std::string("The ") + c.name + " " + c.typed +
                        " would not be read as entered in the project's weather data, where the station values "
                        "stand side by side.  Please enter a number with any minus sign in front, at most one "
                        "decimal point and at most five characters unless it begins with a minus sign.");
  }
}

// OK with a station value beyond what a run accepts: the message names the box and the range
// in the unit shown, and the project keeps its weather.
TEST_F(WeatherWindowTest, ok_refuses_a_station_value_beyond_what_a_run_accepts_in_the_unit_shown) {
  ExpectOkRefused(model::kSI, [](weather& w) { w.Station(3)->setText("123456"); },
                  "The elevation 123456 is outside the range that the simulation accepts, which runs from -609.6 "
                  "to 4572 (m).  Please correct the value.");
  ExpectOkRefused(model::kSI, [](weather& w) { w.Station(3)->setText("4572.1"); },
                  "The elevation 4572.1 is outside the range that the simulation accepts, which runs from -609.6 "
                  "to 4572 (m).  Please correct the value.");
  ExpectOkRefused(model::kInchPound, [](weather& w) { w.Station(3)->setText("15001"); },
                  "The elevation 15001 is outside the range that the simulation accepts, which runs from -2000 "
                  "to 15000 (ft).  Please correct the value.");
  ExpectOkRefused(model::kInchPound, [](weather& w) { w.Station(0)->setText("91"); },
                  "The latitude 91 is outside the range that the simulation accepts, which runs from -90 to 90 "
                  "(degrees).  Please correct the value.");
}

// The lists and the project's weather are loaded once per opening: coming back from the
// tutorial keeps what the user chose, and OK accepts it.
TEST_F(WeatherWindowTest, back_from_the_tutorial_the_boxes_keep_the_choice) {
  model::ProjectModel& m = shell::Model();
  base.write("helpinfo/help5.txt", "How to use the weather window.\r\n");
  // Auburn with standard deviations of 2 F, whose design temperatures a run accepts.
  std::vector<std::string> auburn = model::SplitLines(test::Rows(45, "10.1"));
  for (const std::size_t row : {1, 3, 5}) {
    auburn[row].clear();
    for (int month = 0; month < 12; ++month) auburn[row] += "   2.0";
  }
  std::string library = Library();
  std::string rows;
  for (const std::string& line : auburn) rows += line + "\r\n";
  const std::string held = test::Rows(45, "10.1");
  library.replace(library.find(held), held.size(), rows);
  base.write("weather/weth.asc", library);
  weather& first = Open();
  first.Combo1_Click(1);
  first.mainmenu_Click();
  QTest::qWait(10);
  ASSERT_EQ(m.ProjectData[3], "Denver, Colorado *");
  weather& w = Open();
  ASSERT_EQ(w.citytext()->text(), "Denver");
  w.Combo1_Click(0);
  w.Combo3_Click(1);
  ASSERT_EQ(w.citytext()->text(), "Auburn");
  w.help_Click();
  ASSERT_TRUE(shell::LearningWindow().isVisible());
  EXPECT_EQ(shell::LearningWindow().windowTitle().toStdString().rfind("WEATHER DATA -- ", 0), 0u);
  shell::LearningWindow().close();
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&w, &activate);
  w.activateWindow();
  QTest::qWait(10);
  EXPECT_EQ(w.citytext()->text(), "Auburn");
  EXPECT_EQ(w.sttext()->text(), "Alabama");
  EXPECT_EQ(w.WMO()->text(), "72229");
  EXPECT_EQ(w.Combo1()->count(), 2);
  w.mainmenu_Click();
  QTest::qWait(10);
  EXPECT_EQ(m.ProjectData[3], "Auburn, Alabama *");
  EXPECT_EQ(m.WeatherBlock[2].substr(50, 5), "72229");
}

// The library's folder gone while the window is open: each save says that the folder is gone,
// naming it, as the file dialogs tell a folder that is gone; nothing is written anywhere.
TEST_F(WeatherWindowTest, a_save_with_the_library_folder_gone_says_the_folder_is_gone) {
  const std::string folder = base.path("weather").string();
  shell::FilePicker picker(true);
  picker.Follow(folder + ".gone");
  ASSERT_EQ(boxes.asked.size(), 1u);
  const std::string dialogsSay = boxes.asked[0].text;
  ASSERT_NE(dialogsSay.find(folder + ".gone"), std::string::npos);

  weather& w = Open();
  w.Combo1_Click(0);
  w.WMO()->clear();
  QTest::keyClicks(w.WMO(), "99999");
  fs::rename(base.path("weather"), base.path("moved"));
  // Saved as a new city of its own, and as an update of Anniston.
  const std::pair<void (weather::*)(), const char*> saves[] = {{&weather::savenew_Click, "Mobile"},
                                                               {&weather::saveupdate_Click, "Anniston"}};
  for (const auto& [save, city] : saves) {
    w.citytext()->setText(city);
    boxes.asked.clear();
    (w.*save)();
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked[0].title, model::FileErrorTitle(model::kErrPathNotFound));
    std::string said = dialogsSay;
    said.replace(said.find(folder + ".gone"), folder.size() + 5, folder);
    EXPECT_EQ(boxes.asked[0].text, said);
    EXPECT_EQ(boxes.asked[0].text.find("weth.asc"), std::string::npos);
    EXPECT_TRUE(w.DataEdited());
  }
  EXPECT_FALSE(fs::exists(base.path("weather")));
  EXPECT_EQ(base.read("moved/weth.asc"), Library());
}

// Beside step 2 the main menu names the number of cities that the installed library holds,
// counted afresh when the menu is activated, after a city saved as new too.
TEST_F(WeatherWindowTest, the_main_menu_names_the_cities_the_library_holds) {
  shell::SetCityCounter(&InstalledCityCount);
  auto label = [] { return shell::MainMenu().findChild<QLabel*>("citycount")->text().toStdString(); };
  base.install("weather/weth.asc");
  shell::MainMenu().Form_Activate();
  EXPECT_EQ(label(), "( 1013-City Database )");

  base.write("weather/weth.asc", Library());
  shell::MainMenu().Form_Activate();
  EXPECT_EQ(label(), "( 3-City Database )");
  weather& w = Open();
  w.Combo1_Click(0);
  w.citytext()->clear();
  QTest::keyClicks(w.citytext(), "Mobile");
  w.savenew_Click();
  shell::MainMenu().Form_Activate();
  EXPECT_EQ(label(), "( 4-City Database )");

  base.remove("weather/weth.asc");
  shell::MainMenu().Form_Activate();
  EXPECT_EQ(label(), "( City Database )");
  shell::SetCityCounter({});
}

TEST_F(WeatherWindowTest, a_missing_library_is_reported_and_no_window_opens) {
  base.remove("weather/weth.asc");
  OpenWeatherWindow();
  EXPECT_EQ(kalvano::weather::WeatherWindow(), nullptr);
  ASSERT_FALSE(boxes.asked.empty());
  EXPECT_EQ(boxes.asked.back().title.rfind("Kalvano Error # ", 0), 0u);
}

// An empty or cut library opens no empty window: the box says what the file is and names it,
// and the project's weather, the library and the steps stay as they were.
TEST_F(WeatherWindowTest, an_empty_or_cut_library_says_so_naming_the_file_and_changes_nothing) {
  shell::RegisterWindowOpener(shell::window::weather, [](int) { OpenWeatherWindow(); });
  model::ProjectModel& m = shell::Model();
  m.WeatherBlock[2] = "the project's weather";
  m.ProjectData[3] = "Auburn, Alabama *";
  const std::string path = base.path("weather/weth.asc").string();
  const std::string whole = Library();
  for (const auto& [bytes, said] :
       {std::pair<std::string, std::string>{"", "because it is empty"},
        {whole.substr(0, whole.size() / 2), "because it is cut short"}}) {
    SCOPED_TRACE(said);
    base.write("weather/weth.asc", bytes);
    boxes.asked.clear();
    shell::MainMenu().weatherdata_Click();
    EXPECT_FALSE(WeatherWindowOpen());
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_NE(boxes.asked[0].text.find(said), std::string::npos) << boxes.asked[0].text;
    EXPECT_NE(boxes.asked[0].text.find(model::BoxName(path)), std::string::npos) << boxes.asked[0].text;
    EXPECT_EQ(base.read("weather/weth.asc"), bytes);
    EXPECT_EQ(m.WeatherBlock[2], "the project's weather");
    EXPECT_EQ(m.ProjectData[3], "Auburn, Alabama *");
    EXPECT_EQ(m.StepFlags[2], 0);
  }
}

TEST_F(WeatherWindowTest, pictures_in_both_unit_systems) {
  const fs::path folder = shell::test::PictureFolder();
  fs::create_directories(folder);
  for (int units : {model::kInchPound, model::kSI}) {
    shell::Model().UnitSystem = static_cast<int16_t>(units);
    weather& w = Open();
    w.Combo1_Click(0);
    w.resize(1100, 560);
    w.grab().save(QString::fromStdString((folder / (units == model::kSI ? "weather_si.png" : "weather_ip.png")).string()));
    delete kalvano::weather::WeatherWindow();
  }
}

}  // namespace
}  // namespace kalvano::weather
