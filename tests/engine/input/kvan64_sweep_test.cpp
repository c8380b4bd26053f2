// The built program over the range of a monthly wind speed and of the station elevation: the
// installed inch-pound sample, one month a run, at values in even steps from one bound to the
// other. A value's results lie on the curve through its neighbours; no value jumps off it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "../core/testutil.h"
#include "common/runfiles.h"

namespace {

using namespace kvtest;
namespace files = kalvano::files;

// The run options of a year's days `first` to `last` of generated weather.
std::string PeriodOptions(int first, int last) {
  return "Run type  : 3\r\nWthr type : 0\r\n1st day   : 0\r\nRun begin : " + std::to_string(first) +
         "\r\nRun end   : " + std::to_string(last) + "\r\nHourly out: 0\r\nSkip month: \r\nComfort   : 68        78\r\n";
}

std::vector<std::string> SampleLines() {
  const std::string text = slurp(fs::path(KALVANO_BASE_DIR) / "sample" / "SampleProject.inp");
  std::vector<std::string> lines;
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 2;
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
  return text;
}

std::string Tenths(double v) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

// The sample with every month's wind at `mph`.
std::vector<std::string> WithWind(std::vector<std::string> lines, double mph) {
  for (std::string& line : lines) {
    if (line.rfind("WIND   ", 0) != 0) continue;
    line = "WIND   ";
    for (int m = 0; m < 12; ++m) line += std::string(6 - Tenths(mph).size(), ' ') + Tenths(mph);
  }
  return lines;
}

// The sample with its station elevation, the station line's last value, at `feet`.
std::vector<std::string> WithElevation(std::vector<std::string> lines, double feet) {
  for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
    if (lines[i] != "WEATHER") continue;
    std::string& station = lines[i + 2];
    station = station.substr(0, station.find_last_of(' ') + 1) + Tenths(feet);
  }
  return lines;
}

// The figures of the report that the weather moves: the month's row of the monthly table
// (space heating, solar fraction, hot water, cooling, fans, ...), the total air supply for
// heating and for cooling, and each zone's design heating and cooling loads.
std::vector<double> Figures(const std::string& report, const std::string& month) {
  std::vector<double> out;
  const auto numbersOf = [&out](const std::string& text) {
    static const std::regex number(R"(-?\d+\.?\d*)");
    for (std::sregex_iterator it(text.begin(), text.end(), number), end; it != end; ++it)
      out.push_back(std::stod(it->str()));
  };
  std::size_t at = report.find("\r\n" + month + " ");
  EXPECT_NE(at, std::string::npos) << report;
  if (at == std::string::npos) return out;
  numbersOf(report.substr(at + 6, report.find("\r\n", at + 2) - at - 6));
  at = report.find("TOTAL AIR SUPPLY");
  EXPECT_NE(at, std::string::npos);
  if (at != std::string::npos) numbersOf(report.substr(at + 16, report.find("\r\n", at) - at - 16));
  at = report.find("DESIGN HEATING LOAD");
  for (int row = 0; at != std::string::npos && row < 4; ++row) at = report.find("\r\n", at + 2);
  while (at != std::string::npos) {
    const std::size_t end = report.find("\r\n", at + 2);
    const std::string line = report.substr(at + 2, end - at - 2);
    if (!std::regex_search(line, std::regex(R"(^\s*\d+\s)")) || line.size() < 30) break;
    numbersOf(line.substr(30, 60));
    at = end;
  }
  return out;
}

struct Sweep {
  std::vector<double> values;
  std::vector<std::vector<double>> figures;
};

Sweep RunSweep(const std::string& name, int first, int last, const std::string& month, const std::vector<double>& values,
          std::vector<std::string> (*with)(std::vector<std::string>, double)) {
  RunBase b(name, PeriodOptions(first, last));
  const fs::path installed(KALVANO_BASE_DIR);
  for (auto file : {"tcool.dat", "theat.dat"})
    fs::copy_file(installed / "btype" / file, b.root / "btype" / file, fs::copy_options::overwrite_existing);
  fs::copy_file(installed / "temp" / std::string(files::kLightShelf), b.temp / std::string(files::kLightShelf));
  const std::vector<std::string> sample = SampleLines();
  Sweep s;
  for (double v : values) {
    spit(b.temp / std::string(files::kRunInput), Joined(with(sample, v)));
    const ProgramRun run = runProgramIn(b.temp);
    EXPECT_EQ(run.status, 0) << Tenths(v) << "\n" << b.file(files::kMonitorLog);
    if (run.status != 0) continue;
    s.values.push_back(v);
    s.figures.push_back(Figures(b.file(files::kEngineReport), month));
  }
  return s;
}

// Every figure at every inner value lies near the straight line through its neighbours: the
// bend there is at most 5 per cent of the figure, with room for the report's last digit.
void ExpectNoJump(const Sweep& s) {
  for (std::size_t k = 1; k + 1 < s.figures.size(); ++k) {
    const std::vector<double>& a = s.figures[k - 1];
    const std::vector<double>& b = s.figures[k];
    const std::vector<double>& c = s.figures[k + 1];
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(b.size(), c.size());
    for (std::size_t j = 0; j < b.size(); ++j) {
      const double scale = std::max({std::fabs(a[j]), std::fabs(b[j]), std::fabs(c[j])});
      EXPECT_LE(std::fabs(a[j] - 2 * b[j] + c[j]), 0.05 * scale + 2.0)
          << "figure " << j + 1 << " at " << Tenths(s.values[k]) << ": " << a[j] << ", " << b[j] << ", " << c[j];
    }
  }
}

std::vector<double> Steps(double lo, double hi, int steps) {
  std::vector<double> out;
  for (int k = 0; k <= steps; ++k) out.push_back(lo + (hi - lo) * k / steps);
  return out;
}

// January with the wind from calm to 150 mph, the top of its range. A generated hour's wind
// reaches 2.9 times the month's mean, far past the 104.8 mph where the outside film
// coefficient's fit turns down (and the 215 mph where it would vanish).
TEST(Kvan64Sweep, the_loads_follow_the_wind_smoothly_across_its_range) {
  const Sweep s = RunSweep("sweep-wind", 1, 31, "JAN", Steps(0, 150, 20), WithWind);
  ExpectNoJump(s);
  // Heating grows with the wind.
  for (std::size_t k = 1; k < s.figures.size(); ++k) EXPECT_GE(s.figures[k][0], s.figures[k - 1][0]);
}

// At the top of the range, a tenth of a mph moves nothing by more than a little.
TEST(Kvan64Sweep, the_last_tenths_of_the_wind_range_run_alike) {
  ExpectNoJump(RunSweep("sweep-wind-top", 1, 31, "JAN", {149.7, 149.8, 149.9, 150}, WithWind));
}

// July with the station from 2000 ft below sea level to 15000 ft, the top of its range.
TEST(Kvan64Sweep, the_loads_follow_the_elevation_smoothly_across_its_range) {
  ExpectNoJump(RunSweep("sweep-elevation", 182, 212, "JUL", Steps(-2000, 15000, 20), WithElevation));
}

}  // namespace
