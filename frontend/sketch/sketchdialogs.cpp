/*
 * Gives the sketch window its Load and Save dialogs, each a child window of the sketch form that
 * Shown finds by object name and shows again, or creates. Load reads the .wri file picked in the
 * file picker and passes it to the form's OpenSketch. Save writes either the form's sketch as
 * text, after WriteLevelFile has put the level on screen into it, or the picture as a JPG. Both
 * write through an AtomicFile. Errors become message boxes: a failed load still closes its dialog,
 * while a failed save keeps its dialog open.
 */
#include "frontend/sketch/sketchdialogs.h"

#include <QBuffer>
#include <QByteArray>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "frontend/model/atomic_file.h"
#include "frontend/model/file_error.h"
#include "frontend/model/helpers.h"
#include "frontend/shell/filefault.h"
#include "frontend/shell/filepickcore.h"
#include "frontend/shell/filepicker.h"
#include "frontend/shell/messagebox.h"
#include "frontend/shell/session.h"
#include "frontend/shell/widgets.h"
#include "frontend/shell/windowing.h"
#include "frontend/sketch/drawform.h"

#include <cstddef>
#include <string_view>

namespace kalvano::sketch {

namespace {

// The lookup by name only works because each constructor sets the same object name ("LoadForm",
// "SaveForm"); it lets a second request show the existing dialog again rather than open another.
template <class Dialog>
Dialog& Shown(DrawForm* sketch, const char* name) {
  auto* dialog = sketch->findChild<Dialog*>(name);
  if (dialog == nullptr) dialog = new Dialog(sketch);
  shell::CentreOnScreen(dialog);
  shell::ShowModeless(dialog);
  return *dialog;
}

}  // namespace

LoadForm::LoadForm(DrawForm* sketch) : QWidget(sketch, Qt::Window), sketch_(sketch) {
  setObjectName("LoadForm");
  setWindowTitle("Load File...");
  picker_ = new shell::FilePicker(true, this);
  picker_->SetPattern("*.wri");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(picker_, 1);
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  shell::AddButtonRow(layout, this,
                      {{&ok, "OKButton", "OK", [this] { OKButton_Click(); }},
                       {&cancel, "CancelButton", "Cancel", [this] { CancelButton_Click(); }}},
                      shell::RowPlace::Right);
  shell::EscapeClicks(cancel);
  resize(480, 320);
  // A file chosen in the picker runs the same path as pressing OK.
  connect(picker_, &shell::FilePicker::fileChosen, this, &LoadForm::OKButton_Click);
  picker_->Follow(shell::Model().AppDir);
}

void LoadForm::OKButton_Click() {
  const model::ProjectModel& m = shell::Model();
  const QListWidgetItem* item = picker_->File1()->currentItem();
  try {
    // With no file selected there is no path to read, so a bad-file-name error is raised; it is
    // not an empty or cut file, so it falls to the generic message below.
    if (item == nullptr) throw model::FileError(model::kErrBadFileName);
    const std::string path = shell::JoinFolder(picker_->Folder(), shell::ToLocal(item->text()));
    sketch_->OpenSketch(ReadSketchFile(path, m.GridRows, m.GridCols));
  } catch (const model::FileError& error) {
    // An empty or cut file is told as such, naming it; any other failure is the dialog's own
    // error.
    if (model::IsEmptyOrCut(error)) {
      shell::ReportFileFault(error);
    } else {
      shell::Messages().show("File Error", "Editor", shell::MsgIcon::Exclamation);
    }
  }
  // This runs after success and failure alike, so every OK ends the dialog and returns to the
  // sketch window.
  shell::ShowModeless(sketch_);
  close();
  deleteLater();
}

SaveForm::SaveForm(DrawForm* sketch) : QWidget(sketch, Qt::Window), sketch_(sketch) {
  setObjectName("SaveForm");
  setWindowTitle("Save File ");
  picker_ = new shell::FilePicker(true, this);
  picker_->SetPattern("*.wri");
  const shell::FileDialogParts parts = shell::FileDialogLayout(
      this, picker_, {"Save File As:", "FilenameBox", "OKButton", "OK", "CancelButton"});
  name_ = parts.name;
  sketchFormat_ = new QRadioButton("KAL-VANO format", this);
  sketchFormat_->setObjectName("Option1(1)");
  image_ = new QRadioButton("Image", this);
  image_->setObjectName("Option1(2)");
  sketchFormat_->setChecked(true);
  auto* options = new QHBoxLayout;
  options->addWidget(sketchFormat_);
  options->addWidget(image_);
  options->addStretch(1);
  // The format choice is placed at index 2 of the layout that FileDialogLayout built.
  parts.layout->insertLayout(2, options);
  resize(520, 380);
  connect(sketchFormat_, &QRadioButton::clicked, this, [this] { Option1_Click(1); });
  connect(image_, &QRadioButton::clicked, this, [this] { Option1_Click(2); });
  connect(picker_, &shell::FilePicker::fileMarked, name_, &QLineEdit::setText);
  connect(parts.ok, &QPushButton::clicked, this, &SaveForm::OKButton_Click);
  connect(parts.cancel, &QPushButton::clicked, this, &SaveForm::CancelButton_Click);
  picker_->Follow(shell::Model().AppDir);
  // This gives the name box and the pattern their starting values for the sketch format.
  Option1_Click(1);
}

// Index 2 selects the image and any other index the sketch format. The name box is overwritten
// each time, so a typed name is lost on switching: a project base "house" gives "house.wri", then
// "house.jpg".
void SaveForm::Option1_Click(int index) {
  const std::string base = SketchFileBase(shell::Model().ProjectFile);
  const bool picture = index == 2;
  (picture ? image_ : sketchFormat_)->setChecked(true);
  picker_->SetPattern(picture ? "*.jpg" : "*.wri");
  picker_->Refresh();
  name_->setText(shell::FromLocal(base + (picture ? ".jpg" : ".wri")));
}

void SaveForm::OKButton_Click() {
  const std::string target = shell::JoinFolder(picker_->Folder(), shell::ToLocal(name_->text()));
  try {
    // This check sits inside the try so an empty name shares the error path; the target joined
    // above is then just the folder.
    if (name_->text().isEmpty()) throw model::FileError(model::kErrBadFileName);
    model::AtomicFile file(target);
    if (sketchFormat_->isChecked()) {
      // The drawing on screen, level by level, as the project's sketch file would hold it.
      sketch_->WriteLevelFile();
      file.text(SketchFileText(sketch_->CurrentSketch()));
    } else {
      // The picture is made in memory and saved as every other file is.
      QByteArray picture;
      QBuffer buffer(&picture);
      // A buffer that will not open, or a picture that will not encode as JPG, is reported as a
      // file-access error on the target.
      if (!buffer.open(QIODevice::WriteOnly) || !sketch_->Picture().save(&buffer, "JPG"))
        throw model::FileError::OnFile(model::kErrPathFileAccess, target);
      file.text(std::string_view(picture.constData(), static_cast<std::size_t>(picture.size())));
    }
    // commit() is reached only when the chosen branch has set the content without throwing.
    file.commit();
  } catch (const model::FileError& error) {
    // The dialog's own error, with the name refused under it once one was typed, and under
    // the name why, as every save says it.
    if (name_->text().isEmpty()) {
      shell::Messages().show("File Error", "Paint", shell::MsgIcon::Exclamation);
    } else {
      shell::Messages().showNaming(
          "File Error\n\n" + model::BoxName(target) + "\n\n" + model::FileErrorMessage(error), "Paint",
          shell::MsgIcon::Exclamation);
    }
    // The dialog stays open so the user can correct the name and press OK again.
    return;
  }
  close();
  deleteLater();
}

LoadForm& ShowLoadForm(DrawForm* sketch) { return Shown<LoadForm>(sketch, "LoadForm"); }
SaveForm& ShowSaveForm(DrawForm* sketch) {
  SaveForm& dialog = Shown<SaveForm>(sketch, "SaveForm");
  // Every showing offers the name of the project as it is now, for the option that is set.
  dialog.Option1_Click(dialog.Option1(2)->isChecked() ? 2 : 1);
  return dialog;
}

}  // namespace kalvano::sketch
