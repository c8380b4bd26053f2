/*
 * Builds and drives the parts that the profile pickers' windows share: the hour header and value
 * rows of their grid, the row and text colours, the routing of a value box's key and mouse events,
 * a per-picker text clipboard and the Edit menu. HourHeader follows one value box and repaints
 * whenever that box's text changes, placing each hour word over the column of the matching value.
 * Row colours live only in the widgets' palettes, so IsYellow reads the palette back and compares
 * it with RowColourValue. A program-wide focus trail, started once by FollowWindowFocus, keeps the
 * current and previous focus windows so that ReturnsFromOwnWindow can tell where an activation
 * came from.
 */
#include "frontend/zones/pickerwidgets.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

#include "frontend/shell/keyfilter.h"
#include "frontend/shell/widgets.h"

namespace kalvano::zones {

namespace {

// The last two windows of the program that had the focus (null: another program had it).
struct FocusTrail {
  // The program window that has the focus now; QPointer turns null when that window is destroyed.
  QPointer<QWindow> current;
  // The window that held the focus before `current`, shifted in on each focus change.
  QPointer<QWindow> previous;
  // Set once the focus signal is connected, so a second FollowWindowFocus connects nothing more.
  bool following = false;
};

// A function-local static, built on first use, shared by FollowWindowFocus and
// ReturnsFromOwnWindow.
FocusTrail& Trail() {
  static FocusTrail trail;
  return trail;
}

// Linear search of the top-level widgets for the one whose native window is `window`; null when
// the window is null or none matches.
QWidget* WidgetOf(const QWindow* window) {
  if (window == nullptr) return nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->windowHandle() == window) return w;
  }
  return nullptr;
}

// The blank-separated words of a text: where each begins and how long it is.
std::vector<std::pair<int, int>> Words(const QString& text) {
  std::vector<std::pair<int, int>> words;
  // Only the character ' ' separates words, so tabs count as word characters; "  1 23" gives (2,1)
  // and (4,2), and empty or all-blank text gives no words.
  for (int i = 0; i < text.size();) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    const int start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    words.emplace_back(start, i - start);
  }
  return words;
}

// Where a line edit draws the first character of its text, in its own pixels (as it draws
// it: inside its frame and text margins, two pixels in, not scrolled).
int TextLeft(const QLineEdit* box) {
  // The frame option is filled the way the line edit fills it for its own painting, so the style
  // returns the same contents rectangle.
  QStyleOptionFrame opt;
  opt.initFrom(box);
  opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
  opt.midLineWidth = 0;
  const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box);
  return contents.marginsRemoved(box->textMargins()).x() + 2;
}

}  // namespace

// Plain text, so the caption's words are never read as markup.
HourHeader::HourHeader(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
  setTextFormat(Qt::PlainText);
}

void HourHeader::Follow(const QLineEdit* box) {
  box_ = box;
  // Each change of the box's text schedules a repaint, so the centres follow the new values; if
  // the box is destroyed, box_ turns null and HourCentres returns empty.
  connect(box, &QLineEdit::textChanged, this, [this] { update(); });
  update();
}

std::vector<double> HourHeader::HourCentres() const {
  if (box_.isNull()) return {};
  const QString values = box_->text();
  const auto words = Words(values);
  // The box must hold exactly as many words as the caption has hours, or the caption is drawn
  // plainly; a box of 23 values gives no centres.
  if (words.size() != Words(text()).size()) return {};
  const QFontMetricsF fm(box_->font());
  // The box's text origin is carried through global coordinates into the header's own, because the
  // two are different widgets.
  const double left = mapFromGlobal(box_->mapToGlobal(QPoint(TextLeft(box_), 0))).x();
  // The values are right-aligned in columns as wide as the widest of them: an hour stands
  // over the middle of its column.
  double widest = 0;
  for (const auto& [start, length] : words) widest = std::max(widest, fm.horizontalAdvance(values.mid(start, length)));
  std::vector<double> centres;
  for (const auto& [start, length] : words) {
    // A right-aligned column ends where its value ends, so its middle lies half the widest value
    // before that end; with 10 px characters, values " 68 70" and widest 20 px, the second value
    // ends at 60 px and its centre is left + 50.
    centres.push_back(left + fm.horizontalAdvance(values.left(start + length)) - widest / 2);
  }
  return centres;
}

void HourHeader::paintEvent(QPaintEvent* event) {
  // No centres means no box, a destroyed box or a word count that differs: the label paints the
  // caption itself.
  const std::vector<double> centres = HourCentres();
  if (centres.empty()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter p(this);
  p.setPen(palette().color(QPalette::WindowText));
  const QFontMetricsF fm(font());
  const QRectF area = contentsRect();
  const QString caption = text();
  const auto hours = Words(caption);
  for (std::size_t k = 0; k < hours.size(); ++k) {
    const QString hour = caption.mid(hours[k].first, hours[k].second);
    const double width = fm.horizontalAdvance(hour);
    // The hours of the caption were counted against the box's values in HourCentres, so k stays
    // within `centres`; each rectangle is centred on its value's column and spans the label's full
    // content height.
    p.drawText(QRectF(centres[k] - width / 2, area.top(), width + 1, area.height()), Qt::AlignLeft | Qt::AlignVCenter, hour);
  }
}

HourHeader* AddHourHeader(QGridLayout* grid, const QString& hours, const QFont& font, QWidget* parent) {
  // The stretches 1, 2 and 1 set A. M. and P. M. over the middles of the two halves of the day.
  auto* halves = new QHBoxLayout;
  auto* am = new QLabel(shell::Latin1("A. M."), parent);
  am->setObjectName("Label2");
  auto* pm = new QLabel(shell::Latin1("P. M."), parent);
  pm->setObjectName("Label3");
  halves->addStretch(1);
  halves->addWidget(am);
  halves->addStretch(2);
  halves->addWidget(pm);
  halves->addStretch(1);
  // Column 1 is used because column 0 holds the row names.
  grid->addLayout(halves, 0, 1);
  auto* header = new HourHeader(hours, parent);
  header->setObjectName("Label1");
  header->setFont(font);
  grid->addWidget(header, 1, 1);
  return header;
}

QLineEdit* AddValueRow(QGridLayout* grid, int row, shell::ClickLabel* name, const QFont& font, QSize size,
                       QWidget* window, const std::function<void()>& picked, const std::function<void()>& edited) {
  // The window is the connection's context, so the callback goes when the window is destroyed.
  QObject::connect(name, &shell::ClickLabel::clicked, window, picked);
  name->ReachByKeyboard();  // picked by Space or Return as by a click
  name->setTextFormat(Qt::PlainText);
  SetRowColour(name, RowColour::Plain);
  auto* box = new QLineEdit(window);
  // The name carries the row, so each box can be found by name.
  box->setObjectName(QString("Text1(%1)").arg(row));
  box->setFont(font);
  box->setFixedSize(size);
  box->setValidator(new shell::Latin1Validator(box));
  // With the window as the box's filter, the window's eventFilter sees the box's keys and mouse
  // events before the box does.
  shell::InstallKeyFilter(box, window);
  // textEdited fires only for the user's edits, not for setText, so ShowValues does not call
  // `edited`.
  QObject::connect(box, &QLineEdit::textEdited, window, edited);
  SetRowColour(box, RowColour::Plain);
  grid->addWidget(name, row + 1, 0);
  grid->addWidget(box, row + 1, 1);
  return box;
}

// Plain follows the application's Base colour; Yellow and White are fixed, and IsYellow compares
// against the same value.
QColor RowColourValue(RowColour colour) {
  switch (colour) {
    case RowColour::Yellow: return QColor(255, 255, 0);
    case RowColour::White: return QColor(255, 255, 255);
    case RowColour::Plain: break;
  }
  return QApplication::palette().color(QPalette::Base);
}

void SetRowColour(QLineEdit* box, RowColour colour) {
  QPalette p = box->palette();
  p.setColor(QPalette::Base, RowColourValue(colour));
  box->setPalette(p);
}

void SetRowColour(QLabel* label, RowColour colour) {
  // A label paints its Window background only with auto-fill on, so without it the colour would
  // not show.
  label->setAutoFillBackground(true);
  QPalette p = label->palette();
  p.setColor(QPalette::Window, RowColourValue(colour));
  label->setPalette(p);
}

void PaintRow(QLabel* name, QLineEdit* box, RowColour colour) {
  SetRowColour(name, colour);
  SetRowColour(box, colour);
}

bool IsYellow(const QLineEdit* box) {
  return box->palette().color(QPalette::Base) == RowColourValue(RowColour::Yellow);
}

bool IsYellow(const QLabel* label) {
  return label->palette().color(QPalette::Window) == RowColourValue(RowColour::Yellow);
}

void SetTextColour(QLineEdit* box, const QColor& colour) {
  QPalette p = box->palette();
  p.setColor(QPalette::Text, colour);
  box->setPalette(p);
}

QColor TextColour(const QLineEdit* box) { return box->palette().color(QPalette::Text); }

QColor WindowTextColour() { return QApplication::palette().color(QPalette::Text); }

// setText leaves the cursor at the end, which can scroll a long row; moving it to 0 brings the
// first values back into view.
void ShowValues(QLineEdit* box, const QString& text) {
  box->setText(text);
  box->setCursorPosition(0);
}

void FollowWindowFocus() {
  FocusTrail& trail = Trail();
  // Before the application object exists nothing is connected and `following` stays false, so a
  // later call can still start the trail.
  if (trail.following || qApp == nullptr) return;
  trail.following = true;
  // The trail starts from the window that has the focus at this call.
  trail.current = QGuiApplication::focusWindow();
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* now) {
    FocusTrail& t = Trail();
    // Each change shifts the old current window into `previous`.
    t.previous = t.current;
    t.current = now;
  });
}

bool ReturnsFromOwnWindow(const QWidget* window) {
  const FocusTrail& trail = Trail();
  const QWindow* mine = window->windowHandle();
  // The activation is delivered before the focus change is announced: the window that had
  // the focus is still the current one then, unless the announcement came first.
  const QWindow* before = trail.current == mine ? trail.previous.data() : trail.current.data();
  const QWidget* from = WidgetOf(before);
  // No widget means another program had the focus or the window is gone; the window itself is no
  // return.
  if (from == nullptr || from == window) return false;
  // A box, menu or dialog that this window raised.
  for (const QWidget* p = from->parentWidget(); p != nullptr; p = p->parentWidget()) {
    if (p == window) return false;
  }
  // A window raised for `window` through its transient parent, such as a native dialog, is not a
  // return either.
  if (const QWindow* parent = before->transientParent(); parent != nullptr && parent == mine) {
    return false;
  }
  return true;
}

bool AcceptedValueKey(char key) {
  return key == 8 || key == 9 || key == 13 || key == ' ' || key == '.' ||
         (key >= '0' && key <= '9');
}

bool FilterValueBoxEvent(const QLineEdit* box, QEvent* event, const ValueBoxHandlers& handlers) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      const char32_t typed = shell::KeyCharacter(static_cast<QKeyEvent*>(event));
      // Keys with no character, such as arrows and modifiers, reach the box untouched.
      if (typed == 0) return false;
      // A character beyond Latin-1 is refused like any other wrong key.
      const char code = typed > 0xFF ? char{127} : static_cast<char>(typed);
      // Only a 0 answer consumes the key; any other answer lets the original event reach the box
      // unchanged.
      return handlers.keyPress(code) == 0;
    }
    case QEvent::MouseButtonPress:
      // A mouse press is reported and never consumed, so the box still places its cursor.
      handlers.mouseDown();
      return false;
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // A click is a left-button release inside the box, so releasing after dragging out of it is
      // not one.
      if (mouse->button() == Qt::LeftButton && box->rect().contains(mouse->position().toPoint())) {
        handlers.click();
      }
      return false;
    }
    default:
      return false;
  }
}

void ValueClipboard::Copy(const QLineEdit* box) {
  // With no selection the clipboard becomes empty, losing the earlier copy.
  text_ = box->selectedText().toLatin1().toStdString();
}

void ValueClipboard::Cut(QLineEdit* box) {
  Copy(box);
  // Inserting an empty string removes the selection; without a selection the box is left as it is.
  if (box->hasSelectedText()) box->insert(QString());
}

// The stored bytes are inserted at the cursor, replacing any selection.
void ValueClipboard::Paste(QLineEdit* box) const { box->insert(shell::Latin1(text_)); }

PickerEditMenu AddPickerEditMenu(QMenuBar* bar, const char* name) {
  // The menu and its actions get object names, so the picker's actions can be found by name.
  QMenu* edit = bar->addMenu(shell::Latin1("Edit"));
  edit->setObjectName(name);
  PickerEditMenu menu{edit->addAction(shell::Latin1("Copy")), edit->addAction(shell::Latin1("Cut")),
                      edit->addAction(shell::Latin1("Paste"))};
  menu.copy->setObjectName("copy");
  menu.cut->setObjectName("cut");
  menu.paste->setObjectName("paste");
  return menu;
}

}  // namespace kalvano::zones
