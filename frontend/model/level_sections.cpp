#include "frontend/model/level_sections.h"

#include <algorithm>

#include "common/sketchzones.h"

#include "frontend/model/atomic_file.h"
#include "frontend/model/file_error.h"
#include "frontend/model/numtext.h"

namespace kalvano::model {

LevelSections SplitLevelSections(std::string_view text, int rows, int cols, bool newSiSketch) {
  const std::size_t perLevel = static_cast<std::size_t>(rows + kLevelHeaderLines + kLevelNameLines);
  std::vector<std::string> lines = SplitLines(text);
  // A file longer than the split reads goes on past its last line read: it is not cut there.
  bool toTheEnd = lines.size() <= kMaxSketchLines;
  if (!toTheEnd) lines.resize(kMaxSketchLines);
  const std::string blankRow(static_cast<std::size_t>(cols), '0');
  const std::string legacyPad(cols > 48 ? static_cast<std::size_t>(cols - 48) : 0, '0');

  LevelSections out;
  std::vector<std::vector<std::string>>& sections = out.sections;
  std::string suffix;
  int namesSeen = 0;
  bool rowsWide = true;          // the section's grid rows so far are of the grid's width
  std::size_t lastRowWidth = 0;  // the width of the last line read, when it is a grid row
  bool pastLevel = false;        // the last line read holds text and follows its level's last row
  auto padSection = [&] {
    if (sections.empty()) return;
    std::vector<std::string>& s = sections.back();
    while (s.size() < perLevel) s.push_back(blankRow);
  };
  for (std::size_t k = 0; k < lines.size(); ++k) {
    std::string line = lines[k];
    const int level = static_cast<int>(sections.size());
    if (namesSeen == 10 && !sketchzones::NamesZone(line) && !sections.empty()) {
      // The old layout named 10 zones: the others get their default names.
      for (int j = 11; j <= kLevelNameLines; ++j) {
        sections.back().push_back("ZoneName[" + std::to_string(j) + "]: Zone " + std::to_string(level) +
                                  "-" + std::to_string(j));
      }
      namesSeen = 0;
      suffix = "0000";
    }
    if (sketchzones::NamesZone(line)) ++namesSeen;
    if (sketchzones::BeginsLevel(line)) {
      padSection();
      if (sections.size() == static_cast<std::size_t>(kMaxSketchLevels)) {
        toTheEnd = false;
        break;
      }
      sections.emplace_back();
      suffix.clear();
    }
    if (sections.empty()) continue;  // nothing before the first section belongs to a level
    if (newSiSketch && k == 0) line = line.substr(0, 13) + " 1";
    if (newSiSketch && k == 3) line = line.substr(0, 13) + " 3.5";
    std::vector<std::string>& s = sections.back();
    pastLevel = s.size() >= perLevel && line.find_first_not_of(" \t") != std::string::npos;
    lastRowWidth = 0;
    const std::size_t firstRow = static_cast<std::size_t>(kLevelHeaderLines + kLevelNameLines);
    if (s.size() >= firstRow && s.size() < perLevel) {
      // A grid row is as wide as the rows before it in its section: the grid's width, or that
      // of an older layout (the 48-column one, or the old 44-column one) when they were narrower.
      const std::size_t legacyWidth = 48 - suffix.size();
      const bool wide = line.size() >= static_cast<std::size_t>(cols);
      if (s.size() == firstRow) rowsWide = wide;
      lastRowWidth = rowsWide ? static_cast<std::size_t>(cols) : legacyWidth;
      rowsWide = wide;
    }
    if (s.size() >= firstRow && line.size() < static_cast<std::size_t>(cols)) {
      // Rows of the 48-column layout, and of the old 44-column one, are widened.
      line = line.substr(0, 48 - suffix.size()) + legacyPad;
    }
    s.push_back(line + suffix);
  }
  // A section of the old 10-zone layout held 31 grid rows: it is whole once they are there.
  const std::size_t lastLevelLines =
      suffix.empty() ? perLevel : std::min(perLevel, static_cast<std::size_t>(kLevelHeaderLines + kLevelNameLines + 31));
  out.cut = toTheEnd && !sections.empty() &&
            (sections.back().size() < lastLevelLines || (pastLevel && EndsInsideLastLine(text, kFreeWidth)) ||
             (lastRowWidth > 0 && EndsInsideLastLine(text, lastRowWidth)));
  padSection();
  return out;
}

}  // namespace kalvano::model
