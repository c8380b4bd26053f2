#include "frontend/weather/core/weatherlib.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "common/freescan.h"
#include "common/plainnumber.h"
#include "common/projectnumbers.h"
#include "common/stationrange.h"
#include "common/textio.h"
#include "frontend/model/atomic_file.h"
#include "frontend/model/file_error.h"
#include "frontend/model/helpers.h"
#include "frontend/model/number_lines.h"
#include "frontend/model/numtext.h"
#include "frontend/model/project_file.h"
#include "frontend/model/project_model.h"
#include "frontend/model/weather_stats.h"

namespace kalvano::weather {

namespace {

constexpr int kLinesPerRecord = 10;
constexpr std::size_t kRowWidth = 72;  // a monthly row: 12 fields of six columns
constexpr std::string_view kMarks = "#*@!";
constexpr std::array<const char*, kRows> kBlockLabels{"DB Ave ", "Ave Std", "DB Max ", "Max Std",
                                                      "DP Ave ", "DP Std ", "SOLAR  ", "WIND   "};
constexpr int kSolarRow = 6;  // 0-based
constexpr int kWindRow = 7;
using freescan::kStationNames;

model::FileError WrongFormat(std::size_t line) {
  return model::FileError(model::kErrPastEndOfFile,
                          "weather library, line " + std::to_string(line + 1));
}

bool ParseNumber(const std::string& field, double& value) { return model::ParseNumber(field, value); }

// Library value (inch-pound) in the window's units.
double ToWindow(int row, double x, int unitSystem) {
  if (unitSystem != model::kSI) return x;
  switch (row) {
    case 0: case 2: case 4: return (x - 32) / 1.8;
    case 1: case 3: case 5: return x / 1.8;
    case kSolarRow: return x * 11.3565295;
    default: return x * 0.44704;
  }
}

// Window value to the library's inch-pound units.
double ToLibrary(int row, double x, int unitSystem) {
  if (unitSystem != model::kSI) return x;
  switch (row) {
    case 0: case 2: case 4: return x * 1.8 + 32;
    case 1: case 3: case 5: return x * 1.8;
    case kSolarRow: return x * 0.08805507;
    default: return x * 2.236936;
  }
}

int Decimals(int row) { return row == kSolarRow ? 0 : 1; }

std::string Field(double value, int decimals, std::size_t width) {
  return model::RightAlign(model::NumberText(model::RoundTo(value, decimals)), width);
}

std::vector<std::string> Lines(std::string_view text) { return model::SplitLines(text); }

std::string Joined(const std::vector<std::string>& lines) {
  model::AtomicFile text({});
  for (const std::string& l : lines) text.line(l);
  return text.content();
}

// A value in single precision, or none when it is beyond it.
std::optional<float> Single(double value) {
  if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(value);
}

// A monthly value in a six-character field of a row of twelve, as the library and the weather
// block hold it: rounded, right-aligned, a blank before it (the block's readers take the last
// five columns of each field); none when it does not fit.
std::optional<std::string> SixColumnField(int row, double value) {
  // The value with its own digits where its five columns hold them (a project saved in SI
  // units holds 0.56 C for a deviation of 1 F), else rounded to the row's decimals.
  const std::string own = model::NumberText(static_cast<float>(value));
  const float rounded = own.size() <= 5 ? static_cast<float>(model::Val(own)) : model::RoundTo(value, Decimals(row));
  if (!std::isfinite(rounded)) return std::nullopt;
  std::string field = model::RightAlign(model::NumberText(rounded), 6);
  if (field.size() != 6 || field.front() != ' ') return std::nullopt;
  return field;
}

// A month box's value as its field of the library holds it: converted to inch-pound.
std::optional<std::string> MonthField(int row, std::string_view text, int unitSystem) {
  return SixColumnField(row, ToLibrary(row, model::Val(text), unitSystem));
}

// The limits of a month field as the library and the block hold it, in inch-pound units (the
// block's five columns hold the same limits in the window's units).
std::pair<double, double> FieldLimits(int row) {
  return row == kSolarRow ? std::make_pair(-9999.0, 99999.0) : std::make_pair(-99.9, 999.9);
}

// A month box's field of the project's weather block, in the window's units. Its inch-pound
// value, which the run file and an inch-pound copy of the project hold in the same columns,
// must fit a field too.
std::optional<std::string> BlockField(int row, std::string_view text, int unitSystem) {
  std::optional<std::string> field = SixColumnField(row, model::Val(text));
  if (field && !MonthField(row, *field, unitSystem)) return std::nullopt;
  return field;
}

// The first month box, as (row, month) from 0, that `fits` gives no field for.
template <class Fits>
std::optional<std::pair<int, std::size_t>> FirstMisfit(Fits fits) {
  for (int row = 0; row < kRows; ++row) {
    for (std::size_t m = 0; m < 12; ++m) {
      if (!fits(row, m)) return std::make_pair(row, m);
    }
  }
  return std::nullopt;
}

// The box and its value as a refusal names them: "Bry Bulb Ave for Feb: -100.5".
std::string BoxAndValue(const WeatherEntry& e, std::pair<int, std::size_t> box) {
  return MonthBoxName(box.first, static_cast<int>(box.second)) + ": " +
         text::Trimmed(e.months[static_cast<std::size_t>(box.first)][box.second]);
}

constexpr std::string_view kMonthRange = "whose monthly values run from -99.9 to 999.9 (solar from -9999 to 99999)";

// The fields that a month box's value must fit: the library's (its value in inch-pound units)
// or the project's weather block's (its value as shown and, for SI, in inch-pound units).
enum class MonthTarget { Library, Block };

// Whether a month value's text fits the target's six-column field, a blank before it.
bool FitsField(int row, const std::string& text, int unitSystem, MonthTarget target) {
  return target == MonthTarget::Block ? BlockField(row, text, unitSystem).has_value()
                                      : MonthField(row, text, unitSystem).has_value();
}

// The first and last of the steps that `fits` takes, counted from the guesses `low` and `high`
// near them: a guess outside moves in (by at most 100 steps), one inside moves out.
template <class Fits>
std::pair<long, long> EndsTaken(long low, long high, Fits fits) {
  for (int n = 0; n < 100 && !fits(low); ++n) ++low;
  while (fits(low - 1)) --low;
  for (int n = 0; n < 100 && !fits(high); ++n) --high;
  while (fits(high + 1)) ++high;
  return {low, high};
}

// Whether a month value `v` of `row` in the window's units, rounded to the row's decimals as
// its field holds it, lies within the limits of every field it is written to: the library's
// (in inch-pound units) or the block's (as shown and, for SI, in inch-pound units too).
bool WithinFieldLimits(int row, double v, int unitSystem, MonthTarget target) {
  const auto [low, high] = FieldLimits(row);
  const auto within = [low, high](double x) { return x >= float(low) && x <= float(high); };
  const float shown = model::RoundTo(v, Decimals(row));
  return within(model::RoundTo(ToLibrary(row, shown, unitSystem), Decimals(row))) &&
         (target == MonthTarget::Library || within(shown));
}

// Whether a month value `v` of `row` in the window's units, as the project's weather block
// holds it, reaches a run within the range that the engine accepts: the one check of a number
// line (model::MonthValueRuns), for an SI project as the run file holds it converted.
bool WithinRunRange(int row, double v, int unitSystem) {
  const std::optional<std::string> field = SixColumnField(row, v);
  return field && model::MonthValueRuns(row, *field, unitSystem);
}

// Whether a month value lies within what the target takes: the limits of its fields and, for
// the project's weather, the range that a run accepts.
bool WithinMonthLimits(int row, double v, int unitSystem, MonthTarget target) {
  return WithinFieldLimits(row, v, unitSystem, target) &&
         (target == MonthTarget::Library || WithinRunRange(row, v, unitSystem));
}

// The limits of a month box of `row`, in the window's units, that the check applies and a
// refusal quotes. For the library, in inch-pound units those of every field, whose five columns
// after a blank hold any value from -99.9 to 999.9 with its decimal (solar -9999 to 99999); for
// the project's weather, those within the range that a run accepts as well. In an SI window the
// lowest and highest values of the row's decimals whose values, converted as each target holds
// them, lie within them. A whole number beyond the field limits that happens to fit five
// columns ("1000") is outside them all the same.
std::pair<double, double> MonthLimitValues(int row, int unitSystem, MonthTarget target) {
  const auto [ipLow, ipHigh] = FieldLimits(row);
  if (unitSystem != model::kSI && target == MonthTarget::Library) return {ipLow, ipHigh};
  const double step = Decimals(row) == 0 ? 1 : 0.1;
  const auto fits = [row, unitSystem, target, step](long n) {
    return WithinMonthLimits(row, static_cast<double>(n) * step, unitSystem, target);
  };
  // Counted in steps of the row's decimals, from the converted limits.
  long low = std::lround(ToWindow(row, ipLow, unitSystem) / step);
  long high = std::lround(ToWindow(row, ipHigh, unitSystem) / step);
  if (target == MonthTarget::Block) {
    const station::ValueRange& run = station::kMonthRanges[static_cast<std::size_t>(row)];
    low = std::max({low, std::lround(ipLow / step), std::lround(ToWindow(row, run.lo, unitSystem) / step)});
    high = std::min({high, std::lround(ipHigh / step), std::lround(ToWindow(row, run.hi, unitSystem) / step)});
  }
  const auto [first, last] = EndsTaken(low, high, fits);
  if (target == MonthTarget::Library) return {static_cast<double>(first) * step, static_cast<double>(last) * step};
  // The range that the one check quotes, within the fields' limits.
  const auto [runLow, runHigh] = model::MonthRange(row, unitSystem);
  return {std::max(static_cast<double>(first) * step, runLow), std::min(static_cast<double>(last) * step, runHigh)};
}

// The limits of a month box of `row` as a refusal quotes them.
std::string MonthLimits(int row, int unitSystem, MonthTarget target) {
  if (unitSystem != model::kSI && target == MonthTarget::Library) {
    return std::string(kMonthRange) + " in inch-pound units.";
  }
  const auto [low, high] = MonthLimitValues(row, unitSystem, target);
  const auto text = [](double v) { return text::Trimmed(model::NumberText(static_cast<float>(v))); };
  const auto& units = unitSystem == model::kSI ? kSIRowUnits : kIPRowUnits;
  return "whose values in this row run from " + text(low) + " to " + text(high) + " (" +
         units[static_cast<std::size_t>(row)] + ").";
}

// Whether a month box's text, its value as the target's field holds it, lies within the limits
// of its row and fits the target's field.
class MonthCheck {
 public:
  MonthCheck(int unitSystem, MonthTarget target) : unitSystem_(unitSystem), target_(target) {}
  bool operator()(int row, const std::string& text) {
    std::optional<std::pair<float, float>>& limits = limits_[static_cast<std::size_t>(row)];
    if (!limits) {
      const auto [low, high] = MonthLimitValues(row, unitSystem_, target_);
      limits = std::make_pair(static_cast<float>(low), static_cast<float>(high));
    }
    // One plain number, as typed (a lone "." or "1.2.3" is none).
    const std::string typed = text::Trimmed(text);
    if (!numbers::PlainNumberOf(typed, false, typed.size())) return false;
    // The value as the project's field holds it; as the library's, rounded to the row's decimals.
    float value = model::RoundTo(model::Val(text), Decimals(row));
    if (target_ == MonthTarget::Block) {
      const std::optional<std::string> field = SixColumnField(row, model::Val(text));
      if (!field) return false;
      value = static_cast<float>(model::Val(*field));
    }
    return value >= limits->first && value <= limits->second && FitsField(row, text, unitSystem_, target_);
  }

 private:
  int unitSystem_;
  MonthTarget target_;
  std::array<std::optional<std::pair<float, float>>, kRows> limits_{};
};

// Whether a box still holds the text that the window showed for its value of the record it
// was filled from; blanks around the number do not count.
bool Unchanged(std::string_view text, std::string_view shown) { return text::Trimmed(text) == text::Trimmed(shown); }

// A record's values as written from the boxes, in inch-pound units: each box whose text is
// still the one shown for the source record keeps that record's value; the others are the
// boxes' values converted from the window's units.
struct LibraryValues {
  // latitude, longitude, time meridian and elevation (feet); none beyond single precision
  std::array<std::optional<float>, 4> station;
  std::array<std::array<double, 12>, kRows> months{};
  // whether month box (row, month) keeps its source record's value
  std::array<std::array<bool, 12>, kRows> kept{};
};

LibraryValues ValuesToWrite(const WeatherEntry& e, int unitSystem) {
  const std::optional<WeatherEntry> shown =
      e.source ? std::optional<WeatherEntry>(EntryOf(*e.source, unitSystem)) : std::nullopt;
  LibraryValues out;
  const auto stationTexts = [](const WeatherEntry& x) {
    return std::array<const std::string*, 4>{&x.latitude, &x.longitude, &x.meridian, &x.elevation};
  };
  const std::array<const std::string*, 4> texts = stationTexts(e);
  for (std::size_t k = 0; k < 4; ++k) {
    double value = model::Val(*texts[k]);
    if (shown && Unchanged(*texts[k], *stationTexts(*shown)[k])) {
      const LibraryRecord& r = *e.source;
      value = std::array<double, 4>{r.latitude, r.longitude, r.meridian, r.elevation}[k];
    } else if (k == 3 && unitSystem == model::kSI) {
      value = std::floor(value * 3.2808 + 0.5);
    }
    out.station[k] = Single(value);
  }
  for (std::size_t row = 0; row < kRows; ++row) {
    for (std::size_t m = 0; m < 12; ++m) {
      const std::string& text = e.months[row][m];
      out.kept[row][m] = shown && Unchanged(text, shown->months[row][m]);
      out.months[row][m] = out.kept[row][m] ? e.source->months[row][m]
                                            : ToLibrary(static_cast<int>(row), model::Val(text), unitSystem);
    }
  }
  return out;
}

// A limit or a value as a refusal quotes it.
std::string LimitText(double value) { return text::Trimmed(model::NumberText(static_cast<float>(value))); }

// The range of station value `k` (0 latitude .. 3 elevation) that a run accepts, in the
// window's units: the engine's own, and for the elevation the one check's, as it quotes it.
std::pair<double, double> StationLimits(std::size_t k, int unitSystem) {
  if (k == station::kElevation) return model::ElevationRange(unitSystem);
  return {station::kRanges[k].lo, station::kRanges[k].hi};
}

// The range of a design temperature that a run accepts, in the window's units, as the one check
// of the project's design temperatures quotes it.
std::pair<double, double> DesignTempLimits(int unitSystem) { return model::DesignTempRange(unitSystem); }

constexpr std::array<const char*, 3> kDesignTempNames{"summer design dry bulb", "summer design wet bulb",
                                                      "winter design dry bulb"};

// Why the design temperatures that OK derives from the project's weather block would stop a
// run, or empty: the first that lies outside the range that the engine accepts, quoted with
// that range in the window's units.
std::string DesignTempRefusal(const std::array<std::string, 12>& block, int unitSystem) {
  model::WeatherStats wx;
  model::WeatherStatsToIP(block, unitSystem, wx);
  const std::array<double, 3> temps = model::DesignTemps(wx, unitSystem);
  const std::string unit = (unitSystem == model::kSI ? kSIRowUnits : kIPRowUnits)[0];
  for (std::size_t k = 0; k < temps.size(); ++k) {
    if (model::DesignTempRuns(temps[k], unitSystem)) continue;
    const auto [low, high] = DesignTempLimits(unitSystem);
    return "The " + std::string(kDesignTempNames[k]) + " that follows from the monthly values, " +
           LimitText(temps[k]) + " (" + unit + "), is outside the range that the simulation accepts, which runs from " +
           LimitText(low) + " to " + LimitText(high) + " (" + unit + ").  Please correct the monthly values.";
  }
  return {};
}

std::string StationUnit(std::size_t k, int unitSystem) {
  if (k != station::kElevation) return "degrees";
  return unitSystem == model::kSI ? "m" : "ft";
}

// The first station box whose value lies outside the range that a run accepts, or none.
std::optional<std::size_t> StationOutOfRange(const std::array<std::string, 4>& values, int unitSystem) {
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (k == station::kElevation) {
      if (!model::ElevationRuns(values[k], unitSystem)) return k;
      continue;
    }
    const auto [low, high] = StationLimits(k, unitSystem);
    const double value = model::Val(values[k]);
    if (!(value >= low && value <= high)) return k;
  }
  return std::nullopt;
}

// Why a record cannot be written, with the file error its writer gives.
struct Refusal {
  int error = 0;
  std::string message;
};

Refusal RefusalOf(const WeatherEntry& e, int unitSystem) {
  const std::string nothingSaved = "  Nothing has been saved.";
  const std::array<std::pair<const std::string*, const char*>, 3> texts{
      {{&e.state, "state"}, {&e.city, "city"}, {&e.station, "station number"}}};
  for (const auto& [text, name] : texts) {
    if (text->find('"') != std::string::npos) {
      return {model::kErrTypeMismatch,
              "The " + std::string(name) + " must not contain a double quote (\")." + nothingSaved};
    }
  }
  const std::array<const std::string*, 4> stationTexts{&e.latitude, &e.longitude, &e.meridian, &e.elevation};
  const LibraryValues values = ValuesToWrite(e, unitSystem);
  for (std::size_t k = 0; k < 4; ++k) {
    if (!values.station[k]) {
      return {model::kErrOverflow, "The " + std::string(kStationNames[k]) + " " + text::Trimmed(*stationTexts[k]) +
                                       " is too large for the weather library." + nothingSaved};
    }
  }
  // A box that keeps its stored value keeps it as the library holds it; a box the user changed
  // holds a value within the limits that a refusal quotes.
  MonthCheck within(unitSystem, MonthTarget::Library);
  const auto misfit = FirstMisfit([&values, &e, &within](int row, std::size_t m) {
    const auto r = static_cast<std::size_t>(row);
    return SixColumnField(row, values.months[r][m]).has_value() && (values.kept[r][m] || within(row, e.months[r][m]));
  });
  if (misfit) {
    return {model::kErrOverflow, BoxAndValue(e, *misfit) + " does not fit the weather library, " +
                                     MonthLimits(misfit->first, unitSystem, MonthTarget::Library) + nothingSaved};
  }
  return {};
}

// The library's lines of the records its readers see, and the rest of its text as it stands:
// the lines past the 3000th record. Blank lines after fewer records end the library.
struct LibraryParts {
  std::vector<std::string> seen;
  std::string_view rest;
};

LibraryParts PartsOf(std::string_view library, std::size_t records) {
  LibraryParts parts{Lines(library), {}};
  const std::size_t seenLines = records * kLinesPerRecord;
  if (records >= static_cast<std::size_t>(kMaxRecords)) {
    std::size_t at = 0;
    for (std::size_t k = 0; k < seenLines && at < library.size(); ++k) {
      const std::size_t end = library.find('\n', at);
      at = end == std::string_view::npos ? library.size() : end + 1;
    }
    parts.rest = library.substr(at);
  }
  parts.seen.resize(seenLines);
  return parts;
}

// The new library text, verified: it must read back as `expected` (as far as the readers
// see), else it is not the library's format and nothing is to be written.
std::string Verified(const LibraryParts& parts, std::vector<LibraryRecord> expected) {
  std::string text = Joined(parts.seen);
  text.append(parts.rest);
  if (expected.size() > static_cast<std::size_t>(kMaxRecords)) expected.resize(kMaxRecords);
  bool same = false;
  try {
    same = ParseLibrary(text) == expected;
  } catch (const model::FileError&) {
  }
  if (!same) {
    throw model::FileError(model::kErrPastEndOfFile, "weather library: the saved records would not read back");
  }
  return text;
}

}  // namespace

std::vector<std::string> DelimitedFields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    if (line[i] == '"') {
      const std::size_t close = line.find('"', i + 1);
      const std::size_t end = close == std::string_view::npos ? line.size() : close;
      fields.emplace_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
      while (i < line.size() && line[i] == ' ') ++i;
      if (i < line.size() && line[i] == ',') ++i;
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && line[end] != ' ' && line[end] != ',' && line[end] != '\t') ++end;
    fields.emplace_back(line.substr(i, end - i));
    i = end;
    while (i < line.size() && line[i] == ' ') ++i;
    if (i < line.size() && line[i] == ',') ++i;
  }
  return fields;
}

namespace {

// The records of a library text. A text that ends in the middle of a record (its last record
// has fewer than 10 lines, or its last line, left without a line end, does not hold the
// fields of its line) is cut short: `cut` is the error then, else the wrong format.
std::vector<LibraryRecord> ParseRecords(std::string_view text, const std::optional<model::FileError>& cut) {
  const std::vector<std::string> lines = Lines(text);
  const bool lastLineEnded = !text.empty() && text.back() == '\n';
  const auto wrongFormat = [&](std::size_t line) {
    return cut && line + 1 >= lines.size() && !lastLineEnded ? *cut : WrongFormat(line);
  };
  std::vector<LibraryRecord> records;
  for (std::size_t at = 0; at + 1 <= lines.size() && records.size() < kMaxRecords;
       at += kLinesPerRecord) {
    if (at + kLinesPerRecord > lines.size()) {
      // Blank lines at the end are no record.
      bool blank = true;
      for (std::size_t k = at; k < lines.size(); ++k) blank = blank && text::Trimmed(lines[k]).empty();
      if (blank) break;
      if (cut) throw *cut;
      throw WrongFormat(lines.size());
    }
    LibraryRecord r;
    const std::vector<std::string> head = DelimitedFields(lines[at]);
    if (head.size() != 2 || lines[at].find('"') != 0) throw wrongFormat(at);
    r.stateCode = head[0];
    r.stateField = head[1];
    const std::vector<std::string> station = DelimitedFields(lines[at + 1]);
    if (station.size() != 6 || lines[at + 1].find('"') != 0) throw wrongFormat(at + 1);
    r.cityString = station[0];
    r.station = station[1];
    double* values[] = {&r.latitude, &r.longitude, &r.meridian, &r.elevation};
    for (std::size_t k = 0; k < 4; ++k) {
      if (!ParseNumber(station[k + 2], *values[k])) throw wrongFormat(at + 1);
    }
    for (int row = 0; row < kRows; ++row) {
      const std::size_t n = at + 2 + static_cast<std::size_t>(row);
      const std::vector<std::string> fields = DelimitedFields(lines[n]);
      if (fields.size() != 12) throw wrongFormat(n);
      for (std::size_t m = 0; m < 12; ++m) {
        if (!ParseNumber(fields[m], r.months[static_cast<std::size_t>(row)][m])) throw wrongFormat(n);
      }
    }
    records.push_back(std::move(r));
  }
  // The last line, when it is the last record's wind row, is whole only with its line end or
  // its full width: a value cut inside it still reads as a number.
  if (cut && records.size() * kLinesPerRecord == lines.size() && model::EndsInsideLastLine(text, kRowWidth)) {
    throw *cut;
  }
  return records;
}

}  // namespace

std::vector<LibraryRecord> ParseLibrary(std::string_view text) { return ParseRecords(text, std::nullopt); }

std::string ReadLibraryText(const std::string& path) {
  std::string text = model::ReadWholeFile(path);
  if (model::HoldsNothing(text)) throw model::EmptyFileError(path);
  ParseRecords(text, model::CutFileError(path));
  return text;
}

std::vector<LibraryRecord> ReadLibraryFile(const std::string& path) { return ParseLibrary(ReadLibraryText(path)); }

std::string LibraryPath(const model::ProjectModel& m) { return model::AppPath(m, "weather/weth.asc"); }

model::FileError LibraryFault(const model::FileError& error, const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ec;
  if (error.number() != model::kErrPathNotFound || std::filesystem::is_directory(folder, ec)) return error;
  return model::FileError::OnFile(model::kErrPathNotFound, folder.string());
}

std::optional<int> LibraryCityCount(const std::string& path) {
  try {
    return static_cast<int>(ReadLibraryFile(path).size());
  } catch (const model::FileError&) {
    return std::nullopt;
  }
}

std::string CityKey(std::string_view s) { return std::string(s.substr(0, s.find(','))); }

std::string StateText(std::string_view s) {
  const std::size_t comma = s.find(',');
  if (comma == std::string_view::npos || comma + 2 > s.size()) return {};
  return std::string(s.substr(comma + 2));
}

std::string StateName(std::string_view s) {
  std::string state = StateText(s);
  const std::size_t mark = state.find_first_of(kMarks);
  if (mark != std::string::npos) state.resize(mark);
  if (!state.empty()) state.pop_back();
  return state;
}

std::string StoredMessage(const WeatherEntry& saved, bool update) {
  return "The weather data of " + saved.city + ", " + saved.state +
         (update ? " have been updated in the database." : " have been saved into the database as a new city.");
}

std::string StateKey(std::string_view s) { return KeyOfState(StateText(s)); }

std::string KeyOfState(std::string_view text) {
  std::string state(text);
  while (!state.empty() && (state.back() == ' ' || kMarks.find(state.back()) != std::string_view::npos)) {
    state.pop_back();
  }
  return state;
}

std::string Mark(std::string_view s) {
  const std::size_t at = s.find_first_of(kMarks);
  if (at == std::string_view::npos) return {};
  if (s[at] == '#' && at + 1 < s.size() && s[at + 1] == '#') return "##";
  return std::string(1, s[at]);
}

std::vector<StateBlock> StateBlocks(const std::vector<LibraryRecord>& records) {
  std::vector<StateBlock> blocks;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i == 0 || records[i].stateField != records[i - 1].stateField) {
      blocks.push_back({StateName(records[i].cityString), static_cast<int>(i + 1), 0});
    } else {
      ++blocks.back().extra;
    }
  }
  return blocks;
}

std::vector<std::string> CitiesOf(const std::vector<LibraryRecord>& records, std::string_view state) {
  std::vector<std::string> cities;
  for (const StateBlock& b : StateBlocks(records)) {
    if (b.name != state) continue;
    for (int k = 0; k <= b.extra; ++k) {
      cities.push_back(CityKey(records[static_cast<std::size_t>(b.first - 1 + k)].cityString));
    }
    break;
  }
  return cities;
}

std::optional<std::size_t> FindCityRecord(const std::vector<LibraryRecord>& records,
                                          std::string_view city, std::string_view state) {
  if (state.empty()) return std::nullopt;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (CityKey(records[i].cityString) != city) continue;
    std::string text = StateText(records[i].cityString);
    const std::size_t mark = text.find_first_of(kMarks);
    if (mark != std::string::npos) text.resize(mark);
    if (text.compare(0, state.size(), state) == 0 && text.size() >= state.size()) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> FindLoaded(const std::vector<LibraryRecord>& records,
                                      std::string_view city, std::string_view stateKey) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (StateKey(records[i].cityString) == stateKey && CityKey(records[i].cityString) == city) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> HeldCity(const std::vector<LibraryRecord>& records, std::string_view city,
                                    std::string_view state) {
  const std::string name = text::Trimmed(city);
  const std::string key = KeyOfState(state);
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (StateKey(records[i].cityString) == key && text::Trimmed(CityKey(records[i].cityString)) == name) return i;
  }
  return std::nullopt;
}

std::string HeldCityMessage(const LibraryRecord& held, std::string_view state) {
  const std::string city = text::Trimmed(CityKey(held.cityString));
  return "The database already holds " + city + ", " + std::string(state) +
         ".  Please give the new city a name that the state does not hold yet, or click 'Save As Update' to "
         "change the data of " + city + ".";
}

WeatherEntry EntryOf(const LibraryRecord& r, int unitSystem) {
  WeatherEntry e;
  e.source = r;
  e.state = StateKey(r.cityString);
  e.city = CityKey(r.cityString);
  e.station = r.station;
  e.latitude = Field(r.latitude, 1, 5);
  e.longitude = Field(r.longitude, 1, 5);
  e.meridian = Field(r.meridian, 1, 5);
  e.elevation = unitSystem == model::kSI
                    ? model::NumberText(static_cast<float>(std::floor(r.elevation * 0.3048 * 10 + 0.5) / 10))
                    : model::NumberText(static_cast<float>(r.elevation));
  for (int row = 0; row < kRows; ++row) {
    for (std::size_t m = 0; m < 12; ++m) {
      e.months[static_cast<std::size_t>(row)][m] =
          Field(ToWindow(row, r.months[static_cast<std::size_t>(row)][m], unitSystem), Decimals(row), 5);
    }
  }
  return e;
}

std::string MonthBoxName(int row, int month) {
  std::string caption = kRowCaptions.at(static_cast<std::size_t>(row));
  if (!caption.empty() && caption.back() == ':') caption.pop_back();
  return caption + " for " + kMonthCaptions.at(static_cast<std::size_t>(month));
}

std::optional<std::pair<int, int>> FirstNonNumeric(const WeatherEntry& e) {
  for (int row = 0; row < kRows; ++row) {
    for (int m = 0; m < 12; ++m) {
      double v = 0;
      if (!model::ParseNumber(e.months[static_cast<std::size_t>(row)][static_cast<std::size_t>(m)], v)) {
        return std::make_pair(row + 1, m + 1);
      }
    }
  }
  return std::nullopt;
}

std::string RecordRefusal(const WeatherEntry& entry, int unitSystem) {
  return RefusalOf(entry, unitSystem).message;
}

namespace {

// A record's 10 lines as written from the window, and the record they are meant to hold: the
// texts and the values of the number texts written, each as it stands on its line.
struct BuiltRecord {
  std::vector<std::string> lines;
  LibraryRecord record;
};

double ValueOf(std::string_view number) {
  double value = 0;
  model::ParseNumber(number, value);
  return value;
}

BuiltRecord BuildRecord(const WeatherEntry& e, const std::string& stateCode, int unitSystem) {
  if (const Refusal r = RefusalOf(e, unitSystem); r.error != 0) throw model::FileError(r.error, r.message);
  BuiltRecord out;
  LibraryRecord& r = out.record;
  const bool newState = stateCode.empty();
  r.stateCode = newState ? e.state.substr(0, 2) : stateCode;
  r.stateField = e.state.substr(0, 7);
  r.stateField.resize(7, ' ');
  out.lines.push_back("\"" + r.stateCode + "\",\"" + r.stateField + "\"");
  std::string s = e.city + ", " + e.state;
  s = s.substr(0, newState ? 37 : 39);
  const std::size_t column = s.size() < 35 ? 39 : 41;
  std::string line = "\"" + s + (newState ? " !" : "");
  if (line.size() < column - 1) line.resize(column - 1, ' ');
  r.cityString = line.substr(1);
  r.station = e.station;
  line += "\" \"" + e.station + "\"";
  const LibraryValues stored = ValuesToWrite(e, unitSystem);
  double* values[] = {&r.latitude, &r.longitude, &r.meridian, &r.elevation};
  std::size_t k = 0;
  for (const std::optional<float>& v : stored.station) {
    const std::string text = model::PrintedNumber(*v);
    *values[k++] = ValueOf(text);
    line += text;
  }
  out.lines.push_back(line);
  for (int row = 0; row < kRows; ++row) {
    const auto ri = static_cast<std::size_t>(row);
    std::string fields;
    for (std::size_t m = 0; m < 12; ++m) {
      const std::string field = *SixColumnField(row, stored.months[ri][m]);
      r.months[ri][m] = ValueOf(field);
      fields += field;
    }
    out.lines.push_back(fields);
  }
  return out;
}

}  // namespace

std::vector<std::string> RecordLines(const WeatherEntry& e, const std::string& stateCode, int unitSystem) {
  return BuildRecord(e, stateCode, unitSystem).lines;
}

std::string InsertRecord(std::string_view library, const WeatherEntry& entry, int unitSystem,
                         bool& newState) {
  // The blocks are found in the file itself at every insertion.
  const std::vector<LibraryRecord> records = ParseLibrary(library);
  LibraryParts parts = PartsOf(library, records.size());
  std::size_t at = records.size();
  std::string code;
  newState = true;
  for (const StateBlock& b : StateBlocks(records)) {
    if (b.name != entry.state) continue;
    at = static_cast<std::size_t>(b.first + b.extra);
    code = records[static_cast<std::size_t>(b.first - 1)].stateCode;
    newState = false;
    break;
  }
  if (at >= static_cast<std::size_t>(kMaxRecords)) {
    throw model::FileError(model::kErrSubscript, "weather library: a record past the 3000th is never read");
  }
  const BuiltRecord built = BuildRecord(entry, code, unitSystem);
  parts.seen.insert(parts.seen.begin() + static_cast<std::ptrdiff_t>(at * kLinesPerRecord),
                    built.lines.begin(), built.lines.end());
  std::vector<LibraryRecord> expected = records;
  expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), built.record);
  return Verified(parts, std::move(expected));
}

std::string ReplaceRecord(std::string_view library, std::size_t index, const WeatherEntry& entry,
                          int unitSystem) {
  const std::vector<LibraryRecord> records = ParseLibrary(library);
  LibraryParts parts = PartsOf(library, records.size());
  const BuiltRecord built = BuildRecord(entry, records.at(index).stateCode, unitSystem);
  std::copy(built.lines.begin(), built.lines.end(),
            parts.seen.begin() + static_cast<std::ptrdiff_t>(index * kLinesPerRecord));
  std::vector<LibraryRecord> expected = records;
  expected[index] = built.record;
  return Verified(parts, std::move(expected));
}

namespace {
// Station value `k` (0 latitude .. 3 elevation) of a station line, as the window shows it.
std::string ShownStationValue(std::size_t k, std::string_view field) {
  return Field(model::Val(field), 1, k == station::kElevation ? 6 : 5);
}
}  // namespace

std::array<std::string, 12> WeatherBlockLines(const WeatherEntry& e, const std::string& mark, int unitSystem,
                                              std::string& location, std::string& refusal) {
  std::array<std::string, 12> block{};
  refusal.clear();
  const std::string station = text::Trimmed(e.station);
  if (station.size() > 5) {
    refusal = "The station number has more than five characters.  Please enter the WMO or WBAN number.";
    return {};
  }
  std::array<std::string, 4> values{text::Trimmed(e.latitude), text::Trimmed(e.longitude), text::Trimmed(e.meridian), text::Trimmed(e.elevation)};
  // A box still as shown keeps the block's own value; only the boxes typed in are checked as
  // typed.
  std::array<bool, 4> kept{};
  for (std::size_t k = 0; k < 4 && e.heldStation; ++k) {
    kept[k] = values[k] == text::Trimmed(ShownStationValue(k, (*e.heldStation)[k]));
  }
  for (std::size_t k = 0; k < 4; ++k) {
    if (!kept[k] && (values[k].empty() || values[k].size() > 6)) {
      refusal = "Please enter the latitude, longitude, time meridian and elevation, each in at most six characters.";
      return {};
    }
  }
  // The values typed as the window sets them from column 56 on, right-aligned in six columns
  // each, read as every reader reads them (for an SI project, the run file holds the elevation
  // converted to feet, set apart by a blank).
  std::string stationValues;
  for (std::size_t k = 0; k < 4; ++k) stationValues += model::RightAlign(kept[k] ? "0" : values[k], 6);
  const projectnumbers::StationReading read = projectnumbers::ReadStation(
      std::string(freescan::kStationColumn - 1, ' ') + stationValues, unitSystem == model::kSI);
  const auto unread = [&](std::size_t box) {
    refusal = "The " + std::string(kStationNames[box]) + " " + values[box] +
              " would not be read as entered in the project's weather data, where the station values stand "
              "side by side.  Please enter a number with any minus sign in front, at most one decimal point and "
              "at most five characters unless it begins with a minus sign.";
    return std::array<std::string, 12>{};
  };
  if (read.fault != projectnumbers::StationFault::kNone) return unread(read.value);
  for (std::size_t k = 0; k < 4; ++k) {
    if (kept[k]) values[k] = (*e.heldStation)[k];
  }
  if (const std::optional<std::size_t> box = StationOutOfRange(values, unitSystem)) {
    const auto [low, high] = StationLimits(*box, unitSystem);
    refusal = "The " + std::string(kStationNames[*box]) + " " + values[*box] +
              " is outside the range that the simulation accepts, which runs from " + LimitText(low) + " to " +
              LimitText(high) + " (" + StationUnit(*box, unitSystem) + ").  Please correct the value.";
    return {};
  }
  MonthCheck within(unitSystem, MonthTarget::Block);
  const auto misfit = FirstMisfit([&e, &within](int row, std::size_t m) {
    return within(row, e.months[static_cast<std::size_t>(row)][m]);
  });
  if (misfit) {
    const std::string typed = text::Trimmed(e.months[static_cast<std::size_t>(misfit->first)][misfit->second]);
    refusal = numbers::PlainNumberOf(typed, false, typed.size())
                  ? BoxAndValue(e, *misfit) + " does not fit the project's weather data, " +
                        MonthLimits(misfit->first, unitSystem, MonthTarget::Block) + "  Please correct the value."
                  : BoxAndValue(e, *misfit) + " is not one number.  Please enter a number with any minus sign "
                                              "in front and at most one decimal point.";
    return {};
  }
  // The location ends by column 50, keeping its mark.
  const std::string tail = " " + mark;
  std::string head = e.city + ", " + e.state;
  if (head.size() + tail.size() > 50) head.resize(50 - tail.size());
  location = head + tail;
  block[1] = std::string(51, ' ') + "WMO#  Lat. Long.  STM.  Elev";
  std::string line2 = location;
  line2.resize(50, ' ');
  std::string paddedStation = station;
  paddedStation.resize(5, ' ');
  line2 += paddedStation;
  const std::optional<std::string> laidOut =
      projectnumbers::StationLine(line2, {values[0], values[1], values[2], values[3]});
  // Only a value typed beside one kept can fail to stand in its columns.
  if (!laidOut) {
    const auto typed = static_cast<std::size_t>(std::find(kept.begin(), kept.end(), false) - kept.begin());
    return unread(std::min<std::size_t>(typed, 3));
  }
  block[2] = *laidOut;
  block[3] = "          Jan   Feb   Mar   Apr   May   Jun   Jul   Aug   Sep   Oct   Nov   Dec";
  for (int row = 0; row < kRows; ++row) {
    std::string line = kBlockLabels[static_cast<std::size_t>(row)];
    for (std::size_t m = 0; m < 12; ++m) {
      line += *BlockField(row, e.months[static_cast<std::size_t>(row)][m], unitSystem);
    }
    block[static_cast<std::size_t>(row + 4)] = line;
  }
  refusal = DesignTempRefusal(block, unitSystem);
  if (!refusal.empty()) return {};
  return block;
}

WeatherEntry EntryOfBlock(const std::array<std::string, 12>& block, std::string& mark) {
  WeatherEntry e;
  const std::string& line2 = block[2];
  auto cut = [](const std::string& s, std::size_t from, std::size_t n) {
    return from < s.size() ? s.substr(from, n) : std::string();
  };
  const std::string location = cut(line2, 0, 50);
  e.city = location.substr(0, location.find(','));
  std::string state = StateText(location);
  const std::size_t at = state.find_first_of(kMarks);
  mark = Mark(state);
  if (at != std::string::npos) state.resize(at);
  while (!state.empty() && state.back() == ' ') state.pop_back();
  e.state = state;
  e.station = cut(line2, 50, 5);
  // The station values where the simulation reads them, each in its own columns (the elevation
  // in columns 74 to 105).
  using freescan::StationField;
  e.latitude = ShownStationValue(station::kLatitude, StationField(line2, station::kLatitude));
  e.longitude = ShownStationValue(station::kLongitude, StationField(line2, station::kLongitude));
  e.meridian = ShownStationValue(station::kMeridian, StationField(line2, station::kMeridian));
  e.elevation = ShownStationValue(station::kElevation, StationField(line2, station::kElevation));
  // Taken as a project's reader takes it (in an SI project the elevation may stand against the
  // meridian).
  const projectnumbers::StationReading read = projectnumbers::ReadStation(line2, true);
  if (read.fault == projectnumbers::StationFault::kNone) {
    e.heldStation.emplace();
    for (std::size_t k = 0; k < 4; ++k) (*e.heldStation)[k] = std::string(read.values[k]);
  }
  for (int row = 0; row < kRows; ++row) {
    for (std::size_t m = 0; m < 12; ++m) {
      e.months[static_cast<std::size_t>(row)][m] =
          SixColumnField(row, model::Val(cut(block[static_cast<std::size_t>(row + 4)], 8 + 6 * m, 5))).value_or("      ").substr(1);
    }
  }
  return e;
}

}  // namespace kalvano::weather
