// The one reading of a profile row: what the engine's scan reads in columns 1-132, and whether
// it reads every value as it stands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/profilerow.h"

namespace kalvano::profilerow {
namespace {

// `n` values `value`, each `width` columns wide (right-aligned).
std::string Row(int n, const std::string& value, std::size_t width = 4) {
  std::string row;
  for (int i = 0; i < n; ++i) row += std::string(width > value.size() ? width - value.size() : 0, ' ') + value;
  return row;
}

struct RowCase {
  const char* name;
  std::string row;
  bool percent;
  Fault fault;
  int values;  // values as they stand
  int misfit;  // the value not read as it stands, 0 for none
  bool past;   // that value runs past column 132
  int hour;    // the hour of a percentage outside 0 to 100
};

TEST(ProfileRow, each_row_is_read_as_the_scan_reads_it_and_checked) {
  const std::string sample = "   0   0   0   0   0   0  10  20  95  95  95  95  50  95  95  95  95  30  10  10  10  10   5   5";
  std::string nineFifty = sample;
  nineFifty.replace(32, 4, " 950");
  std::string point = Row(24, "1");
  point.replace(35, 1, ".");
  const std::vector<RowCase> cases{
      {"the sample's occupancy", sample, true, Fault::None, 24, 0, false, 0},
      {"fractions", Row(24, ".95"), true, Fault::None, 24, 0, false, 0},
      {"100 is the most", Row(24, "100"), true, Fault::None, 24, 0, false, 0},
      {"24 values in 132 columns", std::string(12, ' ') + Row(24, "100", 5), true, Fault::None, 24, 0, false, 0},
      {"six columns each run past column 132", Row(24, "100", 6), true, Fault::Misfit, 24, 23, true, 0},
      {"the 24th value ends in column 133", std::string(13, ' ') + Row(24, "100", 5), true, Fault::Misfit, 24, 24, true, 0},
      {"a lone point", point, true, Fault::Misfit, 24, 9, false, 0},
      {"two points", Row(23, "1") + " 1.2.3", true, Fault::Misfit, 24, 24, false, 0},
      {"a sign after a sign", Row(23, "70") + " 5+-3", false, Fault::Misfit, 25, 25, false, 0},
      {"a sign at the end", Row(23, "70") + " 5-", false, Fault::Misfit, 25, 25, false, 0},
      {"a letter", Row(23, "1") + " 1x", true, Fault::Misfit, 24, 24, false, 0},
      {"a comma", Row(23, "1") + " 1,5", true, Fault::Misfit, 24, 24, false, 0},
      {"a quote", Row(23, "1") + " '1'", true, Fault::Misfit, 24, 24, false, 0},
      {"values that touch at a sign are two", Row(22, "70") + " 60-100", false, Fault::None, 24, 0, false, 0},
      {"a tab is a blank to the scan", Row(23, "1") + "\t1", true, Fault::None, 24, 0, false, 0},
      {"12 values", Row(12, "1"), true, Fault::Count, 12, 0, false, 0},
      {"25 values", Row(25, "1"), true, Fault::Count, 25, 0, false, 0},
      {"40 values: the scan keeps 32, the count is all", Row(40, "1", 2), true, Fault::Count, 40, 0, false, 0},
      {"empty", "", true, Fault::Count, 0, 0, false, 0},
      {"950 at 9 a.m.", nineFifty, true, Fault::Percent, 24, 0, false, 9},
      {"100.5", Row(23, "50") + " 100.5", true, Fault::Percent, 24, 0, false, 24},
      {"a negative percentage", "-1" + Row(23, "50"), true, Fault::Percent, 24, 0, false, 1},
      {"a set point keeps its own range", Row(24, "950"), false, Fault::None, 24, 0, false, 0},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Check check = Checked(c.row, c.percent);
    EXPECT_EQ(check.fault, c.fault);
    EXPECT_EQ(check.reading.values, c.values);
    EXPECT_EQ(check.reading.misfit, c.misfit);
    EXPECT_EQ(check.reading.pastColumns, c.past);
    EXPECT_EQ(check.hour, c.hour);
  }
}

TEST(ProfileRow, the_misfit_names_the_word_that_holds_it) {
  const std::string row = Row(23, "70") + " 5+-3";
  const Reading r = Read(row);
  EXPECT_EQ(r.misfitWord, "5+-3");
  EXPECT_EQ(r.text[23], "5");
  EXPECT_EQ(r.text[24], "+-3");
  const Reading touching = Read("60-100 -12.2-12.2");
  ASSERT_TRUE(touching.asWritten());
  ASSERT_EQ(touching.values, 4);
  EXPECT_EQ(touching.text[1], "-100");
  EXPECT_EQ(touching.text[3], "-12.2");
  EXPECT_FLOAT_EQ(static_cast<float>(touching.value[3]), -12.2f);
  // Set points in degrees C, which no scan reads as they stand, may be of any width.
  const std::string cold = Row(24, "-73.3", 6);
  EXPECT_EQ(Checked(cold, false).fault, Fault::Misfit);
  EXPECT_EQ(Checked(cold, false, kAnyWidth).fault, Fault::None);
  EXPECT_EQ(Checked(Row(25, "-73.3", 6), false, kAnyWidth).fault, Fault::Count);
}

// Whatever a row holds: when every value is read as it stands, the scan reads exactly those
// values, each the number its text shows.
TEST(ProfileRow, a_row_read_as_it_stands_is_the_scans_reading_value_by_value) {
  std::mt19937 random(67);
  const std::string alphabet = "0123456789.-+   x";
  int asWritten = 0;
  for (int trial = 0; trial < 20000; ++trial) {
    std::string row(static_cast<std::size_t>(random() % 150), ' ');
    for (char& c : row) c = alphabet[random() % alphabet.size()];
    const Reading r = Read(row);
    if (!r.asWritten()) continue;
    ++asWritten;
    int scanned = 0;
    freescan::Scan(row, [&scanned](double) { ++scanned; }, [](std::string_view) {});
    ASSERT_EQ(scanned, std::min(r.values, freescan::kMaxNumbers)) << '"' << row << '"';
    for (int k = 0; k < scanned; ++k) {
      const std::string text(r.text[static_cast<std::size_t>(k)]);
      const float expected = std::strtof(text.c_str(), nullptr);
      EXPECT_NEAR(r.value[static_cast<std::size_t>(k)], expected, 1e-6 * std::max(1.0f, std::fabs(expected)))
          << '"' << row << "\" value " << k + 1;
    }
  }
  EXPECT_GT(asWritten, 1000);
}

// A use profile's row is in percent when any of its 24 values is above 1, and then every value
// of it is divided by 100; a row whose values are all 1 or below holds fractions.
TEST(ProfileRow, a_row_is_in_percent_when_any_value_is_above_1) {
  const std::string sample = "   5   5   5   5   5  10  10  30  90  90  90  90  80  90  90  90  90  50  30  30  20  20  10   5";
  const struct {
    const char* name;
    std::string row;
    bool inPercent;
    int hour;         // an hour to look at
    double fraction;  // its value as the fraction the run takes
  } cases[] = {
      {"the sample's lighting", sample, true, 1, 0.05},
      {"night hours typed 1", "   1   1   1   1   1" + sample.substr(20), true, 1, 0.01},
      {"night hours typed 0.5", " 0.5 0.5 0.5 0.5 0.5" + sample.substr(20), true, 3, 0.005},
      {"a 100 among 1s", Row(23, "1") + " 100", true, 5, 0.01},
      {"a lone 1.5 makes the 1s percent", "1.5" + Row(23, "1"), true, 24, 0.01},
      {"every value 1", Row(24, "1"), false, 7, 1},
      {"fractions", Row(12, ".05") + Row(12, ".9"), false, 13, 0.9},
      {"every value 0", Row(24, "0"), false, 1, 0},
      {"1 as the engine holds it", "1.00000001" + Row(23, ".5"), false, 2, 0.5},
      {"1.0000001 is above 1", "1.0000001" + Row(23, ".5"), true, 2, 0.005},
      {"a 25th value above 1 counts for no hour", Row(24, ".5") + "  50", false, 24, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Reading r = Read(c.row);
    ASSERT_TRUE(r.asWritten());
    EXPECT_EQ(InPercent(r), c.inPercent);
    EXPECT_FLOAT_EQ(static_cast<float>(Fraction(r.value[static_cast<std::size_t>(c.hour - 1)], InPercent(r))),
                    static_cast<float>(c.fraction));
  }
}

}  // namespace
}  // namespace kalvano::profilerow
