// The project's number lines outside the zones: the eight monthly weather rows, the design
// temperatures, the annual holidays and the eleven economics lines, read alike by every reader
// (the engine, the project reader, the windows where they are typed) through the one plain-number
// reading (numbers::PlainNumberOf), each within the columns the engine reads it in and within its
// range. The ranges are in inch-pound units, as the run file holds them; an SI project's values
// are checked as the unit-converting writer writes them into the run file.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/freescan.h"
#include "common/plainnumber.h"
#include "common/stationrange.h"
#include "common/surfacenumbers.h"
#include "common/zonenumbers.h"

namespace kalvano::projectnumbers {

// A range and the engine's words for it ("... EXPECTED"). A range `aboveLo` holds the values
// above `lo`, not `lo` itself; `unit` is what a message adds to the bounds.
struct Range {
  double lo, hi;
  std::string_view what;
  bool aboveLo = false;
  std::string_view unit = {};
  // Whether `v`, in single precision as every reader holds it, lies within the range.
  constexpr bool Holds(double v) const {
    const auto held = static_cast<float>(v);
    return (aboveLo ? held > lo : held >= lo) && held <= hi;
  }
};

// The holidays of one year: no more than its days.
inline constexpr Range kHolidays{0, 366, "0 TO 366 HOLIDAYS"};
// A life in years: no building part is costed over more than a century.
inline constexpr Range kYearsOfLife{0, 100, "A LIFE OF 0 TO 100 YEARS"};
// A discount or escalation rate, a fraction a year as the life-cycle costs use it: a price
// falls by less than all of it in a year (a discount rate of -1 leaves no present worth), and
// rises by at most all of it again (100 percent a year; a rate typed as a percent is refused).
inline constexpr Range kRate{-1, 1, "A FRACTION A YEAR ABOVE -1 AND AT MOST 1", true, " (a fraction a year)"};
// A price per unit of energy or water: none below 0.
inline constexpr Range kPrice{0, 1e6, "A PRICE OF 0 TO 1000000"};

// The economics lines in file order (items 0 to 10): three lives, the discount rate, the cost
// escalation, then electricity, gas and water, each with its price and its escalation. Items
// kGasCost and kWaterCost are converted between the unit systems.
struct EconomicsLine {
  std::string_view name;  // as a message names it
  Range range;
};
inline constexpr std::array<EconomicsLine, 11> kEconomics{{
    {"economic life", kYearsOfLife},
    {"mechanical life", kYearsOfLife},
    {"solar life", kYearsOfLife},
    {"discount rate", kRate},
    {"cost escalation", kRate},
    {"electricity cost", kPrice},
    {"electricity escalation", kRate},
    {"gas cost", kPrice},
    {"gas escalation", kRate},
    {"water cost", kPrice},
    {"water escalation", kRate},
}};
inline constexpr std::size_t kGasCost = 7, kWaterCost = 9;

// The cost analysis discounts three yearly costs over the economic life (item 0) at the discount
// rate (item 3), each escalating at its own rate: the maintenance at the cost escalation (item 4),
// electricity and gas at theirs (items 6 and 8). The water escalation costs nothing there.
inline constexpr std::size_t kEconomicLife = 0, kDiscountRate = 3;
inline constexpr std::array<std::size_t, 3> kDiscountedEscalations{4, 6, 8};

// The present worth of a yearly cost of 1 over `years`, escalating at `escalation` a year and
// discounted at `discount`: the sum over the years k of ((1 + escalation) / (1 + discount))^k,
// as the cost analysis' factor computes it, here in double precision (infinite where even that
// does not hold it).
inline double PresentWorthFactor(double escalation, double discount, double years) {
  if (escalation == discount) return years;
  return (1 + escalation) / (discount - escalation) * (1 - std::pow((1 + escalation) / (1 + discount), years));
}

// The most that a yearly cost of 1 may be worth over the economic life: the report prints a
// present worth to the dollar in nine digits, so that any yearly cost below $1,000,000 keeps
// its present worth printable at any rates that the economics may hold. A discount rate below
// an escalation makes the worth grow by a power of the life (at -0.5 over 25 years, a yearly
// cost counts 100 million times), which neither the report nor single precision holds.
inline constexpr double kMostPresentWorthFactor = 1000;
inline constexpr std::string_view kPresentWorthRule = "THE PRESENT WORTH OF $1 A YEAR OVER THE LIFE AT MOST $1000";

// Whether the cost analysis holds the present worth at `escalation` and `discount` over the
// economic life `years`, each taken in single precision as every reader holds it.
inline bool HoldsPresentWorth(double years, double discount, double escalation) {
  const double factor = PresentWorthFactor(static_cast<float>(escalation), static_cast<float>(discount),
                                           static_cast<float>(years));
  return factor <= kMostPresentWorthFactor;
}

// The project's own number lines (items 7 to 10 of its head, after the descriptive texts and
// the year), in file order: the building's orientation (a surface's range: once round either
// way of north), its floor area and construction cost (the zones' own ranges), and its occupied
// days a week (the days of a week; a run needs at least one, and says so itself). The floor
// area and the construction cost are converted between the unit systems.
struct ProjectLine {
  int item;               // its index among the head's items
  std::string_view name;  // as a message names it
  Range range;
  bool converted;  // held in SI units in an SI project
};
inline constexpr std::array<ProjectLine, 4> kProjectLines{{
    {7, "building orientation",
     {surfacenumbers::kOrientation.lo, surfacenumbers::kOrientation.hi, "AN ORIENTATION OF -360 TO 720 DEGREES"},
     false},
    {8, "floor area", {zonenumbers::kArea.lo, zonenumbers::kArea.hi, "AN AREA OF 0 TO 10000000 SQ FT"}, true},
    {9, "construction cost", {zonenumbers::kCost.lo, zonenumbers::kCost.hi, "A COST OF -1000000000 TO 1000000000"},
     true},
    {10, "number of occupied days a week", {0, 7, "AT MOST 7 OCCUPIED DAYS PER WEEK"}, false},
}};

// A monthly weather row: a label in columns 1 to 7, then twelve values in six-column fields
// (columns 8 to 79); nothing stands past them.
inline constexpr std::size_t kLabelColumns = 7, kMonthColumns = 6, kMonths = 12;
inline constexpr std::size_t kRowColumns = kLabelColumns + kMonths * kMonthColumns;
inline constexpr std::array<std::string_view, 8> kRowNames{
    "dry-bulb mean", "dry-bulb deviation", "dry-bulb maximum", "maximum deviation",
    "dew-point mean", "dew-point deviation", "solar radiation", "wind speed"};

// The field of month `month` (1 to 12) of `row`, as written (empty past the line's end).
inline std::string_view MonthField(std::string_view row, std::size_t month) {
  const std::size_t from = kLabelColumns + (month - 1) * kMonthColumns;
  return from < row.size() ? row.substr(from, kMonthColumns) : std::string_view();
}

// The word (a run of characters without a blank) of `line` that the first character of field
// `month` that is not blank belongs to, as written: a value that runs over from the field
// before or into the next one is quoted whole ("1637.1.2"). Empty for a blank field.
inline std::string_view WordInField(std::string_view line, std::size_t month) {
  const std::size_t from = kLabelColumns + (month - 1) * kMonthColumns;
  std::size_t at = from;
  while (at < line.size() && at < from + kMonthColumns && line[at] == ' ') ++at;
  if (at >= line.size() || at >= from + kMonthColumns) return {};
  std::size_t begin = at, end = at;
  while (begin > 0 && line[begin - 1] != ' ') --begin;
  while (end < line.size() && line[end] != ' ') ++end;
  return line.substr(begin, end - begin);
}

// The month (1 to 12) whose field a word of a row that begins at index `begin` (0-based) starts in.
inline std::size_t MonthAt(std::size_t begin) {
  if (begin < kLabelColumns) return 1;
  const std::size_t month = (begin - kLabelColumns) / kMonthColumns + 1;
  return month > kMonths ? kMonths : month;
}

// The text that stands past column 79 of a row, blanks around it dropped.
inline std::string_view PastRow(std::string_view row) {
  if (row.size() <= kRowColumns) return {};
  std::string_view rest = row.substr(kRowColumns);
  const std::size_t first = rest.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return rest.substr(first, rest.find_last_not_of(' ') + 1 - first);
}

// The first month (1 to 12) of a row whose field is no plain number in its six columns; 13
// when a text stands past column 79; none when the row reads as twelve numbers.
inline std::optional<std::size_t> FirstUnreadMonth(std::string_view row) {
  for (std::size_t month = 1; month <= kMonths; ++month) {
    if (!numbers::PlainNumberOf(MonthField(row, month), false, kMonthColumns)) return month;
  }
  if (!PastRow(row).empty()) return kMonths + 1;
  return std::nullopt;
}

// The design temperatures: the words of the "DesTemps  " line from column 11 on, as the
// engine's scan splits them (at blanks and control characters).
inline std::vector<std::string_view> DesignTempWords(std::string_view text) {
  std::vector<std::string_view> words;
  const auto separator = [](char c) {
    return static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) > '~';
  };
  for (std::size_t i = 0; i < text.size();) {
    while (i < text.size() && separator(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !separator(text[i])) ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}
inline constexpr std::size_t kDesignTemps = 3;
inline constexpr std::array<std::string_view, kDesignTemps> kDesignTempNames{
    "summer design dry bulb", "summer design wet bulb", "winter design dry bulb"};

// The first design temperature (0 to 2) that is no plain number, or 3 when the line holds
// another count of words than three; none when it reads as three numbers.
inline std::optional<std::size_t> FirstUnreadDesignTemp(std::string_view text) {
  const std::vector<std::string_view> words = DesignTempWords(text);
  for (std::size_t k = 0; k < words.size() && k < kDesignTemps; ++k) {
    if (!numbers::PlainNumberOf(words[k], false, words[k].size())) return k;
  }
  if (words.size() != kDesignTemps) return kDesignTemps;
  return std::nullopt;
}

// ---- The station values ----------------------------------------------------------------
//
// The station line of the weather block holds the latitude, longitude, time meridian and
// elevation from column 56 on (freescan::StationField): the engine scans columns 56 to 105 and
// takes their first four numbers in order, the front-end takes each value from its own
// columns. They read a line alike when each field holds one plain number (numbers::PlainNumberOf)
// within its columns, set apart from the value before by a blank or by its own minus sign
// (where the scan parts two numbers), and nothing stands past column 105.

enum class StationFault {
  kNone,
  kBlank,         // a field without its value
  kRunTogether,   // a value that runs into the next field without a blank or minus sign between
  kNoNumber,      // a field whose text is not one plain number
  kRunsPast,      // the elevation runs past column 105
  kPastColumns,   // a text past column 105, after the elevation
};

struct StationReading {
  StationFault fault = StationFault::kNone;
  std::size_t value = 0;    // the value at fault: 0 latitude .. 3 elevation
  std::string_view text;    // the text at fault, whole, as written (for kBlank the next text, if any)
  std::size_t column = 0;   // the column (from 1) where `text` begins
  std::array<std::string_view, 4> values{};  // each value as written (without a fault: all four)
};

namespace detail {
inline bool ScanSeparator(char c) {
  return static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) > '~';
}
// The columns (0-based, end exclusive) of station field k.
inline std::pair<std::size_t, std::size_t> StationColumns(std::size_t k) {
  const std::size_t from = freescan::kStationColumn - 1 + k * freescan::kStationField;
  const std::size_t to = k < 3 ? from + freescan::kStationField : freescan::kStationColumn - 1 + freescan::kStationWidth;
  return {from, to};
}
}  // namespace detail

// How every reader reads the station line `line`: the first fault, field by field, or its four
// values. With `elevationApart` (an SI project, whose run file holds the elevation converted
// and set apart from the meridian) an elevation that ends the line may stand against the
// meridian.
inline StationReading ReadStation(std::string_view line, bool elevationApart = false) {
  using detail::ScanSeparator;
  StationReading r;
  const auto at = [&line](std::size_t i) { return i < line.size() ? line[i] : ' '; };
  const std::size_t first = freescan::kStationColumn - 1;
  const std::size_t scanned = first + freescan::kStationWidth;
  // The run of characters without a separator that index i stands in, as far as the scan reads
  // it as one (not before column 56, nor into a field that begins with a minus sign).
  const auto wordAt = [&](std::size_t i) {
    std::size_t b = i, e = i;
    while (b > first && !ScanSeparator(at(b - 1)) &&
           !((b - first) % freescan::kStationField == 0 && b - first <= 18 && at(b) == '-')) {
      --b;
    }
    while (e < line.size() && !ScanSeparator(line[e])) {
      ++e;
      if (e < line.size() && (e - first) % freescan::kStationField == 0 && e - first <= 18 && line[e] == '-') break;
    }
    return std::pair{b, e};
  };
  const auto fault = [&](StationFault f, std::size_t k, std::size_t b, std::size_t e) {
    r.fault = f;
    r.value = k;
    r.text = b < line.size() ? line.substr(b, std::min(e, line.size()) - b) : std::string_view();
    r.column = b + 1;
    return r;
  };
  for (std::size_t k = 0; k < 4; ++k) {
    const auto [from, to] = detail::StationColumns(k);
    std::size_t b = from;
    while (b < to && ScanSeparator(at(b))) ++b;
    if (b == to) {
      // Blank: the next text, wherever it stands, is named with it.
      std::size_t next = to;
      while (next < line.size() && ScanSeparator(line[next])) ++next;
      if (next >= line.size()) return fault(StationFault::kBlank, k, line.size(), line.size());
      return fault(StationFault::kBlank, k, next, wordAt(next).second);
    }
    // The converting writer sets apart the elevation that ends the line (its last word).
    const auto endsLine = [&](std::size_t i) {
      i = wordAt(i).second;
      while (i < line.size() && ScanSeparator(line[i])) ++i;
      return i >= line.size();
    };
    const bool apart = k == 0 || b > from || at(from) == '-' || ScanSeparator(at(from - 1)) ||
                       (k == 3 && elevationApart && endsLine(from));
    if (!apart) {
      const auto [wb, we] = wordAt(from);
      return fault(StationFault::kRunTogether, k, wb, we);
    }
    // The field's text, from its first character: within its columns it must be one number;
    // one that runs on into the next field is named by that field's check, the elevation's
    // past column 105 here. A text that is no number is named whole.
    std::size_t e = b;
    for (std::size_t i = b; i < to; ++i) {
      if (!ScanSeparator(at(i)) && (i == b || ScanSeparator(at(i - 1)))) e = wordAt(i).second;
    }
    const std::string_view text = line.substr(b, std::min({e, to, line.size()}) - b);
    if (!numbers::PlainNumberOf(text, false, text.size())) return fault(StationFault::kNoNumber, k, b, e);
    if (k == 3 && e > to) return fault(StationFault::kRunsPast, k, b, e);
    r.values[k] = text;
  }
  std::size_t past = scanned;
  while (past < line.size() && ScanSeparator(line[past])) ++past;
  if (past < line.size()) return fault(StationFault::kPastColumns, 3, past, wordAt(past).second);
  return r;
}

// A fault of ReadStation in words, in lower case without a final point: "the latitude
// \"42.1.2\" is not one number"; empty without one.
inline std::string StationFaultText(const StationReading& r) {
  const auto name = [](std::size_t k) { return std::string(freescan::kStationNames[k]); };
  const auto columns = [](std::size_t k) {
    const auto [from, to] = detail::StationColumns(k);
    return std::to_string(from + 1) + " to " + std::to_string(to);
  };
  const std::string quoted = "\"" + std::string(r.text) + "\"";
  const std::size_t last = freescan::kStationColumn - 1 + freescan::kStationWidth;
  switch (r.fault) {
    case StationFault::kNone: return {};
    case StationFault::kBlank: {
      std::string text = "the " + name(r.value) + "'s columns " + columns(r.value) + " are blank";
      if (r.text.empty()) return text + ", and nothing follows them";
      return text + "; the next value, " + quoted + ", begins in column " + std::to_string(r.column) +
             (r.column > last ? ", past column " + std::to_string(last) + ", where no station value is read" : "");
    }
    case StationFault::kRunTogether:
      return quoted + " runs from the " + name(r.value - 1) + "'s columns (" + columns(r.value - 1) + ") into the " +
             name(r.value) + "'s (" + columns(r.value) + ") without a blank between";
    case StationFault::kNoNumber: return "the " + name(r.value) + " " + quoted + " is not one number";
    case StationFault::kRunsPast:
      return "the " + name(r.value) + " " + quoted + " runs past column " + std::to_string(last) +
             ", where no station value is read";
    case StationFault::kPastColumns:
      return "the station line holds " + quoted + " past column " + std::to_string(last) + ", after the " +
             name(r.value) + ", where no station value is read";
  }
  return {};
}

// The station line whose four values ReadStation reads as `values` (latitude .. elevation, each
// a plain number as it is to be written), after `head`, the line's first 55 columns (the
// location and the station number, cut or padded with blanks): the latitude, longitude and
// meridian right-aligned in their six columns, the elevation right-aligned in columns 74 to 79,
// or from column 74 on where it is longer. A value that fills its columns, or runs on, without a
// minus sign in front has a blank before it: the latitude or longitude before it ends one column
// short of its field's end, the elevation begins a column later. None when the values cannot
// stand so (a value longer than its columns, or one that is no plain number).
inline std::optional<std::string> StationLine(std::string_view head, const std::array<std::string_view, 4>& values) {
  const std::size_t first = freescan::kStationColumn - 1;
  std::string line(head.substr(0, std::min(head.size(), first)));
  line.resize(first, ' ');
  // Each value's end (0-based, exclusive), from the last field to the first.
  std::array<std::size_t, 4> ends{};
  const std::size_t elevationFrom = detail::StationColumns(3).first;
  const std::string_view elevation = values[3];
  std::size_t start = elevationFrom + freescan::kStationField - std::min(elevation.size(), freescan::kStationField);
  if (start == elevationFrom && !elevation.empty() && elevation.front() != '-') ++start;
  ends[3] = start + elevation.size();
  for (std::size_t k = 0; k < 3; ++k) ends[k] = detail::StationColumns(k).second;
  for (std::size_t k = 3; k-- > 0;) {
    const std::size_t from = detail::StationColumns(k).first;
    if (values[k].size() > ends[k] - from) return std::nullopt;
    if (k > 0 && ends[k] - values[k].size() == from && !values[k].empty() && values[k].front() != '-') ends[k - 1] -= 1;
  }
  for (std::size_t k = 0; k < 4; ++k) {
    line.resize(ends[k] - values[k].size(), ' ');
    line += values[k];
  }
  const StationReading read = ReadStation(line);
  if (read.fault != StationFault::kNone || read.values != values) return std::nullopt;
  return line;
}

}  // namespace kalvano::projectnumbers
