/*
 * Implements the two retrieve dialogs on a shared RetrieveWindow. WireOk routes a double click,
 * Enter and OK to the derived window's okbutton_Click. That method checks that a name was given,
 * reads the file through Retrieve, and on success ReturnWithProject re-enables the main menu and
 * hides the dialog. A failed read is reported and leaves the dialog open. ProjectFolder gives
 * other file dialogs the last folder the retrieve dialog stood on.
 */
#include "frontend/shell/retrieve.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>

#include "frontend/model/file_error.h"
#include "frontend/shell/filefault.h"
#include "frontend/shell/filepickcore.h"
#include "frontend/shell/filepicker.h"
#include "frontend/shell/mainmenu.h"
#include "frontend/shell/messagebox.h"
#include "frontend/shell/projectio.h"
#include "frontend/shell/saveinput.h"
#include "frontend/shell/session.h"
#include "frontend/shell/widgets.h"
#include "frontend/shell/windowing.h"

namespace kalvano::shell {

namespace {

std::string NameText(const QLineEdit* box) { return ToLocal(box->text()); }

// What both dialogs do once a project was read: the main menu offers every step again,
// names the project and takes the input back.
void ReturnWithProject(QWidget* dialog) {
  model::ProjectModel& m = Model();
  mainmenu& menu = MainMenu();
  // Every step is enabled, so a project just read can be edited and run at once.
  menu.EnableItems({MenuItem::projectinformation, MenuItem::weatherdata,
                    MenuItem::economicsdata, MenuItem::buildingsketch,
                    MenuItem::zonedescription, MenuItem::Image5, MenuItem::saveinput,
                    MenuItem::runmenu, MenuItem::Image6, MenuItem::executerun,
                    MenuItem::viewmenu});
  menu.setEnabled(true);
  dialog->hide();
  // The title shows the full path of the file read, after "-- ".
  menu.setWindowTitle(FromLocal("-- " + m.ProjectFile));
  m.LastProjectFile = m.ProjectFile;
}

// Reads `path` with the hourglass shown; a failure is reported and the result is false.
bool Retrieve(const std::string& path, const std::string& typed) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    RetrieveProject(Model(), path, typed);
  } catch (const model::FileError& error) {
    // The cursor is restored on both paths before any message, so a fault report is never shown
    // under the hourglass.
    QApplication::restoreOverrideCursor();
    ReportFileFault(error);
    return false;
  }
  QApplication::restoreOverrideCursor();
  return true;
}

}  // namespace

RetrieveWindow::RetrieveWindow(bool folders, const char* name, const char* title, QWidget* parent)
    : QWidget(parent, Qt::Window) {
  setObjectName(name);
  setWindowTitle(title);
  picker_ = new FilePicker(folders, this);
  const FileDialogParts parts = FileDialogLayout(
      this, picker_, {"Retrieved file name :", "retrievefile", "okbutton", "OK", "cancelbutton"});
  retrievefile_ = parts.name;
  ok_ = parts.ok;
  cancel_ = parts.cancel;
  resize(520, 360);
  picker_->SetPattern("*.inp");
  // Marking a file in the list only copies its name into the box; opening one (fileChosen) is
  // wired to OK in WireOk.
  connect(picker_, &FilePicker::fileMarked, retrievefile_, &QLineEdit::setText);
  connect(cancel_, &QPushButton::clicked, this, &RetrieveWindow::cancelbutton_Click);
  PlaceFileDialog(this);
}

void RetrieveWindow::WireOk(std::function<void()> ok) {
  // The chosen name goes into the box first, because OK reads the file named there.
  connect(picker_, &FilePicker::fileChosen, this, [this, ok](const QString& name) {
    retrievefile_->setText(name);
    ok();
  });
  connect(retrievefile_, &QLineEdit::returnPressed, this, ok);
  connect(ok_, &QPushButton::clicked, this, ok);
}

std::string RetrieveWindow::TypedName() const { return NameText(retrievefile_); }

bool RetrieveWindow::NameGiven() {
  // Text of only spaces counts as no name.
  if (!retrievefile_->text().trimmed().isEmpty()) return true;
  // No name: no file to read, and none to name.
  Messages().show(kNoFileChosen, kNoFileChosenTitle, MsgIcon::Exclamation);
  retrievefile_->setFocus(Qt::OtherFocusReason);
  return false;
}

void RetrieveWindow::StartEmpty() {
  // Row -1 clears the selection in the file list.
  picker_->File1()->setCurrentRow(-1);
  retrievefile_->clear();
}

void RetrieveWindow::cancelbutton_Click() {
  // Cancel only re-enables the menu and hides; the dialog and the folder it stands on remain for
  // the next opening.
  MainMenu().setEnabled(true);
  hide();
}

oldfileform::oldfileform(QWidget* parent) : RetrieveWindow(true, "oldfileform", "Retrieve....", parent) {
  WireOk([this] { okbutton_Click(); });
  // Each folder change is remembered; ProjectFolder returns it later.
  connect(picker_, &FilePicker::folderChanged, this,
          [this] { LastFolders().retrieve = picker_->Folder(); });
  // Opens where the project was saved, else in the current folder.
  std::string start = std::filesystem::current_path().string();
  // The save folder is used only when the input was saved and that folder is known.
  if (Model().InputSaved == 1 && !LastFolders().saveInput.empty()) start = LastFolders().saveInput;
  picker_->Follow(start);
}

void oldfileform::ListAfresh() { picker_->Follow(picker_->Folder()); }

bool oldfileform::event(QEvent* event) {
  // Each opening starts in the name box: what is typed names the file, or a folder to open.
  if (event->type() == QEvent::Show) retrievefile_->setFocus(Qt::OtherFocusReason);
  return RetrieveWindow::event(event);
}

void oldfileform::okbutton_Click() {
  if (!NameGiven()) return;
  const std::string typed = TypedName();
  // A folder typed is opened, as the folder list opens it.
  const std::string folder = typed.front() == '/' ? typed : JoinFolder(picker_->Folder(), typed);
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) {
    // The box is cleared only when the picker moved there, so a refused folder keeps the typed
    // text.
    if (picker_->SetFolder(folder)) retrievefile_->clear();
    return;
  }
  if (!Retrieve(RetrievePath(picker_->Folder(), typed), typed)) return;
  // Hourly output is switched off for a project read through this dialog; the sample dialog leaves
  // it as the file has it.
  Model().HourlyOutput = 0;
  ReturnWithProject(this);
}

SampleFileForm::SampleFileForm(QWidget* parent)
    : RetrieveWindow(false, "SampleFileForm", "Retrieve a Sample Project", parent) {
  WireOk([this] { okbutton_Click(); });
  // Built without a folder list, this picker stays on the installed sample folder.
  picker_->SetFolder(model::AppPath(Model(), "sample"));
}

void SampleFileForm::okbutton_Click() {
  if (!NameGiven()) return;
  const std::string typed = TypedName();
  // The typed name is appended to the sample folder directly, with none of the folder handling of
  // the retrieve dialog.
  if (!Retrieve(model::AppPath(Model(), "sample/") + typed, typed)) return;
  ReturnWithProject(this);
  // The notice follows the hidden dialog and the restored menu, and only after a successful read.
  Messages().show(kSampleReady, kSampleReadyTitle, MsgIcon::Information);
}

std::string ProjectFolder(const model::ProjectModel& m) {
  // The retrieve dialog's last folder wins over the project file's parent, even for a project read
  // from elsewhere.
  if (!LastFolders().retrieve.empty()) return LastFolders().retrieve;
  return ParentFolder(m.ProjectFile);
}

}  // namespace kalvano::shell
