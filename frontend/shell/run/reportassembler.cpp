/*
 * Appends the engine report, the weather listing and the comfort report, line by line, to the user
 * report in the run folder temp. The joined text is written through an atomic file, so the user
 * report is replaced only at commit.
 */
#include "frontend/shell/run/reportassembler.h"

#include "frontend/model/atomic_file.h"
#include "common/runfiles.h"

namespace kalvano::shell {

void AppendEngineReports(const std::string& appDir) {
  const std::string temp = appDir + "/" + std::string(files::kTempDir) + "/";
  const std::string report = temp + std::string(files::kUserReport);
  model::AtomicFile joined(report, model::NameKind::Fixed);
  joined.text(model::ReadWholeFile(report, model::NameKind::Fixed));
  for (std::string_view name : {files::kEngineReport, files::kWeatherListing, files::kComfortReport}) {
    for (const std::string& line : model::SplitLines(model::ReadWholeFile(temp + std::string(name), model::NameKind::Fixed))) {
      joined.line(line);
    }
  }
  joined.commit();
}

}  // namespace kalvano::shell
