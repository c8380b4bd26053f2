// What the two profile pickers' windows share: their grid of hour header and value rows, the row
// colours, the value boxes' events and clipboard, the Edit menu, the one open picker of a kind,
// and how a window learns that the user came back to it from another window of the program.
#pragma once

#include <QAction>
#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QSize>

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class QEvent;
class QFont;
class QGridLayout;
class QLineEdit;
class QMenuBar;
class QObject;
class QWidget;

namespace kalvano::shell {
class ClickLabel;
}

namespace kalvano::zones {

// Background of a picker row (name box and value box).
enum class RowColour { Plain, White, Yellow };

QColor RowColourValue(RowColour colour);
// Colours a value box or a name box; a name box fills its background.
void SetRowColour(QLineEdit* box, RowColour colour);
void SetRowColour(QLabel* label, RowColour colour);
// The box's background is the highlight colour.
bool IsYellow(const QLineEdit* box);
bool IsYellow(const QLabel* label);
// The colour of a value box's text.
void SetTextColour(QLineEdit* box, const QColor& colour);
QColor TextColour(const QLineEdit* box);
// The system's window-text colour.
QColor WindowTextColour();

// Paints a picker row: its name and its value box.
void PaintRow(QLabel* name, QLineEdit* box, RowColour colour);

// A key a value box takes: Backspace, Tab, Enter, blank, point and digits.
bool AcceptedValueKey(char key);

// What a value box's events mean to its picker: a typed key (refused when `keyPress` returns
// 0), a mouse press and a click (press and release inside the box).
struct ValueBoxHandlers {
  std::function<char(char)> keyPress;
  std::function<void()> mouseDown;
  std::function<void()> click;
};
// Routes one event of a value box; true when the event is consumed (a refused key).
bool FilterValueBoxEvent(const QLineEdit* box, QEvent* event, const ValueBoxHandlers& handlers);
// Routes one event of a picker's value boxes (`boxes`, rows from 1) to the picker's own
// procedures of the box's row: Text1_KeyPress, Text1_MouseDown and Text1_Click. True when the
// event is consumed (a refused key); false too for an object that is none of the boxes.
template <class Picker, std::size_t N>
bool FilterValueRows(Picker& picker, const std::array<QLineEdit*, N>& boxes, const QObject* watched, QEvent* event) {
  for (int row = 1; row < static_cast<int>(N); ++row) {
    if (boxes[static_cast<std::size_t>(row)] != watched) continue;
    const ValueBoxHandlers handlers{[&picker, row](char key) { return picker.Text1_KeyPress(row, key); },
                                    [&picker, row] { picker.Text1_MouseDown(row); },
                                    [&picker, row] { picker.Text1_Click(row); }};
    return FilterValueBoxEvent(boxes[static_cast<std::size_t>(row)], event, handlers);
  }
  return false;
}

// The Edit menu of a picker: Copy, Cut and Paste over its value boxes.
struct PickerEditMenu {
  QAction* copy = nullptr;
  QAction* cut = nullptr;
  QAction* paste = nullptr;
};
// Adds a picker's Edit menu, named `name`, to `bar`; its items are named copy, cut and paste.
PickerEditMenu AddPickerEditMenu(QMenuBar* bar, const char* name);
// The same, with the items calling the picker's copy_Click, cut_Click and paste_Click.
template <class Picker>
PickerEditMenu AddPickerEditMenu(QMenuBar* bar, const char* name, Picker* picker) {
  const PickerEditMenu menu = AddPickerEditMenu(bar, name);
  QObject::connect(menu.copy, &QAction::triggered, picker, [picker] { picker->copy_Click(); });
  QObject::connect(menu.cut, &QAction::triggered, picker, [picker] { picker->cut_Click(); });
  QObject::connect(menu.paste, &QAction::triggered, picker, [picker] { picker->paste_Click(); });
  return menu;
}

// A picker's own one-text clipboard over its value boxes.
class ValueClipboard {
 public:
  void Copy(const QLineEdit* box);
  void Cut(QLineEdit* box);
  void Paste(QLineEdit* box) const;

 private:
  std::string text_;
};

// Shows a text in a value box from its first character.
void ShowValues(QLineEdit* box, const QString& text);

// The hour header over a picker's value boxes. Its text is the caption as it stands; each of
// its hour numbers is drawn centred over the matching value's column in the box it follows
// (the program writes every row's values right-aligned in the same columns, as wide as the
// widest value), so that the header stays over the values whatever their width: two digits in
// degrees F, a sign position more in degrees C, up to three digits for a use profile. Where
// the box does not hold 24 values, the caption is drawn as it stands.
class HourHeader : public QLabel {
 public:
  HourHeader(const QString& caption, QWidget* parent);
  void Follow(const QLineEdit* box);
  // The x of each hour number's middle in the header, one per hour; empty when the caption is
  // drawn as it stands.
  std::vector<double> HourCentres() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointer<const QLineEdit> box_;
};

// Puts a picker's hour header in column 1 of its grid, over the value boxes: "A. M." and
// "P. M." over the two halves of the day in row 0, the hours (`hours`, in `font`) in row 1.
// The header is named Label1, the halves Label2 and Label3.
HourHeader* AddHourHeader(QGridLayout* grid, const QString& hours, const QFont& font, QWidget* parent);
// Puts row `row` (from 1) of a picker's grid below its hour header: `name` in column 0 and a
// new value box in column 1, named Text1(row), in `font`, of `size`, taking Latin-1 text and
// passing its keys to `window`'s filter; both plain. A click on the name, or Space or Return
// on it (Tab reaches it before its box), calls `picked`; a change of the box's text by the
// user `edited`. Returns the value box.
QLineEdit* AddValueRow(QGridLayout* grid, int row, shell::ClickLabel* name, const QFont& font, QSize size,
                       QWidget* window, const std::function<void()>& picked, const std::function<void()>& edited);

// The one open picker of its kind: opened afresh in place of the one before it, and deleted
// when it closes, by its own OK or from the window manager.
template <class Picker>
class OnePicker {
 public:
  // The open picker, nullptr when none is.
  static Picker* Window() { return Slot().data(); }
  // A new picker, now the open one; the one open before is unloaded first.
  static Picker* Open() {
    Unload();
    auto* window = new Picker;
    Slot() = window;
    return window;
  }
  // Closes and deletes the open picker; nothing is stored.
  static void Unload() {
    Picker* window = Slot().data();
    if (window == nullptr) return;
    Slot() = nullptr;
    window->close();
    window->deleteLater();
  }
  // The picker `window` closes from the window manager: it is deleted, nothing is stored.
  static void Closed(Picker* window) {
    if (Slot() != window) return;
    Slot() = nullptr;
    window->deleteLater();
  }

 private:
  static QPointer<Picker>& Slot() {
    static QPointer<Picker> window;
    return window;
  }
};

// Starts following which window of the program has the focus (once per program).
void FollowWindowFocus();
// The activation of `window` that is now being handled comes back from another top-level
// window of this program: not from a message box, menu or dialog that `window` itself
// raised, and not from another program.
bool ReturnsFromOwnWindow(const QWidget* window);

}  // namespace kalvano::zones
