/*
 * Shows the project's type table in a window of its own, 15 rows of the table's 30 at a time. The
 * scroll bar sets which table row is at the top, and every screen row maps to a table row through
 * TopOffset. Typed text goes straight into table_ through the CellGrid callbacks, and ShowRows
 * redraws every screen row from table_ whenever the table changes or scrolls. Clicks on id labels
 * choose rows through the event filter. "Undo Select" takes back the last choice, and OK stores
 * the edited rows before closing.
 */
#include "frontend/envelope/wallwin.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "frontend/envelope/cellgrid.h"
#include "frontend/envelope/onewindow.h"
#include "frontend/model/atomic_file.h"
#include "frontend/model/file_error.h"
#include "frontend/shell/editwatch.h"
#include "frontend/shell/filefault.h"
#include "frontend/shell/learning.h"
#include "frontend/shell/messagebox.h"
#include "frontend/shell/session.h"
#include "frontend/shell/widgets.h"
#include "frontend/shell/windowing.h"
#include "frontend/zones/zoneform.h"

namespace kalvano::envelope {

namespace {

using shell::MsgAnswer;
using shell::MsgButtons;
using shell::MsgIcon;

// The row's own boxes only: a menu that a cell opens keeps the look of menus.
const char* kYellow = "QLabel, QLineEdit { background-color: rgb(255,255,0); }";
// Used by OK_Click to paint the row it is asking about; the next ShowRows puts the row's usual
// colour back.
const char* kRedText = "QLabel, QLineEdit { color: rgb(255,0,0); }";

}  // namespace

// The window deletes itself when closed. Its table stays empty until LoadPropertyTable fills it.
wallwin::wallwin(int kind, QWidget* parent) : QWidget(parent, Qt::Window), kind_(kind) {
  setObjectName("wallwin");
  setAttribute(Qt::WA_DeleteOnClose);
  // The watcher sees unsaved edits only while a row's edited mark is 1, which SetCell and
  // SettleRow keep up to date.
  shell::WatchEdits(this, [this] {  // the edited rows that OK stores
    return std::find(table_.edited.begin(), table_.edited.end(), 1) != table_.edited.end();
  });
  shell::EscapeCloses(this);  // picks nothing, as the close box
  setWindowTitle(shell::FromLocal((kind_ == 1 ? "WALL PROPERTIES -- " : "WINDOW PROPERTIES -- ") +
                                  shell::Model().ProjectFile));
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  layout->setMenuBar(bar);
  // Columns 1..6 are cells; the ids of column 0 are labels.
  grid_ = new CellGrid(
      this, kWallwinRows,
      [this](int column, int row, char key) { return FilterKey(table_, column, TopOffset() + row + 1, key); },
      [this](int column, int row, const QString& text) {
        // Screen row `row` is table row TopOffset()+row+1. With the scroll bar at 5, screen row 0
        // is table row 5 and screen row 14 is row 19.
        SetCell(table_, column, TopOffset() + row + 1, text.toLatin1().toStdString());
      });
  grid_->AddEditMenu(bar);
  QMenu* hlp = bar->addMenu("Help");
  hlp->setObjectName("hlp");
  QAction* help = hlp->addAction("Tutorial");
  help->setObjectName("help");
  connect(help, &QAction::triggered, this, &wallwin::help_Click);

  const std::array<const char*, 7> headings{
      "ID #", "Description", "U-Factor", kind_ == 1 ? "Solar Abs." : "SHGC",
      kind_ == 1 ? "Time Lag" : "Emissivity", kind_ == 1 ? "Decr. Fac." : "DL Trans", "Installed Cost"};
  auto* grid = new QGridLayout;
  for (int c = 0; c < 7; ++c) {
    auto* label = new QLabel(headings[static_cast<std::size_t>(c)], this);
    label->setObjectName(QString("Label1(%1)").arg(c));
    grid->addWidget(label, 0, c);
  }
  for (int r = 0; r < kWallwinRows; ++r) {
    auto* idLabel = new QLabel(this);
    idLabel->setObjectName(QString("id(%1)").arg(r));
    idLabel->setAutoFillBackground(true);
    idLabel->setMinimumWidth(36);
    idLabel->installEventFilter(this);
    ids_[static_cast<std::size_t>(r)] = idLabel;
    grid->addWidget(idLabel, r + 1, 0);
    for (int c = 1; c < 7; ++c) {
      QLineEdit* box = grid_->MakeCell(c, r);
      if (c >= 2) box->setMaximumWidth(80);
      grid->addWidget(box, r + 1, c);
    }
  }
  grid->setColumnStretch(1, 1);
  scroll_ = grid_->AddScrollBar(layout, grid, 12);
  // One step of the scroll bar moves the view by a single table row.
  scroll_->setPageStep(1);
  connect(scroll_, &QScrollBar::valueChanged, this, &wallwin::envscroll_Change);
  auto* buttons = new QHBoxLayout;
  auto* undo = new QPushButton("Undo Select", this);
  undo->setObjectName("Undo");
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("OK");
  buttons->addWidget(undo);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  layout->addLayout(buttons);
  connect(undo, &QPushButton::clicked, this, &wallwin::Undo_Click);
  connect(ok, &QPushButton::clicked, this, &wallwin::OK_Click);
  resize(860, 560);
}

QLineEdit* wallwin::Cell(int column, int row) const { return grid_->Cell(column, row); }

// The scroll value is the table row at the top of the screen, so the offset is one less.
int wallwin::TopOffset() const { return scroll_->value() - 1; }

bool wallwin::LoadPropertyTable() {
  model::ProjectModel& m = shell::Model();
  // A fault is reported to the user and leaves table_ as it was; the result is then false and
  // nothing is shown.
  const bool read = shell::ReportingFileFaults([this, &m] {
    const std::string file = model::AppPath(m, kind_ == 1 ? "profiles/bprof6.dat" : "profiles/bprof7.dat");
    table_ = envelope::ReadPropertyTable(m, kind_, file);
  });
  if (!read) return false;
  // The explicit ShowRows is still needed when the value is already 1, because then no
  // valueChanged is sent.
  scroll_->setValue(1);
  ShowRows();
  return true;
}

void wallwin::PaintRow(int tableRow, const char* style) {
  // For table row 20 with TopOffset 9, k is 10. A row above or below the 15 shown ones is skipped.
  const int k = tableRow - TopOffset() - 1;
  if (k < 0 || k >= kWallwinRows) return;  // not on screen
  ids_[static_cast<std::size_t>(k)]->setStyleSheet(style);
  for (int c = 1; c < 7; ++c) Cell(c, k)->setStyleSheet(style);
}

// Reads the row's present paint, so a row that OK_Click painted red does not count as yellow.
bool wallwin::Yellow(int row) const { return ids_.at(static_cast<std::size_t>(row))->styleSheet() == kYellow; }

void wallwin::ShowRows() {
  model::ProjectModel& m = shell::Model();
  for (int k = 0; k < kWallwinRows; ++k) {
    const int r = TopOffset() + k + 1;
    ids_[static_cast<std::size_t>(k)]->setText(shell::Latin1(table_.Cell(0, r)));
    // The colour comes from the project's types, not from any earlier paint, so each redraw clears
    // red rows.
    const bool yellow = IsProjectRow(m, table_, r);
    ids_[static_cast<std::size_t>(k)]->setStyleSheet(yellow ? kYellow : "");
    for (int c = 1; c < 7; ++c) {
      grid_->Show(c, k, shell::Latin1(table_.Cell(c, r)));
      Cell(c, k)->setStyleSheet(yellow ? kYellow : "");
    }
  }
}

void wallwin::envscroll_Change(int) { ShowRows(); }

void wallwin::id_Click(int row) {
  const int r = TopOffset() + row + 1;
  if (ChooseRow(shell::Model(), table_, r, shell::Messages()) == Choice::kChosen) {
    Cell(1, row)->setFocus();
    // A chosen row changes the project's types, so rows can change colour.
    ShowRows();
  }
}

void wallwin::Undo_Click() {
  UndoSelect(shell::Model(), table_);
  ShowRows();
}

void wallwin::OK_Click() {
  model::ProjectModel& m = shell::Model();
  shell::MessageBoxes& boxes = shell::Messages();
  const auto columns = KindColumns(m, kind_);
  // Only rows 1..26 can be reached on screen; rows 27..30 are never edited here.
  for (int r = 1; r <= kShownRows; ++r) {
    if (table_.edited[static_cast<std::size_t>(r)] != 1) continue;
    // An empty id in the project's column means no project type is at that position yet, so the
    // user is asked before anything is stored.
    if ((*columns[0])[static_cast<std::size_t>(r)].empty()) {
      // The row in question shows its text in red while it is asked about.
      PaintRow(r, kRedText);
      if (boxes.ask("The " + KindWord(kind_) + " data you have just editted are not selected.  Save the new data before leaving?",
                    "Select " + KindWord(kind_) + " ID", MsgIcon::Exclamation, MsgButtons::YesNo) != MsgAnswer::Yes) {
        // If the answer is No, the typed text stays in the table but no longer counts as edited,
        // so it does not stop the window from closing.
        SettleRow(table_, r);
        continue;
      }
      PaintRow(r, kYellow);
    }
    // A refused row keeps its mark: the table stays open with what was typed.
    if (StoreRow(m, table_, r, boxes)) SettleRow(table_, r);
  }
  for (int r = 1; r <= kShownRows; ++r) {
    // A row that StoreRow refused keeps the window open so the user can correct it.
    if (table_.edited[static_cast<std::size_t>(r)] == 1) return;
  }
  table_.edited.fill(0);
  // The pending choice is cleared, so the closed table leaves nothing for "Undo Select".
  table_.choiceMade = 0;
  close();
  // The zone window shows its surface rows again, where it is scrolled to now.
  if (zones::zoneform* zone = zones::ZoneFormWindow()) zone->ShowWindowAreas();
}

void wallwin::edit_Click(int index) { grid_->Edit(index); }

void wallwin::help_Click() {
  const std::string& project = shell::Model().ProjectFile;
  shell::ShowHelpFile(kind_ == 1 ? "help7.txt" : "help8.txt",
                      (kind_ == 1 ? "WALL AND ROOF PROPERTIES -- " : "WINDOW AND SKYLIGHT PROPERTIES -- ") + project);
}

bool wallwin::eventFilter(QObject* watched, QEvent* event) {
  for (int k = 0; k < kWallwinRows; ++k) {
    // A press on an id label chooses that screen row and is consumed. Other events go on to
    // QWidget.
    if (watched == ids_[static_cast<std::size_t>(k)] && event->type() == QEvent::MouseButtonPress) {
      id_Click(k);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

bool OpenTypeTable(int kind) {
  // Opens the single window of this class, replacing one that is already open, and loads its table
  // for `kind`.
  return OpenOneOfItsKind(TheOneOfItsKind<wallwin>(), IfOpen::kReplace, &wallwin::LoadPropertyTable, kind);
}

wallwin* TypeTableWindow() { return TheOneOfItsKind<wallwin>().data(); }

}  // namespace kalvano::envelope
