/*
 * CellGrid makes the line edits of a seven-column grid, keeps them column by column, and filters
 * the events of each one. A focus-in records the cell the Edit menu acts on, the clipboard keys
 * are sent to Edit instead of the line edit, and each typed character goes to the window's
 * KeyFilter, which takes it, drops it or drops it with a warning. A text change in any cell
 * reaches the window's Changed callback unless Show is setting that text. MakeCell has to run for
 * every cell before Cell is used, because cells_ starts with null pointers.
 */
#include "frontend/envelope/cellgrid.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QWidget>

#include <array>
#include <stdexcept>
#include <utility>

#include "frontend/model/helpers.h"
#include "frontend/shell/keyfilter.h"
#include "frontend/shell/messagebox.h"
#include "frontend/shell/session.h"
#include "frontend/shell/widgets.h"

namespace kalvano::envelope {

namespace {

constexpr int kColumns = 7;
// The names follow the column order, so column 2, row 3 is named "UF(3)".
constexpr std::array<const char*, kColumns> kNames{"id", "Des", "UF", "Absp", "lag", "decr", "cost"};

}  // namespace

CellGrid::CellGrid(QWidget* window, int rows, KeyFilter keys, Changed changed)
    : QObject(window),
      window_(window),
      rows_(rows),
      keys_(std::move(keys)),
      changed_(std::move(changed)),
      cells_(static_cast<std::size_t>(kColumns * rows), nullptr) {}

void CellGrid::AddEditMenu(QMenuBar* bar) {
  QMenu* ed = bar->addMenu("Edit");
  ed->setObjectName("ed");
  for (int i = 1; i <= 2; ++i) {
    QAction* a = ed->addAction(i == 1 ? "Copy" : "Paste");
    a->setObjectName(QString("edit(%1)").arg(i));
    a->setShortcut(QKeySequence(i == 1 ? Qt::CTRL | Qt::Key_C : Qt::CTRL | Qt::Key_V));
    a->setShortcutContext(Qt::WindowShortcut);
    connect(a, &QAction::triggered, this, [this, i] { Edit(i); });
  }
}

std::size_t CellGrid::Index(int column, int row) const {
  if (column < 0 || column >= kColumns || row < 0 || row >= rows_) throw std::out_of_range("no such cell");
  // Column-major: with 15 rows, column 2, row 3 is at 2 x 15 + 3 = 33.
  return static_cast<std::size_t>(column * rows_ + row);
}

QLineEdit* CellGrid::MakeCell(int column, int row) {
  const std::size_t at = Index(column, row);
  auto* box = new QLineEdit(window_);
  box->setObjectName(QString("%1(%2)").arg(kNames[static_cast<std::size_t>(column)]).arg(row));
  cells_[at] = box;
  shell::InstallKeyFilter(box, this);
  connect(box, &QLineEdit::textChanged, this, [this, column, row](const QString& text) {
    // setText emits textChanged at once, so the showing_ flag set by Show keeps the window's own
    // text from counting as an edit.
    if (!showing_) changed_(column, row, text);
  });
  return box;
}

QLineEdit* CellGrid::Cell(int column, int row) const { return cells_[Index(column, row)]; }

void CellGrid::Show(int column, int row, const QString& text) {
  showing_ = true;
  Cell(column, row)->setText(text);
  showing_ = false;
}

QScrollBar* CellGrid::AddScrollBar(QBoxLayout* layout, QGridLayout* cells, int last) {
  auto* bar = new QScrollBar(Qt::Vertical, window_);
  bar->setObjectName("envscroll");
  bar->setRange(1, last);
  auto* body = new QHBoxLayout;
  body->addLayout(cells, 1);
  body->addWidget(bar);
  layout->addLayout(body);
  return bar;
}

void CellGrid::Edit(int index) {
  // A column below 1 excludes the IDs and also the starting place (-1, -1), before any cell had
  // the focus.
  if (focus_.column < 1 || focus_.row < 0) return;
  QLineEdit* box = Cell(focus_.column, focus_.row);
  if (index == 1) {
    buffer_ = box->text().toLatin1().toStdString();
  } else {
    // The buffer's text replaces the cell's as if typed over it, through the column's filter.
    box->selectAll();
    shell::TypeIn(box, shell::Latin1(buffer_));
  }
}

bool CellGrid::Find(const QObject* watched, int& column, int& row) const {
  for (std::size_t k = 0; k < cells_.size(); ++k) {
    if (cells_[k] != watched) continue;
    // The inverse of Index: with 15 rows, position 33 gives column 2, row 3.
    column = static_cast<int>(k) / rows_;
    row = static_cast<int>(k) % rows_;
    return true;
  }
  return false;
}

bool CellGrid::eventFilter(QObject* watched, QEvent* event) {
  int column = 0, row = 0;
  if (!Find(watched, column, row)) return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::FocusIn) {
    focus_ = {column, row};
    // Returning false lets the cell still receive the focus itself.
    return false;
  }
  // Copy and Paste of the Edit menu act on the window's buffer, also in a cell.
  if (const int edit = shell::CellClipboardKey(event); edit != 0) {
    // A negative code is swallowed with no action; a positive one first points the Edit menu at
    // this cell, which may not be the one focused last.
    if (edit > 0) {
      focus_ = {column, row};
      Edit(edit);
    }
    return true;
  }
  if (event->type() != QEvent::KeyPress) return false;
  const char32_t typed = shell::KeyCharacter(static_cast<QKeyEvent*>(event));
  // Keys that type no character pass to the cell unfiltered.
  if (typed == 0) return false;
  const char c = typed > 0xFF ? '\0' : static_cast<char>(typed);
  switch (keys_(column, row, c)) {
    case KeyVerdict::kTake:
      return false;
    case KeyVerdict::kDrop:
      return true;
    case KeyVerdict::kWarn:
      break;
  }
  // Only kWarn reaches this point: the refusal message is shown and the key is dropped.
  model::RefuseNotNumeric(shell::Messages());
  return true;
}

}  // namespace kalvano::envelope
