// The number lines of a zone in a project file (its fields 3 to 30, but for the outdoor air's
// code and rate and the three switches), read alike by every reader: the engine, which reads
// columns 11 to 20 of each, the project reader and the zone window, which read the whole text.
// Each is one plain number within those columns (numbers::PlainNumberOf), a whole one where
// the engine reads a whole number, and lies within the range that the engine holds it to; the
// front-end's check of them is model::ZoneNumbersRefusal.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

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
inline constexpr Bounds kHeatingTypes{1, 3};         // gas, electric resistance, heat pump

// One number line of a zone: its field, what a message calls it, its range, whether an SI
// project holds it in SI units (the writers convert it), and whether the engine reads it as a
// whole number.
struct Field {
  int field;
  std::string_view name;
  Bounds range;
  bool converted;
  bool whole;
};

inline constexpr std::array<Field, 22> kFields{{
    {3, "floor area", kArea, true, false},
    {4, "internal mass", kInternalMass, true, false},
    {5, "number of people", kPeople, false, false},
    {6, "occupancy profile", kWhole16, false, true},
    {7, "hot water use", kHotWater, true, false},
    {8, "hot water profile", kWhole16, false, true},
    {10, "ventilation profile", kWhole16, false, true},
    {11, "lighting type", kWhole16, false, true},
    {12, "lighting cost", kCost, true, false},
    {13, "lighting load", kLoadPerArea, true, false},
    {14, "equipment load", kLoadPerArea, true, false},
    {15, "lighting profile", kWhole16, false, true},
    {16, "summer occupied temperature profile", kWhole16, false, true},
    {17, "winter occupied temperature profile", kWhole16, false, true},
    {18, "summer unoccupied temperature profile", kWhole16, false, true},
    {19, "winter unoccupied temperature profile", kWhole16, false, true},
    {20, "cooling type", kWhole16, false, true},
    {21, "heating type", kWhole16, false, true},
    {22, "natural ventilation rate", kNaturalVentilation, true, false},
    {23, "infiltration rate", kInfiltration, false, false},
    {24, "daylighting depth", kHeight, true, false},
    {25, "target illuminance", kIlluminance, true, false},
}};
inline constexpr int kFloorAreaField = 3;
inline constexpr int kHeatingField = 21;
inline constexpr int kFirstSystemField = 26;  // static pressure .. maintenance cost: databases.h
inline constexpr int kHeatingCop = 2;         // the heating COP among them

// Whether a zone's heating type `heating` is refused: it is none of the heating types, and
// the zone needs one, as it is kept (it has a floor area) or gives a heating COP of its own,
// whose range the heating type decides.
inline bool NeedsHeatingType(int heating, double floorArea, double heatingCop) {
  return (heating < kHeatingTypes.lo || heating > kHeatingTypes.hi) && (floorArea != 0 || heatingCop != 0);
}

}  // namespace kalvano::zonenumbers
