/*
 * Builds and drives the one tabular report window: eleven view and action buttons, plus paging,
 * save and chart buttons, above a read-only page in a fixed-pitch font. A view button maps through
 * kViewChoice to ShowTableChoice, and ShowView copies the TabView it returns into the page, the
 * caption and the button states. Next and Previous go through PageClick with the current caption
 * and the shared paging_ state. The window lives behind a guarded pointer: TabularViewer creates
 * it on first use, and UnloadTabularViewer deletes it when the user goes back to the main menu or
 * opens the charts.
 */
#include "frontend/reports/tabular.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "frontend/reports/hourly.h"
#include "frontend/reports/tabprint.h"
#include "frontend/shell/mainmenu.h"
#include "frontend/shell/messagebox.h"
#include "frontend/shell/openers.h"
#include "frontend/shell/run/saveoutput.h"
#include "frontend/shell/session.h"
#include "frontend/shell/widgets.h"
#include "frontend/shell/windowing.h"

namespace kalvano::reports {

namespace {

// Qt nulls a QPointer when its widget is destroyed, so a deleted viewer reads as not loaded here.
QPointer<tabular>& TheViewer() {
  static QPointer<tabular> viewer;
  return viewer;
}

// The tabular choice (1..8) of each view button; 0 for the action buttons.
constexpr std::array<int, 11> kViewChoice{1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 8};

}  // namespace

tabular::tabular(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("tabular");
  // Captions are indexed by button number. The views are 0 to 6 and 10; 7 prints, 8 goes back to
  // the main menu, and 9 opens the hourly output.
  static constexpr std::array<const char*, 11> kCaptions{
      "Project Data", "Zone Data",  "Summaries",     "HVAC Design",   "Peak Profiles",
      "Cost Analysis", "Weather",   "Print ...",     "Main Menu",     "Hourly Output",
      "Space Comfort"};
  for (int i = 0; i < 11; ++i) {
    auto* button = new QPushButton(kCaptions[static_cast<std::size_t>(i)], this);
    button->setObjectName(QString("Summary(%1)").arg(i));
    connect(button, &QPushButton::clicked, this, [this, i] { Summary_Click(i); });
    summary_[static_cast<std::size_t>(i)] = button;
  }
  shell::EscapeClicks(summary_[8]);  // Main Menu
  next_ = new QPushButton("Next >>", this);
  next_->setObjectName("zone(1)");
  previous_ = new QPushButton("<< Previous", this);
  previous_->setObjectName("zone(2)");
  save_ = new QPushButton("Save Output", this);
  save_->setObjectName("save(9)");
  graphical_ = new QPushButton("Graphical", this);
  graphical_->setObjectName("graphical");
  connect(next_, &QPushButton::clicked, this, [this] { zone_Click(1); });
  connect(previous_, &QPushButton::clicked, this, [this] { zone_Click(2); });
  connect(save_, &QPushButton::clicked, this, [this] { save_Click(9); });
  connect(graphical_, &QPushButton::clicked, this, &tabular::graphical_Click);

  text1_ = new QPlainTextEdit(this);
  text1_->setObjectName("Text1");
  text1_->setReadOnly(true);  // typing changes nothing
  text1_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text1_->setFont(shell::FixedPitchFont(8.25));
  label2_ = new QLabel(this);
  label2_->setObjectName("Label2");

  auto* buttons = new QGridLayout;
  // Space Comfort (index 10) takes column 7, right after Weather, so all eight view buttons fill
  // row 0 in order.
  for (int i : {0, 1, 2, 3, 4, 5, 6, 10}) buttons->addWidget(Summary(i), 0, i == 10 ? 7 : i);
  buttons->addWidget(previous_, 1, 0);
  buttons->addWidget(next_, 1, 1);
  buttons->addWidget(Summary(7), 1, 2);
  buttons->addWidget(Summary(9), 1, 3);
  buttons->addWidget(graphical_, 1, 4);
  buttons->addWidget(save_, 1, 5);
  buttons->addWidget(Summary(8), 1, 6);
  buttons->addWidget(label2_, 1, 7);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(text1_, 1);
  // The paging buttons start off; only a TabView that sets next or previous turns them on.
  next_->setEnabled(false);
  previous_->setEnabled(false);
}

void tabular::Form_Load() {
  const model::ProjectModel& m = shell::Model();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // For example, a 1920 by 1080 available area gives a width of min(1920, 1632 + 96) = 1728 and
    // a height of 918.
    resize(std::min(area.width(), static_cast<int>(area.width() * 0.85) + 96),
           static_cast<int>(area.height() * 0.85));
  }
  shell::CentreOnScreen(this);
  // The hourly button works only when the model's HourlyOutput is 1; each Summary_Click applies
  // the same rule again.
  Summary(9)->setEnabled(m.HourlyOutput == 1);
  // The chart and save buttons are enabled only when the shell has an opener for that window.
  graphical_->setEnabled(shell::HasWindowOpener(shell::window::graphs));
  save_->setEnabled(shell::HasWindowOpener(shell::window::saveoutput));
  label2_->setText(shell::FromLocal(m.OutputFile));
  paging_.ComfortPageIndex = 0;
}

void tabular::Form_Activate() { label2_->setText(shell::FromLocal(shell::Model().OutputFile)); }

bool tabular::event(QEvent* event) {
  // Each activation refreshes the output-file label from the model, not just the first load.
  if (event->type() == QEvent::WindowActivate) Form_Activate();
  return QWidget::event(event);
}

void tabular::closeEvent(QCloseEvent* event) {
  // The viewer unloads itself when it goes back to the main menu.
  event->ignore();
  // If the user cancels, or chooses to save first, BackToMainMenu returns false and the window
  // stays open.
  BackToMainMenu();
}

void tabular::ShowView(const TabView& view) {
  // Only a view that produced a page replaces page_, the text and the caption. A failed view keeps
  // the old page, but its optional button states still apply.
  if (view.shown) {
    page_ = view.text;
    text1_->setPlainText(shell::DisplayText(view.text));
    setWindowTitle(shell::FromLocal(view.caption));
  }
  // An unset optional leaves that button as it was.
  if (view.next) next_->setEnabled(*view.next);
  if (view.previous) previous_->setEnabled(*view.previous);
  if (view.enableViews) EnableViews();
}

void tabular::EnableViews() {
  // Only the seven buttons 0 to 6 are enabled here; Space Comfort (10) is left unchanged.
  for (int i = 0; i <= 6; ++i) Summary(i)->setEnabled(true);
}

void tabular::Summary_Click(int index) {
  model::ProjectModel& m = shell::Model();
  for (QPushButton* button : summary_) button->setEnabled(true);
  // The clicked button is the only one left off, so it marks the current view or action.
  Summary(index)->setEnabled(false);
  if (m.HourlyOutput != 1) Summary(9)->setEnabled(false);
  // Of the view buttons, only Zone Data, Weather and Space Comfort start with Next enabled, and
  // Previous always starts off.
  next_->setEnabled(index == 1 || index == 6 || index == 10);
  previous_->setEnabled(false);

  // For example, index 10 maps to choice 8 and index 6 to choice 7. Indexes 7, 8 and 9 map to 0
  // and fall through to the branches below.
  if (const int choice = kViewChoice[static_cast<std::size_t>(index)]; choice != 0) {
    ShowView(ShowTableChoice(m, paging_, choice, shell::Messages()));
  } else if (index == 7) {
    // Prints page_, the raw text last shown, using a PDF path under the program's folder.
    PrintWithDialog(page_, model::AppPath(m, "temp/tabular.pdf"), this);
  } else if (index == 8) {
    BackToMainMenu();
  } else if (index == 9) {
    // The viewer is only hidden, not unloaded, while the hourly window is shown.
    hide();
    shell::ShowModeless(&HourlyWindow());
  }
}

bool tabular::BackToMainMenu() {
  const model::ProjectModel& m = shell::Model();
  // The question is asked only when results exist and OutputSaved is 0.
  if (m.ResultsExist == 1 && m.OutputSaved == 0) {
    const shell::MsgAnswer answer =
        shell::Messages().ask(kUnsavedResultsText, kUnsavedResultsTitle,
                              model::MsgIcon::Information, shell::MsgButtons::YesNoCancel);
    if (answer == shell::MsgAnswer::Yes) {
      // Main Menu was disabled by its own click, so it is enabled again for a later attempt after
      // the save.
      Summary(8)->setEnabled(true);
      OpenSaveOutput();
      return false;
    }
    // Cancel, or any answer other than No, keeps the viewer as it is.
    if (answer != shell::MsgAnswer::No) return false;
  }
  text1_->clear();
  page_.clear();
  paging_.ComfortPageIndex = 0;
  shell::ShowModeless(&shell::MainMenu());
  UnloadTabularViewer();
  return true;
}

void tabular::zone_Click(int index) {
  // Passes the current caption back in local text; index 1 means forward, anything else backward.
  ShowView(PageClick(shell::Model(), paging_, shell::ToLocal(windowTitle()), index == 1,
                     shell::Messages()));
}

void tabular::save_Click(int /*index*/) {
  // Save Output stays off until SaveOutputEnded turns it back on.
  save_->setEnabled(false);
  OpenSaveOutput();
  update();
}

void tabular::OpenSaveOutput() {
  // From a results window the dialog's "Run" is disabled; the end of the save, saved or
  // cancelled, gives this window its "Main Menu", "Print ..." and "Save Output" back.
  if (!shell::OpenWindow(shell::window::saveoutput, 1) || !shell::SaveOutputDialogExists()) return;
  for (auto ended : {&shell::saveoutform::cancelled, &shell::saveoutform::saved}) {
    // Qt::UniqueConnection stops repeated saves from connecting SaveOutputEnded to the same dialog
    // signal more than once.
    connect(&shell::SaveOutputDialog(), ended, this, &tabular::SaveOutputEnded, Qt::UniqueConnection);
  }
}

void tabular::SaveOutputEnded() {
  Summary(7)->setEnabled(true);
  Summary(8)->setEnabled(true);
  save_->setEnabled(true);
}

void tabular::graphical_Click() {
  // The viewer is unloaded only when the charts window actually opened.
  if (!shell::OpenWindow(shell::window::graphs, shell::kGraphEnergyBreakdown)) return;
  UnloadTabularViewer();
}

tabular& TabularViewer() {
  QPointer<tabular>& viewer = TheViewer();
  if (viewer.isNull()) {
    viewer = new tabular;
    // Form_Load runs once per created window, so sizing and the comfort page reset happen again
    // after each unload.
    viewer->Form_Load();
  }
  return *viewer;
}

bool TabularViewerLoaded() { return !TheViewer().isNull(); }

void UnloadTabularViewer() {
  QPointer<tabular>& viewer = TheViewer();
  if (viewer.isNull()) return;
  viewer->hide();
  // deleteLater is used because the callers run inside the viewer's own slots. The pointer is
  // cleared at once, so TabularViewerLoaded reports false right away.
  viewer->deleteLater();
  viewer = nullptr;
}

void ShowTabularViewer() { shell::ShowModeless(&TabularViewer()); }

bool OpenTabularViewer(int view) {
  // The registry's numbering has the comfort pages where the tabular choices have the weather.
  const int tableChoice = view == shell::kTabularComfortPages ? 8
                          : view == shell::kTabularWeather    ? 7
                                                              : view;
  // This is checked before TabularViewer can create the window, so a viewer made only for a view
  // that then fails is unloaded again.
  const bool loaded = TabularViewerLoaded();
  tabular& viewer = TabularViewer();
  // A view of 0 runs no table and just shows the viewer.
  if (view != 0) {
    // A view from outside starts with the paging buttons off; a paged view sets them.
    viewer.zone(1)->setEnabled(false);
    viewer.zone(2)->setEnabled(false);
    const TabView shown = ShowTableChoice(shell::Model(), viewer.Paging(), tableChoice, shell::Messages());
    viewer.ShowView(shown);
    // When the view fails and the viewer is hidden, the function returns false. A viewer already
    // on screen is shown again with its old page.
    if (!shown.shown && !viewer.isVisible()) {
      if (!loaded) UnloadTabularViewer();
      return false;
    }
  }
  ShowTabularViewer();
  return true;
}

}  // namespace kalvano::reports
