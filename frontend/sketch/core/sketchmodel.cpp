/*
 * Holds one sketch level in memory and converts it to and from the fixed-column text of a level
 * file, where header values and zone names both start at column 14 and each grid row is one
 * character per cell. Writing goes LevelFileText per level, joined by SketchFileText. Reading goes
 * SplitLevelSections, then ParseLevel for each section, then a Sketch whose levels all share the
 * given grid size. The area helpers and the default-name and field-text helpers serve the sketch
 * window and the export.
 */
#include "frontend/sketch/core/sketchmodel.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "frontend/model/atomic_file.h"
#include "frontend/model/file_error.h"
#include "frontend/model/helpers.h"
#include "frontend/model/numtext.h"

namespace kalvano::sketch {

namespace {

constexpr int kNameColumn = 14;  // names and header values start here (1-based)

// A line of 13 characters or fewer has nothing from column 14 on and yields an empty text, which
// ParseNumber is left to refuse for a header value.
std::string FromColumn14(const std::string& line) {
  return line.size() >= kNameColumn ? line.substr(kNameColumn - 1) : std::string();
}

// A header value as a level file holds it from column 14: one number that the sketch holds as
// a single-precision value, not negative except the orientation. Anything else (" Inf" of an
// overflowed value, a number beyond single precision, a text) is the wrong format.
float HeaderFromFile(int item, const std::string& text) {
  double value = 0;
  // Written as a negated <= so that a NaN, which fails every comparison, is refused along with
  // infinities and values beyond float range.
  if (!model::ParseNumber(text, value) || !(std::fabs(value) <= std::numeric_limits<float>::max()) ||
      (item != kOrientation && value < 0)) {
    // A bad header value gets the same error code as a level that ends early, so the caller
    // reports both the same way.
    throw model::FileError(model::kErrPastEndOfFile,
                           "sketch level: " + std::string(HeaderLabel(item)) + " :" + text);
  }
  return static_cast<float>(value);
}

void CheckZone(int zone) {
  // Zone 0, the empty cell, is accepted here, so ZoneColour, EncodeCell and SetCell all take
  // 0..kZones.
  if (zone < 0 || zone > kZones) throw std::out_of_range("zone " + std::to_string(zone));
}

}  // namespace

std::string LevelText(int n) {
  if (n < 1 || n > kMaxLevels) return {};
  return std::to_string(n);
}

std::string_view HeaderLabel(int item) {
  static constexpr std::array<std::string_view, 7> kLabels{
      "", "Grid Size", "Orientation", "No. of Flrs", "Room Height", "Floor Area", "Section Area"};
  // Index 0 is an empty label so positions match HeaderItem; at() throws std::out_of_range above
  // 6.
  return kLabels.at(static_cast<std::size_t>(item));
}

std::string_view ShadeCode(int k) {
  static constexpr std::array<std::string_view, 5> kCodes{" N0.", " R1.", " L1.", " F", " T  "};
  return kCodes.at(static_cast<std::size_t>(k));
}

Rgb ZoneColour(int zone) {
  static constexpr std::array<Rgb, 26> kColours{{
      {255, 255, 255},  // empty
      {0, 0, 0},       {0, 0, 128},     {0, 128, 0},     {0, 128, 128},   {128, 0, 0},
      {128, 0, 128},   {128, 128, 0},   {192, 192, 192}, {128, 128, 128}, {0, 0, 255},
      {0, 255, 0},     {0, 255, 255},   {255, 0, 0},     {255, 0, 255},   {255, 255, 0},
      {160, 0, 0},     {160, 0, 128},   {160, 128, 0},   {224, 192, 192}, {160, 128, 128},
      {32, 0, 255},    {32, 255, 0},    {32, 255, 255},  {223, 0, 0},     {223, 0, 255},
  }};
  // The table's 26 entries cover 0..kZones; CheckZone keeps the unchecked index below in range.
  CheckZone(zone);
  return kColours[static_cast<std::size_t>(zone)];
}

char EncodeCell(int zone) {
  CheckZone(zone);
  if (zone < 10) return static_cast<char>('0' + zone);
  // 55 is 'A' - 10, so zone 10 gives 'A', 12 gives 'C' and 25 gives 'P'.
  return static_cast<char>(55 + zone);
}

int DecodeCell(char c) {
  // The unsigned char cast makes a high byte a large positive value, and a blank gives 32 - 55 =
  // -23. The range check below turns both into 0.
  const int zone = c >= '0' && c <= '9' ? c - '0' : static_cast<unsigned char>(c) - 55;
  return zone >= 0 && zone <= kZones ? zone : 0;
}

const SketchLevel& Sketch::Level(int n) const {
  if (n < 1 || n > LevelCount()) {
    throw std::out_of_range("sketch level " + std::to_string(n) + " of " + std::to_string(LevelCount()));
  }
  return levels[static_cast<std::size_t>(n - 1)];
}

// The non-const overload reuses the const one, so the range check and its message live in one
// place.
SketchLevel& Sketch::Level(int n) { return const_cast<SketchLevel&>(std::as_const(*this).Level(n)); }

SketchLevel::SketchLevel(int rows, int cols)
    : rows_(rows), cols_(cols),
      cells_(static_cast<std::size_t>(rows > 0 && cols > 0 ? rows * cols : 0), 0) {
  if (rows < 1 || cols < 1) throw std::invalid_argument("sketch grid size");
}

std::size_t SketchLevel::Index(int row, int col) const {
  if (row < 1 || row > rows_ || col < 1 || col > cols_) {
    throw std::out_of_range("sketch cell " + std::to_string(row) + "," + std::to_string(col));
  }
  // Row-major with row 1 stored first: with 80 columns, cell (2, 3) is at 1 * 80 + 2 = 82.
  return static_cast<std::size_t>((row - 1) * cols_ + (col - 1));
}

int SketchLevel::Cell(int row, int col) const { return cells_[Index(row, col)]; }

void SketchLevel::SetCell(int row, int col, int zone) {
  CheckZone(zone);
  cells_[Index(row, col)] = static_cast<std::uint8_t>(zone);
}

// Item 0 reads back as 0 because it is never set, while SetHeader refuses it.
float SketchLevel::Header(int item) const { return header_.at(static_cast<std::size_t>(item)); }

void SketchLevel::SetHeader(int item, float value) {
  if (item < 1) throw std::out_of_range("header item");
  header_.at(static_cast<std::size_t>(item)) = value;
}

const std::string& SketchLevel::Name(int zone) const {
  if (zone < 1) throw std::out_of_range("zone name");
  return names_.at(static_cast<std::size_t>(zone));
}

void SketchLevel::SetName(int zone, std::string name) {
  if (zone < 1) throw std::out_of_range("zone name");
  names_.at(static_cast<std::size_t>(zone)) = std::move(name);
}

int SketchLevel::CellCount(int zone) const {
  int count = 0;
  for (std::uint8_t c : cells_) count += c == zone ? 1 : 0;
  return count;
}

float ZoneArea(const SketchLevel& level, int zone, float gridSize) {
  const float cell = gridSize * gridSize;
  float area = 0;
  for (int r = 1; r <= level.Rows(); ++r) {
    for (int c = 1; c <= level.Cols(); ++c) {
      // Rounding after every cell means the result can differ from cells x size squared rounded
      // once, as ZoneFloorArea does it.
      if (level.Cell(r, c) == zone) area = model::RoundTo(area + cell, 1);
    }
  }
  return area;
}

float ZoneFloorArea(const SketchLevel& level, int zone, float gridSize) {
  const double sq = double(gridSize) * gridSize;
  // Rounded once, in double: 10 cells of grid size 2 on a level standing for 3 floors give 10 x 4
  // x 3 = 120.0.
  return model::RoundTo(double(level.CellCount(zone)) * sq * level.Header(kFloors), 1);
}

float SketchFloorArea(const Sketch& sketch, float gridSize) {
  float area = 0;
  for (const SketchLevel& level : sketch.levels) {
    // Every level uses the passed gridSize; each level's own grid-size header is not read here,
    // and the sum itself is not rounded again.
    for (int z = 1; z <= kZones; ++z) area += ZoneFloorArea(level, z, gridSize);
  }
  return area;
}

float SketchStories(const Sketch& sketch) {
  float stories = 0;
  for (const SketchLevel& level : sketch.levels) stories += level.Header(kFloors);
  return stories;
}

SketchLevel BlankLevel(int rows, int cols) {
  SketchLevel level(rows, cols);
  level.SetHeader(kGridSize, 2);
  level.SetHeader(kOrientation, 0);
  level.SetHeader(kFloors, 1);
  level.SetHeader(kRoomHeight, 10);
  // These names have no leading blank, unlike DefaultZoneName; IsDefaultZoneName accepts both
  // forms. The floor-area and section-area headers stay 0 from the zero-initialised array.
  for (int n = 1; n <= kZones; ++n) level.SetName(n, "Zone 1-" + LevelText(n));
  return level;
}

std::string LevelFileText(const SketchLevel& level) {
  // Used only as a buffer that collects lines; nothing is written to disk here.
  model::AtomicFile text({});
  for (int i = 1; i <= kHeaderLines; ++i) {
    // The check runs before any line is added, so a level with a non-finite header throws before
    // its text is returned.
    if (!std::isfinite(level.Header(i))) {
      throw model::FileError(model::kErrOverflow, "sketch level: " + std::string(HeaderLabel(i)));
    }
    std::string line(HeaderLabel(i));
    line.resize(12, ' ');
    text.line(line + ":" + model::NumberText(level.Header(i)));
  }
  for (int n = 1; n <= kNameLines; ++n) {
    std::string line = "ZoneName[" + LevelText(n);
    // Padding the name part to 11 puts "]:" in columns 12 and 13, so the name starts at column 14,
    // where ParseLevel reads it.
    line.resize(11, ' ');
    text.line(line + "]:" + level.Name(n));
  }
  std::string row;
  // Rows go out from the top of the drawing (row Rows) down to row 1, which ParseLevel mirrors
  // with row = rows - i.
  for (int r = level.Rows(); r >= 1; --r) {
    row.clear();
    for (int c = 1; c <= level.Cols(); ++c) row += EncodeCell(level.Cell(r, c));
    row += ' ';
    text.line(row);
  }
  return text.content();
}

SketchLevel ParseLevel(const std::vector<std::string>& lines, int rows, int cols) {
  // Needs the 6 header lines, the 25 name lines and one line per grid row. Extra lines are
  // ignored.
  if (lines.size() < static_cast<std::size_t>(rows + kHeaderLines + kNameLines)) {
    throw model::FileError(model::kErrPastEndOfFile, "a sketch level ends early");
  }
  SketchLevel level(rows, cols);
  for (int i = 1; i <= kHeaderLines; ++i) {
    level.SetHeader(i, HeaderFromFile(i, FromColumn14(lines[static_cast<std::size_t>(i - 1)])));
  }
  for (int n = 1; n <= kNameLines; ++n) {
    level.SetName(n, FromColumn14(lines[static_cast<std::size_t>(kHeaderLines + n - 1)]));
  }
  for (int i = 0; i < rows; ++i) {
    const std::string& line = lines[static_cast<std::size_t>(kHeaderLines + kNameLines + i)];
    const int row = rows - i;
    // The trailing blank of a written row lies past the last column and is never read. A short
    // line leaves its remaining cells at 0.
    for (int c = 1; c <= cols && static_cast<std::size_t>(c) <= line.size(); ++c) {
      level.SetCell(row, c, DecodeCell(line[static_cast<std::size_t>(c - 1)]));
    }
  }
  return level;
}

namespace {

Sketch SketchOfSections(const std::vector<std::vector<std::string>>& sections, int rows, int cols) {
  Sketch sketch;
  sketch.gridRows = rows;
  sketch.gridCols = cols;
  // One bad section makes ParseLevel throw, and then no sketch is returned at all.
  for (const std::vector<std::string>& s : sections) sketch.levels.push_back(ParseLevel(s, rows, cols));
  return sketch;
}

}  // namespace

Sketch SplitSketchFile(std::string_view text, int rows, int cols, bool newSiSketch) {
  // Unlike ReadSketchFile, this ignores a cut-short split and returns an empty sketch when no
  // section is found.
  return SketchOfSections(model::SplitLevelSections(text, rows, cols, newSiSketch).sections, rows, cols);
}

Sketch ReadSketchFile(const std::string& path, int rows, int cols, bool newSiSketch) {
  const std::string text = model::ReadWholeFile(path);
  // The checks run in this order: an empty file, then a cut-short last level, then a file with no
  // level at all.
  if (model::HoldsNothing(text)) throw model::EmptyFileError(path);
  const model::LevelSections split = model::SplitLevelSections(text, rows, cols, newSiSketch);
  if (split.cut) throw model::CutFileError(path);
  if (split.sections.empty()) throw model::FileError::OnFile(model::kErrPastEndOfFile, path);
  return SketchOfSections(split.sections, rows, cols);
}

std::string SketchFileText(const Sketch& sketch) {
  std::string text;
  for (const SketchLevel& level : sketch.levels) text += LevelFileText(level);
  return text;
}

std::string DefaultZoneName(int level, int zone) {
  // For a level or zone outside 1..98, LevelText gives an empty part, so level 0, zone 5 gives "
  // Zone -5".
  return " Zone " + LevelText(level) + "-" + LevelText(zone);
}

bool IsDefaultZoneName(std::string_view name) {
  // rfind(x, 0) == 0 is a prefix test: any name starting " Zone" counts, whatever follows.
  if (name.rfind(" Zone", 0) == 0 || name == " ") return true;
  if (name.rfind("Zone ", 0) != 0) return false;
  // "Zone " digits "-" digits, trailing blanks allowed.
  std::size_t i = 5;
  auto digits = [&name, &i] {
    const std::size_t start = i;
    while (i < name.size() && name[i] >= '0' && name[i] <= '9') ++i;
    return i > start;
  };
  // Both number parts must hold at least one digit: "Zone 2-15  " passes, while "Zone 2-" and
  // "Zone -1" fail.
  if (!digits() || i >= name.size() || name[i] != '-') return false;
  ++i;
  if (!digits()) return false;
  while (i < name.size() && name[i] == ' ') ++i;
  return i == name.size();
}

float FieldValue(std::string_view text, bool points) {
  std::string kept;
  for (char c : text) {
    // Without points, everything from the first "." on is dropped, so "2.5" keeps only "2". Other
    // non-digits are skipped anywhere.
    if (!points && c == '.') break;
    if ((c >= '0' && c <= '9') || (points && c == '.')) kept += c;
  }
  // A value beyond single precision is infinite, which no sketch file takes.
  const double value = model::Val(kept);
  // No "-" is ever kept, so only the upper bound needs checking.
  return value > std::numeric_limits<float>::max() ? std::numeric_limits<float>::infinity()
                                                   : static_cast<float>(value);
}

std::string SketchFileBase(std::string_view projectFile) {
  // A ":" is treated like "/", so "a:office.INP" gives "office". Only exactly ".inp" or ".INP" is
  // removed, so ".Inp" stays.
  const std::size_t slash = projectFile.find_last_of("/:");
  std::string name(slash == std::string_view::npos ? projectFile : projectFile.substr(slash + 1));
  if (name.size() >= 4) {
    const std::string tail = name.substr(name.size() - 4);
    if (tail == ".inp" || tail == ".INP") name.resize(name.size() - 4);
  }
  return name;
}

}  // namespace kalvano::sketch
