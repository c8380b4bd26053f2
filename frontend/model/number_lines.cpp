#include "frontend/model/number_lines.h"

#include "common/projectnumbers.h"
#include "common/stationrange.h"
#include "frontend/model/helpers.h"
#include "frontend/model/numtext.h"
#include "frontend/model/project_file.h"
#include "frontend/model/project_model.h"
#include "frontend/model/weather_stats.h"

#include <algorithm>
#include <array>
#include <span>
#include <cmath>
#include <optional>

namespace kalvano::model {

namespace pn = projectnumbers;

namespace {

constexpr std::array<std::string_view, 12> kMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') + 1 - first));
}

std::string numberText(double v) { return trim(NumberTextDouble(v)); }

std::string spanText(double lo, double hi) { return numberText(lo) + " to " + numberText(hi); }
std::string spanText(const pn::Range& r) {
  return (r.aboveLo ? "above " + numberText(r.lo) + " and at most " + numberText(r.hi) : spanText(r.lo, r.hi)) +
         std::string(r.unit);
}

// The fault of a value that the scan reads however wide it is, but that is no plain number.
std::string notANumber(const std::string& what, std::string_view typed) {
  return what + ", " + QuotedValue(trim(typed), '"') + ", is not one number";
}

// The fault of a value `typed` (as written) whose run-file text is `run`: no plain number in
// its `width` columns as typed or as converted, or outside `range`.
std::string valueFault(const std::string& what, std::string_view typed, const std::string& run, std::size_t width,
                       const pn::Range& range, int unitSystem) {
  if (!numbers::PlainNumberOf(typed, false, width)) {
    return what + ", " + QuotedValue(trim(typed), '"') + ", is not one number within its " + std::to_string(width) +
           " columns";
  }
  const std::optional<double> v = numbers::PlainNumberOf(run, false, width);
  if (!v) {
    return what + ", " + QuotedValue(trim(typed), '"') + ", is written " + QuotedValue(trim(run), '"') +
           " in inch-pound units for a run, more than its " + std::to_string(width) + " columns";
  }
  // In single precision, as the engine holds it.
  if (range.Holds(*v)) return {};
  const std::string read = unitSystem == kSI ? ", which a run reads as " + numberText(*v) + " in inch-pound units" : "";
  return what + " is " + trim(typed) + read + ", outside its range " + spanText(range) +
         (unitSystem == kSI ? " in inch-pound units" : "");
}
std::string valueFault(const std::string& what, std::string_view typed, const std::string& run, std::size_t width,
                       double lo, double hi, int unitSystem) {
  return valueFault(what, typed, run, width, pn::Range{lo, hi, {}}, unitSystem);
}

}  // namespace

std::string HolidaysFault(std::string_view text, std::string_view where) {
  return valueFault("the number of holidays" + std::string(where), text, std::string(text), 10, pn::kHolidays,
                    kInchPound);
}

std::string ProjectItemsFault(std::span<const std::string> texts, int unitSystem, std::size_t firstLine) {
  for (const pn::ProjectLine& line : pn::kProjectLines) {
    const auto item = static_cast<std::size_t>(line.item);
    const std::string& text = texts[item];
    const std::string where = firstLine == 0 ? "" : " on line " + std::to_string(firstLine + item);
    const std::string what = "the " + std::string(line.name) + where;
    std::string run = text;
    if (numbers::PlainNumberOf(text)) {
      try {
        run = ProjectItemForRun(line.item, text, unitSystem);
      } catch (const FileError&) {
        run = "Inf";  // no conversion
      }
    }
    std::string fault =
        valueFault(what, text, run, 10, line.range, line.converted ? unitSystem : kInchPound);
    if (!fault.empty()) return fault;
  }
  return {};
}

std::string EconomicsFault(int item, const std::string& text, int unitSystem, std::string_view where) {
  const pn::EconomicsLine& line = pn::kEconomics[static_cast<std::size_t>(item)];
  const std::string what = "the " + std::string(line.name) + std::string(where);
  // The lives, the rates and the electricity cost are held alike in both unit systems.
  const bool converted = static_cast<std::size_t>(item) == pn::kGasCost || static_cast<std::size_t>(item) == pn::kWaterCost;
  const int held = converted ? unitSystem : kInchPound;
  if (!numbers::PlainNumberOf(text)) return valueFault(what, text, text, 10, line.range, held);
  std::string run;
  try {
    run = EconomicsForRun(item, text, unitSystem);
  } catch (const FileError&) {
    run = "Inf";  // no conversion
  }
  return valueFault(what, text, run, 10, line.range, held);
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
    if (static_cast<int>(month) > found || trim(cut[month]) != trim(field)) {
      if (trim(field).empty()) {
        return what + " is missing: the row's twelve numbers stand in six columns each from column " +
               std::to_string(pn::kLabelColumns + 1);
      }
      return what + ", " + QuotedValue(pn::WordInField(line, month), '"') + ", does not stand apart in its columns " +
             std::to_string(pn::kLabelColumns + 1 + (month - 1) * pn::kMonthColumns) + " to " +
             std::to_string(pn::kLabelColumns + month * pn::kMonthColumns);
    }
    std::string run;
    try {
      run = MonthValueForRun(row, field, unitSystem);
    } catch (const FileError&) {
      run = "Inf";
    }
    if (std::string fault = valueFault(what, field, run, pn::kMonthColumns, range.lo, range.hi, unitSystem);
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

std::string ElevationFault(std::string_view field, int unitSystem, std::string_view where) {
  const station::ValueRange& range = station::kRanges[station::kElevation];
  const std::string what = "the station elevation" + std::string(where);
  if (!numbers::PlainNumberOf(field, false, field.size())) return notANumber(what, field);
  std::string run;
  try {
    run = ElevationForRun(field, unitSystem);
  } catch (const FileError&) {
    run = "Inf";
  }
  // The scan reads the elevation however wide it runs.
  return valueFault(what, field, run, std::max(field.size(), run.size()), range.lo, range.hi, unitSystem);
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
    if (!numbers::PlainNumberOf(words[k], false, words[k].size())) return notANumber(what, words[k]);
    const std::string run = unitSystem == kSI ? DesignTempForRun(Val(words[k]), kSI) : std::string(words[k]);
    const std::size_t width = std::max(words[k].size(), run.size());
    if (std::string fault = valueFault(what, words[k], run, width, range.lo, range.hi, unitSystem); !fault.empty()) {
      return fault;
    }
  }
  return {};
}

std::string CorrectionMessage(std::string fault) {
  if (fault.empty()) return fault;
  fault.front() = AsciiUpper(fault.front());
  return fault + ".  Please correct your input.";
}

}  // namespace kalvano::model
