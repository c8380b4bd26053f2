/*
 * Builds the main menu window: a menu bar of file, analysis, output, database and help commands,
 * six numbered step rows with pictures, and two shortcut buttons for first-time users. Each
 * control that can be switched on or off is registered under its MenuItem in controls_, so
 * ApplyEnabling can set them all from one MenuEnabling state. enabling_ keeps that state, so each
 * later change (EnableItems, OnActivation, OnNewProject, OnSketchOpened) starts from the last one.
 * Each activation restores the working folder, refreshes the title and the city count, re-centres
 * the window and recomputes the enabling from the step flags in the model. The click handlers open
 * other windows and dialogs through shared helpers and update the project model; closing the
 * window leads to the same exit question as File > Exit.
 */
#include "frontend/shell/mainmenu.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QVBoxLayout>

#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#include "frontend/model/atomic_file.h"
#include "frontend/model/project_model.h"
#include "frontend/shell/filefault.h"
#include "common/runfiles.h"
#include "frontend/shell/content.h"
#include "frontend/shell/editwatch.h"
#include "frontend/shell/learning.h"
#include "frontend/shell/messagebox.h"
#include "frontend/shell/openers.h"
#include "frontend/shell/projectinfo.h"
#include "frontend/model/project_file.h"
#include "frontend/model/zone_file.h"
#include "frontend/shell/filepicker.h"
#include "frontend/shell/retrieve.h"
#include "frontend/shell/run/rundispatch.h"
#include "frontend/shell/run/runoptions.h"
#include "frontend/shell/run/runsim.h"
#include "frontend/shell/run/saveoutput.h"
#include "frontend/shell/saveinput.h"
#include "frontend/shell/run/selectview.h"
#include "frontend/shell/session.h"
#include "frontend/shell/run/viewoutput.h"
#include "frontend/shell/warning.h"
#include "frontend/shell/widgets.h"
#include "frontend/shell/windowing.h"
#include "frontend/shell/zoneentry.h"

namespace kalvano::shell {

namespace {

// Holds the function that counts the cities in the weather database. It stays empty until
// SetCityCounter is called, and until then ShowCityCount passes nullopt to the label text.
std::function<std::optional<int>()>& CityCounter() {
  static std::function<std::optional<int>()> count;
  return count;
}

// One step row: the MenuItem and object name of its caption and of its picture, the caption text,
// and the tile colour.
struct StepRow {
  MenuItem caption;
  MenuItem picture;
  const char* captionName;
  const char* pictureName;
  const char* text;
  QColor colour;
};

// A step's picture: its tile in the step's colour while the step can be chosen, and in the grey
// of greyed text while it cannot (the step disabled, or the whole menu waiting for a question),
// so that every greyed step looks alike, however dark its colour.
class StepTile final : public QObject {
 public:
  StepTile(ClickLabel* picture, QColor colour, QString glyph)
      : QObject(picture), picture_(picture), colour_(colour), glyph_(std::move(glyph)) {
    picture->installEventFilter(this);
    Paint();
  }

 protected:
  // The tile is redrawn whenever the picture's enabled state changes, whether by its own
  // setEnabled or by a disabled ancestor.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == picture_ && event->type() == QEvent::EnabledChange) Paint();
    // The event is always passed on, never consumed here.
    return QObject::eventFilter(watched, event);
  }

 private:
  void Paint() {
    // The grey comes from the palette's disabled text colour, so it follows the current style.
    const QColor greyed = picture_->palette().color(QPalette::Disabled, QPalette::WindowText);
    picture_->setPixmap(TilePicture(40, picture_->isEnabled() ? colour_ : greyed, glyph_));
  }

  ClickLabel* picture_;
  QColor colour_;
  QString glyph_;
};

}  // namespace

// The counter is replaced whole; the new count appears on the next ShowCityCount, at the latest on
// the next activation.
void SetCityCounter(std::function<std::optional<int>()> count) { CityCounter() = std::move(count); }

mainmenu::mainmenu(QWidget* parent) : QMainWindow(parent) {
  setObjectName("mainmenu");
  BuildMenus();
  setCentralWidget(BuildSteps());
  // cityCount_ exists only once BuildSteps has run, so the count can be shown only after the
  // central widget is built.
  ShowCityCount();
  // The enabling is applied last, once BuildMenus and BuildSteps have registered their controls.
  enabling_ = CreatedEnabling();
  ApplyEnabling(enabling_);
}

void mainmenu::ShowCityCount() {
  cityCount_->setText(Latin1(CityDatabaseLabel(CityCounter() ? CityCounter()() : std::nullopt)));
}

void mainmenu::Register(MenuItem item, QObject* control) {
  // The MenuItem value is the slot index; registering the same item again replaces the earlier
  // control.
  controls_[static_cast<std::size_t>(item)] = control;
}

QAction* mainmenu::AddItem(QMenu* menu, MenuItem item, const char* caption,
                           const char* shortcut) {
  QAction* action = menu->addAction(QString::fromLatin1(caption));
  action->setObjectName(Latin1(MenuItemName(item)));
  if (shortcut != nullptr) action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
  // Hidden items are still registered and have their enabled state set; they just do not appear in
  // the menu.
  action->setVisible(!ItemHidden(item));
  Register(item, action);
  return action;
}

void mainmenu::BuildMenus() {
  QMenuBar* bar = menuBar();
  // The spacer is a disabled action with empty text on the bar, which puts a gap between two
  // menus.
  auto spacer = [bar] { bar->addAction(QString())->setEnabled(false); };

  QMenu* file = bar->addMenu("&File");
  file->setObjectName("filemenu");
  Register(MenuItem::filemenu, file->menuAction());
  connect(AddItem(file, MenuItem::newitem, "&New Project", "Ctrl+N"), &QAction::triggered, this,
          &mainmenu::newitem_Click);
  connect(AddItem(file, MenuItem::retrieveitem, "&Retrieve Old Project", "Ctrl+R"),
          &QAction::triggered, this, &mainmenu::retrieveitem_Click);
  file->addSeparator();
  connect(AddItem(file, MenuItem::saveinput, "Save &Project File", "Ctrl+S"),
          &QAction::triggered, this, &mainmenu::saveinput_Click);
  file->addSeparator();
  connect(AddItem(file, MenuItem::exititem, "E&xit", "Ctrl+X"), &QAction::triggered, this,
          &mainmenu::exititem_Click);
  spacer();

  QMenu* run = bar->addMenu("&Analysis");
  run->setObjectName("runmenu");
  Register(MenuItem::runmenu, run->menuAction());
  const std::array<std::pair<MenuItem, const char*>, 4> runs{{
      {MenuItem::runenergy1, "&Error Check Only"},
      {MenuItem::runenergy2, "&Abbreviated Run"},
      {MenuItem::runenergy3, "Run with   A/C "},
      {MenuItem::runenergy4, "Run w/out A/C (&Passive)"},
  }};
  // The entries pair up with runs by position. The Abbreviated Run has no shortcut, and
  // runenergy_Click receives i+1, so Error Check Only is 1 and the Passive run is 4.
  const char* shortcuts[] = {"Ctrl+E", nullptr, "Ctrl+A", "Ctrl+P"};
  for (int i = 0; i < 4; ++i) {
    connect(AddItem(run, runs[static_cast<std::size_t>(i)].first,
                    runs[static_cast<std::size_t>(i)].second, shortcuts[i]),
            &QAction::triggered, this, [this, i] { runenergy_Click(i + 1); });
  }
  spacer();

  QMenu* view = bar->addMenu("&View Output");
  view->setObjectName("viewmenu");
  Register(MenuItem::viewmenu, view->menuAction());
  QMenu* tables = view->addMenu("Tabular Results (Current)");
  tables->menuAction()->setObjectName("view(6)");
  Register(MenuItem::view6, tables->menuAction());
  // Tables are numbered 1 to 8 in list order; for example, Cost Analysis calls Table_Click(6).
  // These entries are not registered, so they are switched on and off only through their submenu's
  // registered action.
  int table = 0;
  for (const char* caption : {"Project Data", "Zone Data", "Monthly Summaries", "HVAC Design Data",
                              "Peak Demand Profiles", "Cost Analysis", "Weather Summary",
                              "Space Comfort Conditions"}) {
    const int index = ++table;
    QAction* item = tables->addAction(QString::fromLatin1(caption));
    item->setObjectName(QString("Table(%1)").arg(index));
    connect(item, &QAction::triggered, this, [this, index] { Table_Click(index); });
  }
  // The separate Space Comfort and Weather items pass 7 and 8 to view_Click, not the table numbers
  // of the same reports.
  connect(AddItem(view, MenuItem::view7, "Space Comfort Conditions"), &QAction::triggered, this,
          [this] { view_Click(7); });
  connect(AddItem(view, MenuItem::view8, "Weather Summary"), &QAction::triggered, this,
          [this] { view_Click(8); });
  view->addSeparator();
  QMenu* graphs = view->addMenu("Graphical Results (Current)");
  graphs->menuAction()->setObjectName("view(10)");
  Register(MenuItem::view10, graphs->menuAction());
  int chart = 0;
  for (const char* caption : {"Peak Heating Load", "Peak Cooling Load", "Annual Heating Load",
                              "Annual Cooling Load", "Monthly Heating & Cooling",
                              "Monthly Utility Costs", "Breakdown of Annual Energy"}) {
    const int index = ++chart;
    // Doubling the & shows it as a character and keeps it from underlining the next letter as a
    // mnemonic.
    QAction* item = graphs->addAction(QString::fromLatin1(caption).replace("&", "&&"));
    item->setObjectName(QString("graph(%1)").arg(index));
    connect(item, &QAction::triggered, this, [this, index] { graph_Click(index); });
  }
  view->addSeparator();
  connect(AddItem(view, MenuItem::view12, "Retrieve Previous Output File"), &QAction::triggered,
          this, [this] { view_Click(12); });
  spacer();

  QMenu* dtbase = bar->addMenu("&Database");
  dtbase->setObjectName("dtbase");
  Register(MenuItem::dtbase, dtbase->menuAction());
  connect(AddItem(dtbase, MenuItem::dbase1, "Wall/Roof/Floor Catalog"), &QAction::triggered, this,
          [this] { dbase_Click(1); });
  // Here the caption already holds &&, which shows a single &.
  connect(AddItem(dtbase, MenuItem::dbase2, "Window && Skylight Catalog"), &QAction::triggered,
          this, [this] { dbase_Click(2); });
  connect(AddItem(dtbase, MenuItem::dbase3, "HVAC System Types"), &QAction::triggered, this,
          [this] { dbase_Click(3); });
  spacer();

  QMenu* help = bar->addMenu("&Help");
  help->setObjectName("Helpmenu");
  Register(MenuItem::Helpmenu, help->menuAction());
  connect(AddItem(help, MenuItem::contentitem, "Content"), &QAction::triggered, this,
          &mainmenu::contentitem_Click);
  help->addSeparator();
  connect(AddItem(help, MenuItem::introductionitem, "Introduction to KAL-VANO"),
          &QAction::triggered, this, &mainmenu::introductionitem_Click);
  connect(AddItem(help, MenuItem::learningitem, "Learning KAL-VANO"), &QAction::triggered, this,
          &mainmenu::learningitem_Click);
  connect(AddItem(help, MenuItem::Licenseitem, "License Agreement"), &QAction::triggered, this,
          &mainmenu::Licenseitem_Click);
  help->addSeparator();
  connect(AddItem(help, MenuItem::aboutitem, "About KAL-VANO"), &QAction::triggered, this,
          &mainmenu::aboutitem_Click);
}

QWidget* mainmenu::BuildSteps() {
  auto* central = new QWidget(this);

  QFont big = central->font();
  big.setBold(true);
  big.setPointSize(26);
  auto* kalvano = new QLabel("KALVANO", central);
  kalvano->setFont(big);
  kalvano->setStyleSheet("color: #123c78;");
  QFont small = central->font();
  small.setItalic(true);
  small.setPointSize(12);
  auto* energy = new QLabel("energy compliance ", central);
  energy->setFont(small);
  auto* ec = new QLabel("ec", central);
  QFont ecFont = big;
  ecFont.setPointSize(20);
  ec->setFont(ecFont);
  ec->setStyleSheet("color: #b03020;");
  auto* title = new QHBoxLayout;
  title->addWidget(kalvano);
  title->addWidget(energy, 0, Qt::AlignBottom);
  title->addWidget(ec, 0, Qt::AlignBottom);
  title->addStretch(1);

  // The order of the rows sets the grid row and the number drawn on each tile: row r gets the
  // glyph r+1.
  const std::array<StepRow, 6> rows{{
      {MenuItem::projectinformation, MenuItem::Image1, "projectinformation", "Image1",
       "1. Project Information", QColor(0, 96, 160)},
      {MenuItem::weatherdata, MenuItem::Image2, "weatherdata", "Image2",
       "2. Weather Data Selection", QColor(0, 128, 128)},
      {MenuItem::economicsdata, MenuItem::Image3, "economicsdata", "Image3",
       "3. Economic Parameters", QColor(0, 128, 64)},
      {MenuItem::buildingsketch, MenuItem::Image4, "buildingsketch", "Image4",
       "4. Building Sketch Routine", QColor(160, 110, 0)},
      {MenuItem::zonedescription, MenuItem::Image5, "zonedescription", "Image5",
       "5. Zone Description Parameters", QColor(160, 60, 0)},
      {MenuItem::executerun, MenuItem::Image6, "executerun", "Image6",
       "6. Execute Energy Analysis", QColor(150, 0, 40)},
  }};
  auto* steps = new QGroupBox("  Main Menu", central);
  auto* grid = new QGridLayout(steps);
  QFont stepFont = central->font();
  stepFont.setPointSize(13);
  stepFont.setBold(true);
  int r = 0;
  for (const StepRow& row : rows) {
    // Pictures start without text; StepTile gives them their pixmap.
    auto* picture = new ClickLabel({}, steps);
    picture->setObjectName(row.pictureName);
    // The StepTile is a child of the picture, so it is deleted along with the picture.
    new StepTile(picture, row.colour, QString::number(r + 1));
    auto* caption = new ClickLabel(row.text, steps);
    caption->setObjectName(row.captionName);
    caption->setFont(stepFont);
    caption->ReachByKeyboard();
    grid->addWidget(picture, r, 0);
    grid->addWidget(caption, r, 1);
    // The city count sits in the third column of the weather row only; that column stretches, so
    // the steps stay on the left.
    if (row.caption == MenuItem::weatherdata) {
      cityCount_ = new QLabel(steps);
      cityCount_->setObjectName("citycount");
      grid->addWidget(cityCount_, r, 2);
    }
    Register(row.caption, caption);
    Register(row.picture, picture);
    // Steps 1 and 6 connect both caption and picture to the same handler. In steps 2 to 5 the
    // picture goes to an Image handler, which only calls the caption's handler.
    if (row.caption == MenuItem::projectinformation) {
      connect(caption, &ClickLabel::clicked, this, &mainmenu::projectinformation_Click);
      connect(picture, &ClickLabel::clicked, this, &mainmenu::projectinformation_Click);
    }
    if (row.caption == MenuItem::weatherdata) {
      connect(caption, &ClickLabel::clicked, this, &mainmenu::weatherdata_Click);
      connect(picture, &ClickLabel::clicked, this, &mainmenu::Image2_Click);
    }
    if (row.caption == MenuItem::economicsdata) {
      connect(caption, &ClickLabel::clicked, this, &mainmenu::economicsdata_Click);
      connect(picture, &ClickLabel::clicked, this, &mainmenu::Image3_Click);
    }
    if (row.caption == MenuItem::buildingsketch) {
      connect(caption, &ClickLabel::clicked, this, &mainmenu::buildingsketch_Click);
      connect(picture, &ClickLabel::clicked, this, &mainmenu::Image4_Click);
    }
    if (row.caption == MenuItem::zonedescription) {
      connect(caption, &ClickLabel::clicked, this, &mainmenu::zonedescription_Click);
      connect(picture, &ClickLabel::clicked, this, &mainmenu::Image5_Click);
    }
    if (row.caption == MenuItem::executerun) {
      connect(caption, &ClickLabel::clicked, this, &mainmenu::executerun_Click);
      connect(picture, &ClickLabel::clicked, this, &mainmenu::executerun_Click);
    }
    ++r;
  }
  grid->setColumnStretch(2, 1);

  auto* first = new QGroupBox("  First Time User?", central);
  auto* firstLayout = new QVBoxLayout(first);
  auto* picture1 = new ClickLabel("Retrieve a sample Kalvano project, SampleProject.inp", first);
  picture1->setObjectName("Picture1");
  auto* picture2 =
      new ClickLabel("Retrieve output results from any previous project, anyfile.ot1", first);
  picture2->setObjectName("Picture2");
  for (ClickLabel* picture : {picture1, picture2}) {
    picture->setFrameStyle(QFrame::Panel | QFrame::Raised);
    picture->setLineWidth(2);
    picture->setMargin(6);
    picture->ReachByKeyboard();
    firstLayout->addWidget(picture);
  }
  // Both first-time buttons are registered, so the enabling state switches them like the steps.
  Register(MenuItem::Picture1, picture1);
  connect(picture1, &ClickLabel::clicked, this, &mainmenu::Picture1_Click);
  Register(MenuItem::Picture2, picture2);
  connect(picture2, &ClickLabel::clicked, this, &mainmenu::Picture2_Click);

  auto* layout = new QVBoxLayout(central);
  layout->addLayout(title);
  layout->addWidget(steps);
  layout->addWidget(first);
  for (const char* hint :
       {"* Normal procedure=> Click the icons or the numbered items shown above.",
        "* Use the View Output pop-down menu to retrieve results of previous project.",
        "* Click the Sample Project button to load a sample project for execution."}) {
    layout->addWidget(new QLabel(QString::fromLatin1(hint), central));
  }
  layout->addStretch(1);
  return central;
}

void mainmenu::ApplyEnabling(const MenuEnabling& state) {
  enabling_ = state;
  // Controls that were never registered are null and fail both casts, so they are skipped.
  for (std::size_t i = 0; i < kMenuItemCount; ++i) {
    const auto item = static_cast<MenuItem>(i);
    const bool on = ShownEnabled(state, item);
    // QAction is tried first because menus are registered through their menuAction.
    if (auto* action = qobject_cast<QAction*>(controls_[i])) action->setEnabled(on);
    else if (auto* widget = qobject_cast<QWidget*>(controls_[i])) widget->setEnabled(on);
  }
}

void mainmenu::EnableItems(std::initializer_list<MenuItem> items) {
  MenuEnabling state = enabling_;
  // Items are only switched on here, never off; every other item keeps its state from enabling_.
  for (MenuItem item : items) state.Set(item, true);
  ApplyEnabling(state);
}

bool mainmenu::ControlEnabled(MenuItem item) const {
  QObject* control = Control(item);
  if (auto* action = qobject_cast<QAction*>(control)) return action->isEnabled();
  if (auto* widget = qobject_cast<QWidget*>(control)) return widget->isEnabled();
  // An item without a registered control reads as disabled here and as hidden in ControlVisible.
  return false;
}

bool mainmenu::ControlVisible(MenuItem item) const {
  QObject* control = Control(item);
  if (auto* action = qobject_cast<QAction*>(control)) return action->isVisible();
  // isHidden reflects the widget's own hidden flag, not whether its window is on screen.
  if (auto* widget = qobject_cast<QWidget*>(control)) return !widget->isHidden();
  return false;
}

bool mainmenu::event(QEvent* event) {
  // This runs on every activation, such as returning from a step window, so the menu reflects the
  // steps finished there.
  if (event->type() == QEvent::WindowActivate) Form_Activate();
  return QMainWindow::event(event);
}

void mainmenu::Form_Activate() {
  const model::ProjectModel& m = Model();
  std::error_code ec;
  // A failure to change the folder is held in ec and ignored.
  std::filesystem::current_path(m.AppDir, ec);
  setWindowTitle(FromLocal(MainMenuCaption(m.ProjectLoaded, m.ProjectFile)));
  ShowCityCount();
  CentreOnScreen(this);
  // OnActivation starts from the previous state and the step flags, so changes made by earlier
  // handlers carry forward.
  ApplyEnabling(OnActivation(enabling_, m.StepFlags));
}

void mainmenu::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The window is centred again after each resize, so it stays in the middle of the screen when
  // its size changes.
  CentreOnScreen(this);
}

void mainmenu::closeEvent(QCloseEvent* event) {
  // The close is always refused here; exititem_Click decides whether the program ends.
  event->ignore();
  exititem_Click();
}

void mainmenu::newitem_Click() {
  // The question is asked even when no step is done, unlike MayDropProject.
  Messages().beep();
  if (Messages().ask(kNewProjectQuestion, kNewProjectTitle, MsgIcon::Exclamation,
                     MsgButtons::YesNo) != MsgAnswer::Yes) {
    return;
  }
  model::ProjectModel& m = Model();
  try {
    model::NewProject(m);
  } catch (const model::FileError& error) {
    // The base folder is no longer at its name: the project stays as it was.
    ReportFileFault(error);
    return;
  }
  // Flags 1 to 5 are reset; slot 0 and any slot above 5 keep their values.
  for (int i = 1; i <= 5; ++i) m.StepFlags[static_cast<std::size_t>(i)] = 0;
  m.ResultsViewable = 0;
  setWindowTitle(FromLocal("-- " + m.ProjectFile));
  ApplyEnabling(OnNewProject(enabling_));
}

void mainmenu::projectinformation_Click() {
  model::ProjectModel& m = Model();
  // After a re-sketch, the orientation from the sketch replaces project item 7 unless the user has
  // edited it since.
  if (m.Resketched == 1 && m.OrientEdited == 0) m.ProjectData[7] = m.BldOrient;
  projectinfo& window = ProjectInfoWindow();
  for (int i = 0; i < model::kProjectItems; ++i) {
    // Until step 1 has been done, every box is shown empty.
    window.SetBoxText(i, m.StepFlags[1] == 0 ? std::string() : m.ProjectData[static_cast<std::size_t>(i)]);
  }
  // Item 3 is still filled in before step 1 when weather data has been entered.
  if (m.StepFlags[1] == 0 && m.WeatherEntered == 1) window.SetBoxText(3, m.ProjectData[3]);
  ShowModeless(&window);
}

void mainmenu::economicsdata_Click() { OpenWindow(window::economics); }

void mainmenu::Image3_Click() { economicsdata_Click(); }

// Indices 1 and 2 open the catalog with that index; 3 and above open the HVAC system types.
void mainmenu::dbase_Click(int index) {
  if (index >= 3) {
    OpenWindow(window::hvac);
  } else {
    OpenWindow(window::catalog, index);
  }
}

void mainmenu::EnableLaterSteps() {
  const model::ProjectModel& m = Model();
  if (m.ProjectLoaded == 1) {
    // A loaded project switches on the zone and run steps at once.
    EnableItems({MenuItem::zonedescription, MenuItem::Image5, MenuItem::runmenu,
                 MenuItem::Image6, MenuItem::executerun});
  }
  // Once step 4 is flagged, zone description is switched on as well.
  if (m.StepFlags[4] == 1) EnableItems({MenuItem::zonedescription, MenuItem::Image5});
}

void mainmenu::zonedescription_Click() {
  // The zone-name window opens only when ZoneEntry returns true.
  if (ZoneEntry(Model(), ZoneListGrid(), Messages())) OpenWindow(window::zonename);
}

void mainmenu::Image5_Click() { zonedescription_Click(); }

void mainmenu::weatherdata_Click() { OpenWindow(window::weather); }

void mainmenu::Image2_Click() { weatherdata_Click(); }

void mainmenu::buildingsketch_Click() {
  model::ProjectModel& m = Model();
  // Only on the first opening for a project that was not loaded is the building matrix filled from
  // the blank sketch. If the read or the commit fails, the fault is reported, NewSketch stays as
  // it was, and the sketch window does not open.
  if (m.SketchOpenCount == 0 && m.ProjectLoaded == 0) {
    try {
      model::AtomicFile copy = model::BuildingMatrixFile(m);
      copy.text(model::ReadWholeFile(model::AppPath(m, files::kBlankSketch)));
      copy.commit();
      m.NewSketch = 1;
    } catch (const model::FileError& error) {
      ReportFileFault(error);
      return;
    }
  }
  // A sketch that cannot be read has told why and changed nothing: the steps, the zones and
  // the run stay as they were.
  if (!OpenWindow(window::sketch)) return;
  // These run only once the sketch window has opened: step 4 is marked, the orientation-edit mark
  // is reset, every zone is marked unopened, and zone grid rows 1 onward are cleared while row 0
  // is kept.
  m.StepFlags[4] = 1;
  m.OrientEdited = 0;
  for (int z = 1; z <= model::kMaxZones; ++z) m.ZoneOpened[static_cast<std::size_t>(z)] = 0;
  ZoneGrid& grid = ZoneListGrid();
  for (int row = 1; row < kZoneGridRows; ++row) grid.cells[static_cast<std::size_t>(row)] = {};
  ApplyEnabling(OnSketchOpened(enabling_));
  m.Resketched = 1;
  // The count stops at INT16_MAX instead of wrapping; once it is above zero, the blank-sketch copy
  // above is skipped.
  if (m.SketchOpenCount < INT16_MAX) ++m.SketchOpenCount;
}

void mainmenu::Image4_Click() { buildingsketch_Click(); }

// With no step done, the current project is dropped without asking.
bool mainmenu::MayDropProject() {
  if (!AnyStepDone(Model().StepFlags)) return true;
  Messages().beep();
  return Messages().ask(kNewProjectQuestion, kNewProjectTitle, MsgIcon::Exclamation,
                        MsgButtons::YesNo) == MsgAnswer::Yes;
}

void mainmenu::retrieveitem_Click() {
  if (!MayDropProject()) return;
  oldfileform& dialog = RetrieveDialog();
  ShowBlocking(&dialog, this);
  // Listed once shown, so that a folder gone since is told over the dialog.
  dialog.ListAfresh();
  dialog.StartEmpty();
}

void mainmenu::Picture1_Click() {
  if (!MayDropProject()) return;
  SampleFileForm& dialog = SampleDialog();
  ShowBlocking(&dialog, this);
  dialog.StartEmpty();
}

void mainmenu::saveinput_Click() {
  model::ProjectModel& m = Model();
  // A refusal shows its own text and title and opens nothing; RunType is then left unchanged.
  if (const std::optional<SaveRefusal> refusal = SaveRefused(m)) {
    return Messages().show(refusal->text, refusal->title, MsgIcon::Exclamation);
  }
  m.RunType = 0;
  ShowBlocking(&SaveDialog(), this);
}

void mainmenu::executerun_Click() { ShowRunOptions(); }

void mainmenu::runenergy_Click(int index) {
  model::ProjectModel& m = Model();
  // RunDispatch returns the one step to take for this run index, and the switch carries it out.
  const RunDecision d = RunDispatch(m, index, Messages());
  switch (d.step) {
    case RunStep::Nothing:
      break;
    case RunStep::RunWindow:
      // The project header is read again only when the decision asks for it.
      if (d.readHeader) model::ReadProjectHeader(m);
      ShowRunWindow();
      break;
    case RunStep::SaveInput: {
      saveinputform& dialog = SaveDialog();
      // The picker is narrowed to .inp files and refreshed before the dialog shows, so its list is
      // current.
      dialog.Picker()->SetPattern("*.inp");
      dialog.Picker()->Refresh();
      ShowBlocking(&dialog, this);
      break;
    }
    case RunStep::SaveOutput:
      // The prompt and file pattern come from the decision.
      SaveOutputDialog().Open(d.prompt, d.pattern, true, this);
      break;
  }
}

void mainmenu::exititem_Click() {
  // What an open window holds and its OK has not stored is not dropped without a word.
  if (!ExitPassesEditingWindows()) return;
  const model::ProjectModel& m = Model();
  warning& dialog = ExitDialog();
  // The current text of Label2 is passed in as well, so ExitQuestion can take it into account.
  const ExitLabels labels = ExitQuestion(m.InputSaved, m.ProjectLoaded, m.LastProjectFile,
                                         ToLocal(dialog.Label2()->text()));
  dialog.Label1()->setText(Latin1(labels.first));
  // The project file is named whole, a long name on lines broken at its folder separators.
  dialog.Label2()->setText(FromLocal(model::NamesWrapped(labels.second)));
  // The program waits for the answer: a later "No" ends it, so no work may begin and no
  // input change behind the question meanwhile, in the menu or in any other window.
  ShowWaitedFor(&dialog, this);
}

void mainmenu::contentitem_Click() { ShowContent(); }

void mainmenu::ShowHelpItem(MenuItem item) {
  for (const HelpItem& help : HelpMenuItems()) {
    // Every matching entry is shown, and an item with no entry does nothing. The false return of
    // ShowHelpFile is not used, because the fault has already been reported there.
    if (help.item == item) ShowHelpFile(help.file, std::string(help.caption));
  }
}

void mainmenu::introductionitem_Click() { ShowHelpItem(MenuItem::introductionitem); }
void mainmenu::learningitem_Click() { ShowHelpItem(MenuItem::learningitem); }
void mainmenu::Licenseitem_Click() { ShowHelpItem(MenuItem::Licenseitem); }
void mainmenu::aboutitem_Click() { ShowHelpItem(MenuItem::aboutitem); }

// TableItem, ChartItem and ViewItem turn the menu index and the model state into a ViewAction.
void mainmenu::Table_Click(int index) { RunViewAction(TableItem(Model(), index)); }

void mainmenu::graph_Click(int index) { RunViewAction(ChartItem(Model(), index)); }

void mainmenu::view_Click(int index) { RunViewAction(ViewItem(Model(), index)); }

// The second first-time button does the same as Retrieve Previous Output File.
void mainmenu::Picture2_Click() { view_Click(12); }

void mainmenu::RunViewAction(const ViewAction& action) {
  // Any failure here, outside the report readers (which report their own), gives the one
  // message of the menu and no window.
  bool opened = true;
  try {
    switch (action.kind) {
      case ViewAction::kNothing:
        // kNothing returns before the check below, so it shows no message.
        return;
      case ViewAction::kTable:
        // For tables and charts, opened is true whenever an opener is registered, decided before
        // OpenWindow is called.
        opened = HasWindowOpener(window::tabular);
        OpenWindow(window::tabular, TabularArgFor(action.index));
        break;
      case ViewAction::kChart:
        opened = HasWindowOpener(window::graphs);
        OpenWindow(window::graphs, action.index);
        break;
      case ViewAction::kPicker:
        opened = ViewOutputPicker().Open(true);
        break;
      case ViewAction::kPickerAsIs:
        opened = ViewOutputPicker().Open(false);
        break;
      case ViewAction::kAskSaveFirst:
        // An unsaved run offers to save first; answering No goes to the output picker instead.
        if (Messages().ask(kUnsavedRunQuestion, kUnsavedRunTitle, MsgIcon::Exclamation,
                           MsgButtons::YesNo) == MsgAnswer::Yes) {
          opened = OpenWindow(window::saveoutput, kSaveOutputReports);
        } else {
          opened = ViewOutputPicker().Open(true);
        }
        break;
    }
  } catch (const std::exception&) {
    // Any standard exception ends in the same message as a failed open.
    opened = false;
  }
  if (!opened) {
    Messages().beep();
    Messages().show(kOutputMissing, kOutputMissingTitle, MsgIcon::Exclamation);
  }
}

}  // namespace kalvano::shell
