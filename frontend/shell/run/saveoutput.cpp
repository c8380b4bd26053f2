/*
 * Builds the save-output dialog, fills it when opened and carries out its three buttons. Open
 * resolves the file pattern and the Run button, places the folder and a first name (FillOnShow),
 * then shows the dialog owned by, or waited for by, its owner. OK checks the typed name, asks
 * before replacing an existing set, and saves through SaveCurrentOutput, telling each refused
 * status its own way. A saved output then either ends the program (SaveOutOnExit), or resumes a
 * pending run and hides the dialog. Cancel and the close box both go through Abandon, which clears
 * the model's waiting exit and run and emits cancelled.
 */
#include "frontend/shell/run/saveoutput.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frontend/model/helpers.h"
#include "frontend/model/project_file.h"
#include "frontend/model/results_record.h"
#include "frontend/shell/exitcore.h"
#include "frontend/shell/filefault.h"
#include "frontend/shell/filepickcore.h"
#include "frontend/shell/filepicker.h"
#include "frontend/shell/mainmenu.h"
#include "frontend/shell/messagebox.h"
#include "frontend/shell/openers.h"
#include "frontend/shell/retrieve.h"
#include "frontend/runprep/runfolderlock.h"
#include "frontend/shell/run/runsim.h"
#include "frontend/shell/saveinput.h"
#include "frontend/shell/run/savedoutput.h"
#include "frontend/shell/session.h"
#include "frontend/shell/widgets.h"
#include "frontend/shell/windowing.h"

namespace kalvano::shell {

using runprep::kRunLockedTitle;

namespace {

// The file list's pattern after a run of type `lastRunType`: comfort outputs after a passive
// run; empty (kept) for an unknown type.
std::string PatternAfter(int lastRunType) {
  // Any type below 4, zero or negative ones too, gives the report sets; types above 4 give an
  // empty pattern, so the picker's pattern is left as it is.
  if (lastRunType < 4) return "*.ot*";
  if (lastRunType == 4) return "*.fl*";
  return {};
}

}  // namespace

saveoutform::saveoutform(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("saveoutform");
  // With this, close() destroys the dialog (Cancel, the close box, the exit path), while hide()
  // after a save or Run keeps it for the next use.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Save Output....");
  setStyleSheet("saveoutform { background-color: #d4d4d4; }");
  text1_ = new QPlainTextEdit(this);
  text1_->setObjectName("Text1");
  text1_->setReadOnly(true);  // typed keys are dropped
  text1_->setMaximumHeight(52);
  picker_ = new FilePicker(true, this);
  const FileDialogParts parts = FileDialogLayout(
      this, picker_,
      {"Save Previous Output As :", "outputname", "okbutton", "Save", "cancelbuttton", true});
  outputname_ = parts.name;
  ok_ = parts.ok;
  cancel_ = parts.cancel;
  nosave_ = new QPushButton("Run", this);
  nosave_->setObjectName("nosave");
  parts.buttons->addWidget(nosave_);
  parts.layout->insertWidget(0, text1_);
  // The tab order cycles Save, name, Cancel, file list, prompt box, Run.
  setTabOrder(ok_, outputname_);
  setTabOrder(outputname_, cancel_);
  setTabOrder(cancel_, picker_);
  setTabOrder(picker_, text1_);
  setTabOrder(text1_, nosave_);
  resize(540, 420);

  connect(picker_, &FilePicker::folderChanged, this, [this] {
    LastFolders().saveOutput = picker_->Folder();
    outputname_->clear();
    // Another folder keeps the file list on the sets the dialog was opened for.
    if (!pattern_.empty()) picker_->SetPattern(pattern_);
  });
  connect(picker_, &FilePicker::fileMarked, outputname_, &QLineEdit::setText);
  connect(outputname_, &QLineEdit::returnPressed, this, &saveoutform::okbutton_Click);
  connect(ok_, &QPushButton::clicked, this, &saveoutform::okbutton_Click);
  connect(cancel_, &QPushButton::clicked, this, &saveoutform::cancelbuttton_Click);
  connect(nosave_, &QPushButton::clicked, this, &saveoutform::nosave_Click);

  // Form_Load.
  PlaceFileDialog(this);
}

void saveoutform::Open(std::string_view prompt, std::string_view pattern, bool runEnabled,
                       QWidget* owner) {
  const model::ProjectModel& m = Model();
  if (!prompt.empty()) text1_->setPlainText(Latin1(prompt));
  // An explicit pattern wins; when PatternAfter also gives empty, pattern_ stays empty and neither
  // FillOnShow nor a folder change sets a pattern.
  pattern_ = pattern.empty() ? PatternAfter(m.Run.LastRunType) : std::string(pattern);
  // While an exit waits for this save, Run stays off whatever runEnabled says.
  nosave_->setEnabled(runEnabled && m.SaveOutOnExit != 1);
  FillOnShow();
  // A save that ends the program is waited for: no input may change before it.
  if (m.SaveOutOnExit == 1) {
    ShowWaitedFor(this, owner);
  } else {
    ShowOwned(this, owner);
  }
}

bool saveoutform::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) Form_Activate();
  return QWidget::event(event);
}

void saveoutform::Form_Activate() { PlaceFileDialog(this); }

// The folder, the file list and the first name, set when the dialog is opened rather than at
// each activation, so that a name being typed stays when a message box in front closes.
void saveoutform::FillOnShow() {
  const model::ProjectModel& m = Model();
  std::string folder = m.AppDir;
  // Folder precedence: the base folder, replaced by the last save-input folder once input was
  // saved, and by the project's folder whenever a project is loaded.
  if (m.InputSaved == 1 && !LastFolders().saveInput.empty()) folder = LastFolders().saveInput;
  if (m.ProjectLoaded == 1) folder = ProjectFolder(m);
  if (!pattern_.empty()) picker_->SetPattern(pattern_);
  picker_->Follow(folder.empty() ? m.AppDir : folder);
  if (!pattern_.empty()) picker_->SetPattern(pattern_);
  // Name precedence: the name derived from the last project file, else the last output file, else
  // New_Project.ot1.
  if (!m.LastProjectFile.empty()) {
    outputname_->setText(FromLocal(model::OutputNameFor(m.LastProjectFile)));
  } else if (!m.OutputFile.empty()) {
    outputname_->setText(FromLocal(m.OutputFile));
  } else {
    outputname_->setText("New_Project.ot1");
  }
}

void saveoutform::okbutton_Click() {
  model::ProjectModel& m = Model();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::string typed = ToLocal(outputname_->text());
  // A name such as trial.ot fails, having no digit after ".ot"; the cursor is restored before the
  // message box, and the name box is emptied.
  if (!OutputNameValid(typed)) {
    Messages().beep();
    QApplication::restoreOverrideCursor();
    Messages().show(kOutputNameMessage, "Error", MsgIcon::Exclamation);
    outputname_->clear();
    return;
  }
  const std::string path = JoinFolder(picker_->Folder(), typed);
  // The box shows the full path that is saved, when the typed name was relative to the picker's
  // folder.
  if (path != typed) outputname_->setText(FromLocal(path));
  if (const std::string existing = ExistingSavedOutput(path); !existing.empty()) {
    QApplication::restoreOverrideCursor();
    // Declining leaves the cursor already restored; accepting sets the wait cursor again for the
    // copy.
    if (!MayReplace(kReplaceOutputQuestion, kReplaceOutputTitle, existing)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  const SaveOutcome saved = SaveCurrentOutput(m, path);
  if (saved.status != SaveOutcome::kSaved) {
    QApplication::restoreOverrideCursor();
    // A refused lock is explained by whose run holds it: this front-end's own ended run waiting
    // for Review Results, or another run.
    if (saved.status == SaveOutcome::kRunInProgress && OwnRunHoldsBaseFolder()) {
      Messages().show(kSaveOwnRunWaitingText, kOwnRunWaitingTitle, MsgIcon::Exclamation);
    } else if (saved.status == SaveOutcome::kRunInProgress) {
      Messages().show(kSaveLockedText, kRunLockedTitle, MsgIcon::Exclamation);
    } else if (saved.status == SaveOutcome::kReplaced) {
      model::ReportResultsReplaced(m, Messages());
    } else {
      // error is set only with kFailed, the one status left here.
      ReportFileFault(*saved.error);
    }
    return;
  }
  // The model records the output only after a kSaved outcome.
  m.OutputSaved = 1;
  m.OutputFile = path;
  if (m.SaveOutOnExit == 1) {
    QApplication::restoreOverrideCursor();
    // This close is not spontaneous, so Abandon does not run and SaveOutOnExit stays 1 for the
    // exit that follows.
    close();
    KillZoneFilesOnExit(m, Messages());
    EndProgram(0);
    return;
  }
  // A nonzero RunType is a run waiting for this save; its project header is read again before the
  // run window shows.
  if (m.RunType != 0) {
    // A pending run goes on.
    model::ReadProjectHeader(m);
    ShowRunWindow();
  }
  // The current results count as gone once saved.
  m.ResultsExist = 0;
  m.Pages.ZonePagesSplit = 0;
  picker_->Refresh();
  hide();
  text1_->clear();
  outputname_->clear();
  QApplication::restoreOverrideCursor();
  emit this->saved();
}

// Run goes on without saving: OutputSaved and OutputFile keep their values.
void saveoutform::nosave_Click() {
  model::ReadProjectHeader(Model());
  ShowRunWindow();
  text1_->clear();
  outputname_->clear();
  hide();
}

void saveoutform::cancelbuttton_Click() {
  Abandon();
  close();
}

void saveoutform::Abandon() {
  model::ProjectModel& m = Model();
  outputname_->clear();
  text1_->clear();
  m.OutputSaved = 0;
  // An exit that waited for this save is abandoned, and a run that waited for it too.
  m.SaveOutOnExit = 0;
  m.RunType = 0;
  emit cancelled();
}

void saveoutform::closeEvent(QCloseEvent* event) {
  // The window's close box acts as Cancel, and this close goes on.
  if (event->spontaneous()) Abandon();
  QWidget::closeEvent(event);
}

void OpenSaveOutput(int arg) {
  // Only kSaveOutputReports forces "*.ot*", other args leave the pattern to the last run's type;
  // Run is enabled only for arg 0, and only arg 1 gives the dialog to BlockedWindow.
  SaveOutputDialog().Open({}, arg == kSaveOutputReports ? "*.ot*" : "", arg == 0,
                          arg == 1 ? BlockedWindow() : &MainMenu());
}

}  // namespace kalvano::shell
