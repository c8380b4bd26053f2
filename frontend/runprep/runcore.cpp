/*
 * Checks the run window's request and writes the engine's two run files. PrepareRunFiles runs the
 * checks in a fixed order and stops at the first failure with a RunFault and its message, before
 * anything in the model changes. It then sets the run data in the model, finds the period's day
 * numbers with the engine's calendar, and fills a RunChoices. WriteRunFiles turns that into the
 * input file and the options file (RunOptionsText) and commits both together. A later stop (dates,
 * period, file) leaves the model changes already made in place.
 */
#include "frontend/runprep/runcore.h"

#include "frontend/model/atomic_file.h"
#include "frontend/model/helpers.h"
#include "frontend/model/numtext.h"
#include "frontend/model/project_file.h"
#include "frontend/model/zone_file.h"
#include "common/runcalendar.h"
#include "common/runfiles.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace kalvano::runprep {

namespace {

// Pads with blanks so that the next character stands in column `column` (1-based).
void tab(std::string& line, std::size_t column) {
  // Pads only when the line is short: a 12-character line with column 29 becomes 28 characters
  // long. A longer line is left as it is, so the next text lands past `column`.
  if (line.size() < column - 1) line.resize(column - 1, ' ');
}

std::string TempFile(const model::ProjectModel& m, std::string_view name) {
  return model::AppPath(m, std::string(files::kTempDir) + "/" + std::string(name));
}

// The number in columns col..col+w-1 of a line, blanks ignored; -1 when there is none.
int FixedNumber(std::string_view line, std::size_t col, std::size_t w) {
  // A line too short for the field gives -1, as does any character other than a blank or a digit:
  // columns 4..5 holding " 7" give 7, and "  " gives -1.
  if (line.size() < col - 1 + w) return -1;
  int v = 0;
  bool any = false;
  for (char c : line.substr(col - 1, w)) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
    any = true;
  }
  return any ? v : -1;
}

// Month and day of a record of a recorded weather file: the fixed columns of TMY2 (1),
// WYEC2 (2) and Custom (4), the second and third free numbers of IWEC (3).
bool RecordDate(std::string_view line, int format, int& month, int& day) {
  // IWEC records are split on blanks, tabs and commas and need at least eight words. The first
  // three must read as numbers, and the month and day are the second and third, truncated to whole
  // numbers.
  if (format == 3) {
    const std::vector<std::string> words = model::SplitOn(line, " \t,");
    double v[3];
    if (words.size() < 8) return false;
    for (int i = 0; i < 3; ++i) {
      if (!model::ParseNumber(words[static_cast<std::size_t>(i)], v[i])) return false;
    }
    month = static_cast<int>(v[1]);
    day = static_cast<int>(v[2]);
    return true;
  }
  // Month then day, two columns each: TMY2 at 4 and 6, WYEC2 at 9 and 11, Custom at 6 and 8. Any
  // other format falls back to the TMY2 columns.
  const std::size_t monthCol = format == 2 ? 9 : format == 4 ? 6 : 4;
  month = FixedNumber(line, monthCol, 2);
  day = FixedNumber(line, monthCol + 2, 2);
  return month >= 0 && day >= 0;
}

}  // namespace

int Jan1Weekday(int year) {
  using namespace std::chrono;
  const weekday w{sys_days{std::chrono::year{year} / January / 1}};
  // c_encoding counts from 0 = Sunday, so +1 gives the 1 = Sunday scale: 1 January 2001 was a
  // Monday, encoded 1, returned 2.
  return static_cast<int>(w.c_encoding()) + 1;
}

std::string ComfortField(float value) {
  std::string text = model::PrintedNumber(value);
  // Starts at 6 decimals and drops one at a time only while the text is wider than 9. At 0
  // decimals the loop ends, so a whole number wider than 9 is returned as it is.
  for (int decimals = 6; text.size() > 9 && decimals >= 0; --decimals) {
    text = model::PrintedNumber(model::RoundTo(static_cast<double>(value), decimals));
  }
  return text;
}

std::string RunOptionsText(const RunChoices& c) {
  using model::NumberText;
  using model::PrintedNumber;
  // The empty path is used only to gather the lines; content() returns them, and nothing is
  // written here.
  model::AtomicFile out("");
  out.line("Run type  : " + NumberText(static_cast<float>(c.runType)));
  std::string weather = "Wthr type : " + NumberText(static_cast<float>(c.weatherFormat));
  // Generated weather (format 0) has no second field; a recorded format adds a 1 at column 29.
  if (c.weatherFormat > 0) {
    tab(weather, 29);
    weather += PrintedNumber(1);
  }
  out.line(weather);
  out.line("1st day   : " + PrintedNumber(static_cast<float>(c.jan1Weekday)));
  out.line("Run begin : " + NumberText(static_cast<float>(c.beginDay)));
  out.line("Run end   : " + NumberText(static_cast<float>(c.endDay)));
  out.line("Hourly out: " + PrintedNumber(static_cast<float>(c.hourlyOutput)));
  std::string skip = "Skip month: ";
  // Each month is followed by a blank, and no skipped months leaves just the label.
  for (int month : c.skippedMonths) skip += PrintedNumber(static_cast<float>(month)) + " ";
  out.line(skip);
  std::string comfort = "Comfort   : " + ComfortField(c.comfortLower);
  tab(comfort, 23);
  comfort += ComfortField(c.comfortUpper);
  out.line(comfort);
  return out.content();
}

RunFiles BuildRunFiles(model::ProjectModel& m, const RunChoices& c,
                       const std::vector<std::string>& matrix) {
  const bool si = m.UnitSystem == model::kSI;
  RunFiles out{model::AtomicFile(TempFile(m, files::kRunInput), model::NameKind::Fixed),
               model::AtomicFile(TempFile(m, files::kRunOptions), model::NameKind::Fixed)};
  out.input.line(model::InputHeaderLine(m.WeatherSeed, m.WeeksPerMonth, si ? "SI" : "IP"));
  // The header tags the model's units, but an SI model's body is converted to inch-pound, so the
  // engine always reads inch-pound values.
  model::BuildInputBody(m, out.input, si ? model::BodyWriter::ToInchPound : model::BodyWriter::AsHeld,
                        matrix);
  out.options.text(RunOptionsText(c));
  return out;
}

void WriteRunFiles(model::ProjectModel& m, const RunChoices& c) {
  // A missing sketch fails the run before anything is replaced.
  const RunFiles run =
      BuildRunFiles(m, c, model::ReadBuildingMatrix(m));
  model::CommitAll({&run.input, &run.options});
}

void SetAnalysisYear(model::ProjectModel& m, int year) {
  m.Run.AnalysisYear = std::to_string(year);
  // Item 6 of the project data mirrors the analysis year, so both hold the same text.
  m.ProjectData[6] = m.Run.AnalysisYear;
}

std::string SeedText(double draw) {
  // Takes 8 digits of the draw, clamped to 1..99999999 and zero-padded to 8: 0.5 gives 50000000,
  // then " .5" once trailing zeros go. A draw of 0 clamps to 1, " .00000001". Since the digits are
  // never all zero, the trimming loop cannot empty the text.
  long long digits = static_cast<long long>(std::floor(draw * 1e8));
  if (digits < 1) digits = 1;
  if (digits > 99999999) digits = 99999999;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08lld", digits);
  std::string text(buf);
  while (text.back() == '0') text.pop_back();
  return " ." + text;
}

std::optional<int> RunYear(std::string_view yearText) {
  // Trims blanks at both ends. A blank inside the number, a sign or a fifth digit is refused, and
  // at most 4 digits cannot overflow. "0" gives 2000, and " 98 " gives 2098.
  const std::size_t first = yearText.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  const std::string_view digits = yearText.substr(first, yearText.find_last_not_of(' ') - first + 1);
  if (digits.size() > 4) return std::nullopt;
  int y = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    y = y * 10 + (c - '0');
  }
  if (y < 100) y += 2000;
  if (y < kFirstRunYear || y > kLastRunYear) return std::nullopt;
  return y;
}

bool RecordedHasLeapDay(const std::string& path, int weatherFormat) {
  const std::vector<std::string> lines = model::ReadFileLinesOrNone(path);
  // TMY2 and Custom files open with the station header.
  const std::size_t first = weatherFormat == 1 || weatherFormat == 4 ? 1 : 0;
  for (std::size_t i = first; i < lines.size(); ++i) {
    int month = 0, day = 0;
    if (RecordDate(lines[i], weatherFormat, month, day) && month == 2 && day == 29) return true;
  }
  return false;
}

std::string CapacityOverflows(const model::ProjectModel& m) {
  int zones = 0, surfaces = 0;
  // Counts only zones with a code, up to kMaxZones, and only surfaces with a nonzero wall or
  // window area.
  for (int z = 1; z <= std::min<int>(m.ZoneCount, model::kMaxZones); ++z) {
    if (m.ZoneCode[z].empty()) continue;
    ++zones;
    for (int r = 1; r <= std::min<int>(m.SurfaceCount[z], model::kMaxSurfaces); ++r) {
      if (m.SurfWallArea[z][r] != 0.0f || m.SurfWinArea[z][r] != 0.0f) ++surfaces;
    }
  }
  auto typesOf = [](const model::TypeColumn& ids) {
    int n = 0;
    for (int id = 1; id <= model::kFileTypeIds; ++id) n += ids[id].empty() ? 0 : 1;
    return n;
  };
  std::string text;
  // Adds a line only when the count is over its limit: 99 zones gives "99 zones (at most 98)".
  auto check = [&text](int count, int limit, std::string_view what) {
    if (count <= limit) return;
    text += std::to_string(count) + " " + std::string(what) + " (at most " +
            std::to_string(limit) + ")\n";
  };
  check(zones, 98, "zones");
  check(surfaces, 400, "exterior surfaces in all zones");
  check(typesOf(m.WallId), 20, "wall and roof types");
  check(typesOf(m.WinId), 20, "window types");
  static constexpr std::array<std::string_view, 6> kKinds{
      "", "occupancy profiles", "hot water profiles", "ventilation profiles",
      "lighting profiles", "temperature profiles"};
  for (int kind = 1; kind <= 5; ++kind) {
    // The profiles are only read here. Temperature profiles (kind 5) are counted up to
    // kTempProfiles, the other kinds up to kMaxProfileNo.
    model::ProfileKindRef p = model::ProfileKind(const_cast<model::ProjectModel&>(m), kind);
    const int last = kind == 5 ? model::kTempProfiles : model::kMaxProfileNo;
    int n = 0;
    for (int k = 1; k <= last; ++k) n += p.marks[k].empty() ? 0 : 1;
    check(n, 20, kKinds[static_cast<std::size_t>(kind)]);
  }
  if (text.empty()) return text;
  return "The simulation cannot take this project. It holds:\n" + text +
         "Please reduce the project before running it.";
}

std::string NoSimulatedDayText(int weeks) {
  const std::string n = std::to_string(weeks);
  // The number of days is 7 times the weeks: 2 weeks gives "14 days spread over each month".
  return "No simulated day falls in the simulation period with " + n +
         (weeks == 1 ? " week" : " weeks") + " a month: the simulation then computes " +
         std::to_string(7 * weeks) +
         " days spread over each month, and none of them lies in this period. Please enter a "
         "longer period, or choose more weeks per month.";
}

RunPrepared PrepareRunFiles(model::ProjectModel& m, const RunRequest& r) {
  RunPrepared out;
  // Records the fault and message and returns a copy of out, so each check ends the call with
  // `return stop(...)`.
  auto stop = [&out](RunFault fault, std::string_view title, std::string_view text) {
    out.fault = fault;
    out.title = std::string(title);
    out.text = std::string(text);
    return out;
  };
  // Checks, in this order.
  auto blank = [](const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; };
  if (r.recordedWeather && (blank(r.beginText) || blank(r.endText))) {
    return stop(RunFault::Validation, kPeriodTitle, kPeriodText);
  }
  if (r.recordedWeather && m.WeatherFileChosen == 0) {
    return stop(RunFault::Validation, kWeatherFileTitle, kWeatherFileText);
  }
  // Weeks 0 means no week label is highlighted.
  if (r.weeks < 1 || r.weeks > 4) return stop(RunFault::Validation, kLengthTitle, kLengthText);
  const std::optional<int> runYear = RunYear(r.yearText);
  if (!runYear) return stop(RunFault::Validation, kYearTitle, kYearText);
  // This is the last check before the model is touched; every stop above leaves it as it was.
  if (const std::string over = CapacityOverflows(m); !over.empty()) {
    return stop(RunFault::Capacity, kCapacityTitle, over);
  }

  model::RunData& run = m.Run;
  run.LastRunType = m.RunType;
  m.Pages.WeatherPagesSplit = 0;
  m.HourlyOutput = r.hourly ? 1 : 0;
  bool allNumbers = true;
  // The boxes are copied even when they are not numbers. Only when all three parse is
  // DesTempsValid raised before the write.
  for (int i = 1; i <= 3; ++i) {
    m.DesTemps[static_cast<std::size_t>(i)] = r.desTemps[static_cast<std::size_t>(i)];
    double v = 0;
    allNumbers = allNumbers && model::ParseNumber(r.desTemps[static_cast<std::size_t>(i)], v);
  }
  // Edited design temperatures reach the run file only when the writer keeps them.
  if (allNumbers) m.DesTempsValid = 1;

  // The period, in the engine's calendar.
  std::string b = r.beginText, e = r.endText;
  // Appends the dash only when it is missing, then the year: "15-Oct" becomes "15-Oct-2026".
  if (b.empty() || b.back() != '-') b += "-";
  if (e.empty() || e.back() != '-') e += "-";
  const int year = *runYear;
  SetAnalysisYear(m, year);
  out.yearBox = run.AnalysisYear;
  run.RunPeriod[1] = b + run.AnalysisYear;
  run.RunPeriod[2] = e + run.AnalysisYear;
  // Generated weather is format 0 whatever file was picked before, so that the echo, the run
  // files and the model agree.
  if (!r.recordedWeather) run.WeatherFormat = 0;
  const int format = run.WeatherFormat;
  const bool leapDay =
      format != 0 && RecordedHasLeapDay(TempFile(m, files::kRecordedWeather), format);
  // February's length depends on the format, the year and, for recorded weather only, whether the
  // temp copy of the weather file holds a 29 February.
  const int february = calendar::FebruaryDays(format, year, leapDay);
  RunChoices c;
  try {
    c.beginDay = model::DayOfYear(b, year, february);
    c.endDay = model::DayOfYear(e, year, february);
  } catch (const model::FileError&) {
    return stop(RunFault::Dates, kDatesTitle, kDatesText);
  }
  // The engine's own sampling decides whether any day of the period is simulated.
  const calendar::RunPeriod period = calendar::EngineRunPeriod(
      c.beginDay, c.endDay, r.weeks, m.HourlyOutput, format, year, leapDay);
  // An end before the begin gets its own message; otherwise the chosen weeks a month miss the
  // period.
  if (!period.HoldsSimulatedDay()) {
    return stop(RunFault::Period, kPeriodTitle,
                period.endDay < period.beginDay ? std::string(kPeriodEndsFirstText)
                                                : NoSimulatedDayText(r.weeks));
  }

  // The repeat choice reuses the fixed seed; otherwise the request's draw becomes the seed.
  m.WeatherSeed = r.repeatSequence ? std::string(kRepeatSeed) : SeedText(r.draw);
  m.WeeksPerMonth = static_cast<int16_t>(r.weeks);
  c.runType = m.RunType;
  c.weatherFormat = format;
  run.Jan1Weekday = static_cast<int16_t>(Jan1Weekday(year));
  c.jan1Weekday = run.Jan1Weekday;
  c.hourlyOutput = m.HourlyOutput;
  run.SkippedMonthCount = 0;
  static constexpr std::array<std::string_view, 13> kMonths{
      "", "January", "February", "March", "April", "May", "June", "July", "August",
      "September", "October", "November", "December"};
  // Clears all twelve slots first, so names from an earlier run cannot remain past the new count.
  for (int month = 1; month <= 12; ++month) {
    run.SkippedMonths[static_cast<std::size_t>(month)].clear();
  }
  // Names are packed from slot 1 in month order: skipping March and July gives slots 1 "March" and
  // 2 "July", a count of 2, and choices {3, 7}.
  for (int month = 1; month <= 12; ++month) {
    if (!r.skipped[static_cast<std::size_t>(month)]) continue;
    c.skippedMonths.push_back(month);
    ++run.SkippedMonthCount;
    run.SkippedMonths[static_cast<std::size_t>(run.SkippedMonthCount)] =
        std::string(kMonths[static_cast<std::size_t>(month)]);
  }
  run.ComfortLower = static_cast<float>(model::Val(r.lowerText));
  run.ComfortUpper = static_cast<float>(model::Val(r.upperText));
  c.comfortLower = run.ComfortLower;
  c.comfortUpper = run.ComfortUpper;
  try {
    WriteRunFiles(m, c);
  } catch (const model::FileError& error) {
    out.fault = RunFault::File;
    out.error = error;
    return out;
  }
  // Only after both files are written is DesTempsValid raised whatever the boxes held, and
  // RunStatus reset for the echo.
  m.DesTempsValid = 1;
  run.RunStatus = 0;
  return out;
}

}  // namespace kalvano::runprep
