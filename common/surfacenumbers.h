// The number lines of a zone's surfaces and of the wall/roof and window types in a project
// file, read alike by every reader: the engine, which reads columns 11 to 20 of each, the
// project reader and the windows where they are typed (the zone window's surface table, the
// type tables), which read the whole text. Each is one plain number within those columns
// (numbers::PlainNumberOf), a whole one where the stored value is a whole number, and lies
// within its range. An SI value is checked as typed: its inch-pound value, the exact product
// of the two, must lie within the range that the engine holds the written value to.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/databases.h"
#include "common/plainnumber.h"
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
// what a message calls it, its range, the inch-pound value of one unit of its SI value (1 for
// a value without units) and the decimals that the run files hold the converted value to, its
// unit as a message writes it in either system, and whether it is a whole number.
struct Field {
  std::size_t index;
  std::string_view name;
  Bounds range;
  double ipPerSi;
  int ipDecimals;
  std::string_view ipUnit, siUnit;
  bool whole;
};

inline constexpr std::array<Field, 12> kSurfaceFields{{
    {0, "wall ID", kTypeId, 1, 0, "", "", true},
    {1, "wall area", zonenumbers::kArea, 10.76391, 1, " sq ft", " m2", false},
    {2, "orientation", kOrientation, 1, 0, " degrees", " degrees", true},
    {3, "surface exposure", kExposure, 1, 0, "", "", true},
    {5, "window ID", kTypeId, 1, 0, "", "", true},
    {6, "window area", zonenumbers::kArea, 10.76391, 1, " sq ft", " m2", false},
    {7, "slope", kSlope, 1, 0, " degrees", " degrees", false},
    {9, "venetian blind", kBlind, 1, 0, "", "", true},
    {10, "diffuse transmittance", kDiffuse, 1, 0, "", "", false},
    {11, "sill height", zonenumbers::kHeight, 3.28084, 1, " ft", " m", false},
    {12, "window height", zonenumbers::kHeight, 3.28084, 1, " ft", " m", false},
    {13, "ground reflectance", kFraction, 1, 0, "", "", false},
}};
inline constexpr std::size_t kWindowArea = 6;

inline constexpr std::array<Field, 5> kWallFields{{
    {2, "U-factor", kUFactor, 0.1761102, 3, " Btu/hr-sqft-F", " W/m2-K", false},
    {3, "solar absorptance", kFraction, 1, 0, "", "", false},
    {4, "time lag", kTimeLag, 1, 0, " hours", " hours", false},
    {5, "decrement factor", kFraction, 1, 0, "", "", false},
    {6, "insulation cost", zonenumbers::kCost, 1 / 10.76391, 2, " $/sqft", " $/m2", false},
}};
inline constexpr std::array<Field, 5> kWindowFields{{
    {2, "U-factor", kUFactor, 0.1761102, 3, " Btu/hr-sqft-F", " W/m2-K", false},
    {3, "S.H.G.C.", kFraction, 1, 0, "", "", false},
    {4, "emissivity", kFraction, 1, 0, "", "", false},
    {5, "daylight transmittance", kFraction, 1, 0, "", "", false},
    {6, "insulation cost", zonenumbers::kCost, 1 / 10.76391, 2, " $/sqft", " $/m2", false},
}};

namespace detail {
inline std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') + 1 - first));
}
// A converted bound as a message shows it: to seven significant digits, as the values it
// parts are typed (929030.4 m2, not 929030.4359661128).
inline double Shown(double bound) {
  if (bound == 0) return 0;
  const double scale = std::pow(10.0, 6 - static_cast<int>(std::floor(std::log10(std::fabs(bound)))));
  return std::round(bound * scale) / scale;
}
}  // namespace detail

// Whether `v`, the number of field `f` in SI units when `si`, lies within its range as the
// engine reads it: in SI, converted and rounded as the run files hold it. A window area of 1 or
// less is a fraction of the wall, which no conversion changes.
inline bool InRange(const Field& f, double v, bool si) {
  const bool fraction = f.index == kWindowArea && v > 0 && v <= 1;
  double ip = v;
  if (si && !fraction && f.ipPerSi != 1) {
    const double scale = std::pow(10.0, f.ipDecimals);
    ip = std::floor(v * f.ipPerSi * scale + 0.5) / scale;
  }
  const float single = static_cast<float>(ip);  // as the engine holds it
  return single >= f.range.lo && single <= f.range.hi;
}

// What is wrong with `text`, the text of field `f` (from column 11 of its line, or as a window
// shows it) of `entry` ("surface 3 of zone 11", "wall type 8"), in SI units when `si`: nothing
// for one plain number within its range.
inline databases::Refusal CheckField(const Field& f, std::string_view text, bool si, std::string_view entry) {
  const std::optional<double> v = numbers::PlainNumberOf(text, f.whole);
  if (!v) return databases::detail::NotOneNumber(f.name, entry, text, f.whole);
  if (InRange(f, *v, si)) return {};
  const double scale = si ? f.ipPerSi : 1;
  const std::string_view unit = si ? f.siUnit : f.ipUnit;
  const databases::Range r{detail::Shown(f.range.lo / scale), detail::Shown(f.range.hi / scale), f.name, unit};
  return databases::detail::Make(databases::Fault::kRange,
                                 "the " + std::string(f.name) + " of " + std::string(entry) + " (\"" +
                                     detail::Trimmed(text) + "\") is outside its range " + databases::SpanText(r));
}

// The first of the number lines `fields` whose text in `texts` (indexed by a Field's index) is
// refused, named for `entry`; none when all of them are read alike and lie within their ranges.
template <std::size_t N, class Texts>
databases::Refusal Check(const std::array<Field, N>& fields, const Texts& texts, bool si, std::string_view entry) {
  for (const Field& f : fields) {
    if (databases::Refusal r = CheckField(f, std::string_view(texts[f.index]), si, entry)) return r;
  }
  return {};
}

}  // namespace kalvano::surfacenumbers
