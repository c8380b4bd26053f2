/*
 * Builds the path and in-memory text of a zone's temporary file, and is the single place that
 * builds or reads the building's sketch matrix file. The reader checks the matrix path against the
 * base folder before it reads any lines.
 */
#include "frontend/model/zone_file.h"

#include "frontend/model/atomic_file.h"
#include "frontend/model/base_folder.h"
#include "common/runfiles.h"

#include <new>

namespace kalvano::model {

std::string ZoneFilePath(const ProjectModel& m, std::string_view code) {
  return AppPath(m, std::string(files::kTempDir) + "/temp" + std::string(code) + ".zon");
}

std::string ZoneFileText(const std::vector<std::string>& values, bool lastOfSketch) {
  // The AtomicFile here only gathers lines. Its content is returned as a string, and this function
  // never writes it to disk.
  AtomicFile text({});
  for (const std::string& v : values) text.line(v);
  text.line(kZoneFileEnd);
  if (lastOfSketch) text.line(kSketchEnd);
  return text.content();
}

AtomicFile BuildingMatrixFile(const ProjectModel& m) {
  return AtomicFile(AppPath(m, files::kBuildingMatrix), NameKind::Fixed);
}

std::vector<std::string> ReadBuildingMatrix(const ProjectModel& m) {
  // What is saved from it comes from this front-end's own base folder.
  const std::string path = AppPath(m, files::kBuildingMatrix);
  RequireBaseFolderFor(path);
  return ReadFileLines(path, NameKind::Fixed);
}

}  // namespace kalvano::model
