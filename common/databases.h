// The two system data bases, btype/tcool.dat (cooling systems) and btype/theat.dat (heating
// types), read once for every reader: the engine fills its tables from them, the zone window
// takes a system's or a heating type's values from them, and the HVAC data-base window loads
// and checks its rows with them. All of them accept, and refuse, the same files.
//
// A data base is read as the engine reads it, each line through the free scan (freescan.h),
// the numbers counted from the start of the line; the front-end takes the same values from
// fixed columns, so a value must also stand in its columns. Each value has a physical range,
// defined here once with its source; the installed files lie well inside.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/freescan.h"
#include "common/plainnumber.h"
#include "common/textio.h"

namespace kalvano::databases {

// ---- Ranges ------------------------------------------------------------------------------

struct Range {
  double lo, hi;
  std::string_view name;  // as a message names the value
  std::string_view unit;  // after the value, with its blank ("" for none)
  // Within a millionth: the engine's scan sums a number's digits in single precision, so a
  // bound written in a file may read a last bit beside it.
  bool holds(double v) const {
    const auto slack = [](double b) { return 1e-6 * std::max(1.0, b < 0 ? -b : b); };
    return v >= lo - slack(lo) && v <= hi + slack(hi);
  }
};

// Cooling systems (tcool.dat). Where a value is written in both unit systems, the two ranges
// are the same span, bounded so that the writer's rounded conversion of a value inside one
// lies inside the other.
//
// Fan static pressure: room and window units run at a few tenths of an inch of water, built-up
// high-pressure VAV systems up to about 6-8 in. (ASHRAE Handbook, HVAC Systems and Equipment,
// the fans and air-distribution chapters); 0.1 to 10 in. w.g. covers every system type.
inline constexpr Range kStaticPressureIn{0.1, 10, "static pressure", " in. w.g."};
inline constexpr Range kStaticPressurePa{24.9, 2488, "static pressure", " Pa"};
// Cooling efficiency: ASHRAE 90.1-2007 Table 6.8.1 sets its lowest minimum at about EER 8-9
// (replacement room and packaged terminal units) and SEER 13 for small unitary equipment; the
// equipment directories (AHRI) list the best unitary systems in the upper 20s of SEER, and
// direct evaporative coolers rate far higher. SEER 5 (existing, worn equipment) to 40.
inline constexpr Range kSeer{5, 40, "SEER", ""};
// The COP is the SEER over 3.412: the same span, widened by the rounding of the derived value.
inline constexpr Range kCoolingCop{1.46, 11.73, "COP", ""};
// Cooling supply air: cold-air distribution supplies down to about 42 F (ASHRAE Cold Air
// Distribution System Design Guide); evaporative coolers supply in the upper 60s and low 70s.
// The load model needs a supply below the 75 F it takes as the zones' cooling set point.
inline constexpr Range kCoolingSupplyF{41, 73, "supply-air temperature", " F"};
inline constexpr Range kCoolingSupplyC{5, 23, "supply-air temperature", " C"};
// Installed cost per ton of cooling: from window units at a few hundred dollars to central
// chilled-water and VAV systems at several thousand (RSMeans Mechanical Cost Data; the
// simple-payback tables of the ASHRAE Handbook, HVAC Applications, owning and operating costs
// chapter). The gas-heat line costs at most 200 more.
inline constexpr Range kFirstCost{100, 10000, "first cost ($ per ton)", ""};
inline constexpr Range kGasFirstCost{100, 10200, "gas-heat first cost ($ per ton)", ""};
// Yearly maintenance per ton (same sources): from about a dollar to a few hundred; the gas-heat
// line adds at most 9.
inline constexpr Range kMaintCost{1, 1000, "maintenance cost ($ per ton)", ""};
inline constexpr Range kGasMaintCost{1, 1009, "gas-heat maintenance cost ($ per ton)", ""};

// Heating types (theat.dat). Type 1 burns fuel counted in kBtu; every other type is electric,
// counted in kWh (the load model's rule).
//
// Heating COP: a fuel-fired heater converts at most all its fuel (ASHRAE 90.1-2007 Table
// 6.8.1E: furnaces and boilers at least 0.78-0.80; condensing units up to about 0.98; 0.5 for
// old equipment). Electric heat: resistance 1.0, heat pumps up to about 6 (AHRI and ISO
// 13256-1 directories, ground-source units); 90.1-2007 asks HSPF 7.7 (a seasonal COP of 2.26).
inline constexpr Range kFuelCop{0.5, 1, "COP", ""};
inline constexpr Range kElectricCop{1, 6, "COP", ""};
// Heating factor: the Btu of one unit of the energy counted: 1000 per kBtu of fuel, 3412.14
// per kWh.
inline constexpr Range kFuelFactor{1000, 1000, "heating factor", ""};
inline constexpr Range kElectricFactor{3412, 3413, "heating factor", ""};
// Heating supply air: heat pumps supply about 90-100 F, furnaces 120-140 F (ASHRAE Handbook,
// HVAC Systems and Equipment, furnaces and heat pumps chapters); the load model needs a supply
// above the 72 F it takes as the zones' heating set point.
inline constexpr Range kHeatingSupplyF{80, 160, "supply-air temperature", " F"};

// ---- Layouts -----------------------------------------------------------------------------

inline constexpr std::size_t kCoolingHeader = 3;  // header lines
inline constexpr std::size_t kHeatingHeader = 2;
inline constexpr int kMaxSystems = 9;             // the zones' choices 1..9
inline constexpr int kMaxHeatingTypes = 10;
inline constexpr int kSystemNumbers = 9;          // number, pressures, SEER, COP, supplies, costs
inline constexpr int kGasNumbers = 2;             // first and maintenance cost (or none)
inline constexpr int kHeatingNumbers = 3;         // COP, heating factor, supply temperature

// The values of a system line after its number, in order, with their ranges and the columns
// that the front-end reads each of them from (counted from 1).
struct Column {
  std::size_t col, width;
};
inline constexpr std::array<const Range*, 8> kSystemRanges{
    &kStaticPressureIn, &kStaticPressurePa, &kSeer, &kCoolingCop,
    &kCoolingSupplyF,   &kCoolingSupplyC,   &kFirstCost, &kMaintCost};
inline constexpr std::array<Column, 8> kSystemColumns{
    {{65, 6}, {72, 6}, {80, 5}, {86, 5}, {93, 4}, {97, 4}, {103, 5}, {111, 6}}};
// The gas-heat line's two costs stand in the system line's cost columns, wider by what the
// HVAC data-base window's writer may derive from a system line's five- and six-character
// costs: a sign position and one digit more (it ends them by columns 109 and 117).
inline constexpr std::array<const Range*, 2> kGasRanges{&kGasFirstCost, &kGasMaintCost};
inline constexpr std::array<Column, 2> kGasColumns{{{103, 7}, {111, 7}}};
// A heating-type line: the COP that the zone window takes (columns 16 to 19, whole), the
// heating factor and the supply-air temperature, each in the columns the installed file holds
// it in; no reader but the engine's scan takes these two, so their decimals may run on.
inline constexpr std::array<Column, 3> kHeatingColumns{{{16, 4}, {20, 9}, {29, 8}}};
inline constexpr std::array<bool, 3> kHeatingDecimalsRunOn{false, true, true};

// ---- Reading -----------------------------------------------------------------------------

enum class Fault {
  kNone,
  kEmpty,        // nothing but blanks
  kCut,          // ends before its headers or inside an entry, lacks entries, or a blank line
                 // stands among them
  kUnended,      // the last line has no line end
  kLineEnds,     // lines that end in a CR alone (an old Macintosh's ends), not in CR LF or LF
  kTooMany,      // more entries than the data base may hold
  kMisnumbered,  // a system line that does not bear its place's number
  kCount,        // a line that holds more or fewer numbers than its values
  kColumns,      // a value that does not stand in its columns
  kRange,        // a value outside its physical range
};

struct Refusal {
  Fault fault = Fault::kNone;
  std::string text;  // what is wrong, in lower case without a final point ("" for kNone)
  explicit operator bool() const { return fault != Fault::kNone; }
};

struct CoolingSystem {
  std::array<double, kSystemNumbers> line{};  // the system line's numbers
  bool gas = false;                           // the gas-heat line holds its two costs
  std::array<double, kGasNumbers> gasCosts{};
};
struct CoolingTable {
  std::vector<CoolingSystem> systems;  // system i at [i - 1]
  Refusal refusal;                     // the first fault of layout, or the first value out of range
};

struct HeatingType {
  double cop = 0, factor = 0, supply = 0;
};
struct HeatingTable {
  std::vector<HeatingType> types;  // heating type j at [j - 1]
  Refusal refusal;
};

// A number as a message writes it: in full, never cut to fewer digits. A value that the
// engine's scan read (a sum in single precision) is written in the fewest digits that read
// back as it, so as its file writes it; any other as the shortest text of its double, so as
// it was typed.
inline std::string NumberText(double v) {
  char buf[400];
  // A whole number written out, as the engine's messages write the ranges ("0 TO 10000000").
  if (v > -1e12 && v < 1e12 && v == static_cast<double>(static_cast<long long>(v))) {
    return std::to_string(static_cast<long long>(v));
  }
  const float single = static_cast<float>(v);
  const auto r = static_cast<double>(single) == v
                     ? std::to_chars(buf, buf + sizeof buf, single, std::chars_format::fixed)
                     : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

// A range as a message says it: "41 to 73 F".
inline std::string SpanText(const Range& r) {
  return NumberText(r.lo) + " to " + NumberText(r.hi) + std::string(r.unit);
}

namespace detail {

inline bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

struct Scanned {
  std::vector<double> numbers;
  int texts = 0;
};
inline Scanned ScanLine(std::string_view line) {
  Scanned s;
  freescan::Scan(line, [&](double v) { s.numbers.push_back(v); }, [&](std::string_view) { ++s.texts; });
  return s;
}

// The word written where columns `c` of `line` hold something: the first word that begins
// within them (after a blank), or else the word that runs into them from before (the decimals
// of the value before may run on into them); empty when the columns are blank.
struct Written {
  std::string_view word;
  bool starts = false;  // it begins within the columns, after a blank
  std::size_t end = 0;  // its end, counted in characters from the line's start
};
inline Written WrittenIn(std::string_view line, Column c) {
  Written w;
  const std::size_t from = c.col - 1, to = std::min(line.size(), from + c.width);
  if (line.size() <= from) return w;
  const std::size_t first = line.find_first_not_of(' ', from);
  if (first == std::string_view::npos || first >= to) return w;
  std::size_t begin = first;
  for (std::size_t p = first; p < to; ++p) {
    if (line[p] != ' ' && (p == 0 || line[p - 1] == ' ')) {
      begin = p;
      break;
    }
  }
  while (begin > 0 && line[begin - 1] != ' ') --begin;
  const std::size_t at = std::max(begin, first);
  w.end = std::min(line.find(' ', at), line.size());
  w.word = line.substr(begin, w.end - begin);
  w.starts = begin >= from;
  return w;
}

// A value of columns `c` of `line` that is not written there as the front-end reads it, as a
// refusal naming `what`. Written as every reader reads it, the value is one plain number
// (numbers::PlainNumberOf) that begins within the columns, after a blank, and ends within
// them; with `cutDecimals`, decimals of it may run past them (a derived value at its widest,
// which the front-end's reading cuts). Without `value`, only a word there that is no plain
// number is refused, named as written; with it, also a value that stands elsewhere, or columns
// that hold another number than the one the engine's scan counts for them (`value`).
inline Refusal NotInColumns(std::string_view line, Column c, const std::string& what,
                            std::optional<double> value = std::nullopt, bool cutDecimals = false,
                            std::string_view unit = "") {
  const std::string columns = "columns " + std::to_string(c.col) + " to " + std::to_string(c.col + c.width - 1);
  const Written w = WrittenIn(line, c);
  if (!w.word.empty() && !numbers::PlainNumberOf(w.word, false, w.word.size())) {
    return Refusal{Fault::kColumns, what + " (\"" + std::string(w.word) + "\" in " + columns + ") is no number"};
  }
  if (!value) return {};
  const std::size_t wholeEnd = w.end - (w.word.size() - std::min(w.word.find('.'), w.word.size()));
  const bool fits = w.end <= c.col - 1 + c.width || (cutDecimals && wholeEnd <= c.col - 1 + c.width);
  if (w.starts && fits) {
    const Scanned s = ScanLine(w.word);
    if (s.texts == 0 && s.numbers.size() == 1 && static_cast<float>(s.numbers[0]) == static_cast<float>(*value)) {
      return {};
    }
  }
  return Refusal{Fault::kColumns, what + " (" + (w.word.empty() ? NumberText(*value) : std::string(w.word)) +
                                      std::string(unit) + ") does not stand in " + columns};
}

// What of a line's layout keeps its values from being read alike, before any count: the first
// word in the columns `c` of `line` (`lineName`) that is no plain number, named for `what[k]`;
// then, when the line runs past the columns that the engine's scan reads (freescan.h), the
// value whose columns are blank (pushed along the line, out of the scan's reach), or else the
// word past them.
template <std::size_t N>
Refusal LayoutFault(std::string_view line, std::string_view lineName, const std::array<Column, N>& c,
                    const std::array<std::string, N>& what) {
  for (std::size_t k = 0; k < N; ++k) {
    if (Refusal r = NotInColumns(line, c[k], what[k])) return r;
  }
  constexpr std::size_t scanned = freescan::kColumns;
  const std::size_t past = line.size() > scanned ? line.find_first_not_of(' ', scanned) : std::string_view::npos;
  if (past == std::string_view::npos) return {};
  std::size_t begin = past;
  while (begin > 0 && line[begin - 1] != ' ') --begin;
  const std::string word(line.substr(begin, std::min(line.find(' ', past), line.size()) - begin));
  const std::string beyond = "\"" + word + "\" past column " + std::to_string(scanned) + ", where no value is read";
  for (std::size_t k = 0; k < N; ++k) {
    if (!WrittenIn(line, c[k]).word.empty()) continue;
    return Refusal{Fault::kColumns, what[k] + " is not in columns " + std::to_string(c[k].col) + " to " +
                                        std::to_string(c[k].col + c[k].width - 1) + ": its line holds " + beyond};
  }
  return Refusal{Fault::kColumns, std::string(lineName) + " holds " + beyond};
}

inline std::string Plural(std::size_t n, std::string_view what) {
  return std::to_string(n) + " " + std::string(what) + (n == 1 ? "" : "s");
}

inline Refusal Make(Fault f, std::string text) { return Refusal{f, std::move(text)}; }

// A value `v` of `entry` outside range `r`, quoted as `written` where a file gives its text.
inline Refusal OutOfRange(const Range& r, std::string_view entry, double v, std::string_view written = {}) {
  return Make(Fault::kRange, "the " + std::string(r.name) + " of " + std::string(entry) + " is " +
                                 (written.empty() ? NumberText(v) : std::string(written)) + std::string(r.unit) +
                                 (r.lo == r.hi ? ", not " + NumberText(r.lo) + std::string(r.unit)
                                               : ", outside its range " + SpanText(r)));
}

// The entry lines of a data base: the lines after `header` up to the last one that is not
// blank. Empty, cut and unended files, and files of other line ends, are refused here.
struct Entries {
  std::size_t first = 0, end = 0;
  Refusal refusal;
};
inline Entries EntryLines(const std::vector<std::string>& lines, bool lastLineEnded, std::size_t header,
                          std::size_t perEntry, std::size_t leastEntries) {
  Entries e;
  e.first = header;
  e.end = lines.size();
  // Lines split at a CR alone read as one line that holds them all: not a file cut short.
  if (std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find('\r') != std::string::npos; })) {
    e.refusal = Make(Fault::kLineEnds, "its lines do not end as the program writes them (CR LF, or LF): they end in a CR alone");
    return e;
  }
  while (e.end > 0 && IsBlank(lines[e.end - 1])) --e.end;
  if (e.end == 0) {
    e.refusal = Make(Fault::kEmpty, "it holds nothing");
    return e;
  }
  const auto cut = [&e](std::string text) { e.refusal = Make(Fault::kCut, std::move(text)); };
  if (e.end < header) {
    cut("it ends inside its header");
    return e;
  }
  for (std::size_t i = header; i < e.end; ++i) {
    if (IsBlank(lines[i])) {
      cut("line " + std::to_string(i + 1) + " is blank among the entries");
      return e;
    }
  }
  const std::size_t held = e.end - header;
  if (held % perEntry != 0) {
    cut("it ends inside its last entry");
  } else if (held / perEntry < leastEntries) {
    cut("it holds " + std::to_string(held / perEntry) + " of its " + std::to_string(leastEntries) +
        " entries");
  } else if (e.end == lines.size() && !lastLineEnded) {
    e.refusal = Make(Fault::kUnended, "its last line has no line end");
  }
  return e;
}

inline Refusal CountFault(std::string_view line, std::size_t held, int wanted) {
  return Make(Fault::kCount, std::string(line) + " holds " + Plural(held, "number") + ", not " +
                                 std::to_string(wanted));
}

}  // namespace detail

// The cooling systems of tcool.dat's `lines` (ends taken off; `lastLineEnded` whether the
// file's last line had its end): three header lines, then per system its system line and its
// gas-heat line. Refused: a file that holds nothing, ends inside its header or an entry, has a
// blank line among its entries, or ends without its last line's end; one of fewer than
// `leastSystems` systems or more than nine; a system line whose number is not its place, or
// that holds other than its nine numbers (a name with a digit among them); a gas-heat line
// with other than two numbers or none; a value of either line that is not one plain number in
// its columns (a text there that is no number, "1e400" or "2600.1.2", is named as written).
// The first value out of its range refuses the file too, but leaves the systems read.
inline CoolingTable ReadCooling(const std::vector<std::string>& lines, bool lastLineEnded,
                                std::size_t leastSystems) {
  using namespace detail;
  CoolingTable t;
  const Entries e = EntryLines(lines, lastLineEnded, kCoolingHeader, 2, leastSystems);
  if (e.refusal) {
    t.refusal = e.refusal;
    return t;
  }
  if ((e.end - e.first) / 2 > static_cast<std::size_t>(kMaxSystems)) {
    t.refusal = Make(Fault::kTooMany, "it holds more than " + std::to_string(kMaxSystems) + " systems");
    return t;
  }
  Refusal range;
  for (std::size_t i = e.first; i < e.end; i += 2) {
    const int n = static_cast<int>(t.systems.size()) + 1;
    const std::string entry = "system " + std::to_string(n);
    const auto named = [&entry](const Range& r) { return "the " + std::string(r.name) + " of " + entry; };
    std::array<std::string, kSystemRanges.size()> what;
    for (std::size_t k = 0; k < what.size(); ++k) what[k] = named(*kSystemRanges[k]);
    const std::array<std::string, kGasRanges.size()> gasWhat{named(kGasFirstCost), named(kGasMaintCost)};
    // A text in a value's columns that is no number, named as written, or a value pushed out
    // of the scan's reach, before any count.
    if (Refusal r = LayoutFault(lines[i], "the line of " + entry, kSystemColumns, what)) {
      t.refusal = r;
      return t;
    }
    // The system's number: the line's first word, one whole number as written.
    const std::string_view line = lines[i];
    const std::size_t numberAt = std::min(line.find_first_not_of(' '), line.size());
    const std::string_view number = line.substr(numberAt, std::min(line.find(' ', numberAt), line.size()) - numberAt);
    if (!number.empty() && !numbers::PlainNumberOf(number, true, number.size())) {
      t.refusal = Make(Fault::kMisnumbered,
                       "the line of " + entry + " begins with \"" + std::string(number) + "\", not its number " +
                           std::to_string(n));
      return t;
    }
    CoolingSystem sys;
    const Scanned s = ScanLine(lines[i]);
    if (s.numbers.size() != static_cast<std::size_t>(kSystemNumbers)) {
      t.refusal = CountFault("the line of " + entry, s.numbers.size(), kSystemNumbers);
      return t;
    }
    if (static_cast<float>(s.numbers[0]) != static_cast<float>(n)) {
      t.refusal = Make(Fault::kMisnumbered,
                       "the line of " + entry + " bears the number \"" + std::string(number) + "\"");
      return t;
    }
    for (std::size_t k = 0; k < kSystemNumbers; ++k) sys.line[k] = s.numbers[k];
    for (std::size_t k = 0; k < kSystemRanges.size(); ++k) {
      const Range& r = *kSystemRanges[k];
      const double v = s.numbers[k + 1];
      if (Refusal c = NotInColumns(lines[i], kSystemColumns[k], what[k], v, true, r.unit)) {
        t.refusal = c;
        return t;
      }
      if (!range && !r.holds(v)) range = OutOfRange(r, entry, v, WrittenIn(lines[i], kSystemColumns[k]).word);
    }
    // The gas-heat line by the same rule: its two costs in the cost columns, or none.
    if (Refusal r = LayoutFault(lines[i + 1], "the gas-heat line of " + entry, kGasColumns, gasWhat)) {
      t.refusal = r;
      return t;
    }
    const Scanned g = ScanLine(lines[i + 1]);
    if (!g.numbers.empty() && g.numbers.size() != static_cast<std::size_t>(kGasNumbers)) {
      t.refusal = CountFault("the gas-heat line of " + entry, g.numbers.size(), kGasNumbers);
      return t;
    }
    if (!g.numbers.empty()) {
      sys.gas = true;
      sys.gasCosts = {g.numbers[0], g.numbers[1]};
      for (std::size_t k = 0; k < kGasRanges.size(); ++k) {
        if (Refusal c = NotInColumns(lines[i + 1], kGasColumns[k], gasWhat[k], g.numbers[k], true)) {
          t.refusal = c;
          return t;
        }
        if (!range && !kGasRanges[k]->holds(g.numbers[k])) {
          range = OutOfRange(*kGasRanges[k], entry, g.numbers[k], WrittenIn(lines[i + 1], kGasColumns[k]).word);
        }
      }
    }
    t.systems.push_back(sys);
  }
  t.refusal = range;
  return t;
}

// The ranges of heating type `type` (1 fuel, any other electric).
inline const Range& HeatingCopRange(int type) { return type == 1 ? kFuelCop : kElectricCop; }
inline const Range& HeatingFactorRange(int type) { return type == 1 ? kFuelFactor : kElectricFactor; }

// The heating types of theat.dat's `lines`: two header lines, then one line per type, at
// least three (the zones' choices) and at most ten. Refused like ReadCooling's file: a file
// that holds nothing, a blank line among the types, an unended last line, a line that holds
// other than its three numbers, a value that is not one plain number in its columns
// (kHeatingColumns); the first value out of its range refuses the file too, but leaves the
// types read.
inline HeatingTable ReadHeating(const std::vector<std::string>& lines, bool lastLineEnded) {
  using namespace detail;
  HeatingTable t;
  const Entries e = EntryLines(lines, lastLineEnded, kHeatingHeader, 1, 3);
  if (e.refusal) {
    t.refusal = e.refusal;
    return t;
  }
  if (e.end - e.first > static_cast<std::size_t>(kMaxHeatingTypes)) {
    t.refusal = Make(Fault::kTooMany,
                     "it holds more than " + std::to_string(kMaxHeatingTypes) + " heating types");
    return t;
  }
  Refusal range;
  for (std::size_t i = e.first; i < e.end; ++i) {
    const int j = static_cast<int>(t.types.size()) + 1;
    const std::string entry = "heating type " + std::to_string(j);
    const std::array<const Range*, kHeatingNumbers> ranges{&HeatingCopRange(j), &HeatingFactorRange(j),
                                                           &kHeatingSupplyF};
    std::array<std::string, kHeatingNumbers> what;
    for (std::size_t k = 0; k < what.size(); ++k) what[k] = "the " + std::string(ranges[k]->name) + " of " + entry;
    if (Refusal r = LayoutFault(lines[i], "the line of " + entry, kHeatingColumns, what)) {
      t.refusal = r;
      return t;
    }
    const Scanned s = ScanLine(lines[i]);
    if (s.numbers.size() != static_cast<std::size_t>(kHeatingNumbers)) {
      t.refusal = CountFault("the line of " + entry, s.numbers.size(), kHeatingNumbers);
      return t;
    }
    for (std::size_t k = 0; k < what.size(); ++k) {
      if (Refusal c = NotInColumns(lines[i], kHeatingColumns[k], what[k], s.numbers[k], kHeatingDecimalsRunOn[k],
                                   ranges[k]->unit)) {
        t.refusal = c;
        return t;
      }
      if (!range && !ranges[k]->holds(s.numbers[k])) {
        range = OutOfRange(*ranges[k], entry, s.numbers[k], WrittenIn(lines[i], kHeatingColumns[k]).word);
      }
    }
    t.types.push_back(HeatingType{s.numbers[0], s.numbers[1], s.numbers[2]});
  }
  t.refusal = range;
  return t;
}

// ---- A zone's own system values -------------------------------------------------------
//
// A zone of a project carries its own fan static pressure, cooling efficiency (SEER; COP in an
// SI project), heating COP, and first and maintenance costs per ton: the zone window fills
// them from the data bases and its user may type over them. Each is held to the range of the
// data-base value it stands for. A 0 is a value the zone does not give: the load model then
// takes the data base's (it does not use the static pressure). The heating COP's range is
// that of the zone's heating type; the costs' ranges span both heat lines, as the zone window
// adds the gas line's 200 to a system's first cost for a zone heated by gas.

inline constexpr std::size_t kZoneValues = 5;  // static pressure .. maintenance cost
// What the messages call them.
inline constexpr Range kZoneStaticPressureIn{kStaticPressureIn.lo, kStaticPressureIn.hi, "static pressure",
                                             kStaticPressureIn.unit};
inline constexpr Range kZoneStaticPressurePa{kStaticPressurePa.lo, kStaticPressurePa.hi, "static pressure",
                                             kStaticPressurePa.unit};
inline constexpr Range kZoneSeer{kSeer.lo, kSeer.hi, "cooling SEER", ""};
inline constexpr Range kZoneCoolingCop{kCoolingCop.lo, kCoolingCop.hi, "cooling COP", ""};
inline constexpr Range kZoneFuelCop{kFuelCop.lo, kFuelCop.hi, "heating COP", ""};
inline constexpr Range kZoneElectricCop{kElectricCop.lo, kElectricCop.hi, "heating COP", ""};
inline constexpr Range kZoneFirstCost{kFirstCost.lo, kGasFirstCost.hi, kFirstCost.name, ""};
inline constexpr Range kZoneMaintCost{kMaintCost.lo, kGasMaintCost.hi, kMaintCost.name, ""};

// The ranges of a zone's values, in order, for a zone of heating type `heating` (1 fuel, any
// other electric) in a project of SI units (`si`) or inch-pound ones.
inline std::array<const Range*, kZoneValues> ZoneRanges(int heating, bool si) {
  return {si ? &kZoneStaticPressurePa : &kZoneStaticPressureIn, si ? &kZoneCoolingCop : &kZoneSeer,
          heating == 1 ? &kZoneFuelCop : &kZoneElectricCop, &kZoneFirstCost, &kZoneMaintCost};
}

// The first of a zone's `values` (static pressure, cooling efficiency, heating COP, first and
// maintenance cost) outside its range, named for `entry` ("zone 11"); a 0 is within.
inline Refusal CheckZoneValues(int heating, const std::array<double, kZoneValues>& values, bool si,
                               std::string_view entry) {
  const auto ranges = ZoneRanges(heating, si);
  for (std::size_t k = 0; k < kZoneValues; ++k) {
    if (values[k] != 0 && !ranges[k]->holds(values[k])) {
      Refusal r = detail::OutOfRange(*ranges[k], entry, values[k]);
      r.text += " (or 0 for the data base's)";
      return r;
    }
  }
  return {};
}

namespace detail {
// The refusal of a number line's `text` (from column 11 of its line, or as a window shows it)
// that numbers::PlainNumberOf does not read (as a `whole` one), naming the value (`name`), its
// entry (`entry`) and the text as written: a number of at most 10 characters that stands past
// them (past column 20 of its line) is refused for where it stands.
inline Refusal NotOneNumber(std::string_view name, std::string_view entry, std::string_view text,
                            bool whole = false) {
  const std::string typed = text::Trimmed(text);
  const std::string what = "the " + std::string(name) + " of " + std::string(entry) + " (\"" + typed + "\")";
  if (numbers::PlainNumberOf(typed, whole)) {
    return Make(Fault::kColumns, what + " stands past the 10 characters that the simulation reads (columns 11 to "
                                        "20 of its line)");
  }
  return Make(Fault::kColumns, what + " is not one " + (whole ? "whole " : "") + "number of at most 10 characters");
}
}  // namespace detail

// The same check of a zone's values as their texts hold them (a project line's text from
// column 11, or what the zone window shows): a text that is not read alike is refused first.
inline Refusal CheckZoneTexts(int heating, const std::array<std::string_view, kZoneValues>& texts, bool si,
                              std::string_view entry) {
  const auto ranges = ZoneRanges(heating, si);
  std::array<double, kZoneValues> values{};
  for (std::size_t k = 0; k < kZoneValues; ++k) {
    const std::optional<double> v = numbers::PlainNumberOf(texts[k]);
    if (!v) return detail::NotOneNumber(ranges[k]->name, entry, texts[k]);
    values[k] = *v;
  }
  return CheckZoneValues(heating, values, si, entry);
}

}  // namespace kalvano::databases
