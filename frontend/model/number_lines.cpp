#include "frontend/model/number_lines.h"

#include "common/profilerow.h"
#include "common/projectnumbers.h"
#include "common/stationrange.h"
#include "common/textio.h"
#include "common/zonenumbers.h"
#include "frontend/model/helpers.h"
#include "frontend/model/numtext.h"
#include "frontend/model/project_file.h"
#include "frontend/model/project_model.h"
#include "frontend/model/weather_stats.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <cmath>
#include <optional>

namespace kalvano::model {

namespace pn = projectnumbers;

namespace {

constexpr std::array<std::string_view, 12> kMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The value that the run file's text of `typed` (`run`) holds; an infinite one for a value
// that no conversion holds.
double runValue(const RunText& toRun, std::string_view typed, std::string& run) {
  try {
    run = toRun ? toRun(typed) : std::string(typed);
  } catch (const FileError&) {
    run = "Inf";
    return Val(typed) < 0 ? -HUGE_VAL : HUGE_VAL;
  }
  return Val(run);
}

// Whether `v` lies within the range of `line` as the engine holds it (in single precision).
bool holds(const NumberLine& line, double v) {
  if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return false;
  const float held = static_cast<float>(v);
  return (line.aboveLo ? held > line.lo : held >= line.lo) && held <= line.hi;
}

// A value to six significant digits, and the step of its sixth digit.
struct Digits {
  double value, step;
};
Digits sixDigits(double x) {
  if (x == 0) return {0, 1e-5};
  const double scale = std::pow(10.0, 5 - static_cast<int>(std::floor(std::log10(std::fabs(x)))));
  return {std::round(x * scale) / scale, 1 / scale};
}

// `x` with the most decimals (none for a whole number) that leave its text within `width`
// columns, and the step of its last digit; the widest number of its sign that the columns
// hold where even its whole part does not fit them.
Digits columnDigits(double x, std::size_t width, bool whole) {
  if (width == std::string_view::npos) return whole ? Digits{std::round(x), 1} : sixDigits(x);
  Digits best{0, 0};
  for (int d = 0; d <= (whole ? 0 : 12); ++d) {
    const double scale = std::pow(10.0, d);
    const double v = std::round(x * scale) / scale;
    if (numbers::PlainNumberOf(databases::NumberText(v), whole, width)) best = {v, 1 / scale};
  }
  if (best.step != 0) return best;
  const double widest = std::pow(10.0, static_cast<double>(width) - (x < 0 ? 1 : 0)) - 1;
  return {x < 0 ? -widest : widest, 1};
}

// Whether the check takes `x`, typed as its number text, for `line`.
bool takes(const NumberLine& line, const RunText& toRun, double x) {
  const std::string typed = databases::NumberText(x);
  if (!numbers::PlainNumberOf(typed, line.whole, line.width)) return false;
  std::string run;
  return holds(line, runValue(toRun, typed, run)) && numbers::PlainNumberOf(run, false, line.width);
}

// Bound `upper` (else the lower one) of `line` as a message quotes it, in the units typed: the
// engine's bound, in SI units when `converted` (the inch-pound bound taken back through the
// run's conversion, a straight line but for its rounding), with the digits that the line's
// columns allow (six significant ones for a value read however wide), moved inwards by its last
// digit while the check itself does not take it: a bound that can be typed where the value
// stands, and that the check takes.
double quotedBound(const NumberLine& line, const RunText& toRun, bool converted, bool upper) {
  double bound = upper ? line.hi : line.lo;
  if (converted) {
    std::string run;
    const auto at = [&](double x) { return runValue(toRun, databases::NumberText(x), run); };
    constexpr double kProbe = 1e8;
    const double origin = at(0), slope = (at(kProbe) - origin) / kProbe;
    if (std::isfinite(origin) && slope > 0) bound = (bound - origin) / slope;
  }
  Digits d = columnDigits(bound, line.width, line.whole);
  for (int k = 0; k < 20 && !takes(line, toRun, d.value); ++k) {
    const double next = d.value + (upper ? -d.step : d.step);
    const Digits n = columnDigits(next, line.width, line.whole);
    d = {n.value, n.value == 0 ? d.step : std::min(n.step, d.step)};
  }
  return d.value;
}

std::string spanText(const NumberLine& line, const RunText& toRun, bool converted) {
  const double lo = line.aboveLo ? line.lo : quotedBound(line, toRun, converted, false);
  const double hi = quotedBound(line, toRun, converted, true);
  return (line.aboveLo ? "above " + databases::NumberText(lo) + " and at most " : databases::NumberText(lo) + " to ") +
         databases::NumberText(hi) + std::string(line.unit);
}

std::string columnsText(std::size_t width) {
  return width == std::string_view::npos ? "" : " within its " + std::to_string(width) + " columns";
}

// A project line of `range` in the engine's ten columns.
NumberLine lineOf(std::string_view name, const pn::Range& range) {
  return {name, range.lo, range.hi, range.unit, false, 10, range.aboveLo};
}

// A fault of a line outside the zones, named `what` ("the floor area on line 9").
std::string lineFault(const std::string& what, const NumberLine& line, std::string_view typed, const RunText& toRun,
                      bool converted) {
  const NumberFault f = CheckNumber(line, typed, toRun, converted);
  switch (f.reason) {
    case NumberFault::Reason::kNone: return {};
    case NumberFault::Reason::kNotOneNumber:
      // A number pushed past the columns is one number, where a run does not read it.
      if (line.width != std::string_view::npos && numbers::PlainNumberOf(f.typed, line.whole, line.width)) {
        return what + ", " + QuotedValue(f.typed, '"') + ", stands past its " + std::to_string(line.width) +
               " columns, where a run does not read it";
      }
      return what + ", " + QuotedValue(f.typed, '"') + ", is not one number" + columnsText(line.width);
    case NumberFault::Reason::kColumns:
      return what + ", " + QuotedValue(f.typed, '"') + ", is written " + QuotedValue(f.run, '"') +
             " in inch-pound units for a run, more than its " + std::to_string(line.width) + " columns";
    case NumberFault::Reason::kRange: return what + " is " + f.typed + ", outside its range " + f.span;
  }
  return {};
}

}  // namespace

NumberFault CheckNumber(const NumberLine& line, std::string_view typed, const RunText& toRun, bool converted) {
  NumberFault f;
  f.typed = text::Trimmed(typed);
  if (!numbers::PlainNumberOf(typed, line.whole, line.width)) {
    f.reason = NumberFault::Reason::kNotOneNumber;
    return f;
  }
  std::string run;
  if (!holds(line, runValue(toRun, typed, run))) {
    f.reason = NumberFault::Reason::kRange;
    f.span = spanText(line, toRun, converted);
    return f;
  }
  if (!numbers::PlainNumberOf(run, false, line.width)) {
    f.reason = NumberFault::Reason::kColumns;
    f.run = run.substr(0, run.find_last_not_of(' ') + 1);
    return f;
  }
  return f;
}

databases::Refusal NumberRefusal(const NumberLine& line, std::string_view entry, const NumberFault& fault) {
  const std::string of = "the " + std::string(line.name) + " of " + std::string(entry);
  switch (fault.reason) {
    case NumberFault::Reason::kNone: return {};
    case NumberFault::Reason::kNotOneNumber:
      return databases::detail::NotOneNumber(line.name, entry, fault.typed, line.whole);
    case NumberFault::Reason::kColumns:
      return {databases::Fault::kColumns, of + " is " + fault.typed + ", which a run writes as " +
                                              QuotedValue(fault.run, '"') + " in inch-pound units, more than its " +
                                              std::to_string(line.width) + " columns"};
    case NumberFault::Reason::kRange:
      return {databases::Fault::kRange, of + " is " + fault.typed + ", outside its range " + fault.span};
  }
  return {};
}

databases::Refusal ZoneNumbersRefusal(const std::array<std::string, kZoneFields + 1>& fields, int unitSystem,
                                      std::string_view entry) {
  const bool si = unitSystem == kSI;
  for (const zonenumbers::Field& f : zonenumbers::kFields) {
    const NumberLine line{f.name, f.range.lo, f.range.hi, "", f.whole};
    const std::string& text = fields[static_cast<std::size_t>(f.field)];
    const RunText toRun = [&](std::string_view typed) { return ZoneFieldForRun(f.field, std::string(typed), unitSystem); };
    const NumberFault fault = CheckNumber(line, text, toRun, si && f.converted);
    if (fault) return NumberRefusal(line, entry, fault);
  }
  const auto at = [&](int k) { return std::string_view(fields[static_cast<std::size_t>(zonenumbers::kFirstSystemField + k)]); };
  const int heating = static_cast<int>(*numbers::PlainNumberOf(fields[zonenumbers::kHeatingField], true));
  // The heating type decides the heating COP's range: one that is none is named itself.
  if (zonenumbers::NeedsHeatingType(heating, *numbers::PlainNumberOf(fields[zonenumbers::kFloorAreaField]),
                                    numbers::PlainNumberOf(at(zonenumbers::kHeatingCop)).value_or(0))) {
    const zonenumbers::Bounds types = zonenumbers::kHeatingTypes;
    return databases::detail::OutOfRange({types.lo, types.hi, "heating type", ""}, entry, heating);
  }
  return databases::CheckZoneTexts(heating, {at(0), at(1), at(2), at(3), at(4)}, si, entry);
}

databases::Refusal SurfaceNumberRefusal(const surfacenumbers::Field& f, std::string_view text, int unitSystem,
                                        std::string_view entry, bool type) {
  const bool si = unitSystem == kSI;
  const NumberLine line{f.name, f.range.lo, f.range.hi, si ? f.siUnit : f.ipUnit, f.whole};
  const RunText toRun = [&](std::string_view typed) {
    return type ? TypeValueForRun(f.index, std::string(typed), unitSystem) : SurfaceValueForRun(f.index, typed, unitSystem);
  };
  return NumberRefusal(line, entry, CheckNumber(line, text, toRun, si && f.converted));
}

std::string HolidaysFault(std::string_view text, std::string_view where) {
  return lineFault("the number of holidays" + std::string(where), lineOf("number of holidays", pn::kHolidays), text,
                   nullptr, false);
}

std::string ProjectItemsFault(std::span<const std::string> texts, int unitSystem, std::size_t firstLine) {
  for (const pn::ProjectLine& line : pn::kProjectLines) {
    const auto item = static_cast<std::size_t>(line.item);
    const std::string& text = texts[item];
    const std::string where = firstLine == 0 ? "" : " on line " + std::to_string(firstLine + item);
    const std::string what = "the " + std::string(line.name) + where;
    const RunText toRun = [&](std::string_view typed) {
      return ProjectItemForRun(line.item, std::string(typed), unitSystem);
    };
    std::string fault = lineFault(what, lineOf(line.name, line.range), text, toRun, line.converted && unitSystem == kSI);
    if (!fault.empty()) return fault;
  }
  return {};
}

std::string EconomicsFault(int item, const std::string& text, int unitSystem, std::string_view where) {
  const pn::EconomicsLine& line = pn::kEconomics[static_cast<std::size_t>(item)];
  const std::string what = "the " + std::string(line.name) + std::string(where);
  const RunText toRun = [&](std::string_view typed) { return EconomicsForRun(item, std::string(typed), unitSystem); };
  // The lives, the rates and the electricity cost are held alike in both unit systems.
  const bool converted =
      unitSystem == kSI && (static_cast<std::size_t>(item) == pn::kGasCost || static_cast<std::size_t>(item) == pn::kWaterCost);
  return lineFault(what, lineOf(line.name, line.range), text, toRun, converted);
}

std::string PresentWorthFault(std::span<const std::string> texts, std::size_t firstLine) {
  const auto named = [&](std::size_t item) {
    return "the " + std::string(pn::kEconomics[item].name) +
           (firstLine == 0 ? std::string() : " on line " + std::to_string(firstLine + item)) + ", " +
           QuotedValue(text::Trimmed(texts[item]), '"') + ",";
  };
  const auto held = [&](std::size_t item) { return Val(texts[item]); };
  for (const std::size_t item : pn::kDiscountedEscalations) {
    if (pn::HoldsPresentWorth(held(pn::kEconomicLife), held(pn::kDiscountRate), held(item))) continue;
    return named(pn::kDiscountRate) + " with " + named(item) + " over " + named(pn::kEconomicLife) +
           " would make a cost of $1 a year worth more than $" + databases::NumberText(pn::kMostPresentWorthFactor) +
           " today, more than the cost analysis holds";
  }
  return {};
}

std::string WeatherRowFault(int row, std::string_view line, int unitSystem, std::string_view where) {
  const std::string name(pn::kRowNames[static_cast<std::size_t>(row)]);
  // The statistics and the window cut the row at its blanks: they must find the fields' numbers.
  WeatherStats::Months cut{};
  const int found = CutWeatherRow(line, cut, nullptr);
  const station::ValueRange& range = station::kMonthRanges[static_cast<std::size_t>(row)];
  if (const std::optional<std::size_t> month = pn::FirstUnreadMonth(line); month && *month <= pn::kMonths) {
    // Named as written, in the month it begins in.
    const std::string_view word = pn::WordInField(line, *month);
    const std::size_t begun = pn::MonthAt(static_cast<std::size_t>(word.data() - line.data()));
    const std::size_t first = pn::kLabelColumns + (begun - 1) * pn::kMonthColumns + 1;
    return "the " + name + " for " + std::string(kMonthNames[begun - 1]) + std::string(where) + ", " +
           QuotedValue(word, '"') + ", is not one number within its six columns " + std::to_string(first) + " to " +
           std::to_string(first + pn::kMonthColumns - 1);
  }
  for (std::size_t month = 1; month <= pn::kMonths; ++month) {
    const std::string_view field = pn::MonthField(line, month);
    const std::string what = "the " + name + " for " + std::string(kMonthNames[month - 1]) + std::string(where);
    if (static_cast<int>(month) > found || text::Trimmed(cut[month]) != text::Trimmed(field)) {
      if (text::Trimmed(field).empty()) {
        return what + " is missing: the row's twelve numbers stand in six columns each from column " +
               std::to_string(pn::kLabelColumns + 1);
      }
      return what + ", " + QuotedValue(pn::WordInField(line, month), '"') + ", does not stand apart in its columns " +
             std::to_string(pn::kLabelColumns + 1 + (month - 1) * pn::kMonthColumns) + " to " +
             std::to_string(pn::kLabelColumns + month * pn::kMonthColumns);
    }
    const RunText toRun = [&](std::string_view typed) { return MonthValueForRun(row, typed, unitSystem, month); };
    // January's value may fill its six columns; a later one stands apart from the one before.
    const std::size_t columns = month == 1 ? pn::kMonthColumns : pn::kMonthColumns - 1;
    if (std::string fault = lineFault(what, {name, range.lo, range.hi, "", false, columns}, text::Trimmed(field), toRun,
                                      unitSystem == kSI);
        !fault.empty()) {
      return fault;
    }
  }
  if (const std::string_view past = pn::PastRow(line); !past.empty()) {
    return "the " + name + " row" + std::string(where) + " holds " + QuotedValue(past, '"') +
           " past column 79, where no month stands";
  }
  return {};
}

namespace {

// A later month's value of monthly row `row` as the one check takes it, and the text that the
// run file holds of one.
NumberLine laterMonth(int row) {
  const station::ValueRange& range = station::kMonthRanges[static_cast<std::size_t>(row)];
  return {pn::kRowNames[static_cast<std::size_t>(row)], range.lo, range.hi, "", false, pn::kMonthColumns - 1};
}
RunText laterMonthRun(int row, int unitSystem) {
  return [row, unitSystem](std::string_view typed) { return MonthValueForRun(row, typed, unitSystem, 2); };
}

}  // namespace

bool MonthValueRuns(int row, std::string_view text, int unitSystem) {
  return !CheckNumber(laterMonth(row), text::Trimmed(text), laterMonthRun(row, unitSystem), unitSystem == kSI);
}

std::pair<double, double> MonthRange(int row, int unitSystem) {
  const NumberLine line = laterMonth(row);
  const RunText toRun = laterMonthRun(row, unitSystem);
  return {quotedBound(line, toRun, unitSystem == kSI, false), quotedBound(line, toRun, unitSystem == kSI, true)};
}

namespace {

// A design temperature as the one check takes it (the scan reads it however wide it runs), and
// the text that the run file holds of one.
NumberLine designTemp() {
  return {pn::kDesignTempNames[0], station::kTemperature.lo, station::kTemperature.hi, "", false, std::string_view::npos};
}
RunText designTempRun(int unitSystem) {
  if (unitSystem != kSI) return nullptr;
  return [](std::string_view typed) { return DesignTempForRun(Val(typed), kSI); };
}

}  // namespace

bool DesignTempRuns(double value, int unitSystem) {
  return !CheckNumber(designTemp(), text::Trimmed(DecimalText(value)), designTempRun(unitSystem), unitSystem == kSI);
}

std::pair<double, double> DesignTempRange(int unitSystem) {
  const RunText toRun = designTempRun(unitSystem);
  return {quotedBound(designTemp(), toRun, unitSystem == kSI, false), quotedBound(designTemp(), toRun, unitSystem == kSI, true)};
}

namespace {

// The station elevation as the one check takes it (the scan reads it however wide it runs), and
// the text that the run file holds of one.
NumberLine elevation() {
  const station::ValueRange& range = station::kRanges[station::kElevation];
  return {"station elevation", range.lo, range.hi, "", false, std::string_view::npos};
}
RunText elevationRun(int unitSystem) {
  return [unitSystem](std::string_view typed) { return ElevationForRun(typed, unitSystem); };
}

}  // namespace

std::string ElevationFault(std::string_view field, int unitSystem, std::string_view where) {
  return lineFault("the station elevation" + std::string(where), elevation(), field, elevationRun(unitSystem),
                   unitSystem == kSI);
}

bool ElevationRuns(std::string_view text, int unitSystem) {
  return !CheckNumber(elevation(), text::Trimmed(text), elevationRun(unitSystem), unitSystem == kSI);
}

std::pair<double, double> ElevationRange(int unitSystem) {
  const RunText toRun = elevationRun(unitSystem);
  return {quotedBound(elevation(), toRun, unitSystem == kSI, false), quotedBound(elevation(), toRun, unitSystem == kSI, true)};
}

std::string DesignTempsFault(std::string_view text, int unitSystem, std::string_view where) {
  const std::optional<std::size_t> unread = pn::FirstUnreadDesignTemp(text);
  const std::vector<std::string_view> words = pn::DesignTempWords(text);
  // None at all: they are computed from the weather before a run file is written.
  if (words.empty()) return {};
  if (unread && *unread == pn::kDesignTemps) {
    return "the design temperatures" + std::string(where) + " hold " + std::to_string(words.size()) +
           (words.size() == 1 ? " value" : " values") + ", not the three that a run reads";
  }
  const station::ValueRange& range = station::kTemperature;
  for (std::size_t k = 0; k < words.size() && k < pn::kDesignTemps; ++k) {
    const std::string what = "the " + std::string(pn::kDesignTempNames[k]) + std::string(where);
    const RunText toRun = [](std::string_view typed) { return DesignTempForRun(Val(typed), kSI); };
    // The scan reads them however wide they run.
    if (std::string fault = lineFault(what, {pn::kDesignTempNames[k], range.lo, range.hi, "", false, std::string_view::npos},
                                      words[k], unitSystem == kSI ? toRun : nullptr, unitSystem == kSI);
        !fault.empty()) {
      return fault;
    }
  }
  return {};
}

std::string SetPointsFault(std::string_view row, std::string_view where) {
  const profilerow::Reading r = profilerow::Read(row, profilerow::kAnyWidth);
  const RunText toRun = [](std::string_view typed) { return SetPointForRun(typed); };
  const station::ValueRange& range = station::kTemperature;
  for (int h = 1; h <= std::min(r.values, freescan::kMaxNumbers); ++h) {
    std::string fault = lineFault("the set point for hour " + std::to_string(h) + std::string(where),
                                  {"set point", range.lo, range.hi, "", false, std::string_view::npos},
                                  r.text[static_cast<std::size_t>(h - 1)], toRun, true);
    if (!fault.empty()) return fault;
  }
  return {};
}

std::string MatrixNumbersFault(const std::vector<std::string>& lines, std::size_t firstLine) {
  static constexpr std::array<std::string_view, 7> kNames{"", "grid size", "", "", "room height", "floor area",
                                                          "section area"};
  for (const MatrixValue& v : ConvertedMatrixValues(lines)) {
    const std::string& text = lines[v.line];
    const std::string_view name = kNames[static_cast<std::size_t>(v.header)];
    // Lengths as the zones' heights, areas as their floor areas.
    const zonenumbers::Bounds range = v.header == 1 || v.header == 4 ? zonenumbers::kHeight : zonenumbers::kArea;
    const RunText toRun = [&](std::string_view typed) { return MatrixValueForRun(v.header, typed); };
    std::string fault = lineFault("the " + std::string(name) + " on line " + std::to_string(firstLine + v.line),
                                  {name, range.lo, range.hi, "", false, std::string_view::npos},
                                  text.size() > 14 ? std::string_view(text).substr(14) : "", toRun, true);
    if (!fault.empty()) return fault;
  }
  return {};
}

std::string CorrectionMessage(std::string fault) {
  if (fault.empty()) return fault;
  fault.front() = AsciiUpper(fault.front());
  return fault + ".  Please correct your input.";
}

}  // namespace kalvano::model
