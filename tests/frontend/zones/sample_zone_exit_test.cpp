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
#include "frontend/model/profile_library.h"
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
    for (int kind = 1; kind <= 5; ++kind) base.install("profiles/bprof" + std::to_string(kind) + ".dat");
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
    // The profiles that the project does not hold show the library's values, as start-up
    // gives them.
    for (int kind = 1; kind <= 4; ++kind) {
      const std::vector<std::string> library = model::ReadProfileLibrary(
          base.path("profiles/bprof" + std::to_string(kind) + ".dat").string(), kind);
      const model::ProfileKindRef p = model::ProfileKind(m, kind);
      for (int n = 1; n <= kUseProfiles; ++n) {
        if (p.marks[n].empty()) p.values[n] = library.at(n);
      }
    }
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

// A profile picked through each picker and stored by the picker's OK is the zone's: leaving the
// zone window without its OK takes it back with the zone, however the window is left, and the
// Exit saves the project as it was (no block of a profile that no zone uses).
TEST_F(SampleZoneAtExit, a_profile_picked_for_the_zone_goes_back_with_the_zone) {
  enum class Leave { Cancel, Escape, CloseBox, ExitNo };
  struct Road {
    const char* what;
    int field;       // the zone window's box that opens the picker
    int profile;     // picked: one the sample does not hold
    int slotField;   // the field that shows the pick
    Leave leave;
  };
  const std::vector<Road> roads{
      {"occupancy 23, Escape", 6, 23, 6, Leave::Escape},
      {"occupancy 23, the close box", 6, 23, 6, Leave::CloseBox},
      {"hot water 30, Cancel", 8, 30, 8, Leave::Cancel},
      {"ventilation 2, No at the Exit", 10, 2, 10, Leave::ExitNo},
      {"lighting 23, the close box", 15, 23, 15, Leave::CloseBox},
      {"lighting 41, No at the Exit", 15, 41, 15, Leave::ExitNo},
      {"temperature 5 for summer occupied, Escape", 16, 5, 16, Leave::Escape},
      {"temperature 10 for winter occupied, No at the Exit", 17, 10, 17, Leave::ExitNo},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    if (ZoneFormWindow() == nullptr) {
      ASSERT_TRUE(OpenZoneForm(kSampleZoneRow));
    }
    zoneform& z = *ZoneFormWindow();
    z.zone_Click(road.field);
    if (road.field >= 16) {
      temperature* w = TemperatureWindow();
      ASSERT_NE(w, nullptr);
      QTest::mouseClick(w->temp(road.profile), Qt::LeftButton);
      QTest::mouseClick(w->okey(), Qt::LeftButton);
      ASSERT_EQ(TemperatureWindow(), nullptr);
      EXPECT_EQ(shell::Model().TempProfNo[road.profile], " " + std::to_string(road.profile));
      EXPECT_EQ(Text(z.zone(road.slotField)), std::to_string(road.profile));
    } else {
      occupprof* w = OccupProfWindow();
      ASSERT_NE(w, nullptr);
      const int kind = w->WindowKind();
      w->profscroll()->setValue(std::max(0, road.profile - kUsePickerRows));
      QTest::mouseClick(w->occ(road.profile - w->ListOffset()), Qt::LeftButton);
      QTest::mouseClick(w->okey(), Qt::LeftButton);
      ASSERT_EQ(OccupProfWindow(), nullptr);
      EXPECT_EQ(model::ProfileKind(shell::Model(), kind).marks[road.profile],
                " " + std::to_string(road.profile))
          << "the picker's OK stores the pick in the project";
      EXPECT_EQ(Text(z.zone(road.slotField)), " " + std::to_string(road.profile));
    }
    std::deque<MsgAnswer> answers;
    switch (road.leave) {
      case Leave::Cancel:
        QTest::mouseClick(z.cancel(), Qt::LeftButton);
        break;
      case Leave::Escape:
        ASSERT_TRUE(shell::test::MakeActive(&z));
        shell::test::PressKey(Qt::Key_Escape);
        break;
      case Leave::CloseBox:
        z.close();
        break;
      case Leave::ExitNo:
        answers = {MsgAnswer::No};
        break;
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const std::string saved = ExitSaving(answers);
    if (road.leave == Leave::ExitNo) {
      ASSERT_EQ(boxes.asked.size(), 1u);
      EXPECT_NE(boxes.asked[0].text.find(shell::ToLocal(shell::WindowName(&z))), std::string::npos);
    } else {
      EXPECT_EQ(ZoneFormWindow(), nullptr);
      EXPECT_TRUE(boxes.asked.empty()) << boxes.asked.front().text;
    }
    EXPECT_EQ(saved, asIs);
    endRequests.clear();
    shell::ExitDialog().close();
    test::UnloadZoneWindows();
  }
}

// No at the Exit takes the picked profile back with the zone, while the zone window still shows
// it: a picker opened from the window, and the window's OK, store the zone again with the
// profile it shows, marked as the picker's OK left it.
TEST_F(SampleZoneAtExit, the_zone_windows_ok_after_no_at_the_exit_stores_the_picked_profile_again) {
  zoneform& z = *ZoneFormWindow();
  z.zone_Click(6);
  occupprof* w = OccupProfWindow();
  ASSERT_NE(w, nullptr);
  w->profscroll()->setValue(2);
  QTest::mouseClick(w->occ(21), Qt::LeftButton);  // 23 Nursing Home
  QTest::mouseClick(w->okey(), Qt::LeftButton);
  const model::ProjectModel& m = shell::Model();
  const std::string values = m.OccProfile[23];
  boxes.answers = {MsgAnswer::No};
  shell::test::ChooseExit();
  ASSERT_TRUE(shell::ExitDialog().isVisible());
  shell::ExitDialog().close();
  EXPECT_EQ(m.OccProfNo[23], "") << "taken back with the zone";
  ASSERT_EQ(ZoneFormWindow(), &z);
  EXPECT_EQ(Text(z.zone(6)), " 23");

  // A picker opened from the window sees the zone as the window shows it, with its profile.
  z.zone_Click(8);
  ASSERT_NE(OccupProfWindow(), nullptr);
  EXPECT_EQ(m.ZoneData[kSampleZoneRow][6], " 23");
  EXPECT_EQ(m.OccProfNo[23], " 23");
  UnloadOccupProf();
  // The zone's OK (the zone's window areas are fractions: the question about them answered No,
  // OK again stores them as they are).
  for (int press = 0; press < 2 && ZoneFormWindow() != nullptr; ++press) {
    QTest::mouseClick(ZoneFormWindow()->okey(), Qt::LeftButton);
  }
  EXPECT_EQ(ZoneFormWindow(), nullptr);
  EXPECT_EQ(m.ZoneData[kSampleZoneRow][6], " 23");
  EXPECT_EQ(m.OccProfNo[23], " 23");
  EXPECT_EQ(m.OccProfile[23], values);
  const std::string saved = ExitSaving();
  EXPECT_EQ(LineOf(saved, 172), " 23");
  EXPECT_EQ(LineOf(saved, 173), values);
}

// What stays when the zone window is left without its OK: a shared profile's values stored by
// a picker's OK (they are the profile's, which other zones use too), and a picked profile that
// a copy gave to other zones.
TEST_F(SampleZoneAtExit, a_shared_profiles_values_and_a_profile_copied_to_other_zones_stay) {
  const model::ProjectModel& m = shell::Model();
  zoneform& z = *ZoneFormWindow();
  z.zone_Click(15);
  occupprof* w = OccupProfWindow();
  ASSERT_NE(w, nullptr);
  w->profscroll()->setValue(3);  // the zone's profile 24 on row 21
  QLineEdit* box = w->Text1(21);
  const std::string before = Text(box);
  QTest::mouseClick(box, Qt::LeftButton);  // the shared-profile warning, answered
  box->setCursorPosition(ValueStart(before, 9));
  QTest::keyClick(box, Qt::Key_Delete);
  const std::string edited = Text(box);
  QTest::mouseClick(w->okey(), Qt::LeftButton);
  ASSERT_EQ(m.LiteProfile[24], edited);

  z.zone_Click(8);
  w = OccupProfWindow();
  ASSERT_NE(w, nullptr);
  w->profscroll()->setValue(9);
  QTest::mouseClick(w->occ(21), Qt::LeftButton);  // hot water 30
  QTest::mouseClick(w->okey(), Qt::LeftButton);
  boxes.answers = {MsgAnswer::Yes};
  z.copyall_Click(0);
  for (int row = 1; row <= m.ZoneCount; ++row) ASSERT_EQ(m.ZoneData[row][8], " 30") << row;

  QTest::mouseClick(z.cancel(), Qt::LeftButton);
  ASSERT_EQ(ZoneFormWindow(), nullptr);
  EXPECT_EQ(m.LiteProfile[24], edited);
  EXPECT_EQ(m.HwProfNo[30], " 30") << "the other zones use it";
  const std::string saved = ExitSaving();
  EXPECT_NE(saved, asIs);
  EXPECT_EQ(LineOf(saved, 178), " 30");
  EXPECT_EQ(LineOf(saved, 187), edited);
}

}  // namespace
}  // namespace kalvano::zones
