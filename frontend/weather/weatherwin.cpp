/*
 * Runs the weather window: it reads the weather library into records_, lists its states and
 * cities, shows a record or the project's weather block in the project's units, and stores the
 * boxes into the library (Save As New, Save As Update) or into the project's block (OK).
 * loadedTexts_ holds the box texts as last loaded or stored; comparing against it tells edits
 * apart, both before a save and before a chosen city replaces typed values. sourceRecord_,
 * heldStation_ and sourceMark_ remember where the shown values came from and travel with Entry, so
 * boxes left alone keep their stored values. A successful library write is read back into
 * records_.
 */
#include "frontend/weather/weatherwin.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "frontend/model/atomic_file.h"
#include "frontend/model/file_error.h"
#include "frontend/model/helpers.h"
#include "frontend/model/numtext.h"
#include "frontend/model/weather_stats.h"
#include "frontend/runprep/baselock.h"
#include "frontend/shell/editwatch.h"
#include "frontend/shell/filefault.h"
#include "frontend/shell/keyfilter.h"
#include "frontend/shell/learning.h"
#include "frontend/shell/messagebox.h"
#include "frontend/shell/projectinfo.h"
#include "frontend/shell/session.h"
#include "frontend/shell/widgets.h"
#include "frontend/shell/windowing.h"

namespace kalvano::weather {

namespace {

using shell::MsgAnswer;
using shell::MsgButtons;
using shell::MsgIcon;

// Object names of the ten rows of month boxes, each box named "row(month)" with the month from 1.
constexpr std::array<const char*, 10> kRowNames{"dbave", "avestd", "dbmax", "mxstd", "dpave",
                                                "dpstd", "solar", "wind", "annext", "extdb"};

QPointer<weather>& TheWindow() {
  static QPointer<weather> window;
  return window;
}

// Tells a fault of the library's read or write, its folder named when that is gone.
void ReportLibraryFault(const model::FileError& error) {
  shell::ReportFileFault(LibraryFault(error, LibraryPath(shell::Model())));
}

// Box text as Latin-1 bytes, the form in which library records are compared and written.
std::string Text(const QLineEdit* box) { return box->text().toLatin1().toStdString(); }

// Names compared as the lists find them: blanks around them and the case do not count.
bool SameName(const QString& a, const QString& b) {
  return QString::compare(a.trimmed(), b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Int(v x 10 + 0.5) / 10 as text with its sign position.
QString Tenths(double v) {
  // Rounds half up to tenths: 4.739 gives floor(47.39 + 0.5) = 47, so 4.7; -1.25 gives
  // floor(-12.0) = -12, so -1.2.
  return shell::Latin1(model::NumberText(static_cast<float>(std::floor(v * 10 + 0.5) / 10)));
}

}  // namespace

std::string LoadOverTypedQuestion(std::string_view city, std::string_view state) {
  return "Load the weather data of " + std::string(city) + ", " + std::string(state) +
         " over the values you have typed?  Click No to keep them.";
}

std::optional<int> InstalledCityCount() { return LibraryCityCount(LibraryPath(shell::Model())); }

weather::weather(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("weather");
  setAttribute(Qt::WA_DeleteOnClose);
  const model::ProjectModel& m = shell::Model();
  const bool si = m.UnitSystem == model::kSI;
  setWindowTitle(shell::FromLocal("Weather Data -- " + m.ProjectFile));
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  layout->setMenuBar(bar);
  QMenu* hlp = bar->addMenu("Help");
  hlp->setObjectName("hlp");
  QAction* help = hlp->addAction("Tutorial");
  help->setObjectName("help");
  connect(help, &QAction::triggered, this, &weather::help_Click);

  // Each text box gets the window's key filter (eventFilter), which refuses characters the library
  // fields or the numbers cannot hold.
  auto line = [this](const char* name, int width = 0) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    if (width > 0) box->setMaximumWidth(width);
    shell::InstallKeyFilter(box, this);
    return box;
  };
  sttext_ = line("sttext");
  citytext_ = line("citytext");
  wmo_ = line("WMO", 80);
  combo1_ = new QComboBox(this);
  combo1_->setObjectName("Combo1");
  combo3_ = new QComboBox(this);
  combo3_->setObjectName("Combo3");
  const std::array<const char*, 4> stationNames{"latitude", "longitude", "timezone", "elev"};
  for (std::size_t k = 0; k < 4; ++k) station_[k] = line(stationNames[k], 70);

  auto* top = new QGridLayout;
  top->addWidget(new QLabel("U.S. State Name or \nCountry Name", this), 0, 0);
  top->addWidget(sttext_, 0, 1);
  top->addWidget(combo1_, 0, 2);
  top->addWidget(new QLabel("City Name", this), 1, 0);
  top->addWidget(citytext_, 1, 1);
  top->addWidget(combo3_, 1, 2);
  auto* stationRow = new QHBoxLayout;
  stationRow->addWidget(new QLabel("WMO or WBAN #", this));
  stationRow->addWidget(wmo_);
  const std::array<const char*, 4> stationCaptions{"Latitude", "Longitude", "Time Meridian", "Elevation"};
  for (std::size_t k = 0; k < 4; ++k) {
    stationRow->addWidget(new QLabel(stationCaptions[k], this));
    stationRow->addWidget(station_[k]);
  }
  stationRow->addStretch(1);
  layout->addLayout(top);
  layout->addLayout(stationRow);

  const QFont fixed = shell::FixedPitchFont();
  auto* frame2 = new QGroupBox("Climatic Data Summary", this);
  frame2->setObjectName("Frame2");
  auto* grid = new QGridLayout(frame2);
  auto* frame3 = new QGroupBox("For New Entries or Revisions Only", this);
  frame3->setObjectName("Frame3");
  auto* grid3 = new QGridLayout(frame3);
  for (int m2 = 0; m2 < 12; ++m2) grid->addWidget(new QLabel(kMonthCaptions[static_cast<std::size_t>(m2)], frame2), 0, m2 + 1, Qt::AlignCenter);
  // The two extreme rows are dry-bulb temperatures, so they take the first row's unit.
  const std::array<const char*, 10> ipUnits{kIPRowUnits[0], kIPRowUnits[1], kIPRowUnits[2], kIPRowUnits[3],
                                            kIPRowUnits[4], kIPRowUnits[5], kIPRowUnits[6], kIPRowUnits[7],
                                            kIPRowUnits[0], kIPRowUnits[0]};
  const std::array<const char*, 10> siUnits{kSIRowUnits[0], kSIRowUnits[1], kSIRowUnits[2], kSIRowUnits[3],
                                            kSIRowUnits[4], kSIRowUnits[5], kSIRowUnits[6], kSIRowUnits[7],
                                            kSIRowUnits[0], kSIRowUnits[0]};
  for (int row = 0; row < 10; ++row) {
    QGroupBox* owner = row < 8 ? frame2 : frame3;
    QGridLayout* g = row < 8 ? grid : grid3;
    const int gr = row < 8 ? row + 1 : row - 8 + 1;
    g->addWidget(new QLabel(kRowCaptions[static_cast<std::size_t>(row)], owner), gr, 0);
    for (int month = 0; month < 12; ++month) {
      auto* box = new QLineEdit(owner);
      box->setObjectName(QString("%1(%2)").arg(kRowNames[static_cast<std::size_t>(row)]).arg(month + 1));
      box->setFont(fixed);
      box->setMaximumWidth(56);
      shell::InstallKeyFilter(box, this);
      months_[static_cast<std::size_t>(row)][static_cast<std::size_t>(month)] = box;
      g->addWidget(box, gr, month + 1);
      // The extreme rows belong to no record: they start at 0.0, and typing in one derives that
      // month's standard deviations (extreme_Change); textEdited is not raised by the code's own
      // setText.
      if (row >= 8) {
        box->setText("0.0");
        const bool annual = row == 8;
        connect(box, &QLineEdit::textEdited, this, [this, annual, month] { extreme_Change(annual, month + 1); });
      }
    }
    auto* unit = new QLabel((si ? siUnits : ipUnits)[static_cast<std::size_t>(row)], owner);
    unit->setObjectName(QString("unt(%1)").arg(row + 1));
    units_[static_cast<std::size_t>(row)] = unit;
    g->addWidget(unit, gr, 13);
  }
  grid3->addWidget(new QLabel("OR:", frame3), 3, 0);
  grid3->addWidget(new QLabel("Use when Std. Deviations are unknown.  Enter monthly extreme DB's ever "
                              "recorded or monthly means of annual extremes.", frame3), 4, 0, 1, 14);
  layout->addWidget(frame2);
  layout->addWidget(frame3);

  auto* buttons = new QHBoxLayout;
  auto button = [this, buttons](const char* name, const char* caption, void (weather::*slot)()) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, slot);
    buttons->addWidget(b);
  };
  button("savenew", "Save As New", &weather::savenew_Click);
  button("saveupdate", "Save As Update", &weather::saveupdate_Click);
  buttons->addStretch(1);
  button("mainmenu", "OK >>", &weather::mainmenu_Click);
  button("Command1", "Cancel", &weather::Command1_Click);
  // Escape clicks Cancel, found by its object name.
  shell::EscapeClicks(findChild<QPushButton*>("Command1"));
  layout->addLayout(buttons);

  connect(combo1_, qOverload<int>(&QComboBox::activated), this, &weather::Combo1_Click);
  connect(combo3_, qOverload<int>(&QComboBox::activated), this, &weather::Combo3_Click);
  connect(sttext_, &QLineEdit::editingFinished, this, &weather::sttext_LostFocus);
  connect(citytext_, &QLineEdit::editingFinished, this, &weather::citytext_LostFocus);
  // The city list marks the city that the box shows, as it is typed or loaded.
  connect(citytext_, &QLineEdit::textChanged, this, &weather::MarkBoxCity);
  // Each list follows its box for Tab, so the keyboard reaches both; typing in a list chooses
  // the entry that begins so, as a click on it does.
  setTabOrder(sttext_, combo1_);
  setTabOrder(combo1_, citytext_);
  setTabOrder(citytext_, combo3_);
  setTabOrder(combo3_, wmo_);

  // The lists and the project's weather, once per opening.
  if (!ReadLibrary()) return;
  loaded_ = true;
  LoadStateList();
  // The project's block is shown when weather was entered before or a project is loaded; its held
  // station strings and mark then go with later writes.
  if (m.StepFlags[2] == 1 || m.ProjectLoaded == 1) {
    std::string mark;
    const WeatherEntry shown = EntryOfBlock(m.WeatherBlock, mark);
    ShowEntry(shown);
    heldStation_ = shown.heldStation;
    sourceMark_ = mark;
  }
  // The texts shown now become the baseline against which edits are measured.
  MarkDataLoaded();
  shell::MarkEditsLoaded(this);
  shell::NameStoringButton(this, findChild<QPushButton*>("mainmenu"));
}

// A window deleted while its state box has the focus (the program ending) loses that focus
// while it is taken apart, after its library records are gone: no refill then.
weather::~weather() { disconnect(sttext_, nullptr, this, nullptr); }

// Order: state, city, station number, the four station values, then ten rows of twelve month
// boxes, 127 texts in all; LosesTyped and ShowsCity rely on the state at index 0 and the city at
// 1.
std::vector<QString> weather::BoxTexts() const {
  std::vector<QString> texts{sttext_->text(), citytext_->text(), wmo_->text()};
  for (const QLineEdit* box : station_) texts.push_back(box->text());
  for (const auto& row : months_)
    for (const QLineEdit* box : row) texts.push_back(box->text());
  return texts;
}

void weather::MarkDataLoaded() { loadedTexts_ = BoxTexts(); }

// Any difference counts as an edit, the extreme rows included, and texts are compared exactly,
// unlike SameName.
bool weather::DataEdited() const { return BoxTexts() != loadedTexts_; }

QLineEdit* weather::Month(int row, int month) const {
  // Row and month count from 1; at() throws for a row outside 1..10 or a month outside 1..12.
  return months_.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(month - 1));
}

bool weather::ReadLibrary() {
  try {
    // records_ is replaced only when the whole file reads; a fault leaves the previous records in
    // place.
    records_ = ReadLibraryFile(LibraryPath(shell::Model()));
  } catch (const model::FileError& error) {
    ReportLibraryFault(error);
    return false;
  }
  return true;
}

void weather::LoadStateList() {
  combo1_->clear();
  for (const StateBlock& b : StateBlocks(records_)) combo1_->addItem(shell::Latin1(b.name));
  // No entry stays selected until a state is chosen or matched.
  combo1_->setCurrentIndex(-1);
}

WeatherEntry weather::Entry() const {
  WeatherEntry e;
  e.state = Text(sttext_);
  e.city = Text(citytext_);
  e.station = Text(wmo_);
  e.latitude = Text(station_[0]);
  e.longitude = Text(station_[1]);
  e.meridian = Text(station_[2]);
  e.elevation = Text(station_[3]);
  // The origin of the values travels with the entry, so the library and block writers keep stored
  // values for the boxes the user left alone.
  e.source = sourceRecord_;
  e.heldStation = heldStation_;
  // Only the eight record rows; the extreme rows only feed extreme_Change.
  for (int row = 0; row < kRows; ++row)
    for (int m = 0; m < 12; ++m)
      e.months[static_cast<std::size_t>(row)][static_cast<std::size_t>(m)] =
          Text(months_[static_cast<std::size_t>(row)][static_cast<std::size_t>(m)]);
  return e;
}

// Leaves the extreme rows as they are; ShowRecord resets them.
void weather::ShowEntry(const WeatherEntry& e) {
  sttext_->setText(shell::Latin1(e.state));
  citytext_->setText(shell::Latin1(e.city));
  wmo_->setText(shell::Latin1(e.station));
  const std::array<const std::string*, 4> values{&e.latitude, &e.longitude, &e.meridian, &e.elevation};
  for (std::size_t k = 0; k < 4; ++k) station_[k]->setText(shell::Latin1(*values[k]));
  for (int row = 0; row < kRows; ++row)
    for (int m = 0; m < 12; ++m)
      months_[static_cast<std::size_t>(row)][static_cast<std::size_t>(m)]->setText(
          shell::Latin1(e.months[static_cast<std::size_t>(row)][static_cast<std::size_t>(m)]));
}

std::optional<std::size_t> weather::RecordOf(const QString& city) const {
  // The city is looked up in selectedState_, the state last chosen from the list, not in the state
  // box's text.
  return FindLoaded(records_, city.toLatin1().toStdString(), selectedState_);
}

// The BoxTexts that a load of `record` would leave, in the same order: the state box unchanged,
// the record's texts in the window's units and 0.0 in both extreme rows, as ShowRecord sets them.
std::vector<QString> weather::TextsOf(const LibraryRecord& record) const {
  WeatherEntry e = EntryOf(record, shell::Model().UnitSystem);
  std::vector<QString> texts{sttext_->text(), shell::Latin1(e.city), shell::Latin1(e.station)};
  for (const std::string* v : {&e.latitude, &e.longitude, &e.meridian, &e.elevation}) texts.push_back(shell::Latin1(*v));
  for (int row = 0; row < kRows; ++row)
    for (int m = 0; m < 12; ++m) texts.push_back(shell::Latin1(e.months[static_cast<std::size_t>(row)][static_cast<std::size_t>(m)]));
  for (int row = kRows; row < 10; ++row)
    for (int m = 0; m < 12; ++m) texts.push_back("0.0");
  return texts;
}

bool weather::LosesTyped(const LibraryRecord& record) const {
  const std::vector<QString> now = BoxTexts();
  const std::vector<QString> loading = TextsOf(record);
  // The state box is the choice itself; any other box typed in since the last load loses its
  // text when the record holds another.
  for (std::size_t i = 1; i < now.size() && i < loading.size(); ++i) {
    // A box counts as typed in when its text differs from the last load, and as lost only when the
    // record would put a different text there; blanks and case do not count, so a box changed to
    // the record's own text loses nothing.
    if (!SameName(now[i], loadedTexts_.at(i)) && !SameName(now[i], loading[i])) return true;
  }
  return false;
}

weather::Choice weather::ChooseRecord(std::size_t index, bool keepsShown) {
  const LibraryRecord& record = records_.at(index);
  if (!LosesTyped(record)) return Choice::kLoad;
  // The values typed for the city shown stay with it.
  if (keepsShown && ShowsCity(shell::Latin1(CityKey(record.cityString)), StateKey(record.cityString))) {
    return Choice::kKeep;
  }
  // Asked only when typed values would be replaced by another city's; No keeps the boxes.
  const bool yes = shell::Messages().ask(LoadOverTypedQuestion(CityKey(record.cityString), StateKey(record.cityString)),
                                         kLoadOverTypedTitle, MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes;
  return yes ? Choice::kLoad : Choice::kRefused;
}

bool weather::ShowsCity(const QString& city, const std::string& stateKey) const {
  // Compared with the texts of the last load rather than the boxes now, so the city shown is the
  // one whose values were loaded or stored.
  return SameName(loadedTexts_.at(1), city) && SameName(loadedTexts_.at(0), shell::Latin1(stateKey));
}

void weather::ShowRecord(std::size_t index) {
  const LibraryRecord& r = records_.at(index);
  WeatherEntry e = EntryOf(r, shell::Model().UnitSystem);
  // The state box keeps its text, as TextsOf assumes.
  e.state = Text(sttext_);
  ShowEntry(e);
  sourceRecord_ = r;
  // The values now come from a library record, so the block's station strings no longer apply; the
  // record's mark goes into the block that OK builds.
  heldStation_.reset();
  sourceMark_ = Mark(r.cityString);
  for (int row = 8; row < 10; ++row)
    for (QLineEdit* box : months_[static_cast<std::size_t>(row)]) box->setText("0.0");
  MarkDataLoaded();
}

// MatchFixedString finds the entry equal to the trimmed box text regardless of case; no match
// gives -1 and clears the list's selection.
void weather::MarkBoxCity() { combo3_->setCurrentIndex(combo3_->findText(citytext_->text().trimmed(), Qt::MatchFixedString)); }

int weather::StateRow(const QString& state) const {
  for (int i = 0; i < combo1_->count(); ++i) {
    // Entries hold the state text with its marks; the match is on its key.
    if (SameName(shell::Latin1(KeyOfState(combo1_->itemText(i).toLatin1().toStdString())), state)) return i;
  }
  return -1;
}

void weather::MarkBoxState() { combo1_->setCurrentIndex(StateRow(sttext_->text())); }

void weather::Combo1_Click(int index) {
  if (index < 0) return;
  if (stateListStale_) {
    stateListStale_ = false;
  }
  const std::string state = combo1_->itemText(index).toLatin1().toStdString();
  const std::string key = KeyOfState(state);
  // The cities of the first block whose state name is this entry.
  const std::vector<std::string> cities = CitiesOf(records_, state);
  // The city of the box when the state holds it, else the state's first city, is loaded; the
  // city shown keeps the values typed for it, and another city asks before it replaces them.
  const QString boxCity = citytext_->text();
  const auto held = std::find_if(cities.begin(), cities.end(),
                                 [&boxCity](const std::string& c) { return SameName(shell::Latin1(c), boxCity); });
  std::optional<std::size_t> record;
  Choice choice = Choice::kLoad;
  if (!cities.empty()) {
    record = FindLoaded(records_, held != cities.end() ? *held : cities.front(), key);
    if (record) choice = ChooseRecord(*record, true);
  }
  if (choice == Choice::kRefused) {
    // The state box goes back to the state of the values kept, however the state was chosen.
    sttext_->setText(loadedTexts_.at(0));
    // Cleared so that the state box losing focus does not choose the state again.
    sttext_->setModified(false);
    MarkBoxState();
    // The city list follows the restored state text.
    FillCityList();
    return;
  }
  selectedState_ = key;
  // The box shows the key, without trailing blanks and marks.
  sttext_->setText(shell::Latin1(key));
  combo3_->clear();
  stateChosen_ = true;
  // With kKeep the list is refilled, but the city and values shown stay.
  for (const std::string& c : cities) combo3_->addItem(shell::Latin1(c));
  if (choice == Choice::kLoad) {
    if (!cities.empty()) citytext_->setText(shell::Latin1(held != cities.end() ? *held : cities.front()));
    if (record) ShowRecord(*record);
  }
  // Marks the city the box shows, which after kKeep may not be in this state's list.
  MarkBoxCity();
}

void weather::Combo3_Click(int index) { ChooseCity(index, false); }

void weather::ChooseCity(int index, bool keepsShown) {
  if (index < 0) return;
  const QString city = combo3_->itemText(index);
  const std::optional<std::size_t> record = RecordOf(city);
  // A city with no record in the selected state is still put in the box, with no values loaded.
  const Choice choice = record ? ChooseRecord(*record, keepsShown) : Choice::kLoad;
  if (choice != Choice::kRefused && choice != Choice::kKeep) citytext_->setText(city);
  if (record && choice == Choice::kLoad) ShowRecord(*record);
  MarkBoxCity();
}

void weather::FillCityList() {
  const std::string typed = Text(sttext_);
  combo3_->clear();
  for (const LibraryRecord& r : records_) {
    // Lists each record whose state name, seven-character state field or state code equals the
    // typed text exactly, case and blanks counting, in library order.
    if (typed == StateName(r.cityString) || typed == r.stateField || typed == r.stateCode) {
      combo3_->addItem(shell::Latin1(CityKey(r.cityString)));
    }
  }
  MarkBoxCity();
}

void weather::sttext_LostFocus() {
  FillCityList();
  // A state of the list typed in full is chosen, as choosing it in the list does.
  if (!sttext_->isModified()) return;
  // Only typing sets the modified flag, so leaving the box untouched never reloads; clearing it
  // makes one edit choose once.
  sttext_->setModified(false);
  const int i = StateRow(sttext_->text());
  if (i < 0) return;
  combo1_->setCurrentIndex(i);
  Combo1_Click(i);
}

void weather::citytext_LostFocus() {
  // A city of the list typed in full is chosen, as choosing it in the list does; the city
  // shown keeps the values typed for it.
  if (!citytext_->isModified()) return;
  citytext_->setModified(false);
  const int i = combo3_->findText(citytext_->text().trimmed(), Qt::MatchFixedString);
  if (i < 0) return;
  combo3_->setCurrentIndex(i);
  // keepsShown true: the city whose values are shown keeps them without a question.
  ChooseCity(i, true);
}

void weather::extreme_Change(bool annual, int month) {
  // Month row 9 holds means of annual extremes and row 10 extremes ever recorded; both are
  // measured from the mean maximum in row 3.
  const double extreme = model::Val(Text(Month(annual ? 9 : 10, month)));
  const double maximum = model::Val(Text(Month(3, month)));
  // The maximum's deviation (row 4) is the gap over 2.11 for an annual extreme, over 3.1 for a
  // recorded one: extreme 100 and maximum 90 give 10 / 2.11 = 4.74, shown as 4.7; rows 2 and 6
  // then take 0.87 × 4.7 = 4.09, shown as 4.1.
  const QString mx = Tenths((extreme - maximum) / (annual ? 2.11 : 3.1));
  Month(4, month)->setText(mx);
  const QString avg = Tenths(0.87 * model::Val(mx.toLatin1().toStdString()));
  Month(2, month)->setText(avg);
  Month(6, month)->setText(avg);
}

bool weather::MonthsAreNumbers() {
  if (const auto bad = FirstNonNumeric(Entry())) {
    shell::Messages().show("Every monthly value must be a number.  Please complete " +
                               MonthBoxName(bad->first - 1, bad->second - 1) + ".",
                           "Error", MsgIcon::Exclamation);
    return false;
  }
  return true;
}

bool weather::RecordFits() {
  const std::string refusal = RecordRefusal(Entry(), shell::Model().UnitSystem);
  if (refusal.empty()) return true;
  shell::Messages().show(refusal, "Error", MsgIcon::Exclamation);
  return false;
}

bool weather::WriteLibrary(const std::string& text) {
  try {
    // The library is written through an AtomicFile commit, then read back so that records_ and the
    // indexes taken from it match the file.
    model::AtomicFile file(LibraryPath(shell::Model()));
    file.text(text);
    file.commit();
  } catch (const model::FileError& error) {
    ReportLibraryFault(error);
    return false;
  }
  return ReadLibrary();
}

void weather::savenew_Click() {
  // Measured against the last load or save, so a second click with nothing changed is refused.
  if (!DataEdited()) {
    shell::Messages().show(kNoNewData, "Message", MsgIcon::Exclamation);
    return;
  }
  // A second record of a name that the state holds could never be picked from its list.
  if (const std::optional<std::size_t> held = HeldCity(records_, Text(citytext_), Text(sttext_))) {
    shell::Messages().show(HeldCityMessage(records_[*held], Text(sttext_)), kHeldCityTitle, MsgIcon::Exclamation);
    return;
  }
  // Checks run before the wait cursor: numbers first, then the limits of the fields.
  if (!MonthsAreNumbers() || !RecordFits()) return;
  const WeatherEntry saved = Entry();
  bool stored = false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    // The text is read from the file again rather than rebuilt from records_, so InsertRecord can
    // keep the lines past the records it reads.
    const std::string library = ReadLibraryText(LibraryPath(shell::Model()));
    bool newState = false;
    const std::string text = InsertRecord(library, saved, shell::Model().UnitSystem, newState);
    if (WriteLibrary(text)) {
      // The state list is rebuilt only when the record started a new state.
      stateListStale_ = newState;
      if (newState) LoadStateList();
      // The saved texts become the new baseline.
      MarkDataLoaded();
      stored = true;
    }
  } catch (const model::FileError& error) {
    ReportLibraryFault(error);
  }
  QApplication::restoreOverrideCursor();
  // The stored message comes after the wait cursor is restored.
  if (stored) TellStored(saved, false);
}

void weather::saveupdate_Click() {
  if (!DataEdited()) {
    shell::Messages().show(kNoNewData, "Message", MsgIcon::Exclamation);
    return;
  }
  // The record of the city and state typed is the one replaced.
  const std::optional<std::size_t> found = FindCityRecord(records_, Text(citytext_), Text(sttext_));
  if (!found) {
    shell::Messages().show(kNotInLibrary, kNotInLibraryTitle, MsgIcon::Exclamation);
    return;
  }
  if (!MonthsAreNumbers() || !RecordFits()) return;
  const WeatherEntry saved = Entry();
  bool stored = false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    const std::string library = ReadLibraryText(LibraryPath(shell::Model()));
    if (WriteLibrary(ReplaceRecord(library, *found, saved, shell::Model().UnitSystem))) {
      MarkDataLoaded();
      stored = true;
    }
  } catch (const model::FileError& error) {
    ReportLibraryFault(error);
  }
  QApplication::restoreOverrideCursor();
  if (stored) TellStored(saved, true);
}

void weather::TellStored(const WeatherEntry& saved, bool update) {
  // The lists as they are now: the state of the record stored, and its cities with it.
  if (const std::optional<std::size_t> at = FindCityRecord(records_, saved.city, saved.state)) {
    // The state list holds one entry per block of the library, in its order.
    const std::vector<StateBlock> blocks = StateBlocks(records_);
    // Record numbers count from 1 as StateBlock::first does: a block with first 5 and extra 3
    // holds records 5 to 8.
    const int number = static_cast<int>(*at) + 1;
    for (std::size_t row = 0; row < blocks.size(); ++row) {
      const StateBlock& b = blocks[row];
      // Rows beyond the list's count are skipped, so a list not yet rebuilt is never indexed past
      // its end.
      if (number < b.first || number > b.first + b.extra || static_cast<int>(row) >= combo1_->count()) continue;
      combo1_->setCurrentIndex(static_cast<int>(row));
      selectedState_ = KeyOfState(b.name);
      stateChosen_ = true;
      combo3_->clear();
      for (const std::string& c : CitiesOf(records_, b.name)) combo3_->addItem(shell::Latin1(c));
      combo3_->setCurrentIndex(combo3_->findText(shell::Latin1(CityKey(records_[*at].cityString))));
      stateListStale_ = false;
      break;
    }
  }
  shell::Messages().show(StoredMessage(saved, update), "Message", MsgIcon::Information);
}

void weather::mainmenu_Click() {
  model::ProjectModel& m = shell::Model();
  // Without a state there is no location to store: the window stays with what it holds.
  if (sttext_->text().trimmed().isEmpty()) {
    shell::Messages().show(kChooseState, "Weather Data", MsgIcon::Exclamation);
    sttext_->setFocus();
    return;
  }
  if (DataEdited()) {
    // Yes returns to the window so the user can save with either button; No takes the edits as the
    // baseline and goes on to store them in the project.
    if (shell::Messages().ask("You have edited some values of the weather data.  Click 'Save As New' to save the data into a new record, or 'Save As Update' to update the weather file.  Save new data now?",
                              "Save Weather Data", MsgIcon::Exclamation, MsgButtons::YesNo) == MsgAnswer::Yes) {
      return;
    }
    MarkDataLoaded();
  }
  std::string location, refusal;
  // The mark of the record or block the values came from goes into the location text.
  const std::array<std::string, 12> block = WeatherBlockLines(Entry(), sourceMark_, m.UnitSystem, location, refusal);
  if (!refusal.empty()) {
    shell::Messages().show(refusal, "Error", MsgIcon::Exclamation);
    return;
  }
  // The location goes to project data entry 3; when the weather came from the project information
  // window, that window's box is updated and the link ended.
  m.ProjectData[3] = location;
  if (m.WeatherFromProjInfo == 1) {
    if (shell::ProjectInfoLoaded()) shell::ProjectInfoWindow().SetBoxText(3, location);
    m.WeatherFromProjInfo = 0;
  }
  for (int i = 1; i <= model::kWeatherLines; ++i) m.WeatherBlock[static_cast<std::size_t>(i)] = block[static_cast<std::size_t>(i)];
  stateListStale_ = false;
  stateChosen_ = false;
  m.StepFlags[2] = 1;
  m.WeatherEntered = 1;
  // The stored statistics are converted to inch-pound units before the design temperatures are
  // computed.
  model::WeatherStatsToIP(m);
  model::ComputeDesignTemps(m);
  close();
}

void weather::Command1_Click() { close(); }

void weather::help_Click() {
  shell::ShowHelpFile("help5.txt", "WEATHER DATA -- " + shell::Model().ProjectFile);
}

bool weather::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box == nullptr) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const int k = key->key();
  // Moving keys and Delete always pass, so editing inside any box works.
  if (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Home || k == Qt::Key_End || k == Qt::Key_Delete) return false;
  const QString t = key->text();
  const QChar c = t.isEmpty() ? QChar() : t.front();
  const bool control = k == Qt::Key_Tab || k == Qt::Key_Backspace || k == Qt::Key_Return || k == Qt::Key_Enter;
  if (box == sttext_ || box == citytext_ || box == wmo_) {
    // Texts the library keeps in quotes and keys by their commas and marks.
    if (!control && !c.isNull()) {
      // Quotes and characters beyond Latin-1 are refused in all three boxes, the marks !#*@ in the
      // state and city boxes, and a comma in the city box.
      const bool refused = c == '"' || c.unicode() > 0xFF ||
                           (box != wmo_ && QString("!#*@").contains(c)) || (box == citytext_ && c == ',');
      if (refused) {
        shell::Messages().beep();
        return true;
      }
    }
    // Lower-case letters are typed as capitals in the state and city boxes; the station number
    // keeps its case.
    if (box != wmo_ && c >= 'a' && c <= 'z') {
      box->insert(c.toUpper());
      return true;
    }
    return false;
  }
  // The numeric boxes. Keys that type nothing (Ctrl+V, Ctrl+C and the like) act as the box
  // does; a paste then comes through here key by key.
  if (!control && shell::KeyCharacter(key) == 0) return false;
  // Digits, minus, point and the control keys pass; any other typed character shows the
  // numbers-only message and is dropped.
  if (control || c == '-' || c == '.' || (c >= '0' && c <= '9')) return false;
  if (c.isNull()) return false;
  shell::Messages().show(kNumbersOnly, "Error", MsgIcon::Exclamation);
  return true;
}

weather* WeatherWindow() { return TheWindow().data(); }

void OpenWeatherWindow() {
  QPointer<weather>& window = TheWindow();
  // An open window is closed first, and it deletes itself on close, so the new one reads the
  // library and block afresh.
  if (!window.isNull()) window->close();
  auto* w = new weather;
  // A window whose library could not be read is deleted without being shown.
  if (!w->Loaded()) {
    delete w;
    return;
  }
  window = w;
  w->adjustSize();
  shell::CentreOnScreen(w);
  shell::ShowModeless(w);
}

}  // namespace kalvano::weather
