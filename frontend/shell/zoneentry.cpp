/*
 * Carries out step 5 on the project model. ZoneEntry first checks that the step may run, then
 * writes the zone grid rows and the first three zone table columns. After a sketch it fills the
 * surfaces, through FirstDescription on the first entry and LaterDescription afterwards.
 * FirstDescription reads the schedule libraries, then both type catalogues, then stores the
 * default schedules, the people counts and every zone's surface rows from its zone file. A file
 * that cannot be read throws FileError, which ZoneEntry turns into a message. Resketched and
 * ZonesEntered change only when the step succeeds.
 */
#include "frontend/shell/zoneentry.h"
#include "common/textio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "frontend/model/atomic_file.h"
#include "frontend/model/file_error.h"
#include "frontend/model/numtext.h"
#include "frontend/model/profile_library.h"
#include "frontend/shell/bldtype.h"
#include "common/runfiles.h"

namespace kalvano::shell {

namespace {

using model::FileError;
using model::MsgIcon;
using model::ProjectModel;

// A catalogue is read as at most 15 entries, and each entry takes exactly 7 consecutive lines.
constexpr std::size_t kCatalogueEntries = 15;
constexpr std::size_t kEntryLines = 7;
// In an SI project, these factors multiply the U-factor text and the cost text of a catalogue
// entry.
constexpr double kUToSI = 5.678;
constexpr double kCostToSI = 10.764;

// A catalogue entry whose id is no whole number from 1 to 50, or that the file cuts short.
struct WrongCatalogue : FileError {
  // Carries the same error number as a file cut short, but ZoneEntry catches it ahead of FileError
  // and reports it with ReportFileError.
  WrongCatalogue() : FileError(model::kErrPastEndOfFile, "wrong catalogue format") {}
};

// Reads the whole file at the application path and splits it into lines; `kind` is passed to
// ReadWholeFile.
std::vector<std::string> FileLines(const ProjectModel& m, std::string_view relative,
                                   model::NameKind kind = model::NameKind::Chosen) {
  return model::SplitLines(model::ReadWholeFile(model::AppPath(m, relative), kind));
}

// A number text right-aligned in 6 characters, converted to SI by `factor`.
std::string ToSI(const std::string& text, double factor, int decimals) {
  // For example, text 0.5 with factor 5.678 and 3 decimals gives 2.839, which is then
  // right-aligned in six characters.
  return model::RightAlign(model::NumberText(model::RoundTo(factor * model::Val(text), decimals)),
                           6);
}

// The seven model columns that an entry's lines go into, in file order: id, description, U-factor,
// three values, cost.
struct CatalogueColumns {
  model::TypeColumn *id, *desc, *u, *c2, *c3, *c4, *cost;
};

// Reads up to 15 entries of 7 lines, or to the end of the file.
void ReadCatalogue(const ProjectModel& m, std::string_view file, const CatalogueColumns& t,
                   int16_t units, bool keepOnlyWallIds) {
  const std::string path = model::AppPath(m, file);
  const std::string bytes = model::ReadWholeFile(path);
  // The loop stops at this entry count as well as at 15.
  const std::size_t entries = model::CatalogueFileEntries(bytes, kEntryLines, path);
  const std::vector<std::string> lines = model::SplitLines(bytes);
  std::size_t pos = 0;
  for (std::size_t entry = 0; entry < kCatalogueEntries && entry < entries; ++entry) {
    double id = 0;
    // The id must parse, be whole and lie in 1..kMaxTypeId, because it becomes the column index.
    if (!model::ParseNumber(lines[pos], id) || id != std::floor(id) || id < 1 ||
        id > model::kMaxTypeId) {
      throw WrongCatalogue();
    }
    // An entry goes to the slot its id names, not its place in the file, so a repeated id
    // overwrites the earlier entry.
    const auto k = static_cast<std::size_t>(id);
    (*t.id)[k] = model::NumberText(static_cast<float>(k));
    (*t.desc)[k] = lines[pos + 1];
    (*t.u)[k] = text::Trimmed(lines[pos + 2]);
    (*t.c2)[k] = text::Trimmed(lines[pos + 3]);
    (*t.c3)[k] = text::Trimmed(lines[pos + 4]);
    (*t.c4)[k] = text::Trimmed(lines[pos + 5]);
    (*t.cost)[k] = text::Trimmed(lines[pos + 6]);
    // Only the U-factor and the cost are converted, and the conversion works on the already
    // trimmed text.
    if (units == model::kSI) {
      (*t.u)[k] = ToSI((*t.u)[k], kUToSI, 3);
      (*t.cost)[k] = ToSI((*t.cost)[k], kCostToSI, 2);
    }
    // For the wall catalogue, only ids 1, 8 and 14 keep their id text. The other entries keep
    // their description and values with an empty id.
    if (keepOnlyWallIds && k != 1 && k != 8 && k != 14) (*t.id)[k].clear();
    pos += kEntryLines;
  }
}

// The lines of the profile library of each kind 1..5 that the first description takes its
// schedules from (none for a kind whose editor was opened: it keeps the model's), all read
// before any goes into the model.
using LibraryLines = std::array<std::vector<std::string>, 6>;
// Index 0 stays empty. A kind already opened (ProfKindOpened 1) is skipped and keeps the model's
// schedules.
LibraryLines ReadScheduleLibraries(const ProjectModel& m) {
  LibraryLines libraries;
  for (int kind = 1; kind <= 5; ++kind) {
    const auto k = static_cast<std::size_t>(kind);
    if (m.ProfKindOpened[k] == 1) continue;
    libraries[k] = model::ReadProfileLibrary(
        model::AppPath(m, std::string(files::kProfilesDir) + "/bprof" + std::to_string(kind) + ".dat"), kind);
  }
  return libraries;
}

void StoreDefaultSchedules(ProjectModel& m, const LibraryLines& libraries) {
  for (int kind = 1; kind <= 5; ++kind) {
    const auto k = static_cast<std::size_t>(kind);
    if (m.ProfKindOpened[k] == 1) continue;
    const std::vector<std::string>& lines = libraries[k];
    model::ProfileKindRef p = model::ProfileKind(m, kind);
    if (kind <= 4) {
      // ZoneEntry has checked BldTypeNo to be in 1..kBuildingTypes before the first description.
      const auto type = static_cast<std::size_t>(m.BldTypeNo);
      p.marks[type] = model::NumberText(static_cast<float>(type));
      p.values[type] = lines.at(type);
    } else {
      for (std::size_t j = 1; j <= 4; ++j) {
        p.marks[j] = model::NumberText(static_cast<float>(j));
        p.values[j] = m.UnitSystem == model::kSI ? TemperatureLineToSI(lines.at(j)) : lines.at(j);
      }
    }
    m.ProfKindEdited[k] = 1;
    m.ProfKindOpened[k] = 1;
  }
}

// The 14 values of one surface row as the zone file holds them, one per line.
struct SurfaceValues {
  int16_t wallId = 0;
  float wallArea = 0;
  int16_t orient = 0, exposure = 0;
  std::string shade;
  int16_t windowId = 0;
  float winArea = 0, slope = 0;
  std::string swb;
  int16_t blind = 0;
  float diffTrans = 0, sillHt = 0, winTop = 0, grndRefl = 0;
};

// Reads the zone file's lines field by field; a field that cannot be read (the end of the
// file, an integer field that holds no number) ends the reading.
class ZoneFileReader {
 public:
  // Each Read consumes one line, including a line whose integer fails, so fields must be read in
  // order 1 to 14 for each row.
  explicit ZoneFileReader(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  // Field f (1..14) into `v`; false when it cannot be read.
  bool Read(int f, SurfaceValues& v) {
    if (pos_ >= lines_.size()) return false;
    const std::string& line = lines_[pos_++];
    // An integer field must parse. It is rounded with nearbyint (2.5 gives 2 in the default mode)
    // and fails outside the int16_t range.
    auto integer = [&line](int16_t& out) {
      double d = 0;
      if (!model::ParseNumber(line, d)) return false;
      d = std::nearbyint(d);
      if (d < std::numeric_limits<int16_t>::min() || d > std::numeric_limits<int16_t>::max())
        return false;
      out = static_cast<int16_t>(d);
      return true;
    };
    // A rounded field never fails: Val's value is rounded and clamped, so 40000 gives 32767.
    auto rounded = [&line] {
      return static_cast<int16_t>(std::clamp(std::nearbyint(model::Val(line)), -32768.0, 32767.0));
    };
    auto real = [&line] { return static_cast<float>(model::Val(line)); };
    // Only fields 1, 4 and 6 can fail on a present line; every other field number, 14 included,
    // always succeeds.
    switch (f) {
      case 1: return integer(v.wallId);
      case 2: v.wallArea = real(); return true;
      case 3: v.orient = rounded(); return true;
      case 4: return integer(v.exposure);
      case 5: v.shade = line; return true;
      case 6: return integer(v.windowId);
      case 7: v.winArea = real(); return true;
      case 8: v.slope = real(); return true;
      case 9: v.swb = text::Trimmed(line); return true;
      case 10: v.blind = rounded(); return true;
      case 11: v.diffTrans = real(); return true;
      case 12: v.sillHt = real(); return true;
      case 13: v.winTop = real(); return true;
      default: v.grndRefl = real(); return true;
    }
  }

 private:
  std::vector<std::string> lines_;
  std::size_t pos_ = 0;
};

// Field f of `v` into surface row (z, r) of the model.
void Store(ProjectModel& m, int z, int r, int f, const SurfaceValues& v) {
  const auto zi = static_cast<std::size_t>(z);
  const auto ri = static_cast<std::size_t>(r);
  switch (f) {
    case 1: m.SurfWallId[zi][ri] = v.wallId; break;
    case 2: m.SurfWallArea[zi][ri] = v.wallArea; break;
    case 3: m.SurfOrient[zi][ri] = v.orient; break;
    case 4: m.SurfExposure[zi][ri] = v.exposure; break;
    case 5: m.SurfShade[zi][ri] = v.shade; break;
    case 6: m.SurfWindowId[zi][ri] = v.windowId; break;
    case 7: m.SurfWinArea[zi][ri] = v.winArea; break;
    case 8: m.SurfSlope[zi][ri] = v.slope; break;
    case 9: m.SurfSWB[zi][ri] = v.swb; break;
    case 10: m.SurfBlind[zi][ri] = v.blind; break;
    case 11: m.SurfDiffTrans[zi][ri] = v.diffTrans; break;
    case 12: m.SurfSillHt[zi][ri] = v.sillHt; break;
    case 13: m.SurfWinTop[zi][ri] = v.winTop; break;
    default: m.SurfGrndRefl[zi][ri] = v.grndRefl; break;
  }
}

// The zone file's name is built from the zone code, so code 112 reads temp112.zon in the temp
// directory.
std::vector<std::string> ZoneFileLines(const ProjectModel& m, int z) {
  return FileLines(m, std::string(files::kTempDir) + "/temp" + m.ZoneCode[static_cast<std::size_t>(z)] + ".zon",
                   model::NameKind::Fixed);
}

void FirstDescription(ProjectModel& m) {
  const LibraryLines libraries = ReadScheduleLibraries(m);
  ReadTypeCatalogue(m, 1);
  ReadTypeCatalogue(m, 2);
  StoreDefaultSchedules(m, libraries);
  for (int z = 1; z <= m.ZoneCount; ++z) {
    const auto zi = static_cast<std::size_t>(z);
    const double perPerson = m.ZonePeople[zi];
    // Floor area over the area per person, plus 0.7, floored: 1000 / 150 gives 7.37, so 7. A
    // fraction of 0.3 or more rounds up, and a non-positive area per person gives 0.
    const double people =
        perPerson > 0 ? std::floor(double(m.ZoneFloorArea[zi]) / perPerson + 0.7) : 0.0;
    m.ZoneData[zi][5] = model::NumberText(static_cast<float>(people));

    ZoneFileReader in(ZoneFileLines(m, z));
    int r = 1;
    // Rows are read until a field fails. A row cut short keeps the fields already stored but is
    // not counted. If every row is whole, the count is kMaxSurfaces.
    for (; r <= model::kMaxSurfaces; ++r) {
      SurfaceValues v;
      bool whole = true;
      for (int f = 1; f <= 14 && whole; ++f) {
        whole = in.Read(f, v);
        if (whole) Store(m, z, r, f, v);
      }
      if (!whole) break;
    }
    m.SurfaceCount[zi] = static_cast<int16_t>(r - 1);
  }
}

// Only the rows already counted are re-read, so rows the file has beyond SurfaceCount are not
// added.
void LaterDescription(ProjectModel& m) {
  for (int z = 1; z <= m.ZoneCount; ++z) {
    const auto zi = static_cast<std::size_t>(z);
    ZoneFileReader in(ZoneFileLines(m, z));
    for (int r = 1; r <= m.SurfaceCount[zi] && r <= model::kMaxSurfaces; ++r) {
      const auto ri = static_cast<std::size_t>(r);
      SurfaceValues v;
      bool whole = true;
      for (int f = 1; f <= 5 && whole; ++f) whole = in.Read(f, v);
      if (!whole) break;  // this row and the ones after it stay as they were
      // Areas are compared rounded to whole numbers, so 12.4 and 12.6 differ (12 against 13),
      // while 12.4 and 12.3 do not.
      const bool changed =
          std::floor(double(m.SurfWallArea[zi][ri]) + 0.5) != std::floor(double(v.wallArea) + 0.5) ||
          m.SurfOrient[zi][ri] != v.orient;
      // The whole row is read before anything is stored, so a row cut short leaves the model's row
      // unchanged.
      for (int f = 6; f <= 14 && whole; ++f) whole = in.Read(f, v);
      if (!whole) break;
      // An unchanged row keeps every value it has in the model, including fields 6 to 14 that
      // differ in the file.
      if (changed) {
        for (int f = 1; f <= 14; ++f) Store(m, z, r, f, v);
      }
    }
  }
}

}  // namespace

// Kind 1 reads the wall catalogue and keeps only the wall ids. Any other kind reads the window
// catalogue.
void ReadTypeCatalogue(ProjectModel& m, int kind) {
  if (kind == 1) {
    ReadCatalogue(m, "profiles/bprof6.dat",
                  {&m.WallId, &m.WallDesc, &m.WallU, &m.WallAbs, &m.WallLag, &m.WallDecr,
                   &m.WallCost},
                  m.UnitSystem, true);
  } else {
    ReadCatalogue(m, "profiles/bprof7.dat",
                  {&m.WinId, &m.WinDesc, &m.WinU, &m.WinShgc, &m.WinEmiss, &m.WinDlTrans,
                   &m.WinCost},
                  m.UnitSystem, false);
  }
}

// A function-local static, created on the first call and shared by every caller.
ZoneGrid& ZoneListGrid() {
  static ZoneGrid grid;
  return grid;
}

void WriteZoneGridRows(const model::ProjectModel& m, ZoneGrid& grid) {
  // The z < kZoneGridRows bound keeps the row index within 1..100.
  for (int z = 1; z <= m.ZoneCount && z < kZoneGridRows; ++z) {
    const auto zi = static_cast<std::size_t>(z);
    grid.cells[zi] = {m.ZoneCode[zi], m.ZoneSketchName[zi],
                      model::NumberText(static_cast<float>(z))};
  }
}

std::string TooManySurfaces(std::string_view sketchName) {
  return "The number of exterior surfaces in zone " + std::string(sketchName) +
         " has exceeded the maximum of 33.  Return to the sketch and simplify the zone.";
}

bool ZoneEntry(ProjectModel& m, ZoneGrid& grid, model::MessageBoxes& boxes) {
  // The step is refused when neither step flag 1 nor a loaded project is set.
  if (m.StepFlags[1] == 0 && m.ProjectLoaded == 0) {
    boxes.show(kNoProjectInfoForZones, "Error", MsgIcon::Exclamation);
    return false;
  }
  for (int z = 1; z <= m.ZoneCount; ++z) {
    const auto zi = static_cast<std::size_t>(z);
    // Any zone over kMaxSurfaces refuses the step before the grid or the model is touched.
    if (m.SurfaceCount[zi] > model::kMaxSurfaces) {
      boxes.show(TooManySurfaces(m.ZoneSketchName[zi]), "Error", MsgIcon::Exclamation);
      return false;
    }
  }
  // The first description takes the building type's schedules and people: without a type
  // it has nothing to take them from.
  if (m.Resketched == 1 && m.ZonesEntered == 0 &&
      (m.BldTypeNo < 1 || m.BldTypeNo > kBuildingTypes)) {
    boxes.show(kSelectBuildingType, kBuildingTypeTitle, MsgIcon::Information);
    return false;
  }

  WriteZoneGridRows(m, grid);
  for (int z = 1; z <= m.ZoneCount && z < kZoneGridRows; ++z) {
    const auto zi = static_cast<std::size_t>(z);
    m.ZoneData[zi][1] = m.ZoneCode[zi];
    m.ZoneData[zi][2] = m.ZoneSketchName[zi];
    m.ZoneData[zi][3] = model::NumberText(m.ZoneFloorArea[zi]);
  }
  // Clears the rows from ZoneCount + 1 up to row 98; when there are 98 or more zones, no row is
  // cleared.
  for (int row = m.ZoneCount + 1; row <= kZoneGridFilledRows; ++row) {
    grid.cells[static_cast<std::size_t>(row)] = {};
  }

  // Only after a sketch are the surfaces read. Otherwise the list shows the data the model already
  // holds.
  if (m.Resketched == 1) {
    m.ProjectData[8] = model::NumberText(m.FloorArea);
    m.ProjectData[7] = m.BldOrient;
    try {
      if (m.ZonesEntered == 0) {
        FirstDescription(m);
      } else {
        LaterDescription(m);
      }
    } catch (const WrongCatalogue& e) {
      model::ReportFileError(boxes, e);
      return false;
    } catch (const FileError& e) {
      // A catalogue or profile library that is empty, cut short or of a wrong format is told
      // as such, naming it; a zone file that cannot be read means the sketch made none.
      if (e.number() == model::kErrPastEndOfFile) {
        model::ReportFileFault(boxes, e);
      } else {
        boxes.show(kZoneDataAccessError, kZoneDataAccessTitle, MsgIcon::Exclamation);
      }
      return false;
    }
  }
  // On every error return these flags stay as they were, so the next entry runs the same
  // description again over a model that may be partly filled.
  m.Resketched = 0;
  m.ZonesEntered = 1;
  return true;
}

}  // namespace kalvano::shell
