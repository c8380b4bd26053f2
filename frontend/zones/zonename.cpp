/*
 * The zone list window: a read-only three-column grid of the project's zones, from which OK, Enter
 * or a double click opens the selected row in the zone description window, and "<< Menu" goes back
 * to the main menu once MayLeaveZoneList agrees. One instance is kept behind a guarded pointer.
 * OpenZoneList builds it when none exists, and Unload hides it and hands it to deleteLater. Every
 * WindowActivate runs Form_Activate again, which redraws the captions, headings, rows and OK's
 * enabled state from the model.
 */
#include "frontend/zones/zonename.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "frontend/shell/mainmenu.h"
#include "frontend/shell/messagebox.h"
#include "frontend/shell/openers.h"
#include "frontend/shell/projectinfo.h"
#include "frontend/shell/session.h"
#include "frontend/shell/widgets.h"
#include "frontend/shell/windowing.h"
#include "frontend/shell/zoneentry.h"
#include "frontend/zones/zonelistcore.h"
#include "frontend/zones/zonecore.h"

namespace kalvano::zones {

namespace {

// QPointer turns null by itself when the widget is destroyed, so OpenZoneList can tell from isNull
// whether it must build a new window.
QPointer<zonename>& TheZoneList() {
  static QPointer<zonename> window;
  return window;
}

}  // namespace

zonename::zonename(QWidget* parent) : QWidget(parent) {
  setObjectName("zonename");
  proname_ = new QLabel(this);
  proname_->setObjectName("proname");
  proloc_ = new QLabel(this);
  proloc_->setObjectName("proloc");
  label1_ = new QLabel(this);
  label1_->setObjectName("Label1");
  label2_ = new QLabel(shell::Latin1(kZoneListNote), this);
  label2_->setObjectName("Label2");
  label2_->setWordWrap(true);

  grid_ = new QTableWidget(this);
  grid_->setObjectName("MSFlexGrid1");
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setWordWrap(false);
  // Each row is the font's height plus 6 pixels, so a 14-pixel font gives 20-pixel rows.
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Tab leaves the list for the buttons.
  grid_->setTabKeyNavigation(false);
  // Both the grid and its viewport are filtered, so a key reaches eventFilter whichever of the two
  // gets it.
  grid_->installEventFilter(this);
  grid_->viewport()->installEventFilter(this);
  connect(grid_, &QTableWidget::cellClicked, this, [this] { MSFlexGrid1_Click(); });
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { MSFlexGrid1_DblClick(); });

  ok_ = new QPushButton("OK >>", this);
  ok_->setObjectName("OK");
  back_ = new QPushButton("<< Menu", this);
  back_->setObjectName("back");
  shell::EscapeClicks(back_);
  connect(ok_, &QPushButton::clicked, this, &zonename::OK_Click);
  connect(back_, &QPushButton::clicked, this, &zonename::back_Click);

  auto* project = new QHBoxLayout;
  project->addWidget(proname_);
  project->addStretch(1);
  project->addWidget(proloc_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(back_);
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(project);
  layout->addWidget(label1_, 0, Qt::AlignHCenter);
  layout->addWidget(grid_, 1);
  layout->addWidget(label2_);
  layout->addLayout(buttons);
  resize(580, 520);
  // The grid gets its size here, so Form_Activate has rows and columns to put items into.
  Form_Load();
}

// This sets only the dimensions, and setting the same counts again keeps every item, so calling it
// from Form_Activate or a click does not clear the grid.
void zonename::Form_Load() {
  grid_->setColumnCount(3);
  grid_->setRowCount(shell::kZoneGridRows);
}

std::string zonename::Cell(int row, int col) const {
  const QTableWidgetItem* item = grid_->item(row, col);
  // A cell that has no item reads as an empty string.
  return item == nullptr ? std::string() : item->text().toLatin1().toStdString();
}

// Row 0 is the heading row that Form_Activate fills, so only rows 1 and up are copied. Each call
// puts new items in place of the old ones.
void zonename::ShowGridRows() {
  const shell::ZoneGrid& rows = shell::ZoneListGrid();
  for (int r = 1; r < shell::kZoneGridRows; ++r) {
    for (int c = 0; c < 3; ++c) {
      grid_->setItem(r, c, new QTableWidgetItem(shell::Latin1(rows.at(r, c))));
    }
  }
}

void zonename::Form_Activate() {
  const model::ProjectModel& m = shell::Model();
  shell::CentreOnScreen(this);
  setWindowTitle(shell::FromLocal(ZoneListCaption(m.ProjectFile)));
  proname_->setText(shell::Latin1(m.ProjectData[1]));
  proloc_->setText(shell::Latin1(m.ProjectData[3]));
  Form_Load();
  const QFontMetrics metrics(grid_->font());
  for (int c = 0; c < 3; ++c) {
    const ZoneGridColumn& column = ZoneGridColumns()[static_cast<std::size_t>(c)];
    auto* heading = new QTableWidgetItem(shell::Latin1(column.heading));
    heading->setBackground(palette().button());
    grid_->setItem(0, c, heading);
    // The sizing text's width, and the cell's own margins.
    grid_->setColumnWidth(c, metrics.horizontalAdvance(shell::Latin1(column.sizingText)) + 8);
  }
  ShowGridRows();
  // Opening a zone needs the zone description window.
  ok_->setEnabled(shell::HasWindowOpener(shell::window::zoneform));
}

bool zonename::event(QEvent* event) {
  // The whole window is redrawn from the model before the base class handles the activation.
  if (event->type() == QEvent::WindowActivate) Form_Activate();
  return QWidget::event(event);
}

namespace {

// The keys that move through the list or out of it: they work as in any list.
bool NavigationKey(int key) {
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool zonename::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == grid_ || watched == grid_->viewport()) &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Navigation, and Escape, which goes back to the menu as "<< Menu" does.
    if (NavigationKey(key) || key == Qt::Key_Escape) return false;
    // Enter opens the selected zone, as "OK >>" does.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter opens the zone only on the KeyPress itself. The ShortcutOverride for the same press
      // is just accepted, so one press opens at most once.
      if (event->type() == QEvent::KeyPress && ok_->isEnabled()) OK_Click();
      event->accept();
      return true;
    }
    // The list cannot be edited: every other key typed into the grid is discarded.
    event->accept();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void zonename::MSFlexGrid1_Click() {
  grid_->setFocus();
  // A click gives the grid the focus and applies its dimensions again without touching its items.
  Form_Load();
}

void zonename::MSFlexGrid1_DblClick() {
  if (ok_->isEnabled()) OK_Click();
}

void zonename::OK_Click() {
  model::ProjectModel& m = shell::Model();
  // With no current cell (-1), row 0 is used. That is the heading row, and CheckZoneRow decides
  // what happens to it.
  const int row = grid_->currentRow() < 0 ? 0 : grid_->currentRow();
  // Only rows 1..ZoneCount are zones: a code left above a smaller sketch opens nothing.
  if (!CheckZoneRow(m, row, shell::Messages())) return;
  m.CurrentZone = static_cast<int16_t>(row);
  // The zone description window fills itself from the model's current zone.
  shell::OpenWindow(shell::window::zoneform, row);
  // The list is closed only after the zone window has been asked to open. If CheckZoneRow refuses
  // the row, the list stays as it is.
  Unload();
}

void zonename::back_Click() {
  model::ProjectModel& m = shell::Model();
  // The floor-area total is worked out before box 8 of the project-info window is set from
  // ProjectData[8]. Its text goes to MayLeaveZoneList, and if that refuses, the list stays open
  // and the menu is left alone.
  const std::string unopened = TotalZoneFloorAreas(m);
  shell::ProjectInfoWindow().SetBoxText(8, m.ProjectData[8]);
  if (!MayLeaveZoneList(m, unopened, shell::Messages())) return;
  shell::mainmenu& menu = shell::MainMenu();
  menu.EnableItems({shell::MenuItem::zonedescription, shell::MenuItem::Image5});
  shell::ShowModeless(&menu);
  Unload();
}

void zonename::Unload() {
  hide();
  // deleteLater keeps the object alive until control returns to the event loop, because Unload
  // runs inside this window's own click handlers. The pointer is cleared only if it still points
  // to this window.
  deleteLater();
  if (TheZoneList() == this) TheZoneList() = nullptr;
}

void OpenZoneList(int row) {
  QPointer<zonename>& window = TheZoneList();
  if (window.isNull()) window = new zonename;
  window->Form_Activate();
  // Only zone rows 1..kZoneGridRows-1 are selected. Any other row leaves the current cell where it
  // was.
  if (row >= 1 && row < shell::kZoneGridRows) window->MSFlexGrid1()->setCurrentCell(row, 0);
  shell::ShowModeless(window.data());
}

zonename* ZoneListWindow() { return TheZoneList().data(); }

// Unlike Unload, this deletes the window at once. When no list is loaded the pointer is null, and
// deleting null does nothing.
void UnloadZoneList() {
  QPointer<zonename>& window = TheZoneList();
  delete window.data();
  window = nullptr;
}

}  // namespace kalvano::zones
