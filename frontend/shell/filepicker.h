// The file dialogs' picker: the folder shown, a folder list (the parent ".." and the
// sub-folders; a double click or Enter opens one), and a file list of the files matching a
// pattern (a click or the keys mark and name a file, a double click or Return on it chooses it).
#pragma once

#include <QWidget>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "frontend/model/file_error.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QListWidget;
class QListWidgetItem;

namespace kalvano::shell {

class FilePicker : public QWidget {
  Q_OBJECT
 public:
  // `withFolders` false shows only the file list (a fixed folder).
  explicit FilePicker(bool withFolders, QWidget* parent = nullptr);

  // Moves to `folder` and refills both lists; a folder that cannot be listed is reported
  // through the file-error report and the picker keeps its folder (result false).
  bool SetFolder(const std::string& folder);
  // Shows `folder`, as a dialog does each time it is opened or activated (the files listed
  // again when it is the folder shown). A folder that cannot be listed is told once, and the
  // picker moves to one that can be (FallbackFolder), so that the user can go on elsewhere or
  // cancel: closing the box activates the dialog again, and a folder already told is then
  // tried again without a word. Returns whether `folder` is shown.
  bool Follow(const std::string& folder);
  const std::string& Folder() const { return folder_; }
  void SetPattern(const std::string& pattern);
  // Lists the folder again, its sub-folders and its files. A folder gone meanwhile is told
  // once, as Follow tells it.
  void Refresh();

  QLabel* FolderLabel() const { return folderLabel_; }
  QListWidget* Dir1() const { return dir1_; }
  QListWidget* File1() const { return file1_; }
  // Opens the folder entry `row` of the folder list (0 is the parent).
  void OpenFolderRow(int row);

 signals:
  void folderChanged();
  void fileMarked(const QString& name);
  void fileChosen(const QString& name);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Moves to `folder` without a word; false, with `error` set, when it cannot be listed.
  bool List(const std::string& folder, std::optional<model::FileError>& error);
  // Tells `error` about `folder`, unless told already, and moves to a folder that exists.
  void FallBack(const std::string& folder, const model::FileError& error);
  void FillFolders(const std::vector<std::string>& folders);
  void FillFiles(const std::vector<std::string>& files);
  void OnFolderActivated(QListWidgetItem* item);

  std::string folder_;
  std::set<std::string> told_;  // the folders told as ones that cannot be listed
  std::string pattern_ = "*";
  QLabel* folderLabel_ = nullptr;
  QListWidget* dir1_ = nullptr;
  QListWidget* file1_ = nullptr;
};

// The controls that every file dialog puts around its picker: a captioned name box, an OK
// and a Cancel button. The name row stands below the picker, or above it (`nameFirst`);
// `buttons` takes any further button of the dialog.
struct FileDialogControls {
  const char* label;       // caption of the name box
  const char* nameObject;  // object names of the name box and the two buttons
  const char* okObject;
  const char* okCaption;
  const char* cancelObject;
  bool nameFirst = false;
};
struct FileDialogParts {
  QLineEdit* name;
  QPushButton* ok;
  QPushButton* cancel;
  QHBoxLayout* buttons;
  QVBoxLayout* layout;
};
FileDialogParts FileDialogLayout(QWidget* dialog, FilePicker* picker,
                                 const FileDialogControls& controls);

}  // namespace kalvano::shell
