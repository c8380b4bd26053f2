/*
 * Edits the HVAC system data base, one row per system: a row number, a name label and five value
 * boxes. OpenHvacWindow opens a single window through OpenOneOfItsKind, which calls
 * LoadHvacDatabase; that fills the rows and records what Shown() returns, and Edited later
 * compares against it. Update Database, or a Yes at OK, gathers the numbered rows, rejects the
 * first invalid field with a message and otherwise writes the file. Clicks, focus and keys set
 * selColumn_ and selRow_, the cell that the Edit menu's Copy and Paste act on through the window's
 * own buffer_.
 */
#include "frontend/envelope/hvacwin.h"
#include "common/textio.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "frontend/envelope/onewindow.h"
#include "frontend/model/file_error.h"
#include "frontend/model/helpers.h"
#include "frontend/model/numtext.h"
#include "frontend/runprep/baselock.h"
#include "frontend/shell/editwatch.h"
#include "frontend/shell/filefault.h"
#include "frontend/shell/keyfilter.h"
#include "frontend/shell/learning.h"
#include "frontend/shell/messagebox.h"
#include "frontend/shell/session.h"
#include "frontend/shell/widgets.h"
#include "frontend/shell/windowing.h"

namespace kalvano::envelope {

namespace {

using shell::FromLocal;
using shell::Latin1;
using shell::MsgIcon;

constexpr std::size_t At(int i) { return static_cast<std::size_t>(i); }

// Index 0 is empty so that value column c (1..5) finds its object name and its data-base width at
// index c.
constexpr std::array<const char*, 6> kValueNames{"", "stpres", "seer", "temp", "fcost", "mcost"};
constexpr std::array<std::size_t, 6> kValueWidths{0, zones::kStaticPressureWidth,
                                                  zones::kEfficiencyWidth, zones::kSupplyTempWidth,
                                                  zones::kFirstCostWidth, zones::kMaintCostWidth};

QPointer<hvac>& Loaded() {
  static QPointer<hvac> window;
  return window;
}

// Box and label texts as Latin-1 std::string, the form the data-base routines take.
std::string Text(const QLabel* label) { return label->text().toLatin1().toStdString(); }
std::string Text(const QLineEdit* box) { return box->text().toLatin1().toStdString(); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Builds the refusal from its parts: "System" + id + " (" + trimmed name + "): ", then either the
// name rule or the field caption and quoted value with a reason. A range fault appends the span,
// adding a period only when the span does not end with one. Every message ends by saying the data
// base is not updated.
std::string HvacValueRefused(std::string_view id, std::string_view name, const zones::HvacFault& fault,
                             std::string_view caption, std::string_view value) {
  std::string text = "System" + std::string(id) + " (" + text::Trimmed(name) + "): ";
  using Kind = zones::HvacFault::Kind;
  if (fault.kind == Kind::kNameReadAsNumber) {
    text += "the name must not contain digits, signs or quotes (').";
  } else {
    text += "the " + std::string(caption) + " \"" + std::string(value) + "\" ";
    switch (fault.kind) {
      case Kind::kNotANumber: text += "is not a number."; break;
      case Kind::kTooWide: text += "is too large for its column of the data base."; break;
      default:
        if (fault.range) {
          const std::string span = databases::SpanText(*fault.range);
          text += "is outside its range " + span + (span.ends_with('.') ? "" : ".");
        }
        break;
    }
  }
  return text + "  The HVAC system database is not updated.";
}

hvac::hvac(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("hvac");
  setAttribute(Qt::WA_DeleteOnClose);

  auto* bar = new QMenuBar(this);
  QMenu* ed = bar->addMenu(Latin1("Edit"));
  ed->setObjectName("ed");
  // The shortcuts are window-wide, so Ctrl+C and Ctrl+V reach edit_Click from any widget in this
  // window.
  edit_[1] = ed->addAction(Latin1("Copy"));
  edit_[1]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  edit_[2] = ed->addAction(Latin1("Paste"));
  edit_[2]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  for (int i : {1, 2}) {
    edit_[At(i)]->setObjectName(QString("edit(%1)").arg(i));
    edit_[At(i)]->setShortcutContext(Qt::WindowShortcut);
    connect(edit_[At(i)], &QAction::triggered, this, [this, i] { edit_Click(i); });
  }
  QAction* blank = bar->addAction(QString());
  blank->setObjectName("blank");
  blank->setEnabled(false);
  QMenu* hlp = bar->addMenu(Latin1("Help"));
  hlp->setObjectName("hlp");
  QAction* help = hlp->addAction(Latin1("Tutorial"));
  help->setObjectName("help");
  connect(help, &QAction::triggered, this, &hvac::help_Click);

  auto* outer = new QVBoxLayout(this);
  outer->setMenuBar(bar);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  const std::array<const char*, 7> captions{"ID No.", "Description", "St. Press. (in. w.g.)",
                                            "Cooling SEER", "Supply Temp (F)",
                                            "First Cost ($/ton)", "Maint. Cost ($/ton)"};
  for (int c = 0; c < 7; ++c) {
    auto* label = new QLabel(Latin1(captions[At(c)]), this);
    label->setObjectName(QString("Label1(%1)").arg(c));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    // Leaves room for two wrapped caption lines, e.g. "Maint. Cost ($/ton)".
    label->setMinimumHeight(label->fontMetrics().lineSpacing() * 2 + 4);
    label1_[At(c)] = label;
    grid->addWidget(label, 0, c);
  }
  // Each row has a number label, a name label and five boxes. The name is a label, so it can
  // change only by Paste; its mouse presses come through eventFilter to select column 0.
  for (int r = 0; r < zones::kHvacSystems; ++r) {
    auto* idLabel = new QLabel(this);
    idLabel->setObjectName(QString("id(%1)").arg(r));
    idLabel->setFixedWidth(40);
    id_[At(r)] = idLabel;
    auto* des = new QLabel(this);
    des->setObjectName(QString("Des(%1)").arg(r));
    des->setTextFormat(Qt::PlainText);
    des->setFrameShape(QFrame::Panel);
    des->setFrameShadow(QFrame::Sunken);
    des->setMinimumWidth(260);
    des->installEventFilter(this);
    des_[At(r)] = des;
    grid->addWidget(idLabel, r + 1, 0);
    grid->addWidget(des, r + 1, 1);
    for (int c = 1; c <= 5; ++c) {
      auto* box = new QLineEdit(this);
      box->setObjectName(QString("%1(%2)").arg(kValueNames[At(c)]).arg(r));
      // A box holds no more characters than its column of the data base, so typing or pasting
      // cannot overflow it.
      box->setMaxLength(static_cast<int>(kValueWidths[At(c)]));
      box->setFixedWidth(80);
      box->setValidator(new shell::Latin1Validator(box));
      // Without a context menu, the only copy and paste path is the window's own buffer.
      box->setContextMenuPolicy(Qt::NoContextMenu);
      shell::InstallKeyFilter(box, this);
      // values_[c][r] for c 1..5; values_[0] stays null.
      values_[At(c)][At(r)] = box;
      grid->addWidget(box, r + 1, c + 1);
    }
  }
  outer->addLayout(grid);

  shell::AddCentredButtons(outer, this,
                           {{&command1_, "Command1", "Update Database", [this] { Command1_Click(); }},
                            {&command2_, "Command2", "Cancel", [this] { Command2_Click(); }},
                            {&ok_, "OK", "OK", [this] { OK_Click(); }}});
  shell::EscapeClicks(command2_);

  // The SI captions are set once here, from the unit system at construction.
  if (shell::Model().UnitSystem == model::kSI) {
    label1_[2]->setText(Latin1("St. Press. (Pa)"));
    label1_[3]->setText(Latin1("Cooling COP"));
    label1_[4]->setText(Latin1("Supply Temp (C)"));
  }
  adjustSize();
}

// Throws std::out_of_range for a column or row beyond the arrays; column 0 gives nullptr.
QLineEdit* hvac::value(int column, int row) const { return values_.at(At(column)).at(At(row)); }

// Rows past the end of the file get an empty number and a default system, so they show blank. A
// row's number is its position (r + 1), not a value read from the file, and an empty number marks
// the row as absent for SaveHvacDatabase. A read failure is reported and leaves the window
// unfilled.
bool hvac::LoadHvacDatabase() {
  const model::ProjectModel& m = shell::Model();
  std::vector<zones::HvacSystem> systems;
  try {
    // A value out of its range is shown, to be mended: the save refuses it.
    systems = zones::ReadHvacDatabase(zones::HvacDatabasePath(m), m.UnitSystem, 0, false);
  } catch (const model::FileError& e) {
    shell::ReportFileFault(e);
    return false;
  }
  for (int r = 0; r < zones::kHvacSystems; ++r) {
    const bool present = r < static_cast<int>(systems.size());
    const zones::HvacSystem s = present ? systems[At(r)] : zones::HvacSystem{};
    id_[At(r)]->setText(present ? Latin1(model::NumberText(static_cast<float>(r + 1))) : QString());
    des_[At(r)]->setText(Latin1(s.name));
    const std::array<const std::string*, 6> texts{nullptr, &s.stpres, &s.seer, &s.temp, &s.fcost,
                                                  &s.mcost};
    for (int c = 1; c <= 5; ++c) value(c, r)->setText(Latin1(*texts[At(c)]));
  }
  setWindowTitle(FromLocal("HVAC SYSTEM SELECTIONS -- " + m.ProjectFile));
  // What "Update Database" has not written: the names and values shown that differ from these.
  shell::MarkEditsLoaded(this, [this] { return Shown(); });
  return true;
}

// Six texts per row, the name then the five values, in row order; this snapshot is what Edited
// compares against.
QStringList hvac::Shown() const {
  QStringList texts;
  for (int r = 0; r < zones::kHvacSystems; ++r) {
    texts << des_[At(r)]->text();
    for (int c = 1; c <= 5; ++c) texts << value(c, r)->text();
  }
  return texts;
}

bool hvac::Edited() const { return shell::HoldsUnstoredEdits(this); }

void hvac::Form_Activate() { shell::CentreOnScreen(this); }

// Only numbered rows are gathered, so systems and ids stay parallel, and fault->system indexes
// both. Field 0 is the name and fields 1..5 the values; label1_[0] is the "ID No." caption, so
// field f is named by label1_[f + 1], e.g. field 2 by the SEER/COP caption. Nothing is written
// when a fault is found.
bool hvac::SaveHvacDatabase() {
  std::vector<zones::HvacSystem> systems;
  std::vector<std::string> ids;
  for (int r = 0; r < zones::kHvacSystems; ++r) {
    if (id_[At(r)]->text().isEmpty()) continue;
    zones::HvacSystem s;
    s.name = Text(des_[At(r)]);
    s.stpres = Text(value(1, r));
    s.seer = Text(value(2, r));
    s.temp = Text(value(3, r));
    s.fcost = Text(value(4, r));
    s.mcost = Text(value(5, r));
    systems.push_back(s);
    ids.push_back(Text(id_[At(r)]));
  }
  const model::ProjectModel& m = shell::Model();
  if (const auto fault = zones::FindHvacFault(systems, m.UnitSystem)) {
    const zones::HvacSystem& s = systems[At(fault->system)];
    const std::array<const std::string*, 6> texts{&s.name, &s.stpres, &s.seer, &s.temp, &s.fcost, &s.mcost};
    shell::Messages().show(
        HvacValueRefused(ids[At(fault->system)], s.name, *fault, Text(label1_[At(fault->field + 1)]),
                         text::Trimmed(*texts[At(fault->field)])),
        kHvacUpdatedTitle, MsgIcon::Exclamation);
    return false;
  }
  try {
    zones::WriteHvacDatabase(zones::HvacDatabasePath(m), systems, m.UnitSystem);
  } catch (const model::FileError& e) {
    shell::ReportFileFault(e);
    return false;
  }
  return true;
}

void hvac::Save() {
  if (!SaveHvacDatabase()) return;
  // Re-records the shown texts, so Edited turns false until the next change.
  shell::Messages().show(kHvacUpdated, kHvacUpdatedTitle, MsgIcon::None);
  shell::MarkEditsLoaded(this);
}

// Like economics keys, but a space also passes. The cell is recorded even when the key is refused.
char hvac::ValueKeyPress(int column, int row, char key) {
  selColumn_ = column;
  selRow_ = row;
  if (key == 8 || key == 9 || key == 13 || key == ' ' || key == '.' || IsDigit(key)) return key;
  model::RefuseNotNumeric(shell::Messages());
  return 0;
}

void hvac::Des_MouseDown(int row) {
  selColumn_ = 0;
  selRow_ = row;
}

// Needs a selected cell. Copy takes the name or value into buffer_. Pasting a name refuses any
// digit and cuts the text to kHvacNameWidth; pasting a value replaces the whole box text.
void hvac::edit_Click(int index) {
  if (selRow_ < 0 || selRow_ >= zones::kHvacSystems || selColumn_ < 0) return;
  if (index == 1) {
    buffer_ = selColumn_ == 0 ? Text(des_[At(selRow_)]) : Text(value(selColumn_, selRow_));
    return;
  }
  if (index != 2) return;
  if (selColumn_ == 0) {
    // The engine counts the numbers of a line from its start: a name holds no digit.
    if (zones::HasDigit(buffer_)) {
      shell::Messages().show(kHvacNameDigit, kHvacNameDigitTitle, MsgIcon::Exclamation);
      return;
    }
    des_[At(selRow_)]->setText(Latin1(buffer_.substr(0, zones::kHvacNameWidth)));
  } else {
    // The buffer's text replaces the box's as if typed over it, through the column's filter
    // and cut to the box's length.
    value(selColumn_, selRow_)->selectAll();
    shell::TypeIn(value(selColumn_, selRow_), Latin1(buffer_));
  }
}

// Writes only when something differs from the last load or save; otherwise it only says so.
void hvac::Command1_Click() {
  if (Edited()) {
    Save();
  } else {
    shell::Messages().show(kHvacNotUpdated, kHvacNotUpdatedTitle, MsgIcon::Exclamation);
  }
}

void hvac::Command2_Click() { close(); }

// With edits, Yes saves and keeps the window open, whether or not the save succeeds. No closes it,
// and the edits are lost.
void hvac::OK_Click() {
  if (!Edited()) {
    close();
    return;
  }
  if (shell::Messages().ask(kHvacSaveQuestion, kHvacSaveQuestionTitle, MsgIcon::Exclamation,
                            shell::MsgButtons::YesNo) == shell::MsgAnswer::Yes) {
    Save();
    return;
  }
  close();
}

void hvac::help_Click() {
  shell::ShowHelpFile("help9.txt", "HVAC SYSTEM SELECTIONS -- " + shell::Model().ProjectFile);
}

// Linear search of the 5 × kHvacSystems boxes; column and row are set only on a match.
bool hvac::FindValue(QObject* watched, int& column, int& row) const {
  for (int c = 1; c <= 5; ++c) {
    for (int r = 0; r < zones::kHvacSystems; ++r) {
      if (values_[At(c)][At(r)] == watched) {
        column = c;
        row = r;
        return true;
      }
    }
  }
  return false;
}

// A name press selects column 0 of its row. For a value box, a nonzero clipboard key is swallowed,
// and a positive one first selects the cell and runs Copy or Paste. Focus selects the cell, and
// keys pass through ValueKeyPress: beyond Latin-1 they become 127, and a refused key is swallowed.
bool hvac::eventFilter(QObject* watched, QEvent* event) {
  for (int r = 0; r < zones::kHvacSystems; ++r) {
    if (watched == des_[At(r)] && event->type() == QEvent::MouseButtonPress) Des_MouseDown(r);
  }
  int column = 0;
  int row = 0;
  if (!FindValue(watched, column, row)) return QWidget::eventFilter(watched, event);
  // Copy and Paste of the Edit menu act on the window's buffer, also in a cell.
  if (const int edit = shell::CellClipboardKey(event); edit != 0) {
    if (edit > 0) {
      selColumn_ = column;
      selRow_ = row;
      edit_Click(edit);
    }
    return true;
  }
  switch (event->type()) {
    case QEvent::FocusIn:
      selColumn_ = column;
      selRow_ = row;
      break;
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      const char32_t typed = shell::KeyCharacter(key);
      if (typed == 0) break;
      const char code = typed > 0xFF ? char{127} : static_cast<char>(typed);
      if (ValueKeyPress(column, row, code) == 0) return true;
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

// Form_Activate re-centres the window on each activation.
bool hvac::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) Form_Activate();
  return QWidget::event(event);
}

hvac* HvacWindow() { return Loaded().data(); }

// kRaise keeps an open window and its unsaved edits instead of reloading from the file.
bool OpenHvacWindow() { return OpenOneOfItsKind(Loaded(), IfOpen::kRaise, &hvac::LoadHvacDatabase); }

}  // namespace kalvano::envelope
