/*
 * Builds real report runs for the report tests. RunSample prepares a fresh base folder from the
 * installed one, writes the run files, runs the engine in base/temp and then builds the user's
 * report. The report starts with an echo (the real input echo or the EchoFixture text) and is
 * followed by the engine's own output files, all with CR LF line ends, before the results are
 * recorded. DayMonthText supplies the period strings that the model must hold for the echo, and
 * Slurp and LinesOf read the files back.
 */
#include "report_runs.h"

#include <QProcess>
#include <QString>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "frontend/model/atomic_file.h"
#include "frontend/model/helpers.h"
#include "frontend/model/project_file.h"
#include "frontend/model/results_record.h"
#include "frontend/reports/inputecho.h"
#include "frontend/runprep/runcore.h"
#include "common/runfiles.h"
#include "../model/school98.h"
#include "../model/whole_report_fixture.h"

namespace kalvano::reports::test {

namespace fs = std::filesystem;

// A missing file leaves the stream failed, so the iterator range is empty and the result is "".
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> LinesOf(const std::string& bytes) { return model::SplitLines(bytes); }

std::string EchoFixture(int zones, bool si) {
  std::string out = model::test::Crlf(model::test::ReportHead());
  out += model::test::Crlf(model::test::WeatherPage(si));
  const auto line = [&out](const std::string& text) { out += text + "\r\n"; };
  const auto header = [&line] {
    line("*** PROJECT: Fixture office" + std::string(62, ' ') + "LOCATION: Chicago, IL");
    line("    DESCRIPTION: fixture" + std::string(64, ' ') + "Design Phase: test");
    line("    SCHEME: 1");
  };
  int page = 3;
  line(std::string(49, ' ') + "*** Simulation Engine Version 64 ***");
  line("");
  line("\f");
  line(std::string(114, ' ') + "... PAGE  " + std::to_string(++page) + " ...");
  line("");
  line("I.  P R O J E C T   A N D   B U I L D I N G   D A T A");
  line("    -------------------------------------------------");
  header();
  line("");
  line("    BUILDING DATA .....");
  line("");
  line("II.  Z O N E - B Y - Z O N E   P R O P E R T I E S");
  line("     ---------------------------------------------");
  for (int z = 1; z <= zones; ++z) {
    line(std::string(114, ' ') + "... PAGE  " + std::to_string(++page) + " ...");
    line("");
    header();
    line("");
    line("    " + std::string(126, '='));
    line("    ZONE  " + std::to_string(z) + "   Zone number " + std::to_string(z));
    line("    " + std::string(126, '='));
    line("");
    line("        **** 24 HOUR ZONE PROFILES ****");
    line("        OCCUPANCY   0 0 0 0 0 0 .1 .2 .95 .95 .95 .95 .5 .95 .95 .95 .95 .3 .1 .1 0 0 0 0");
    line("\f");
    line("    CODE COMPLIANCE CHECKING INFORMATION:");
    line("");
    line("    Zone Floor Area  =  " + std::to_string(1000 * z));
  }
  return out;
}

std::string School98() { return model::test::School98(); }

// Subtracts whole months while the day is past the current month's end, with February at 28 days:
// day 46 gives 46 - 31 = 15 in month 1, so "15-Feb-". The month index stops at December, so a day
// past 365 keeps counting there.
std::string DayMonthText(int day) {
  static constexpr const char* kNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int month = 0;
  while (month < 11 && day > kDays[month]) day -= kDays[month++];
  return std::to_string(day) + "-" + kNames[month] + "-";
}

int RunSample(model::ProjectModel& m, const fs::path& base, const SampleRun& run, int zones) {
  const fs::path installed = KALVANO_BASE_DIR;
  // Removes whatever an earlier run left, so the report and results come only from this run.
  fs::remove_all(base);
  fs::create_directories(base / "temp");
  fs::create_directories(base / "sketch");
  fs::copy(installed / "btype", base / "btype", fs::copy_options::recursive);
  // These optional files are copied only when the installed temp folder has them.
  for (std::string_view name : {files::kLightShelf, files::kSeparator, files::kDefaultUnits}) {
    if (fs::exists(installed / "temp" / name)) fs::copy_file(installed / "temp" / name, base / "temp" / name);
  }
  // An empty project text means the installed sample file is copied; otherwise the given text is
  // written under the sample's name.
  if (run.project.empty()) {
    fs::copy_file(installed / "sample" / run.sample, base / run.sample);
  } else {
    std::ofstream(base / run.sample, std::ios::binary) << run.project;
  }

  m = model::ProjectModel{};
  m.AppDir = base.string();
  m.ProjectFile = (base / run.sample).string();
  // The file is read through its full path; afterwards ProjectFile keeps only the bare name given
  // in the run.
  model::ReadInputFile(m, m.ProjectFile);
  model::ReadProjectHeader(m);
  m.ProjectFile = run.sample;
  m.TodayText = "10 Dec 2026";  // start-up's date of the page headers
  // A value of 0 or less leaves the weeks per month as read from the sample.
  if (run.weeksPerMonth > 0) m.WeeksPerMonth = static_cast<int16_t>(run.weeksPerMonth);
  runprep::RunChoices choices;
  choices.runType = run.runType;
  choices.jan1Weekday = runprep::Jan1Weekday(2026);
  choices.beginDay = run.beginDay;
  choices.skippedMonths = run.skippedMonths;
  choices.endDay = run.endDay;
  choices.hourlyOutput = run.hourly ? 1 : 0;
  // Only SI projects get the comfort bounds 20 and 27; inch-pound runs keep the choices' defaults.
  if (m.UnitSystem == model::kSI) {
    choices.comfortLower = 20;
    choices.comfortUpper = 27;
  }
  // The run files must exist before the engine starts, since it is started in base/temp with no
  // arguments.
  runprep::WriteRunFiles(m, choices);
  // The period, the year and its first weekday as the run window gives them to the echo.
  m.Run.AnalysisYear = "2026";
  m.Run.RunPeriod[1] = DayMonthText(run.beginDay) + m.Run.AnalysisYear;
  m.Run.RunPeriod[2] = DayMonthText(run.endDay) + m.Run.AnalysisYear;
  m.Run.Jan1Weekday = static_cast<int16_t>(choices.jan1Weekday);
  m.HourlyOutput = choices.hourlyOutput;
  m.RunType = static_cast<int16_t>(run.runType);

  QProcess engine;
  engine.setWorkingDirectory(QString::fromStdString((base / "temp").string()));
  engine.start(QString::fromStdString((installed / files::kEngineProgram).string()), {});
  // waitForFinished(-1) waits with no time limit; an engine that fails to start or finish gives -1
  // before any report is written.
  if (!engine.waitForStarted() || !engine.waitForFinished(-1)) return -1;

  std::string report;
  if (zones > 0) {
    report = EchoFixture(zones, m.UnitSystem == model::kSI);
  } else {
    struct Silent : model::MessageBoxes {
      void beep() override {}
      void show(std::string_view, std::string_view, model::MsgIcon) override {}
    } silent;
    // The silent boxes drop every beep and message the echo would show. A run status of 5 is
    // treated as a failed echo and returns -1 without writing the report.
    WriteInputEcho(m, silent);
    if (m.Run.RunStatus == 5) return -1;
    report = Slurp(base / "temp" / files::kUserReport);
  }
  for (std::string_view name : {files::kEngineReport, files::kWeatherListing, files::kComfortReport}) {
    if (zones > 0 && name == files::kComfortReport) {
      // The comfort report of the fixture's zones, for the months the engine ran, in the
      // report and as the comfort report: the engine's lists the sample's own zones.
      std::vector<int> months;
      // The months come from the engine report. After the first line starting "MON", five lines
      // are skipped, and each line up to one starting "=" adds the index 0..11 of each month name
      // it begins with. Inside the loop m is the month index, hiding the model parameter.
      const std::vector<std::string> sim = LinesOf(Slurp(base / "temp" / files::kEngineReport));
      std::size_t row = 0;
      while (row < sim.size() && !sim[row].starts_with("MON")) ++row;
      for (row += 5; row < sim.size() && !sim[row].starts_with("="); ++row)
        for (int m = 0; m < 12; ++m)
          if (sim[row].starts_with(model::test::kMonthNames[static_cast<std::size_t>(m)])) months.push_back(m);
      const std::string comfort = model::test::Crlf(model::test::ComfortSection(model::test::ZonesUpTo(zones), months));
      // The fixture's comfort section replaces the engine's file in temp as well, so the file and
      // the report agree.
      std::ofstream(base / "temp" / name, std::ios::binary) << comfort;
      report += comfort;
      continue;
    }
    // Each appended file's lines are re-ended with CR LF whatever ends the file had; a missing
    // file adds nothing.
    for (const std::string& l : LinesOf(Slurp(base / "temp" / name))) report += l + "\r\n";
  }
  // The assembled report overwrites the one the echo wrote, and is in place before RecordResults
  // reads temp.
  std::ofstream(base / "temp" / files::kUserReport, std::ios::binary) << report;
  // What Review Results records as the current results.
  model::RecordResults(m);
  return engine.exitCode();
}

}  // namespace kalvano::reports::test
