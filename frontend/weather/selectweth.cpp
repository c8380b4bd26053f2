/*
 * Lets the user pick a recorded weather file and its format, then copies it for the run. One
 * picker exists at a time; the file list marks a name into the name box, and any change of that
 * box clears viewed_. OK on an unviewed file first opens a viewweather preview with okStarted_
 * set, and the preview's OK then accepts the file through PreviewAccepted; a preview opened by
 * View only sets viewed_, so the next OK accepts at once. Accept copies the file and stores the
 * format code in the project before the picker closes.
 */
#include "frontend/weather/selectweth.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <filesystem>

#include "frontend/model/atomic_file.h"
#include "frontend/model/base_folder.h"
#include "frontend/model/file_error.h"
#include "frontend/shell/filefault.h"
#include "frontend/shell/filepickcore.h"
#include "frontend/shell/filepicker.h"
#include "frontend/shell/filesamp.h"
#include "frontend/shell/messagebox.h"
#include "frontend/shell/run/runsim.h"
#include "frontend/shell/session.h"
#include "frontend/shell/widgets.h"
#include "frontend/shell/windowing.h"
#include "frontend/weather/recorded.h"

namespace kalvano::weather {

namespace {

using shell::MsgAnswer;
using shell::MsgButtons;
using shell::MsgIcon;

// The one picker; the QPointer turns null once the window, deleted on close, is gone, and
// OpenSelectWeather then builds a new one.
QPointer<selectweth>& ThePicker() {
  static QPointer<selectweth> picker;
  return picker;
}

// The engine codes of the option buttons TMY2, WYEC2, Custom, IWEC.
constexpr std::array<int, 4> kOptionCodes{kTmy2, kWyec2, kCustom, kIwec};

// Asks about a custom file whose year is not the project's; true to go on.
bool YearAccepted(const std::string& path, int line) {
  // Asks only when the file's two-digit year differs from the analysis year; No keeps the user in
  // the picker. A file too short to hold the year throws, and callers report it.
  if (!YearDiffers(path, line, shell::Model().Run.AnalysisYear)) return true;
  shell::Messages().beep();
  return shell::Messages().ask(kYearQuestion, "Weather Year", MsgIcon::Exclamation, MsgButtons::YesNo) ==
         MsgAnswer::Yes;
}

}  // namespace

selectweth::selectweth(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("selectweth");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Select Weather File");
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  layout->setMenuBar(bar);
  QMenu* samples = bar->addMenu("View Sample Format");
  samples->setObjectName("LookAtSample");
  // The menu's order (TMY2, WYEC2, IWEC, Custom) differs from the option buttons'; fileform_Click
  // turns the fourth entry into kCustom.
  const std::array<const char*, 4> sampleCaptions{"TMY2", "WYEC2", "IWEC", "Custom"};
  for (int i = 1; i <= 4; ++i) {
    QAction* a = samples->addAction(sampleCaptions[static_cast<std::size_t>(i - 1)]);
    a->setObjectName(QString("fileform(%1)").arg(i));
    connect(a, &QAction::triggered, this, [this, i] { fileform_Click(i); });
  }
  picker_ = new shell::FilePicker(true, this);
  picker_->SetPattern("*");
  layout->addWidget(picker_, 1);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(new QLabel("Enter weather file:", this));
  text1_ = new QLineEdit(this);
  text1_->setObjectName("Text1");
  nameRow->addWidget(text1_, 1);
  layout->addLayout(nameRow);
  auto* formatRow = new QHBoxLayout;
  formatRow->addWidget(new QLabel("Format:", this));
  // The button order TMY2, WYEC2, Custom, IWEC matches kOptionCodes, which Format reads by index.
  const std::array<const char*, 4> captions{"TMY2", "WYEC2", "Custom", "IWEC"};
  auto* group = new QButtonGroup(this);
  for (std::size_t i = 0; i < 4; ++i) {
    formats_[i] = new QRadioButton(captions[i], this);
    formats_[i]->setObjectName(QString("fileformat(%1)").arg(i));
    group->addButton(formats_[i]);
    formatRow->addWidget(formats_[i]);
  }
  formatRow->addStretch(1);
  layout->addLayout(formatRow);
  auto* view = new QPushButton("View", this);
  view->setObjectName("View");
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  QHBoxLayout* buttons = shell::AddButtonRow(layout, this,
                                             {{&ok, "OK", "OK", [this] { OK_Click(); }},
                                              {&cancel, "Cancel", "Cancel", [this] { Cancel_Click(); }}},
                                             shell::RowPlace::Right);
  buttons->insertWidget(0, view);
  shell::EscapeClicks(cancel);
  resize(560, 420);

  connect(picker_, &shell::FilePicker::fileMarked, text1_, &QLineEdit::setText);
  // Any change of the name, typed or marked in the list, needs a new preview before OK accepts;
  // the code's own rewrites of the box block signals so that viewed_ survives them.
  connect(text1_, &QLineEdit::textChanged, this, [this] { viewed_ = false; });
  connect(text1_, &QLineEdit::returnPressed, this, &selectweth::OK_Click);
  connect(view, &QPushButton::clicked, this, &selectweth::View_Click);

  // Browsing starts where the project came from, once per opening.
  const model::ProjectModel& m = shell::Model();
  std::string folder = m.AppDir;
  std::error_code ec;
  // Only a loaded project's last retrieve folder is used, and only while it is still a folder; the
  // error_code form keeps a failing check from throwing, falling back to the program folder.
  if (m.ProjectLoaded == 1 && std::filesystem::is_directory(shell::LastFolders().retrieve, ec)) {
    folder = shell::LastFolders().retrieve;
  }
  picker_->Follow(folder);
  shell::PlaceFileDialog(this);
}

selectweth::~selectweth() {
  // The run window is enabled again whenever the picker is destroyed, whichever button closed it.
  if (shell::RunWindowLoaded()) shell::RunWindow().setEnabled(true);
}

// The engine code of the checked button, or 0 when none is checked, which OK_Click refuses.
int selectweth::Format() const {
  for (std::size_t i = 0; i < 4; ++i) {
    if (formats_[i]->isChecked()) return kOptionCodes[i];
  }
  return 0;
}

std::string selectweth::WeatherFilePath() const {
  return shell::JoinFolder(picker_->Folder(), shell::ToLocal(text1_->text()));
}

// Menu entries 1 to 3 pass their own number; entry 4, Custom, passes kCustom.
void selectweth::fileform_Click(int index) { shell::ShowFormatExample(index == 4 ? kCustom : index, this); }

bool selectweth::ShowPreview(const std::string& path) {
  const model::ProjectModel& m = shell::Model();
  // The preview text goes through a fixed-name file in the program folder that is written, read
  // back and removed.
  const std::string previewFile = model::AppPath(m, kPreviewFile);
  std::string text;
  try {
    model::AtomicFile file(previewFile, model::NameKind::Fixed);
    file.text(PreviewText(path));
    file.commit();
    text = model::ReadWholeFile(previewFile, model::NameKind::Fixed);
    std::filesystem::remove(previewFile);
  } catch (const model::FileError& error) {
    // A preview written is removed again, never by the name of a base folder moved away.
    std::error_code ec;
    if (model::BaseFolderInPlace()) std::filesystem::remove(previewFile, ec);
    shell::ReportFileFault(error);
    return false;
  }
  // A preview already open is replaced rather than stacked; its caption is the path followed by
  // the program title.
  delete preview_;
  preview_ = new viewweather(this, path + m.ProgramTitle, text);
  shell::CentreOnScreen(preview_);
  shell::ShowModeless(preview_);
  return true;
}

void selectweth::View_Click() {
  if (text1_->text().isEmpty()) {
    shell::Messages().beep();
    shell::Messages().show("Please enter the weather file name.", "Weather File Name", MsgIcon::Exclamation);
    return;
  }
  const std::string path = WeatherFilePath();
  // Signals are blocked so that writing the full path into the box does not clear viewed_.
  text1_->blockSignals(true);
  text1_->setText(shell::FromLocal(path));
  text1_->blockSignals(false);
  // A preview opened by View never accepts the file; it only marks it viewed.
  okStarted_ = false;
  ShowPreview(path);
}

bool selectweth::Accept(const std::string& path) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    CopyRecordedWeather(shell::Model(), path);
  } catch (const model::FileError& error) {
    QApplication::restoreOverrideCursor();
    shell::ReportFileFault(error);
    return false;
  }
  QApplication::restoreOverrideCursor();
  model::ProjectModel& m = shell::Model();
  // Set only after the copy succeeds; a failed copy leaves the project's format and choice
  // unchanged and the picker open.
  m.Run.WeatherFormat = static_cast<int16_t>(Format());
  m.WeatherFileChosen = 1;
  close();
  return true;
}

void selectweth::OK_Click() {
  if (text1_->text().isEmpty()) {
    shell::Messages().show("Please enter the weather data file name.", "Weather Data File", MsgIcon::Exclamation);
    return;
  }
  if (Format() == 0) {
    shell::Messages().show("Please select the weather file format.", "Weather File Format", MsgIcon::Exclamation);
    return;
  }
  const std::string path = WeatherFilePath();
  // Taken before the box is rewritten with the full path.
  const bool viewed = viewed_;
  text1_->blockSignals(true);
  text1_->setText(shell::FromLocal(path));
  text1_->blockSignals(false);
  try {
    if (Format() == kCustom && !YearAccepted(path, 10)) return;
  } catch (const model::FileError& error) {
    shell::ReportFileFault(error);
    return;
  }
  // An unviewed file is previewed first; okStarted_ makes the preview's OK accept it.
  if (!viewed) {
    okStarted_ = true;
    ShowPreview(path);
    return;
  }
  Accept(path);
}

bool selectweth::PreviewAccepted() {
  const std::string path = WeatherFilePath();
  try {
    if (Format() == kCustom && !YearAccepted(path, 5)) return false;
  } catch (const model::FileError& error) {
    shell::ReportFileFault(error);
    return false;
  }
  // A preview opened by OK accepts and closes the picker; one opened by View marks the file
  // viewed, so the next OK accepts without a preview unless the name changes.
  if (okStarted_) return Accept(path);
  viewed_ = true;
  return true;
}

viewweather::viewweather(selectweth* picker, const std::string& caption, const std::string& text)
    : QWidget(picker, Qt::Window), picker_(picker) {
  setObjectName("viewweather");
  setWindowTitle(shell::FromLocal(caption));
  text1_ = new QPlainTextEdit(this);
  text1_->setObjectName("Text1");
  text1_->setReadOnly(true);
  text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text1_->setFont(shell::FixedPitchFont());
  // Read as Latin-1 with carriage returns dropped, so a CR LF file shows one line per record line.
  text1_->setPlainText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())).remove('\r'));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text1_, 1);
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  shell::AddButtonRow(layout, this,
                      {{&ok, "OK", "OK", [this] { OK_Click(); }},
                       {&cancel, "cancel", "Cancel", [this] { cancel_Click(); }}},
                      shell::RowPlace::Right);
  shell::EscapeClicks(cancel);
  resize(760, 460);
}

void viewweather::OK_Click() {
  // The preview stays up when the year question is answered No, the file cannot be read or the
  // copy fails.
  if (!picker_->PreviewAccepted()) return;
  hide();
}

void viewweather::cancel_Click() {
  picker_->PreviewCancelled();
  hide();
}

void OpenSelectWeather() {
  QPointer<selectweth>& picker = ThePicker();
  // A picker still open is reused, keeping its folder and typed name.
  if (picker.isNull()) picker = new selectweth;
  // The run window waits for the choice, with the picker above it.
  shell::ShowBlocking(picker.data(), shell::RunWindowLoaded() ? &shell::RunWindow() : nullptr);
}

selectweth* SelectWeatherWindow() { return ThePicker().data(); }

}  // namespace kalvano::weather
