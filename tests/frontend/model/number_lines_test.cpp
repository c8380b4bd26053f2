// The project's number lines outside the zones, checked as the engine reads them: each as typed
// one plain number in its columns, and its value as the run file holds it (converted for an SI
// project) within its range, exactly at the bounds.
#include "frontend/model/number_lines.h"
#include "frontend/model/project_model.h"
#include "common/plainnumber.h"
#include "common/projectnumbers.h"
#include "common/surfacenumbers.h"
#include "common/zonenumbers.h"
#include "frontend/model/numtext.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <vector>

namespace kalvano::model {
namespace {

constexpr int kIP = kInchPound;

struct Case {
  std::string text;
  int unitSystem;
  const char* fault;  // "" when it reads within its range
};

TEST(NumberLines, the_holidays_are_one_number_of_0_to_366_in_columns_11_to_20) {
  const Case cases[] = {
      {"10", kIP, ""},
      {"", kIP, ""},
      {"366", kIP, ""},
      {"367", kIP, "the number of holidays on line 13 is 367, outside its range 0 to 366"},
      {".", kIP, "the number of holidays on line 13, \".\", is not one number within its 10 columns"},
      {"1e400", kIP, "the number of holidays on line 13, \"1e400\", is not one number within its 10 columns"},
      {"00000000010", kIP, "the number of holidays on line 13, \"00000000010\", is not one number within its 10 columns"},
      // Pushed 40 columns: one number, where a run does not read it.
      {std::string(40, ' ') + "10", kIP,
       "the number of holidays on line 13, \"10\", stands past its 10 columns, where a run does not read it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(HolidaysFault(c.text, " on line 13"), c.fault);
  }
}

// The gas cost (item 7) of an SI project is checked as the run file holds it: 9478181 $/GJ is
// written 1000000 $/therm, the top of the range; 9478190 is written 1000001.
TEST(NumberLines, an_economics_line_is_checked_as_typed_and_as_converted_for_the_run) {
  const struct {
    int item;
    Case c;
  } cases[] = {
      {0, {"25", kIP, ""}},
      {0, {"101", kIP, "the economic life is 101, outside its range 0 to 100"}},
      {3, {"-0.07", kIP, ""}},
      {5, {"1.2.3", kIP, "the electricity cost, \"1.2.3\", is not one number within its 10 columns"}},
      {7, {"11.37", kSI, ""}},
      {7, {"9478181", kSI, ""}},
      {7, {"9478190", kSI,
           "the gas cost is 9478190, outside its range 0 to 9478181.02"}},
      {7, {"-1", kSI,
           "the gas cost is -1, outside its range 0 to 9478181.02"}},
      {9, {"1e400", kSI, "the water cost, \"1e400\", is not one number within its 10 columns"}},
      {10, {"", kSI, ""}},
  };
  for (const auto& [item, c] : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(EconomicsFault(item, c.text, c.unitSystem, ""), c.fault);
  }
}

// The discount rate and the four escalation rates are fractions a year in either unit system:
// above -1 (where the present worth is undefined) and at most 1; a percent is refused.
TEST(NumberLines, a_rate_is_a_fraction_above_minus_1_and_at_most_1_in_either_unit_system) {
  const std::string range = ", outside its range above -1 and at most 1 (a fraction a year)";
  const struct {
    const char* text;
    bool taken;
  } cases[] = {
      {"0.07", true}, {"1", true}, {"-0.99", true}, {"0", true},
      {"-1", false},  {"-.99999999", false},  // -1 as the engine holds it
      {"-0.5", true}, {"-100", false}, {"70", false}, {"1.01", false},
  };
  const struct {
    int item;
    const char* name;
  } rates[] = {{3, "discount rate"},        {4, "cost escalation"}, {6, "electricity escalation"},
               {8, "gas escalation"},       {10, "water escalation"}};
  for (const auto& [item, name] : rates) {
    for (const auto& [text, taken] : cases) {
      for (const int units : {kIP, int{kSI}}) {
        SCOPED_TRACE(std::string(name) + " " + text + (units == kSI ? " SI" : " IP"));
        EXPECT_EQ(EconomicsFault(item, text, units, " on line 31"),
                  taken ? "" : "the " + std::string(name) + " on line 31 is " + text + range);
      }
    }
  }
}

// The discount rate with each escalation of the cost analysis (cost, electricity, gas; not
// water) keeps the present worth of $1 a year over the economic life at most $1000. Over the
// longest life the bounds: with the escalations at 0 a discount rate of -0.0352 is taken and
// -0.0353 is not; with them at 1, 0.9295 and 0.9294. The fault names each line as typed, or no
// line where the window checks it.
TEST(NumberLines, a_discount_rate_far_below_an_escalation_over_the_life_is_refused_naming_the_three) {
  const auto items = [](const char* life, const char* disc, const char* cost, const char* elec, const char* gas,
                        const char* water) {
    return std::vector<std::string>{life, "20", "20", disc, cost, "0.10", elec, "1.20", gas, "5.00", water};
  };
  const auto fault = [](const std::string& disc, const std::string& esc, const std::string& life) {
    return "the discount rate on line 31, " + disc + ", with the " + esc + ", over the economic life on line 28, " +
           life + ", would make a cost of $1 a year worth more than $1000 today, more than the cost analysis holds";
  };
  const struct {
    std::vector<std::string> texts;
    std::string fault;
  } cases[] = {
      {items("25", "0.07", "0.03", "0.02", "0.03", "0.03"), ""},
      {items("100", "-0.0352", "0", "0", "0", "0"), ""},
      {items("100", " -0.0353 ", "0", "0", "0", "0"),
       fault("\"-0.0353\"", "cost escalation on line 32, \"0\"", "\"100\"")},
      {items("100", "0.9295", "1", "1", "1", "1"), ""},
      {items("100", "0.9294", "1", "1", "1", "1"),
       fault("\"0.9294\"", "cost escalation on line 32, \"1\"", "\"100\"")},
      {items("100", "0.9294", "0", "0", "1", "0"), fault("\"0.9294\"", "gas escalation on line 36, \"1\"", "\"100\"")},
      {items("100", "1", "1", "1", "1", "1"), ""},
      {items("100", "0", "0", "0", "0", "1"), ""},  // the water escalation costs nothing there
      {items("25", "-0.99", "0.03", "0.02", "0.03", "0.03"),
       fault("\"-0.99\"", "cost escalation on line 32, \"0.03\"", "\"25\"")},
      {items("25", "-0.96", "-0.99", "0.02", "0.03", "0.03"),
       fault("\"-0.96\"", "electricity escalation on line 34, \"0.02\"", "\"25\"")},
      {items("25", "-0.5", "0.03", "0.02", "0.03", "0.03"),
       fault("\"-0.5\"", "cost escalation on line 32, \"0.03\"", "\"25\"")},
      {items("0", "-0.99", "1", "1", "1", "1"), ""},  // no life, no present worth
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.texts[0] + "/" + c.texts[3] + "/" + c.texts[4] + "/" + c.texts[6] + "/" + c.texts[8]);
    EXPECT_EQ(PresentWorthFault(c.texts, 28), c.fault);
  }
  // Where the window checks them, no line is named.
  EXPECT_EQ(PresentWorthFault(items("25", "-0.5", "0.03", "0.02", "0.03", "0.03"), 0),
            "the discount rate, \"-0.5\", with the cost escalation, \"0.03\", over the economic life, \"25\", would "
            "make a cost of $1 a year worth more than $1000 today, more than the cost analysis holds");
}

TEST(NumberLines, a_monthly_row_holds_twelve_numbers_in_six_columns_each_within_the_rows_range) {
  const std::string ip = "DB Ave   22.8    27  39.1  49.9  59.8  69.4  74.9  71.3  64.8  51.5  40.1  24.9";
  const std::string si = "DB Ave     .8    .7   5.9   5.8  15.6  22.9  22.6    23  19.6  10.4   3.3   2.2";
  const std::string solar = "SOLAR    9017 11413 16785 17251 22793 26177 24189 21577 18647 13276  8881  7484";
  const auto with = [](std::string row, std::size_t at, std::size_t n, const std::string& text) {
    return row.replace(at, n, text);
  };
  const struct {
    int row;
    std::string line;
    int unitSystem;
    std::string fault;
  } cases[] = {
      {0, ip, kIP, ""},
      {0, si, kSI, ""},
      {6, solar, kSI, ""},
      {0, with(ip, 19, 6, "     ."), kIP, "the dry-bulb mean for Mar on line 18, \".\", is not one number within its six columns 20 to 25"},
      {0, with(ip, 7, 0, std::string(40, ' ')), kIP,
       "the dry-bulb mean for Jan on line 18 is missing: the row's twelve numbers stand in six columns each from "
       "column 8"},
      {0, ip + "  21.5", kIP, "the dry-bulb mean row on line 18 holds \"21.5\" past column 79, where no month stands"},
      {6, with(solar, 49, 12, " 21577.1.2  "), kSI,
       "the solar radiation for Aug on line 18, \"21577.1.2\", is not one number within its six columns 50 to 55"},
      {0, with(si, 7, 6, " 1e400"), kSI,
       "the dry-bulb mean for Jan on line 18, \"1e400\", is not one number within its six columns 8 to 13"},
      // January's value may fill its six columns (the label stands before them); a later one that
      // fills them touches the one before it, and the statistics cut the row at its blanks.
      {0, with(ip, 6, 7, " 0022.8"), kIP, ""},
      {7, with(si, 6, 7, " 67.056"), kSI, ""},
      {0, with(ip, 13, 6, "0033.3"), kIP,
       "the dry-bulb mean for Jan on line 18, \"22.80033.3\", does not stand apart in its columns 8 to 13"},
      {0, with(ip, 19, 6, " 150.1"), kIP, "the dry-bulb mean for Mar on line 18 is 150.1, outside its range -100 to 150"},
      {0, with(si, 19, 6, "  65.5"), kSI, ""},
      // The range quoted is one that a later month's five columns hold; 65.56 C runs as 150 F.
      {0, with(si, 19, 6, " 65.56"), kSI, ""},
      {0, with(si, 19, 6, "  65.6"), kSI,
       "the dry-bulb mean for Mar on line 18 is 65.6, outside its range -73.3 to 65.56"},
      {0, with(si, 7, 6, "65.556"), kSI, ""},
      {0, with(si, 7, 6, "  65.6"), kSI,
       "the dry-bulb mean for Jan on line 18 is 65.6, outside its range -73.33 to 65.556"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(WeatherRowFault(c.row, c.line, c.unitSystem, " on line 18"), c.fault);
  }
}

// An SI elevation is converted to feet with the digits that bring it back as typed: 4572.1 m
// is 15000.3 ft, and the range quoted is the one applied. Above 15000 ft the run's
// straight-line station pressure no longer holds.
TEST(NumberLines, the_elevation_is_checked_as_the_run_file_holds_it) {
  const Case cases[] = {
      {"1649.9", kSI, ""},
      {"4572", kSI, ""},
      {"4572.01", kSI, "the station elevation is 4572.01, outside its range -609.6 to 4572"},
      {"4572.3", kSI, "the station elevation is 4572.3, outside its range -609.6 to 4572"},
      {"9144.3", kSI,
       "the station elevation is 9144.3, outside its range -609.6 to 4572"},
      {"1649900", kSI,
       "the station elevation is 1649900, outside its range -609.6 to 4572"},
      {"-609.6", kSI, ""},
      {"-609.7", kSI,
       "the station elevation is -609.7, outside its range -609.6 to 4572"},
      {"   659", kIP, ""},
      {" 15000", kIP, ""},
      {" 15001", kIP, "the station elevation is 15001, outside its range -2000 to 15000"},
      {"659000", kIP, "the station elevation is 659000, outside its range -2000 to 15000"},
      {"     .", kIP, "the station elevation, \".\", is not one number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ElevationFault(c.text, c.unitSystem, ""), c.fault);
  }
}

TEST(NumberLines, the_design_temperatures_are_three_numbers_within_the_temperature_range) {
  const Case cases[] = {
      {"  98.5  74.9 -10.8 ", kIP, ""},
      {"", kIP, ""},
      {std::string(40, ' ') + "98.5 74.9 -10.8", kIP, ""},
      {"98.5.5 74.9 -10.8", kIP, "the summer design dry bulb, \"98.5.5\", is not one number"},
      {"98.5 1e400 -10.8", kIP, "the summer design wet bulb, \"1e400\", is not one number"},
      {"98.5", kIP, "the design temperatures hold 1 value, not the three that a run reads"},
      {"98500 74.9 -10.8", kIP, "the summer design dry bulb is 98500, outside its range -100 to 150"},
      {" 39.3  18.3 -15.6 ", kSI, ""},
      {"65.6 18.3 -15.6", kSI,
       "the summer design dry bulb is 65.6, outside its range -73.3333 to 65.5556"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DesignTempsFault(c.text, c.unitSystem, ""), c.fault);
  }
}

// Every range that a refusal quotes can be typed where the value stands, and the check takes
// both of its bounds: in either unit system, for every number line that the writers convert
// (surfaces, types, zones, the project's head, the monthly rows, the economics).
TEST(NumberLines, each_quoted_range_is_typed_where_the_value_stands_and_its_bounds_are_taken) {
  // The bounds that a refusal of a value far outside quotes ("outside its range LO to HI").
  const auto quoted = [](const std::string& fault) -> std::pair<std::string, std::string> {
    const std::size_t at = fault.find("outside its range ");
    if (at == std::string::npos) return {"<" + fault + ">", ""};
    std::string span = fault.substr(at + 18);
    const std::size_t to = span.find(" to ");
    std::string hi = span.substr(to + 4);
    hi = hi.substr(0, hi.find(' '));
    return {span.substr(0, to), hi};
  };
  struct Quote {
    std::string line, lo, hi;
  };
  std::vector<Quote> quotes;
  for (const int units : {static_cast<int>(kIP), static_cast<int>(kSI)}) {
    const std::string u = units == kSI ? " SI" : " IP";
    const auto surface = [&](const surfacenumbers::Field& f, bool type) {
      const auto check = [&](const std::string& text) {
        return SurfaceNumberRefusal(f, text, units, "surface 1", type).text;
      };
      auto [lo, hi] = quoted(check("-999999999"));
      if (lo.find('<') == 0) std::tie(lo, hi) = quoted(check("9999999999"));
      // An SI cost: every value that its ten columns hold runs within the range.
      if (lo == "<>") return;
      EXPECT_EQ(check(lo), "") << f.name << u << " " << lo;
      EXPECT_EQ(check(hi), "") << f.name << u << " " << hi;
      quotes.push_back({std::string(f.name) + u, lo, hi});
    };
    for (const auto& f : surfacenumbers::kSurfaceFields) {
      if (f.converted) surface(f, false);
    }
    for (const auto& f : surfacenumbers::kWallFields) {
      if (f.converted) surface(f, true);
    }
    for (const auto& f : zonenumbers::kFields) {
      if (!f.converted) continue;
      const auto check = [&](const std::string& text) {
        std::array<std::string, kZoneFields + 1> fields;
        fields.fill("0");
        fields[static_cast<std::size_t>(zonenumbers::kHeatingField)] = "1";
        fields[static_cast<std::size_t>(f.field)] = text;
        const std::string message = ZoneNumbersRefusal(fields, units, "zone 1").text;
        return message.find(std::string(f.name)) == std::string::npos ? std::string() : message;
      };
      auto [lo, hi] = quoted(check("-999999999"));
      if (lo.find('<') == 0) std::tie(lo, hi) = quoted(check("9999999999"));
      if (lo == "<>") continue;  // an SI cost, as above
      EXPECT_EQ(check(lo), "") << f.name << u << " " << lo;
      EXPECT_EQ(check(hi), "") << f.name << u << " " << hi;
      EXPECT_TRUE(numbers::PlainNumberOf(lo) && numbers::PlainNumberOf(hi)) << lo << " " << hi;
      quotes.push_back({std::string(f.name) + u, lo, hi});
    }
    for (const std::size_t item : {std::size_t{8}, std::size_t{9}}) {
      const auto check = [&](const std::string& text) {
        std::vector<std::string> texts(14, "0");
        texts[7] = "0";
        texts[8] = "1000";
        texts[10] = "5";
        texts[item] = text;
        return ProjectItemsFault(texts, units, 0);
      };
      auto [lo, hi] = quoted(check("-99999999"));
      if (lo.find('<') == 0) std::tie(lo, hi) = quoted(check("9999999999"));
      if (lo == "<>") continue;  // an SI cost, as above
      EXPECT_EQ(check(lo), "") << item << u << " " << lo;
      EXPECT_EQ(check(hi), "") << item << u << " " << hi;
      EXPECT_TRUE(numbers::PlainNumberOf(lo) && numbers::PlainNumberOf(hi)) << lo << " " << hi;
      quotes.push_back({"project item " + std::to_string(item) + u, lo, hi});
    }
    for (int row = 0; row < 8; ++row) {
      for (const std::size_t month : {std::size_t{1}, std::size_t{2}}) {
        const auto check = [&](const std::string& text) {
          std::string line = "DB Ave ";
          for (std::size_t mo = 1; mo <= 12; ++mo) line += mo == month ? RightAlign(text, 6) : "     1";
          return WeatherRowFault(row, line, units, "");
        };
        auto [lo, hi] = quoted(check("-9999"));
        if (lo.find('<') == 0) std::tie(lo, hi) = quoted(check("99999"));
        EXPECT_EQ(check(lo), "") << row << u << " " << month << " " << lo;
        EXPECT_EQ(check(hi), "") << row << u << " " << month << " " << hi;
        quotes.push_back({std::string(projectnumbers::kRowNames[static_cast<std::size_t>(row)]) + u + " month " +
                              std::to_string(month),
                          lo, hi});
      }
    }
    for (const int item : {7, 9}) {
      auto [lo, hi] = quoted(EconomicsFault(item, "-1", units, ""));
      EXPECT_EQ(EconomicsFault(item, lo, units, ""), "") << item << u << " " << lo;
      EXPECT_EQ(EconomicsFault(item, hi, units, ""), "") << item << u << " " << hi;
      quotes.push_back({"economics " + std::to_string(item) + u, lo, hi});
    }
  }
  // Every converted line of both unit systems is covered, in SI units as typed.
  EXPECT_EQ(quotes.size(), 2u * (6 + 9 + 2 + 16 + 2) - 3u);
}

}  // namespace
}  // namespace kalvano::model
