// The zone window by keyboard alone: F10, or Alt and the menus' underlined letters, choose the
// HVAC system and each profile; the pickers pick by Tab and Space; Tab reaches OK. A letter
// held with Alt, Ctrl or Meta in a number box is no typed character.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/shell/openers.h"
#include "frontend/shell/session.h"
#include "frontend/shell/widgets.h"
#include "frontend/shell/windowing.h"
#include "frontend/zones/occupprof.h"
#include "frontend/zones/pickerwidgets.h"
#include "frontend/zones/profilecore.h"
#include "frontend/zones/temperature.h"
#include "frontend/zones/zoneform.h"
#include "shell_test_support.h"
#include "zone_windows_support.h"
#include "zones_test_support.h"

namespace kalvano::zones {
namespace {

std::string Text(const QLineEdit* box) { return box->text().toLatin1().toStdString(); }

std::string Values(int n, const std::string& value) {
  std::string text;
  for (int i = 0; i < n; ++i) text += (i == 0 ? "" : " ") + value;
  return text;
}

// Where a key goes: to the open menu while one is open, else to the control in focus.
QWidget* KeyTarget() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  if (QWidget* focus = QApplication::focusWidget()) return focus;
  return QApplication::activeWindow();
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = KeyTarget();
  ASSERT_NE(target, nullptr) << "nothing takes the keys";
  QTest::keyClick(target, key, modifiers);
}

// Alt pressed and let go, with no other key between.
void AltAlone() {
  QWidget* target = KeyTarget();
  ASSERT_NE(target, nullptr);
  QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
  QTest::keyRelease(target, Qt::Key_Alt, Qt::NoModifier);
}

// Zone 2 of a small project with its system data bases, the temperature library and 42 use
// profiles of every kind; F10 opens menus as in the program.
class KeyboardRoad : public shell::test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell::ClearWindowOpeners();
    shell::RegisterWindowOpener(shell::window::zonename, [](int) {});
    shell::OpenMenusOnF10();
    model::ProjectModel& m = shell::Model() = test::ThreeZoneProject();
    m.AppDir = base.dir().string();
    m.ProjectFile = "office.inp";
    for (int n = 1; n <= 42; ++n) {
      m.BldTypeName[n] = "Type " + std::to_string(n);
      m.OccProfile[n] = m.HwProfile[n] = m.LiteProfile[n] = Values(24, std::to_string(n));
      m.VentProfile[n] = Values(24, "1");
    }
    base.install("btype/tcool.dat");
    base.install("btype/theat.dat");
    base.install("profiles/bprof5.dat");
  }
  void TearDown() override {
    test::UnloadZoneWindows();
    shell::ClearWindowOpeners();
    ShellTest::TearDown();
  }
  // The zone window, active, as the user comes back to it.
  zoneform& Zone() {
    if (ZoneFormWindow() == nullptr) {
      EXPECT_TRUE(OpenZoneForm(2));
    }
    zoneform& w = *ZoneFormWindow();
    EXPECT_TRUE(shell::test::MakeActive(&w));
    return w;
  }
  // Tab until `target` has the focus; false when it never comes.
  static bool TabTo(const QWidget* target) {
    for (int i = 0; i < 300 && QApplication::focusWidget() != target; ++i) Key(Qt::Key_Tab);
    return QApplication::focusWidget() == target;
  }
  static bool OpenMenuIs(const QMenu* menu) {
    return QTest::qWaitFor([menu] { return QApplication::activePopupWidget() == menu; });
  }
  template <class Window>
  static bool Active(Window* (*window)()) {
    return QTest::qWaitFor([window] { return window() != nullptr && QApplication::activeWindow() == window(); });
  }
  // In the open use-profile picker: Tab to the name of `row`, Space picks it, Tab to OK, Space.
  static void PickUseRow(int row) {
    ASSERT_TRUE(Active(&OccupProfWindow));
    occupprof& w = *OccupProfWindow();
    ASSERT_TRUE(TabTo(w.occ(row)));
    Key(Qt::Key_Space);
    ASSERT_TRUE(TabTo(w.okey()));
    Key(Qt::Key_Space);
    EXPECT_EQ(OccupProfWindow(), nullptr);
  }
};

// Each use profile by its menu letter, the menu reached by F10, by Alt alone and by Alt+P.
TEST_F(KeyboardRoad, each_use_profile_is_chosen_by_menu_letters_and_the_pickers_keys) {
  const struct {
    const char* road;
    Qt::Key item;
    int field;
    int row;
  } cases[] = {
      {"F10", Qt::Key_O, 6, 3},
      {"Alt", Qt::Key_H, 8, 5},
      {"Alt+P", Qt::Key_V, 10, 7},
      {"F10", Qt::Key_L, 15, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.road) + " to field " + std::to_string(c.field));
    zoneform& z = Zone();
    z.zone(5)->setFocus(Qt::TabFocusReason);
    const std::string road = c.road;
    if (road == "F10") Key(Qt::Key_F10);
    if (road == "Alt") {
      AltAlone();
      Key(Qt::Key_Down);  // the first menu, Profiles, is marked: Down opens it
    }
    if (road == "Alt+P") Key(Qt::Key_P, Qt::AltModifier);
    ASSERT_TRUE(OpenMenuIs(z.menu(0)));
    Key(c.item);
    PickUseRow(c.row);
    EXPECT_EQ(Text(z.zone(c.field)), " " + std::to_string(c.row));
  }
  EXPECT_TRUE(boxes.asked.empty());
}

TEST_F(KeyboardRoad, the_temperature_profiles_are_chosen_from_the_profiles_menu) {
  zoneform& z = Zone();
  Key(Qt::Key_P, Qt::AltModifier);
  ASSERT_TRUE(OpenMenuIs(z.menu(0)));
  Key(Qt::Key_T);
  ASSERT_TRUE(Active(&TemperatureWindow));
  temperature& w = *TemperatureWindow();
  // Rows 5 to 8 fill the four slots, Normal and Holiday.
  for (int row = 5; row <= 8; ++row) {
    ASSERT_TRUE(TabTo(w.temp(row)));
    Key(Qt::Key_Return);
  }
  ASSERT_TRUE(TabTo(w.okey()));
  Key(Qt::Key_Space);
  EXPECT_EQ(TemperatureWindow(), nullptr);
  for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(Text(z.zone(15 + slot)), std::to_string(4 + slot));
}

// The system by Alt+H and the item letters; then Tab reaches OK, which stores the zone.
TEST_F(KeyboardRoad, the_hvac_system_is_chosen_by_letters_and_tab_reaches_ok) {
  zoneform& z = Zone();
  z.zone(5)->setFocus(Qt::TabFocusReason);
  Key(Qt::Key_H, Qt::AltModifier);
  ASSERT_TRUE(OpenMenuIs(z.menu(1)));
  Key(Qt::Key_A);  // AC Type
  ASSERT_TRUE(OpenMenuIs(z.findChild<QMenu*>("actypesitem")));
  Key(Qt::Key_5);
  EXPECT_EQ(Text(z.zone(20)), " 5");
  // F10 and the arrows reach the same menu: Profiles, then Right to HVAC System.
  Key(Qt::Key_F10);
  ASSERT_TRUE(OpenMenuIs(z.menu(0)));
  Key(Qt::Key_Right);
  ASSERT_TRUE(OpenMenuIs(z.menu(1)));
  Key(Qt::Key_H);  // Heating Type
  ASSERT_TRUE(OpenMenuIs(z.findChild<QMenu*>("heatingitem")));
  Key(Qt::Key_2);
  EXPECT_EQ(Text(z.zone(21)), " 2");
  EXPECT_TRUE(boxes.asked.empty());
  ASSERT_TRUE(TabTo(z.okey()));
  Key(Qt::Key_Space);
  EXPECT_EQ(ZoneFormWindow(), nullptr);
  EXPECT_EQ(shell::Model().ZoneData[2][20], " 5");
  EXPECT_EQ(shell::Model().ZoneData[2][21], " 2");
}

// Every menu and every item of the bar has a letter of its own within its menu.
TEST_F(KeyboardRoad, every_menu_and_item_has_its_own_underlined_letter) {
  zoneform& z = Zone();
  const auto distinct = [](const QList<QAction*>& actions, const std::string& where) {
    std::vector<QKeySequence> seen;
    for (const QAction* a : actions) {
      if (a->isSeparator()) continue;
      const QKeySequence letter = QKeySequence::mnemonic(a->text());
      EXPECT_FALSE(letter.isEmpty()) << where << ": " << a->iconText().toStdString();
      EXPECT_EQ(std::count(seen.begin(), seen.end(), letter), 0) << where << ": " << a->iconText().toStdString();
      seen.push_back(letter);
    }
  };
  QMenuBar* bar = z.findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  distinct(bar->actions(), "menu bar");
  for (const QMenu* menu : z.findChildren<QMenu*>()) distinct(menu->actions(), menu->objectName().toStdString());
}

// The boxes that the menus fill keep refusing typing with their messages, and a letter held
// with Alt, Ctrl or Meta types nothing and is refused by none.
TEST_F(KeyboardRoad, a_shortcut_in_a_box_is_no_typed_character) {
  const struct {
    int field;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } cases[] = {
      {5, Qt::Key_H, Qt::AltModifier},  {13, Qt::Key_P, Qt::AltModifier}, {5, Qt::Key_X, Qt::AltModifier},
      {13, Qt::Key_Q, Qt::ControlModifier}, {5, Qt::Key_J, Qt::MetaModifier}, {20, Qt::Key_Q, Qt::AltModifier},
      {6, Qt::Key_Z, Qt::AltModifier},
  };
  zoneform& z = Zone();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.field) + " " + QKeySequence(c.key | c.modifiers).toString().toStdString());
    z.zone(c.field)->setFocus(Qt::TabFocusReason);
    const std::string before = Text(z.zone(c.field));
    Key(c.key, c.modifiers);
    // A menu that the key opened closes again.
    while (QApplication::activePopupWidget() != nullptr) Key(Qt::Key_Escape);
    EXPECT_EQ(Text(z.zone(c.field)), before);
    EXPECT_TRUE(boxes.asked.empty());
    ASSERT_TRUE(shell::test::MakeActive(&z));
  }
  const struct {
    int field;
    const char* message;
  } refused[] = {{6, "Select Profile from Pull-down Menu"}, {20, "Select HVAC system from Pull-down Menu"},
                 {5, "You should use numerical value."}};
  for (const auto& r : refused) {
    boxes.asked.clear();
    z.zone(r.field)->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_X);
    ASSERT_EQ(boxes.asked.size(), 1U) << r.field;
    EXPECT_EQ(boxes.asked[0].text, r.message);
  }
}

// Tab follows the layout: the fields row by row with the switches where they stand, the
// surface table line by line, its scroll bar, the copy frames, then OK, Cancel and Undo Last.
TEST_F(KeyboardRoad, tab_follows_the_zone_windows_layout) {
  shell::Model().ZoneNatVent[2] = "Yes";
  zoneform& z = Zone();
  z.zone(1)->setFocus(Qt::TabFocusReason);
  std::vector<const QWidget*> reached{z.zone(1)};
  for (int i = 0; i < 400; ++i) {
    Key(Qt::Key_Tab);
    const QWidget* now = QApplication::focusWidget();
    if (now == reached.front()) break;
    reached.push_back(now);
  }
  std::vector<const QWidget*> expected;
  const auto add = [&expected](const QWidget* w) {
    if (w->isEnabled()) expected.push_back(w);
  };
  for (int f = 1; f <= 21; ++f) add(z.zone(f));
  for (int f = 26; f <= 30; ++f) add(z.zone(f));
  for (const QWidget* w : {static_cast<const QWidget*>(z.Econcycle()), static_cast<const QWidget*>(z.natvent()),
                           static_cast<const QWidget*>(z.zone(22)), static_cast<const QWidget*>(z.zone(23)),
                           static_cast<const QWidget*>(z.dayt()), static_cast<const QWidget*>(z.zone(24)),
                           static_cast<const QWidget*>(z.zone(25))}) {
    add(w);
  }
  for (int line = 1; line <= kVisibleLines; ++line) {
    for (int c = 0; c < kSurfaceColumns; ++c) add(z.cell(c, line));
  }
  add(z.envscroll());
  add(z.copyzone(0));
  add(z.copyall(0));
  for (int e = 0; e < 4; ++e) add(z.ElevArea(e));
  add(z.copyzone(1));
  add(z.copyall(1));
  add(z.okey());
  add(z.cancel());
  add(z.undo());
  const auto names = [](const std::vector<const QWidget*>& widgets) {
    std::vector<std::string> out;
    for (const QWidget* w : widgets) out.push_back(w->objectName().toStdString());
    return out;
  };
  EXPECT_EQ(names(reached), names(expected));
  // The switches take Space as a click.
  z.natvent()->setFocus(Qt::TabFocusReason);
  Key(Qt::Key_Space);
  EXPECT_EQ(z.natvent()->text().trimmed(), "No");
}

// Tab reaches the use picker's scroll bar after its rows: its arrows bring the other profiles
// into view, so that every profile can be picked by keys.
TEST_F(KeyboardRoad, the_use_pickers_scroll_bar_brings_the_later_profiles_into_view) {
  zoneform& z = Zone();
  Key(Qt::Key_P, Qt::AltModifier);
  ASSERT_TRUE(OpenMenuIs(z.menu(0)));
  Key(Qt::Key_O);
  ASSERT_TRUE(Active(&OccupProfWindow));
  occupprof& w = *OccupProfWindow();
  ASSERT_TRUE(TabTo(w.profscroll()));
  for (int i = 0; i < 5; ++i) Key(Qt::Key_Down);
  EXPECT_EQ(w.profscroll()->value(), 5);
  PickUseRow(19);  // profile 24
  EXPECT_EQ(Text(z.zone(6)), " 24");
}

}  // namespace
}  // namespace kalvano::zones
