// The number lines of a zone in a project file (its fields 3 to 30, but for the outdoor air's
// code and rate and the three switches), read alike by every reader: the engine, which reads
// columns 11 to 20 of each, the project reader and the zone window, which read the whole text.
// Each is one plain number within those columns (numbers::PlainNumberOf), a whole one where
// the engine reads a whole number, and lies within the range that the engine holds it to.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/databases.h"
#include "common/plainnumber.h"

namespace kalvano::zonenumbers {

// The ranges, in inch-pound units as the engine reads them (an SI project's run file holds
// its values converted). The engine states them in its own words.
struct Bounds {
  double lo, hi;
};
inline constexpr Bounds kArea{0, 1e7};               // sq ft
inline constexpr Bounds kHeight{0, 1000};            // ft
inline constexpr Bounds kCost{-1e9, 1e9};            // $
inline constexpr Bounds kInternalMass{0, 10000};     // lb/sqft
inline constexpr Bounds kPeople{0, 1e6};             // people
inline constexpr Bounds kHotWater{0, 10000};         // gallons per person
inline constexpr Bounds kLoadPerArea{0, 1000};       // W/sqft
inline constexpr Bounds kNaturalVentilation{0, 1000};  // cfm/sqft
inline constexpr Bounds kInfiltration{0, 100};       // air changes per hour
inline constexpr Bounds kIlluminance{0, 10000};      // fc
inline constexpr Bounds kWhole16{INT16_MIN, INT16_MAX};  // a whole number the engine holds in 16 bits

// One number line of a zone: its field, what a message calls it, its range, the inch-pound
// value of one unit of its SI value (1 for a value without units), and whether the engine
// reads it as a whole number.
struct Field {
  int field;
  std::string_view name;
  Bounds range;
  double ipPerSi;
  bool whole;
};

inline constexpr std::array<Field, 22> kFields{{
    {3, "floor area", kArea, 10.76391, false},
    {4, "internal mass", kInternalMass, 0.2048161, false},
    {5, "number of people", kPeople, 1, false},
    {6, "occupancy profile", kWhole16, 1, true},
    {7, "hot water use", kHotWater, 0.264172, false},
    {8, "hot water profile", kWhole16, 1, true},
    {10, "ventilation profile", kWhole16, 1, true},
    {11, "lighting type", kWhole16, 1, true},
    {12, "lighting cost", kCost, 1 / 10.76391, false},
    {13, "lighting load", kLoadPerArea, 1 / 10.76391, false},
    {14, "equipment load", kLoadPerArea, 1 / 10.76391, false},
    {15, "lighting profile", kWhole16, 1, true},
    {16, "summer occupied temperature profile", kWhole16, 1, true},
    {17, "winter occupied temperature profile", kWhole16, 1, true},
    {18, "summer unoccupied temperature profile", kWhole16, 1, true},
    {19, "winter unoccupied temperature profile", kWhole16, 1, true},
    {20, "cooling type", kWhole16, 1, true},
    {21, "heating type", kWhole16, 1, true},
    {22, "natural ventilation rate", kNaturalVentilation, 1 / 5.0799972, false},
    {23, "infiltration rate", kInfiltration, 1, false},
    {24, "daylighting depth", kHeight, 3.28084, false},
    {25, "target illuminance", kIlluminance, 0.09290304, false},
}};
inline constexpr int kHeatingField = 21;
inline constexpr int kFirstSystemField = 26;  // static pressure .. maintenance cost: databases.h

// The bound of an SI range: the inch-pound bound `ip` in SI units (`ipPerSi` inch-pound units
// to one SI unit), to seven significant digits, rounded towards the inside of the range
// (downwards for the `upper` bound). A value typed within it converts within the engine's
// range, also at the bound: the writer rounds its conversion to decimals of a whole bound.
inline double SiBound(double ip, double ipPerSi, bool upper) {
  const double x = ip / ipPerSi;
  if (x == 0) return 0;
  const int digits = 7 - 1 - static_cast<int>(std::floor(std::log10(std::fabs(x))));
  // A bound that the conversion meets to the last bit or so is that bound (1e9 $ per sq ft
  // is 10763910000 $ per m², not a bit below).
  const auto inward = [upper](double y) {
    const double near = std::round(y);
    if (std::fabs(y - near) <= 1e-9 * std::fabs(y)) return near;
    return upper ? std::floor(y) : std::ceil(y);
  };
  if (digits >= 0) {
    const double scale = std::pow(10.0, digits);
    return inward(x * scale) / scale;
  }
  const double scale = std::pow(10.0, -digits);
  return inward(x / scale) * scale;
}

// The range of field `f` as it is checked: in an SI project, its SI bounds (SiBound) for a
// value that the run files hold converted; the engine's inch-pound range otherwise.
inline databases::Range RangeOf(const Field& f, bool si) {
  if (!si || f.ipPerSi == 1) return {f.range.lo, f.range.hi, f.name, ""};
  return {SiBound(f.range.lo, f.ipPerSi, false), SiBound(f.range.hi, f.ipPerSi, true), f.name, ""};
}

// The first of a zone's number lines that its readers would not read alike, or that lies
// outside its range, named for `entry` ("zone 11"): `fields[f]` is the text of field f (from
// column 11 of its line, or as the zone window shows it), in SI units when `si`. The zone's own
// system values (fields 26 to 30) are checked last, by databases::CheckZoneTexts.
template <class Fields>
databases::Refusal CheckZone(const Fields& fields, bool si, std::string_view entry) {
  for (const Field& f : kFields) {
    const std::string_view text = fields[static_cast<std::size_t>(f.field)];
    const std::optional<double> v = numbers::PlainNumberOf(text, f.whole);
    if (!v) return databases::detail::NotOneNumber(f.name, entry, text, f.whole);
    const databases::Range r = RangeOf(f, si);
    // A value that the run files hold as typed, as the engine holds it: a single-precision
    // value. One that they hold converted, as typed: exactly within its SI range.
    const float single = static_cast<float>(*v);
    const bool converted = si && f.ipPerSi != 1;
    if (converted ? !(*v >= r.lo && *v <= r.hi) : !(single >= r.lo && single <= r.hi)) {
      return databases::detail::OutOfRange(r, entry, *v);
    }
  }
  const auto at = [&](int k) { return std::string_view(fields[static_cast<std::size_t>(kFirstSystemField + k)]); };
  const int heating = static_cast<int>(*numbers::PlainNumberOf(fields[kHeatingField], true));
  return databases::CheckZoneTexts(heating, {at(0), at(1), at(2), at(3), at(4)}, si, entry);
}

}  // namespace kalvano::zonenumbers
