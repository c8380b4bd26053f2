/*
 * Builds the start-up window, where the user picks I-P or SI units and goes on to the main menu.
 * The first Show or WindowActivate event runs Form_Activate once. It fills the project model with
 * defaults and loads the building-type names and library profiles. It then checks the unit option
 * read from the defaults file; if the tables fail to load, it reports the fault and ends the
 * program. Pressing a unit option sets it in the model at once, and releasing it offers to store
 * it as the default. Continue opens the main menu and leaves this window disabled behind it.
 * Closing this window ends the program only when no step has been done and the editing windows
 * allow it.
 */
#include "frontend/shell/mainform.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDate>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <filesystem>

#include "frontend/model/file_error.h"
#include "frontend/model/helpers.h"
#include "frontend/runprep/baselock.h"
#include "frontend/shell/editwatch.h"
#include "frontend/shell/filefault.h"
#include "frontend/shell/mainmenu.h"
#include "frontend/shell/menucore.h"
#include "frontend/shell/messagebox.h"
#include "frontend/shell/session.h"
#include "frontend/shell/startupcore.h"
#include "frontend/shell/widgets.h"
#include "frontend/shell/windowing.h"

namespace kalvano::shell {

using runprep::kStartFileFaultStatus;

namespace {

// Both title labels draw this same text, so the shadow lines up with the lettering.
constexpr const char* kTitle = "KAL-VANO  ec";

// The program title, drawn twice: a shadow label behind the lettering.
QWidget* TitleLettering(QWidget* parent) {
  auto* box = new QWidget(parent);
  QFont font("Arial Black");
  font.setStyleHint(QFont::SansSerif);
  font.setWeight(QFont::Black);
  font.setPointSize(30);
  auto* label6 = new QLabel(kTitle, box);
  label6->setObjectName("Label6");
  label6->setFont(font);
  label6->setStyleSheet("color: #9aa4b0;");
  // label4 is created after label6, so it is stacked above it, and label6 shows through as the
  // grey shadow.
  auto* label4 = new QLabel(kTitle, box);
  label4->setObjectName("Label4");
  label4->setFont(font);
  label4->setStyleSheet("color: #123c78;");
  label4->adjustSize();
  label6->adjustSize();
  // The shadow is offset 3 pixels right and down, and the box is made 4 pixels larger than the
  // lettering each way, so the offset shadow is not clipped.
  label6->move(3, 3);
  label4->move(0, 0);
  box->setFixedSize(label4->width() + 4, label4->height() + 4);
  return box;
}

}  // namespace

mainform::mainform(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("mainform");
  setWindowTitle("KAL-VANO EC (Energy Compliance)");

  frame1_ = new QGroupBox("Start-up Menu", this);
  frame1_->setObjectName("Frame1");
  auto* picture1 = new QLabel(frame1_);
  picture1->setObjectName("Picture1");
  picture1->setPixmap(TilePicture(64, QColor(18, 60, 120), "ec"));
  auto* label1 = new QLabel("[90.1-2007 ASHRAE Standard Defaults]", frame1_);
  label1->setObjectName("Label1");
  auto* label7 =
      new QLabel("(Energy Compliance for Buildings, Professional Edition 6.5)", frame1_);
  label7->setObjectName("Label7");
  unitnum1_ = new QRadioButton("I-P Units", frame1_);
  unitnum1_->setObjectName("unitnum1");
  unitnum2_ = new QRadioButton("SI Units", frame1_);
  unitnum2_->setObjectName("unitnum2");
  continue_ = new QPushButton("Continue >>", frame1_);
  continue_->setObjectName("continue");
  // Return goes on to the main menu wherever the focus is.
  DefaultButton(continue_);
  // One group: exactly one option is selected once the start-up has run.
  auto* group = new QButtonGroup(this);
  // The ids 1 and 2 match the UnitSystem values and the index that unitnum takes.
  group->addButton(unitnum1_, 1);
  group->addButton(unitnum2_, 2);

  auto* head = new QHBoxLayout;
  head->addWidget(picture1);
  head->addSpacing(12);
  head->addWidget(TitleLettering(frame1_));
  head->addStretch(1);
  auto* units = new QHBoxLayout;
  units->addStretch(1);
  units->addWidget(unitnum1_);
  units->addSpacing(24);
  units->addWidget(unitnum2_);
  units->addStretch(1);
  auto* inner = new QVBoxLayout(frame1_);
  inner->setContentsMargins(24, 24, 24, 24);
  inner->addLayout(head);
  inner->addWidget(label1, 0, Qt::AlignHCenter);
  inner->addWidget(label7, 0, Qt::AlignHCenter);
  inner->addSpacing(16);
  inner->addLayout(units);
  inner->addSpacing(8);
  inner->addWidget(continue_, 0, Qt::AlignHCenter);

  // Frame1 stays centred in the window whatever its size.
  auto* outer = new QGridLayout(this);
  outer->setRowStretch(0, 1);
  outer->setRowStretch(2, 1);
  outer->setColumnStretch(0, 1);
  outer->setColumnStretch(2, 1);
  outer->addWidget(frame1_, 1, 1);

  connect(unitnum1_, &QRadioButton::pressed, this, [this] { unitnum_MouseDown(1); });
  connect(unitnum2_, &QRadioButton::pressed, this, [this] { unitnum_MouseDown(2); });
  connect(unitnum1_, &QRadioButton::released, this, [this] { unitnum_MouseUp(1); });
  connect(unitnum2_, &QRadioButton::released, this, [this] { unitnum_MouseUp(2); });
  connect(continue_, &QPushButton::clicked, this, &mainform::continue_Click);
}

// Any index other than 1, 0 included, gives the SI option.
QRadioButton* mainform::unitnum(int index) const { return index == 1 ? unitnum1_ : unitnum2_; }

bool mainform::event(QEvent* event) {
  // Whichever of Show or WindowActivate comes first runs the start-up; initialised_ stops it from
  // running again on later activations.
  if (!initialised_ && (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)) {
    Form_Activate();
  }
  return QWidget::event(event);
}

bool mainform::Form_Activate() {
  // A second call returns the first result without redoing anything, even when the first call
  // failed.
  if (initialised_) return initOk_;
  initialised_ = true;
  model::ProjectModel& m = Model();

  std::error_code ec;
  // The working folder at start-up becomes the application folder; if it cannot be read, the error
  // is held in ec and not reported.
  m.AppDir = std::filesystem::current_path(ec).string();
  model::FindExcelPath(m);

  m.ProjectFile = model::kUnsavedProjectName;
  m.OutputFile = model::kUntitledOutput;
  m.WeeksPerMonth = 4;
  m.ZonesEntered = 0;
  m.Resketched = 0;
  m.GridRows = 60;
  m.GridCols = 80;
  // Profile numbers are cleared for slots 1 to 50 only; slot 0 is left as it was.
  for (int i = 1; i <= 50; ++i) {
    m.OccProfNo[i].clear();
    m.HwProfNo[i].clear();
    m.VentProfNo[i].clear();
    m.LiteProfNo[i].clear();
    m.TempProfNo[i].clear();
  }

  StartupTables tables;
  if (const auto fault = LoadStartupTables(m.AppDir, tables)) {
    // The rest of the front-end needs every type label and library profile.
    ReportFileFault(StartupFaultError(*fault));
    // Ending here returns before any unit option is checked, and initOk_ stays false for any later
    // call.
    EndProgram(kStartFileFaultStatus);
    return false;
  }
  // The table entries count from 0 and the model arrays from 1, so type n takes entry n-1 (type 1
  // takes entry 0). The rows of profiles are read in the order occupancy, hot water, ventilation,
  // lighting.
  for (int n = 1; n <= kBuildingTypes; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    m.BldTypeName[n] = tables.typeNames[i];
    m.OccProfile[n] = tables.profiles[0][i];
    m.HwProfile[n] = tables.profiles[1][i];
    m.VentProfile[n] = tables.profiles[2][i];
    m.LiteProfile[n] = tables.profiles[3][i];
  }

  const QDate today = QDate::currentDate();
  m.CurrentYear = static_cast<int16_t>(today.year());
  m.TodayText = TodayText(today.year(), today.month(), today.day());

  // The stored default decides which option is checked; through unitnum, any value other than 1
  // checks SI.
  m.UnitSystem = static_cast<int16_t>(ReadDefaultUnits(DefaultUnitsFile(m.AppDir)));
  unitnum(m.UnitSystem)->setChecked(true);
  m.ProgramTitle.clear();
  initOk_ = true;
  return true;
}

void mainform::unitnum_MouseDown(int index) {
  // The model takes the unit on press, before the question asked on release. The other option is
  // also unchecked explicitly, not only through the button group.
  Model().UnitSystem = static_cast<int16_t>(index);
  unitnum(index)->setChecked(true);
  unitnum(index == 1 ? 2 : 1)->setChecked(false);
}

void mainform::unitnum_MouseUp(int index) {
  // If the user declines, the unit stays chosen for this session, but the stored default is left
  // as it was.
  if (Messages().ask(UnitDefaultQuestion(index), "Set Units", MsgIcon::Question,
                     MsgButtons::YesNo) != MsgAnswer::Yes) {
    return;
  }
  // The value to store is read back from the checked option, not taken from index; if neither
  // option is checked, nothing is written.
  int chosen = 0;
  if (unitnum1_->isChecked()) chosen = 1;
  else if (unitnum2_->isChecked()) chosen = 2;
  if (chosen == 0) return;
  const std::filesystem::path file = DefaultUnitsFile(Model().AppDir);
  try {
    WriteDefaultUnits(file, chosen);
  } catch (const model::FileError& error) {
    // A write failure is reported, and the unit chosen for the session is kept.
    ReportFileFault(error);
  }
}

void mainform::continue_Click() {
  model::ProjectModel& m = Model();
  bool chosen = false;
  // Both options are checked in turn; if both were checked, the later one, SI, would win.
  for (int i = 1; i <= 2; ++i) {
    if (unitnum(i)->isChecked()) {
      m.UnitSystem = static_cast<int16_t>(i);
      chosen = true;
    }
  }
  if (!chosen) {
    Messages().show("Please select Units", "Select Units", MsgIcon::Exclamation);
    return;
  }
  mainmenu& menu = MainMenu();
  // The menu title is "-- " followed by the project file name, which at first is the
  // unsaved-project name that Form_Activate set.
  menu.setWindowTitle(FromLocal("-- " + m.ProjectFile));
  ShowModeless(&menu);
  setEnabled(false);
  // Disabled and maximised behind the main menu: a click on it must not hide the main menu
  // and the step windows.
  KeepBehind(this);
}

void mainform::closeEvent(QCloseEvent* event) {
  // Once any step is done, closing from here is refused and the main menu is shown, since its File
  // menu is the only place that offers exit.
  if (AnyStepDone(Model().StepFlags)) {
    event->ignore();
    Messages().show("You may only exit from the File menu on the Main menu screen, press OK",
                    "Exit Warning", MsgIcon::Exclamation);
    ShowModeless(&MainMenu());
    return;
  }
  if (!ExitPassesEditingWindows()) {
    event->ignore();
    return;
  }
  event->accept();
  // Status 0 marks a normal end, as against kStartFileFaultStatus for a failed start.
  EndProgram(0);
}

}  // namespace kalvano::shell
