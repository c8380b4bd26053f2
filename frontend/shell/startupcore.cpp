/*
 * Reads the installed building-type defaults and profile libraries into StartupTables, turns the
 * first file it cannot use into the error that start-up reports, formats today's date and reads
 * and writes the default unit system. LoadStartupTables returns as soon as one file fails, as a
 * StartupFileFault, and StartupFaultError turns that fault into a FileError. The unit default file
 * is read through UnitsFromDefaultLine and rewritten whole through an atomic file.
 */
#include "frontend/shell/startupcore.h"

#include <charconv>
#include <vector>
#include <system_error>

#include "common/runfiles.h"
#include "frontend/model/atomic_file.h"
#include "frontend/model/profile_library.h"
#include "frontend/model/helpers.h"

namespace kalvano::shell {

namespace fs = std::filesystem;

std::string BuildTypeLabel(std::string_view firstLine) {
  if (firstLine.size() < 3) return {};
  const std::string_view code = firstLine.substr(firstLine.size() - 2);
  // The character between name and code is dropped whatever it is: "X12" gives "12 " with an empty
  // name.
  const std::string_view name = firstLine.substr(0, firstLine.size() - 3);
  std::string label(code);
  label += ' ';
  label += name;
  return label;
}

fs::path BuildTypeFile(const fs::path& appDir, int type) {
  return appDir / files::kBtypeDir / ("bdtype" + std::to_string(type) + ".dat");
}

fs::path ProfileLibraryFile(const fs::path& appDir, int kind) {
  return appDir / files::kProfilesDir / ("bprof" + std::to_string(kind) + ".dat");
}

std::optional<StartupFileFault> LoadStartupTables(const fs::path& appDir,
                                                  StartupTables& tables) {
  for (int n = 1; n <= kBuildingTypes; ++n) {
    const fs::path file = BuildTypeFile(appDir, n);
    const std::vector<std::string> lines = model::ReadFileLinesOrNone(file.string());
    // An empty result and a first line too short for a label both count as a missing file here, so
    // no type ever gets an empty label.
    if (lines.empty() || lines[0].size() < 3) return StartupFileFault{file, std::nullopt};
    tables.typeNames[static_cast<std::size_t>(n - 1)] = BuildTypeLabel(lines[0]);
  }
  for (int k = 1; k <= kLibraryProfileKinds; ++k) {
    const fs::path file = ProfileLibraryFile(appDir, k);
    std::vector<std::string> lines;
    try {
      lines = model::ReadProfileLibrary(file.string(), k);
    } catch (const model::FileError& e) {
      // A library that cannot be read at all is missing to start-up, as a type file is.
      if (e.number() == model::kErrPastEndOfFile) return StartupFileFault{file, e};
      return StartupFileFault{file, std::nullopt};
    }
    // Relies on ReadProfileLibrary having refused a library too short to hold the heading plus 42
    // profiles, since lines[i + 1] is read unchecked.
    auto& kind = tables.profiles[static_cast<std::size_t>(k - 1)];
    // A heading line, then the profiles.
    for (std::size_t i = 0; i < kind.size(); ++i) kind[i] = lines[i + 1];
  }
  return std::nullopt;
}

model::FileError StartupFaultError(const StartupFileFault& fault) {
  if (fault.error) return *fault.error;
  // A folder without the installed file's folder is no base folder at all (the run folder
  // temp/, a home folder): the user is told where to start.
  std::error_code ec;
  // A fault without an error is a missing or short file; whether its folder exists tells a wrong
  // start folder from a damaged installation.
  if (!fs::is_directory(fault.file.parent_path(), ec)) {
    return model::FileError::OnFile(model::kErrFileNotFound, fault.file.string(),
                                    model::FileErrorMessage(model::kErrFileNotFound) +
                                        std::string(kStartInBaseFolder));
  }
  return model::FileError::OnFile(model::kErrFileNotFound, fault.file.string());
}

std::string TodayText(int year, int month, int day) {
  static constexpr std::array<std::string_view, 12> kMonths{
      "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::string out = std::to_string(day);
  out += ' ';
  // Month must be 1..12; at() throws std::out_of_range for any other.
  out += kMonths.at(static_cast<std::size_t>(month - 1));
  out += ' ';
  out += std::to_string(year);
  return out;
}

int UnitsFromDefaultLine(std::string_view line) {
  // The leading decimal number of the line, 0 when there is none.
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  std::size_t start = i;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) ++i;
  const bool digitFollows =
      i < line.size() && ((line[i] >= '0' && line[i] <= '9') || line[i] == '.');
  if (!digitFollows) return 2;
  // Trace "  +1.0": the blanks are skipped, the sign passes the check, start moves past '+', and
  // from_chars reads 1.0, giving 1.
  if (line[start] == '+') ++start;  // from_chars takes no plus sign
  double value = 0.0;
  const auto [end, ec] = std::from_chars(line.data() + start, line.data() + line.size(), value);
  (void)end;
  // Parsing stops at the first non-number character, so "1abc" and "1e0" give 1, while "1.5" and
  // "-1" give 2.
  return ec == std::errc() && value == 1.0 ? 1 : 2;
}

fs::path DefaultUnitsFile(const fs::path& appDir) {
  return appDir / files::kTempDir / files::kDefaultUnits;
}

int ReadDefaultUnits(const fs::path& file) {
  const std::vector<std::string> lines = model::ReadFileLinesOrNone(file.string());
  return lines.empty() ? 2 : UnitsFromDefaultLine(lines[0]);
}

void WriteDefaultUnits(const fs::path& file, int unitSystem) {
  model::AtomicFile out(file.string(), model::NameKind::Fixed);
  // Any unitSystem other than 1 is written as "2".
  out.line(unitSystem == 1 ? "1" : "2");
  out.commit();
}

std::string UnitDefaultQuestion(int index) {
  return std::string("Set ") + (index == 1 ? "I-P Units" : "SI Units") + " as the default?";
}

}  // namespace kalvano::shell
