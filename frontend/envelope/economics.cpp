/*
 * Shows and edits the project's eleven economic values: three lives, the discount rate, building
 * cost escalation, and the electric, gas/oil and water costs, each with its escalation. It also
 * holds the demand-charge switch and two menus that fill a selected life or rate box with a
 * preset. OpenEconomics keeps a single window in a guarded pointer, refills it from the project
 * model and shows it modeless. OK checks every box, then the rates and lives together, and writes
 * the model only when all checks pass. Cancel, or closing by the title bar, refills the boxes from
 * the model and returns to the main menu. The event filter records the box last clicked or typed
 * into (selected_), which the menus fill, and textChanged records lastChanged_, which Undo
 * restores.
 */
#include "frontend/envelope/economics.h"

#include <array>
#include <string>

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/projectnumbers.h"
#include "frontend/envelope/demandcharge.h"
#include "frontend/model/helpers.h"
#include "frontend/model/number_lines.h"
#include "frontend/shell/editwatch.h"
#include "frontend/shell/keyfilter.h"
#include "frontend/shell/learning.h"
#include "frontend/shell/mainmenu.h"
#include "frontend/shell/messagebox.h"
#include "frontend/shell/session.h"
#include "frontend/shell/widgets.h"
#include "frontend/shell/windowing.h"

namespace kalvano::envelope {

namespace {

using shell::Latin1;
using shell::MsgIcon;

// Turns a widget or data index into the size_t that std::array indexing takes.
constexpr std::size_t At(int i) { return static_cast<std::size_t>(i); }

// The economics window while it exists. QPointer turns null once the window is deleted, which
// closing does (WA_DeleteOnClose), so OpenEconomics then builds a new one.
QPointer<Economicsform>& Loaded() {
  static QPointer<Economicsform> window;
  return window;
}

// Boxes 0..2 are the economic, mechanical and solar lives, the only boxes the life menu may fill.
bool IsLifeItem(int i) { return i >= 0 && i <= 2; }
// Boxes 3, 4, 6, 8 and 10 are the discount rate, building escalation and the electric, gas/oil and
// water escalations; the cost boxes 5, 7 and 9 are left out, so the rate menu cannot fill them.
bool IsRateItem(int i) { return i == 3 || i == 4 || i == 6 || i == 8 || i == 10; }

QLabel* Caption(QWidget* parent, const char* text) {
  auto* label = new QLabel(Latin1(text), parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

Economicsform::Economicsform(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("Economicsform");
  // Closing deletes the window, so a later open starts from a fresh object.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(shell::FromLocal("Economics Data -- " + shell::Model().ProjectFile));  // Form_Load

  auto* bar = new QMenuBar(this);
  QMenu* life = bar->addMenu(Latin1("&Econ./Mech./Solar Life"));
  life->setObjectName("emsLife");
  // Entry 0 is empty so that menu item k carries years[k]; csm_Click(k) then reads back that
  // item's text, e.g. k = 3 gives "30".
  const std::array<const char*, 6> years{"", "10", "20", "30", "40", "50"};
  for (int k = 1; k <= 5; ++k) {
    csm_[At(k)] = life->addAction(Latin1(years[At(k)]));
    csm_[At(k)]->setObjectName(QString("csm(%1)").arg(k));
    connect(csm_[At(k)], &QAction::triggered, this, [this, k] { csm_Click(k); });
  }
  QMenu* rates = bar->addMenu(Latin1("Esc./Disc. Rate"));
  rates->setObjectName("Escdisc");
  const std::array<const char*, 7> fractions{"", "0.05", "0.06", "0.07", "0.08", "0.09", "0.10"};
  for (int k = 1; k <= 6; ++k) {
    ed_[At(k)] = rates->addAction(Latin1(fractions[At(k)]));
    ed_[At(k)]->setObjectName(QString("ed(%1)").arg(k));
    connect(ed_[At(k)], &QAction::triggered, this, [this, k] { ed_Click(k); });
  }
  QMenu* help = bar->addMenu(Latin1("Help"));
  help->setObjectName("helpmenu");
  QAction* tutorial = help->addAction(Latin1("Tutorial"));
  tutorial->setObjectName("tutorial");
  connect(tutorial, &QAction::triggered, this, &Economicsform::tutorial_Click);

  // Box i shows EconData[i]; the key filter routes the box's mouse and key events to eventFilter.
  for (int i = 0; i < 11; ++i) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QString("economics(%1)").arg(i));
    box->setFixedWidth(80);
    box->setValidator(new shell::Latin1Validator(box));
    shell::InstallKeyFilter(box, this);
    // setText also emits textChanged, so filling from the model, Undo and the menus all move
    // lastChanged_.
    connect(box, &QLineEdit::textChanged, this, [this, i] { economics_Change(i); });
    economics_[At(i)] = box;
  }

  auto* outer = new QVBoxLayout(this);
  outer->setMenuBar(bar);
  QLabel* title = Caption(this, "ECONOMIC PARAMETERS");
  QFont bold = title->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 3);
  title->setFont(bold);
  outer->addWidget(title, 0, Qt::AlignHCenter);

  auto* grid = new QGridLayout;
  const std::array<std::pair<const char*, const char*>, 5> general{{
      {" Economic Life     :", " years"},
      {" Mech. System Life:", " years"},
      {" Solar System Life :", " years"},
      {" Discount Rate     :", " fraction"},
      {" Building Cost          Escalation          :", " fraction"},
  }};
  int row = 0;
  for (int i = 0; i < 5; ++i) {
    grid->addWidget(Caption(this, general[At(i)].first), row, 0);
    grid->addWidget(economics(i), row, 1);
    grid->addWidget(Caption(this, general[At(i)].second), row, 2);
    ++row;
  }
  grid->addWidget(Caption(this, " ENERGY COSTS:"), row++, 0);
  gasUnit_ = Caption(this, " $/Therm");
  gasUnit_->setObjectName("Label29(9)");
  waterUnit_ = Caption(this, " $/1000 G");
  waterUnit_->setObjectName("Label29(12)");
  // Each energy row pairs a cost box i with its escalation box i + 1, e.g. gas/oil uses boxes 7
  // and 8 and water uses boxes 9 and 10.
  const std::array<std::tuple<const char*, QLabel*, int>, 3> energy{{
      {" Electric:", Caption(this, "$/kWh"), 5},
      {" Gas / Oil:", gasUnit_, 7},
      {" Water :", waterUnit_, 9},
  }};
  for (const auto& [name, unit, i] : energy) {
    grid->addWidget(Caption(this, name), row, 0);
    grid->addWidget(economics(i), row, 1);
    grid->addWidget(unit, row, 2);
    grid->addWidget(Caption(this, "Escalation"), row, 3);
    grid->addWidget(economics(i + 1), row, 4);
    ++row;
  }
  grid->addWidget(Caption(this, " Demand Charge  Schedule       :"), row, 0);
  demand_ = new shell::ClickLabel(QString(), this);
  demand_->setObjectName("demand");
  demand_->setFrameShape(QFrame::Panel);
  demand_->setFrameShadow(QFrame::Sunken);
  demand_->setMinimumWidth(40);
  demand_->ReachByKeyboard();  // Tab reaches it after the water escalation; Space switches it
  connect(demand_, &shell::ClickLabel::clicked, this, &Economicsform::demand_Click);
  grid->addWidget(demand_, row, 1);
  // The empty column 5 takes the spare width, which keeps the filled columns packed to the left.
  grid->setColumnStretch(5, 1);
  outer->addLayout(grid);

  shell::AddCentredButtons(outer, this,
                           {{&okey_, "okey", "OK", [this] { okey_Click(); }},
                            {&cancel_, "cancel", "Cancel", [this] { cancel_Click(); }},
                            {&undo_, "Undo", "Undo Last", [this] { Undo_Click(); }}});
  shell::EscapeClicks(cancel_);

  adjustSize();
  shell::CentreOnScreen(this);
}

QLabel* Economicsform::demand() const { return demand_; }

// Only 9 (gas/oil unit) and 12 (water unit) name a label; any other index gives nullptr.
QLabel* Economicsform::Label29(int i) const {
  return i == 9 ? gasUnit_ : (i == 12 ? waterUnit_ : nullptr);
}

// selected_ is reset so that a menu pick does nothing until a box is chosen. lastChanged_ is reset
// after the setText calls, because each of them fired economics_Change.
void Economicsform::FillFromModel() {
  const model::ProjectModel& m = shell::Model();
  for (int i = 0; i < 11; ++i) economics(i)->setText(Latin1(m.EconData[At(i)]));
  demand_->setText(Latin1(m.DemChgSwitch));
  selected_ = -1;
  lastChanged_ = -1;
  shell::MarkEditsLoaded(this);
}

// Runs on every activation. Only the SI system changes the unit captions; otherwise the captions
// set at construction stay.
void Economicsform::Form_Activate() {
  if (shell::Model().UnitSystem == model::kSI) {
    gasUnit_->setText(Latin1("$/GJoule"));
    waterUnit_->setText(Latin1("$/1000 L"));
  }
}

void Economicsform::economics_Click(int index) { selected_ = index; }

// Enter (13), Backspace (8), Tab (9), '.' and digits pass. Any other key, a minus sign included,
// is reported, and the 0 result makes eventFilter swallow it.
char Economicsform::economics_KeyPress(int index, char key) {
  selected_ = index;
  if (key == 13 || key == 8 || key == '.' || key == 9 || (key >= '0' && key <= '9')) return key;
  model::RefuseNotNumeric(shell::Messages());
  return 0;
}

void Economicsform::economics_Change(int index) { lastChanged_ = index; }

// Acts only when a life box is selected. E.g. with selected_ 1 and index 3, the mechanical life
// box gets "30". With no selection (-1), or an index outside 1..5, nothing happens.
void Economicsform::csm_Click(int index) {
  if (!IsLifeItem(selected_) || index < 1 || index > 5) return;
  economics(selected_)->setText(csm(index)->text());
}

// With selected_ 6 (electric escalation) and index 6, the box gets "0.10"; cost boxes and no
// selection are ignored.
void Economicsform::ed_Click(int index) {
  if (!IsRateItem(selected_) || index < 1 || index > 6) return;
  economics(selected_)->setText(ed(index)->text());
}

// A single level of undo: only the last changed box returns to its stored model value. Its setText
// leaves lastChanged_ on the same index, so a repeated Undo does the same again.
void Economicsform::Undo_Click() {
  if (lastChanged_ < 0 || lastChanged_ > 10) return;
  economics(lastChanged_)->setText(Latin1(shell::Model().EconData[At(lastChanged_)]));
}

// The caption may carry a leading blank, as the model's switch text can. Y turns to N with no
// further step. N turns to Y and opens the demand-charge schedule filled from the model: its
// 1-based rows 1..DemChgCount, capped at kMaxDemandRows, go to schedule rows 0, 1, and so on. Any
// other caption leaves the switch as it is.
void Economicsform::demand_Click() {
  const QString caption = demand_->text();
  if (caption == "Y" || caption == " Y") {
    demand_->setText("N");
    return;
  }
  if (caption != "N" && caption != " N") return;
  demand_->setText("Y");
  Demandcharge& schedule = LoadDemandcharge();
  const model::ProjectModel& m = shell::Model();
  for (int j = 1; j <= m.DemChgCount && j <= model::kMaxDemandRows; ++j) {
    schedule.demandtext(j - 1)->setText(Latin1(m.DemChgKw[At(j)]));
    schedule.charge(j - 1)->setText(Latin1(m.DemChgCost[At(j)]));
  }
  shell::MarkEditsLoaded(&schedule);
  shell::ShowModeless(&schedule);
}

// The checks run in order: demand schedule, each box, then lives and rates together. The first
// failure returns with the model untouched, and focus moves to the box at fault.
void Economicsform::okey_Click() {
  model::ProjectModel& m = shell::Model();
  const QString caption = demand_->text();
  // Switching demand charges on needs at least one schedule row in the model.
  if ((caption == "Y" || caption == " Y") && m.DemChgCount == 0) {
    shell::Messages().show(kEnterDemandSchedule, kEnterDemandScheduleTitle, MsgIcon::Exclamation);
    return;
  }
  std::array<std::string, 11> typed;
  for (int i = 0; i < 11; ++i) typed[At(i)] = economics(i)->text().toLatin1().toStdString();
  // Each item as a run will read it, within its range.
  for (int i = 0; i < 11; ++i) {
    const std::string fault = model::EconomicsFault(i, typed[At(i)], m.UnitSystem, "");
    if (fault.empty()) continue;
    shell::Messages().beep();
    shell::Messages().show(model::CorrectionMessage(fault), "Error", MsgIcon::Exclamation);
    economics(i)->setFocus();
    return;
  }
  // The rates and the life together, as the cost analysis discounts over the life.
  if (const std::string fault = model::PresentWorthFault(typed, 0); !fault.empty()) {
    shell::Messages().beep();
    shell::Messages().show(model::CorrectionMessage(fault), "Error", MsgIcon::Exclamation);
    // Whichever value failed the joint check, focus goes to the discount rate box.
    economics(static_cast<int>(projectnumbers::kDiscountRate))->setFocus();
    return;
  }
  for (int i = 0; i < 11; ++i) m.EconData[At(i)] = typed[At(i)];
  // Stores the caption as shown, e.g. "Y" with no leading blank.
  m.DemChgSwitch = caption.toLatin1().toStdString();
  m.StepFlags[3] = 1;
  ReturnToMainMenu();
}

void Economicsform::cancel_Click() {
  FillFromModel();
  ReturnToMainMenu();
}

// leaving_ is set before close() so that closeEvent accepts at once, without refilling the boxes
// or showing the menu a second time.
void Economicsform::ReturnToMainMenu() {
  ShowMainMenu();
  leaving_ = true;
  close();
}

void Economicsform::ShowMainMenu() {
  shell::mainmenu& menu = shell::MainMenu();
  menu.EnableLaterSteps();
  shell::ShowModeless(&menu);
}

void Economicsform::tutorial_Click() {
  shell::ShowHelpFile("help3.txt", "ECONOMICS -- " + shell::Model().ProjectFile);
}

// Finds which box the event came from. A press selects that box. A key with no character just
// selects it and passes on. A character beyond Latin-1 becomes 127, which economics_KeyPress
// refuses, and returning true swallows the key.
bool Economicsform::eventFilter(QObject* watched, QEvent* event) {
  for (int i = 0; i < 11; ++i) {
    if (watched != economics_[At(i)]) continue;
    if (event->type() == QEvent::MouseButtonPress) economics_Click(i);
    if (event->type() == QEvent::KeyPress) {
      const char32_t typed = shell::KeyCharacter(static_cast<QKeyEvent*>(event));
      if (typed == 0) {
        selected_ = i;
        break;
      }
      const char code = typed > 0xFF ? char{127} : static_cast<char>(typed);
      if (economics_KeyPress(i, code) == 0) return true;
    }
    break;
  }
  return QWidget::eventFilter(watched, event);
}

bool Economicsform::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) Form_Activate();
  return QWidget::event(event);
}

// Re-centres the window after each resize.
void Economicsform::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  shell::CentreOnScreen(this);  // Form_Resize
}

// A close that did not come through OK or Cancel acts as Cancel.
void Economicsform::closeEvent(QCloseEvent* event) {
  if (leaving_) {
    event->accept();
    return;
  }
  // Closed by its title bar: as "Cancel".
  FillFromModel();
  ShowMainMenu();
  event->accept();
}

Economicsform* EconomicsWindow() { return Loaded().data(); }

// An existing window is reused, but it is refilled from the model, so unstored edits in it are
// dropped. Form_Activate runs here so the unit captions are set before showing.
void OpenEconomics() {
  if (Loaded().isNull()) Loaded() = new Economicsform;
  Economicsform* window = Loaded().data();
  window->FillFromModel();
  window->Form_Activate();
  shell::ShowModeless(window);
}

}  // namespace kalvano::envelope
