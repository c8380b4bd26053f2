/*
 * Lets the user give a zone's ventilation rate in one of three ways: per person, per floor area,
 * or as a percentage of outside air. Prepare splits the zone's stored field into the box it
 * belongs to and that box's text. Typing or clicking in a box makes it the active one, remembered
 * in active_. OK reads only the active box: it normalises the text with VentilationRate, builds
 * the field with VentilationField and writes it into zone box 9 of the owning zoneform, then
 * closes. The unit captions follow the project's unit system and are set again each time the
 * dialog is shown.
 */
#include "frontend/zones/venrate.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "frontend/model/helpers.h"
#include "frontend/shell/editwatch.h"
#include "frontend/shell/keyfilter.h"
#include "frontend/shell/session.h"
#include "frontend/shell/widgets.h"
#include "frontend/shell/windowing.h"
#include "frontend/zones/zonefields.h"
#include "frontend/zones/zoneform.h"

namespace kalvano::zones {

namespace {

using shell::Latin1;

constexpr std::size_t At(int i) { return static_cast<std::size_t>(i); }

const QColor kGrey(192, 192, 192);  // the dialog's light grey, and an inactive box's text

struct BoxCaption {
  const char* ip;
  const char* si;
};
// Unit captions for the three value boxes, inch-pound then SI, in the same order as ven_; only the
// percentage caption reads the same in both systems.
constexpr std::array<BoxCaption, 3> kUnits{{
    {"CFM/person", "L/s per person"},
    {"CFM/sq.ft", "L/s per sq.m."},
    {"% outside air", "% outside air"},
}};

// Builds a box that serves as a label: read-only, frameless, never takes focus, on the dialog's
// grey background.
QLineEdit* ReadOnlyBox(QWidget* parent, const char* text, const QString& name) {
  auto* box = new QLineEdit(Latin1(text), parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  box->setFrame(false);
  box->setFocusPolicy(Qt::NoFocus);
  QPalette p = box->palette();
  p.setColor(QPalette::Base, kGrey);
  box->setPalette(p);
  return box;
}

}  // namespace

venrate::venrate(zoneform* form) : QDialog(form), form_(form) {
  setObjectName("venrate");
  setWindowTitle(Latin1("Ventilation Rate"));
  setAttribute(Qt::WA_DeleteOnClose);
  QPalette back = palette();
  back.setColor(QPalette::Window, kGrey);
  setPalette(back);
  setAutoFillBackground(true);

  auto* grid = new QGridLayout(this);
  auto* prompt = ReadOnlyBox(this, "Enter the ventilation rate below:", "Text2");
  grid->addWidget(prompt, 0, 0, 1, 3);
  // Codes shown to the left of each value box, in the same order as kUnits.
  const std::array<const char*, 3> codes{"CP", "CS", "PA"};
  for (int i = 0; i < 3; ++i) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QString("ven(%1)").arg(i));
    box->setValidator(new shell::Latin1Validator(box));
    shell::InstallKeyFilter(box, this);
    ven_[At(i)] = box;
    text3_[At(i)] = ReadOnlyBox(this, kUnits[At(i)].ip, QString("Text3(%1)").arg(i));
    // text1_ holds the codes at indices 2..4 and the two "or:" separators at 0..1. Value box i
    // goes on grid row 1+2i (rows 1, 3 and 5), each separator on the row below it, and the buttons
    // on row 7.
    text1_[At(2 + i)] = ReadOnlyBox(this, codes[At(i)], QString("text1(%1)").arg(2 + i));
    text1_[At(2 + i)]->setFixedWidth(text1_[At(2 + i)]->fontMetrics().horizontalAdvance("MMM"));
    const int row = 1 + 2 * i;
    grid->addWidget(text1_[At(2 + i)], row, 0);
    grid->addWidget(box, row, 1);
    grid->addWidget(text3_[At(i)], row, 2);
    if (i < 2) {
      text1_[At(i)] = ReadOnlyBox(this, "or:", QString("text1(%1)").arg(i));
      grid->addWidget(text1_[At(i)], row + 1, 1);
    }
  }
  command1_ = new QPushButton(Latin1("OK"), this);
  command1_->setObjectName("Command1");
  // Enter in a value box is handled by ven_KeyPress, which calls Command1_Click itself.
  command1_->setAutoDefault(false);
  command2_ = new QPushButton(Latin1("Cancel"), this);
  command2_->setObjectName("Command2");
  shell::EscapeClicks(command2_);
  command2_->setAutoDefault(false);
  grid->addWidget(command1_, 7, 1);
  grid->addWidget(command2_, 7, 2);
  connect(command1_, &QPushButton::clicked, this, &venrate::Command1_Click);
  connect(command2_, &QPushButton::clicked, this, &venrate::Command2_Click);
  // The captions are set before adjustSize so that the dialog is sized to the captions actually
  // shown.
  Form_Activate();
  adjustSize();
}

// Empties all three boxes first, so that only the box the stored field belongs to holds text, and
// that box becomes the active one.
void venrate::Prepare(const std::string& field) {
  const VentilationBox split = SplitVentilation(field);
  for (QLineEdit* box : ven_) box->clear();
  ven(split.box)->setText(Latin1(split.text));
  SetActive(split.box);
  shell::MarkEditsLoaded(this);
}

// The active box's text is drawn in the window's text colour and the others in grey. An index of
// -1 greys all three and leaves no box for OK to read.
void venrate::SetActive(int index) {
  active_ = index;
  for (int i = 0; i < 3; ++i) {
    QPalette p = ven(i)->palette();
    p.setColor(QPalette::Text, i == index ? palette().color(QPalette::WindowText) : kGrey);
    ven(i)->setPalette(p);
  }
}

void venrate::Form_Activate() {
  const bool si = shell::Model().UnitSystem == model::kSI;
  for (int i = 0; i < 3; ++i) Text3(i)->setText(Latin1(si ? kUnits[At(i)].si : kUnits[At(i)].ip));
}

// Focus goes to the first box that holds text; when all are empty, focus stays where it was.
void venrate::Form_GotFocus() {
  for (QLineEdit* box : ven_) {
    if (!box->text().isEmpty()) {
      box->setFocus();
      return;
    }
  }
}

// Clicking an empty box clears the active choice, so OK refuses until something is typed into a
// box.
void venrate::ven_Click(int index) {
  SetActive(ven(index)->text().isEmpty() ? -1 : index);
}

// Accepted keys are digits, '.', backspace (8), tab (9) and Enter (13). Any other key shows the
// not-numeric message and is swallowed. Even a refused key makes its box active, and Enter submits
// and is swallowed too.
char32_t venrate::ven_KeyPress(int index, char32_t key) {
  const bool accepted = (key >= U'0' && key <= U'9') || key == U'.' || key == 8 || key == 9 ||
                        key == 13;
  if (!accepted) {
    model::RefuseNotNumeric(shell::Messages());
    key = 0;
  }
  SetActive(index);
  if (key == 13) {
    Command1_Click();
    return 0;
  }
  return key;
}

// Only the active box is read, and only when it holds text. For example, with box 1 active and
// holding a value, zone box 9 receives VentilationField(1, rate). Otherwise the user hears a beep,
// sees the message, and the dialog stays open.
void venrate::Command1_Click() {
  for (int k = 0; k < 3; ++k) {
    if (k != active_ || ven(k)->text().isEmpty()) continue;
    const std::string rate = VentilationRate(ven(k)->text().toLatin1().toStdString());
    form_->zone(9)->setText(Latin1(VentilationField(k, rate)));
    close();
    return;
  }
  shell::Messages().beep();
  shell::Messages().show(kEnterVentilation, "Error", model::MsgIcon::Exclamation);
}

void venrate::Command2_Click() { close(); }

// The unit system may have changed since construction, so the captions are set again on every
// show.
void venrate::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Form_Activate();
  Form_GotFocus();
}

// Only the three value boxes are handled. A mouse press is passed on after it picks the active
// box. Keys that carry no character go straight through. A key refused by ven_KeyPress, or Enter,
// is consumed so that it never reaches the box.
bool venrate::eventFilter(QObject* watched, QEvent* event) {
  int index = -1;
  for (int i = 0; i < 3; ++i) {
    if (ven_[At(i)] == watched) index = i;
  }
  if (index < 0) return QDialog::eventFilter(watched, event);
  if (event->type() == QEvent::MouseButtonPress) ven_Click(index);
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const char32_t typed = shell::KeyCharacter(key);
    if (typed == 0) return QDialog::eventFilter(watched, event);
    const char32_t passed = ven_KeyPress(index, typed);
    if (passed == 0 || passed == 13) return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace kalvano::zones
