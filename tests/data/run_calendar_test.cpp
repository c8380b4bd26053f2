// The run window's day numbers and the engine's calendar agree on the days simulated: the
// front-end writes the run files of a period as Execute Run does, the engine runs them, and
// the dates of its hourly weather rows are counted.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "engine_run.h"
#include "frontend/model/project_file.h"
#include "frontend/runprep/runcore.h"
#include "project_builder.h"
#include "tests/reference_data.h"

using namespace kalvano::datatest;
namespace km = kalvano::model;
namespace fs = std::filesystem;

namespace {

// The Miami TMY2 year; with `leapDay` a 29 February made of 28 February's hours follows
// the 28th.
void InstallTmy2(const fs::path& base, bool leapDay) {
  // Reads the reference TMY2 file and builds a copy in memory; nothing is written until the whole
  // text is assembled.
  std::istringstream in(slurpFile(kalvano::testref::referenceFile("weather/12839.tm2")));
  std::string out, feb29, line;
  bool inserted = false;
  while (std::getline(in, line)) {
    // A row counts as 28 February when characters 3 to 6 read "0228"; the length check keeps the
    // later substr(7) in range.
    const bool feb28 = line.size() > 7 && line.compare(3, 4, "0228") == 0;
    // The copied rows are flushed at the first row after the run of 28 February rows, so 29
    // February sits right after the 28th. The `inserted` flag makes that happen once.
    if (leapDay && !feb28 && !feb29.empty() && !inserted) {
      out += feb29;
      inserted = true;
    }
    out += line + "\n";
    // Each 28 February row is copied with characters 5 and 6 replaced by "29", keeping its hours
    // and values.
    if (feb28) feb29 += line.substr(0, 5) + "29" + line.substr(7) + "\n";
  }
  // Binary mode keeps the newlines exactly as built; the engine takes this file as its recorded
  // weather.
  std::ofstream(base / "temp" / "tavik$.tmy", std::ios::binary) << out;
}

// The distinct dates of the hourly weather rows (" 31-DEC") in the order met, and the last.
struct Dates {
  std::size_t count = 0;
  std::string first, last;
};
Dates HourlyDates(const fs::path& base) {
  std::istringstream in(slurpFile(base / "temp" / "eweth$.hry"));
  std::string line;
  std::set<std::string> seen;
  Dates d;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    // Only rows shaped like "  1-JAN\t..." pass: the first tab must be at column 7.
    // Short-circuiting means line[3] is read only when the line has at least 8 characters, so
    // headers and short lines are skipped safely.
    if (tab != 7 || line[3] != '-') continue;
    const std::string date = line.substr(0, 7);
    // insert().second is true only the first time a date is met, so `count` is the number of
    // distinct dates.
    if (seen.insert(date).second) ++d.count;
    if (d.first.empty()) d.first = date;
    // `last` is the date of the final matching row in file order, not the greatest date in the
    // set.
    d.last = date;
  }
  return d;
}

// The sample project as retrieved in base folder `base`, with a run of type 3 requested.
std::unique_ptr<km::ProjectModel> SampleToRun(const fs::path& base) {
  auto m = std::make_unique<km::ProjectModel>();
  m->AppDir = base.string();
  // The project is read from the source tree, while AppDir points at the fresh base so all run
  // files land there.
  m->ProjectFile = std::string(KALVANO_SOURCE_DIR) + "/data/sample/SampleProject.inp";
  km::ReadInputFile(*m, m->ProjectFile);
  m->ProjectLoaded = 1;
  m->RunType = 3;
  return m;
}

}  // namespace

TEST(RunCalendar, the_front_ends_day_numbers_are_the_days_the_engine_simulates) {
  struct Case {
    const char* what;
    int format;  // 0 generated, 1 TMY2
    bool leapDay;
    const char* begin;
    const char* end;
    int days;
    const char* first;
    const char* last;
  };
  // Expected counts for 2024: 1 March to 31 December is 31+30+31+30+31+31+30+31+30+31 = 306 days,
  // and 1 March to 30 June is 122. Starting in March, the TMY2 file gives 306 whether or not it
  // carries 29 February, so the extra day must not shift the engine's dates.
  const Case cases[] = {
      {"generated weather in 2024", 0, false, "1-Jan", "31-Dec", 366, "  1-JAN", " 31-DEC"},
      {"TMY2 without 29 February in 2024", 1, false, "1-Mar", "31-Dec", 306, "  1-MAR", " 31-DEC"},
      {"TMY2 with 29 February in 2024", 1, true, "1-Mar", "31-Dec", 306, "  1-MAR", " 31-DEC"},
      {"TMY2 with 29 February, the year through", 1, true, "1-Jan", "31-Dec", 366, "  1-JAN",
       " 31-DEC"},
      {"TMY2 without 29 February, to 30 June", 1, false, "1-Mar", "30-Jun", 122, "  1-MAR",
       " 30-JUN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own base folder, so run files from one case cannot feed the next.
    const fs::path base = freshBase("calendar");
    installEngineData(base);
    if (c.format != 0) InstallTmy2(base, c.leapDay);
    auto m = SampleToRun(base);
    m->WeatherFileChosen = c.format != 0 ? 1 : 0;
    m->Run.WeatherFormat = static_cast<int16_t>(c.format);
    kalvano::runprep::RunRequest r;
    r.recordedWeather = c.format != 0;
    r.yearText = "2024";
    r.beginText = c.begin;
    r.endText = c.end;
    r.hourly = true;
    const auto prepared = kalvano::runprep::PrepareRunFiles(*m, r);
    ASSERT_EQ(prepared.fault, kalvano::runprep::RunFault::None) << prepared.text;
    const EngineRun run = runEngine(base);
    ASSERT_EQ(run.status, 0) << run.monitor;
    const Dates d = HourlyDates(base);
    // The dates are already held in `d`, so the folder can go before the checks.
    fs::remove_all(base);
    EXPECT_EQ(d.count, static_cast<std::size_t>(c.days));
    EXPECT_EQ(d.first, c.first);
    EXPECT_EQ(d.last, c.last);
  }
}

TEST(RunCalendar, a_year_the_calendar_does_not_take_is_refused_before_any_file_is_written) {
  struct Case {
    const char* year;
    bool accepted;
  };
  // Empty, non-numeric, negative, huge and out-of-range years must all be refused; only 2026 is
  // accepted.
  const Case cases[] = {{"1e11", false}, {"40000", false}, {"-5", false}, {"abc", false},
                        {"", false},     {"2100", false},  {"2026", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("[") + c.year + "]");
    const fs::path base = freshBase("year");
    auto m = SampleToRun(base);
    // This copy is taken before the call, so a refusal can be shown to leave the model's fields
    // unchanged.
    const km::ProjectModel before = *m;
    kalvano::runprep::RunRequest r;
    r.yearText = c.year;
    const auto prepared = kalvano::runprep::PrepareRunFiles(*m, r);
    // Either run file existing counts as written, so a refusal must leave both absent.
    const bool written = fs::exists(base / "temp" / "tavik$.inp") || fs::exists(base / "temp" / "tavik$.tmp");
    if (c.accepted) {
      EXPECT_EQ(prepared.fault, kalvano::runprep::RunFault::None) << prepared.text;
      EXPECT_TRUE(written);
      EXPECT_EQ(m->Run.AnalysisYear, c.year);
      EXPECT_EQ(m->Run.Jan1Weekday, 5);  // 1 January 2026 is a Thursday
    } else {
      EXPECT_EQ(prepared.fault, kalvano::runprep::RunFault::Validation);
      EXPECT_EQ(prepared.title, kalvano::runprep::kYearTitle);
      EXPECT_EQ(prepared.text, kalvano::runprep::kYearText);
      EXPECT_TRUE(prepared.yearBox.empty()) << "the box keeps what was typed";
      EXPECT_FALSE(written);
      EXPECT_EQ(m->Run.AnalysisYear, before.Run.AnalysisYear);
      EXPECT_EQ(m->ProjectData, before.ProjectData);
      EXPECT_EQ(m->WeatherSeed, before.WeatherSeed);
      EXPECT_EQ(m->Run.LastRunType, before.Run.LastRunType);
    }
    fs::remove_all(base);
  }
}
