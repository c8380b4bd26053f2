// The temporary zone files temp/temp<code>.zon: a zone's surface rows, 14 lines per row in
// the surface table's column order, then "end"; the last zone file of a sketch export also
// ends with "9999". The project reader and the sketch export write them; the zone-description
// step reads them back (every reader stops at "end"). Beside them, the same writers write the
// sketch matrix of the whole building.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frontend/model/atomic_file.h"
#include "frontend/model/project_model.h"

namespace kalvano::model {

inline constexpr int kZoneFileFields = 14;
inline constexpr std::string_view kZoneFileEnd = "end";
inline constexpr std::string_view kSketchEnd = "9999";

// The path of a zone's file: AppDir/temp/temp<code>.zon.
std::string ZoneFilePath(const ProjectModel& m, std::string_view code);

// The text of a zone file: `values` holds 14 texts per surface row, written one per line;
// then "end", and "9999" when `lastOfSketch`. Lines end with CR LF.
std::string ZoneFileText(const std::vector<std::string>& values, bool lastOfSketch);

// The sketch matrix of the whole building, AppDir/sketch/bld_mtx.all: one of the program's
// own files, as the files of temp/ are (NameKind::Fixed). Every writer and reader of it goes
// through these, so that a symbolic link, a named pipe or a folder at its name is refused,
// naming it and asking the user to remove it, and no write follows a link out of the base
// folder. The file is built but not written; the lines are read whole (FileError).
AtomicFile BuildingMatrixFile(const ProjectModel& m);
std::vector<std::string> ReadBuildingMatrix(const ProjectModel& m);

}  // namespace kalvano::model
