// The school sample grown to 98 zones, the most a run takes: copies of its second zone carry
// the zone numbers of four sketch levels of 25 zones each (23 on the fourth), with four of its
// surfaces, to stay within the 400 surfaces a run takes; its building matrix holds the four
// levels, each a copy of the school's one.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/sketchzones.h"
#include "frontend/model/atomic_file.h"

namespace kalvano::model::test {

inline std::string School98() {
  const std::vector<std::string> school =
      ReadFileLines(std::string(KALVANO_SOURCE_DIR) + "/data/sample/SampleSchool.inp");
  const auto at = [&school](std::string_view line) {
    return static_cast<std::size_t>(std::find(school.begin(), school.end(), line) - school.begin());
  };
  const std::size_t zone = at("Zone No.  12"), matrix = at("BUILDING MATRIX");
  constexpr std::size_t kZoneLines = 33, kSurfaceLines = 14;
  std::vector<std::string> copy(school.begin() + static_cast<std::ptrdiff_t>(zone),
                                school.begin() + static_cast<std::ptrdiff_t>(zone + kZoneLines + 4 * kSurfaceLines));
  copy.push_back("9999");
  std::vector<std::string> out(school.begin(), school.begin() + static_cast<std::ptrdiff_t>(matrix));
  int zones = 2;
  for (int level = 1; level <= 4; ++level) {
    for (int n = 1; n <= 25 && zones < 98; ++n) {
      const auto number = sketchzones::ZoneNumber(level, n);
      if (number == 11 || number == 12) continue;
      copy[0] = "Zone No.  " + std::to_string(number);
      copy[1] = "Zone Name Room " + std::to_string(number);
      out.insert(out.end(), copy.begin(), copy.end());
      ++zones;
    }
  }
  for (int level = 1; level <= 4; ++level) {
    out.insert(out.end(), school.begin() + static_cast<std::ptrdiff_t>(matrix + (level == 1 ? 0 : 1)), school.end());
  }
  std::string text;
  for (const std::string& line : out) text += line + "\r\n";
  return text;
}

}  // namespace kalvano::model::test
