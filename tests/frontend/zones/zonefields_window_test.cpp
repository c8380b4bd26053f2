// The zone window's fields offscreen: what each field does with keys and clicks, the
// Heating Type, Lighting, Surface Exp. and Profiles menus, natural ventilation, "Undo Last",
// the tutorial and the ventilation-rate dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <fstream>
#include <iterator>

#include "frontend/model/helpers.h"
#include "frontend/shell/learning.h"
#include "frontend/shell/session.h"
#include "frontend/zones/venrate.h"
#include "frontend/zones/zonefields.h"
#include "frontend/zones/occupprof.h"
#include "frontend/zones/zoneform.h"
#include "shell_test_support.h"
#include "zones_test_support.h"

namespace kalvano::zones {
namespace {

// Reads a box's text as a Latin-1 std::string, so it compares directly with the model's ZoneData
// texts and with literals.
std::string Text(const QLineEdit* box) { return box->text().toLatin1().toStdString(); }

// The project is the three-zone project from test::ThreeZoneProject(16). The zone codes 12 and 13
// in the other file's messages and the stored texts such as " 17" and " 20" that these tests
// expect come from it.
class ZoneFields : public shell::test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The heating and cooling tables are installed so that the Heating Type and cooling menus can
    // read them; one test removes theat.dat again to reach the file-not-found path.
    base.install("btype/tcool.dat");
    base.install("btype/theat.dat");
    shell::Model() = test::ThreeZoneProject(16);
    // AppDir points the window's file reads at the test base, so base.remove and base.write in a
    // test change what the window finds.
    shell::Model().AppDir = base.dir().string();
  }
  void TearDown() override {
    UnloadZoneForm();
    // Windows that close are destroyed only when DeferredDelete events run; flushing them here
    // keeps one test's zone window from living into the next.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ShellTest::TearDown();
  }
  zoneform& Open(int zone) {
    EXPECT_TRUE(OpenZoneForm(zone));
    return *ZoneFormWindow();
  }
  // Finds a menu action by its object name, such as "heat(2)" or "light(3)"; the result is null
  // when no child has that name.
  QAction* Item(zoneform& w, const char* name) { return w.findChild<QAction*>(name); }
  // The array is indexed by field number from 1 to kZoneFields, which is why it holds kZoneFields
  // + 1 entries.
  const std::array<int16_t, model::kZoneFields + 1>& Flags(int zone) {
    return shell::Model().ZoneEdit.FieldChanged[static_cast<std::size_t>(zone)];
  }
};

// Each case gives a field, a key, whether the key stays in the box, and the one message box it
// should raise, if any. Field 1 drops keys silently, field 2 takes any key, numeric fields refuse
// other characters, and the profile, lighting and HVAC fields refuse every key and point to their
// menus.
TEST_F(ZoneFields, keys_follow_each_fields_entry_rule) {
  const struct {
    int field;
    char key;
    bool typed;
    const char* message;
    const char* title;
  } cases[] = {
      {1, 'x', false, nullptr, nullptr},
      {1, '7', false, nullptr, nullptr},
      {2, 'x', true, nullptr, nullptr},
      {4, '7', true, nullptr, nullptr},
      {4, 'a', false, "You should use numerical value.", "Error"},
      {23, '-', false, "You should use numerical value.", "Error"},
      {13, ' ', false, "You should use numerical value.", "Error"},
      {8, 'x', false, "Select Profile from Pull-down Menu", "Profiles"},
      {17, '3', false, "Select Profile from Pull-down Menu", "Profiles"},
      {11, '2', false, "Select Lighting type from Pull-down Menu", "Lighting Type"},
      {21, '1', false, "Select HVAC system from Pull-down Menu", "HVAC System"},
  };
  zoneform& w = Open(1);
  for (const auto& c : cases) {
    // Both counters are reset for each case, so a case sees only its own message box and beep.
    boxes.asked.clear();
    boxes.beeps = 0;
    const std::string before = Text(w.zone(c.field));
    // The cursor is put at the end so that an accepted key is appended and before + key is the
    // expected text.
    w.zone(c.field)->setCursorPosition(static_cast<int>(before.size()));
    QTest::keyClick(w.zone(c.field), c.key);
    EXPECT_EQ(Text(w.zone(c.field)), c.typed ? before + c.key : before) << c.field << c.key;
    if (c.message == nullptr) {
      EXPECT_TRUE(boxes.asked.empty()) << c.field;
      EXPECT_EQ(boxes.beeps, 0) << c.field;
      continue;
    }
    ASSERT_EQ(boxes.asked.size(), 1u) << c.field;
    EXPECT_EQ(boxes.asked[0].text, c.message);
    EXPECT_EQ(boxes.asked[0].title, c.title);
    // beepsBefore of 1 means one beep sounded before the box was shown.
    EXPECT_EQ(boxes.asked[0].beepsBefore, 1) << c.field;
  }
  // The cases run in order and the last is field 21, so a refused key still moves the Undo field.
  EXPECT_EQ(w.UndoFieldIndex(), 21);  // the last field a key went down in
}

TEST_F(ZoneFields, a_change_of_text_flags_the_field_and_a_click_does_not) {
  zoneform& w = Open(1);
  QTest::mouseClick(w.zone(4), Qt::LeftButton);
  QTest::mouseClick(w.zone(7), Qt::LeftButton);
  // A click records LastEditedField (7 here) but sets no changed flag; only the key below, which
  // changes the text, flags field 4.
  EXPECT_EQ(Flags(1)[4], 0);
  EXPECT_EQ(Flags(1)[7], 0);
  EXPECT_EQ(shell::Model().ZoneEdit.LastEditedField, 7);
  QTest::keyClick(w.zone(4), '5');
  EXPECT_EQ(Flags(1)[4], 1);
  EXPECT_EQ(Flags(1)[7], 0);
}

TEST_F(ZoneFields, a_key_in_the_floor_area_refills_the_people_from_the_area_per_person) {
  model::ProjectModel& m = shell::Model();
  m.ZoneFloorArea[1] = 1070;
  m.ZonePeople[1] = 200;
  zoneform& w = Open(1);
  QTest::keyClick(w.zone(3), '0');
  EXPECT_EQ(Text(w.zone(5)), " 6");
  // With the stored text expected in field 5, an area per person of 0.5 leads to no refill of the
  // people count.
  m.ZonePeople[1] = 0.5F;
  QTest::keyClick(w.zone(3), '0');
  EXPECT_EQ(Text(w.zone(5)), m.ZoneData[1][5]);
}

TEST_F(ZoneFields, heating_menu_fills_type_efficiency_and_costs_and_undo_takes_it_back) {
  zoneform& w = Open(1);
  // The Heating Type submenu is the second action of the second menu; its second entry is "2.
  // Elec. Resistance".
  QAction* heating = w.menu(1)->actions().value(1);
  ASSERT_NE(heating->menu(), nullptr);
  EXPECT_TRUE(heating->isEnabled());
  EXPECT_EQ(heating->menu()->actions().value(1)->iconText(), "2. Elec. Resistance");
  w.zone(20)->setText(" 3");
  w.zone(21)->setText(" 1");
  w.zone(29)->setText(" 1500");
  // heat(2) writes the type " 2" and refills the efficiency and the two costs in fields 28 to 30,
  // overwriting the 1500 typed into field 29.
  Item(w, "heat(2)")->trigger();
  EXPECT_EQ(Text(w.zone(21)), " 2");
  EXPECT_EQ(Text(w.zone(28)), "1.00");
  EXPECT_EQ(Text(w.zone(29)), " 1300");
  EXPECT_EQ(Text(w.zone(30)), " 48.1");
  EXPECT_EQ(w.UndoFieldIndex(), 21);
  // Undo puts back the stored type and efficiency. Field 29 keeps the menu's " 1300", so the cost
  // fields are outside this undo.
  w.undo()->click();
  EXPECT_EQ(Text(w.zone(21)), " 3");  // the stored zone's fields
  EXPECT_EQ(Text(w.zone(28)), " 2.8");
  EXPECT_EQ(Text(w.zone(29)), " 1300");  // not part of the heating's undo

  // With the heating table gone, the menu raises one file-not-found box and leaves the type field
  // as it was.
  base.remove("btype/theat.dat");
  Item(w, "heat(1)")->trigger();
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked[0].title, model::FileErrorTitle(model::kErrFileNotFound));
  EXPECT_EQ(Text(w.zone(21)), " 3");
}

TEST_F(ZoneFields, undo_after_a_key_in_the_cooling_field_restores_the_system_fields) {
  zoneform& w = Open(2);
  // Clicking Undo before anything is edited must not disturb the window; the later checks would
  // fail otherwise.
  w.undo()->click();  // nothing to undo yet
  QTest::keyClick(w.zone(20), '5');
  boxes.asked.clear();
  w.ac(2)->trigger();
  // This guards that the cooling menu really changed field 26; otherwise the restore checked below
  // would prove nothing.
  ASSERT_NE(Text(w.zone(26)), " 2.6");
  w.zone(4)->setText("44");  // not the field Undo restores
  w.undo()->click();
  // Undo after the key in field 20 restores the whole system group (20, 26, 27, 29, 30) from the
  // stored zone.
  for (int f : {20, 26, 27, 29, 30}) EXPECT_EQ(Text(w.zone(f)), shell::Model().ZoneData[2][f]) << f;
  EXPECT_EQ(Text(w.zone(4)), "44");
  // A second Undo gives the same stored texts, so Undo reads from the model each time and does not
  // toggle.
  w.undo()->click();  // repeatable
  EXPECT_EQ(Text(w.zone(20)), " 20");
}

TEST_F(ZoneFields, lighting_and_surface_menus_fill_their_boxes) {
  zoneform& w = Open(2);
  Item(w, "light(3)")->trigger();
  // The lighting type is written with two leading spaces, is flagged, and becomes the last edited
  // field.
  EXPECT_EQ(Text(w.zone(11)), "  3");
  EXPECT_EQ(Flags(2)[11], 1);
  EXPECT_EQ(shell::Model().ZoneEdit.LastEditedField, 11);

  // Before any exposure cell has had a click, the surface menu has no target and changes nothing.
  Item(w, "surface(4)")->trigger();  // no exposure box in use yet: nothing
  EXPECT_EQ(Text(w.cell(colExposure, 2)), " 1");
  w.envscroll()->setValue(4);  // rows 4..14 on the lines
  QTest::mouseClick(w.cell(colExposure, 2), Qt::LeftButton);
  Item(w, "surface(4)")->trigger();  // "5. Water"
  EXPECT_EQ(Text(w.cell(colExposure, 2)), " 5");
  EXPECT_EQ(shell::Model().ZoneEdit.RowExposure[5], " 5");
}

TEST_F(ZoneFields, natural_ventilation_switch_sets_the_default_rate) {
  const struct {
    int16_t units;
    const char* rate;
  } cases[] = {{model::kSI, "20"}, {model::kInchPound, "4"}};
  for (const auto& c : cases) {
    shell::Model().UnitSystem = c.units;
    zoneform& w = Open(1);
    EXPECT_FALSE(w.zone(22)->isEnabled());
    QTest::mouseClick(w.natvent(), Qt::LeftButton);
    EXPECT_EQ(w.natvent()->text(), "Yes");
    EXPECT_TRUE(w.zone(22)->isEnabled());
    EXPECT_EQ(Text(w.zone(22)), c.rate);
    EXPECT_EQ(shell::Model().ZoneEdit.NatVentChanged[1], 1);
    EXPECT_EQ(shell::Model().ZoneEdit.LastEditedField, 31);
    // Switching back to No disables the rate box but keeps the "7" typed into it.
    w.zone(22)->setText("7");
    w.natvent_Click();
    EXPECT_EQ(w.natvent()->text(), "No");
    EXPECT_FALSE(w.zone(22)->isEnabled());
    EXPECT_EQ(Text(w.zone(22)), "7");
    // The window is unloaded within the loop so that the next Open builds a fresh window under the
    // next unit system.
    UnloadZoneForm();
  }
}

TEST_F(ZoneFields, profile_fields_prepare_their_picker) {
  model::ProjectModel& m = shell::Model();
  m.BldTypeNo = 4;
  m.HwProfile[3] = "hot water three";
  zoneform& w = Open(1);
  w.zone(8)->setText("3");
  w.zone(4)->setText("44");
  // The click on profile field 8 sets the picker kind to 2 and the profile number to the typed 3.
  // It copies HwProfile[3] into ProfUndoCopy so the pick can be taken back, and stores the zone as
  // typed before the picker opens.
  QTest::mouseClick(w.zone(8), Qt::LeftButton);
  EXPECT_EQ(m.ZoneEdit.ProfPickerKind, 2);
  EXPECT_EQ(m.ZoneEdit.PickerProfileNo, 3);
  EXPECT_EQ(m.ProfKindOpened[2], 1);
  EXPECT_EQ(m.ZoneEdit.ProfUndoCopy[3], "hot water three");
  // The building type's profile is used in the picker, and the project's once its OK stores it.
  ASSERT_NE(OccupProfWindow(), nullptr);
  // The picker holds building type 4's mark; the project's HwProfNo entries stay empty until the
  // picker's OK.
  EXPECT_EQ(OccupProfWindow()->HeldMark(4), " 4");
  EXPECT_EQ(m.HwProfNo[4], "");
  EXPECT_EQ(m.HwProfNo[3], "");
  EXPECT_EQ(m.ZoneData[1][4], "44");  // the zone as typed was stored first

  // The Profiles menu entries set the picker kind to their own number; profile(4) records field 15
  // as the last edited field.
  Item(w, "profile(4)")->trigger();
  EXPECT_EQ(m.ZoneEdit.ProfPickerKind, 4);
  EXPECT_EQ(m.ZoneEdit.LastEditedField, 15);
  EXPECT_EQ(OccupProfWindow()->HeldMark(4), " 4");
  EXPECT_EQ(m.LiteProfNo[4], "");
  Item(w, "profile(5)")->trigger();
  EXPECT_EQ(m.ZoneEdit.ProfPickerKind, 5);
  EXPECT_EQ(m.ProfKindOpened[5], 1);
}

TEST_F(ZoneFields, a_pickers_refresh_writes_the_pick_and_keeps_what_was_typed_meanwhile) {
  model::ProjectModel& m = shell::Model();
  zoneform& w = Open(2);
  w.envscroll()->setValue(10);
  w.zone(7)->clear();
  // The click that opens the picker stores the zone, and the cleared field 7 is stored as "0".
  QTest::mouseClick(w.zone(6), Qt::LeftButton);  // stores the zone: field 7 as "0"
  EXPECT_EQ(m.ZoneData[2][7], "0");
  QTest::keyClicks(w.zone(4), "9");  // typed while the picker is open
  // The flags are cleared so that the check after the refresh sees only what the refresh sets.
  m.ZoneEdit.FieldChanged[2].fill(0);
  m.ZoneEdit.PickerProfileNo = 22;
  m.ZoneData[2][12] = " 12.5";  // as another window may have stored it
  // The refresh writes the pick into field 6 and reloads fields from the model, such as 12, while
  // field 4 keeps the "9" typed meanwhile and the scroll position stays at row 10.
  w.RefreshZoneForm(6, 0);
  EXPECT_EQ(Text(w.zone(6)), " 22");
  EXPECT_EQ(Text(w.zone(4)), " 49");
  EXPECT_EQ(Text(w.zone(7)), "0");
  EXPECT_EQ(Text(w.zone(12)), " 12.5");
  EXPECT_EQ(Text(w.cell(colWallArea, 1)), " 110");  // row 10 on line 1, still scrolled
  for (int f = 1; f <= model::kZoneFields; ++f) EXPECT_EQ(Flags(2)[f], f == 6 ? 1 : 0) << f;

  m.ZoneEdit.PickerProfileNo = 5;
  // With the second argument 1 the pick of 5 is not written; the field shows " 6" instead.
  w.RefreshZoneForm(6, 1);  // "Undo Last" took the pick back
  EXPECT_EQ(Text(w.zone(6)), " 6");

  // Entries 1 to 4 go to fields 16 to 19. The 9 and 12 are written, stored and flagged, while a 0
  // leaves its field, such as 17, as it was.
  std::array<int16_t, 5> chosen{0, 9, 0, 0, 12};
  w.RefreshZoneForm(0, 0, chosen);
  EXPECT_EQ(Text(w.zone(16)), "9");
  EXPECT_EQ(Text(w.zone(19)), "12");
  EXPECT_EQ(m.ZoneData[2][16], "9");
  EXPECT_EQ(Text(w.zone(17)), " 17");
  EXPECT_EQ(Flags(2)[16], 1);
  EXPECT_EQ(Flags(2)[17], 0);
}

TEST_F(ZoneFields, tutorial_shows_the_zone_help_or_reports_its_absence) {
  zoneform& w = Open(1);
  Item(w, "tutorial")->trigger();
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked[0].title, model::FileErrorTitle(model::kErrFileNotFound));
  boxes.asked.clear();
  // Once helpinfo/help4.txt exists, the tutorial opens the learning window titled with the
  // project's file name.
  base.write("helpinfo/help4.txt", "Zone help.\r\n");
  Item(w, "tutorial")->trigger();
  EXPECT_TRUE(boxes.asked.empty());
  shell::Learning& viewer = shell::LearningWindow();
  EXPECT_TRUE(viewer.isVisible());
  EXPECT_EQ(viewer.windowTitle(), "ZONE DESCRIPTION -- New_Project.inp");
  EXPECT_TRUE(viewer.Text().startsWith("Zone help."));
}

// ---- The ventilation-rate dialog ------------------------------------------------------

class VentilationRate : public ZoneFields {
 protected:
  // Sets field 9's code and clicks the field, which opens the dialog; the dialog is looked up
  // through the zone window.
  venrate& OpenDialog(zoneform& w, const char* field) {
    w.zone(9)->setText(field);
    QTest::mouseClick(w.zone(9), Qt::LeftButton);
    venrate* d = w.VentilationDialog();
    EXPECT_NE(d, nullptr);
    return *d;
  }
};

TEST_F(VentilationRate, opens_on_the_box_of_the_fields_code_and_ok_writes_code_and_rate) {
  const struct {
    const char* field;
    int box;
    const char* shown;
    const char* written;
  } cases[] = {
      {"PA15", 2, "15", "PA15"},
      {"20", 0, "20", "CP20"},
      {"CS0.15", 1, "0.15", "CS0.15"},
      {"CP 7", 0, " 7", "CP7"},
  };
  zoneform& w = Open(1);
  for (const auto& c : cases) {
    venrate& d = OpenDialog(w, c.field);
    EXPECT_EQ(d.ActiveBox(), c.box) << c.field;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Text(d.ven(i)), i == c.box ? c.shown : "") << c.field;
    d.Command1()->click();
    EXPECT_EQ(Text(w.zone(9)), c.written);
    // The dialog is deleted late after OK, so deferred deletes are flushed before checking that
    // the window no longer holds it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.VentilationDialog(), nullptr);
  }
  EXPECT_TRUE(boxes.asked.empty());
}

TEST_F(VentilationRate, typing_makes_a_box_active_and_enter_acts_as_ok) {
  zoneform& w = Open(1);
  venrate& d = OpenDialog(w, "CP20");
  QTest::keyClicks(d.ven(1), "0.2");
  EXPECT_EQ(d.ActiveBox(), 1);
  QTest::keyClick(d.ven(1), 'x');
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked[0].text, "You should use numerical value.");
  // A space is refused with no change to the text; Return then acts as OK, writing "CS0.2" and
  // flagging field 9.
  QTest::keyClick(d.ven(1), ' ');
  EXPECT_EQ(Text(d.ven(1)), "0.2");
  QTest::keyClick(d.ven(1), Qt::Key_Return);
  EXPECT_EQ(Text(w.zone(9)), "CS0.2");
  EXPECT_EQ(Flags(1)[9], 1);
}

TEST_F(VentilationRate, an_empty_box_clicked_leaves_no_rate_and_cancel_writes_nothing) {
  zoneform& w = Open(1);
  venrate& d = OpenDialog(w, "PA15");
  // The flag is cleared so that the final check shows Cancel flags nothing.
  shell::Model().ZoneEdit.FieldChanged[1][9] = 0;
  // A click on an empty box makes no box active (-1), and OK then refuses with a beep and leaves
  // the dialog open.
  QTest::mouseClick(d.ven(0), Qt::LeftButton);
  EXPECT_EQ(d.ActiveBox(), -1);
  d.Command1()->click();
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked[0].text, "Please enter the ventilation rate");
  EXPECT_EQ(boxes.asked[0].title, "Error");
  EXPECT_EQ(boxes.asked[0].beepsBefore, 1);
  EXPECT_EQ(w.VentilationDialog(), &d);  // stays open
  QTest::mouseClick(d.ven(2), Qt::LeftButton);
  d.ven(2)->setText("30");
  // Cancel writes nothing back, even with "30" in the active box.
  d.Command2()->click();
  EXPECT_EQ(Text(w.zone(9)), "PA15");
  EXPECT_EQ(Flags(1)[9], 0);
}

TEST_F(VentilationRate, a_key_in_field_nine_opens_it_and_closing_it_frees_the_zone_window) {
  zoneform& w = Open(1);
  w.zone(9)->setText("CS0.15");
  // A key in field 9 opens the dialog without entering the key; the dialog shows the code's rate
  // in box 1.
  QTest::keyClick(w.zone(9), '3');
  ASSERT_NE(w.VentilationDialog(), nullptr);
  EXPECT_EQ(Text(w.zone(9)), "CS0.15");
  EXPECT_EQ(Text(w.VentilationDialog()->ven(1)), "0.15");
  EXPECT_EQ(w.VentilationDialog()->windowModality(), Qt::WindowModal);
  // After close() and the deferred delete, the window holds no dialog and the zone window is
  // usable again.
  w.VentilationDialog()->close();  // as the window manager closes it
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(w.VentilationDialog(), nullptr);
  EXPECT_TRUE(w.isEnabled());
}

TEST_F(VentilationRate, unit_captions_follow_the_unit_system) {
  const struct {
    int16_t units;
    const char* perPerson;
    const char* perArea;
  } cases[] = {{model::kInchPound, "CFM/person", "CFM/sq.ft"},
               {model::kSI, "L/s per person", "L/s per sq.m."}};
  for (const auto& c : cases) {
    shell::Model().UnitSystem = c.units;
    zoneform& w = Open(1);
    venrate& d = OpenDialog(w, "20");
    EXPECT_EQ(Text(d.Text3(0)), c.perPerson);
    EXPECT_EQ(Text(d.Text3(1)), c.perArea);
    EXPECT_EQ(Text(d.Text3(2)), "% outside air");
    // Unloaded within the loop so that each unit system gets a freshly built window and dialog.
    UnloadZoneForm();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
}  // namespace kalvano::zones
