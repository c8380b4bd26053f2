// The cell grid of the catalogue and the type table, on a window of its own: what a typed key
// reaches the window's filter as and what the filter's verdict does to the cell, the Edit
// menu's one-cell buffer by the menu and by its keys in a cell, and the window's texts shown
// without being taken for changes while every change the user makes, by any way, is one.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/envelope/cellgrid.h"
#include "shell_test_support.h"
#include "tests/frontend/shell/typed_paste_support.h"

namespace kalvano::envelope {
namespace {

constexpr int kRows = 2;
constexpr const char* kWarning = "You should use numerical value.";

// A window of two rows: column 0 takes digits and drops anything else silently, the other
// columns take digits and the control keys and warn of anything else. It records what its
// filter saw and what the user changed.
class GridWindow {
 public:
  GridWindow() {
    auto* layout = new QVBoxLayout(&window);
    auto* bar = new QMenuBar(&window);
    layout->setMenuBar(bar);
    grid = new CellGrid(
        &window, kRows,
        [this](int column, int, char key) {
          keys.push_back(key);
          if (key >= '0' && key <= '9') return KeyVerdict::kTake;
          if (column == 0) return KeyVerdict::kDrop;
          return key == '\b' || key == '\t' || key == '\r' ? KeyVerdict::kTake : KeyVerdict::kWarn;
        },
        [this](int column, int row, const QString& text) {
          changes.push_back(std::to_string(column) + "," + std::to_string(row) + ":" + text.toStdString());
        });
    grid->AddEditMenu(bar);
    for (int c = 0; c < 7; ++c) {
      for (int r = 0; r < kRows; ++r) layout->addWidget(grid->MakeCell(c, r));
    }
  }

  QAction* Edit(int index) const {
    return window.findChild<QAction*>(QString("edit(%1)").arg(index));
  }
  // The focus comes to a cell, as a click or Tab brings it.
  void Focus(int column, int row) const {
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(grid->Cell(column, row), &in);
  }
  // Copy (Ctrl+C) or Paste (Ctrl+V) typed in a cell.
  void Key(int column, int row, Qt::Key key) const {
    QTest::sendKeyEvent(QTest::Click, grid->Cell(column, row), key,
                        QString(QChar(key == Qt::Key_C ? 0x03 : 0x16)), Qt::ControlModifier);
  }

  QWidget window;
  CellGrid* grid = nullptr;
  std::vector<char> keys;
  std::vector<std::string> changes;
};

using CellGridTest = shell::test::ShellTest;

TEST_F(CellGridTest, cells_are_named_by_column_and_row_and_no_other_place_is_a_cell) {
  GridWindow w;
  const char* names[] = {"id(1)", "Des(1)", "UF(1)", "Absp(1)", "lag(1)", "decr(1)", "cost(1)"};
  for (int c = 0; c < 7; ++c) EXPECT_EQ(w.grid->Cell(c, 1)->objectName().toStdString(), names[c]);
  EXPECT_THROW(w.grid->Cell(7, 0), std::out_of_range);
  EXPECT_THROW(w.grid->Cell(0, kRows), std::out_of_range);
  EXPECT_THROW(w.grid->Cell(-1, 0), std::out_of_range);
}

// Each typed key reaches the filter once, as the filter's character; the verdict decides
// whether the cell takes it and whether the user is warned.
TEST_F(CellGridTest, typed_keys_reach_the_filter_as_characters_and_its_verdict_holds) {
  struct Case {
    int column;
    Qt::Key key;
    QString text;
    char seen;
    const char* cellAfter;  // the cell held "1"
    bool warned;
  };
  const Case cases[] = {
      {1, Qt::Key_5, "5", '5', "15", false},
      {1, Qt::Key_A, "a", 'a', "1", true},
      {0, Qt::Key_A, "a", 'a', "1", false},
      {1, Qt::Key_Backspace, "\b", '\b', "", false},
      {1, Qt::Key_Return, "\r", '\r', "1", false},
      {1, Qt::Key_Enter, "\r", '\r', "1", false},
      {1, Qt::Key_Tab, "\t", 'x', "1", false},                       // types nothing: not filtered
      {1, Qt::Key_Eacute, QString(QChar(0xE9)), '\xE9', "1", true},
      {1, Qt::Key_unknown, QString(QChar(0x3BB)), '\0', "1", true},  // beyond Latin-1
      {2, Qt::Key_Shift, QString(), 'x', "1", false},                 // types nothing: not filtered
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString() + " in column " + std::to_string(c.column));
    GridWindow w;
    QLineEdit* cell = w.grid->Cell(c.column, 0);
    cell->setText("1");
    const std::size_t asked = boxes.asked.size();
    QTest::sendKeyEvent(QTest::Click, cell, c.key, c.text, Qt::NoModifier);
    if (c.seen == 'x') {
      EXPECT_TRUE(w.keys.empty());
    } else {
      ASSERT_EQ(w.keys.size(), 1u);
      EXPECT_EQ(w.keys[0], c.seen);
    }
    EXPECT_EQ(cell->text().toStdString(), c.cellAfter);
    ASSERT_EQ(boxes.asked.size(), asked + (c.warned ? 1 : 0));
    if (c.warned) {
      EXPECT_EQ(boxes.asked.back().text, kWarning);
    }
  }
}

// Copy and Paste act on the cell that had the focus last, by the Edit menu, or on the cell
// they are typed in, by their keys; the IDs of column 0 are neither copied nor pasted, and
// nothing is pasted before a cell had the focus. A paste types the buffer over the cell's text
// through the cell's filter, and the window hears of each change it makes.
TEST_F(CellGridTest, the_buffer_copies_and_pastes_one_cell_by_the_menu_and_by_its_keys) {
  struct Step {
    enum { kMenu, kKeys } way;
    int index;  // 1 Copy, 2 Paste
    int column, row;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    const char* target;  // the text of cell (2, 1) after the steps; it held "9"
    std::vector<std::string> changes;
    int warnings;
  };
  const std::vector<std::string> pasted{"2,1:4", "2,1:42"};
  const Case cases[] = {
      {"menu copy and paste", {{Step::kMenu, 1, 1, 0}, {Step::kMenu, 2, 2, 1}}, "42", pasted, 1},
      {"keys copy and paste", {{Step::kKeys, 1, 1, 0}, {Step::kKeys, 2, 2, 1}}, "42", pasted, 1},
      {"keys copy, menu paste", {{Step::kKeys, 1, 1, 0}, {Step::kMenu, 2, 2, 1}}, "42", pasted, 1},
      {"paste with nothing focused", {{Step::kMenu, 2, -1, -1}}, "9", {}, 0},
      {"paste of an empty buffer", {{Step::kKeys, 2, 2, 1}}, "", {"2,1:"}, 0},
      {"the ID is not copied", {{Step::kKeys, 1, 0, 0}, {Step::kKeys, 2, 2, 1}}, "", {"2,1:"}, 0},
      {"the ID is not pasted into", {{Step::kKeys, 1, 1, 0}, {Step::kKeys, 2, 0, 1}}, "9", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridWindow w;
    w.grid->Cell(1, 0)->setText("4x2");  // the filter keeps "42" of it
    w.grid->Cell(0, 0)->setText("7");
    w.grid->Cell(2, 1)->setText("9");
    w.grid->Cell(0, 1)->setText("3");
    w.changes.clear();
    const std::size_t asked = boxes.asked.size();
    for (const Step& s : c.steps) {
      if (s.way == Step::kKeys) {
        w.Key(s.column, s.row, s.index == 1 ? Qt::Key_C : Qt::Key_V);
      } else {
        if (s.column >= 0) w.Focus(s.column, s.row);
        w.Edit(s.index)->trigger();
      }
    }
    EXPECT_EQ(w.grid->Cell(2, 1)->text().toStdString(), c.target);
    EXPECT_EQ(w.grid->Cell(0, 1)->text(), "3");
    EXPECT_EQ(w.grid->Cell(1, 0)->text(), "4x2");  // copying leaves the source as it was
    EXPECT_EQ(w.changes, c.changes);
    EXPECT_EQ(static_cast<int>(boxes.asked.size() - asked), c.warnings);
  }
}

// What the window shows in a cell is not a change; whatever the user does to its text is,
// by a typed key, by a key that types nothing (Delete, Ctrl+X, Ctrl+Z) or by the cell's own
// menu, and the window hears of it without a warning. A key that moves only changes nothing.
TEST_F(CellGridTest, shown_text_is_not_a_change_and_every_way_of_changing_a_cell_is) {
  // Keys as the window system gives them: Delete comes with its control character.
  const auto key = [](Qt::Key k, QChar text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    return [k, text, mods](QLineEdit* cell) { QTest::sendKeyEvent(QTest::Click, cell, k, QString(text), mods); };
  };
  const auto menu = [](const char* item) {
    return [item](QLineEdit* cell) { EXPECT_TRUE(shell::test::ChooseInContextMenu(cell, item)) << item; };
  };
  struct Case {
    const char* name;
    bool selectAll;  // else the cursor stands at the end of "0.5"
    std::vector<std::function<void(QLineEdit*)>> steps;
    std::vector<std::string> changes;
  };
  const Case cases[] = {
      {"a typed digit", false, {key(Qt::Key_7, '7')}, {"3,1:0.57"}},
      {"Backspace", false, {key(Qt::Key_Backspace, '\b')}, {"3,1:0."}},
      {"the Delete key", true, {key(Qt::Key_Delete, QChar(0x7F))}, {"3,1:"}},
      {"Ctrl+X", true, {key(Qt::Key_X, QChar(0x18), Qt::ControlModifier)}, {"3,1:"}},
      {"Ctrl+Z after a digit", false,
       {key(Qt::Key_7, '7'), key(Qt::Key_Z, QChar(0x1A), Qt::ControlModifier)}, {"3,1:0.57", "3,1:0.5"}},
      {"the menu's Delete", true, {menu("Delete")}, {"3,1:"}},
      {"the menu's Cut", true, {menu("Cu&t")}, {"3,1:"}},
      {"the menu's Undo after a digit", false, {key(Qt::Key_7, '7'), menu("&Undo")}, {"3,1:0.57", "3,1:0.5"}},
      {"Tab, arrows and Home", false,
       {key(Qt::Key_Left, QChar()), key(Qt::Key_Home, QChar()), key(Qt::Key_Tab, '\t')}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridWindow w;
    w.grid->Show(3, 1, "0.5");
    QLineEdit* cell = w.grid->Cell(3, 1);
    EXPECT_EQ(cell->text(), "0.5");
    EXPECT_TRUE(w.changes.empty());
    if (c.selectAll) cell->selectAll();
    const std::size_t asked = boxes.asked.size();
    for (const auto& step : c.steps) step(cell);
    EXPECT_EQ(w.changes, c.changes);
    EXPECT_EQ(boxes.asked.size(), asked) << "a warning";
  }
}

}  // namespace
}  // namespace kalvano::envelope
