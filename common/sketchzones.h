// How a building sketch's levels name their zones, as the engine reads the building matrix to
// give each zone its room height, and as the front-end checks that a project's matrix still
// holds the levels of its zones. A zone's number is its level's number followed by the digits
// of its place on that level: zone-name line 3 of level 4 names zone 43, line 12 zone 412.
#pragma once

#include <cstdint>

namespace kalvano::sketchzones {

// The zone number that zone-name line `place` (0..99) of level `level` names.
constexpr int64_t ZoneNumber(int64_t level, int64_t place) {
  return place < 10 ? 10 * level + place : 100 * level + place;
}

// The lowest level (1 and up) that has a zone-name line naming zone number `zone`; 0 when no
// level names it (a number below 10).
constexpr int64_t LowestLevelOf(int64_t zone) {
  if (zone >= 110 && zone % 100 >= 10) return zone / 100;  // a place of two digits
  return zone >= 10 ? zone / 10 : 0;
}

}  // namespace kalvano::sketchzones
