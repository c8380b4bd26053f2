/*
 * Implements the rules of the profile pickers that need no widget: the character and value check
 * of a profile text, the " n" marks that flag used profiles and the limit on marked profiles per
 * kind, the tables for the four use kinds, the reading of the temperature library, and the rows
 * the temperature picker opens with. Each function reads the model it is given and writes none of
 * it.
 */
#include "frontend/zones/profilecore.h"

#include <algorithm>

#include "frontend/model/atomic_file.h"
#include "frontend/model/file_error.h"
#include "frontend/model/helpers.h"
#include "frontend/model/numtext.h"
#include "frontend/model/profile_library.h"

namespace kalvano::zones {

namespace {

constexpr std::size_t At(int i) { return static_cast<std::size_t>(i); }

}  // namespace

bool ValidProfileText(std::string_view text, ProfileRule rule) {
  for (const char c : text) {
    // A quick character screen comes first, before CheckedProfileRow parses the text; a minus
    // passes it only outside the use-profile rule.
    const bool allowed = c == ' ' || c == '.' || (c >= '0' && c <= '9') || (c == '-' && rule != ProfileRule::UseProfile);
    if (!allowed) return false;
  }
  // CheckedProfileRow is given kind 1 for any use profile and kind 5 for temperature; only the
  // TemperatureSI rule passes SI units.
  const int kind = rule == ProfileRule::UseProfile ? 1 : 5;
  const int units = rule == ProfileRule::TemperatureSI ? model::kSI : model::kInchPound;
  return model::CheckedProfileRow(text, kind, units).fault == profilerow::Fault::None;
}

std::string ProfileMark(int number) { return " " + std::to_string(number); }

bool IsMarked(const model::ProfileColumn& marks, int number) {
  // The range is checked before indexing, so an out-of-range number is simply unmarked; a mark
  // must match exactly, so profile 7 needs " 7".
  return number >= 1 && number <= model::kMaxProfileNo && marks[At(number)] == ProfileMark(number);
}

int MarkedProfileCount(const model::ProfileColumn& marks, int kind) {
  const int last = kind == 5 ? model::kTempProfiles : model::kMaxProfileNo;
  int n = 0;
  // Any non-empty entry counts as marked here, even one that differs from its number's mark.
  for (int k = 1; k <= last; ++k) n += marks[At(k)].empty() ? 0 : 1;
  return n;
}

bool WouldExceedProfileLimit(const model::ProfileColumn& marks, int kind, int number) {
  // Re-marking a profile that is already marked never exceeds the limit; otherwise 20 marked
  // profiles refuse a 21st.
  if (number >= 1 && number <= model::kMaxProfileNo && !marks[At(number)].empty()) return false;
  return MarkedProfileCount(marks, kind) >= kProfilesPerKind;
}

int UseProfileField(int kind) {
  static constexpr std::array<int, 5> kFields{0, 6, 8, 10, 15};
  // Entry 0 is a placeholder, so a kind indexes its own entry.
  return kind >= 1 && kind <= 4 ? kFields[At(kind)] : 0;
}

std::string_view UseProfileTitle(int kind) {
  static constexpr std::array<std::string_view, 5> kTitles{
      "", "Occupancy Profiles (percentage)", "Hot Water Profiles (percentage)",
      "Ventilation Profiles (ON/OFF)", "Lighting Profiles (percentage)"};
  return kind >= 1 && kind <= 4 ? kTitles[At(kind)] : std::string_view();
}

std::vector<std::string> ReadTemperatureLibrary(const model::ProjectModel& m) {
  return model::ReadProfileLibrary(model::AppPath(m, kTemperatureLibrary), 5);
}

TemperatureRows TemperaturePickerRows(const model::ProjectModel& m,
                                      const std::vector<std::string>& library) {
  TemperatureRows rows;
  // The project's own text is used only once the temperature kind has been edited, and only for
  // rows with a mark.
  if (m.ProfKindEdited[5] != 0) {
    for (int i = 1; i <= model::kTempProfiles; ++i) {
      if (m.TempProfNo[At(i)].empty()) continue;
      rows.text[At(i)] = m.TempProfile[At(i)];
      rows.yellow[At(i)] = true;
    }
  }
  for (int i = 1; i <= model::kTempProfiles; ++i) {
    if (rows.yellow[At(i)]) continue;
    const std::string& line = library.at(At(i));
    rows.text[At(i)] = m.UnitSystem == model::kSI ? model::TemperatureLineToSI(line) : line;
  }
  if (m.CurrentZone >= 1 && m.CurrentZone <= model::kMaxZones) {
    const auto& fields = m.ZoneData[At(m.CurrentZone)];
    // Fields 16..19 are set-point slots 1..4, e.g. field 17 holding "3" highlights profile 3 and
    // sets slot 2 to 3; a value that is not a whole number from 1 to 12 is ignored.
    for (int f = 16; f <= 19; ++f) {
      const double p = model::Val(fields[At(f)]);
      if (p >= 1 && p <= model::kTempProfiles && p == static_cast<int>(p)) {
        rows.yellow[At(static_cast<int>(p))] = true;
        rows.slot[At(f - 15)] = static_cast<int16_t>(p);
      }
    }
  }
  return rows;
}

}  // namespace kalvano::zones
