// How a building sketch's levels name their zones, as the engine reads the building matrix to
// give each zone its room height, and as the front-end checks that a project's matrix still
// holds the levels of its zones. A zone's number is its level's number followed by the digits
// of its place on that level: zone-name line 3 of level 4 names zone 43, line 12 zone 412.
//
// From level 11 on, a number can be read two ways: 111 is line 11 of level 1 and line 1 of
// level 11. The project says which: the sketch lists its zones level by level, each level's
// in the order of their lines, so a zone is at the first of its places that comes after the
// zone before it, or the next one when only that one's level paints the zone in its grid.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace kalvano::sketchzones {

inline constexpr int64_t kMaxLevels = 98;  // levels 1..98

// The zone number that zone-name line `line` (0..99) of level `level` names.
constexpr int64_t ZoneNumber(int64_t level, int64_t line) {
  return line < 10 ? 10 * level + line : 100 * level + line;
}

// A zone's place on the sketch: its level (1..98) and its zone-name line; level 0 for a number
// that no line of any level names.
struct Place {
  int64_t level = 0;
  int64_t line = 0;
  constexpr auto operator<=>(const Place&) const = default;
};

// The zones that a grid row paints, one bit for each (bit z for zone z): a cell "1" to "9"
// holds zone 1 to 9, "A" to "P" zone 10 to 25; "0" and any other character none.
constexpr uint32_t PaintedBy(std::string_view row) {
  uint32_t zones = 0;
  for (const char c : row) {
    if (c >= '1' && c <= '9') zones |= uint32_t{1} << (c - '0');
    if (c >= 'A' && c <= 'P') zones |= uint32_t{1} << (c - 'A' + 10);
  }
  return zones;
}

// The place of zone number `zone` listed after a zone at `previous`, in a matrix whose level L
// paints the zones `painted[L - 1]`: of the places naming it that come after `previous` in the
// sketch's order (levels up, then lines down a level), the first whose level the matrix holds
// and paints its zone in, else the first. When no place comes after `previous`, the list is
// not in the sketch's order and the zone is at its lowest place.
constexpr Place PlaceOf(int64_t zone, Place previous = {}, std::span<const uint32_t> painted = {}) {
  Place places[2];
  int count = 0;
  if (zone >= 110 && zone % 100 >= 10 && zone / 100 <= kMaxLevels) places[count++] = {zone / 100, zone % 100};
  if (zone >= 10 && zone / 10 <= kMaxLevels) places[count++] = {zone / 10, zone % 10};
  const auto paints = [painted](Place p) {
    if (p.level > static_cast<int64_t>(painted.size()) || p.line < 1 || p.line > 25) return false;
    return (painted[static_cast<std::size_t>(p.level - 1)] & (uint32_t{1} << p.line)) != 0;
  };
  int first = 0;  // places are in the sketch's order: the first one after `previous`
  while (first < count && !(places[first] > previous)) ++first;
  if (first == count) return count > 0 ? places[0] : Place{};
  for (int i = first; i < count; ++i) {
    if (paints(places[i])) return places[i];
  }
  return places[first];
}

// Walks a project's zone numbers in the order the project lists them, giving each its place in
// a matrix whose levels paint the zones `painted` (see PlaceOf).
class PlaceWalk {
 public:
  explicit PlaceWalk(std::span<const uint32_t> painted = {}) : painted_(painted) {}

  Place next(int64_t zone) {
    const Place place = PlaceOf(zone, previous_, painted_);
    if (place.level > 0) previous_ = place;
    return place;
  }

 private:
  std::span<const uint32_t> painted_;
  Place previous_;
};

namespace detail {
// Whether `line` begins with the four letters of `lower`, its first one in either case.
constexpr bool KeyIs(std::string_view line, std::string_view lower) {
  if (line.size() < 4 || (line[0] != lower[0] && line[0] != lower[0] - ('a' - 'A'))) return false;
  return line.substr(1, 3) == lower.substr(1, 3);
}
}  // namespace detail

// Whether `line` begins a level: its "Grid Size" line, written "Grid" and, by older sketches,
// "grid".
constexpr bool BeginsLevel(std::string_view line) { return detail::KeyIs(line, "grid"); }

// Whether `line` is a zone-name line: "ZoneName[", or "zoneName[" in older sketches.
constexpr bool NamesZone(std::string_view line) { return detail::KeyIs(line, "zone"); }

}  // namespace kalvano::sketchzones
