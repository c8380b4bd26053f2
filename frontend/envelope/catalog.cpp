/*
 * Builds the catalogue editor: a seven-column grid of CellGrid cells over a table held in memory,
 * a scroll bar choosing which 15 table rows are on screen, and buttons that write the whole table
 * back to its profiles file. LoadCatalog fills table_ and saved_ from the file and has to succeed
 * before the window is shown. An edit in a cell reaches table_ through the grid's Changed callback
 * at the current scroll offset, while ShowRows copies table_ into the cells without counting as an
 * edit. Edited compares table_ with saved_, so Update Database, OK and the shell's edit watch all
 * ask the same question.
 */
#include "frontend/envelope/catalog.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "frontend/envelope/cellgrid.h"
#include "frontend/envelope/onewindow.h"
#include "frontend/model/atomic_file.h"
#include "frontend/model/file_error.h"
#include "frontend/model/helpers.h"
#include "frontend/model/project_model.h"
#include "frontend/runprep/baselock.h"
#include "frontend/shell/editwatch.h"
#include "frontend/shell/filefault.h"
#include "frontend/shell/learning.h"
#include "frontend/shell/messagebox.h"
#include "frontend/shell/session.h"
#include "frontend/shell/widgets.h"
#include "frontend/shell/windowing.h"

namespace kalvano::envelope {

namespace {

using shell::MsgAnswer;
using shell::MsgButtons;
using shell::MsgIcon;

}  // namespace

catalog::catalog(int item, QWidget* parent) : QWidget(parent, Qt::Window), item_(item) {
  setObjectName("catalog");
  setAttribute(Qt::WA_DeleteOnClose);
  shell::WatchEdits(this, [this] { return Edited(); });  // what "Update Catalog" has not written
  const model::ProjectModel& m = shell::Model();
  const bool si = m.UnitSystem == model::kSI;
  setWindowTitle(shell::FromLocal((item_ == 1 ? "WALL AND ROOF CATALOG -- " : "WINDOW AND SKYLIGHT CATALOG -- ") +
                                  m.ProjectFile));
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  layout->setMenuBar(bar);
  grid_ = new CellGrid(
      this, kCatalogRows, [this](int column, int, char key) { return CellKey(column, key); },
      [this](int column, int row, const QString& text) {
        // A visible row maps to table row (scroll value - 1 + row): with the bar at 5, visible row
        // 0 writes table row 4, so the same cell edits a different entry after each scroll.
        table_[static_cast<std::size_t>(column)][static_cast<std::size_t>(scroll_->value() - 1 + row)] =
            text.toLatin1().toStdString();
      });
  grid_->AddEditMenu(bar);
  bar->addMenu("")->setObjectName("blank");
  QMenu* hlp = bar->addMenu("Help");
  hlp->setObjectName("hlp");
  QAction* help = hlp->addAction("Tutorial");
  help->setObjectName("help");
  connect(help, &QAction::triggered, this, &catalog::help_Click);

  std::array<std::string, kCatalogColumns> captions{
      "ID #", "Description", si ? "U-Factor (Watt/sq.m.C)" : "U-Factor (Btu/sq.ft.F)",
      "Solar Absorption Coeff.", "Time Lag (Hours)", "Decrement Factor",
      si ? "Installed Cost ($/sq.m.)" : "Installed Cost ($/sq.ft.)"};
  // Every item other than 1 gets the window captions; only columns 3 to 5 change meaning, the rest
  // keep the wall captions and units.
  if (item_ != 1) {
    captions[3] = "SHGC";
    captions[4] = "Emissivity";
    captions[5] = "DL Trans.";
  }
  auto* grid = new QGridLayout;
  for (int c = 0; c < kCatalogColumns; ++c) {
    auto* label = new QLabel(shell::Latin1(captions[static_cast<std::size_t>(c)]), this);
    label->setObjectName(QString("Label1(%1)").arg(c));
    label->setWordWrap(true);
    label1_[static_cast<std::size_t>(c)] = label;
    grid->addWidget(label, 0, c);
    for (int r = 0; r < kCatalogRows; ++r) {
      QLineEdit* box = grid_->MakeCell(c, r);
      // Column 0 and columns 2 to 6 get narrow boxes, which leaves the description column 1 as the
      // only one that widens with the window.
      if (c == 0) box->setMaximumWidth(44);
      if (c >= 2) box->setMaximumWidth(90);
      grid->addWidget(box, r + 1, c);
    }
  }
  grid->setColumnStretch(1, 1);
  // The top positions run 1..12; with 15 rows on screen, position 12 gives an offset of 11 and
  // shows table rows 11 to 25.
  scroll_ = grid_->AddScrollBar(layout, grid, 12);
  connect(scroll_, &QScrollBar::valueChanged, this, &catalog::envscroll_Change);
  auto* buttons = new QHBoxLayout;
  auto button = [this, buttons](const char* name, const char* caption, void (catalog::*slot)()) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, slot);
    buttons->addWidget(b);
  };
  button("Command1", "Update Database", &catalog::Command1_Click);
  buttons->addStretch(1);
  button("OK", "OK", &catalog::OK_Click);
  button("Command2", "Cancel", &catalog::Command2_Click);
  // The Cancel button is found by the object name the button lambda gave it, so it has to be made
  // before this line.
  shell::EscapeClicks(findChild<QPushButton*>("Command2"));
  layout->addLayout(buttons);
  resize(900, 560);
}

std::string catalog::FilePath() const {
  return model::AppPath(shell::Model(), item_ == 1 ? "profiles/bprof6.dat" : "profiles/bprof7.dat");
}

QLineEdit* catalog::Cell(int column, int row) const { return grid_->Cell(column, row); }

bool catalog::LoadCatalog() {
  // table_ is assigned only after ReadCatalogFile returns, so a read that fails part way leaves
  // the previous table in place.
  if (!shell::ReportingFileFaults([this] { table_ = ReadCatalogFile(FilePath(), shell::Model().UnitSystem); })) {
    return false;
  }
  // Copying the table as read makes Edited false until the user changes a cell.
  saved_ = table_;
  scroll_->setValue(1);
  // setValue(1) emits valueChanged only when the value was not already 1, so the rows are shown
  // here explicitly as well.
  ShowRows();
  return true;
}

void catalog::ShowRows() {
  // With the bar at 3 the offset is 2, so visible rows 0..14 show table rows 2..16.
  const int offset = scroll_->value() - 1;
  for (int c = 0; c < kCatalogColumns; ++c)
    for (int r = 0; r < kCatalogRows; ++r)
      grid_->Show(c, r, shell::Latin1(table_[static_cast<std::size_t>(c)][static_cast<std::size_t>(offset + r)]));
}

void catalog::envscroll_Change(int) { ShowRows(); }

void catalog::edit_Click(int index) { grid_->Edit(index); }

bool catalog::SaveCatalog() {
  const std::string refusal = CatalogRefusal(table_);
  // A non-empty refusal is the reason shown to the user; nothing is written and saved_ stays as it
  // was, so Edited stays true.
  if (!refusal.empty()) {
    shell::Messages().show(refusal, "Update Catalog", MsgIcon::Exclamation);
    return false;
  }
  const bool written = shell::ReportingFileFaults([this] {
    model::AtomicFile file(FilePath());
    file.text(CatalogText(table_, shell::Model().UnitSystem));
    file.commit();
  });
  if (!written) return false;
  shell::Messages().show("The " + Kind() + " catalog has been updated.", "Update Catalog", MsgIcon::None);
  // saved_ moves only after a successful write, so a failed write keeps the table marked as
  // edited.
  saved_ = table_;
  return true;
}

void catalog::Command1_Click() {
  // With no change nothing happens; after a save, succeeded or not, the window stays open.
  if (Edited()) SaveCatalog();
}

void catalog::OK_Click() {
  if (Edited()) {
    if (shell::Messages().ask("The " + Kind() + " data you have just editted have not been saved.  Update the database now?",
                              "Update Database", MsgIcon::Exclamation, MsgButtons::YesNo) == MsgAnswer::Yes) {
      // A Yes answer saves and returns without closing, even when the save succeeds; a No answer
      // falls through and closes without saving.
      SaveCatalog();
      return;
    }
  }
  close();
}

void catalog::Command2_Click() { close(); }

void catalog::help_Click() {
  const std::string& project = shell::Model().ProjectFile;
  if (item_ == 1) {
    shell::ShowHelpFile("help7.txt", "WALL AND ROOF PROPERTIES -- " + project);
  } else {
    shell::ShowHelpFile("help8.txt", "WINDOW AND SKYLIGHT PROPERTIES -- " + project);
  }
}

KeyVerdict catalog::CellKey(int column, char key) {
  const bool control = key == '\b' || key == '\t' || key == '\r';
  const bool digit = key >= '0' && key <= '9';
  if (column == 0) {
    // IDs are entry numbers: digits only.
    if (control || digit) return KeyVerdict::kTake;
    shell::Messages().beep();
    return KeyVerdict::kDrop;
  }
  // The description column takes any key, including the 0 sent for a character beyond Latin-1; the
  // numeric columns warn on anything but digits, space, point and the control keys, so a minus
  // sign is refused.
  if (column != 1 && !control && key != ' ' && key != '.' && !digit) return KeyVerdict::kWarn;
  return KeyVerdict::kTake;
}

bool OpenCatalog(int item) {
  // An open catalogue window is replaced, and LoadCatalog decides whether the new one is shown.
  return OpenOneOfItsKind(TheOneOfItsKind<catalog>(), IfOpen::kReplace, &catalog::LoadCatalog, item);
}

catalog* CatalogWindow() { return TheOneOfItsKind<catalog>().data(); }

}  // namespace kalvano::envelope
