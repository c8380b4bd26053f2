// The sample office on many sketch levels, one zone on each: its zone 11 on level 1, and a copy
// of its zone 12 (with its first surface) on line 1 of each further level, so that the zone
// numbers of levels 11, 12, 21, 22, ... (111, 121, 211, 221, ...) also name lines 11 to 25 of
// levels 1 to 9; its building matrix holds every level, each a copy of the office's one.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/sketchzones.h"
#include "frontend/model/atomic_file.h"

namespace kalvano::model::test {

inline std::string LevelsProject(int levels) {
  const std::string office = ReadWholeFile(std::string(KALVANO_SOURCE_DIR) + "/data/sample/SampleProject.inp");
  const std::size_t second = office.find("Zone No.  12\r\n");
  const std::size_t matrix = office.find("BUILDING MATRIX\r\n") + 17;
  // Zone 12's 33 lines and its first surface's 14, without its number.
  std::size_t end = second;
  for (int line = 0; line < 33 + 14; ++line) end = office.find("\r\n", end) + 2;
  const std::string zone = office.substr(second + 12, end - second - 12) + "9999\r\n";
  std::string text = office.substr(0, second);
  for (int level = 2; level <= levels; ++level) {
    text += "Zone No.  " + std::to_string(sketchzones::ZoneNumber(level, 1)) + zone;
  }
  text += office.substr(office.find("BUILDING MATRIX\r\n"), 17);
  for (int level = 1; level <= levels; ++level) text += office.substr(matrix);
  return text;
}

// The bytes of `project` before its level `level`'s "Grid Size" line: the project cut right
// after level `level` - 1.
inline std::size_t LevelStart(const std::string& project, int level) {
  std::size_t at = project.find("BUILDING MATRIX\r\n");
  for (int l = 1; l <= level; ++l) at = project.find("\r\nGrid Size", at) + 2;
  return at;
}

// The three-level project with the "Grid" of its first and third levels spelt otherwise, and
// whether a reader refuses it: "grid" begins a level as "Grid" does, and other capitals begin
// none, so that the third level's zone (31) is on no level of the matrix.
struct GridSpelling {
  const char* what;
  std::string bytes;
  bool refused;
};

inline std::vector<GridSpelling> GridSpellings() {
  const std::string whole = LevelsProject(3);
  const auto spelt = [&whole](const char* first, const char* third) {
    std::string text = whole;
    text.replace(LevelStart(text, 3), 4, third);
    text.replace(LevelStart(text, 1), 4, first);
    return text;
  };
  return {
      {"Grid", whole, false},
      {"grid, levels 1 and 3", spelt("grid", "grid"), false},
      {"grid, level 1", spelt("grid", "Grid"), false},
      {"GRID, level 3", spelt("Grid", "GRID"), true},
      {"gRID, level 3", spelt("grid", "gRID"), true},
  };
}

}  // namespace kalvano::model::test
