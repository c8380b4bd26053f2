// The level sections of a sketch matrix: the whole-building file sketch/bld_mtx.all, and the
// building matrix that a project file carries at its end. A section begins at its "Grid Size"
// line and holds a fixed number of lines: 6 header lines, 25 zone-name lines and one line per
// grid row. The sketch window splits the file into its levels by these sections, and every
// reader of a matrix tells by them whether the matrix was cut short.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/sketchzones.h"

namespace kalvano::model {

inline constexpr int kLevelHeaderLines = 6;
inline constexpr int kLevelNameLines = 25;
inline constexpr int kMaxSketchLevels = static_cast<int>(sketchzones::kMaxLevels);  // levels 1..98
inline constexpr std::size_t kMaxSketchLines = 10000;  // the split reads no further

struct LevelSections {
  // Each section's lines, completed to a level's rows + 31 lines: a section of the old 10-zone
  // layout gets the default names of zones 11 to 25 ("ZoneName[11]: Zone 2-11") and its
  // 44-column rows are widened with "0" and "0000"; rows of the 48-column layout are widened
  // with "0"; a short section is padded with empty rows. A new sketch in SI gets grid size 1
  // and room height 3.5 on its first lines.
  std::vector<std::vector<std::string>> sections;
  // Whether the text ends in the middle of its last level: that level has fewer lines than a
  // level holds (a level of the old 10-zone layout holds 31 grid rows), or its last line, left without a line end, is a grid row narrower than the
  // rows before it in its section (the grid's width, or an older layout's), or the text ends
  // inside a line after its last level's last row: no whole "Grid Size" line, but what a cut
  // left of the next level's first line ("G", "Gr", "Gri"). Blank lines after the last level,
  // and lines ended after it, are no cut. A text longer than the split reads is not cut.
  bool cut = false;
};

// Splits the text of a sketch matrix into its level sections for a grid of `rows` x `cols`
// cells, at most 10000 lines and 98 levels; LF and CR LF line ends are both accepted, and
// lines before the first "Grid"/"grid" line belong to no level.
LevelSections SplitLevelSections(std::string_view text, int rows, int cols, bool newSiSketch = false);

}  // namespace kalvano::model
