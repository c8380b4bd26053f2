// Every input check of the project reader, with its exact monitor text and count.
#include <gtest/gtest.h>

#include <functional>

#include "project_fixture.h"

namespace kv::testing {
namespace {

// One case of the reader's checks: `name` becomes the test's name, so it must be unique and hold
// only letters, digits and underscores; `change` edits the office fixture before it is read; an
// empty expectedLines with 0 errors and 0 warnings states that the edit is accepted.
struct CheckCase {
  const char* name;
  std::function<void(Lines&)> change;
  std::vector<std::string> expectedLines;  // each must stand in the monitor log
  int errors;                              // the run's error total
  int warnings;                            // "*** WARNING" lines
};

// Parameterized over kChecks; the fixture holds no state of its own.
class InputCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(InputCheck, logs_its_exact_text_and_counts_it) {
  const CheckCase& c = GetParam();
  // Each case edits its own fresh copy of the fixture, so no edit carries over into the next case.
  Lines lines = loadFixture("office.inp");
  c.change(lines);
  const auto r = readProject(lines);
  // Every expected line must be found in the monitor log; on a miss the whole log follows the
  // missing line.
  for (const auto& l : c.expectedLines) EXPECT_TRUE(r.hasLine(l)) << l << "\n---\n" << r.monitor;
  // The reader's error total must agree with the ERROR lines in the log, so each counted error
  // writes exactly one such line and none is written without being counted.
  EXPECT_EQ(r.errors, c.errors) << r.monitor;
  EXPECT_EQ(r.count("** ERROR **"), c.errors);
  // Warnings have no total of their own here and are counted only by their text in the log.
  EXPECT_EQ(r.count("*** WARNING"), c.warnings);
}

// Replaces, whole, the line that find locates for `from`; every edit through it depends on find
// picking the fixture's line.
void replaceLine(Lines& l, const std::string& from, const std::string& to) { l[find(l, from)] = to; }

// `n` values `value`, each right-aligned in `width` columns.
std::string wide(int n, const std::string& value, std::size_t width) {
  // Pads each value on the left to `width` columns: wide(2, "50", 6) gives "    50    50".
  std::string row;
  for (int i = 0; i < n; ++i) row += std::string(width - value.size(), ' ') + value;
  return row;
}
// sixWide(24, "1.00") puts value k in columns 6k-5 to 6k: value 22 ends in column 132 and value 23
// fills 133 to 138, the first past column 132, as the Vent and Occ cases expect.
std::string sixWide(int n, const std::string& value) { return wide(n, value, 6); }
// fiveWide(24, "100") fills 120 columns; after the 12 blanks of the ventilation case the last
// value ends exactly in column 132 and is taken.
std::string fiveWide(int n, const std::string& value) { return wide(n, value, 5); }

// Faults first by section, then the valid edges beside them; a valid edge states its case with no
// expected line and two zeros.
const CheckCase kChecks[] = {
    {"wall_section_keyword",
     [](Lines& l) { replaceLine(l, "WALL AND ROOF", "Walls and roofs"); },
     {"   ** ERROR ** Wall IS WRONG KEYWORD;  SHOULD BE WALL"}, 1, 0},
    {"window_section_keyword",
     [](Lines& l) { replaceLine(l, "WINDOW PROPERTIES", "GLASS TYPES"); },
     {"   ** ERROR ** GLAS IS WRONG KEYWORD;  SHOULD BE WIND"}, 1, 0},
    {"profile_section_keyword",
     [](Lines& l) { replaceLine(l, "PROFILES", "Profiles"); },
     {"   ** ERROR ** Prof IS WRONG KEYWORD;  SHOULD BE PROF"}, 1, 0},
    {"zone_section_keyword",
     [](Lines& l) { replaceLine(l, "ZONES", "Zones"); },
     {"   ** ERROR ** Zone IS WRONG KEYWORD;  SHOULD BE ZONE"}, 1, 0},
    {"duplicate_wall_id",
     [](Lines& l) { setValue(l, "ID. #     ", " 1 ", 2); },
     {"", "    ** ERROR **  I.D. NUMBER    1. IS A DUPLICATE IN WALL SECTION."}, 1, 0},
    {"duplicate_window_id",
     [](Lines& l) { setValue(l, "ID. #     ", " 2 ", 3); },
     {"    ** ERROR **  I.D. NUMBER    2. IS A DUPLICATE IN WIND SECTION."}, 1, 0},
    {"lighting_type_above_6",
     [](Lines& l) { setValue(l, "Lite Type ", " 7 "); },
     {"   ** ERROR ** LIGHTING TYPE     7 OF ZONE    11 IS NOT 1 TO 6."}, 1, 0},
    {"lighting_type_0",
     [](Lines& l) { setValue(l, "Lite Type ", " 0 ", 3); },
     {"   ** ERROR ** LIGHTING TYPE     0 OF ZONE    21 IS NOT 1 TO 6."}, 1, 0},
    {"exposure_below_1",
     [](Lines& l) { setValue(l, "Surf Exp. ", " 0 "); },
     {"   ** ERROR ** EXPOSURE CODE     0.0 OF WALL NO.   1 IS BELOW 1."}, 1, 0},
    {"exposure_of_the_sketch_underground_codes_is_valid",
     [](Lines& l) { setValue(l, "Surf Exp. ", " 71 "); }, {}, 0, 0},
    {"time_lag_above_24",
     [](Lines& l) { setValue(l, "Time Lag  ", " 25 "); },
     {"   ** ERROR ** TIME LAG     25.00 OF WALL TYPE I.D.     1 IS OUTSIDE 0 TO 24 HOURS."}, 1, 0},
    {"time_lag_negative",
     [](Lines& l) { setValue(l, "Time Lag  ", "-1 ", 2); },
     {"   ** ERROR ** TIME LAG     -1.00 OF WALL TYPE I.D.     2 IS OUTSIDE 0 TO 24 HOURS."}, 1, 0},
    {"time_lag_rounding_to_24_is_valid",
     [](Lines& l) { setValue(l, "Time Lag  ", " 24.4 "); }, {}, 0, 0},
    {"light_shelf_window_type_not_found",
     [](Lines& l) { setValue(l, "Window ID ", " 9 ", 3); },
     {"   ** ERROR ** LIGHT SHELF ON WALL NO.   3: WINDOW TYPE I.D.     9 CANNOT BE FOUND."}, 1,
     0},
    {"occupied_days_below_1",
     [](Lines& l) { setValue(l, "Occ. Days ", " .5 "); },
     {"   ** ERROR ** OCCUPIED DAYS PER WEEK    0.50 ARE FEWER THAN 1."}, 1, 0},
    {"zone_without_floor_area_is_left_out_with_a_warning",
     [](Lines& l) { setValue(l, "Flr. Area ", " 0 ", 2); },
     {"zone   2 read successfully.      ",
      "     *** WARNING; zone   2 has no floor area and is left out."},
     0, 1},
    {"letters_in_a_number_line",
     [](Lines& l) { setValue(l, "Flr. Area ", "abc"); },
     {"   ** ERROR ** LINE     99 OF THE PROJECT FILE: A NUMBER EXPECTED, FOUND \"Flr. Area abc\"."},
     1, 1},
    {"letters_in_a_weather_row",
     [](Lines& l) { l[find(l, "DB Max ")].replace(13, 6, "  7x.2"); },
     {"   ** ERROR ** LINE     20 OF THE PROJECT FILE: A NUMBER EXPECTED, FOUND \"7x.2\"."},
     1, 0},
    // A month value refused is quoted as its field, also in the later months past column 60.
    {"letters_in_a_later_month_quote_its_field",
     [](Lines& l) { l[find(l, "DB Max ")].replace(67, 6, "  8o.4"); },
     {"   ** ERROR ** LINE     20 OF THE PROJECT FILE: A NUMBER EXPECTED, FOUND \"8o.4\"."},
     1, 0},
    {"a_temperature_out_of_range_quotes_its_field",
     [](Lines& l) { l[find(l, "DB Ave ")].replace(73, 6, " 151.0"); },
     {"   ** ERROR ** LINE     18 OF THE PROJECT FILE: A TEMPERATURE OF -100 TO 150 F EXPECTED, FOUND \"151.0\"."},
     1, 0},
    {"a_deviation_out_of_range_quotes_its_field",
     [](Lines& l) { l[find(l, "Ave Std")].replace(55, 6, "   101"); },
     {"   ** ERROR ** LINE     19 OF THE PROJECT FILE: A STANDARD DEVIATION OF 0 TO 100 EXPECTED, FOUND \"101\"."},
     1, 0},
    {"a_solar_value_out_of_range_quotes_its_field",
     [](Lines& l) { l[find(l, "SOLAR  ")].replace(61, 6, "  5001"); },
     {"   ** ERROR ** LINE     24 OF THE PROJECT FILE: A DAILY SOLAR RADIATION OF 0 TO 5000 BTU/SQFT EXPECTED, "
      "FOUND \"5001\"."},
     1, 0},
    {"a_wind_speed_out_of_range_quotes_its_field",
     [](Lines& l) { l[find(l, "WIND   ")].replace(73, 6, "  -0.5"); },
     {"   ** ERROR ** LINE     25 OF THE PROJECT FILE: A WIND SPEED OF 0 TO 150 MPH EXPECTED, FOUND \"-0.5\"."},
     1, 0},
    // A station value out of range is quoted as its field, past column 60 of the line.
    {"an_elevation_out_of_range_quotes_its_field",
     [](Lines& l) { l[find(l, "MIAMI, FL   ")].replace(73, 6, " 99999"); },
     {"   ** ERROR ** LINE     16 OF THE PROJECT FILE: AN ELEVATION OF -2000 TO 15000 FT EXPECTED, FOUND \"99999\"."},
     1, 0},
    // Above 15000 ft the straight-line station pressure falls away from the atmosphere's.
    {"an_elevation_above_the_pressure_law_quotes_its_field",
     [](Lines& l) { l[find(l, "MIAMI, FL   ")].replace(73, 6, " 15001"); },
     {"   ** ERROR ** LINE     16 OF THE PROJECT FILE: AN ELEVATION OF -2000 TO 15000 FT EXPECTED, FOUND \"15001\"."},
     1, 0},
    {"a_latitude_out_of_range_quotes_its_field",
     [](Lines& l) { l[find(l, "MIAMI, FL   ")].replace(55, 6, "  95.8"); },
     {"   ** ERROR ** LINE     16 OF THE PROJECT FILE: A LATITUDE OF -90 TO 90 DEGREES EXPECTED, FOUND \"95.8\"."},
     1, 0},
    {"profile_number_with_letters",
     [](Lines& l) { l[findExact(l, "Occ") + 1] = "one"; },
     {"   ** ERROR ** LINE     75 OF THE PROJECT FILE: A PROFILE NUMBER EXPECTED, FOUND \"one\"."},
     1, 0},
    {"a_type_id_of_0_repeats_the_empty_slots",
     [](Lines& l) { setValue(l, "ID. #     ", " 0 ", 2); },
     {"    ** ERROR **  I.D. NUMBER    0. IS A DUPLICATE IN WALL SECTION."}, 1, 0},
    {"three_equal_wall_ids_are_two_duplicates",
     [](Lines& l) {
       // Copies the seven lines that begin at the second "ID. #" line; the copy is taken before
       // the insert, so it reads the fixture as loaded.
       Lines copy(l.begin() + static_cast<long>(find(l, "ID. #     ", 2)),
                  l.begin() + static_cast<long>(find(l, "ID. #     ", 2) + 7));
       // Inserting the copy before that line gives the wall section one more type; every later
       // "ID. #" line, the windows' too, moves one place down.
       l.insert(l.begin() + static_cast<long>(find(l, "ID. #     ", 2)), copy.begin(), copy.end());
       // The second and third ID lines both become 1 beside the first, so three types share ID 1:
       // the duplicate line is one text, counted as two errors.
       setValue(l, "ID. #     ", " 1 ", 2);
       setValue(l, "ID. #     ", " 1 ", 3);
     },
     {"    ** ERROR **  I.D. NUMBER    1. IS A DUPLICATE IN WALL SECTION."}, 2, 0},
    {"letters_in_a_type_id",
     [](Lines& l) { setValue(l, "ID. #     ", " 1x "); },
     {"   ** ERROR ** LINE     42 OF THE PROJECT FILE: A WHOLE NUMBER EXPECTED, FOUND \"ID. #      1x \"."},
     1, 0},
    {"type_id_beyond_5_digits",
     [](Lines& l) { setValue(l, "ID. #     ", " 100000 ", 3); },
     {"   ** ERROR ** LINE     58 OF THE PROJECT FILE: A WHOLE NUMBER OF AT MOST 5 DIGITS EXPECTED, "
      "FOUND \"ID. #      100000 \"."},
     1, 0},
    {"a_decimal_in_a_profile_choice",
     [](Lines& l) { setValue(l, "Occ. Prof ", " 1.5 "); },
     {"   ** ERROR ** LINE    102 OF THE PROJECT FILE: A WHOLE NUMBER EXPECTED, FOUND \"Occ. Prof  1.5 \"."},
     1, 0},
    {"letters_in_the_weather_year",
     [](Lines& l) { setValue(l, "Con. Year ", " 19x7 "); },
     {"   ** ERROR ** LINE      8 OF THE PROJECT FILE: A NUMBER EXPECTED, FOUND \"Con. Year  19x7 \"."},
     1, 0},
    {"a_weather_year_with_an_exponent",
     [](Lines& l) { setValue(l, "Con. Year ", " 9e9 "); },
     {"   ** ERROR ** LINE      8 OF THE PROJECT FILE: ONE WHOLE NUMBER OF AT MOST 10 CHARACTERS EXPECTED, FOUND "
      "\"Con. Year  9e9 \"."},
     1, 0},
    {"a_weather_year_of_a_lone_point",
     [](Lines& l) { setValue(l, "Con. Year ", "."); },
     {"   ** ERROR ** LINE      8 OF THE PROJECT FILE: ONE WHOLE NUMBER OF AT MOST 10 CHARACTERS EXPECTED, FOUND "
      "\"Con. Year .\"."},
     1, 0},
    {"a_weather_year_without_an_integer_value",
     [](Lines& l) { setValue(l, "Con. Year ", "9999999999"); },
     {"   ** ERROR ** LINE      8 OF THE PROJECT FILE: A YEAR EXPECTED, FOUND \"Con. Year 9999999999\"."},
     1, 0},
    // The heating type decides the range of the zone's heating COP: one that is none is named.
    {"a_heating_type_of_7",
     [](Lines& l) { setValue(l, "Heat.Type ", " 7 "); },
     {"   ** ERROR ** HEATING TYPE     7 OF ZONE    11 IS NOT 1 TO 3."}, 1, 0},
    {"a_heating_type_of_minus_1",
     [](Lines& l) { setValue(l, "Heat.Type ", "-1"); },
     {"   ** ERROR ** HEATING TYPE    -1 OF ZONE    11 IS NOT 1 TO 3."}, 1, 0},
    {"a_zone_number_out_of_range",
     [](Lines& l) { setValue(l, "Zone No.  ", " 99999999 ", 2); },
     {"   ** ERROR ** LINE    159 OF THE PROJECT FILE: A ZONE NUMBER EXPECTED, FOUND \"Zone No.   99999999 \"."},
     1, 0},
    {"a_profile_number_beyond_5_digits",
     [](Lines& l) { l[findExact(l, "Occ") + 1] = "123456"; },
     {"   ** ERROR ** LINE     75 OF THE PROJECT FILE: A PROFILE NUMBER EXPECTED, FOUND \"123456\"."},
     1, 0},
    {"letters_in_a_room_height_of_the_sketch",
     [](Lines& l) { replaceLine(l, "Room Height", "Room Height : 1O "); },
     {"   ** ERROR ** LINE    287 OF THE PROJECT FILE: A ROOM HEIGHT EXPECTED, FOUND \"Room Height : 1O \"."},
     1, 0},
    {"two_errors_in_one_zone_count_two",
     [](Lines& l) {
       // Without a count, each edit falls on the first line of its label, both in zone 11; the two
       // faults are counted apart, not merged.
       setValue(l, "Lite Type ", " 9 ");
       setValue(l, "Surf Exp. ", " -1 ");
     },
     {"   ** ERROR ** LIGHTING TYPE     9 OF ZONE    11 IS NOT 1 TO 6.",
      "   ** ERROR ** EXPOSURE CODE    -1.0 OF WALL NO.   1 IS BELOW 1."},
     2, 0},
    {"a_zone_left_out_has_its_faults_ignored",
     [](Lines& l) {
       // Zone 2 is left out for its floor area; the lighting type, exposure and window ID faults
       // set next fall on lines this case gives to zone 2, and none of them is logged or counted
       // as an error.
       setValue(l, "Flr. Area ", " 0 ", 2);
       setValue(l, "Lite Type ", " 0 ", 2);
       setValue(l, "Surf Exp. ", " 0 ", 3);
       setValue(l, "Window ID ", " 9 ", 3);
     },
     {"     *** WARNING; zone   2 has no floor area and is left out."}, 0, 1},
    {"two_zones_left_out_give_two_warnings_for_the_same_slot",
     [](Lines& l) {
       // Once zone 2 is left out, the next zone moves into its slot (see the left-out zone test
       // below), so leaving that one out too warns a second time of zone 2.
       setValue(l, "Flr. Area ", " 0 ", 2);
       setValue(l, "Flr. Area ", " 0 ", 3);
     },
     {"     *** WARNING; zone   2 has no floor area and is left out."}, 0, 2},
    {"time_lag_rounding_above_24",
     [](Lines& l) { setValue(l, "Time Lag  ", " 24.5 "); },
     {"   ** ERROR ** TIME LAG     24.50 OF WALL TYPE I.D.     1 IS OUTSIDE 0 TO 24 HOURS."}, 1, 0},
    {"occupied_days_0",
     [](Lines& l) { setValue(l, "Occ. Days ", " 0 "); },
     {"   ** ERROR ** OCCUPIED DAYS PER WEEK    0.00 ARE FEWER THAN 1."}, 1, 0},
    {"occupied_days_of_1_are_valid",
     [](Lines& l) { setValue(l, "Occ. Days ", " 1 "); }, {}, 0, 0},
    {"lighting_types_1_and_6_are_valid",
     [](Lines& l) {
       // Both ends of the 1 to 6 range, on the first and second zones' lines, pass together.
       setValue(l, "Lite Type ", " 1 ");
       setValue(l, "Lite Type ", " 6 ", 2);
     },
     {}, 0, 0},
    {"an_exposure_of_6_or_more_is_valid",
     [](Lines& l) { setValue(l, "Surf Exp. ", " 76 "); }, {}, 0, 0},
    {"switch_N_leaves_the_rate_line_to_the_wall_section",
     [](Lines& l) { replaceLine(l, "DemCharge ", "DemCharge  N"); }, {}, 0, 0},
    // A profile row without a value for each hour: cut short, or holding more.
    {"occupancy_profile_of_12_values",
     [](Lines& l) { replaceLine(l, "0 0 0 0 0 0 10 50 100", "0 0 0 0 0 0 10 50 100 100 100 100"); },
     {"   ** ERROR ** PROFILE     1 OF KIND Occ  HOLDS 12 VALUES, NOT ONE FOR EACH OF THE 24 HOURS."}, 1, 0},
    {"temperature_profile_of_25_values",
     [](Lines& l) { l[find(l, "70 70 70")] += " 78"; },
     {"   ** ERROR ** PROFILE     1 OF KIND Temp HOLDS 25 VALUES, NOT ONE FOR EACH OF THE 24 HOURS."}, 1, 0},
    {"empty_lighting_profile",
     [](Lines& l) { l[find(l, "Lite") + 2] = ""; },
     {"   ** ERROR ** PROFILE     1 OF KIND Lite HOLDS  0 VALUES, NOT ONE FOR EACH OF THE 24 HOURS."}, 1, 0},
    // More than the 32 numbers that the scan keeps: the row's own count, as every reader gives it.
    {"ventilation_profile_of_40_values",
     [](Lines& l) {
       // Forty values, past the 32 that the scan keeps; the expected error still counts all 40.
       std::string row;
       for (int v = 0; v < 40; ++v) row += "1 ";
       l[find(l, "Vent") + 2] = row;
     },
     {"   ** ERROR ** PROFILE     1 OF KIND Vent HOLDS 40 VALUES, NOT ONE FOR EACH OF THE 24 HOURS."}, 1, 0},
    {"ventilation_profile_of_25_values",
     [](Lines& l) { l[find(l, "Vent") + 2] = "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"; },
     {"   ** ERROR ** PROFILE     1 OF KIND Vent HOLDS 25 VALUES, NOT ONE FOR EACH OF THE 24 HOURS."}, 1, 0},
    // Fewer ventilation values mark demand-controlled outdoor air (the fixture's 12 values).
    {"ventilation_profile_of_1_value_is_the_demand_control_mark",
     [](Lines& l) { l[find(l, "Vent") + 2] = "1"; }, {}, 0, 0},
    // A row of 24 values that the scan reads otherwise is never the mark, nor fewer values.
    {"ventilation_profile_six_columns_a_value",
     [](Lines& l) { l[find(l, "Vent") + 2] = sixWide(24, "1.00"); },
     {"   ** ERROR ** PROFILE     1 OF KIND Vent RUNS PAST COLUMN 132 WITH ITS VALUE 23 \"1.00\", WHERE NO VALUE "
      "IS READ."}, 1, 0},
    {"ventilation_profile_with_a_lone_point",
     [](Lines& l) { l[find(l, "Vent") + 2] = "1 1 1 1 1 1 1 1 . 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"; },
     {"   ** ERROR ** PROFILE     1 OF KIND Vent HOLDS \".\" AS ITS VALUE  9, WHICH IS NO NUMBER."}, 1, 0},
    {"occupancy_profile_six_columns_a_value",
     [](Lines& l) { replaceLine(l, "0 0 0 0 0 0 10 50 100", sixWide(24, "50")); },
     {"   ** ERROR ** PROFILE     1 OF KIND Occ  RUNS PAST COLUMN 132 WITH ITS VALUE 23 \"50\", WHERE NO VALUE IS "
      "READ."}, 1, 0},
    {"lighting_value_with_two_points",
     [](Lines& l) { l[find(l, "Lite") + 2] = "1.2.3 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"; },
     {"   ** ERROR ** PROFILE     1 OF KIND Lite HOLDS \"1.2.3\" AS ITS VALUE  1, WHICH IS NO NUMBER."}, 1, 0},
    {"temperature_value_with_a_letter",
     [](Lines& l) { l[find(l, "70 70 70")] = "70 70 70 70 70 70 70 70 70 70 70 70 78 78 78 78 78 78 78 78 78 78 78 7B"; },
     {"   ** ERROR ** PROFILE     1 OF KIND Temp HOLDS \"7B\" AS ITS VALUE 24, WHICH IS NO NUMBER."}, 1, 0},
    // Set points written side by side at a sign are read apart, as the unit-converting writer
    // writes -100 F.
    {"temperatures_that_touch_at_a_sign",
     [](Lines& l) { l[find(l, "70 70 70")] = "70 70 70 70 70 70 70 70 70 70 70 70 78 78 78 78 78 78 78 78 78 78 78-100"; },
     {}, 0, 0},
    // A percentage is checked as written, before a value above 1 is taken for one.
    {"occupancy_of_950_percent",
     [](Lines& l) { replaceLine(l, "0 0 0 0 0 0 10 50 100", "0 0 0 0 0 0 10 50 950 100 100 100 50 100 100 100 100 50 10 0 0 0 0 0"); },
     {"   ** ERROR ** PROFILE     1 OF KIND Occ  HOLDS \"950\" FOR HOUR  9, WHERE A PROFILE VALUE OF 0 TO 100 "
      "PERCENT (OR A FRACTION) IS EXPECTED."}, 1, 0},
    {"hot_water_of_100_point_5_and_5000_percent",
     [](Lines& l) { l[find(l, "HW") + 2] = "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 100.5 5000"; },
     {"   ** ERROR ** PROFILE     1 OF KIND HW   HOLDS \"100.5\" FOR HOUR 23, WHERE A PROFILE VALUE OF 0 TO 100 "
      "PERCENT (OR A FRACTION) IS EXPECTED.",
      "   ** ERROR ** PROFILE     1 OF KIND HW   HOLDS \"5000\" FOR HOUR 24, WHERE A PROFILE VALUE OF 0 TO 100 "
      "PERCENT (OR A FRACTION) IS EXPECTED."}, 2, 0},
    {"a_negative_lighting_value",
     [](Lines& l) { l[find(l, "Lite") + 2] = "-5 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"; },
     {"   ** ERROR ** PROFILE     1 OF KIND Lite HOLDS \"-5\" FOR HOUR  1, WHERE A PROFILE VALUE OF 0 TO 100 "
      "PERCENT (OR A FRACTION) IS EXPECTED."}, 1, 0},
    // A set point outside its range is named with its profile and its hour, as a percentage is.
    {"a_set_point_of_151_F",
     [](Lines& l) { l[find(l, "70 70 70")] = "70 70 70 70 70 70 70 70 70 70 70 70 78 78 78 78 78 78 78 78 78 78 151 78"; },
     {"   ** ERROR ** PROFILE     1 OF KIND Temp HOLDS \"151\" FOR HOUR 23, WHERE A TEMPERATURE OF -100 TO 150 F "
      "IS EXPECTED."}, 1, 0},
    {"a_set_point_of_minus_101_F",
     [](Lines& l) { l[find(l, "70 70 70")] = "-101 70 70 70 70 70 70 70 70 70 70 70 78 78 78 78 78 78 78 78 78 78 78 78"; },
     {"   ** ERROR ** PROFILE     1 OF KIND Temp HOLDS \"-101\" FOR HOUR  1, WHERE A TEMPERATURE OF -100 TO 150 F "
      "IS EXPECTED."}, 1, 0},
    {"ventilation_of_100_in_132_columns",
     [](Lines& l) { l[find(l, "Vent") + 2] = std::string(12, ' ') + fiveWide(24, "100"); }, {}, 0, 0},
    // The project's other number lines are read as the front-end reads them: one plain number in
    // the columns the engine reads, else an input error quoting the value as written.
    {"a_lone_point_in_a_weather_row",
     [](Lines& l) { l[find(l, "DB Ave ")].replace(19, 6, "     ."); },
     {"   ** ERROR ** LINE     18 OF THE PROJECT FILE: ONE NUMBER IN EACH MONTH'S 6 COLUMNS EXPECTED, FOUND \".\"."},
     1, 0},
    {"a_weather_value_running_into_the_next_month_is_quoted_whole",
     [](Lines& l) { l[find(l, "SOLAR  ")].replace(49, 12, "  1869.1.2  "); },
     {"   ** ERROR ** LINE     24 OF THE PROJECT FILE: A NUMBER EXPECTED, FOUND \"1869.1.2\"."},
     1, 0},
    {"a_weather_row_pushed_past_column_79",
     [](Lines& l) { l[find(l, "WIND   ")].insert(73, std::string(40, ' ')); },
     {"   ** ERROR ** LINE     25 OF THE PROJECT FILE: NOTHING PAST COLUMN 79 OF A MONTHLY WEATHER ROW EXPECTED, "
      "FOUND \"9.2\"."},
     1, 0},
    {"two_points_in_a_design_temperature",
     [](Lines& l) { replaceLine(l, "DesTemps", "DesTemps  91.4.4 77.2 46.8 "); },
     {"   ** ERROR ** LINE     26 OF THE PROJECT FILE: THREE DESIGN TEMPERATURES, EACH ONE NUMBER EXPECTED, FOUND "
      "\"DesTemps  91.4.4 77.2 46.8 \"."},
     1, 0},
    {"design_temperatures_pushed_right_read_alike",
     [](Lines& l) { replaceLine(l, "DesTemps", "DesTemps  " + std::string(40, ' ') + "91.4 77.2 46.8 "); }, {}, 0, 0},
    {"a_lone_point_as_the_floor_area",
     [](Lines& l) { replaceLine(l, "FloorArea ", "FloorArea ."); },
     {"   ** ERROR ** LINE     10 OF THE PROJECT FILE: ONE NUMBER OF AT MOST 10 CHARACTERS EXPECTED, FOUND "
      "\"FloorArea .\"."},
     1, 0},
    {"a_lone_point_as_the_holidays",
     [](Lines& l) { replaceLine(l, "An Hldays ", "An Hldays ."); },
     {"   ** ERROR ** LINE     13 OF THE PROJECT FILE: ONE NUMBER OF AT MOST 10 CHARACTERS EXPECTED, FOUND "
      "\"An Hldays .\"."},
     1, 0},
    {"an_economics_value_past_column_20",
     [](Lines& l) { replaceLine(l, "Elec.Cost ", "Elec.Cost " + std::string(40, ' ') + ".085"); },
     {"   ** ERROR ** LINE     33 OF THE PROJECT FILE: ONE NUMBER OF AT MOST 10 CHARACTERS EXPECTED, FOUND "
      "\"Elec.Cost " + std::string(40, ' ') + ".085\"."},
     1, 0},
    // The station values, each one number in its own columns, named as written.
    {"a_lone_point_as_the_elevation",
     [](Lines& l) { l[find(l, "MIAMI, FL   ")].replace(73, 6, "     ."); },
     {"   ** ERROR ** LINE     16 OF THE PROJECT FILE: THE ELEVATION \".\" IS NOT ONE NUMBER."}, 1, 0},
    {"an_elevation_with_an_exponent",
     [](Lines& l) { l[find(l, "MIAMI, FL   ")].replace(73, 6, " 1e400"); },
     {"   ** ERROR ** LINE     16 OF THE PROJECT FILE: THE ELEVATION \"1e400\" IS NOT ONE NUMBER."}, 1, 0},
    {"a_second_point_in_the_latitude",
     [](Lines& l) { l[find(l, "MIAMI, FL   ")].replace(55, 6, "25.8.1"); },
     {"   ** ERROR ** LINE     16 OF THE PROJECT FILE: THE LATITUDE \"25.8.1\" IS NOT ONE NUMBER."}, 1, 0},
    {"a_second_point_running_into_the_longitude",
     [](Lines& l) { l[find(l, "MIAMI, FL   ")].replace(55, 6, "    25.8.1"); },
     {"   ** ERROR ** LINE     16 OF THE PROJECT FILE: \"25.8.1\" RUNS FROM THE LATITUDE'S COLUMNS (56 TO 61) INTO "
      "THE LONGITUDE'S (62 TO 67) WITHOUT A BLANK BETWEEN."},
     1, 0},
    {"a_latitude_pushed_40_columns",
     [](Lines& l) { l[find(l, "MIAMI, FL   ")].insert(55, std::string(40, ' ')); },
     {"   ** ERROR ** LINE     16 OF THE PROJECT FILE: THE LATITUDE'S COLUMNS 56 TO 61 ARE BLANK; THE NEXT VALUE, "
      "\"25.8\", BEGINS IN COLUMN 98."},
     1, 0},
    {"an_elevation_pushed_40_columns",
     [](Lines& l) { l[find(l, "MIAMI, FL   ")].insert(73, std::string(40, ' ')); },
     {"   ** ERROR ** LINE     16 OF THE PROJECT FILE: THE ELEVATION'S COLUMNS 74 TO 105 ARE BLANK; THE NEXT VALUE, "
      "\"7\", BEGINS IN COLUMN 119, PAST COLUMN 105, WHERE NO STATION VALUE IS READ."},
     1, 0},
    {"an_elevation_running_past_column_105",
     [](Lines& l) { l[find(l, "MIAMI, FL   ")].replace(73, 6, std::string(30, ' ') + "12345"); },
     {"   ** ERROR ** LINE     16 OF THE PROJECT FILE: THE ELEVATION \"12345\" RUNS PAST COLUMN 105, WHERE NO "
      "STATION VALUE IS READ."},
     1, 0},
    {"values_that_begin_with_their_minus_sign_stand_against_the_one_before",
     [](Lines& l) { l[find(l, "MIAMI, FL   ")].replace(55, 24, "-25.81-80.30 -75.0 -1000"); }, {}, 0, 0},
};

// Each instance is named by its case's `name`, so a failure names the edit that caused it.
INSTANTIATE_TEST_SUITE_P(ProjectReader, InputCheck, ::testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.name); });

// A run reported in SI names the elevation's range in metres as well; the value quoted is the
// run file's, in feet, as the front-end wrote it apart from the values before it.
TEST(StationRange, an_si_run_names_the_elevation_range_in_metres_too) {
  Lines lines = loadFixture("office.inp");
  std::string& station = lines[find(lines, "MIAMI, FL   ")];
  // Keeps the station line's first 73 columns and appends "   405035", so the elevation field
  // reads 405035 ft, far above 15000.
  station = station.substr(0, 73) + "   405035";
  // The callback sets the state's units to SI before the project is read.
  const auto r = readProject(lines, 3, true, [](EngineState& s) { s.chtab.UNITS.set("SI"); });
  // The metric range is the feet range times 0.3048: -2000 ft is -609.6 m and 15000 ft is 4572 m,
  // while the quoted value stays in feet.
  EXPECT_TRUE(r.hasLine("   ** ERROR ** LINE     16 OF THE PROJECT FILE: AN ELEVATION OF -2000 TO 15000 FT "
                        "(-609.6 TO 4572 M) EXPECTED, FOUND \"405035\".")) << r.monitor;
  EXPECT_EQ(r.errors, 1);
}

TEST(ProjectReader, a_left_out_zone_gives_its_slot_and_surfaces_to_the_next_zone) {
  Lines lines = loadFixture("office.inp");
  // The second zone's floor area of 0 leaves it out.
  setValue(lines, "Flr. Area ", " 0 ", 2);
  const auto r = readProject(lines);
  // Two zones remain; the third zone, number 21, now fills slot 2, bringing its own last surface
  // and room height.
  ASSERT_EQ(r.s->bldg.NZ, 2);
  EXPECT_EQ(r.s->bldg.IZONE(2), 21);
  EXPECT_EQ(r.s->bldg.LASTSURF(2), 3);
  EXPECT_EQ(r.s->bldg.ZHGT(2), 12.0f);
  // The completion line counts the zones kept, not the zones written.
  EXPECT_TRUE(r.hasLine("Completed zone input for   2 zones. "));
}

TEST(ProjectReader, switch_N_reads_no_rates) {
  Lines lines = loadFixture("office.inp");
  // A lower-case "n" acts as the "N" of the valid-edge case in kChecks.
  replaceLine(lines, "DemCharge ", "DemCharge  n");
  const auto r = readProject(lines);
  // No demand rate is read and no demand schedule is listed, while NASM still reads 2.
  EXPECT_EQ(r.s->bldg.NDEM, 0);
  EXPECT_EQ(r.s->bldg.NASM, 2);
  EXPECT_EQ(r.count("KW Demand Rate Schedule"), 0);
}

TEST(ProjectReader, demand_rates_keep_whole_pairs_only) {
  Lines lines = loadFixture("office.inp");
  // Five numbers make two whole pairs, 100 with 5.5 and 200 with 6.5; the lone 300 is dropped.
  replaceLine(lines, "DemChgRate", "DemChgRate 100 5.5 200 6.5 300");
  const auto r = readProject(lines);
  EXPECT_EQ(r.s->bldg.NDEM, 2);
  // The third pair's slot stays 0, so the lone value reaches no rate.
  EXPECT_EQ(r.s->bldg.DEMKW(3), 0.0f);
}

// Each number line of a surface and of a wall or window type is one plain number within
// columns 11-20 and its range, as the front-end reads it: a lone point, a second point, an
// exponent, a value past column 20 or out of its range is one input error quoting the line.
TEST(ProjectReader, surface_and_type_numbers_read_otherwise_or_out_of_range_are_input_errors) {
  // `label` is the line's first ten columns and `value` what follows it; `expected` is the phrase
  // the error gives before EXPECTED.
  const struct {
    const char* label;
    const char* value;
    const char* expected;  // what the error says is expected
  } cases[] = {
      {"Wall ID.  ", " 1.5", "ONE WHOLE NUMBER OF AT MOST 10 CHARACTERS"},
      {"Wall Area ", " .", "ONE NUMBER OF AT MOST 10 CHARACTERS"},
      {"Wall Area ", "          400", "ONE NUMBER OF AT MOST 10 CHARACTERS"},
      {"Surf Exp. ", " 77", "AN EXPOSURE CODE OF AT MOST 76"},
      {"Window ID ", " -1", "A WINDOW ID OF 0 TO 50"},
      {"Rf/Wl Slp ", " -90", "A SLOPE OF 0 TO 180 DEGREES"},
      {"Ven. Blnd ", " 6", "A VENETIAN BLIND OF 0 TO 5"},
      {"Sill High ", " 1001", "A HEIGHT OF 0 TO 1000 FT"},
      {"Grnd Refl ", " 1.1", "A GROUND REFLECTANCE OF 0 TO 1"},
      {"Solar Abs ", " .", "ONE NUMBER OF AT MOST 10 CHARACTERS"},
      {"Dec. Fact ", " -.5", "A DECREMENT FACTOR OF 0 TO 1"},
      {"Ins. Cost ", " 1e400", "A NUMBER"},
      {"S.H.G.C.  ", " .", "ONE NUMBER OF AT MOST 10 CHARACTERS"},
      {"Emissiv.  ", " 84", "AN EMISSIVITY OF 0 TO 1 (ABOVE 0.84 TAKEN AS 0.84)"},
      {"DL. Trans ", " .5.5", "A NUMBER"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.label) + c.value);
    Lines lines = loadFixture("office.inp");
    // Without a count, setValue edits the first line carrying the label.
    setValue(lines, c.label, c.value);
    const auto r = readProject(lines);
    // The quoted line is label and value joined, the line as edited: "Wall Area " with ten blanks
    // and "400" puts the value in columns 21 to 23, past column 20.
    EXPECT_NE(r.monitor.find(std::string(" OF THE PROJECT FILE: ") + c.expected + " EXPECTED, FOUND \"" + c.label +
                             c.value + "\"."),
              std::string::npos)
        << r.monitor;
    // Each faulty value is exactly one error, never one for the format and another for the range.
    EXPECT_EQ(r.errors, 1) << r.monitor;
  }
}

// Numbers outside what their use can take: each is an error that names the line, the field
// (through the line's own text) and the range; the value stored is 0.
TEST(ProjectReader, numbers_outside_their_range_are_input_errors) {
  const struct {
    const char* label;
    int n;  // the n-th line with this label
    const char* value;
    const char* expected;
  } cases[] = {
      {"U-Factor  ", 1, " 0 ",
       "   ** ERROR ** LINE     44 OF THE PROJECT FILE: A U-FACTOR OF 0.001 TO 10 BTU/HR-SQFT-F FOR WALL TYPE "
       "I.D.     1 EXPECTED, FOUND \"U-Factor   0 \"."},
      {"U-Factor  ", 1, "",
       "   ** ERROR ** LINE     44 OF THE PROJECT FILE: A U-FACTOR OF 0.001 TO 10 BTU/HR-SQFT-F FOR WALL TYPE "
       "I.D.     1 EXPECTED, FOUND \"U-Factor  \"."},
      {"U-Factor  ", 2, " 0 ",
       "   ** ERROR ** LINE     51 OF THE PROJECT FILE: A U-FACTOR OF 0.001 TO 10 BTU/HR-SQFT-F FOR WALL TYPE "
       "I.D.     2 EXPECTED, FOUND \"U-Factor   0 \"."},
      {"U-Factor  ", 2, "",
       "   ** ERROR ** LINE     51 OF THE PROJECT FILE: A U-FACTOR OF 0.001 TO 10 BTU/HR-SQFT-F FOR WALL TYPE "
       "I.D.     2 EXPECTED, FOUND \"U-Factor  \"."},
      {"U-Factor  ", 3, " -.5 ",
       "   ** ERROR ** LINE     60 OF THE PROJECT FILE: A U-FACTOR OF 0.001 TO 10 BTU/HR-SQFT-F FOR WINDOW TYPE "
       "I.D.     1 EXPECTED, FOUND \"U-Factor   -.5 \"."},
      {"U-Factor  ", 4, "",
       "   ** ERROR ** LINE     67 OF THE PROJECT FILE: A U-FACTOR OF 0.001 TO 10 BTU/HR-SQFT-F FOR WINDOW TYPE "
       "I.D.     2 EXPECTED, FOUND \"U-Factor  \"."},
      {"OA CFM    ", 1, "CP1E38",
       "   ** ERROR ** LINE    105 OF THE PROJECT FILE: AN OUTDOOR AIR RATE OF 0 TO 100000 (CFM OR PERCENT) "
       "EXPECTED, FOUND \"OA CFM    CP1E38\"."},
      {"OA CFM    ", 1, "CS200000",
       "   ** ERROR ** LINE    105 OF THE PROJECT FILE: AN OUTDOOR AIR RATE OF 0 TO 100000 (CFM OR PERCENT) "
       "EXPECTED, FOUND \"OA CFM    CS200000\"."},
      {"Inf. Rate ", 1, " 32767 ",
       "   ** ERROR ** LINE    120 OF THE PROJECT FILE: AN INFILTRATION RATE OF 0 TO 100 AIR CHANGES PER HOUR "
       "EXPECTED, FOUND \"Inf. Rate  32767 \"."},
      {"WallOrien ", 1, " -1E38 ",
       "   ** ERROR ** LINE    132 OF THE PROJECT FILE: ONE WHOLE NUMBER OF AT MOST 10 CHARACTERS EXPECTED, FOUND "
       "\"WallOrien  -1E38 \"."},
      {"WallOrien ", 1, " -361 ",
       "   ** ERROR ** LINE    132 OF THE PROJECT FILE: AN ORIENTATION OF -360 TO 720 DEGREES EXPECTED, FOUND "
       "\"WallOrien  -361 \"."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.label) + c.value);
    Lines lines = loadFixture("office.inp");
    // Passes n so that the edit hits the wall or window type named in the expected text.
    setValue(lines, c.label, c.value, c.n);
    const auto r = readProject(lines);
    EXPECT_TRUE(r.hasLine(c.expected)) << r.monitor;
    // One error each: "-1E38" as an orientation fails as no whole number, so its range is not
    // checked as well.
    EXPECT_EQ(r.errors, 1) << r.monitor;
  }
  // The edges themselves are taken.
  Lines edges = loadFixture("office.inp");
  // Each value sits at an edge of its range: .001 for the U-factor, 100 air changes, and -360 and
  // 720 degrees on the first and second orientation lines.
  setValue(edges, "U-Factor  ", " .001 ");
  setValue(edges, "Inf. Rate ", " 100 ");
  setValue(edges, "WallOrien ", " -360 ");
  setValue(edges, "WallOrien ", " 720 ", 2);
  const auto r = readProject(edges);
  EXPECT_EQ(r.errors, 0) << r.monitor;
  // The edge value itself is stored: XINF(1) reads 100.
  EXPECT_EQ(r.s->bldg.XINF(1), 100.0f);
}

// The discount rate with each escalation of the cost analysis keeps the present worth of $1 a
// year over the economic life at most $1000: over the longest life (100 years), with the
// escalations at 0 the lowest discount rate taken is -0.0352, with them at 1 it is 0.9295. One
// below is an input error on the discount rate's line, quoting it, the escalation and the life.
TEST(ProjectReader, a_discount_rate_whose_present_worth_the_cost_analysis_cannot_hold_is_an_input_error) {
  // The first four cases are the two edges named above and a step of 0.0001 past each; a discount
  // rate of 1 with escalations of 1 is taken, and a life of 0 takes even -0.99; `quoted` is the
  // escalation line the error names, null where no error is due.
  const struct {
    const char* life;
    const char* discount;
    const char* cost;   // the cost escalation
    const char* other;  // the electricity and gas escalations
    const char* quoted;  // the escalation line quoted, or none where the rates are taken
  } cases[] = {
      {" 100 ", " -0.0352 ", " 0 ", " 0 ", nullptr},
      {" 100 ", " -0.0353 ", " 0 ", " 0 ", "Cost Esc.  0 \" (LINE 32"},
      {" 100 ", " 0.9295 ", " 1 ", " 1 ", nullptr},
      {" 100 ", " 0.9294 ", " 1 ", " 1 ", "Cost Esc.  1 \" (LINE 32"},
      {" 100 ", " 0.9294 ", " 0 ", " 1 ", "Elec.Esc.  1 \" (LINE 34"},
      {" 100 ", " 1 ", " 1 ", " 1 ", nullptr},
      {" 25 ", " -0.99 ", " .03 ", " .02 ", "Cost Esc.  .03 \" (LINE 32"},
      {" 25 ", " -0.5 ", " .03 ", " .02 ", "Cost Esc.  .03 \" (LINE 32"},
      {" 0 ", " -0.99 ", " 1 ", " 1 ", nullptr},  // no life, no present worth
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.life) + "/" + c.discount + "/" + c.cost + "/" + c.other);
    Lines lines = loadFixture("office.inp");
    setValue(lines, "Econ.Life ", c.life);
    setValue(lines, "Disc.Rate ", c.discount);
    setValue(lines, "Cost Esc. ", c.cost);
    // The electricity and gas escalations always share a value, so the case with cost 0 and the
    // others 1 fails on the electricity escalation, not the cost one.
    setValue(lines, "Elec.Esc. ", c.other);
    setValue(lines, "Gas  Esc. ", c.other);
    const auto r = readProject(lines);
    // Where no line is quoted, the rates must be taken with no error at all.
    if (c.quoted == nullptr) {
      EXPECT_EQ(r.errors, 0) << r.monitor;
      continue;
    }
    // The error stands on the discount rate's line and quotes three lines: the discount rate, the
    // escalation that fails and the economic life.
    EXPECT_TRUE(r.hasLine("   ** ERROR ** LINE     31 OF THE PROJECT FILE: A DISCOUNT RATE KEEPING THE PRESENT WORTH "
                          "OF $1 A YEAR OVER THE LIFE AT MOST $1000 EXPECTED, FOUND \"Disc.Rate " +
                          std::string(c.discount) + "\" WITH \"" + c.quoted + ") OVER \"Econ.Life " + c.life +
                          "\" (LINE 28)."))
        << r.monitor;
    EXPECT_EQ(r.errors, 1) << r.monitor;
  }
}

// A level's room height of 0 (or none) leaves its zones no height: an input error on the room
// height's line for each zone on it, quoting the line.
TEST(ProjectReader, a_room_height_of_0_is_an_input_error_naming_its_line_and_zone) {
  // Three ways of writing no height: a 0, nothing and 0.0; each is quoted back as typed after
  // "Room Height :".
  for (const char* typed : {" 0 ", " ", " 0.0 "}) {
    SCOPED_TRACE(typed);
    Lines lines = loadFixture("office.inp");
    lines[find(lines, "Room Height")] = std::string("Room Height :") + typed;
    const auto r = readProject(lines);
    // Zones 11 and 12 stand on this level, so each typing gives two errors, one for each zone.
    for (const char* zone : {"  11", "  12"}) {
      EXPECT_TRUE(r.hasLine("   ** ERROR ** LINE    287 OF THE PROJECT FILE: A ROOM HEIGHT ABOVE 0 FOR ZONE" +
                            std::string(zone) + " EXPECTED, FOUND \"Room Height :" + typed + "\"."))
          << r.monitor;
    }
    EXPECT_EQ(r.errors, 2) << r.monitor;
  }
}

// An outdoor-air entry with the zone's people and floor area, and the value expected in ZLOAD(3,
// 1).
struct OaCase {
  const char* text;
  float people;
  float area;
  float expected;
};

TEST(ProjectReader, outdoor_air_codes) {
  // With 10 people and 1000 of floor area: CP20 gives 20 × 10 = 200, CS.15 gives 0.15 × 1000 =
  // 150, PA30 gives 30 percent as 0.3, a plain 20 gives 200 here too, and lower-case cp20 gives 0
  // with no error.
  const OaCase cases[] = {
      {"CP20", 10, 1000, 200.0f}, {"CS.15", 10, 1000, 150.0f}, {"PA30", 10, 1000, 0.3f},
      {" 20", 10, 1000, 200.0f},  {"cp20", 10, 1000, 0.0f},
  };
  for (const auto& c : cases) {
    Lines lines = loadFixture("office.inp");
    setValue(lines, "OA CFM    ", c.text);
    // People and area are written as whole numbers, space-padded as the fixture's number lines
    // are.
    setValue(lines, "No.People ", " " + std::to_string(static_cast<int>(c.people)) + " ");
    setValue(lines, "Flr. Area ", " " + std::to_string(static_cast<int>(c.area)) + " ");
    const auto r = readProject(lines);
    EXPECT_FLOAT_EQ(r.s->bldg.ZLOAD(3, 1), c.expected) << c.text;
    EXPECT_EQ(r.errors, 0) << c.text;
  }
}

// The building orientation, a surface's own orientation and the orientation expected for it.
struct TurnCase {
  const char* building;
  const char* wall;
  float expected;
};

TEST(ProjectReader, tilted_surfaces_turn_with_the_building) {
  // The two are added and kept within 0 to 360: 45 + 330 = 375 gives 15, and -45 + 30 = -15 gives
  // 345.
  const TurnCase cases[] = {{" 45 ", " 330 ", 15.0f}, {"-45 ", " 30 ", 345.0f}, {" 0 ", " 0 ", 0.0f}};
  for (const auto& c : cases) {
    Lines lines = loadFixture("office.inp");
    setValue(lines, "Orient.   ", c.building);
    setValue(lines, "WallOrien ", c.wall);
    const auto r = readProject(lines);
    EXPECT_FLOAT_EQ(r.s->bldg.ORIENT(1), c.expected) << c.building << c.wall;
  }
}

TEST(ProjectReader, leap_year_and_weekday_of_1_January) {
  // Weekday 1 is Sunday in these cases: 1 January 1996 fell on a Monday, and the expected weekday
  // is 2.
  struct {
    const char* year;
    int weekday;  // from the run options; outside 1..7 = computed from the year
    int day2;
    int expectedDay2;
    int expectedWeekday;
  } cases[] = {{" 1996 ", 0, 365, 366, 2}, {" 1997 ", 0, 365, 365, 4}, {" 2001 ", 0, 365, 365, 2},
               {" 1977 ", 0, 365, 365, 7}, {" 1978 ", 9, 365, 365, 1}, {" 2000 ", 0, 200, 200, 7},
               {" 1996 ", 3, 366, 366, 3}};
  // A leap year lengthens a last day of 365 to 366 (1996), other years keep 365; 2000 is a leap
  // year but keeps a last day of 200; 1978 with weekday 9 is computed as 1, a Sunday; 1996 with
  // weekday 3 keeps 3 and its 366.
  for (const auto& c : cases) {
    Lines lines = loadFixture("office.inp");
    setValue(lines, "Con. Year ", c.year);
    // The callback writes the run options' weekday and last day into the state before the project
    // is read.
    const auto r = readProject(lines, 3, true, [&](EngineState& s) {
      s.runpar.IDOW1 = c.weekday;
      s.runpar.IDAY2 = c.day2;
    });
    EXPECT_EQ(r.s->runpar.IDAY2, c.expectedDay2) << c.year;
    EXPECT_EQ(r.s->runpar.IDOW1, c.expectedWeekday) << c.year;
  }
}

TEST(ProjectReader, a_light_shelf_with_a_small_diffuse_value_keeps_it) {
  Lines lines = loadFixture("office.inp");
  // Sets the third DiffTrans line to 0.8.
  setValue(lines, "DiffTrans ", " .8 ", 3);
  const auto r = readProject(lines);
  // DSHLF(3) stays 0 while TDIFF(3) holds the 0.8 as written.
  EXPECT_EQ(r.s->bldg.DSHLF(3), 0.0f);
  EXPECT_FLOAT_EQ(r.s->bldg.TDIFF(3), 0.8f);
}

}  // namespace
}  // namespace kv::testing
