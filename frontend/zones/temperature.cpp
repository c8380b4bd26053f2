/*
 * Builds the temperature-profile picker: twelve rows of a clickable profile name and a 24-value
 * box under an hour header, filled once by LoadRows from TemperaturePickerRows. Clicking a name
 * highlights its row and makes it the choice of the set-point slot the profile belongs to. OK
 * checks the highlighted rows, asks about edited rows that are not highlighted, stores the
 * highlighted rows in the model's TempProfNo and TempProfile, unloads the window and hands the
 * slot choices to the zone window. opened_ keeps the rows as loaded, so HoldsChanges can tell
 * edited text and changed highlights from them. Only one picker is open at a time, through
 * OnePicker.
 */
#include "frontend/zones/temperature.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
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

constexpr std::size_t At(int i) { return static_cast<std::size_t>(i); }

// The caption holds 24 hour words, so HourHeader can centre each over a value.
constexpr const char* kHours =
    "  1   2   3   4   5   6  7  8   9  10 11 12  1   2   3   4   5   6  7  8  9  10  11 12";
constexpr std::string_view kWrongCount =
    "The profile you selected has less or more than 24 values. Please make necessary "
    "corrections";
constexpr std::string_view kNotSelected =
    "The profile you have just editted is not selected.  Save the new data before leaving?";
// Entry 0 is empty, so row k takes entry k.
constexpr std::array<const char*, model::kTempProfiles + 1> kProfileNames{
    "",
    " 1 Summer - Occupied",
    " 2 Winter - Occupied",
    " 3 Summer - Unoccupied",
    " 4 Winter - Unoccupied",
    " 5 User's Summer - Occ.",
    " 6 User's Winter - Occ.",
    " 7 User's Summer - Unocc",
    " 8 User's Winter - Unocc.",
    " 9 User's Summer - Occ.",
    "10 User's Winter - Occ.",
    "11 User's Summer - Unocc",
    "12 User's Winter - Unocc."};

// Marks the row that OK's question is about while the question is open.
const QColor kOrangeRedText(255, 15, 0);

// The box's text as Latin-1 bytes, to be compared with and stored into the model's strings.
std::string Bytes(const QLineEdit* box) { return box->text().toLatin1().toStdString(); }

}  // namespace

temperature::temperature(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("temperature");
  shell::EscapeCloses(this);  // stores nothing, as the close box
  // HoldsChanges is handed to the edit watcher as its test of unsaved changes.
  shell::WatchEdits(this, [this] { return HoldsChanges(); });
  const model::ProjectModel& m = shell::Model();
  setWindowTitle(FromLocal(std::string(m.UnitSystem == model::kSI
                                           ? "Temperature Profiles (degree C)"
                                           : "Temperature Profiles (degree F)") +
                           " -- " + m.ProjectFile));
  auto* bar = new QMenuBar(this);
  edit_ = AddPickerEditMenu(bar, "Editmenu", this);

  auto* outer = new QVBoxLayout(this);
  outer->setMenuBar(bar);
  btype_ = new QLabel(this);
  btype_->setObjectName("btype");
  btype_->setTextFormat(Qt::PlainText);
  outer->addWidget(btype_);

  // Fixed pitch, so that 24 values line up under the hour header.
  const QFont fixed = shell::FixedPitchFont();
  const QFontMetrics fm(fixed);
  // Room for 24 values of four characters (a sign position, two digits, a blank), as the
  // values in degrees C are written.
  const int valueWidth = fm.horizontalAdvance(QString(24 * 4 + 1, '0')) + 8;
  // Rows are at least 18 px high.
  const int rowHeight = std::max(18, fm.height() + 6);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(1);
  // The hours stand over the values of the first row, whatever the unit system writes.
  label1_ = AddHourHeader(grid, Latin1(kHours), fixed, this);
  for (int k = 1; k <= model::kTempProfiles; ++k) {
    auto* name = new shell::ClickLabel(Latin1(kProfileNames[At(k)]), this);
    name->setObjectName(QString("temp(%1)").arg(k));
    name->setMinimumHeight(rowHeight);
    temp_[At(k)] = name;
    // The callbacks capture k by value, so each row reports its own index.
    text1_[At(k)] = AddValueRow(grid, k, name, fixed, QSize(valueWidth, rowHeight), this,
                                [this, k] { temp_Click(k); }, [this, k] { Text1_Change(k); });
  }
  // Every row writes its values in the same columns, so following row 1 places the hours over all
  // of them.
  label1_->Follow(Text1(1));
  outer->addLayout(grid);

  shell::AddCentredButtons(outer, this,
                           {{&okey_, "okey", "OK", [this] { okey_Click(); }},
                            {&undo_, "Undo", "Undo", [this] { Undo_Click(); }}});

  adjustSize();
  shell::CentreOnScreen(this);
}

void temperature::PaintRow(int row, RowColour colour) { zones::PaintRow(temp(row), Text1(row), colour); }

// Also seeds TempProfUndoCopy, which Undo restores; before this call opened_ holds empty texts, so
// Edited would see every filled row as changed.
void temperature::LoadRows(const TemperatureRows& rows) {
  model::ProjectModel& m = shell::Model();
  btype_->setText(Latin1(m.ProjectData[1]));
  for (int k = 1; k <= model::kTempProfiles; ++k) {
    ShowValues(Text1(k), Latin1(rows.text[At(k)]));
    m.ZoneEdit.TempProfUndoCopy[At(k)] = rows.text[At(k)];
    PaintRow(k, rows.yellow[At(k)] ? RowColour::Yellow : RowColour::Plain);
  }
  opened_ = rows;
}

bool temperature::Edited(int row) const { return Bytes(Text1(row)) != opened_.text[At(row)]; }

// Changes are any edited text, any highlight that differs from the opening, or a slot choice that
// differs from the zone's own while no Undo came after it.
bool temperature::HoldsChanges() const {
  for (int k = 1; k <= model::kTempProfiles; ++k) {
    if (Edited(k) || IsYellow(Text1(k)) != opened_.yellow[At(k)]) return true;
  }
  for (int s = 1; s <= 4; ++s) {
    const int16_t k = slotChoice_[At(s)];
    // After Undo (noPick_ 1) the slot choices no longer count as changes.
    if (noPick_ == 0 && k != 0 && k != opened_.slot[At(s)]) return true;
  }
  return false;
}

// Row 6 is in slot (6 - 1) % 4 + 1 = 2, so clicking it replaces the slot-2 choice; a click only
// adds a highlight and never removes one.
void temperature::temp_Click(int index) {
  if (!IsYellow(temp(index))) PaintRow(index, RowColour::Yellow);
  slotChoice_[At(TemperatureSlot(index))] = static_cast<int16_t>(index);
  selRow_ = index;
  noPick_ = 0;
}

// selRow_ is the row that Undo restores, set both by an edit and by a click on a name.
void temperature::Text1_Change(int index) { selRow_ = index; }

// editRow_ is the row the Edit menu acts on; it stays 0, and the menu does nothing, until a box is
// pressed with the mouse.
void temperature::Text1_MouseDown(int index) { editRow_ = index; }

void temperature::WarnOnce(int row) {
  std::array<int16_t, 21>& warned = shell::Model().ZoneEdit.SharedWarned;
  if (IsYellow(Text1(row)) && warned[At(row)] == 0) model::WarnSharedProfile(shell::Messages());
  // The flag is set on every call, highlighted or not, so only the first click or key in a row can
  // warn.
  warned[At(row)] = 1;
}

void temperature::Text1_Click(int index) { WarnOnce(index); }

char temperature::Text1_KeyPress(int index, char key) {
  WarnOnce(index);
  // An accepted key is returned unchanged; 0 makes FilterValueBoxEvent consume the key.
  if (AcceptedValueKey(key)) return key;
  model::RefuseNotNumeric(shell::Messages());
  return 0;
}

void temperature::copy_Click() {
  if (editRow_ != 0) clip_.Copy(Text1(editRow_));
}

void temperature::cut_Click() {
  if (editRow_ == 0) return;
  clip_.Cut(Text1(editRow_));
}

void temperature::paste_Click() {
  if (editRow_ == 0) return;
  clip_.Paste(Text1(editRow_));
}

// Restores the row's opening text and removes its highlight, even one it opened with; noPick_ is
// set even when no row was selected.
void temperature::Undo_Click() {
  if (selRow_ != 0) {
    ShowValues(Text1(selRow_), Latin1(shell::Model().ZoneEdit.TempProfUndoCopy[At(selRow_)]));
    PaintRow(selRow_, RowColour::Plain);
  }
  noPick_ = 1;
}

void temperature::okey_Click() {
  model::ProjectModel& m = shell::Model();
  shell::MessageBoxes& boxes = shell::Messages();
  const ProfileRule rule = m.UnitSystem == model::kSI ? ProfileRule::TemperatureSI : ProfileRule::Temperature;
  const auto refuse = [&boxes] {
    boxes.beep();
    boxes.show(kWrongCount, "Error...", model::MsgIcon::Exclamation);
  };
  // Any highlighted row that fails the check stops OK before anything is stored.
  for (int k = 1; k <= model::kTempProfiles; ++k) {
    if (IsYellow(Text1(k)) && !ValidProfileText(Bytes(Text1(k)), rule)) {
      refuse();
      return;
    }
  }
  std::vector<int> savedRows;
  for (int k = 1; k <= model::kTempProfiles; ++k) {
    if (!Edited(k) || IsYellow(Text1(k))) continue;
    // The colour marks the row in question during the dialog and is restored after it.
    SetTextColour(Text1(k), kOrangeRedText);
    const shell::MsgAnswer answer = boxes.ask(kNotSelected, kSelectProfileTitle,
                                              model::MsgIcon::Exclamation,
                                              shell::MsgButtons::YesNo);
    SetTextColour(Text1(k), WindowTextColour());
    if (answer == shell::MsgAnswer::Yes) {
      PaintRow(k, RowColour::Yellow);
      // A row saved by the answer also becomes its slot's choice, as a click on its name would
      // make it.
      slotChoice_[At(TemperatureSlot(k))] = static_cast<int16_t>(k);
      savedRows.push_back(k);
    } else {
      // The new values are not saved: the row keeps those the window opened with.
      ShowValues(Text1(k), Latin1(opened_.text[At(k)]));
    }
  }
  // A profile saved by that answer is checked like the others before it is stored.
  for (int k : savedRows) {
    if (!ValidProfileText(Bytes(Text1(k)), rule)) {
      refuse();
      return;
    }
  }
  // Every highlighted row is marked and stored, not only the ones edited.
  for (int k = 1; k <= model::kTempProfiles; ++k) {
    if (!IsYellow(Text1(k))) continue;
    m.TempProfNo[At(k)] = ProfileMark(k);
    m.TempProfile[At(k)] = Bytes(Text1(k));
  }
  // With the kind marked edited, the next opening keeps the project's text for the marked rows.
  m.ProfKindEdited[5] = 1;
  // UnloadTemperature closes this window and schedules its deletion, so the values the zone window
  // needs are copied first.
  const int16_t noPick = noPick_;
  const std::array<int16_t, 5> chosen = slotChoice_;
  UnloadTemperature();
  if (zoneform* zone = ZoneFormWindow(); zone != nullptr) zone->RefreshZoneForm(0, noPick, chosen);
}

// AddValueRow made this window each box's filter; events of other objects go to QWidget.
bool temperature::eventFilter(QObject* watched, QEvent* event) {
  return FilterValueRows(*this, text1_, watched, event) || QWidget::eventFilter(watched, event);
}

void temperature::closeEvent(QCloseEvent* event) {
  // Closed from the window manager: nothing is stored.
  event->accept();
  // Closed clears the open slot only when this is the open picker, and schedules the deletion.
  OnePicker<temperature>::Closed(this);
}

bool OpenTemperature() {
  model::ProjectModel& m = shell::Model();
  std::vector<std::string> library;
  // The library is read before a picker is opened, so a failure is reported and leaves any open
  // picker as it was.
  try {
    library = ReadTemperatureLibrary(m);
  } catch (const model::FileError& error) {
    model::ReportFileFault(shell::Messages(), error);
    return false;
  }
  const TemperatureRows rows = TemperaturePickerRows(m, library);
  // Open replaces any picker already open with a new one.
  auto* window = OnePicker<temperature>::Open();
  window->LoadRows(rows);
  shell::ShowModeless(window);
  return true;
}

temperature* TemperatureWindow() { return OnePicker<temperature>::Window(); }

void UnloadTemperature() { OnePicker<temperature>::Unload(); }

}  // namespace kalvano::zones
