/*
 * Prepares a recorded weather file chosen for a run: a bannered preview of its first 20 lines, a
 * check of the two-digit year a custom file holds on a given line against the analysis year, and a
 * byte copy into the temporary folder under a fixed name.
 */
#include "frontend/weather/recorded.h"

#include "frontend/model/atomic_file.h"
#include "frontend/model/file_error.h"
#include "frontend/model/numtext.h"
#include "common/runfiles.h"

namespace kalvano::weather {

std::string PreviewText(const std::string& path) {
  const std::vector<std::string> lines = model::ReadFileLines(path);
  // A file of fewer than 20 lines is refused as past its end, naming the file; the unnamed
  // AtomicFile only gathers the text and is never committed.
  if (lines.size() < 20) throw model::FileError::OnFile(model::kErrPastEndOfFile, path);
  model::AtomicFile text({});
  text.line("");
  text.line("                           THIS IS ONLY PART OF YOUR WEATHER FILE.");
  text.line("           PLEASE MAKE SURE THAT THIS IS THE RIGHT WEATHER FILE YOU ARE GOING TO USE.");
  text.line("");
  text.line(std::string(86, '-'));
  for (std::size_t i = 0; i < 20; ++i) text.line(lines[i]);
  return text.content();
}

int CustomFileYear(const std::string& path, int line) {
  const std::vector<std::string> lines = model::ReadFileLines(path);
  if (lines.size() < static_cast<std::size_t>(line)) throw model::FileError::OnFile(model::kErrPastEndOfFile, path);
  const std::string& l = lines[static_cast<std::size_t>(line - 1)];
  // `line` counts from 1, and the year is columns 4 and 5 read as a number: a line beginning
  // "ABC95" gives 95.
  return static_cast<int>(model::Val(l.size() > 3 ? l.substr(3, 2) : std::string()));
}

bool YearDiffers(const std::string& path, int line, std::string_view analysisYear) {
  // Only the analysis year's last two digits count: "1995" is compared as 95.
  const std::string_view tail =
      analysisYear.size() > 2 ? analysisYear.substr(analysisYear.size() - 2) : analysisYear;
  return CustomFileYear(path, line) != static_cast<int>(model::Val(tail));
}

void CopyRecordedWeather(const model::ProjectModel& m, const std::string& path) {
  model::AtomicFile copy(model::AppPath(m, std::string(files::kTempDir) + "/" + std::string(files::kRecordedWeather)),
                        model::NameKind::Fixed);
  copy.text(model::ReadWholeFile(path));
  copy.commit();
}

}  // namespace kalvano::weather
