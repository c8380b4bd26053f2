// One profile row of the project file read as the engine reads it: its free-format scan over
// columns 1-132 (freescan.h). The engine, the project reader, the profile library reader and
// the profile editors all take a row's values, its count and its faults from here, so that a
// row the editors take is one the engine reads as it was typed. Allocates nothing.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "common/freescan.h"

namespace kalvano::profilerow {

inline constexpr int kHours = 24;

// The values of a use profile (occupancy, hot water, ventilation, lighting) lie within 0 to 100.
// A row is read whole, either in percent or in fractions (InPercent): a row with any value
// above 1 is in percent, and every value of it is divided by 100 (a 1 in it is 1 %); a row
// whose values are all 1 or below holds fractions of 1.
inline constexpr double kPercentLow = 0;
inline constexpr double kPercentHigh = 100;
inline bool IsPercent(double v) { return v >= kPercentLow && v <= kPercentHigh; }

struct Reading {
  // The numbers that the scan reads in columns 1-132, at most 32, in order: in a row read as
  // written, value[k] is the number of text[k].
  std::array<double, freescan::kMaxNumbers> value{};
  // The values as they stand: the row's blank-separated words, each split before a sign that
  // follows a digit or a point, as the scan splits it ("60-100" stands for 60 and -100), and
  // the first 32 of their texts. `values` is the row's count for every reader.
  int values = 0;
  std::array<std::string_view, freescan::kMaxNumbers> text{};
  // The first value that the scan does not read as the number it shows, 1 for the first, or 0:
  // one that is no number (a lone point or sign, a second point, a sign after a sign, a letter),
  // or one that runs past column 132, whose rest the scan never sees. `misfitWord` is the
  // blank-separated word that holds it.
  int misfit = 0;
  bool pastColumns = false;
  std::string_view misfitWord;

  // Every value is read as it stands, so that value[k] is the number of text[k].
  bool asWritten() const { return misfit == 0; }
};

namespace detail {

inline bool IsSeparator(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u <= ' ' || u > '~';
}

inline bool IsSign(char c) { return c == '-' || c == '+'; }

}  // namespace detail

// The use-profile row `r` is in percent: one of its values, of its first 24, is above 1 as the
// engine holds it (in single precision, where 1.00000001 is 1).
inline bool InPercent(const Reading& r) {
  const int n = r.values < kHours ? r.values : kHours;
  for (int k = 0; k < n; ++k) {
    if (static_cast<float>(r.value[static_cast<std::size_t>(k)]) > 1.0f) return true;
  }
  return false;
}

// Value `v` of a use-profile row as the fraction that it stands for: a row in percent
// (InPercent) is divided by 100, a row of fractions is taken as it is.
inline double Fraction(double v, bool inPercent) { return inPercent ? v / 100.0 : v; }

// Columns for a row that no scan reads as it stands: a project's set points in degrees C, which
// its run files hold converted value by value.
inline constexpr std::size_t kAnyWidth = std::string_view::npos;

// `row` read by the scan; a value counts as past the columns when it ends beyond `columns`.
// The reading's texts are views into `row`, which must outlive them.
inline Reading Read(std::string_view row, std::size_t columns = freescan::kColumns) {
  Reading r;
  std::size_t numbers = 0;
  freescan::Scan(row, [&r, &numbers](double v) { r.value[numbers++] = v; }, [](std::string_view) {});
  const auto add = [&r, row, columns](std::size_t from, std::size_t to, bool number, std::string_view word) {
    if (r.values < freescan::kMaxNumbers) r.text[static_cast<std::size_t>(r.values)] = row.substr(from, to - from);
    ++r.values;
    const bool past = to > columns;
    if (r.misfit == 0 && (past || !number)) {
      r.misfit = r.values;
      r.pastColumns = number && past;
      r.misfitWord = word;
    }
  };
  for (std::size_t i = 0; i < row.size();) {
    while (i < row.size() && detail::IsSeparator(row[i])) ++i;
    const std::size_t start = i;
    while (i < row.size() && !detail::IsSeparator(row[i])) ++i;
    const std::string_view word = row.substr(start, i - start);
    // A sign, digits with at most one point among or around them, and either the word's end
    // or the sign of the next value.
    for (std::size_t p = start; p < i;) {
      std::size_t q = detail::IsSign(row[p]) ? p + 1 : p;
      int digits = 0, points = 0;
      for (; q < i && ((row[q] >= '0' && row[q] <= '9') || row[q] == '.'); ++q) {
        if (row[q] == '.') ++points; else ++digits;
      }
      const bool number = digits > 0 && points <= 1 && (q == i || detail::IsSign(row[q]));
      add(p, number ? q : i, number, word);
      p = number ? q : i;
    }
  }
  return r;
}

// What keeps a row from being a profile of 24 values as typed: nothing; a value the scan reads
// otherwise (Misfit, see Reading::misfit); other than 24 values (Count); or, for a use profile
// (`percent`), a value outside 0 to 100 (Percent: `hour` is its hour).
enum class Fault { None, Misfit, Count, Percent };
struct Check {
  Fault fault = Fault::None;
  int hour = 0;
  Reading reading;
};

inline Check Checked(std::string_view row, bool percent, std::size_t columns = freescan::kColumns) {
  Check c;
  c.reading = Read(row, columns);
  const Reading& r = c.reading;
  if (!r.asWritten()) {
    c.fault = Fault::Misfit;
  } else if (r.values != kHours) {
    c.fault = Fault::Count;
  } else if (percent) {
    for (int h = 1; h <= kHours; ++h) {
      if (IsPercent(r.value[static_cast<std::size_t>(h - 1)])) continue;
      c.fault = Fault::Percent;
      c.hour = h;
      break;
    }
  }
  return c;
}

}  // namespace kalvano::profilerow
