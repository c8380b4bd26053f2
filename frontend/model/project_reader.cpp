#include "common/plainnumber.h"
#include "common/surfacenumbers.h"
#include "common/zonenumbers.h"
#include "common/freescan.h"
#include "common/projectnumbers.h"
#include "common/stationrange.h"
#include "common/sketchzones.h"
#include "frontend/model/file_error.h"
#include "frontend/model/helpers.h"
#include "frontend/model/level_sections.h"
#include "frontend/model/number_lines.h"
#include "frontend/model/numtext.h"
#include "frontend/model/profile_library.h"
#include "frontend/model/project_file.h"
#include "frontend/model/zone_file.h"
#include "frontend/model/project_layout.h"
#include "common/runfiles.h"
#include "common/textio.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <vector>

namespace kalvano::model {
namespace L = layout;

namespace {

// Line 1 without the UTF-8 byte-order mark that some editors put before it.
std::string headerLine(const std::vector<std::string>& lines) {
  if (lines.empty()) throw FileError(kErrPastEndOfFile, "the file is empty");
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  const std::string& first = lines.front();
  return first.rfind(kBom, 0) == 0 ? first.substr(kBom.size()) : first;
}

// The lines of a project file read one after the other; reading past the end is the
// wrong-format error.
class Lines {
 public:
  explicit Lines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  const std::string& next() {
    if (pos_ >= lines_.size()) throw FileError(kErrPastEndOfFile, "the file ends early");
    return lines_[pos_++];
  }
  std::string value() { return ValueText(next()); }
  std::string header() {
    std::string head = headerLine(lines_);
    ++pos_;
    return head;
  }
  bool atEnd() const { return pos_ >= lines_.size(); }
  // The number of lines read so far: the number of the last line read, counted from 1.
  std::size_t read() const { return pos_; }
  static std::string ValueText(const std::string& line) {
    return line.size() > 10 ? line.substr(10) : std::string();
  }

 private:
  std::vector<std::string> lines_;
  std::size_t pos_ = 0;
};

bool isLine(const std::string& line, std::string_view what) {
  std::size_t end = line.find_last_not_of(' ');
  return std::string_view(line).substr(0, end == std::string::npos ? 0 : end + 1) == what;
}

// A type I.D. or profile number as written, quoted: of a damaged line that runs on, its first
// 20 characters, so that a refusal stays one short message.
std::string quotedNumber(std::string_view text) {
  constexpr std::size_t kShown = 20;
  const std::string trimmed = text::Trimmed(text);
  if (trimmed.size() <= kShown) return QuotedValue(trimmed, '"');
  std::string quoted = QuotedValue(std::string_view(trimmed).substr(0, kShown), '"');
  quoted.insert(quoted.size() - 1, "...");
  return quoted;
}

// A type id or profile number taken from a text: 0..50, else none.
std::optional<std::size_t> tableIndex(std::string_view text) {
  double v = Val(text);
  if (!(v > -0.5 && v <= kMaxTypeId + 0.5)) return std::nullopt;
  long n = ValRoundEven(text);
  if (n < 0 || n > kMaxTypeId) return std::nullopt;
  return static_cast<std::size_t>(n);
}

// A whole-number column of a surface row: a value that no int16_t holds is an overflow.
int16_t integerValue(std::string_view text) {
  long n = ValRoundEven(text);
  if (n < std::numeric_limits<int16_t>::min() || n > std::numeric_limits<int16_t>::max())
    throw FileError(kErrOverflow, std::string(text));
  return static_cast<int16_t>(n);
}

// A value stored as a single-precision real: one that is not finite or that no float
// holds is an overflow (`text` names it in the error).
float realValue(double v, std::string_view text) {
  if (!(std::fabs(v) <= std::numeric_limits<float>::max()))
    throw FileError(kErrOverflow, std::string(text));
  return static_cast<float>(v);
}
float realValue(std::string_view text) { return realValue(Val(text), text); }

// Line 1: the seed is the 10 characters from column 11, the weeks the number in 21-23,
// which must be a whole number of weeks 1 to 4 (else the wrong-format error).
void readSeedAndWeeks(ProjectModel& m, const std::string& head) {
  std::string weeks = head.size() > 20 ? head.substr(20, 3) : std::string();
  double v = 0;
  if (!ParseNumber(weeks, v) || !(v >= 0.5 && v <= 4.5))
    throw FileError(kErrPastEndOfFile, "weeks per month " + QuotedValue(weeks));
  long n = ValRoundEven(weeks);
  if (n < 1 || n > 4) throw FileError(kErrPastEndOfFile, "weeks per month " + QuotedValue(weeks));
  m.WeatherSeed = head.size() > 10 ? head.substr(10, 10) : std::string();
  m.WeeksPerMonth = static_cast<int16_t>(n);
}

// The station line of the weather block, line `number` of the file: read otherwise by the
// simulation than by this program (projectnumbers::ReadStation), it refuses the file naming the
// value as written. An SI project's run file holds the elevation converted, set apart.
void checkStationLine(const std::string& line, std::size_t number, int unitSystem) {
  const projectnumbers::StationReading r = projectnumbers::ReadStation(line, unitSystem == kSI);
  if (r.fault == projectnumbers::StationFault::kNone) return;
  throw FileError::InputRefused("station line, line " + std::to_string(number),
                                "the simulation would not read its station line as written: " +
                                    projectnumbers::StationFaultText(r) +
                                    ".  The station values stand side by side from column 56 on, each in its six "
                                    "columns (the elevation in columns 74 to 105), with any minus sign in front "
                                    "and at most one decimal point",
                                false);
}

// A number line outside the zones that the simulation would not read as written, or whose
// value, as the run file holds it, lies outside its range, refuses the file.
void refuseNumber(const std::string& fault, const std::string& file) {
  if (fault.empty()) return;
  throw FileError::InputRefused(file, fault);
}

std::string onLine(std::size_t number) { return " on line " + std::to_string(number); }

// A refusal of a surface's or a type's number refuses the file, naming the value as written.
void refuseNumbers(const databases::Refusal& r, const std::string& file) {
  if (r) refuseNumber(r.text, file);
}

// What is wrong with the I.D. `text` of the `kind` on line `number`, given the I.D. lines of the
// types read before it (`lineOf`, 0 where none): the run files carry each type under its I.D.,
// one whole number of 1 to 26 that no other type of its table bears, so that none is dropped
// or taken for another. Empty when nothing is wrong.
std::string typeIdFault(std::string_view kind, std::string_view text, std::size_t number,
                        const std::array<std::size_t, kFileTypeIds + 1>& lineOf) {
  const std::string what = "the I.D. of the " + std::string(kind) + onLine(number) + " (" +
                           quotedNumber(text) + ")";
  const std::optional<double> id = numbers::PlainNumberOf(text, true);
  if (!id) {
    return what + (numbers::PlainNumberOf(text, true, text.size()) ? " stands past column 20, where a run does not read it"
                                                                   : " is not one whole number");
  }
  if (!(*id >= 1 && *id <= kFileTypeIds)) {
    return what + " is outside the I.D.s 1 to " + std::to_string(kFileTypeIds) + " that a project file holds";
  }
  if (const std::size_t before = lineOf[static_cast<std::size_t>(*id)]; before != 0) {
    return what + " is already that of the " + std::string(kind) + onLine(before);
  }
  return {};
}

// The types of one table (`kind`: "wall type", "window type"), each number read alike by the
// simulation and within its range (`fields`).
template <std::size_t N>
void readTypes(Lines& in, const std::array<TypeColumn*, 7>& columns, std::string_view kind,
               const std::array<surfacenumbers::Field, N>& fields, int unitSystem, const std::string& file) {
  std::array<std::size_t, kFileTypeIds + 1> lineOf{};  // the I.D. line of each type read, 0 for none
  for (;;) {
    const std::string& idLine = in.next();
    if (isLine(idLine, L::kEndOfList)) return;
    const std::size_t number = in.read();
    std::array<std::string, 7> texts;
    texts[0] = Lines::ValueText(idLine);
    for (std::size_t k = 1; k < 7; ++k) texts[k] = in.value();
    refuseNumber(typeIdFault(kind, texts[0], number, lineOf), file);
    const std::size_t n = *tableIndex(texts[0]);  // one of the file's I.D.s
    lineOf[n] = number;
    refuseNumbers(SurfaceNumbersRefusal(fields, texts, unitSystem, std::string(kind) + " " + text::Trimmed(texts[0]), true),
                  file);
    for (std::size_t k = 0; k < 7; ++k) (*columns[k])[n] = texts[k];
  }
}

struct ZoneFile {
  std::string code;
  std::vector<std::string> values;  // 14 per row
};

// A zone's numbers read alike by the simulation and within their ranges, its own system values
// (fields 26 to 30) within those of the data-base values they stand for (0 for the data
// base's): any other value refuses the file, naming the zone, the value and its range.
void checkZoneValues(const ProjectModel& m, int z, const std::string& file) {
  const auto& data = m.ZoneData[static_cast<std::size_t>(z)];
  refuseNumbers(ZoneNumbersRefusal(data, m.UnitSystem, "zone " + text::Trimmed(data[1])), file);
}

void readZones(ProjectModel& m, Lines& in, std::vector<ZoneFile>& zoneFiles, const std::string& path) {
  int z = 0;
  for (;;) {
    const std::string& first = in.next();
    if (isLine(first, "BUILDING MATRIX")) break;
    if (++z > kMaxZones) throw FileError(kErrPastEndOfFile, "more than 100 zones");
    m.ZoneLoaded[z] = m.ZoneOpened[z] = 1;
    auto& data = m.ZoneData[z];
    data[1] = Lines::ValueText(first);
    for (std::size_t f = 2; f <= 21; ++f) data[f] = in.value();
    const std::string& code = data[1];
    if (code.empty() || !std::all_of(code.begin(), code.end(),
                                     [](char c) { return c >= '0' && c <= '9'; }))
      throw FileError(kErrPastEndOfFile, "zone code " + QuotedValue(code) + " is not a number");
    m.ZoneCode[z] = code;
    m.ZoneSketchName[z] = data[2];
    for (std::size_t k = L::kFirstSwitchLine; k < L::kZoneLines.size(); ++k) {
      std::string value = in.value();
      switch (L::kZoneLines[k].field) {
        case L::kNatVent: m.ZoneNatVent[z] = value; break;
        case L::kDaylight:
          m.ZoneDaylight[z] = value;
          if (SwitchOn(value)) m.DaylightUsed = 1;
          break;
        case L::kEconCycle: m.ZoneEconCycle[z] = value; break;
        default: data[static_cast<std::size_t>(L::kZoneLines[k].field)] = value;
      }
    }
    // Its numbers are checked as written before any is taken as a value.
    checkZoneValues(m, z, path);
    m.ZonePeople[z] = Val(data[5]) > 0 ? realValue(Val(data[3]) / Val(data[5]), data[5]) : 1.0f;
    m.ZoneFloorArea[z] = realValue(data[3]);
    ZoneFile file{code, {}};
    int rows = 0;
    for (;;) {
      const std::string& rowFirst = in.next();
      if (isLine(rowFirst, L::kEndOfList)) break;
      if (++rows > kMaxSurfaces) throw FileError(kErrPastEndOfFile, "more than 33 surfaces");
      file.values.push_back(Lines::ValueText(rowFirst));
      for (int k = 1; k < 14; ++k) file.values.push_back(in.value());
      const std::string* v = &file.values[file.values.size() - 14];
      refuseNumbers(SurfaceNumbersRefusal(surfacenumbers::kSurfaceFields, v, m.UnitSystem,
                                          "surface " + std::to_string(rows) + " of zone " + code, false),
                    path);
      auto real = [](const std::string& t) { return realValue(t); };
      m.SurfWallId[z][rows] = integerValue(v[0]);
      m.SurfWallArea[z][rows] = real(v[1]);
      m.SurfOrient[z][rows] = integerValue(v[2]);
      m.SurfExposure[z][rows] = integerValue(v[3]);
      m.SurfShade[z][rows] = text::Trimmed(v[4]);
      m.SurfWindowId[z][rows] = integerValue(v[5]);
      m.SurfWinArea[z][rows] = real(v[6]);
      m.SurfSlope[z][rows] = real(v[7]);
      m.SurfSWB[z][rows] = text::Trimmed(v[8]);
      m.SurfBlind[z][rows] = integerValue(v[9]);
      m.SurfDiffTrans[z][rows] = real(v[10]);
      m.SurfSillHt[z][rows] = real(v[11]);
      m.SurfWinTop[z][rows] = real(v[12]);
      m.SurfGrndRefl[z][rows] = real(v[13]);
    }
    m.SurfaceCount[z] = static_cast<int16_t>(rows);
    zoneFiles.push_back(std::move(file));
  }
  m.ZoneCount = static_cast<int16_t>(z);
}

// A profile row of the project file holds one value for each hour, as the simulation reads it
// (a use profile's within 0 to 100): any other row (a file cut or edited by hand; the program
// writes none) is refused, naming the profile, its kind, the file and the fault.
void checkProfileRow(const std::string& row, int kind, int unitSystem, std::size_t number, const std::string& file) {
  const profilerow::Check check = CheckedProfileRow(row, kind, unitSystem);
  if (check.fault == profilerow::Fault::None) {
    // An SI set point is named as typed, not as the run file holds it converted.
    if (kind == 5 && unitSystem == kSI) {
      refuseNumber(SetPointsFault(row, " of temperature profile " + std::to_string(number)), file);
    }
    return;
  }
  std::string fault = ProfileRowFaultText(check);
  if (!fault.empty() && fault.back() == '.') fault.pop_back();
  throw FileError::InputRefused(file, "its " + std::string(ProfileKindName(kind)) + " profile " +
                                          std::to_string(number) + fault);
}

void parse(ProjectModel& m, Lines& in, std::vector<ZoneFile>& zoneFiles, const std::string& file) {
  for (int i = 1; i <= 5; ++i) m.StepFlags[i] = m.ProfKindEdited[i] = m.ProfKindOpened[i] = 1;
  for (int kind = 1; kind <= 5; ++kind) {
    ProfileKindRef p = ProfileKind(m, kind);
    for (int n = 1; n <= kMaxProfileNo; ++n) p.marks[n].clear();
  }
  for (int16_t* flag : {&m.ResultsViewable, &m.Resketched, &m.WeatherFromProjInfo, &m.RunType,
                        &m.InputSaved, &m.DaylightUsed, &m.BldTypeChosen,
                        &m.WeatherFileChosen, &m.DesTempsValid})
    *flag = 0;
  m.ZonesEntered = m.ProjectLoaded = m.WeatherEntered = 1;
  for (int k = 1; k <= 3; ++k) m.DesTemps[k].clear();

  // Line 1: seed, weeks per month, unit tag.
  const std::string head = in.header();
  readSeedAndWeeks(m, head);
  for (std::size_t c = 22; c + 1 < head.size(); ++c) {
    if (head.compare(c, 2, "SI") == 0) {
      m.UnitSystem = kSI;
      break;
    }
    m.UnitSystem = kInchPound;
  }

  for (int i = 0; i < kProjectItems; ++i) m.ProjectData[i] = in.value();
  refuseNumber(ProjectItemsFault(m.ProjectData, m.UnitSystem, in.read() + 1 - kProjectItems), file);
  refuseNumber(HolidaysFault(m.ProjectData[11], onLine(in.read())), file);
  m.BldOrient = m.ProjectData[7];
  m.FloorArea = realValue(m.ProjectData[8]);

  in.next();  // "WEATHER"
  const std::size_t stationLine = in.read() + 2;
  for (int i = 1; i <= kWeatherLines; ++i) m.WeatherBlock[i] = in.next();
  checkStationLine(m.WeatherBlock[2], stationLine, m.UnitSystem);
  refuseNumber(ElevationFault(freescan::StationField(m.WeatherBlock[2], station::kElevation), m.UnitSystem,
                              onLine(stationLine)),
               file);
  for (int row = 0; row < 8; ++row) {
    const std::size_t number = stationLine + 2 + static_cast<std::size_t>(row);
    refuseNumber(WeatherRowFault(row, m.WeatherBlock[static_cast<std::size_t>(row + 4)], m.UnitSystem, onLine(number)),
                 file);
  }

  const std::string& des = in.next();
  if (des.rfind("DesTemps", 0) == 0) {
    refuseNumber(DesignTempsFault(Lines::ValueText(des), m.UnitSystem, onLine(in.read())), file);
    std::vector<std::string> w = SplitWords(des.size() > 9 ? std::string_view(des).substr(9) : "");
    for (std::size_t k = 0; k < 3 && k < w.size(); ++k) m.DesTemps[k + 1] = w[k];
    in.next();  // "ECONOMICS"
  }
  m.DesTempsValid = m.DesTemps[1].empty() ? 0 : 1;

  for (int i = 0; i < kEconItems; ++i) {
    m.EconData[i] = in.value();
    refuseNumber(EconomicsFault(i, m.EconData[i], m.UnitSystem, onLine(in.read())), file);
  }
  refuseNumber(PresentWorthFault(m.EconData, in.read() + 1 - kEconItems), file);
  m.DemChgSwitch = in.value();
  const std::string& rate = in.next();
  if (rate.rfind("DemChgRate", 0) == 0) {
    std::vector<std::string> w = SplitWords(rate.size() > 11 ? std::string_view(rate).substr(11) : "");
    if (w.size() > 2 * kMaxDemandRows) w.resize(2 * kMaxDemandRows);
    m.DemChgCount = static_cast<int16_t>(w.size() / 2);
    for (std::size_t j = 1; j <= static_cast<std::size_t>(m.DemChgCount); ++j) {
      m.DemChgKw[j] = w[2 * j - 2];
      m.DemChgCost[j] = w[2 * j - 1];
    }
    in.next();  // "WALL AND ROOF PROPERTIES"
  } else {
    m.DemChgCount = 0;
  }

  readTypes(in, {&m.WallId, &m.WallDesc, &m.WallU, &m.WallAbs, &m.WallLag, &m.WallDecr,
                 &m.WallCost}, "wall type", surfacenumbers::kWallFields, m.UnitSystem, file);
  in.next();  // "WINDOW PROPERTIES"
  readTypes(in, {&m.WinId, &m.WinDesc, &m.WinU, &m.WinShgc, &m.WinEmiss, &m.WinDlTrans,
                 &m.WinCost}, "window type", surfacenumbers::kWindowFields, m.UnitSystem, file);

  in.next();  // "PROFILES"
  in.next();  // "Occ"
  bool zonesSeen = false;
  for (int kind = 1; kind <= 5 && !zonesSeen; ++kind) {
    ProfileKindRef p = ProfileKind(m, kind);
    for (;;) {
      const std::string& mark = in.next();
      if (isLine(mark, L::kEndOfProfiles)) break;
      const std::optional<std::size_t> index = tableIndex(mark);
      if (!index) {
        refuseNumber("the " + std::string(ProfileKindName(kind)) + " profile number on line " +
                         std::to_string(in.read()) + ", " + quotedNumber(mark) +
                         ", is outside the profile numbers 0 to " + std::to_string(kMaxProfileNo) +
                         " that a project file holds",
                     file);
      }
      const std::size_t n = *index;
      p.marks[n] = mark;
      p.values[n] = in.next();
      checkProfileRow(p.values[n], kind, m.UnitSystem, n, file);
    }
    zonesSeen = isLine(in.next(), "ZONES");
  }
  while (!zonesSeen) zonesSeen = isLine(in.next(), "ZONES");

  readZones(m, in, zoneFiles, file);
}

// Reads the bytes of the project file `file` into a copy of the model and builds the files
// that the project brings (see ReadInputFileUnwritten); the model itself is left as it is.
std::unique_ptr<ProjectModel> readInputText(const ProjectModel& m, const std::string& bytes,
                                            const std::string& file, WorkingFiles& working) {
  Lines in(SplitLines(bytes));
  auto copy = std::make_unique<ProjectModel>(m);
  // A retrieved project never carries the previous project's types.
  for (TypeColumn* column : {&copy->WallId, &copy->WallDesc, &copy->WallU, &copy->WallAbs,
                             &copy->WallLag, &copy->WallDecr, &copy->WallCost, &copy->WinId,
                             &copy->WinDesc, &copy->WinU, &copy->WinShgc, &copy->WinEmiss,
                             &copy->WinDlTrans, &copy->WinCost})
    column->fill(std::string());
  std::vector<ZoneFile> zoneFiles;
  parse(*copy, in, zoneFiles, file);

  working.zones.reserve(zoneFiles.size());
  for (const ZoneFile& zf : zoneFiles) {
    working.zones.emplace_back(ZoneFilePath(m, zf.code), NameKind::Fixed).text(ZoneFileText(zf.values, false));
  }
  working.matrix = BuildingMatrixFile(m);
  const std::size_t matrixLine = in.read() + 1;
  std::vector<std::string> matrixLines;
  while (!in.atEnd()) working.matrix.line(matrixLines.emplace_back(in.next()));
  if (copy->UnitSystem == kSI) refuseNumber(MatrixNumbersFault(matrixLines, matrixLine), file);
  // The matrix runs to the end of the file: its last line keeps the file's own end, so that a
  // grid row cut inside is told from a whole one. A level section that ends before its last
  // line is a file cut short, and so is a first "Grid Size" line cut before it names a level;
  // a matrix without any level is otherwise read as it stands.
  const bool ended = bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r';
  std::string_view matrix = working.matrix.content();
  if (!matrix.empty() && !ended) matrix.remove_suffix(text::kCrlf.size());
  const LevelSections split = SplitLevelSections(matrix, m.GridRows, m.GridCols);
  if (split.cut || (split.sections.empty() && !ended && !HoldsNothing(matrix))) throw CutFileError(file);
  // A matrix cut at the end of a level holds whole levels only: it is cut when it no longer
  // holds the level that one of the project's zones is on, the level that the zone's number,
  // its place in the zone list and the levels' grids give it, as the engine finds it (and so
  // its room height).
  if (!split.sections.empty()) {
    std::vector<uint32_t> painted;
    for (const std::vector<std::string>& level : split.sections) {
      uint32_t zones = 0;
      for (std::size_t row = kLevelHeaderLines + kLevelNameLines; row < level.size(); ++row)
        zones |= sketchzones::PaintedBy(level[row]);
      painted.push_back(zones);
    }
    sketchzones::PlaceWalk walk(painted);
    for (int z = 1; z <= copy->ZoneCount; ++z) {
      const std::string& code = copy->ZoneCode[static_cast<std::size_t>(z)];
      int64_t number = 0;
      const auto [end, ec] = std::from_chars(code.data(), code.data() + code.size(), number);
      (void)end;
      if (ec != std::errc()) continue;  // a number of no level
      if (walk.next(number).level > static_cast<int64_t>(split.sections.size())) throw CutFileError(file);
    }
  }
  return copy;
}

std::unique_ptr<ProjectModel> readInputFile(const ProjectModel& m, const std::string& path,
                                            WorkingFiles& working) {
  const std::string file = ResolvePath(m, path);
  return readInputText(m, ReadWholeFile(file), file, working);
}

}  // namespace

std::vector<const AtomicFile*> WorkingFiles::all() const {
  std::vector<const AtomicFile*> files;
  for (const AtomicFile& f : zones) files.push_back(&f);
  files.push_back(&matrix);
  return files;
}

void ReadInputFile(ProjectModel& m, const std::string& path) {
  try {
    WorkingFiles working;
    std::unique_ptr<ProjectModel> copy = readInputFile(m, path, working);
    CommitAll(working.all());
    std::swap(m, *copy);
  } catch (const std::bad_alloc&) {
    throw FileError::OnFile(kErrOutOfMemory, path);
  }
}

WorkingFiles ReadInputFileUnwritten(ProjectModel& m, const std::string& path) {
  try {
    WorkingFiles working;
    std::unique_ptr<ProjectModel> copy = readInputFile(m, path, working);
    std::swap(m, *copy);
    return working;
  } catch (const std::bad_alloc&) {
    throw FileError::OnFile(kErrOutOfMemory, path);
  }
}

FileError UnprovedSaveError(const FileError& refused, const std::string& path) {
  // The reader speaks of opening an input file; the save says what it found in its own file.
  std::string reason = refused.reason();
  if (reason.empty()) {
    reason = StandardErrorText(refused.number());
    if (!refused.detail().empty() && !refused.namesFile()) reason += " (" + refused.detail() + ")";
  }
  if (reason.back() != '.') reason += '.';
  return FileError::OnFile(refused.number(), path,
                           std::string(kUnprovedSaveLead) + reason + std::string(kUnprovedSaveTail));
}

void ProveProjectText(const ProjectModel& m, const std::string& bytes, const std::string& path) {
  try {
    WorkingFiles working;
    readInputText(m, bytes, ResolvePath(m, path), working);
  } catch (const std::bad_alloc&) {
    throw FileError::OnFile(kErrOutOfMemory, path);
  } catch (const FileError& refused) {
    throw UnprovedSaveError(refused, ResolvePath(m, path));
  }
}

void ReadProjectHeader(ProjectModel& m) {
  try {
    readSeedAndWeeks(m, headerLine(ReadFileLines(ResolvePath(m, m.ProjectFile))));
  } catch (const FileError&) {
    std::string last = NumberText(m.LastRandom);
    m.WeatherSeed = last.front() == ' ' ? last.substr(1) : last;
    m.WeeksPerMonth = 4;
  }
}

}  // namespace kalvano::model
