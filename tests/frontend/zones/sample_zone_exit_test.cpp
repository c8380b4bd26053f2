// The installed sample project's first zone (11) through its profile windows to the file that
// the Exit's OK writes: a change counts however it was made and is saved by the window's OK,
// and a window left without its OK leaves the saved project as it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <deque>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/model/helpers.h"
#include "frontend/model/project_file.h"
#include "frontend/shell/editwatch.h"
#include "frontend/shell/mainmenu.h"
#include "frontend/shell/openers.h"
#include "frontend/shell/session.h"
#include "frontend/shell/warning.h"
#include "frontend/shell/widgets.h"
#include "frontend/zones/occupprof.h"
#include "frontend/zones/temperature.h"
#include "frontend/zones/zoneform.h"
#include "shell_test_support.h"
#include "zone_windows_support.h"

namespace kalvano::zones {
namespace {

using shell::MsgAnswer;

constexpr int kSampleZoneRow = 1;     // zone 11, Office West
constexpr int kTempProfileLine = 189;  // temperature profile 1, the zone's "Normal" summer profile

std::string Text(const QLineEdit* box) { return box->text().toLatin1().toStdString(); }

// Line `n` (from 1) of a file's bytes, without its line end.
std::string LineOf(const std::string& bytes, int n) {
  std::istringstream in(bytes);
  std::string line;
  for (int i = 0; i < n && std::getline(in, line); ++i) {
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// Where the `n`-th (from 1) blank-separated value of a profile text begins.
int ValueStart(const std::string& text, int n) {
  int seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ' ' && (i == 0 || text[i - 1] == ' ') && ++seen == n) return static_cast<int>(i);
  }
  return -1;
}

class SampleZoneAtExit : public shell::test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    base.install("profiles/bprof5.dat");
    std::filesystem::create_directories(base.path("sample"));
    base.install("sample/SampleProject.inp");
    LoadSample();
    // What OK at the Exit writes while no window holds anything.
    model::WriteProjectFile(shell::Model(), base.path("asis.inp").string(), "IP", model::BodyWriter::AsHeld);
    asIs = base.read("asis.inp");
    shell::MainMenu().show();
    ASSERT_TRUE(OpenZoneForm(kSampleZoneRow));
  }
  // The installed sample, read as Retrieve reads it; OK at the Exit writes its copy in the base
  // folder.
  void LoadSample() {
    model::ProjectModel& m = shell::test::RunnableSample(base, "SampleProject.inp");
    shell::RegisterWindowOpener(shell::window::zonename, [](int) {});
    m.ProjectFile = m.LastProjectFile = base.path("sample/SampleProject.inp").string();
    m.ProjectLoaded = 1;
    m.StepFlags[4] = 1;
  }
  void TearDown() override {
    shell::ExitDialog().close();
    test::UnloadZoneWindows();
    shell::ClearWindowOpeners();
    ShellTest::TearDown();
  }
  // File > Exit, answered `answers`, then OK to the save question: the project file as saved.
  std::string ExitSaving(std::deque<MsgAnswer> answers = {}) {
    boxes.asked.clear();
    boxes.answers = std::move(answers);
    shell::test::ChooseExit();
    EXPECT_TRUE(shell::ExitDialog().isVisible());
    QTest::mouseClick(shell::ExitDialog().okey(), Qt::LeftButton);
    EXPECT_EQ(endRequests, std::vector<int>{0});
    return base.read("sample/SampleProject.inp");
  }
  std::string asIs;
};

// A temperature profile's change, however made: the Exit names the window, and the window's OK
// stores what the box shows.
TEST_F(SampleZoneAtExit, a_set_point_change_is_named_and_saved_by_the_windows_ok) {
  struct Road {
    const char* what;
    std::function<void(temperature&, QLineEdit*)> edit;
    std::function<std::string(const std::string&)> expected;  // from the row's text
  };
  // Keys pressed in the box, each with the text that the window system gives it (Ctrl+X
  // gives the control character, as X11 does).
  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
  };
  const auto keys = [](QLineEdit* box, std::initializer_list<Key> pressed) {
    for (const Key& k : pressed) {
      QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, QString::fromLatin1(k.text));
      QApplication::sendEvent(box, &press);
      QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers, QString::fromLatin1(k.text));
      QApplication::sendEvent(box, &release);
    }
  };
  const std::vector<Road> roads{
      {"Delete twice in hour 1",
       [&](temperature&, QLineEdit* box) {
         box->setCursorPosition(0);
         keys(box, {{Qt::Key_Delete, Qt::NoModifier, "\x7f"}, {Qt::Key_Delete, Qt::NoModifier, "\x7f"}});
       },
       [](const std::string& row) { return row.substr(2); }},
      {"hour 1 cut by keys and pasted after hour 24",
       [&](temperature&, QLineEdit* box) {
         box->setSelection(0, 3);
         keys(box, {{Qt::Key_X, Qt::ControlModifier, "\x18"}});
         box->end(false);
         keys(box, {{Qt::Key_V, Qt::ControlModifier, "\x16"}});
       },
       [](const std::string& row) { return row.substr(3) + row.substr(0, 3); }},
      {"hour 1 cut by the Edit menu and pasted after hour 24",
       [&](temperature& w, QLineEdit* box) {
         QTest::mousePress(box, Qt::LeftButton);
         QTest::mouseRelease(box, Qt::LeftButton);
         box->setSelection(0, 3);
         w.cut()->trigger();
         box->end(false);
         w.paste()->trigger();
       },
       [](const std::string& row) { return row.substr(3) + row.substr(0, 3); }},
  };
  const std::string original = LineOf(asIs, kTempProfileLine);
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    if (ZoneFormWindow() == nullptr) {
      ASSERT_TRUE(OpenZoneForm(kSampleZoneRow));
    }
    ZoneFormWindow()->zone_Click(16);
    temperature* w = TemperatureWindow();
    ASSERT_NE(w, nullptr);
    QLineEdit* box = w->Text1(1);
    const std::string row = Text(box);
    ASSERT_EQ(row, original);
    EXPECT_FALSE(shell::HoldsUnstoredEdits(w));
    road.edit(*w, box);
    ASSERT_EQ(Text(box), road.expected(row));
    EXPECT_EQ(shell::Model().TempProfile[1], row) << "only the window's OK stores it";

    boxes.asked.clear();
    boxes.answers = {MsgAnswer::Yes};
    shell::test::ChooseExit();
    shell::test::ExpectExitWentBackTo(boxes, endRequests, "Temperature Profiles (degree F)");

    QTest::mouseClick(w->okey(), Qt::LeftButton);
    ASSERT_EQ(TemperatureWindow(), nullptr);
    EXPECT_EQ(LineOf(ExitSaving(), kTempProfileLine), road.expected(row));
    // The next road starts from the sample as installed.
    base.write("sample/SampleProject.inp", asIs);
    endRequests.clear();
    shell::ExitDialog().close();
    LoadSample();
    UnloadZoneForm();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// A use profile changed and then left without the window's OK, or a window opened and left with
// nothing changed: the Exit asks nothing of it (or, asked, is told No) and saves the project as
// it was.
TEST_F(SampleZoneAtExit, a_use_profile_window_left_without_its_ok_leaves_the_project_as_it_was) {
  enum class Leave { Escape, CloseBox, ExitNo };
  struct Road {
    const char* what;
    int field;  // the zone window's Prof. No. box
    std::string typed;  // "<": hour 9's first digit deleted; empty: nothing changed
    Leave leave;
  };
  const std::vector<Road> roads{
      {"occupancy, hour 9's first digit deleted, Escape", 6, "<", Leave::Escape},
      {"occupancy, a digit typed into hour 9, No at the Exit", 6, "6", Leave::ExitNo},
      {"lighting, hour 9's first digit deleted, the close box", 15, "<", Leave::CloseBox},
      {"ventilation ON/OFF, hour 9's first digit deleted, No at the Exit", 10, "<", Leave::ExitNo},
      {"hot water, nothing changed, Escape", 8, "", Leave::Escape},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    ASSERT_NE(ZoneFormWindow(), nullptr);
    ZoneFormWindow()->zone_Click(road.field);
    occupprof* w = OccupProfWindow();
    ASSERT_NE(w, nullptr);
    const int kind = w->WindowKind();
    const model::ProjectModel& m = shell::Model();
    // The zone's own profile, on row 21 of the list scrolled down by 3.
    const int profile = static_cast<int>(std::stoi(m.ZoneData[kSampleZoneRow][road.field]));
    w->profscroll()->setValue(profile - 21);
    QLineEdit* box = w->Text1(21);
    const std::string before = Text(box);
    ASSERT_EQ(before, model::ProfileKind(shell::Model(), kind).values[profile]);
    EXPECT_FALSE(shell::HoldsUnstoredEdits(w));
    if (!road.typed.empty()) {
      QTest::mouseClick(box, Qt::LeftButton);  // the shared-profile warning, answered
      box->setCursorPosition(ValueStart(before, 9));
      if (road.typed == "<") {
        QTest::keyClick(box, Qt::Key_Delete);
      } else {
        QTest::keyClicks(box, road.typed.c_str());
      }
      ASSERT_NE(Text(box), before);
      EXPECT_TRUE(shell::HoldsUnstoredEdits(w));
      EXPECT_EQ(model::ProfileKind(shell::Model(), kind).values[profile], before)
          << "the project holds the profile as it was until the window's OK";
      // Scrolled away and back, the window still shows what it holds.
      const std::string edited = Text(box);
      w->profscroll()->setValue(0);
      w->profscroll()->setValue(profile - 21);
      EXPECT_EQ(Text(box), edited);
    }
    std::deque<MsgAnswer> answers;
    switch (road.leave) {
      case Leave::Escape:
        ASSERT_TRUE(shell::test::MakeActive(w));
        shell::test::PressKey(Qt::Key_Escape);
        break;
      case Leave::CloseBox:
        w->close();
        break;
      case Leave::ExitNo:
        answers = {MsgAnswer::No};
        break;
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (road.leave != Leave::ExitNo) {
      EXPECT_EQ(OccupProfWindow(), nullptr);
    }
    const std::string saved = ExitSaving(answers);
    if (road.leave == Leave::ExitNo) {
      ASSERT_EQ(boxes.asked.size(), 1u);
      EXPECT_NE(boxes.asked[0].text.find(shell::ToLocal(shell::WindowName(w))), std::string::npos);
    } else {
      EXPECT_TRUE(boxes.asked.empty()) << boxes.asked.front().text;
    }
    EXPECT_EQ(saved, asIs);
    endRequests.clear();
    shell::ExitDialog().close();
    UnloadOccupProf();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
}  // namespace kalvano::zones
