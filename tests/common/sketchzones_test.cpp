#include "common/sketchzones.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kalvano::sketchzones::BeginsLevel;
using kalvano::sketchzones::NamesZone;
using kalvano::sketchzones::PaintedBy;
using kalvano::sketchzones::Place;
using kalvano::sketchzones::PlaceOf;
using kalvano::sketchzones::PlaceWalk;
using kalvano::sketchzones::ZoneNumber;

// Every place of every level names a number whose place, listed right after the place before
// it in the sketch's order, is that place again.
TEST(SketchZones, each_place_in_the_sketchs_order_is_read_back_from_its_number) {
  Place previous;
  for (int64_t level = 1; level <= 98; ++level) {
    for (int64_t line = 0; line <= 99; ++line) {
      const Place place{level, line};
      ASSERT_EQ(PlaceOf(ZoneNumber(level, line), previous), place) << level << " " << line;
      previous = place;
    }
  }
}

TEST(SketchZones, a_number_listed_after_a_place_is_at_its_first_place_after_it) {
  const struct {
    int64_t zone;
    Place after;
    Place place;
  } cases[] = {
      {15, {}, {1, 5}},
      {212, {}, {2, 12}},
      {111, {}, {1, 11}},            // first in the list: its lowest place
      {111, {1, 10}, {1, 11}},       // after line 10 of level 1
      {111, {1, 11}, {11, 1}},       // a second 111
      {111, {2, 1}, {11, 1}},        // after a zone of level 2
      {111, {10, 25}, {11, 1}},      // after level 10
      {111, {11, 1}, {1, 11}},       // no place after: not in the sketch's order
      {125, {9, 9}, {12, 5}},
      {126, {}, {1, 26}},
      {1111, {}, {11, 11}},          // line 111 of level 1 is no line
      {981, {97, 25}, {98, 1}},
      {9825, {98, 1}, {98, 25}},
      {991, {}, {9, 91}},            // no level 99
      {9, {}, {}},                   // no level 0
      {0, {}, {}},
      {-15, {}, {}},
      {10000, {}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlaceOf(c.zone, c.after), c.place) << c.zone << " after " << c.after.level << "/" << c.after.line;
  }
}

TEST(SketchZones, a_grid_row_paints_the_zones_of_its_cells) {
  EXPECT_EQ(PaintedBy("0000000000 "), 0u);
  EXPECT_EQ(PaintedBy("1100000020 "), (1u << 1) | (1u << 2));
  EXPECT_EQ(PaintedBy("9ABFGP"), (1u << 9) | (1u << 10) | (1u << 11) | (1u << 15) | (1u << 16) | (1u << 25));
  EXPECT_EQ(PaintedBy("Qa-z "), 0u);
}

// Of two places after the zone before, the first whose level paints the zone; a level the
// matrix lacks paints none.
TEST(SketchZones, of_two_places_the_one_whose_level_paints_the_zone_is_taken) {
  constexpr uint32_t kOne = 1u << 1, kTwo = 1u << 2, kB = 1u << 11;
  std::vector<uint32_t> levels(12, kOne);
  levels[0] = kOne | kTwo;
  const struct {
    const char* what;
    int64_t zone;
    std::size_t levels;
    uint32_t first;  // what level 1 paints
    Place place;
  } cases[] = {
      {"level 11 paints zone 1, level 1 no zone 11", 111, 11, kOne | kTwo, {11, 1}},
      {"both paint it", 111, 11, kOne | kTwo | kB, {1, 11}},
      {"only level 1 paints it", 111, 11, kB, {1, 11}},
      {"no level 11", 111, 10, kOne | kTwo, {1, 11}},
      {"no level 11, level 1 paints it", 111, 10, kB, {1, 11}},
      {"neither paints zone 12 or 2", 212, 11, kOne, {2, 12}},
      {"line 26 is never painted", 126, 12, kOne, {1, 26}},
  };
  for (const auto& c : cases) {
    std::vector<uint32_t> painted(levels.begin(), levels.begin() + static_cast<long>(c.levels));
    painted[0] = c.first;
    EXPECT_EQ(PlaceOf(c.zone, {1, 2}, painted), c.place) << c.what;
  }
}

TEST(SketchZones, a_walk_reads_each_zone_after_the_one_before_that_has_a_place) {
  PlaceWalk walk;
  const std::vector<std::pair<int64_t, Place>> list{
      {11, {1, 1}}, {5, {}}, {111, {1, 11}}, {21, {2, 1}}, {111, {11, 1}}, {1111, {11, 11}}, {121, {12, 1}}};
  for (const auto& [zone, place] : list) EXPECT_EQ(walk.next(zone), place) << zone;
}

TEST(SketchZones, levels_begin_at_Grid_or_grid_and_zones_are_named_on_Zone_or_zone_lines) {
  const struct {
    std::string line;
    bool level, names;
  } cases[] = {
      {"Grid Size   : 2", true, false}, {"grid Size   : 2", true, false}, {"GRID Size", false, false},
      {"gRID", false, false},           {"Gri", false, false},            {" Grid", false, false},
      {"ZoneName[1 ]:", false, true},   {"zoneName[1 ]:", false, true},   {"ZONENAME[1 ]:", false, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BeginsLevel(c.line), c.level) << c.line;
    EXPECT_EQ(NamesZone(c.line), c.names) << c.line;
  }
}

}  // namespace
