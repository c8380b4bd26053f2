// Whole reports as the engine writes them: kvan64 runs the samples in every run type, over
// partial periods, with skipped months, with one to four simulated weeks a month, and the
// 98-zone project; each report is assembled as Review Results assembles it. Every one is a
// whole report and every reader reads it; the 98-zone report damaged in section VIII is not,
// nor are the samples' reports damaged where every reader would not read them alike. The
// engine runs once for the whole suite.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "frontend/model/atomic_file.h"
#include "frontend/model/report_pages.h"
#include "frontend/model/results_record.h"
#include "frontend/model/whole_report.h"
#include "frontend/reports/core/chartdata.h"
#include "frontend/reports/core/tabextract.h"
#include "../model/test_support.h"
#include "report_runs.h"
#include "reports_test_support.h"

namespace kalvano::reports::test {
namespace {

namespace fs = std::filesystem;

// One case of the suite. `name` is shared by several cases (all four run types are "run type"), so
// Describe, not `name`, tells the cases apart.
struct RunCase {
  const char* name;
  SampleRun run;
};

// Builds the same list on every call, so the suite set-up and each test walk the cases in the same
// order. Each sample gets four run types, a partial period, December alone, skipped months and one
// to four weeks a month. That is 11 cases a sample, plus the 98-zone case: 23 in all.
std::vector<RunCase> Cases() {
  std::vector<RunCase> cases;
  for (const char* sample : {"SampleProject.inp", "SampleSchool.inp"}) {
    for (int type : {1, 2, 3, 4}) {
      SampleRun run;
      run.sample = sample;
      run.runType = type;
      cases.push_back({"run type", run});
    }
    SampleRun partial;
    partial.sample = sample;
    // Day numbers count from 1 January: 31 days of January plus 15 gives 46.
    partial.beginDay = 46;  // 15 February
    partial.endDay = 324;   // 20 November
    cases.push_back({"15 February to 20 November", partial});
    // Copied from `partial` so it keeps the sample. Days 335 to 365 are 1 to 31 December of a
    // 365-day year, since 334 days end November.
    SampleRun december = partial;
    december.beginDay = 335;
    december.endDay = 365;
    cases.push_back({"December alone", december});
    SampleRun skipped;
    skipped.sample = sample;
    skipped.skippedMonths = {1, 7, 12};
    cases.push_back({"January, July and December skipped", skipped});
    for (int weeks = 1; weeks <= 4; ++weeks) {
      SampleRun run;
      run.sample = sample;
      run.weeksPerMonth = weeks;
      // Odd week counts run type 3 and even ones run type 4, so both types are run with one, two,
      // three and four weeks.
      run.runType = weeks % 2 == 0 ? 4 : 3;
      cases.push_back({"weeks a month", run});
    }
  }
  SampleRun school98;
  school98.sample = "school98.inp";
  school98.project = School98();
  cases.push_back({"98 zones", school98});
  return cases;
}

// The key of `reports_`. Tests rebuild it from a fresh SampleRun carrying only the same fields, so
// any field left out of the text must stay at its default. For example, the "15 February to 20
// November" case gives "... : type T, days 46 to 324", where T is the default run type.
std::string Describe(const RunCase& c) {
  std::string d = c.run.sample + " " + c.name + ": type " + std::to_string(c.run.runType) + ", days " +
                  std::to_string(c.run.beginDay) + " to " + std::to_string(c.run.endDay);
  // Needed for uniqueness: weeks 1 and 3 share run type 3 and the same days, and differ only here.
  if (c.run.weeksPerMonth > 0) d += ", " + std::to_string(c.run.weeksPerMonth) + " weeks a month";
  return d;
}

// The assembled report of every case, by its description, from one round of engine runs.
class WholeReportRuns : public ReportsTest {
 protected:
  // Runs the engine once for every case in the same scratch "run" folder. Each report is read
  // straight after its run, before the next run overwrites it.
  static void SetUpTestSuite() {
    model::test::TempBase scratch;
    for (const RunCase& c : Cases()) {
      model::ProjectModel m;
      const fs::path run = fs::path(scratch.dir()) / "run";
      const int status = RunSample(m, run, c.run);
      // The status is kept even when the run fails, so the test, not the set-up, reports a failing
      // run.
      reports_[Describe(c)] = {status, Slurp(run / "temp" / "tavik$.out")};
    }
  }
  static void TearDownTestSuite() { reports_.clear(); }

  struct Report {
    int status = 0;
    std::string bytes;
  };
  // Shared by all tests of the suite and filled only in SetUpTestSuite.
  static std::map<std::string, Report> reports_;

  // Puts `bytes` into a base folder's temp as the current results, with the comfort report
  // that View Output rebuilds from it.
  void Current(const std::string& bytes) {
    // A fresh model each time, so nothing from the previous case or reader, such as page counts or
    // ResultsViewable, carries over.
    m = model::ProjectModel{};
    m.AppDir = base.dir().string();
    m.ProjectFile = "Report.inp";
    // Set to 1 so that each reader's refusal shows as a drop to 0.
    m.ResultsViewable = 1;
    base.write("temp/tavik$.out", bytes);
    // Section IX must begin a line. `substr(nine + 1)` drops that newline, so the comfort file
    // starts at "IX.". A report without it gets an empty comfort file.
    const std::size_t nine = bytes.find("\nIX.");
    base.write("temp/tavik$.flt", nine == std::string::npos ? std::string() : bytes.substr(nine + 1));
    model::RecordResults(m);
  }
  model::ProjectModel m;
};

std::map<std::string, WholeReportRuns::Report> WholeReportRuns::reports_;

// Every case in turn, against the reports collected in SetUpTestSuite.
TEST_F(WholeReportRuns, every_report_the_engine_writes_is_whole_and_every_reader_reads_it) {
  for (const RunCase& c : Cases()) {
    const std::string what = Describe(c);
    SCOPED_TRACE(what);
    const Report& r = reports_.at(what);
    // Even the error-check run must finish with status 0.
    ASSERT_EQ(r.status, 0);
    if (c.run.runType == 1) {
      // An error check writes no results: nothing to review.
      EXPECT_EQ(model::WholeReportFault(r.bytes), "no section III.");
      continue;
    }
    // An empty fault string is how WholeReportFault says the report is whole.
    ASSERT_EQ(model::WholeReportFault(r.bytes), "");
    Current(r.bytes);
    // All eight tabular readers must show a page from the same current results.
    for (auto extract : {WriteTabProj, WriteTabZone, WriteTabSum, WriteTabHvac, WriteTabProf, WriteTabCost,
                         WriteTabWeather, ShowComfortReport}) {
      EXPECT_TRUE(extract(m, boxes).shown);
    }
    for (int chart : {kPeakHeatingChart, kPeakCoolingChart, kAnnualHeatingChart, kAnnualCoolingChart})
      EXPECT_TRUE(ReadLoadChart(m, boxes, chart)) << chart;
    const auto energy = ReadMonthlyChart(m, boxes, kMonthlyEnergyChart);
    ASSERT_TRUE(energy);
    EXPECT_TRUE(ReadMonthlyChart(m, boxes, kMonthlyCostChart));
    EXPECT_TRUE(ReadSourceEnergy(m, boxes));
    // The chart's months are those of the monthly table.
    const std::vector<std::size_t> months = model::CheckWholeReport(r.bytes).layout.months;
    ASSERT_FALSE(months.empty());
    EXPECT_EQ(energy->first, static_cast<int>(months.front()) + 1);
    EXPECT_EQ(energy->last, static_cast<int>(months.back()) + 1);
    // gtest builds the streamed message only on failure, so `front()` is reached only when a box
    // was asked.
    EXPECT_TRUE(boxes.asked.empty()) << boxes.asked.front().text;
    EXPECT_EQ(m.ResultsViewable, 1);
  }
}

// Damages the 98-zone report in two ways and checks that three readers refuse each one.
TEST_F(WholeReportRuns, the_98_zone_report_damaged_in_section_eight_is_refused_and_never_charted) {
  SampleRun school98;
  school98.sample = "school98.inp";
  // This key matches the Cases entry because Describe leaves out `project`, which is the only
  // field set there and not here.
  const std::string whole = reports_.at(Describe({"98 zones", school98})).bytes;
  ASSERT_EQ(model::WholeReportFault(whole), "");
  const std::vector<std::string> lines = model::SplitLines(whole);
  // Zero means "not found yet". That is safe because neither heading can be the report's first
  // line.
  std::size_t eight = 0, nine = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (eight == 0 && lines[i].starts_with("VIII")) eight = i;
    if (nine == 0 && lines[i].starts_with("IX.")) nine = i;
  }
  // Section VIII must run past 40 lines, or the cut below would remove nothing.
  ASSERT_GT(nine, eight + 40);
  const auto joined = [](const std::vector<std::string>& L) {
    std::string out;
    for (const std::string& l : L) out += l + "\r\n";
    return out;
  };
  std::vector<std::string> cut = lines;
  // Keeps the heading and the next 39 lines of section VIII and drops the rest of it, up to the
  // "IX." line.
  cut.erase(cut.begin() + static_cast<std::ptrdiff_t>(eight + 40), cut.begin() + static_cast<std::ptrdiff_t>(nine));
  std::vector<std::string> nul = lines;
  nul[eight + 20] += std::string(4096, '\0');
  const struct {
    const char* what;
    std::string report;
  } cases[] = {{"section VIII cut to 40 lines", joined(cut)}, {"4 KB of NUL bytes in section VIII", joined(nul)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NE(model::WholeReportFault(c.report), "");
    Current(c.report);
    boxes.asked.clear();
    EXPECT_FALSE(ReadSourceEnergy(m, boxes));
    EXPECT_FALSE(ReadMonthlyChart(m, boxes, kMonthlyEnergyChart));
    EXPECT_FALSE(WriteTabWeather(m, boxes).shown);
    // One box from each of the three readers, and no more.
    EXPECT_EQ(boxes.asked.size(), 3u);
    EXPECT_EQ(m.ResultsViewable, 0);
  }
}

// Reports of the samples damaged where the check once looked past them: each is refused, and
// then by every reader alike, or it is taken and read by every reader as the whole report is.
TEST_F(WholeReportRuns, damaged_reports_are_refused_by_every_reader_or_read_as_the_check_read_them) {
  SampleRun office, school;
  office.sample = "SampleProject.inp";
  school.sample = "SampleSchool.inp";
  const std::vector<std::string> ip = model::SplitLines(reports_.at(Describe({"run type", office})).bytes);
  const std::vector<std::string> si = model::SplitLines(reports_.at(Describe({"run type", school})).bytes);
  using Lines = std::vector<std::string>;
  const auto joined = [](const Lines& L) {
    std::string out;
    for (const std::string& l : L) out += l + "\r\n";
    return out;
  };
  // Returns the first index at or after `from` whose line starts with `begins`, or `L.size()` when
  // there is none.
  const auto at = [](const Lines& L, std::string_view begins, std::size_t from = 0) {
    while (from < L.size() && !L[from].starts_with(begins)) ++from;
    return from;
  };
  // The month is appended straight after "Through", so the result is used as a line prefix exactly
  // as written.
  const auto all = [](std::string_view month) {
    return " AVERAGE Indoor Comfort Conditions For All Zones Through" + std::string(month) + ":";
  };
  // The report's own page header, `count` times between January's and February's all-zone
  // blocks of section IX.
  const auto headers = [&](int count) {
    Lines L = ip;
    const std::size_t nine = at(L, "IX."), header = at(L, "*** PROJECT", nine);
    const Lines page(L.begin() + static_cast<std::ptrdiff_t>(header),
                     L.begin() + static_cast<std::ptrdiff_t>(header + 3));
    for (int i = 0; i < count; ++i) {
      L.insert(L.begin() + static_cast<std::ptrdiff_t>(at(L, all("FEB"), nine)), page.begin(), page.end());
    }
    return L;
  };
  const Lines nineIp(ip.begin() + static_cast<std::ptrdiff_t>(at(ip, "IX.")), ip.end());
  // The whole report's comfort page count, counted by the same helper that the page limit below is
  // measured against.
  const std::size_t pages = model::ComfortPageStarts(nineIp).size();
  const std::size_t weatherIp = at(ip, "   WEATHER INPUT DATA"), weatherSi = at(si, "   WEATHER INPUT DATA");
  // Makes sure the SI weather page has the "SQ.M." line where the inch-pound case rewrites it.
  ASSERT_LT(weatherSi + 13, si.size());
  ASSERT_TRUE(si[weatherSi + 13].find("SQ.M.") != std::string::npos);
  const struct {
    const char* what;
    Lines report;
    std::string fault;  // the start of what the check says; empty: taken
  } cases[] = {
      {"February's row of section III and its all-zone comfort block left out",
       [&] {
         Lines L = ip;
         const std::size_t nine = at(L, "IX.");
         L.erase(L.begin() + static_cast<std::ptrdiff_t>(at(L, all("FEB"), nine)),
                 L.begin() + static_cast<std::ptrdiff_t>(at(L, all("MAR"), nine)));
         // Removes the first line starting "FEB" after section III, which is February's row of the
         // monthly table.
         L.erase(L.begin() + static_cast<std::ptrdiff_t>(at(L, "FEB", at(L, "III."))));
         return L;
       }(),
       "section III has no FEB row in its monthly table (MAR follows JAN)"},
      {"a run period stated from February over a year's table",
       [&] {
         Lines L = ip;
         // The period line is 49 spaces and then the caption. Its 10-character January start date
         // is swapped for a February one, while the table still covers the whole year.
         std::string& period = L[at(L, std::string(49, ' ') + "Simulation period is:")];
         const std::size_t jan = period.find("1-Jan-2026");
         EXPECT_NE(jan, std::string::npos) << period;
         if (jan != std::string::npos) period.replace(jan, 10, "1-Feb-2026");
         return L;
       }(),
       "section III has the months JAN to DEC, not those of the run period"},
      {"a blank line of the SI echo's weather page removed",
       [&] {
         Lines L = si;
         L.erase(L.begin() + static_cast<std::ptrdiff_t>(weatherSi + 5));
         return L;
       }(),
       "no solar caption"},
      {"the SI echo's solar caption made inch-pound",
       [&] {
         Lines L = si;
         L[weatherSi + 12] = "        AVERAGE DAILY SOLAR BTUS PER";
         L[weatherSi + 13] = "          SQ.FT." + L[weatherSi + 13].substr(16);
         return L;
       }(),
       "section III has site energy in SI units under an inch-pound echo"},
      {"no weather page in the echo",
       [&] {
         Lines L = ip;
         L.erase(L.begin() + static_cast<std::ptrdiff_t>(weatherIp));
         return L;
       }(),
       "no weather page"},
      {"page headers between the months of section IX, for 100 comfort pages",
       headers(static_cast<int>(model::kMaxViewerPages + 1 - pages)),
       "section IX makes more than 99 comfort pages"},
      {"three page headers between the months of section IX", headers(3), ""},
  };

  // What the readers make of the whole report.
  Current(joined(ip));
  // Baseline text of all seven charts from the undamaged report, for comparison with the taken
  // cases.
  std::vector<std::string> charts;
  for (int chart : {kPeakHeatingChart, kPeakCoolingChart, kAnnualHeatingChart, kAnnualCoolingChart})
    charts.push_back(ChartText(*ReadLoadChart(m, boxes, chart)));
  for (int chart : {kMonthlyEnergyChart, kMonthlyCostChart})
    charts.push_back(ChartText(*ReadMonthlyChart(m, boxes, chart)));
  charts.push_back(ChartText(*ReadSourceEnergy(m, boxes)));
  ASSERT_TRUE(ShowComfortReport(m, boxes).shown);
  const int comfortPages = m.Pages.ComfortPageCount;
  ASSERT_EQ(comfortPages, static_cast<int>(pages));
  ASSERT_TRUE(boxes.asked.empty());

  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = joined(c.report);
    const std::string fault = model::WholeReportFault(bytes);
    Current(bytes);
    boxes.asked.clear();
    std::vector<std::string> read;
    std::size_t refused = 0;
    // A null chart counts as a refusal. Otherwise its text is kept in reader order, matching
    // `charts`.
    const auto take = [&](const auto& chart) {
      if (chart) read.push_back(ChartText(*chart));
      else ++refused;
    };
    for (int chart : {kPeakHeatingChart, kPeakCoolingChart, kAnnualHeatingChart, kAnnualCoolingChart})
      take(ReadLoadChart(m, boxes, chart));
    for (int chart : {kMonthlyEnergyChart, kMonthlyCostChart}) take(ReadMonthlyChart(m, boxes, chart));
    take(ReadSourceEnergy(m, boxes));
    std::size_t shown = 0;
    for (auto extract : {WriteTabProj, WriteTabZone, WriteTabSum, WriteTabHvac, WriteTabProf, WriteTabCost,
                         WriteTabWeather, ShowComfortReport}) {
      shown += extract(m, boxes).shown ? 1 : 0;
    }
    if (!c.fault.empty()) {
      // `rfind(c.fault, 0) == 0` holds only when the fault text starts with the expected words.
      EXPECT_EQ(fault.rfind(c.fault, 0), 0u) << fault;
      // A refused report fails all seven chart readers and all eight tabular readers, one box
      // each: 15 boxes.
      EXPECT_EQ(refused, 7u);
      EXPECT_EQ(shown, 0u);
      EXPECT_EQ(boxes.asked.size(), 15u);  // one box for each reader
      EXPECT_EQ(m.ResultsViewable, 0);
      continue;
    }
    EXPECT_EQ(fault, "");
    // A taken report reads exactly as the whole one did, except for the three extra comfort pages.
    EXPECT_EQ(read, charts);
    EXPECT_EQ(shown, 8u);
    EXPECT_EQ(m.Pages.ComfortPageCount, comfortPages + 3);
    EXPECT_TRUE(boxes.asked.empty());
  }
}

}  // namespace
}  // namespace kalvano::reports::test
