/*
 * Holds small pieces shared by the shell's windows: a clickable label, a row builder for push
 * buttons, key translation for key filters, tile pictures, text conversions and font measurement.
 * ClickLabel emits clicked when the left mouse button is released over it, or when Return, Enter
 * or Space is pressed once ReachByKeyboard lets Tab focus it. KeyAscii narrows KeyCharacter's code
 * to one byte. File contents go through Latin1 or DisplayText, while file names go through
 * FromLocal and ToLocal.
 */
#include "frontend/shell/widgets.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>

#include <algorithm>
#include <array>
#include <string>

namespace kalvano::shell {

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setCursor(Qt::PointingHandCursor);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // The base handler runs first, and a release outside the label emits nothing, so dragging off it
  // cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
      isEnabled()) {
    emit clicked();
  }
}

QHBoxLayout* AddButtonRow(QBoxLayout* layout, QWidget* window, std::initializer_list<RowButton> buttons,
                          RowPlace place) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (const RowButton& b : buttons) {
    auto* button = new QPushButton(Latin1(b.caption), window);
    button->setObjectName(b.name);
    // The lambda holds its own copy of the std::function, since the initializer list ends with
    // this call; with `window` as context, the connection goes when the window does.
    QObject::connect(button, &QPushButton::clicked, window, [click = b.click] { click(); });
    row->addWidget(button);
    *b.button = button;
  }
  // For RowPlace::Right only the leading stretch exists, so the buttons sit at the right end.
  if (place == RowPlace::Centred) row->addStretch(1);
  layout->addLayout(row);
  return row;
}

void ClickLabel::ReachByKeyboard() { setFocusPolicy(Qt::TabFocus); }

void ClickLabel::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool press = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
  // Any modifier other than the keypad's passes the key on, so Shift+Space reaches QLabel.
  if (!press || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
    QLabel::keyPressEvent(event);
    return;
  }
  // The key is accepted even while disabled, so that it does not propagate to the parent.
  event->accept();
  if (isEnabled()) emit clicked();
}

void ClickLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  QStyleOptionFocusRect mark;
  mark.initFrom(this);
  // Inset by a pixel on each side, so the mark lies just inside the label's edge.
  mark.rect = rect().adjusted(1, 1, -1, -1);
  mark.backgroundColor = palette().color(backgroundRole());
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &mark, &painter, this);
}

char32_t KeyCharacter(const QKeyEvent* key) {
  // A key held with Alt, Ctrl or Meta is a shortcut (a menu's letter, an edit command), even
  // where the system gives it the text of the plain key.
  if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) return 0;
  switch (key->key()) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    default: break;
  }
  const QList<uint> codes = key->text().toUcs4();
  // Only the first code of the text counts; control codes below 32 and DEL give 0.
  if (codes.isEmpty() || codes.front() < 32 || codes.front() == 127) return 0;
  return codes.front();
}

int CellClipboardKey(QEvent* event) {
  const bool check = event->type() == QEvent::ShortcutOverride;
  if (!check && event->type() != QEvent::KeyPress) return 0;
  const auto* key = static_cast<QKeyEvent*>(event);
  // Copy is checked first, so it wins when both sequences match.
  const int edit = key->matches(QKeySequence::Copy) ? 1 : (key->matches(QKeySequence::Paste) ? 2 : 0);
  if (edit == 0) return 0;
  // Accepting the override keeps the menu's shortcut from firing, so the key press follows and
  // returns 1 or 2.
  if (check) {
    event->accept();
    return -1;
  }
  return edit;
}

char KeyAscii(const QKeyEvent* key) {
  const char32_t code = KeyCharacter(key);
  // Codes up to 0xFF keep their byte: 0xE9 becomes the char with that byte, while 0x3A9 gives 0.
  return code > 0xFF ? 0 : static_cast<char>(code);
}

QPixmap TilePicture(int size, const QColor& colour, const QString& glyph) {
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(colour.darker(150));
  painter.setBrush(colour);
  // Inset by one pixel so the pen stays inside the pixmap; a size of 48 gives a corner radius of
  // 8.
  painter.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
  QFont font = painter.font();
  font.setBold(true);
  // Integer division: a size of 25 gives glyph pixels of 12.
  font.setPixelSize(size / 2);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph);
  return picture;
}

QValidator::State Latin1Validator::validate(QString& input, int& pos) const {
  QString kept;
  kept.reserve(input.size());
  int keptPos = 0;
  for (int i = 0; i < input.size(); ++i) {
    // keptPos counts the kept characters before the cursor: "aΩb" with pos 2 becomes "ab" with pos
    // 1.
    if (input.at(i).unicode() <= 0xFF) {
      kept.append(input.at(i));
      if (i < pos) ++keptPos;
    }
  }
  input = kept;
  pos = keptPos;
  // Never Intermediate or Invalid: the refused characters are already removed.
  return Acceptable;
}

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString FromLocal(std::string_view name) {
  return QString::fromLocal8Bit(name.data(), static_cast<qsizetype>(name.size()));
}

std::string ToLocal(const QString& name) { return name.toLocal8Bit().toStdString(); }

QString DisplayText(const std::string& bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Only a CR directly before an LF is dropped: "a\r\nb\r" becomes "a\nb\r".
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text += bytes[i];
  }
  return Latin1(text);
}

namespace {

bool EvenAdvance(const QFont& font) {
  const QFontMetricsF metrics(font);
  // Exact comparison of the two advances, in floating point.
  return metrics.horizontalAdvance(QLatin1Char('i')) == metrics.horizontalAdvance(QLatin1Char('W'));
}

}  // namespace

QFont FixedPitchFont(double pointSize) {
  QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // A system font sized in pixels reports a point size of -1, so size stays at or below 0 and no
  // point size is set.
  const double size = pointSize > 0 ? pointSize : system.pointSizeF();
  static constexpr std::array<const char*, 5> kFamilies{
      "Courier New", "DejaVu Sans Mono", "Liberation Mono", "Nimbus Mono PS", "Noto Sans Mono"};
  for (const char* family : kFamilies) {
    // A missing family would resolve to some other face: only an installed one counts.
    if (!QFontDatabase::hasFamily(QString::fromLatin1(family))) continue;
    QFont font(QString::fromLatin1(family));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    if (size > 0) font.setPointSizeF(size);
    if (EvenAdvance(font)) return font;
  }
  if (size > 0) system.setPointSizeF(size);
  return system;
}

int LineEditWidth(const QLineEdit* box, std::initializer_list<QString> texts) {
  const QFontMetrics metrics(box->font());
  int widest = 0;
  for (const QString& text : texts) widest = std::max(widest, metrics.horizontalAdvance(text));
  // As the line edit sizes itself: two pixels of margin on either side, its text and contents
  // margins, the cursor, then the style's frame around that.
  const QMargins text = box->textMargins();
  const QMargins contents = box->contentsMargins();
  // With a widest text of 100 and all margins 0, inner is 100 + 4 + 1 = 105.
  const int inner = widest + 2 * 2 + text.left() + text.right() + contents.left() + contents.right() + 1;
  QStyleOptionFrame opt;
  opt.initFrom(box);
  // A frameless box adds no frame width.
  opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
  // The height is passed only because sizeFromContents needs one; only the width is returned.
  return box->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(inner, box->sizeHint().height()), box).width();
}

}  // namespace kalvano::shell
