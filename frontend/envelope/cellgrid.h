// The grid of text cells of the catalogue and the type table: the cell that had the focus last,
// the Edit menu's Copy and Paste of one cell through the window's own buffer (also by their keys
// typed in a cell, which a line edit would take itself), the route of each typed character to
// the window's filter with the cell it was typed in, and every change of a cell's text, however
// it was made (typed, pasted, cut, deleted or undone by keys or by the cell's menu), to the
// window.
#pragma once

#include <QObject>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "frontend/envelope/typetable.h"

class QBoxLayout;
class QGridLayout;
class QLineEdit;
class QMenuBar;
class QScrollBar;
class QString;
class QWidget;

namespace kalvano::envelope {

class CellGrid : public QObject {
  Q_OBJECT
 public:
  // The window's filter of a character typed into the cell of `column` and `row`: Backspace
  // and Enter come as '\b' and '\r', a typed character as its Latin-1 code (0 beyond
  // Latin-1). Keys that type no character (Tab, the arrows, Delete, Ctrl+X, Ctrl+Z) act as
  // the cell does, unfiltered. The cell takes the character, drops it, or drops it with the
  // warning that a number is wanted.
  using KeyFilter = std::function<KeyVerdict(int column, int row, char key)>;
  // What the window does with a cell's text changed by the user, by whatever way.
  using Changed = std::function<void(int column, int row, const QString& text)>;

  // A grid of `window` (the cells' parent), `rows` rows on screen of the seven columns of a
  // catalogue: ID, description, U-factor, three properties, cost.
  CellGrid(QWidget* window, int rows, KeyFilter keys, Changed changed);

  // Adds the Edit menu (Copy with Ctrl+C, Paste with Ctrl+V) to the window's menu bar.
  void AddEditMenu(QMenuBar* bar);
  // Makes the cell of `column`, `row`: a text box of the window named by its column and row
  // ("UF(3)"), with the grid's key filter.
  QLineEdit* MakeCell(int column, int row);
  QLineEdit* Cell(int column, int row) const;
  // Shows `text` in a cell as the window's own, which is not a change.
  void Show(int column, int row, const QString& text);
  // Puts the layout of the cells into `layout` with a vertical scroll bar beside it, named
  // envscroll, of the top positions 1..`last`; returns the bar.
  QScrollBar* AddScrollBar(QBoxLayout* layout, QGridLayout* cells, int last);
  // The Edit menu on the cell that had the focus last: 1 copies its text into the buffer, 2
  // types the buffer over its text through its filter. Nothing before a cell had the focus,
  // nor on a cell of column 0 (the IDs, neither copied nor pasted).
  void Edit(int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Place {
    int column = -1;
    int row = -1;
  };

  std::size_t Index(int column, int row) const;  // throws std::out_of_range outside the grid
  bool Find(const QObject* watched, int& column, int& row) const;

  QWidget* window_;
  int rows_;
  KeyFilter keys_;
  Changed changed_;
  bool showing_ = false;
  std::vector<QLineEdit*> cells_;  // column by column
  Place focus_;                    // the cell that had the focus last
  std::string buffer_;
};

}  // namespace kalvano::envelope
