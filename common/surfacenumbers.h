// The number lines of a zone's surfaces and of the wall/roof and window types in a project
// file, read alike by every reader: the engine, which reads columns 11 to 20 of each, the
// project reader and the windows where they are typed (the zone window's surface table, the
// type tables), which read the whole text. Each is one plain number within those columns
// (numbers::PlainNumberOf), a whole one where the stored value is a whole number, and lies
// within its range; the front-end's check of them is model::SurfaceNumberRefusal.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "common/zonenumbers.h"

namespace kalvano::surfacenumbers {

using zonenumbers::Bounds;

// The ranges, in inch-pound units as the engine reads them.
// A type I.D.: the type tables hold the I.D.s 0 to 50. A surface's I.D. that no type bears
// (a window I.D. of 0 is no window) is the engine's to report.
inline constexpr Bounds kTypeId{0, 50};
// Orientation from north, degrees: once round either way of the building's own orientation.
inline constexpr Bounds kOrientation{-360, 720};
// The surface exposure codes: 1 to 7, from an outside wall to a floor on the ground, and 71 to
// 76, the inner part of a floor on the ground, which the sketch writes.
inline constexpr Bounds kExposure{1, 76};
// A slope is the tilt from the horizontal: 0 faces the sky, 90 is a wall, 180 faces the ground.
inline constexpr Bounds kSlope{0, 180};
// The venetian-blind column holds 0 (none), 1 (a blind) or 5 (a light shelf).
inline constexpr Bounds kBlind{0, 5};
// The diffuse transmittance of a shade (a fraction), or a light shelf's depth in its place.
inline constexpr Bounds kDiffuse{0, 1000};
// Fractions of the incident sun or light: absorptance, reflectance, heat gain, transmittance,
// emissivity, decrement factor.
inline constexpr Bounds kFraction{0, 1};
// The wall's time lag, rounded to whole hours, is within a day (24.49 rounds to 24).
inline constexpr Bounds kTimeLag{0, 24.49};
// A U-factor in Btu/hr-sqft-F: from a super-insulated wall (R-1000) to a bare metal sheet
// with its air films taken away (about 10).
inline constexpr Bounds kUFactor{0.001, 10};

// One number line: its place (the index of the value in a surface's 14, or of a type's 7),
// what a message calls it, its range, whether an SI project holds it in SI units (the writers
// convert it), its unit as a message writes it in either system, and whether it is a whole
// number.
struct Field {
  std::size_t index;
  std::string_view name;
  Bounds range;
  bool converted;
  std::string_view ipUnit, siUnit;
  bool whole;
};

inline constexpr std::array<Field, 12> kSurfaceFields{{
    {0, "wall ID", kTypeId, false, "", "", true},
    {1, "wall area", zonenumbers::kArea, true, " sq ft", " m2", false},
    {2, "orientation", kOrientation, false, " degrees", " degrees", true},
    {3, "surface exposure", kExposure, false, "", "", true},
    {5, "window ID", kTypeId, false, "", "", true},
    {6, "window area", zonenumbers::kArea, true, " sq ft", " m2", false},
    {7, "slope", kSlope, false, " degrees", " degrees", false},
    {9, "venetian blind", kBlind, false, "", "", true},
    {10, "diffuse transmittance", kDiffuse, false, "", "", false},
    {11, "sill height", zonenumbers::kHeight, true, " ft", " m", false},
    {12, "window height", zonenumbers::kHeight, true, " ft", " m", false},
    {13, "ground reflectance", kFraction, false, "", "", false},
}};
inline constexpr std::size_t kWindowArea = 6;

// A window area of more than 0 and at most 1 is a fraction of its wall, in whichever units the
// project holds its areas: so every reader of a project and the engine take it. A window meant
// as an area of 1 or less is held as the fraction of its wall that gives it.
constexpr bool IsWallFraction(double windowArea) { return windowArea > 0 && windowArea <= 1; }

inline constexpr std::array<Field, 5> kWallFields{{
    {2, "U-factor", kUFactor, true, " Btu/hr-sqft-F", " W/m2-K", false},
    {3, "solar absorptance", kFraction, false, "", "", false},
    {4, "time lag", kTimeLag, false, " hours", " hours", false},
    {5, "decrement factor", kFraction, false, "", "", false},
    {6, "insulation cost", zonenumbers::kCost, true, " $/sqft", " $/m2", false},
}};
inline constexpr std::array<Field, 5> kWindowFields{{
    {2, "U-factor", kUFactor, true, " Btu/hr-sqft-F", " W/m2-K", false},
    {3, "S.H.G.C.", kFraction, false, "", "", false},
    {4, "emissivity", kFraction, false, "", "", false},
    {5, "daylight transmittance", kFraction, false, "", "", false},
    {6, "insulation cost", zonenumbers::kCost, true, " $/sqft", " $/m2", false},
}};

}  // namespace kalvano::surfacenumbers
