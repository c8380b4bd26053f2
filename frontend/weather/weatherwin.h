// The weather statistics window: a state and a city picked from the weather library, their
// station data and monthly statistics shown and edited in the project's units, saved back to
// the library as a new record or as an update, and accepted as the project's weather.
#pragma once

#include <QWidget>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/weather/core/weatherlib.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalvano::weather {

class weather : public QWidget {
  Q_OBJECT
 public:
  explicit weather(QWidget* parent = nullptr);
  ~weather() override;

  // Whether the library could be read (the window is not shown otherwise).
  bool Loaded() const { return loaded_; }

  void Combo1_Click(int index);
  void Combo3_Click(int index);
  void sttext_LostFocus();
  void citytext_LostFocus();
  void extreme_Change(bool annual, int month);
  void savenew_Click();
  void saveupdate_Click();
  void mainmenu_Click();
  void Command1_Click();
  void help_Click();

  // The boxes as one entry, and back.
  WeatherEntry Entry() const;
  void ShowEntry(const WeatherEntry& entry);

  QLineEdit* sttext() const { return sttext_; }
  QLineEdit* citytext() const { return citytext_; }
  QComboBox* Combo1() const { return combo1_; }
  QComboBox* Combo3() const { return combo3_; }
  QLineEdit* WMO() const { return wmo_; }
  QLineEdit* Station(int k) const { return station_.at(static_cast<std::size_t>(k)); }  // 0 lat .. 3 elev
  // Month box `month` (1..12) of row 1..10 (the eight statistics, then the two extremes).
  QLineEdit* Month(int row, int month) const;
  QLabel* Unit(int index) const { return units_.at(static_cast<std::size_t>(index - 1)); }
  // Whether the boxes differ from what they were last loaded with or stored as: values typed,
  // pasted, cut or set by the extremes, however the change was made.
  bool DataEdited() const;
  const std::string& SourceMark() const { return sourceMark_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool ReadLibrary();
  void LoadStateList();
  // The record of `city` in the state last chosen from the list.
  std::optional<std::size_t> RecordOf(const QString& city) const;
  // The texts of the boxes once `record` is loaded, in the order of BoxTexts.
  std::vector<QString> TextsOf(const LibraryRecord& record) const;
  // Whether loading `record` would replace a value typed since the last load.
  bool LosesTyped(const LibraryRecord& record) const;
  // How a choice of the record `index` goes: loaded when it replaces nothing typed; kept as
  // shown when `keepsShown` and it is the city shown, typed values and all; otherwise loaded
  // only when the user answers Yes to loading it over the values typed.
  enum class Choice { kLoad, kKeep, kRefused };
  Choice ChooseRecord(std::size_t index, bool keepsShown);
  // Chooses the city `index` of the city list (Combo3_Click, with `keepsShown` false).
  void ChooseCity(int index, bool keepsShown);
  // Whether the boxes show the values loaded for `city` of the state `stateKey`.
  bool ShowsCity(const QString& city, const std::string& stateKey) const;
  void ShowRecord(std::size_t index);
  // The lists mark the state and the city that the boxes show (none when they hold another).
  void MarkBoxCity();
  // The city list: the cities of the state that the state box holds, the box's city marked.
  void FillCityList();
  void MarkBoxState();
  // The row of the state list whose state is `state` (blanks and case aside); -1 for none.
  int StateRow(const QString& state) const;
  bool WriteLibrary(const std::string& text);
  // After a save: says that the city was stored and shows it chosen in both lists.
  void TellStored(const WeatherEntry& saved, bool update);
  bool MonthsAreNumbers();
  // The boxes hold a record the library can keep as entered; otherwise says which box does not.
  bool RecordFits();
  // The boxes as they are now become what the window holds unchanged.
  void MarkDataLoaded();
  // The texts of every box, the extremes too, to compare.
  std::vector<QString> BoxTexts() const;

  bool loaded_ = false;
  std::vector<QString> loadedTexts_;
  bool stateListStale_ = false;
  bool stateChosen_ = false;
  std::string selectedState_;
  std::string sourceMark_;
  // The library record last loaded into the boxes (none while they show the project's block).
  std::optional<LibraryRecord> sourceRecord_;
  // The project's station values the boxes were filled from (WeatherEntry::heldStation).
  std::optional<std::array<std::string, 4>> heldStation_;
  std::vector<LibraryRecord> records_;

  QLineEdit* sttext_;
  QLineEdit* citytext_;
  QComboBox* combo1_;
  QComboBox* combo3_;
  QLineEdit* wmo_;
  std::array<QLineEdit*, 4> station_{};
  std::array<std::array<QLineEdit*, 12>, 10> months_{};
  std::array<QLabel*, 10> units_{};
};

// Asked before a choice loads a record over values typed; No keeps them.
std::string LoadOverTypedQuestion(std::string_view city, std::string_view state);
inline constexpr const char* kLoadOverTypedTitle = "Weather Data";

// Opens a new weather window (the opener of the shell's window::weather).
void OpenWeatherWindow();
// How many cities the installed library of the base folder holds; none when it cannot be read
// (the main menu names the number beside step 2).
std::optional<int> InstalledCityCount();
// The window open now, if any.
weather* WeatherWindow();

}  // namespace kalvano::weather
