/*
 * Supplies the logic behind the zone form, independent of widgets. OpenZone copies a stored zone's
 * surfaces into the text rows of m.ZoneEdit. FilterSurfaceKey screens keys per column. OkeyClick
 * validates those rows and, through StoreZoneInputs, writes the zone fields and the leading
 * surface rows back into the model. TakeStoredZone and PutBackStoredZone snapshot and restore
 * every part of one zone. TakeStoredLists, TakeBackUnusedEntries and PutBackTakenEntries snapshot
 * the profile and type lists, empty entries added since the snapshot that no zone uses, and later
 * restore them. Window and table marks are returned in OkResult as visible lines rather than drawn
 * here.
 */
#include "frontend/zones/zonecore.h"
#include "frontend/zones/zonesystems.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <utility>

#include "common/surfacenumbers.h"
#include "common/textio.h"
#include "common/zonenumbers.h"

#include "frontend/model/helpers.h"
#include "frontend/model/number_lines.h"
#include "frontend/model/numtext.h"
#include "frontend/zones/profilecore.h"

namespace kalvano::zones {

namespace {

using model::MsgIcon;
using model::NumberText;
using model::Val;
using RowTexts = model::ZoneEditState::RowTexts;

constexpr std::size_t At(int i) { return static_cast<std::size_t>(i); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// Digits, '.', backspace, Enter and Tab always pass; a space passes only when `blank` is set.
bool IsNumericKey(char c, bool blank) {
  return IsDigit(c) || c == '.' || c == kKeyBackspace || c == kKeyEnter || c == kKeyTab ||
         (blank && c == ' ');
}

// The columns whose cells are stored as 16-bit whole numbers.
constexpr std::array<int, 5> kWholeColumns = {colWallId, colOrient, colExposure, colWindowId,
                                              colBlind};

// A text's numeric value rounded to a whole number, halves to the even neighbour; false
// when it does not fit a 16-bit integer, and `out` then holds the nearest end of the range.
bool RoundedInt16(std::string_view text, int16_t& out) {
  // Worked example: "2.5" first rounds to 3, but because it sits exactly on a half it becomes
  // 2*round(1.25) = 2. "-3.5" gives 2*round(-1.75) = -4. "40000" sets out to 32767 and returns
  // false.
  const double v = Val(text);
  double r = std::round(v);
  if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
  // The comparison is negated so that a NaN also lands here and is clamped to -32768.
  if (!(r >= -32768.0)) {
    out = -32768;
    return false;
  }
  if (r > 32767.0) {
    out = 32767;
    return false;
  }
  out = static_cast<int16_t>(r);
  return true;
}

// Ignores whether the value fit and keeps the clamped value; for example "70000" is stored as
// 32767. OkeyClick rejects out-of-range cells before any store reaches this point.
int16_t ToInt16(std::string_view text) {
  int16_t v = 0;
  RoundedInt16(text, v);
  return v;
}

float ToSingle(std::string_view text) { return static_cast<float>(Val(text)); }

// A row counts as a surface while its wall id and exposure are non-zero. A window id of 0 is a
// surface without a window (a roof or a floor, as the samples write them), which the project
// reader and the engine read as such.
bool IsSurfaceRow(const model::ZoneEditState& e, int row) {
  return Val(e.RowWallId[At(row)]) != 0 && Val(e.RowExposure[At(row)]) != 0;
}

// The leading surface rows of the editing copy.
int LeadingSurfaceRows(const model::ZoneEditState& e) {
  // Counts from row 1 and stops at the first row that is not a surface, never going past
  // kMaxSurfaces. For example, with surfaces on rows 1, 2 and 4 the count is 2, and row 4 is
  // neither checked nor stored.
  int count = 0;
  while (count < model::kMaxSurfaces && IsSurfaceRow(e, count + 1)) ++count;
  return count;
}

// Whether a type id text equals one of the ids at positions 1..26 of a type table.
bool InTypeTable(const model::TypeColumn& ids, double id) {
  // Empty slots are skipped, and ids are compared as numbers, so a text of "3.0" matches a stored
  // "3".
  for (int k = 1; k <= model::kFileTypeIds; ++k) {
    if (!ids[At(k)].empty() && Val(ids[At(k)]) == id) return true;
  }
  return false;
}

// Whether row `row`'s window id is one of the window types, or 0 on a row without window area.
bool WindowIdKnown(const model::ProjectModel& m, const model::ZoneEditState& e, int row) {
  const double id = Val(e.RowWindowId[At(row)]);
  // An id of 0 is accepted only when the row's window area is also 0; any other id must be in the
  // window table.
  return (id == 0 && Val(e.RowWinArea[At(row)]) == 0) || InTypeTable(m.WinId, id);
}

// Checks one space-free shading code: a capital F, L, R, T or N, followed only by digits, commas,
// periods or spaces.
bool ValidShadeToken(std::string_view token) {
  if (token.empty()) return false;
  const char first = token.front();
  if (first != 'F' && first != 'L' && first != 'R' && first != 'T' && first != 'N') return false;
  for (std::size_t k = 1; k < token.size(); ++k) {
    const char c = token[k];
    if (!IsDigit(c) && c != ' ' && c != ',' && c != '.') return false;
  }
  return true;
}

// Names used in the out-of-range message; columns outside the whole-number set fall back to
// "value".
const char* ColumnName(int column) {
  switch (column) {
    case colWallId: return "wall ID number";
    case colOrient: return "orientation";
    case colExposure: return "surface exposure";
    case colWindowId: return "window ID number";
    case colBlind: return "venetian blind";
    default: return "value";
  }
}

// Only rows inside the visible part of the table get a mark; rows scrolled out of view are left
// unmarked.
void Mark(OkResult& r, int topOffset, int column, int row, CellColour colour) {
  const int line = LineOfRow(topOffset, row);
  if (line != 0) r.marks.push_back({column, line, colour});
}

}  // namespace

// Maps a column number to the matching text array of the editing copy. Any column not listed,
// including an out-of-range one, maps to the ground-reflectance column.
RowTexts& RowColumn(model::ZoneEditState& e, int column) {
  switch (column) {
    case colWallId: return e.RowWallId;
    case colWallArea: return e.RowWallArea;
    case colOrient: return e.RowOrient;
    case colExposure: return e.RowExposure;
    case colShade: return e.RowShade;
    case colWindowId: return e.RowWindowId;
    case colWinArea: return e.RowWinArea;
    case colSlope: return e.RowSlope;
    case colSWB: return e.RowSWB;
    case colBlind: return e.RowBlind;
    case colDiffTrans: return e.RowDiffTrans;
    case colSillHt: return e.RowSillHt;
    case colWinTop: return e.RowWinTop;
    default: return e.RowGrndRefl;
  }
}

// Reuses the writable overload; the caller gets a const reference back, so nothing is written
// through it.
const RowTexts& RowColumn(const model::ZoneEditState& e, int column) {
  return RowColumn(const_cast<model::ZoneEditState&>(e), column);
}

void ClearSurfaceRows(model::ZoneEditState& e) {
  // Empties every cell of each column index below kSurfaceColumns, leaving the editing copy with
  // no surface rows.
  for (int c = 0; c < kSurfaceColumns; ++c) RowColumn(e, c).fill(std::string());
}

int LineOfRow(int topOffset, int row) {
  const int line = row - topOffset;
  return line >= 1 && line <= kVisibleLines ? line : 0;
}

// The table offset is added only when tableScrolled is exactly 1; otherwise the line number is
// taken as the row itself.
int PickRow(int topOffset, int tableScrolled, int line) {
  return tableScrolled == 1 ? topOffset + line : line;
}

// Only these four spellings count as yes; anything else, including "YES" or an empty text, becomes
// "No".
std::string NormalisedSwitch(std::string_view text) {
  return text == "Yes" || text == " Yes" || text == " yes" || text == "yes" ? "Yes" : "No";
}

bool CheckZoneRow(const model::ProjectModel& m, int row, model::MessageBoxes& boxes) {
  // A zone row is valid when it lies within 1..ZoneCount, does not exceed kMaxZones, and has a
  // zone code.
  if (row >= 1 && row <= m.ZoneCount && row <= model::kMaxZones && !m.ZoneCode[At(row)].empty()) {
    return true;
  }
  boxes.beep();
  boxes.show(kZoneDoesNotExist, "Error", MsgIcon::Exclamation);
  return false;
}

namespace {

// Each part of a stored zone with the project's part that it keeps, as `each(project, kept)`.
template <class Model, class Stored, class Each>
void EachStoredPart(Model& m, Stored& s, Each each) {
  // Taking and restoring both go through this one list, which keeps them symmetric; a part added
  // to a stored zone must be added here as well.
  const std::size_t z = At(s.zone);
  each(m.ZoneData[z], s.data);
  each(m.ZoneNatVent[z], s.natVent);
  each(m.ZoneDaylight[z], s.daylight);
  each(m.ZoneEconCycle[z], s.econCycle);
  each(m.ZoneFloorArea[z], s.floorArea);
  each(m.ZonePeople[z], s.people);
  each(m.SurfaceCount[z], s.surfaceCount);
  each(m.ZoneOpened[z], s.opened);
  each(m.ZoneLoaded[z], s.loaded);
  each(m.SurfWallId[z], s.wallId);
  each(m.SurfWallArea[z], s.wallArea);
  each(m.SurfOrient[z], s.orient);
  each(m.SurfExposure[z], s.exposure);
  each(m.SurfShade[z], s.shade);
  each(m.SurfWindowId[z], s.windowId);
  each(m.SurfWinArea[z], s.winArea);
  each(m.SurfSlope[z], s.slope);
  each(m.SurfSWB[z], s.swb);
  each(m.SurfBlind[z], s.blind);
  each(m.SurfDiffTrans[z], s.diffTrans);
  each(m.SurfSillHt[z], s.sillHt);
  each(m.SurfWinTop[z], s.winTop);
  each(m.SurfGrndRefl[z], s.grndRefl);
}

}  // namespace

// A zone number outside 1..kMaxZones returns an unfilled StoredZone, and PutBackStoredZone ignores
// such a zone, so nothing is restored from it.
StoredZone TakeStoredZone(const model::ProjectModel& m, int z) {
  StoredZone s;
  if (z < 1 || z > model::kMaxZones) return s;
  s.zone = z;
  EachStoredPart(m, s, [](const auto& project, auto& kept) { kept = project; });
  return s;
}

void PutBackStoredZone(model::ProjectModel& m, const StoredZone& stored) {
  if (stored.zone < 1 || stored.zone > model::kMaxZones) return;
  EachStoredPart(m, stored, [](auto& project, const auto& kept) { project = kept; });
}

namespace {

// The texts of entry `n` of list 1..7 (see kAddedLists), its mark or id first.
std::vector<std::string*> EntryTexts(model::ProjectModel& m, int list, int n) {
  // Lists 1..5 are profile kinds with a mark and a value. List 6 is the wall types and any higher
  // list the window types, each with seven texts. The first text is what TakeBackUnusedEntries and
  // PutBackTakenEntries test to decide whether an entry is empty.
  const std::size_t i = At(n);
  if (list <= 5) {
    const model::ProfileKindRef p = model::ProfileKind(m, list);
    return {&p.marks[i], &p.values[i]};
  }
  if (list == 6) {
    return {&m.WallId[i], &m.WallDesc[i], &m.WallU[i], &m.WallAbs[i], &m.WallLag[i], &m.WallDecr[i],
            &m.WallCost[i]};
  }
  return {&m.WinId[i], &m.WinDesc[i], &m.WinU[i], &m.WinShgc[i], &m.WinEmiss[i], &m.WinDlTrans[i],
          &m.WinCost[i]};
}

// Profile lists run to kMaxProfileNo and type lists to kMaxTypeId; index 0 is never used.
int ListLength(int list) { return list <= 5 ? model::kMaxProfileNo : model::kMaxTypeId; }

}  // namespace

// Profiles are matched by their number. List 5 is matched against zone fields 16..19, and lists
// 1..4 against the field given by UseProfileField, where a 0 falls back to the building type
// number. Wall and window types are matched by their id against each surface row of each zone.
// Zones without a code are skipped.
bool ZoneUsesEntry(const model::ProjectModel& m, int list, int number) {
  if (list < 1 || list > kAddedLists) return false;
  // A type is used by its id, which its entry holds.
  const double wanted = list <= 5 ? number : Val(list == 6 ? m.WallId[At(number)] : m.WinId[At(number)]);
  for (int z = 1; z <= std::min<int>(m.ZoneCount, model::kMaxZones); ++z) {
    const std::size_t zi = At(z);
    if (m.ZoneCode[zi].empty()) continue;
    const auto& fields = m.ZoneData[zi];
    if (list == 5) {
      for (int f = 16; f <= 19; ++f) {
        if (Val(fields[At(f)]) == wanted) return true;
      }
    } else if (list <= 4) {
      const double held = Val(fields[At(UseProfileField(list))]);
      if ((held == 0 ? m.BldTypeNo : held) == wanted) return true;
    } else {
      const auto& ids = list == 6 ? m.SurfWallId[zi] : m.SurfWindowId[zi];
      for (int r = 1; r <= std::min<int>(m.SurfaceCount[zi], model::kMaxSurfaces); ++r) {
        // A surface id of 0 never counts as a use, even when the entry's id reads as 0.
        if (ids[At(r)] != 0 && ids[At(r)] == wanted) return true;
      }
    }
  }
  return false;
}

StoredLists TakeStoredLists(const model::ProjectModel& m) {
  StoredLists s;
  // Cast only so that EntryTexts can be shared; the loop below only reads through the pointers.
  auto& project = const_cast<model::ProjectModel&>(m);  // read only
  for (int list = 1; list <= kAddedLists; ++list) {
    auto& entries = s.entries[At(list)];
    // Slot 0 is left empty so that entries can be indexed by their number n.
    entries.resize(At(ListLength(list) + 1));
    for (int n = 1; n <= ListLength(list); ++n) {
      for (const std::string* text : EntryTexts(project, list, n)) entries[At(n)].push_back(*text);
    }
  }
  return s;
}

void TakeBackUnusedEntries(model::ProjectModel& m, const StoredLists& found,
                           std::vector<TakenEntry>& taken) {
  for (int list = 1; list <= kAddedLists; ++list) {
    for (int n = 1; n <= ListLength(list); ++n) {
      const std::vector<std::string*> texts = EntryTexts(m, list, n);
      const std::vector<std::string>& then = found.entries[At(list)].at(At(n));
      // An entry is taken back only when it is filled now, was empty in the snapshot, and no zone
      // uses it. It is then reset to its snapshot texts, and its current texts are kept in
      // `taken`.
      if (texts.front()->empty() || !then.front().empty() || ZoneUsesEntry(m, list, n)) continue;
      TakenEntry entry{list, n, {}};
      for (std::size_t k = 0; k < texts.size(); ++k) {
        entry.texts.push_back(*texts[k]);
        *texts[k] = then[k];
      }
      taken.push_back(std::move(entry));
    }
  }
}

// Restores only into entries that are still empty, so an entry filled again in the meantime keeps
// its new texts. `taken` is cleared either way.
void PutBackTakenEntries(model::ProjectModel& m, std::vector<TakenEntry>& taken) {
  for (const TakenEntry& entry : taken) {
    const std::vector<std::string*> texts = EntryTexts(m, entry.list, entry.number);
    if (!texts.front()->empty()) continue;
    for (std::size_t k = 0; k < texts.size(); ++k) *texts[k] = entry.texts[k];
  }
  taken.clear();
}

bool OpenZone(model::ProjectModel& m, int row, model::MessageBoxes& boxes) {
  if (!CheckZoneRow(m, row, boxes)) return false;
  m.CurrentZone = static_cast<int16_t>(row);
  const std::size_t z = At(row);
  auto& fields = m.ZoneData[z];
  // Zone fields 6, 8, 10 and 15 read as 0 are given the building type number, so that the form
  // shows the profile actually used.
  for (int i : {6, 8, 10, 15}) {
    if (Val(fields[At(i)]) == 0) fields[At(i)] = NumberText(m.BldTypeNo);
  }
  m.ZoneEconCycle[z] = NormalisedSwitch(m.ZoneEconCycle[z]);
  m.ZoneNatVent[z] = NormalisedSwitch(m.ZoneNatVent[z]);
  m.ZoneDaylight[z] = NormalisedSwitch(m.ZoneDaylight[z]);

  model::ZoneEditState& e = m.ZoneEdit;
  e.FieldChanged[z].fill(0);
  // Every change flag of the zone is reset, so that the freshly opened zone counts as unedited.
  ClearSwitchFlags(e, row);
  e.LastEditedField = 0;
  ClearSurfaceRows(e);
  const int count = std::min<int>(m.SurfaceCount[z], model::kMaxSurfaces);
  for (int j = 1; j <= count; ++j) {
    const std::size_t r = At(j);
    // Stored rows with a wall id or exposure of 0 stay blank at the same index. A blank row then
    // ends LeadingSurfaceRows at the next OK, and the rows after it are not stored again.
    if (m.SurfWallId[z][r] == 0 || m.SurfExposure[z][r] == 0) {
      continue;
    }
    e.RowWallId[r] = NumberText(m.SurfWallId[z][r]);
    e.RowWallArea[r] = NumberText(m.SurfWallArea[z][r]);
    e.RowOrient[r] = NumberText(m.SurfOrient[z][r]);
    e.RowExposure[r] = NumberText(m.SurfExposure[z][r]);
    e.RowShade[r] = m.SurfShade[z][r];
    e.RowWindowId[r] = NumberText(m.SurfWindowId[z][r]);
    e.RowWinArea[r] = NumberText(m.SurfWinArea[z][r]);
    e.RowSlope[r] = NumberText(m.SurfSlope[z][r]);
    e.RowSWB[r] = m.SurfSWB[z][r];
    e.RowBlind[r] = NumberText(m.SurfBlind[z][r]);
    e.RowDiffTrans[r] = NumberText(m.SurfDiffTrans[z][r]);
    e.RowSillHt[r] = NumberText(m.SurfSillHt[z][r]);
    e.RowWinTop[r] = NumberText(m.SurfWinTop[z][r]);
    e.RowGrndRefl[r] = NumberText(m.SurfGrndRefl[z][r]);
  }
  return true;
}

KeyClass ColumnKeys(int column) {
  switch (column) {
    case colWallId: return KeyClass::WallIdKeys;
    case colWindowId: return KeyClass::WindowIdKeys;
    case colExposure: return KeyClass::NumericWithoutBlank;
    case colShade: return KeyClass::ShadeKeys;
    case colSWB: return KeyClass::SWBKeys;
    case colBlind: return KeyClass::BlindKeys;
    default: return KeyClass::NumericWithBlank;
  }
}

// Returns the key to let through (shade and SWB letters are upper-cased), or 0 after showing a
// message.
char FilterSurfaceKey(KeyClass keys, char key, std::string_view boxText,
                      const model::ProjectModel& m, model::MessageBoxes& boxes) {
  const auto refuse = [&boxes](std::string_view text, MsgIcon icon, bool beep) -> char {
    if (beep) boxes.beep();
    boxes.show(text, "Error", icon);
    return 0;
  };
  const auto notNumeric = [&boxes]() -> char {
    model::RefuseNotNumeric(boxes);
    return 0;
  };
  switch (keys) {
    case KeyClass::NumericWithBlank:
    case KeyClass::NumericWithoutBlank:
      return IsNumericKey(key, keys == KeyClass::NumericWithBlank) ? key : notNumeric();
    case KeyClass::WallIdKeys:
    case KeyClass::WindowIdKeys: {
      if (!IsNumericKey(key, true)) return notNumeric();
      // Control keys pass without the catalog check.
      if (!IsDigit(key) && key != '.') return key;
      // Only the single typed character is looked up as an id of its own, unless the box already
      // starts with '1'. For example, typing '3' into an empty box passes only if some type has id
      // 3.
      if (!boxText.empty() && boxText.front() == '1') return key;
      const bool wall = keys == KeyClass::WallIdKeys;
      if (InTypeTable(wall ? m.WallId : m.WinId, Val(std::string(1, key)))) return key;
      return refuse(wall ? kWallIdNotInCatalog : kWindowIdNotInCatalog, MsgIcon::Information,
                    true);
    }
    case KeyClass::ShadeKeys: {
      const char upper = model::AsciiUpper(key);
      if (upper == 'F' || upper == 'L' || upper == 'N' || upper == 'R' || upper == 'T') {
        return upper;
      }
      if (IsLetter(key)) return refuse(kShadeLetter, MsgIcon::Exclamation, false);
      return IsNumericKey(key, true) ? key : refuse(kShadeKey, MsgIcon::Exclamation, false);
    }
    case KeyClass::SWBKeys: {
      const char upper = model::AsciiUpper(key);
      if (upper == 'S' || upper == 'W' || upper == 'B') return upper;
      if (key == kKeyBackspace || key == ' ' || key == 6 || key == 10) return key;
      return refuse(kSWBKey, MsgIcon::Exclamation, false);
    }
    case KeyClass::BlindKeys:
      // Of the digits, only 0, 1 and 5 pass, along with the listed editing keys.
      if (key == kKeyEnter || key == kKeyBackspace || key == '.' || key == ' ' ||
          key == kKeyTab || key == '0' || key == '1' || key == '5') {
        return key;
      }
      return refuse(kBlindKey, MsgIcon::Exclamation, true);
  }
  return 0;
}

bool ShadingReadable(std::string_view s) {
  int codes = 0;
  for (std::size_t k = 0; k < s.size();) {
    while (k < s.size() && s[k] == ' ') ++k;
    const std::size_t from = k;
    while (k < s.size() && s[k] != ' ') ++k;
    // Reached only when the rest of the text is spaces.
    if (k == from) break;
    const std::string_view code = s.substr(from, k - from);
    if (!ValidShadeToken(code) || ++codes > 3) return false;
    const std::string_view value = code.substr(1);
    if (value.find(',') == std::string_view::npos) {
      const std::optional<double> v = numbers::PlainNumberOf(value, false, value.size());
      if (!v || *v > 1000) return false;
    }
  }
  return true;
}

// Returns the first refusal in kSurfaceFields order, with the column it belongs to and its text
// capitalised; an empty result means the row passed.
SurfaceRefusal CheckSurfaceRow(const model::ZoneEditState& e, int row, bool si) {
  const std::string entry = "surface row " + std::to_string(row);
  for (surfacenumbers::Field f : surfacenumbers::kSurfaceFields) {
    const int column = static_cast<int>(f.index);
    f.whole = false;  // the window stores a whole-number cell rounded, so it may hold a point
    databases::Refusal r =
        model::SurfaceNumberRefusal(f, RowColumn(e, column)[At(row)], si ? model::kSI : model::kInchPound, entry);
    if (!r) continue;
    r.text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(r.text.front())));
    return {column, r.text + ".  Please correct your input."};
  }
  return {};
}

std::string FractionHeldLine(int row, std::string_view area, std::string_view fraction) {
  return "Surface row " + std::to_string(row) + ": a window area of " + text::Trimmed(area) +
         " is held as " + text::Trimmed(fraction) + ", the fraction of the wall area that gives it.\n";
}

std::string FractionTooSmallMessage(int row, std::string_view area) {
  return "Surface row " + std::to_string(row) + ": a window area of " + text::Trimmed(area) +
         " is too small a part of its wall area to be held as its fraction.  Please correct "
         "your input.";
}

std::string OutOfRangeMessage(int column, int row) {
  return std::string("The ") + ColumnName(column) + " of surface row " + std::to_string(row) +
         " is out of range (-32768 to 32767).  Please correct your input.";
}

// Floor area per person: 1000 and 10 people give 100. When the people count is 0 or negative, the
// result is 1.
float PeoplePerArea(std::string_view floorArea, std::string_view people) {
  const double n = Val(people);
  return n > 0 ? static_cast<float>(Val(floorArea) / n) : 1.0f;
}

bool CheckZoneNumbers(const model::ProjectModel& m, int z,
                      const std::array<std::string, model::kZoneFields + 1>& zone,
                      model::MessageBoxes& boxes) {
  const std::string entry = "zone " + text::Trimmed(m.ZoneCode[At(z)]);
  const databases::Refusal r = model::ZoneNumbersRefusal(zone, m.UnitSystem, entry);
  if (!r) return true;
  std::string text = r.text;
  text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
  boxes.beep();
  boxes.show(text + ".  Please correct your input.", "Error", MsgIcon::Exclamation);
  return false;
}

// With daylighting on, zone fields 24 and 25 must both be non-zero before anything is written.
// Empty zone fields are stored as "0". Only the leading surface rows are converted; SurfaceCount
// is set to their number, so older rows past it are no longer counted.
bool StoreZoneInputs(model::ProjectModel& m, const ZoneFormTexts& form,
                     model::MessageBoxes& boxes) {
  if (form.dayt == "Yes" && (Val(form.zone[24]) == 0 || Val(form.zone[25]) == 0)) {
    boxes.beep();
    boxes.show(kDaylightZero, "Error", MsgIcon::Exclamation);
    return false;
  }
  if (!CheckZoneNumbers(m, m.CurrentZone, form.zone, boxes)) return false;
  const std::size_t z = At(m.CurrentZone);
  for (int i = 1; i <= model::kZoneFields; ++i) {
    const std::string& text = form.zone[At(i)];
    m.ZoneData[z][At(i)] = text.empty() ? "0" : text;
  }
  m.ZoneNatVent[z] = form.natvent.empty() ? "No" : form.natvent;
  m.ZoneDaylight[z] = form.dayt.empty() ? "No" : form.dayt;
  m.ZoneEconCycle[z] = form.econcycle;

  const model::ZoneEditState& e = m.ZoneEdit;
  const int count = LeadingSurfaceRows(e);
  for (int i = 1; i <= count; ++i) {
    const std::size_t r = At(i);
    m.SurfWallId[z][r] = ToInt16(e.RowWallId[r]);
    m.SurfWallArea[z][r] = ToSingle(e.RowWallArea[r]);
    m.SurfOrient[z][r] = ToInt16(e.RowOrient[r]);
    m.SurfExposure[z][r] = ToInt16(e.RowExposure[r]);
    m.SurfShade[z][r] = e.RowShade[r];
    m.SurfWindowId[z][r] = ToInt16(e.RowWindowId[r]);
    m.SurfWinArea[z][r] = ToSingle(e.RowWinArea[r]);
    m.SurfSlope[z][r] = ToSingle(e.RowSlope[r]);
    m.SurfSWB[z][r] = e.RowSWB[r];
    m.SurfBlind[z][r] = ToInt16(e.RowBlind[r]);
    m.SurfDiffTrans[z][r] = ToSingle(e.RowDiffTrans[r]);
    m.SurfSillHt[z][r] = ToSingle(e.RowSillHt[r]);
    m.SurfWinTop[z][r] = ToSingle(e.RowWinTop[r]);
    m.SurfGrndRefl[z][r] = ToSingle(e.RowGrndRefl[r]);
  }
  m.SurfaceCount[z] = static_cast<int16_t>(count);
  return true;
}

// The checks run in a fixed order, and the first failure marks its cell, shows its message and
// returns with nothing stored. The zone fields and floor area are written before any of them, so
// even a refused OK leaves those in the model.
OkResult OkeyClick(model::ProjectModel& m, const ZoneFormTexts& form, OkState& state,
                   shell::MessageBoxes& boxes) {
  OkResult result;
  if (!CheckZoneNumbers(m, m.CurrentZone, form.zone, boxes)) return result;
  const std::size_t z = At(m.CurrentZone);
  m.ZoneFloorArea[z] = ToSingle(form.zone[3]);
  // The raw texts are copied, so an empty field stays empty until StoreZoneInputs replaces it with
  // "0".
  for (int i = 1; i <= model::kZoneFields; ++i) m.ZoneData[z][At(i)] = form.zone[At(i)];

  model::ZoneEditState& e = m.ZoneEdit;
  const int count = LeadingSurfaceRows(e);
  const int top = state.topOffset;
  const auto fail = [&](std::string_view text, std::string_view title, bool beep) {
    if (beep) boxes.beep();
    boxes.show(text, title, MsgIcon::Exclamation);
    return result;
  };

  // Whole-number cells must fit the stored 16-bit integers, whatever else is checked.
  for (int i = 1; i <= count; ++i) {
    // Out-of-range whole numbers are refused before CheckSurfaceRow, which treats these columns as
    // fractional.
    for (int column : kWholeColumns) {
      int16_t value = 0;
      if (!RoundedInt16(RowColumn(e, column)[At(i)], value)) {
        Mark(result, top, column, i, CellColour::Red);
        return fail(OutOfRangeMessage(column, i), "Error", true);
      }
    }
  }

  // Each number as every reader of the project reads it, within its range.
  for (int i = 1; i <= count; ++i) {
    if (const SurfaceRefusal refused = CheckSurfaceRow(e, i, m.UnitSystem == model::kSI)) {
      Mark(result, top, refused.column, i, CellColour::Red);
      return fail(refused.text, "Error", true);
    }
  }

  // The catalog, shading, area and fraction checks run only when row 1's shade text is non-empty;
  // otherwise OK goes straight to storing.
  if (!e.RowShade[1].empty()) {
    for (int i = 1; i <= count; ++i) {
      if (!InTypeTable(m.WallId, Val(e.RowWallId[At(i)]))) {
        Mark(result, top, colWallId, i, CellColour::Red);
        return fail(kWallNotInCatalog, "Error", true);
      }
      // Blue marks each row's wall id once it has been found in the catalog.
      Mark(result, top, colWallId, i, CellColour::Blue);
    }
    for (int i = 1; i <= count; ++i) {
      if (!WindowIdKnown(m, e, i)) {
        Mark(result, top, colWindowId, i, CellColour::Red);
        return fail(kWindowNotInCatalog, "Error", true);
      }
      Mark(result, top, colWindowId, i, CellColour::Blue);
    }
    for (int i = 1; i <= count; ++i) {
      if (!ShadingReadable(e.RowShade[At(i)])) {
        Mark(result, top, colShade, i, CellColour::Red);
        return fail(kShadingWrong, "Shading error", false);
      }
    }
    for (int i = 1; i <= count; ++i) {
      if (Val(e.RowWinArea[At(i)]) > Val(e.RowWallArea[At(i)])) {
        Mark(result, top, colWallArea, i, CellColour::Red);
        Mark(result, top, colWinArea, i, CellColour::Red);
        return fail(kWindowLargerThanWall, "Wall and window area", false);
      }
    }
    // A 1 means the fraction question was already asked in this round, so this OK stores the zone
    // without asking again.
    if (state.fractionAlertShown != 1) {
      // The engine takes a window area of 1 or less as a fraction of its wall.
      const auto isFraction = [&e, &state](int row) {
        const std::string& area = e.RowWinArea[At(row)];
        // A row whose area text equals the one written after an earlier answer is not asked about
        // again.
        return surfacenumbers::IsWallFraction(Val(area)) && area != state.answeredAreas[At(row)];
      };
      int asked = 0;
      for (int i = 1; i <= count && asked == 0; ++i) {
        if (isFraction(i)) asked = i;
      }
      if (asked != 0) {
        Mark(result, top, colWinArea, asked, CellColour::Red);
        state.fractionAlertShown = 1;
        const bool yes = boxes.ask(kFractionQuestion, "Window area alert", MsgIcon::Exclamation,
                                   shell::MsgButtons::YesNo) == shell::MsgAnswer::Yes;
        // Each fraction's window area after the answer ("Yes": up to an empty row): the area
        // that it gives for "Yes", the area typed for "No". An area of 1 or less is held as the
        // fraction of its wall that gives it, so that the run takes the area meant.
        std::vector<std::pair<int, std::string>> answered;
        std::string held;
        for (int j = 1; j <= count; ++j) {
          const std::string& typed = e.RowWinArea[At(j)];
          if (yes && typed.empty()) break;
          if (!isFraction(j)) continue;
          const double wall = Val(e.RowWallArea[At(j)]);
          if (yes) {
            // "Yes" treats the typed value as a fraction of the wall. For example, wall 200 with
            // 0.25 gives an area of 50. With wall 2, the product 0.5 is itself 1 or less, so the
            // typed 0.25 is kept and reported as held.
            const std::string area = NumberText(static_cast<float>(wall * Val(typed)));
            const bool kept = surfacenumbers::IsWallFraction(Val(area));
            answered.emplace_back(j, kept ? typed : area);
            if (kept) held += FractionHeldLine(j, area, typed);
            continue;
          }
          // "No" keeps the typed area and stores it as the wall fraction that WallFractionOf
          // gives.
          const std::optional<float> fraction = model::WallFractionOf(Val(typed), wall);
          if (!fraction) {
            Mark(result, top, colWinArea, j, CellColour::Red);
            state.fractionAlertShown = 0;  // nothing is answered: the next OK asks again
            return fail(FractionTooSmallMessage(j, typed), "Window area alert", true);
          }
          answered.emplace_back(j, NumberText(*fraction));
          held += FractionHeldLine(j, typed, answered.back().second);
        }
        // The answers are written only after every row has been worked out, so a refusal part-way
        // leaves all area texts as typed.
        for (const auto& [row, area] : answered) {
          result.rowsChanged = result.rowsChanged || e.RowWinArea[At(row)] != area;
          e.RowWinArea[At(row)] = area;
          state.answeredAreas[At(row)] = area;
          Mark(result, top, colWinArea, row, CellColour::Blue);
        }
        if (!held.empty()) {
          // The zone is stored by the next OK, once the areas shown have been looked over.
          boxes.show(held + "\nPress OK again to store the zone.", "Window area alert", MsgIcon::Information);
        }
        // Returns without storing; because fractionAlertShown is 1, the next OK skips the question
        // and stores.
        return result;
      }
    }
  }

  if (!StoreZoneInputs(m, form, boxes)) return result;
  // The editing rows are emptied only after a successful store; result.rowsChanged tells the
  // caller to redraw the table.
  ClearSurfaceRows(e);
  result.rowsChanged = true;
  m.ZoneLoaded[z] = 1;
  m.ZoneOpened[z] = 1;
  e.FieldChanged[z].fill(0);
  ClearSwitchFlags(e, m.CurrentZone);
  // People per area is derived from zone fields 3 (floor area) and 5 (number of people).
  m.ZonePeople[z] = PeoplePerArea(m.ZoneData[z][3], m.ZoneData[z][5]);
  // Reset so that the fraction question is asked again on the next zone's OK.
  state.fractionAlertShown = 0;
  result.stored = true;
  return result;
}

}  // namespace kalvano::zones
