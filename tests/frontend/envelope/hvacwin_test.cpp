// The HVAC data-base window: loading in either unit system, refusals of unreadable data bases,
// the key filter, the one-cell copy buffer, "Update Database", OK's question and the tutorial.
#include <gtest/gtest.h>
#include "common/textio.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "envelope_test_support.h"
#include "frontend/model/atomic_file.h"
#include "frontend/model/helpers.h"
#include "frontend/shell/learning.h"
#include "frontend/shell/mainmenu.h"
#include "frontend/shell/menucore.h"
#include "frontend/shell/openers.h"
#include "frontend/zones/core/hvacdata.h"

namespace kalvano::envelope {
namespace {

using shell::MsgAnswer;
using shell::MsgIcon;

using HvacWindowTest = test::EnvelopeTest;

// Returns the text as a Latin-1 std::string, keeping the fixed-width padding so exact field texts
// can be compared.
std::string Text(const QLineEdit* box) { return box->text().toLatin1().toStdString(); }

// The window is built twice from the same file: once in inch-pound units, then, after deleting it,
// in SI, where the same entries are converted and reformatted and the labels change.
TEST_F(HvacWindowTest, shows_the_data_base_in_the_project_units) {
  shell::Model().ProjectFile = "office.inp";
  ASSERT_TRUE(OpenHvacWindow());
  hvac* w = HvacWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "HVAC SYSTEM SELECTIONS -- office.inp");
  EXPECT_EQ(w->id(0)->text(), " 1");
  EXPECT_EQ(w->id(8)->text(), " 9");
  EXPECT_EQ(w->Des(0)->text().trimmed(), "Variable Air Volume");
  // The inch-pound text keeps the file's trailing spaces: "3.5   " is compared untrimmed.
  EXPECT_EQ(Text(w->value(1, 0)), "3.5   ");
  EXPECT_EQ(text::Trimmed(Text(w->value(2, 0))), "14");
  EXPECT_EQ(text::Trimmed(Text(w->value(3, 0))), "55");
  EXPECT_EQ(text::Trimmed(Text(w->value(4, 0))), "2400");
  EXPECT_EQ(w->Label1(2)->text(), "St. Press. (in. w.g.)");
  EXPECT_EQ(w->Label1(3)->text(), "Cooling SEER");
  // Filling the boxes on load does not count as an edit.
  EXPECT_FALSE(w->Edited());
  delete w;

  // The window is deleted above, so this call reads the file again rather than reusing the
  // inch-pound window.
  shell::Model().UnitSystem = model::kSI;
  ASSERT_TRUE(OpenHvacWindow());
  w = HvacWindow();
  EXPECT_EQ(Text(w->value(1, 0)), " 870.8");
  EXPECT_EQ(Text(w->value(2, 0)), "  4.1");
  EXPECT_EQ(text::Trimmed(Text(w->value(3, 0))), "13");
  EXPECT_EQ(w->Label1(2)->text(), "St. Press. (Pa)");
  EXPECT_EQ(w->Label1(3)->text(), "Cooling COP");
  EXPECT_EQ(w->Label1(4)->text(), "Supply Temp (C)");
  EXPECT_TRUE(boxes.asked.empty());
}

// Two unreadable cases are tried in order: the file removed (file-not-found) and then a file with
// one system's pair of lines appended (past-end-of-file). Each must refuse to open, showing one
// box titled for its error.
TEST_F(HvacWindowTest, a_data_base_it_cannot_read_whole_is_reported_and_no_window_opens) {
  std::vector<std::string> lines = model::SplitLines(test::InstalledHvacDatabase());
  std::string ten;
  for (const std::string& l : lines) ten += l + "\r\n";
  ten += lines[3] + "\r\n" + lines[4] + "\r\n";
  const std::vector<std::pair<std::string, int>> cases{
      {"", model::kErrFileNotFound}, {ten, model::kErrPastEndOfFile}};
  for (const auto& [bytes, error] : cases) {
    boxes.asked.clear();
    if (bytes.empty()) {
      base.remove("btype/tcool.dat");
    } else {
      base.write("btype/tcool.dat", bytes);
    }
    EXPECT_FALSE(OpenHvacWindow());
    EXPECT_EQ(HvacWindow(), nullptr);
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked[0].title, model::FileErrorTitle(error));
  }
  // Nothing was written back.
  EXPECT_EQ(base.read("btype/tcool.dat"), ten);
}

// A data base that every reader reads alike but with a value out of its range opens, to be
// mended: the value is shown, and a save refuses it naming the system and the value, until it
// is mended. One that the readers would read otherwise than it says is refused on opening,
// naming the entry, as the zone window and the engine refuse it.
TEST_F(HvacWindowTest, a_value_out_of_range_in_the_file_is_shown_to_be_mended_and_a_misread_file_refused) {
  std::vector<std::string> lines = model::SplitLines(test::InstalledHvacDatabase());
  const auto joined = [](const std::vector<std::string>& l) {
    std::string bytes;
    for (const std::string& line : l) bytes += line + "\r\n";
    return bytes;
  };
  std::vector<std::string> cold = lines;
  cold[3].replace(92, 2, " 0");  // system 1's supply air, 0 F
  base.write("btype/tcool.dat", joined(cold));
  ASSERT_TRUE(OpenHvacWindow());
  hvac* w = HvacWindow();
  EXPECT_EQ(text::Trimmed(Text(w->value(3, 0))), "0");
  // Another value changed: the save refuses the one out of its range.
  const QString cost = w->value(4, 2)->text();
  w->value(4, 2)->setText(cost.trimmed() == "2600" ? "2700" : "2600");
  w->Command1_Click();
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked[0].text, "System 1 (Variable Air Volume): the Supply Temp (F) \"0\" is outside its range 41 to 73 F."
                                 "  The HVAC system database is not updated.");
  // The refused save leaves the file byte for byte as it was.
  EXPECT_EQ(base.read("btype/tcool.dat"), joined(cold));
  // Mending the temperature and restoring the cost makes the window's data equal the installed
  // file, so the saved bytes must match it exactly.
  w->value(3, 0)->setText("55");
  w->value(4, 2)->setText(cost);
  boxes.asked.clear();
  w->Command1_Click();
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked[0].text, "The HVAC system database has been updated.");
  EXPECT_EQ(base.read("btype/tcool.dat"), test::InstalledHvacDatabase());
  delete w;

  std::vector<std::string> shifted = lines;
  shifted[9] = lines[7];  // system 3's pair where system 4's belongs
  shifted[10] = lines[8];
  base.write("btype/tcool.dat", joined(shifted));
  boxes.asked.clear();
  // Two lines of system 3 placed in system 4's slot make the file refused on opening, with the
  // message naming the number the line bears.
  EXPECT_FALSE(OpenHvacWindow());
  EXPECT_EQ(HvacWindow(), nullptr);
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_NE(boxes.asked[0].text.find("because the line of system 4 bears the number \"3\"."), std::string::npos)
      << boxes.asked[0].text;

  // A gas-heat line read otherwise than it says: refused on opening, the text named as written.
  for (const char* typed : {"1e400", "2600.1.2", "."}) {
    SCOPED_TRACE(typed);
    std::vector<std::string> gas = lines;
    // Each text replaces four characters, so these lines end up longer or shorter than the
    // installed one. The message still quotes the typed text.
    gas[4].replace(103, 4, typed);  // system 1's gas-heat first cost
    base.write("btype/tcool.dat", joined(gas));
    boxes.asked.clear();
    EXPECT_FALSE(OpenHvacWindow());
    EXPECT_EQ(HvacWindow(), nullptr);
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_NE(boxes.asked[0].text.find("because the gas-heat first cost ($ per ton) of system 1 (\"" +
                                       std::string(typed) + "\" in columns 103 to 109) is no number."),
              std::string::npos)
        << boxes.asked[0].text;
    // A refused open leaves the file as written.
    EXPECT_EQ(base.read("btype/tcool.dat"), joined(gas));
  }
}

// A refused key returns 0 and shows one error box after exactly one beep; beepsBefore counts the
// beeps rung before the box appeared.
TEST_F(HvacWindowTest, value_boxes_take_numbers_only_and_at_most_what_the_file_reads_back) {
  ASSERT_TRUE(OpenHvacWindow());
  hvac* w = HvacWindow();
  for (char key : {'-', 'a', ','}) {
    boxes.asked.clear();
    const int beeps = boxes.beeps;
    EXPECT_EQ(w->ValueKeyPress(1, 0, key), 0) << key;
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked[0].text, "You should use numerical value.");
    EXPECT_EQ(boxes.asked[0].title, "Error");
    EXPECT_EQ(boxes.asked[0].beepsBefore, beeps + 1);
  }
  EXPECT_FALSE(w->Edited());
  // char{8} is backspace. Accepted keys come back unchanged.
  for (char key : {'7', '.', ' ', char{8}}) EXPECT_EQ(w->ValueKeyPress(2, 3, key), key);
  // Edited() stays false after accepted keys.
  EXPECT_FALSE(w->Edited()) << "a key let through is no change until it changes a value";
  for (int c = 1; c <= 5; ++c) {
    // Entry 0 is a placeholder, so widths[c] lines up with column c from 1 to 5.
    const std::array<int, 6> widths{0, 6, 5, 4, 5, 6};
    EXPECT_EQ(w->value(c, 0)->maxLength(), widths[static_cast<std::size_t>(c)]) << c;
  }
}

TEST_F(HvacWindowTest, update_database_saves_only_after_an_edit_and_stays_open) {
  ASSERT_TRUE(OpenHvacWindow());
  hvac* w = HvacWindow();
  // With no edit yet, the save reports "No update" and writes nothing.
  w->Command1_Click();
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked[0].text,
            "No new data have been entered. The HVAC System Database is not updated.");
  EXPECT_EQ(boxes.asked[0].title, "No update");
  EXPECT_EQ(boxes.asked[0].icon, MsgIcon::Exclamation);

  // Typed through the window: the first cost of system 2.
  w->show();
  w->value(4, 1)->setFocus();
  w->value(4, 1)->clear();
  // Typing through the window, unlike a direct setText, must mark it Edited.
  QTest::keyClicks(w->value(4, 1), "1800");
  EXPECT_TRUE(w->Edited());
  boxes.asked.clear();
  w->Command1_Click();
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked[0].text, "The HVAC system database has been updated.");
  EXPECT_EQ(boxes.asked[0].title, "Update HVAC System Database");
  EXPECT_EQ(boxes.asked[0].icon, MsgIcon::None);
  // A successful save clears Edited and keeps the same window open.
  EXPECT_FALSE(w->Edited());
  EXPECT_EQ(HvacWindow(), w);
  // The saved file keeps its 21 lines: three before the nine pairs. System 2's second line is
  // unchanged at the same offset, so the edit landed only in its own field.
  const std::vector<std::string> lines = model::SplitLines(base.read("btype/tcool.dat"));
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[5].substr(102, 4), "1800");
  EXPECT_EQ(lines[6].substr(102, 5), " 2000");
}

// Each case opens a fresh window in its unit system, changes one box (column 0 is the system's
// name) and saves. The save must refuse with the exact message, leave Edited set and leave the
// file unchanged. For example, "10000" in the inch-pound static-pressure column is refused as too
// large for its column, while "12" is refused as out of range.
TEST_F(HvacWindowTest, a_value_the_data_base_cannot_hold_is_refused_naming_its_field) {
  struct Case {
    int16_t units;
    int column, row;  // column 0: the name
    std::string typed, message;
  };
  const std::string notUpdated = "  The HVAC system database is not updated.";
  const std::vector<Case> cases{
      {model::kInchPound, 3, 4, "  ", "System 5 (Roof Top Units): the Supply Temp (F) \"\" is not a number." + notUpdated},
      {model::kInchPound, 1, 0, "1 2", "System 1 (Variable Air Volume): the St. Press. (in. w.g.) \"1 2\" is not a number." + notUpdated},
      {model::kInchPound, 1, 1, "10000", "System 2 (Double Duct): the St. Press. (in. w.g.) \"10000\" is too large for its column of the data base." + notUpdated},
      {model::kInchPound, 3, 2, "80", "System 3 (Multizone): the Supply Temp (F) \"80\" is outside its range 41 to 73 F." + notUpdated},
      {model::kInchPound, 3, 2, "0", "System 3 (Multizone): the Supply Temp (F) \"0\" is outside its range 41 to 73 F." + notUpdated},
      {model::kInchPound, 2, 3, "0", "System 4 (Fan Coil Units): the Cooling SEER \"0\" is outside its range 5 to 40." + notUpdated},
      {model::kInchPound, 2, 6, "130", "System 7 (DX Res Heat Pump): the Cooling SEER \"130\" is outside its range 5 to 40." + notUpdated},
      {model::kInchPound, 1, 8, "12", "System 9 (Evaporative Cooling): the St. Press. (in. w.g.) \"12\" is outside its range 0.1 to 10 in. w.g." + notUpdated},
      {model::kInchPound, 4, 0, "-2400", "System 1 (Variable Air Volume): the First Cost ($/ton) \"-2400\" is outside its range 100 to 10000." + notUpdated},
      {model::kInchPound, 5, 1, "0", "System 2 (Double Duct): the Maint. Cost ($/ton) \"0\" is outside its range 1 to 1000." + notUpdated},
      {model::kSI, 2, 4, "15", "System 5 (Roof Top Units): the Cooling COP \"15\" is outside its range 1.46 to 11.73." + notUpdated},
      {model::kSI, 1, 2, "3000", "System 3 (Multizone): the St. Press. (Pa) \"3000\" is outside its range 24.9 to 2488 Pa." + notUpdated},
      {model::kSI, 3, 0, "55", "System 1 (Variable Air Volume): the Supply Temp (C) \"55\" is too large for its column of the data base." + notUpdated},
      {model::kSI, 2, 8, "30", "System 9 (Evaporative Cooling): the Cooling COP \"30\" is too large for its column of the data base." + notUpdated},
      {model::kSI, 3, 5, "23.7", "System 6 (DX Residential): the Supply Temp (C) \"23.7\" is outside its range 5 to 23 C." + notUpdated},
      // The slips of a value: a lone point, points, an exponent, negated, a thousand times.
      {model::kInchPound, 2, 0, ".", "System 1 (Variable Air Volume): the Cooling SEER \".\" is not a number." + notUpdated},
      {model::kInchPound, 4, 1, "1.2.3", "System 2 (Double Duct): the First Cost ($/ton) \"1.2.3\" is not a number." + notUpdated},
      {model::kInchPound, 5, 2, "1e400", "System 3 (Multizone): the Maint. Cost ($/ton) \"1e400\" is not a number." + notUpdated},
      {model::kInchPound, 2, 3, "-13", "System 4 (Fan Coil Units): the Cooling SEER \"-13\" is outside its range 5 to 40." + notUpdated},
      {model::kInchPound, 4, 4, "15000", "System 5 (Roof Top Units): the First Cost ($/ton) \"15000\" is outside its range 100 to 10000." + notUpdated},
      {model::kSI, 1, 5, "124400", "System 6 (DX Residential): the St. Press. (Pa) \"124400\" is outside its range 24.9 to 2488 Pa." + notUpdated},
      {model::kInchPound, 0, 6, "Owner's Heat Pump", "System 7 (Owner's Heat Pump): the name must not contain digits, signs or quotes (')." + notUpdated},
  };
  const std::string before = base.read("btype/tcool.dat");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    shell::Model().UnitSystem = c.units;
    boxes.asked.clear();
    ASSERT_TRUE(OpenHvacWindow());
    hvac* w = HvacWindow();
    // Names are in the Des boxes, and numeric fields are in value(column, row).
    if (c.column == 0) {
      w->Des(c.row)->setText(QString::fromLatin1(c.typed.c_str()));
    } else {
      w->value(c.column, c.row)->setText(QString::fromLatin1(c.typed.c_str()));
    }
    w->Command1_Click();
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked[0].text, c.message);
    EXPECT_EQ(boxes.asked[0].title, "Update HVAC System Database");
    EXPECT_EQ(boxes.asked[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(w->Edited());
    EXPECT_EQ(base.read("btype/tcool.dat"), before);
    // The window is deleted so the next case reads the file in its own unit system.
    delete w;
  }
}

// Ctrl+C and Ctrl+V go through the window's own one-cell buffer, so the system clipboard keeps
// "clipboard".
TEST_F(HvacWindowTest, copy_and_paste_use_the_window_buffer_even_in_a_cell) {
  ASSERT_TRUE(OpenHvacWindow());
  hvac* w = HvacWindow();
  QGuiApplication::clipboard()->setText("clipboard");
  w->show();
  // Both cells are in the maintenance-cost column, so the pasted text fits its width.
  QLineEdit* from = w->value(5, 2);  // maintenance cost of system 3
  QLineEdit* to = w->value(5, 6);
  from->setFocus();
  QTest::keyClick(from, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(w->CopyBuffer(), Text(from));
  to->setFocus();
  QTest::keyClick(to, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Text(to), Text(from));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "clipboard");
  EXPECT_TRUE(w->Edited());

  // A digit in a name to be pasted is refused; a description pasted as a name renames.
  w->value(4, 0)->setFocus();
  // edit_Click(1) copies the focused cell and edit_Click(2) pastes into the name chosen by
  // Des_MouseDown. A copied cost holds digits, so pasting it as name 3 is refused with
  // kHvacNameDigit and the name is unchanged.
  w->edit_Click(1);  // "2400 "
  w->Des_MouseDown(3);
  w->edit_Click(2);
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked[0].text, kHvacNameDigit);
  EXPECT_EQ(w->Des(3)->text().trimmed(), "Fan Coil Units");
  // Copying name 8 and pasting it over name 3 is accepted and renames system 4.
  w->Des_MouseDown(8);
  w->edit_Click(1);
  w->Des_MouseDown(3);
  w->edit_Click(2);
  EXPECT_EQ(w->Des(3)->text().trimmed(), "Evaporative Cooling");
}

// OK with an unsaved edit asks a Yes/No question. No closes without saving. Yes saves, shows the
// update box as the second box, and stays open; a later OK with nothing left to save closes.
TEST_F(HvacWindowTest, ok_asks_to_save_an_edit_yes_saves_and_stays_no_closes) {
  const std::string before = base.read("btype/tcool.dat");
  ASSERT_TRUE(OpenHvacWindow());
  hvac* w = HvacWindow();
  // The edit is a rename: system 9's name copied over system 1's name.
  w->Des_MouseDown(8);
  w->edit_Click(1);
  w->Des_MouseDown(0);
  w->edit_Click(2);
  // The answers are queued before OK asks, and the question box takes the first one.
  boxes.answers.push_back(MsgAnswer::No);
  w->OK_Click();
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked[0].text,
            "The data you have just edited have not been saved.  Update the database now?");
  EXPECT_EQ(boxes.asked[0].title, "Update Database");
  EXPECT_EQ(boxes.asked[0].buttons, shell::MsgButtons::YesNo);
  // OK with No schedules the window's deletion; the flush makes the accessor return null.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(HvacWindow(), nullptr);
  EXPECT_EQ(base.read("btype/tcool.dat"), before);

  ASSERT_TRUE(OpenHvacWindow());
  w = HvacWindow();
  w->Des_MouseDown(8);
  w->edit_Click(1);
  w->Des_MouseDown(0);
  w->edit_Click(2);
  boxes.asked.clear();
  boxes.answers.push_back(MsgAnswer::Yes);
  w->OK_Click();
  ASSERT_EQ(boxes.asked.size(), 2u);
  EXPECT_EQ(boxes.asked[1].text, "The HVAC system database has been updated.");
  EXPECT_EQ(HvacWindow(), w);
  const std::vector<std::string> lines = model::SplitLines(base.read("btype/tcool.dat"));
  EXPECT_EQ(lines[3].substr(10, 19), "Evaporative Cooling");
  w->OK_Click();  // nothing left to save: closes
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(HvacWindow(), nullptr);
}

// Without help9.txt, the tutorial shows a file-not-found box and the learning window stays hidden.
// Once the file is written, the same click shows it.
TEST_F(HvacWindowTest, tutorial_shows_help9_or_reports_its_absence) {
  ASSERT_TRUE(OpenHvacWindow());
  HvacWindow()->help_Click();
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked[0].title, model::FileErrorTitle(model::kErrFileNotFound));
  EXPECT_FALSE(shell::LearningWindow().isVisible());
  base.write("helpinfo/help9.txt", "HVAC help.\r\n");
  HvacWindow()->help_Click();
  EXPECT_TRUE(shell::LearningWindow().isVisible());
  EXPECT_EQ(shell::LearningWindow().windowTitle(), "HVAC SYSTEM SELECTIONS -- New_Project.inp");
}

// With the openers cleared, the database item counts as not built. Once the opener is registered,
// the same item is enabled and triggering it opens the window.
TEST_F(HvacWindowTest, the_database_menu_opens_it_through_its_opener) {
  shell::ClearWindowOpeners();
  EXPECT_FALSE(shell::ItemWindowBuilt(shell::MenuItem::dbase3));
  // As the program does: the opener is registered before the main menu is made.
  shell::RegisterWindowOpener(shell::window::hvac, [](int) { OpenHvacWindow(); });
  // The database entry is a menu action, not a picture, so it is cast to QAction.
  auto* item = qobject_cast<QAction*>(shell::MainMenu().Control(shell::MenuItem::dbase3));
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEnabled());
  item->trigger();
  EXPECT_NE(HvacWindow(), nullptr);
  shell::ClearWindowOpeners();
}

}  // namespace
}  // namespace kalvano::envelope
