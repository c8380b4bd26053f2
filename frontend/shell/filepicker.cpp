/*
 * FilePicker keeps the folder shown, the file pattern and the folders already reported, and fills
 * its two lists from SubFolders and MatchingFiles. List is the silent move that the other routes
 * go through: SetFolder reports a failure and stays, while Follow and Refresh go through FallBack,
 * which reports a folder once and then lists FallbackFolder or "/". Clicks, key marks and Return
 * in the file list become the fileMarked and fileChosen signals. FileDialogLayout builds the name
 * row and buttons that the file dialogs put around a picker.
 */
#include "frontend/shell/filepicker.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

#include "frontend/model/file_error.h"
#include "frontend/shell/filefault.h"
#include "frontend/shell/windowing.h"
#include "frontend/shell/filepickcore.h"
#include "frontend/shell/session.h"
#include "frontend/shell/widgets.h"

namespace kalvano::shell {

namespace {
// The parent row's text, matched again in OnFolderActivated to go up a level.
constexpr const char* kParentEntry = "..";
}  // namespace

FilePicker::FilePicker(bool withFolders, QWidget* parent) : QWidget(parent) {
  // Made in the order of the layout, folders left of files, which is also the order of Tab.
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Without folders, folderLabel_ and dir1_ stay null, and every later use checks dir1_ first.
  if (withFolders) {
    folderLabel_ = new QLabel(this);
    folderLabel_->setObjectName("folder");
    folderLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    dir1_ = new QListWidget(this);
    dir1_->setObjectName("Dir1");
    auto* left = new QVBoxLayout;
    left->addWidget(folderLabel_);
    left->addWidget(dir1_);
    layout->addLayout(left, 1);
    connect(dir1_, &QListWidget::itemActivated, this, &FilePicker::OnFolderActivated);
  }
  file1_ = new QListWidget(this);
  file1_->setObjectName("File1");
  layout->addWidget(file1_, 1);
  connect(file1_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { emit fileMarked(item->text()); });
  // A file marked by the keys (the arrows, typing its name) is named as a click names it.
  connect(file1_, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem*> marked = file1_->selectedItems();
    // Only a single mark is named; a cleared or multiple selection emits nothing.
    if (marked.size() == 1) emit fileMarked(marked.front()->text());
  });
  connect(file1_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { emit fileChosen(item->text()); });
  file1_->installEventFilter(this);
}

bool FilePicker::eventFilter(QObject* watched, QEvent* event) {
  // Return or Enter on the file marked chooses it, as a double click does.
  if (watched == file1_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad modifier is masked, so the keypad's Enter counts as a plain key.
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    QListWidgetItem* item = file1_->currentItem();
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool arrow = key->key() == Qt::Key_Down || key->key() == Qt::Key_Up;
    // The list that takes the focus frames its first file without marking it: the first arrow,
    // or Return, marks the file framed rather than passing over it.
    if (plain && (enter || arrow) && item != nullptr && file1_->selectedItems().isEmpty()) {
      item->setSelected(true);
      // The arrow is taken after marking so that it does not also move off the framed file; Return
      // goes on to choose it.
      if (arrow) return true;
    }
    if (plain && enter && item != nullptr && item->isSelected()) {
      emit fileChosen(item->text());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

bool FilePicker::List(const std::string& folder, std::optional<model::FileError>& error) {
  std::vector<std::string> folders;
  std::vector<std::string> files;
  try {
    // Both lists are read before anything changes, so a failure leaves folder_ and the widgets as
    // they were.
    if (dir1_ != nullptr) folders = SubFolders(folder);
    files = MatchingFiles(folder, pattern_);
  } catch (const model::FileError& e) {
    error = e;
    return false;
  }
  folder_ = folder;
  if (dir1_ != nullptr) {
    folderLabel_->setText(FromLocal(folder_));
    FillFolders(folders);
  }
  FillFiles(files);
  emit folderChanged();
  return true;
}

bool FilePicker::SetFolder(const std::string& folder) {
  std::optional<model::FileError> error;
  if (List(folder, error)) return true;
  // List sets `error` whenever it returns false.
  ReportFileFault(*error);
  return false;
}

void FilePicker::FallBack(const std::string& folder, const model::FileError& error) {
  // Remembered before the box: closing it activates the dialog again.
  if (told_.insert(folder).second) ReportFileFault(error);
  std::optional<model::FileError> ignored;
  // When the fallback cannot be listed either, "/" is tried; a failure there too leaves the picker
  // on what it showed.
  if (!List(FallbackFolder(Model().AppDir), ignored)) List("/", ignored);
}

bool FilePicker::Follow(const std::string& folder) {
  if (folder == folder_) {
    Refresh();
    // Refresh may fall back elsewhere, so the result checks that folder_ is still the folder asked
    // for.
    return folder_ == folder;
  }
  std::optional<model::FileError> error;
  if (List(folder, error)) {
    // A folder that lists again is forgotten, so a later failure of it is reported again.
    told_.erase(folder);
    return true;
  }
  // With no folder shown yet there is nothing to stay on, so FallBack runs even for a folder
  // already told.
  if (told_.contains(folder) && !folder_.empty()) {
    // Told already: the folder shown stays, listed again.
    Refresh();
    return false;
  }
  FallBack(folder, *error);
  return false;
}

void FilePicker::SetPattern(const std::string& pattern) { pattern_ = pattern; }

void FilePicker::Refresh() {
  std::vector<std::string> folders;
  std::vector<std::string> files;
  try {
    if (dir1_ != nullptr) folders = SubFolders(folder_);
    files = MatchingFiles(folder_, pattern_);
  } catch (const model::FileError& error) {
    // A folder removed while shown is reported once through FallBack and replaced.
    FallBack(folder_, error);
    return;
  }
  if (dir1_ != nullptr) FillFolders(folders);
  FillFiles(files);
}

void FilePicker::FillFolders(const std::vector<std::string>& folders) {
  dir1_->clear();
  // At "/" no ".." row is added, so row 0 is then the first sub-folder.
  if (folder_ != "/") dir1_->addItem(kParentEntry);
  for (const std::string& f : folders) dir1_->addItem(FromLocal(f));
}

void FilePicker::FillFiles(const std::vector<std::string>& files) {
  file1_->clear();
  for (const std::string& f : files) file1_->addItem(FromLocal(f));
}

void FilePicker::OpenFolderRow(int row) {
  // A picker without folders and an out-of-range row are ignored.
  if (dir1_ == nullptr || row < 0 || row >= dir1_->count()) return;
  OnFolderActivated(dir1_->item(row));
}

void FilePicker::OnFolderActivated(QListWidgetItem* item) {
  const std::string name = ToLocal(item->text());
  // ".." goes up through ParentFolder; any other row is joined under the folder shown, and a
  // failure is reported by SetFolder.
  SetFolder(name == kParentEntry ? ParentFolder(folder_) : JoinFolder(folder_, name));
}

FileDialogParts FileDialogLayout(QWidget* dialog, FilePicker* picker,
                                 const FileDialogControls& controls) {
  auto* label = new QLabel(QString::fromLatin1(controls.label), dialog);
  label->setObjectName("Label1");
  FileDialogParts parts{};
  parts.name = new QLineEdit(dialog);
  parts.name->setObjectName(controls.nameObject);
  parts.ok = new QPushButton(QString::fromLatin1(controls.okCaption), dialog);
  parts.ok->setObjectName(controls.okObject);
  parts.cancel = new QPushButton("Cancel", dialog);
  parts.cancel->setObjectName(controls.cancelObject);
  EscapeClicks(parts.cancel);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(label);
  nameRow->addWidget(parts.name, 1);
  parts.buttons = new QHBoxLayout;
  parts.buttons->addStretch(1);
  parts.buttons->addWidget(parts.ok);
  parts.buttons->addWidget(parts.cancel);
  parts.layout = new QVBoxLayout(dialog);
  // The name row goes in once, above or below the picker by nameFirst; the buttons row is always
  // last.
  if (controls.nameFirst) parts.layout->addLayout(nameRow);
  parts.layout->addWidget(picker, 1);
  if (!controls.nameFirst) parts.layout->addLayout(nameRow);
  parts.layout->addLayout(parts.buttons);
  return parts;
}

}  // namespace kalvano::shell
