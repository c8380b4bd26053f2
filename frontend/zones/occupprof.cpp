/*
 * The use-profile picker window for one use kind: the constructor builds the edit menu, a grid of
 * name labels and hourly value boxes under an hour header, a scroll bar and the OK and Undo
 * buttons. Load copies the kind's marks and values from the model into the window's held copies
 * and keeps a second copy as opened. Each box edit is carried into the held values of the profile
 * its row shows, so they follow the list as it scrolls. OK checks and asks, then stores the held
 * profiles into the model, unloads the window and refreshes the zone window. OpenOccupProf calls
 * Load before Form_Activate, which shows what Load took.
 */
#include "frontend/zones/occupprof.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "frontend/model/helpers.h"
#include "frontend/shell/editwatch.h"
#include "frontend/shell/messagebox.h"
#include "frontend/shell/session.h"
#include "frontend/shell/widgets.h"
#include "frontend/shell/windowing.h"
#include "frontend/zones/zoneform.h"

namespace kalvano::zones {

namespace {

using shell::FromLocal;
using shell::Latin1;

// Turns a row or profile number into an std::array index; the arrays keep index 0 unused, so
// numbers run from 1.
constexpr std::size_t At(int i) { return static_cast<std::size_t>(i); }

constexpr std::string_view kInvalidProfile =
    "The profile you selected has an invalid entry or an insufficient number of values. "
    "Please make necessary corrections";
constexpr std::string_view kNotSelected =
    "The profile you have just edited is not selected.  Save the new data before leaving?";
// Two runs of twelve hours, each three characters wide, so that in the fixed-pitch font every hour
// stands over one value of the box.
constexpr const char* kHours =
    " 1  2  3  4  5  6  7  8  9 10 11 12  1  2  3  4  5  6  7  8  9 10 11 12";

// Design sizes, in pixels at 15 twips a pixel.
constexpr int kWindowWidth = 662;
constexpr int kWindowHeight = 493;
// A floor only: the constructor widens the names and values to fit the font.
constexpr int kNameWidth = 123;
constexpr int kValueWidth = 503;

// OK colours a value box's text: red while it asks about the row, black once the row is saved or
// refused, white once its new values are dropped.
const QColor kRedText(255, 0, 0);
const QColor kBlackText(0, 0, 0);
const QColor kWhiteText(255, 255, 255);

// The box text as Latin-1 bytes, the encoding the held values are shown with through Latin1.
std::string Bytes(const QLineEdit* box) { return box->text().toLatin1().toStdString(); }

}  // namespace

occupprof::occupprof(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("occupprof");
  shell::EscapeCloses(this);  // stores nothing, as the close box
  shell::WatchEdits(this, [this] { return HoldsChanges(); });
  auto* bar = new QMenuBar(this);
  edit_ = AddPickerEditMenu(bar, "editmenu", this);

  auto* outer = new QVBoxLayout(this);
  outer->setMenuBar(bar);
  // Fixed pitch, so that 24 values line up under the hour header.
  const QFont fixed = shell::FixedPitchFont();
  const QFontMetrics fm(fixed);
  // At least the design width, or enough for 100 zeros plus an 8-pixel margin if the font is
  // wider.
  const int valueWidth = std::max(kValueWidth, fm.horizontalAdvance(QString(100, '0')) + 8);
  const int rowHeight = std::max(16, fm.height() + 4);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(0);
  // The hours stand over the values of the first row.
  label1_ = AddHourHeader(grid, Latin1(kHours), fixed, this);
  // The names are as wide as the longest building-type name.
  const QFontMetrics nameMetrics(font());
  // A building-type name measuring 150 pixels widens every name label to 158; names narrower than
  // the design width leave it at 123.
  int nameWidth = kNameWidth;
  for (const std::string& typeName : shell::Model().BldTypeName) {
    nameWidth = std::max(nameWidth, nameMetrics.horizontalAdvance(Latin1(typeName)) + 8);
  }
  // Each lambda captures its own row number, so a click or change tells the handler which of the
  // rows it came from.
  for (int i = 1; i <= kUsePickerRows; ++i) {
    auto* name = new shell::ClickLabel(QString(), this);
    name->setObjectName(QString("occ(%1)").arg(i));
    name->setFixedSize(nameWidth, rowHeight);
    occ_[At(i)] = name;
    text1_[At(i)] = AddValueRow(grid, i, name, fixed, QSize(valueWidth, rowHeight), this,
                                [this, i] { occ_Click(i); }, [this, i] { Text1_Change(i); });
  }
  label1_->Follow(Text1(1));
  profscroll_ = new QScrollBar(Qt::Vertical, this);
  profscroll_->setObjectName("profscroll");
  // The value is the list offset: ProfileOfRow adds it to the row, so at offset 3 row 1 shows
  // profile 4.
  profscroll_->setRange(0, kMaxListOffset);
  profscroll_->setSingleStep(1);
  profscroll_->setPageStep(5);
  // Tab reaches it after the rows: the arrow keys then bring the other profiles into view.
  profscroll_->setFocusPolicy(Qt::TabFocus);
  // Form_Activate blocks this signal when it resets the bar, so that reset does not repaint the
  // rows through profscroll_Change.
  connect(profscroll_, &QScrollBar::valueChanged, this, [this](int) { profscroll_Change(); });
  grid->addWidget(profscroll_, 2, 2, kUsePickerRows, 1);
  outer->addLayout(grid);

  shell::AddCentredButtons(outer, this,
                           {{&okey_, "okey", "OK", [this] { okey_Click(); }},
                            {&undo_, "undo", "Undo Last", [this] { Undo_Click(); }}});

  adjustSize();
  // The window is never smaller than its design size, even where the laid-out widgets need less.
  resize(std::max(width(), kWindowWidth), std::max(height(), kWindowHeight));
  shell::CentreOnScreen(this);
}

void occupprof::PaintRow(int row, RowColour colour) { zones::PaintRow(occ(row), Text1(row), colour); }

// A kind outside 1..4 keeps the window's previous kind, 1 at first.
void occupprof::Load() {
  model::ProjectModel& m = shell::Model();
  if (m.ZoneEdit.ProfPickerKind >= 1 && m.ZoneEdit.ProfPickerKind <= 4) {
    windowKind_ = m.ZoneEdit.ProfPickerKind;
  }
  const model::ProfileKindRef p = model::ProfileKind(m, windowKind_);
  marks_ = p.marks;
  values_ = p.values;
  const int type = m.BldTypeNo;
  // The building type's mark is set before the opened copies are taken, so HoldsChanges does not
  // count it as a change.
  if (type >= 1 && type <= kUseProfiles && !WouldExceedProfileLimit(marks_, windowKind_, type)) {
    marks_[At(type)] = ProfileMark(type);
  }
  openedMarks_ = marks_;
  openedValues_ = values_;
  openedPick_ = m.ZoneEdit.PickerProfileNo;
}

// The pick counts only once a row was picked and not undone since.
bool occupprof::HoldsChanges() const {
  return marks_ != openedMarks_ || values_ != openedValues_ ||
         (selRow_ != 0 && noPick_ == 0 && shell::Model().ZoneEdit.PickerProfileNo != openedPick_);
}

bool occupprof::Edited(int j) const { return values_[At(j)] != openedValues_[At(j)]; }

void occupprof::Form_Activate() {
  const model::ProjectModel& m = shell::Model();
  // Each profile's shared-profile warning can show once more after each return to the window.
  warned_.fill(0);
  for (int i = 1; i <= kUsePickerRows; ++i) {
    occ(i)->setText(Latin1(m.BldTypeName[At(i)]));
    ShowValues(Text1(i), Latin1(values_[At(i)]));
    // Rows of unused profiles are drawn plain, so that no highlight of a scrolled list stays
    // on a row that now shows another profile. The building type's profile is used, unless
    // the kind had no room left for it.
    const bool used = IsMarked(marks_, i) ||
                      (i == m.BldTypeNo && !WouldExceedProfileLimit(marks_, windowKind_, i));
    PaintRow(i, used ? RowColour::Yellow : RowColour::Plain);
  }
  listOffset_ = 0;
  // Without the blocker, setValue would run profscroll_Change and repaint unused rows white
  // instead of plain.
  const QSignalBlocker block(profscroll_);
  profscroll_->setValue(0);
}

void occupprof::profscroll_Change() {
  const model::ProjectModel& m = shell::Model();
  listOffset_ = profscroll_->value();
  for (int i = 1; i <= kUsePickerRows; ++i) {
    const int j = ProfileOfRow(i);
    occ(i)->setText(Latin1(m.BldTypeName[At(j)]));
    ShowValues(Text1(i), Latin1(values_[At(j)]));
    // Unmarked rows are painted white here, plain in Form_Activate; a highlighted row that was not
    // marked loses its highlight on scrolling.
    PaintRow(i, IsMarked(marks_, j) ? RowColour::Yellow : RowColour::White);
  }
}

void occupprof::occ_Click(int index) {
  model::ProjectModel& m = shell::Model();
  const int j = ProfileOfRow(index);
  // A profile that would exceed the kind's limit is refused before anything changes.
  if (WouldExceedProfileLimit(marks_, windowKind_, j)) {
    shell::Messages().show(kProfileLimitText, kSelectProfileTitle, model::MsgIcon::Exclamation);
    return;
  }
  selRow_ = index;
  PaintRow(index, RowColour::Yellow);
  // The pick goes into the model at once, unlike the values, which wait for OK.
  m.ZoneEdit.PickerProfileNo = static_cast<int16_t>(j);
  noPick_ = 0;
  marks_[At(j)] = ProfileMark(j);
}

// The row the edit menu's copy, cut and paste act on; 0 until a box is clicked.
void occupprof::Text1_MouseDown(int index) { editRow_ = index; }

void occupprof::WarnOnce(int row) {
  const int j = ProfileOfRow(row);
  // The profile is flagged warned even when its row is not highlighted, so highlighting it later
  // gives no warning until the next activation.
  if (IsYellow(Text1(row)) && warned_[At(j)] == 0) model::WarnSharedProfile(shell::Messages());
  warned_[At(j)] = 1;
}

void occupprof::CarryToHeld(int row) { values_[At(ProfileOfRow(row))] = Bytes(Text1(row)); }

void occupprof::Text1_Click(int index) { WarnOnce(index); }

char occupprof::Text1_KeyPress(int index, char key) {
  WarnOnce(index);
  // Every key warns first; a refused key shows a message and returns 0, so it never reaches the
  // box.
  if (AcceptedValueKey(key)) return key;
  model::RefuseNotNumeric(shell::Messages());
  return 0;
}

void occupprof::Text1_Change(int index) { CarryToHeld(index); }

void occupprof::copy_Click() {
  if (editRow_ != 0) clip_.Copy(Text1(editRow_));
}

void occupprof::cut_Click() {
  if (editRow_ == 0) return;
  // Cut and paste change the text from code, so the held values are updated here.
  clip_.Cut(Text1(editRow_));
  CarryToHeld(editRow_);
}

void occupprof::paste_Click() {
  if (editRow_ == 0) return;
  clip_.Paste(Text1(editRow_));
  CarryToHeld(editRow_);
}

// selRow_ is a row, so after scrolling Undo restores whichever profile that row now shows, from
// the model's undo copy.
void occupprof::Undo_Click() {
  if (selRow_ != 0) {
    // The row's values as the window opened with them, in the box and in what it holds.
    ShowValues(Text1(selRow_),
               Latin1(shell::Model().ZoneEdit.ProfUndoCopy[At(ProfileOfRow(selRow_))]));
    CarryToHeld(selRow_);
    PaintRow(selRow_, RowColour::Plain);
  }
  // Set even with no row selected, so HoldsChanges ignores the pick and the zone refresh receives
  // it.
  noPick_ = 1;
}

bool occupprof::CheckProfiles() {
  for (int j = 1; j <= kUseProfiles; ++j) {
    // Maps the profile back to its row: at offset 5, profile 7 is row 2; profiles out of view get
    // a row outside 1..kUsePickerRows.
    const int row = j - listOffset_;
    const bool shownYellow = row >= 1 && row <= kUsePickerRows && IsYellow(Text1(row));
    if (!shownYellow && marks_[At(j)].empty()) continue;
    // A highlighted shown row is checked by its box text, any other marked profile by its held
    // values.
    const std::string text = shownYellow ? Bytes(Text1(row)) : values_[At(j)];
    if (ValidProfileText(text, ProfileRule::UseProfile)) continue;
    shell::Messages().beep();
    shell::Messages().show(kInvalidProfile, "Error...", model::MsgIcon::None);
    return false;
  }
  return true;
}

void occupprof::okey_Click() {
  model::ProjectModel& m = shell::Model();
  shell::MessageBoxes& boxes = shell::Messages();
  const int kind = windowKind_;
  if (!CheckProfiles()) return;

  // The profiles this OK leaves marked: those marked already and those of highlighted rows.
  const auto markedAfter = [&] {
    int n = MarkedProfileCount(marks_, kind);
    for (int i = 1; i <= kUsePickerRows; ++i) {
      if (IsYellow(Text1(i)) && marks_[At(ProfileOfRow(i))].empty()) ++n;
    }
    return n;
  };
  std::vector<int> savedRows;
  for (int i = 1; i <= kUsePickerRows; ++i) {
    const int j = ProfileOfRow(i);
    // Only edited profiles whose rows are not highlighted are asked about.
    if (!Edited(j) || IsYellow(Text1(i))) continue;
    SetTextColour(Text1(i), kRedText);
    const shell::MsgAnswer answer = boxes.ask(kNotSelected, kSelectProfileTitle,
                                              model::MsgIcon::Exclamation,
                                              shell::MsgButtons::YesNo);
    if (answer == shell::MsgAnswer::Yes && marks_[At(j)].empty() &&
        markedAfter() >= kProfilesPerKind) {
      // Saving it would give the kind a 21st profile: the OK is refused, the row stays as
      // it was, and the next OK asks again.
      SetTextColour(Text1(i), kBlackText);
      boxes.show(kProfileLimitText, kSelectProfileTitle, model::MsgIcon::Exclamation);
      return;
    }
    if (answer == shell::MsgAnswer::Yes) {
      SetTextColour(Text1(i), kBlackText);
      PaintRow(i, RowColour::Yellow);
      m.ZoneEdit.PickerProfileNo = static_cast<int16_t>(j);
      savedRows.push_back(i);
      continue;
    }
    // The new values are not saved: the profile keeps those the window opened with.
    SetTextColour(Text1(i), kWhiteText);
    ShowValues(Text1(i), Latin1(openedValues_[At(j)]));
    CarryToHeld(i);
  }
  // A profile saved by that answer is checked like the others before it is stored.
  for (int i : savedRows) {
    if (ValidProfileText(Bytes(Text1(i)), ProfileRule::UseProfile)) continue;
    boxes.beep();
    boxes.show(kInvalidProfile, "Error...", model::MsgIcon::None);
    return;
  }
  // Only new marks are refused: a project that holds more already can still be stored.
  if (markedAfter() > std::max(kProfilesPerKind, MarkedProfileCount(marks_, kind))) {
    boxes.show(kProfileLimitText, kSelectProfileTitle, model::MsgIcon::Exclamation);
    return;
  }
  // Highlighted rows become marked, and their box text becomes the profile's values.
  for (int i = 1; i <= kUsePickerRows; ++i) {
    if (!IsYellow(Text1(i))) continue;
    const int j = ProfileOfRow(i);
    marks_[At(j)] = ProfileMark(j);
    values_[At(j)] = Bytes(Text1(i));
  }
  // What the window holds becomes the project's.
  const model::ProfileKindRef p = model::ProfileKind(m, kind);
  p.marks = marks_;
  p.values = values_;
  // Flags the kind as edited in the model.
  m.ProfKindEdited[At(kind)] = 1;
  for (int i = 1; i <= kUsePickerRows; ++i) {
    Text1(i)->clear();
    PaintRow(i, RowColour::Plain);
  }
  // Read before UnloadOccupProf, which unloads this window.
  const int16_t noPick = noPick_;
  UnloadOccupProf();
  // The zone window is refreshed only when it is open.
  if (zoneform* zone = ZoneFormWindow(); zone != nullptr) {
    zone->RefreshZoneForm(UseProfileField(kind), noPick);
  }
}

bool occupprof::eventFilter(QObject* watched, QEvent* event) {
  // The value rows' filter handles the event first; only events it leaves go to QWidget.
  return FilterValueRows(*this, text1_, watched, event) || QWidget::eventFilter(watched, event);
}

bool occupprof::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && ReturnsFromOwnWindow(this)) Form_Activate();
  return QWidget::event(event);
}

void occupprof::closeEvent(QCloseEvent* event) {
  // Closed from the window manager: nothing is stored.
  event->accept();
  // The single-picker holder is told this window closed.
  OnePicker<occupprof>::Closed(this);
}

void OpenOccupProf() {
  const model::ProjectModel& m = shell::Model();
  const int kind = m.ZoneEdit.ProfPickerKind;
  // Kinds outside 1..4 open nothing.
  if (kind < 1 || kind > 4) return;
  FollowWindowFocus();
  auto* window = OnePicker<occupprof>::Open();
  window->setWindowTitle(FromLocal(std::string(UseProfileTitle(kind)) + " -- " + m.ProjectFile));
  window->Load();
  window->Form_Activate();
  shell::ShowModeless(window);
}

occupprof* OccupProfWindow() { return OnePicker<occupprof>::Window(); }

void UnloadOccupProf() { OnePicker<occupprof>::Unload(); }

}  // namespace kalvano::zones
