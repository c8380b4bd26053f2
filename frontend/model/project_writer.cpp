#include "common/projectnumbers.h"
#include "common/sketchzones.h"
#include "common/stationrange.h"
#include "common/surfacenumbers.h"
#include "common/zonenumbers.h"
#include "frontend/model/helpers.h"
#include "frontend/model/numtext.h"
#include "frontend/model/profile_library.h"
#include "frontend/model/project_file.h"
#include "frontend/model/project_layout.h"
#include "frontend/model/weather_stats.h"
#include "frontend/model/zone_file.h"
#include "common/runfiles.h"
#include "common/plainnumber.h"
#include "common/textio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

namespace kalvano::model {
namespace L = layout;

std::string InputHeaderLine(std::string_view seed, int weeksPerMonth, std::string_view tag) {
  std::string s(seed.substr(0, std::min<std::size_t>(seed.size(), 10)));
  s.resize(10, ' ');
  return std::string(L::kFileLabel) + s + IntegerForm(weeksPerMonth) + " " + std::string(tag);
}

std::string NormalizeOutdoorAir(std::string_view field) {
  std::string code(field.substr(0, std::min<std::size_t>(field.size(), 2)));
  for (char& c : code) c = AsciiUpper(c);
  if (code == "CP" || code == "CS" || code == "PA") return code + std::string(field.substr(2));
  return "CP" + std::string(field);
}

bool SwitchOn(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  return i != std::string_view::npos && AsciiUpper(text[i]) == 'Y';
}

namespace {

// How a converted value is written: a blank and the number text (B), the number text (P),
// right-aligned in 6, 5 or 4 columns (R6, R5, R4), the real form of the file (S), a surface's
// real (T: the real form, without its sign position when the number fills ten columns).
enum class Form { B, P, R6, R5, R4, S, T };
enum class Op { Mul, Div, FToC, CToF };
// A line's conversion into the writer's units, its form, and the columns that its reader reads
// the written text in (std::string_view::npos: a scan that reads a number however wide).
struct Rule {
  Op op;
  double f;
  Form form;
  std::size_t width = 10;
  int least = 0;  // the fewest decimals that the inch-pound writer writes it with
};

// A number goes into the file only when it is finite: a value that overflowed its
// conversion fails the save (overflow) instead of writing "Inf".
float writable(float r) {
  if (!std::isfinite(r)) throw FileError(kErrOverflow, "a number that is not finite");
  return r;
}

// The number text of `r` in `form`.
std::string formText(double r, Form form) {
  writable(static_cast<float>(r));
  const std::string number = NumberTextDouble(r);
  switch (form) {
    case Form::B: return " " + number;
    case Form::P: return number;
    case Form::R6: return RightAlign(number, 6);
    case Form::R5: return RightAlign(number, 5);
    case Form::R4: return RightAlign(number, 4);
    case Form::S: return number + " ";
    case Form::T: return number.size() > 10 && number.front() == ' ' ? number.substr(1) + " " : number + " ";
  }
  return {};
}

double converted(Op op, double f, double v) {
  switch (op) {
    case Op::Mul: return v * f;
    case Op::Div: return v / f;
    case Op::FToC: return (v - 32) / 1.8;
    case Op::CToF: return v * 1.8 + 32;
  }
  return v;
}

// `v` rounded to `decimals` decimals, as a decimal text rounds it.
double roundedTo(double v, int decimals) {
  std::array<char, 64> buf{};
  std::snprintf(buf.data(), buf.size(), "%.*f", decimals, v);
  return std::strtod(buf.data(), nullptr);
}

// The set points' rows are written to the rule's `decimals` (their own rounding).
std::string apply(const Rule& rule, double v, int decimals) {
  return formText(roundedTo(converted(rule.op, rule.f, v), decimals), rule.form);
}

// The value that the engine holds of a written text: a single-precision number.
float held(std::string_view text) { return static_cast<float>(Val(text)); }

// The texts of `w` in the form of `rule` rounded to `least`, `least` + 1 ... decimals (at most
// nine significant digits) that its reader takes within its columns, the nearest last. None
// when even the whole number does not fit (or `w` is beyond a single-precision number).
std::vector<std::string> candidates(double w, const Rule& rule, int least) {
  std::vector<std::string> texts;
  if (!(std::fabs(w) <= std::numeric_limits<float>::max())) return texts;
  const int lead = w == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(w))));
  const int most = std::clamp(8 - lead, least, 24);
  for (int d = least; d <= most; ++d) {
    double r = roundedTo(w, d);
    if (r == 0) r = 0;  // no "-0"
    std::string t = formText(r, rule.form);
    // A number that fills the columns goes without the blanks of its form before it.
    if (!numbers::PlainNumberOf(t, false, rule.width)) t.erase(0, t.find_first_not_of(' '));
    if (!numbers::PlainNumberOf(t, false, rule.width)) continue;
    if (texts.empty() || Val(t) != Val(texts.back())) texts.push_back(std::move(t));
  }
  return texts;
}

// `w` in the form of `rule`, from `least` decimals: the shortest text within its columns that
// the engine holds as it holds the nearest one. None when the columns cannot hold it at all.
std::optional<std::string> nearest(double w, const Rule& rule, int least = 0) {
  const std::vector<std::string> texts = candidates(w, rule, least);
  if (texts.empty()) return std::nullopt;
  for (const std::string& t : texts) {
    if (held(t) == held(texts.back())) return t;
  }
  return texts.back();
}

// A real of a surface line as held (a single-precision number): the shortest text within the
// ten columns that the engine reads that it holds as the same number (".001234567",
// "123456.79"), without its sign position where it fills them.
std::string surfaceReal(float r) {
  writable(r);
  if (std::optional<std::string> t = nearest(r, Rule{Op::Mul, 1, Form::T})) return *t;
  return PrintedNumber(r);  // more than the columns hold: the check refuses it for them
}

// The decimals of a number text: its digits after the point, but for trailing zeros.
int decimalsOf(std::string_view text) {
  std::string number = text::Trimmed(text);
  if (number.find('.') != std::string::npos) number.erase(number.find_last_not_of('0') + 1);
  const std::size_t point = number.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(number.size() - point - 1);
}

// Whether `value` rounded to the decimals of `text` is the value of `text`.
bool roundsTo(double value, std::string_view text) { return roundedTo(value, decimalsOf(text)) == Val(text); }

// An inch-pound text and an SI one of a line (`toIP` and `toSI` its writers' rules) stand for
// each other: each, converted, rounds to the other to the other's decimals (15500 sq ft and
// 1440 m2; 8 SEER and a COP of 2.34; 150 F and 65.56 C).
bool pair(std::string_view ip, std::string_view si, const Rule& toIP, const Rule& toSI) {
  return roundsTo(converted(toSI.op, toSI.f, Val(ip)), si) && roundsTo(converted(toIP.op, toIP.f, Val(si)), ip);
}

// An SI text `si` as the inch-pound writer writes it by `toIP` (`toSI` the SI writer's rule of
// its line), as every run file of an SI project holds it: from the rule's fewest decimals, the
// shortest text within its columns that stands for it; else the nearest that the columns hold.
// A value whose whole number does not fit the columns is written whole (the check refuses it
// for its columns).
std::string toInchPound(std::string_view si, const Rule& toIP, const Rule& toSI) {
  const double w = converted(toIP.op, toIP.f, Val(si));
  // Fewer decimals only where the columns hold no more.
  const int least = candidates(w, toIP, toIP.least).empty() ? 0 : toIP.least;
  for (const std::string& x : candidates(w, toIP, least)) {
    if (pair(x, si, toIP, toSI)) return x;
  }
  if (std::optional<std::string> t = nearest(w, toIP, least)) return *t;
  return formText(roundedTo(w, 0), toIP.form);
}

// A save in SI units that cannot keep a value: the overflow error, naming it as typed and why.
[[noreturn]] void unsavable(std::string_view what, std::string_view typed, const Rule& toSI, const std::string& why) {
  const std::string value = text::Trimmed(typed);
  const std::string columns =
      toSI.width == std::string_view::npos ? "" : " within its " + std::to_string(toSI.width) + " columns";
  throw FileError(kErrOverflow, value,
                  "The project was not saved in SI units: " + std::string(what) + " is " + value +
                      ", which SI units cannot hold" + columns + " so that it comes back as typed: " + why +
                      ".  The file of this name, if any, is left as it was.  Correct what is named here, then "
                      "save again.");
}

// An inch-pound text `ip`, converted by `toSI` (`toIP` the inch-pound writer's rule of its
// line): the shortest text within its columns that a run, and a save back in inch-pound units,
// read as `ip` again (toInchPound), so that the SI file runs as the inch-pound one, and a value
// within its range stays within it. A value that no such text holds is refused, named as
// `what` and as typed.
std::string toSIText(std::string_view ip, const Rule& toSI, const Rule& toIP, std::string_view what) {
  const double w = converted(toSI.op, toSI.f, Val(ip));
  const std::vector<std::string> texts = candidates(w, toSI, 0);
  for (const std::string& t : texts) {
    if (Val(toInchPound(t, toIP, toSI)) == Val(ip)) return t;
    // Or a neighbour in its last digit, where the columns hold no nearer text that comes back
    // (-100 F in a later month's five columns: -73.4 C, which runs as -100 F).
    const int d = decimalsOf(t);
    for (const double step : {std::pow(10.0, -d), -std::pow(10.0, -d)}) {
      const double r = roundedTo(Val(t) + step, d);
      std::string n = formText(r == 0 ? 0 : r, toSI.form);
      if (!numbers::PlainNumberOf(n, false, toSI.width)) n.erase(0, n.find_first_not_of(' '));
      if (numbers::PlainNumberOf(n, false, toSI.width) && Val(toInchPound(n, toIP, toSI)) == Val(ip)) return n;
    }
  }
  if (texts.empty()) unsavable(what, ip, toSI, "it is " + text::Trimmed(NumberTextDouble(w)) + " in SI units");
  const std::string back = text::Trimmed(toInchPound(texts.back(), toIP, toSI));
  unsavable(what, ip, toSI, text::Trimmed(texts.back()) + " comes back as " + back);
}

std::string withoutSignPosition(const std::string& number) {
  return !number.empty() && number.front() == ' ' ? number.substr(1) : number;
}

struct Conversions {
  bool toSI;
  Rule floorArea, conCost;
  Rule desTemp, gasCost, waterCost, typeU, typeCost, tempProfile;
  int tempProfileDecimals;
  std::array<std::optional<Rule>, 31> zoneField;
  Rule oaPerPerson, oaPerArea, surfArea, surfHeight, gridLength, gridArea;
  std::string_view natVentLabel;
  std::array<Rule, 8> month;
};

constexpr std::size_t kScan = std::string_view::npos;

// The writers' rules: each line's conversion (the inch-pound writer's the inverse of the SI
// writer's), form, columns and fewest decimals.
Conversions toInchPound() {
  Conversions c{false,
                {Op::Div, 0.09290304, Form::B, 10, 1},
                {Op::Mul, 0.09290304, Form::B, 10, 1},
                {Op::CToF, 0, Form::R6, kScan, 1},
                {Op::Mul, 0.1055054762, Form::B, 10, 2},
                {Op::Mul, 3.7854125, Form::B, 10, 2},
                {Op::Div, 5.6782628, Form::B, 10, 3},
                {Op::Mul, 0.09290304, Form::B, 10, 2},
                {Op::CToF, 0, Form::R5},
                1,
                {},
                {Op::Div, 0.47194744, Form::P, kScan, 1},
                {Op::Div, 5.0799972, Form::P, kScan, 3},
                {Op::Div, 0.09290304, Form::P, 10, 1},
                {Op::Div, 0.3048, Form::P, 10, 1},
                {Op::Div, 0.3048, Form::S, kScan, 1},
                {Op::Div, 0.09290304, Form::S, kScan, 1},
                "CFM/sqft. ",
                {}};
  c.zoneField[3] = Rule{Op::Div, 0.09290304, Form::P, 10, 1};
  c.zoneField[4] = Rule{Op::Div, 4.882428, Form::P, 10, 1};
  c.zoneField[7] = Rule{Op::Div, 3.7854125, Form::P, 10, 1};
  c.zoneField[12] = Rule{Op::Div, 10.76391, Form::P, 10, 2};
  c.zoneField[13] = Rule{Op::Div, 10.76391, Form::P, 10, 2};
  c.zoneField[14] = Rule{Op::Div, 10.76391, Form::P, 10, 2};
  c.zoneField[22] = Rule{Op::Div, 5.0799972, Form::P, 10, 1};
  c.zoneField[24] = Rule{Op::Div, 0.3048, Form::P, 10, 1};
  c.zoneField[25] = Rule{Op::Div, 10.7639104, Form::P, 10, 0};
  c.zoneField[26] = Rule{Op::Div, 248.8, Form::P, 10, 1};
  c.zoneField[27] = Rule{Op::Mul, 3.412141, Form::P, 10, 1};
  const Rule temperature{Op::CToF, 0, Form::R6, 6, 1}, deviation{Op::Mul, 1.8, Form::R6, 6, 1};
  c.month = {temperature, deviation, temperature, deviation, temperature, deviation,
             Rule{Op::Div, 11.3565295, Form::R6, 6, 0}, Rule{Op::Div, 0.44704, Form::R6, 6, 1}};
  return c;
}

Conversions toSI() {
  Conversions c{true,
                {Op::Mul, 0.09290304, Form::B, 10, 0},
                {Op::Div, 0.09290304, Form::B, 10, 0},
                {Op::FToC, 0, Form::R5, kScan, 1},
                {Op::Div, 0.1055054762, Form::B, 10, 2},
                {Op::Div, 3.7854125, Form::B, 10, 2},
                {Op::Mul, 5.6782628, Form::P, 10, 3},
                {Op::Div, 0.09290304, Form::P, 10, 2},
                {Op::FToC, 0, Form::R5},
                2,
                {},
                {Op::Mul, 0.47194744, Form::P, kScan, 1},
                {Op::Mul, 5.0799972, Form::P, kScan, 3},
                {Op::Mul, 0.09290304, Form::P, 10, 1},
                {Op::Mul, 0.3048, Form::P, 10, 1},
                {Op::Mul, 0.3048, Form::S, kScan, 2},
                {Op::Mul, 0.09290304, Form::S, kScan, 1},
                "Litre/sec ",
                {}};
  c.zoneField[3] = Rule{Op::Mul, 0.09290304, Form::P, 10, 0};
  c.zoneField[4] = Rule{Op::Mul, 4.882428, Form::P, 10, 1};
  c.zoneField[7] = Rule{Op::Mul, 3.7854125, Form::P, 10, 1};
  c.zoneField[12] = Rule{Op::Mul, 10.76391, Form::P, 10, 2};
  c.zoneField[13] = Rule{Op::Mul, 10.76391, Form::P, 10, 2};
  c.zoneField[14] = Rule{Op::Mul, 10.76391, Form::P, 10, 2};
  c.zoneField[22] = Rule{Op::Mul, 5.0799972, Form::P, 10, 1};
  c.zoneField[24] = Rule{Op::Mul, 0.3048, Form::P, 10, 1};
  c.zoneField[25] = Rule{Op::Mul, 10.7639104, Form::P, 10, 0};
  c.zoneField[26] = Rule{Op::Mul, 248.8, Form::P, 10, 1};
  c.zoneField[27] = Rule{Op::Div, 3.412141, Form::P, 10, 1};
  const Rule temperature{Op::FToC, 0, Form::R6, 6, 1}, deviation{Op::Div, 1.8, Form::R6, 6, 1};
  c.month = {temperature, deviation, temperature, deviation, temperature, deviation,
             Rule{Op::Mul, 11.3565295, Form::R6, 6, 0}, Rule{Op::Mul, 0.44704, Form::R6, 6, 1}};
  return c;
}

// The rule of monthly row `row` for month `month` (1 to 12): January's value may fill its six
// columns (the row's label stands before it); every later one keeps a blank before it, to
// stand apart from the one before.
Rule monthRule(const Conversions& cv, std::size_t row, std::size_t month) {
  Rule rule = cv.month[row];
  if (month != 1) rule = {rule.op, rule.f, Form::R5, projectnumbers::kMonthColumns - 1, rule.least};
  return rule;
}

const Conversions& siConversions() {
  static const Conversions kToSI = toSI();
  return kToSI;
}

const Conversions& ipConversions() {
  static const Conversions kToIP = toInchPound();
  return kToIP;
}

// Value `v` of a line, `rule` of it in the writer `cv` (a member or element of Conversions, the
// same one in the other writer `other`), as `cv` writes it: converted with the digits its
// columns allow so that a save in the other units and back holds `v` again; a value that
// SI units cannot so hold is refused by the SI writer, named `what()`.
template <class What>
std::string convertedText(const Conversions& cv, const Rule& rule, const Rule& other, std::string_view v, const What& what) {
  if (cv.toSI) return toSIText(v, rule, other, what());
  return toInchPound(v, rule, other);
}

// The rule that `pick` finds in the writer `cv`, and the same line's rule of the other writer.
template <class Pick>
std::string lineText(const Conversions& cv, std::string_view v, const Pick& pick, std::string_view what) {
  const Conversions& other = cv.toSI ? ipConversions() : siConversions();
  return convertedText(cv, pick(cv), pick(other), v, [&] { return std::string(what); });
}

// What a message calls zone field `field` (3 to 27).
std::string zoneFieldName(int field) {
  for (const zonenumbers::Field& f : zonenumbers::kFields) {
    if (f.field == field) return std::string(f.name);
  }
  return field == 26 ? "static pressure" : "cooling efficiency";
}

// Zone field `field` of zone `zone`, held as `held`, as the writer `cv` writes it.
std::string zoneFieldText(int field, const std::string& held, const Conversions* cv, int zone = 0) {
  const auto f = static_cast<std::size_t>(field);
  if (!cv || !cv->zoneField[f]) return held;
  return lineText(*cv, held, [f](const Conversions& c) { return *c.zoneField[f]; },
                  "the " + zoneFieldName(field) + " of zone " + std::to_string(zone));
}

// Real column `k` of a surface row (wall area 1, window area 6, slope 7, diffuse transmittance
// 10, sill height 11, window height 12, ground reflectance 13), of value `v`, as the writer `cv`
// writes it; `where` names its row ("surface 3 of zone 11").
std::string surfaceText(std::size_t k, float v, const Conversions* cv, std::string_view where = "") {
  // A window area of 1.0 or less is a fraction of the wall (the engine's reading), which no
  // unit conversion changes.
  const bool area = k == 1 || (k == 6 && !surfacenumbers::IsWallFraction(v));
  const bool height = k == 11 || k == 12;
  if (!cv || !(area || height)) return surfaceReal(v);
  const std::string what = std::string(k == 1 ? "the wall area" : k == 6 ? "the window area" : k == 11 ? "the sill height" : "the window height") +
                           " of " + std::string(where);
  const std::string typed = NumberText(v);
  if (area) return lineText(*cv, typed, [](const Conversions& c) { return c.surfArea; }, what);
  return lineText(*cv, typed, [](const Conversions& c) { return c.surfHeight; }, what);
}

// The window area of surface `r` of zone `z` as the writer `cv` writes it, to the file `path`:
// as surfaceText writes it, but an area whose converted text is 1 or less, which every reader
// takes as a fraction of the wall, goes as the fraction of its wall that gives the same area.
// One that no such fraction gives fails the save, naming the surface.
std::string windowAreaText(const ProjectModel& m, int z, int r, const Conversions* cv, const std::string& path) {
  const float area = m.SurfWinArea[z][r];
  std::string text = surfaceText(surfacenumbers::kWindowArea, area, cv);
  // A fraction, no window (0) and an area converted above 1 go as surfaceText writes them.
  if (!cv || !(area > 1) || Val(text) > 1) return text;
  const float wall = m.SurfWallArea[z][r];
  if (const std::optional<float> fraction = WallFractionOf(area, wall)) return surfaceReal(*fraction);
  const auto& field = surfacenumbers::kSurfaceFields[5];
  static_assert(surfacenumbers::kSurfaceFields[5].index == surfacenumbers::kWindowArea);
  const std::string_view from = cv->toSI ? field.ipUnit : field.siUnit;
  const std::string_view to = cv->toSI ? field.siUnit : field.ipUnit;
  throw FileError::OnFile(
      kErrOverflow, path,
      "The project was not saved: the window area of zone " + text::Trimmed(m.ZoneCode[z]) + ", surface " +
          std::to_string(r) + ", " + withoutSignPosition(NumberText(area)) + std::string(from) + ", would be 1" +
          std::string(to) + " or less, which is read as a fraction of the wall, and no fraction of its wall area (" +
          withoutSignPosition(NumberText(wall)) + std::string(from) +
          ") gives it.  The file of this name, if any, is left as it was.");
}

// Value `k` (0 to 6) of a wall or window type, held as `held`, as the writer `cv` writes it;
// `entry` names the type ("wall type 8").
std::string typeText(std::size_t k, const std::string& held, const Conversions* cv, std::string_view entry = "") {
  if (cv && k == 2) return lineText(*cv, held, [](const Conversions& c) { return c.typeU; }, "the U-factor of " + std::string(entry));
  if (cv && k == 6) {
    return lineText(*cv, held, [](const Conversions& c) { return c.typeCost; }, "the insulation cost of " + std::string(entry));
  }
  return held;
}

// The design temperatures must be recomputed before an as-held write: the first is
// missing in a loaded project, or they are marked stale.
bool designTempsStale(const ProjectModel& m) {
  return (m.DesTemps[1].empty() && m.ProjectLoaded == 1) || m.DesTempsValid == 0;
}

std::string labelled(std::string_view label, std::string_view value) {
  return std::string(label) + std::string(value);
}

std::string itemOrZero(const std::string& item) { return item.empty() ? "0.0" : item; }

// The station line `station` of a project in `unitSystem` as the writer `cv` writes it: its
// four values as the station reading reads them, the elevation converted, each in its own
// columns (projectnumbers::StationLine). A line that the reading does not take, or whose values
// cannot stand so, fails the write, naming it.
std::string stationText(const std::string& station, int unitSystem, const Conversions& cv) {
  const projectnumbers::StationReading read = projectnumbers::ReadStation(station, unitSystem == kSI);
  const auto refused = [&](const std::string& why) {
    return FileError(5, station, "The station line cannot be written in " + std::string(cv.toSI ? "SI" : "inch-pound") +
                                     " units: " + why + ".");
  };
  if (read.fault != projectnumbers::StationFault::kNone) throw refused(projectnumbers::StationFaultText(read));
  std::array<std::string_view, 4> values = read.values;
  const double typed = Val(values[station::kElevation]);
  const std::string elevation = cv.toSI ? ElevationInMetres(typed) : ElevationInFeet(typed);
  values[station::kElevation] = elevation;
  const std::optional<std::string> line = projectnumbers::StationLine(station, values);
  if (!line) {
    throw refused("the elevation " + std::string(read.values[station::kElevation]) + " is " + elevation +
                  " once converted, which its columns 74 to 105 cannot hold");
  }
  return *line;
}

// A monthly value of weather row `row` (0-based), as the statistics hold it converted, as a
// converting writer writes it: right-aligned in 6 columns.
std::string monthText(std::string_view converted) { return RightAlign(text::Trimmed(converted), 6); }

// Economics item `i` as a writer writes it: "0.0" for an empty item; the gas and water costs
// converted by a converting writer.
std::string economicsText(int i, const std::string& item, const Conversions* cv) {
  const std::string what = "the " + std::string(projectnumbers::kEconomics[static_cast<std::size_t>(i)].name);
  if (cv && !item.empty() && i == 7) return lineText(*cv, item, [](const Conversions& c) { return c.gasCost; }, what);
  if (cv && !item.empty() && i == 9) return lineText(*cv, item, [](const Conversions& c) { return c.waterCost; }, what);
  return itemOrZero(item);
}

void writeWeather(ProjectModel& m, AtomicFile& out, const Conversions* cv) {
  out.line("WEATHER");
  if (!cv) {
    for (int i = 1; i <= kWeatherLines; ++i) out.line(m.WeatherBlock[i]);
    return;
  }
  WeatherStatsToIP(m);
  if (cv->toSI) {
    if (designTempsStale(m)) ComputeDesignTemps(m);
    WeatherStatsToSI(m);
  } else if (m.DesTemps[1].empty()) {
    ComputeDesignTemps(m);
  }
  out.line(m.WeatherBlock[1]);
  out.line(stationText(m.WeatherBlock[2], m.UnitSystem, *cv));
  out.line(m.WeatherBlock[3]);
  static constexpr std::array<std::string_view, 8> labels{
      "DB Ave ", "Ave std", "DB Max ", "Max std", "DP Ave ", "DP std ", "SOLAR  ", "WIND   "};
  const std::array<const WeatherStats::Months*, 8> rows{
      &m.Wx.WxDbAve, &m.Wx.WxDbAveStd, &m.Wx.WxDbMax, &m.Wx.WxDbMaxStd,
      &m.Wx.WxDpAve, &m.Wx.WxDpStd,    &m.Wx.WxSolar, &m.Wx.WxWind};
  for (std::size_t r = 0; r < 8; ++r) {
    std::string line(labels[r]);
    for (std::size_t mo = 1; mo <= 12; ++mo)
      line += monthText((*rows[r])[mo]);
    out.line(line);
  }
}

void writeTypes(AtomicFile& out, std::string_view keyword,
                const std::array<std::string_view, 7>& labels,
                const std::array<const TypeColumn*, 7>& columns, const Conversions* cv) {
  out.line(keyword);
  for (int id = 1; id <= kFileTypeIds; ++id) {
    if ((*columns[0])[id].empty()) continue;
    const std::string entry = std::string(keyword.front() == 'W' && keyword[1] == 'A' ? "wall type " : "window type ") +
                              text::Trimmed((*columns[0])[id]);
    for (std::size_t k = 0; k < 7; ++k) {
      const std::string& held = (*columns[k])[id];
      out.line(labelled(labels[k], typeText(k, held, cv, entry)));
    }
  }
  out.line(L::kEndOfList);
}

// Set points. The run files (and an inch-pound project saved from SI units) hold them in
// degrees F to a tenth, five columns each (a blank, or the minus sign, and four characters),
// so that 24 fit in the 132 columns that the engine reads. In degrees C they go to the fewest
// decimals, one or two, that give the tenth of a degree F back, so that a set point saved in
// the other units and back is the one typed.
constexpr std::size_t kSetPointColumns = 5;

// Set point `v` of a row converted by `rule` (the writers' temperature-profile rule), with its
// sign position, right-aligned in five columns.
std::string setPointText(double v, const Rule& rule, int decimals) {
  if (rule.op != Op::FToC) return apply(rule, v, decimals);
  const float tenth = RoundTo(v, 1);
  std::string text;
  for (int d = 1; d <= decimals; ++d) {
    text = apply(rule, v, d);
    if (RoundTo(Val(text) * 1.8 + 32, 1) == tenth) break;
  }
  return text;
}

// Value by value as the simulation reads them, each with its sign position: a blank, or the
// minus sign, which the simulation reads apart from the value before it too. In degrees F a
// set point of 100.1 F or more takes a sixth column while the row keeps within the 132 columns
// that the engine reads (12 of them fit), and goes in whole degrees past them. A row that the
// simulation would not read as it stands goes as held, so that the run refuses it rather than
// a converted row of other values.
std::string convertTempProfile(const std::string& values, const Rule& rule, int decimals) {
  const bool toRun = rule.op == Op::CToF;
  const profilerow::Reading row = profilerow::Read(values, toRun ? profilerow::kAnyWidth : freescan::kColumns);
  if (!row.asWritten()) return values;
  const int n = std::min(row.values, freescan::kMaxNumbers);
  const std::size_t five = kSetPointColumns * static_cast<std::size_t>(n);
  const std::size_t columns = static_cast<std::size_t>(freescan::kColumns);
  std::size_t spare = five < columns ? columns - five : 0;
  std::string line;
  for (int k = 0; k < n; ++k) {
    const double v = Val(row.text[static_cast<std::size_t>(k)]);
    std::string text = setPointText(v, rule, decimals);
    if (toRun && text.size() > kSetPointColumns) {
      const std::size_t more = text.size() - kSetPointColumns;
      if (more <= spare) {
        spare -= more;
      } else {
        text = apply(rule, v, 0);
      }
    }
    line += text;
  }
  return line;
}

void writeProfiles(ProjectModel& m, AtomicFile& out, const Conversions* cv) {
  out.line("PROFILES");
  for (int kind = 1; kind <= 5; ++kind) {
    out.line(L::kProfileKindLines[static_cast<std::size_t>(kind)]);
    ProfileKindRef p = ProfileKind(m, kind);
    int last = kind == 5 ? kTempProfiles : kMaxProfileNo;
    for (int n = 1; n <= last; ++n) {
      if (p.marks[n].empty()) continue;
      out.line(p.marks[n]);
      out.line(cv && kind == 5 ? convertTempProfile(p.values[n], cv->tempProfile, cv->tempProfileDecimals)
                               : p.values[n]);
    }
    out.line(L::kEndOfProfiles);
  }
}

std::string convertOutdoorAir(const std::string& field, const Conversions& cv, int zone = 0) {
  std::string text = NormalizeOutdoorAir(field);
  std::string code = text.substr(0, 2);
  if (code == "PA") return text;
  const bool perArea = code == "CS";
  const std::string v = text::Trimmed(std::string_view(text).substr(2));
  return code + withoutSignPosition(lineText(cv, v.empty() ? "0" : v, [perArea](const Conversions& c) { return perArea ? c.oaPerArea : c.oaPerPerson; },
                                             "the outdoor air rate of zone " + std::to_string(zone)));
}

void writeZones(ProjectModel& m, AtomicFile& out, const Conversions* cv) {
  out.line("ZONES");
  for (int z = 1; z <= std::min<int>(m.ZoneCount, kMaxZones); ++z) {
    if (m.ZoneCode[z].empty()) continue;
    auto& data = m.ZoneData[z];
    for (const L::ZoneLine& zl : L::kZoneLines) {
      std::string value;
      std::string_view label = zl.label;
      switch (zl.field) {
        case L::kNatVent: value = m.ZoneNatVent[z]; break;
        case L::kDaylight:
          value = m.ZoneDaylight[z];
          if (SwitchOn(value)) m.DaylightUsed = 1;
          break;
        case L::kEconCycle: value = m.ZoneEconCycle[z]; break;
        default: {
          std::string& field = data[static_cast<std::size_t>(zl.field)];
          if (zl.field == L::kOutdoorAirField) {
            if (cv) {
              value = convertOutdoorAir(field, *cv, z);
            } else {
              field = NormalizeOutdoorAir(field);
              value = field;
            }
          } else {
            value = zoneFieldText(zl.field, field, cv, z);
          }
          if (cv && zl.field == 22) label = cv->natVentLabel;
        }
      }
      out.line(labelled(label, value));
    }
    for (int r = 1; r <= std::min<int>(m.SurfaceCount[z], kMaxSurfaces); ++r) {
      const std::string where = "surface " + std::to_string(r) + " of zone " + std::to_string(z);
      const auto real = [&](std::size_t k, float v) { return surfaceText(k, v, cv, where); };
      const std::array<std::string, 14> values{
          IntegerForm(m.SurfWallId[z][r]),       real(1, m.SurfWallArea[z][r]),
          IntegerForm(m.SurfOrient[z][r]),       IntegerForm(m.SurfExposure[z][r]),
          m.SurfShade[z][r],                     IntegerForm(m.SurfWindowId[z][r]),
          windowAreaText(m, z, r, cv, out.path()), real(7, m.SurfSlope[z][r]),
          m.SurfSWB[z][r],                       IntegerForm(m.SurfBlind[z][r]),
          real(10, m.SurfDiffTrans[z][r]),       real(11, m.SurfSillHt[z][r]),
          real(12, m.SurfWinTop[z][r]),          real(13, m.SurfGrndRefl[z][r])};
      for (std::size_t k = 0; k < 14; ++k) out.line(labelled(L::kSurfaceLabels[k], values[k]));
    }
    out.line(L::kEndOfList);
  }
}

// Walks a building matrix `lines` level by level as a writer converting to SI units (`toSI`)
// or to inch-pound ones walks it: `header(i, h)` for each line i that holds the header value h
// that it converts (1 grid size, 4 room height, 5 floor area, 6 section area, from column 15),
// `copy(i)` for each line that it copies as it stands, up to where it stops.
template <class Header, class Copy>
void walkMatrix(const std::vector<std::string>& lines, bool toSI, int gridRows, Header header, Copy copy) {
  std::size_t i = 0;
  while (i < lines.size()) {
    for (int h = 1; h <= 6; ++h) {
      if (i >= lines.size()) return;
      if (!toSI && i + 1 == lines.size()) return;
      if (h == 2 || h == 3) {
        copy(i++);
      } else {
        header(i++, h);
      }
    }
    int names = 0;
    while (i < lines.size() && sketchzones::NamesZone(lines[i])) {
      copy(i++);
      ++names;
    }
    int rows = names == 10 ? 31 : (toSI ? gridRows : 60);
    for (int r = 0; r < rows && i < lines.size(); ++r) copy(i++);
  }
}

// Header value `h` of a matrix level, held as `from15` on line `line` (from 1) of the sketch,
// as the writer `cv` writes it.
std::string matrixText(int h, std::string_view from15, const Conversions& cv, std::size_t line = 0) {
  static constexpr std::array<std::string_view, 7> kNames{"", "grid size", "", "", "room height", "floor area",
                                                          "section area"};
  const bool length = h == 1 || h == 4;
  return lineText(cv, from15, [length](const Conversions& c) { return length ? c.gridLength : c.gridArea; },
                  "the " + std::string(kNames[static_cast<std::size_t>(h)]) + " on line " + std::to_string(line) +
                      " of the building sketch");
}

// Copies the sketch level by level, converting the lengths and areas of each level's
// header lines.
void convertMatrix(const std::vector<std::string>& lines, AtomicFile& out, const Conversions& cv, int gridRows) {
  walkMatrix(
      lines, cv.toSI, gridRows,
      [&](std::size_t i, int h) {
        const std::string& l = lines[i];
        out.line(l.substr(0, std::min<std::size_t>(l.size(), 13)) +
                 matrixText(h, l.size() > 14 ? std::string_view(l).substr(14) : "", cv, i + 1));
      },
      [&](std::size_t i) { out.line(lines[i]); });
}

// Item `i` of the project's head as the writer with conversions `cv` writes it.
std::string projectItemText(int i, const std::string& item, const Conversions* cv) {
  if (cv && !item.empty() && i == 8) {
    return lineText(*cv, item, [](const Conversions& c) { return c.floorArea; }, "the floor area");
  }
  if (cv && !item.empty() && i == 9) {
    return lineText(*cv, item, [](const Conversions& c) { return c.conCost; }, "the construction cost");
  }
  return itemOrZero(item);
}

void buildBody(ProjectModel& m, AtomicFile& out, const Conversions* cv,
               const std::vector<std::string>& matrix) {
  for (int i = 0; i < kProjectItems; ++i) {
    out.line(labelled(L::kProjectLabels[static_cast<std::size_t>(i)], projectItemText(i, m.ProjectData[i], cv)));
  }
  writeWeather(m, out, cv);
  if (!cv && designTempsStale(m)) {
    WeatherStatsToIP(m);
    ComputeDesignTemps(m);
  }
  std::string des = "DesTemps  ";
  for (int k = 1; k <= 3; ++k)
    des += (cv ? lineText(*cv, m.DesTemps[k], [](const Conversions& c) { return c.desTemp; },
                          "the " + std::string(projectnumbers::kDesignTempNames[static_cast<std::size_t>(k - 1)]))
               : m.DesTemps[k]) + " ";
  out.line(des);
  out.line("ECONOMICS");
  for (int i = 0; i < kEconItems; ++i) {
    out.line(labelled(L::kEconLabels[static_cast<std::size_t>(i)], economicsText(i, m.EconData[i], cv)));
  }
  int rows = std::clamp<int>(m.DemChgCount, 0, kMaxDemandRows);
  if (rows == 0) {
    out.line("DemCharge  N");
  } else {
    out.line("DemCharge " + m.DemChgSwitch);
    std::string rate = "DemChgRate";
    for (int j = 1; j <= rows; ++j) rate += " " + m.DemChgKw[j] + " " + m.DemChgCost[j];
    out.line(rate);
  }
  writeTypes(out, "WALL AND ROOF PROPERTIES", L::kWallLabels,
             {&m.WallId, &m.WallDesc, &m.WallU, &m.WallAbs, &m.WallLag, &m.WallDecr,
              &m.WallCost},
             cv);
  writeTypes(out, "WINDOW PROPERTIES", L::kWindowLabels,
             {&m.WinId, &m.WinDesc, &m.WinU, &m.WinShgc, &m.WinEmiss, &m.WinDlTrans,
              &m.WinCost},
             cv);
  writeProfiles(m, out, cv);
  writeZones(m, out, cv);
  out.line("BUILDING MATRIX");
  if (cv) {
    convertMatrix(matrix, out, *cv, m.GridRows);
  } else {
    for (const std::string& l : matrix) out.line(l);
  }
}

const Conversions* conversionsOf(BodyWriter body) {
  switch (body) {
    case BodyWriter::AsHeld: return nullptr;
    case BodyWriter::ToInchPound: return &ipConversions();
    case BodyWriter::ToSI: return &siConversions();
  }
  return nullptr;
}

bool writeBody(ProjectModel& m, AtomicFile& out, BodyWriter body) {
  // A missing sketch fails the save before anything is replaced.
  const std::vector<std::string> matrix = ReadBuildingMatrix(m);
  buildBody(m, out, conversionsOf(body), matrix);
  // The file takes the place of the earlier one only once the program can open it again.
  ProveProjectText(m, out.content(), out.path());
  out.commit();
  if (m.EndAfterSave != 1) return false;
  m.ProjectLoaded = 1;
  KillTempZoneFiles(m);
  return true;
}

}  // namespace

std::string DesignTempForRun(double value, int unitSystem) {
  return unitSystem == kSI ? toInchPound(NumberTextDouble(value), ipConversions().desTemp, siConversions().desTemp) : DecimalText(value);
}

std::string EconomicsForRun(int item, const std::string& held, int unitSystem) {
  return economicsText(item, held, unitSystem == kSI ? &ipConversions() : nullptr);
}

std::string ProjectItemForRun(int item, const std::string& held, int unitSystem) {
  return projectItemText(item, held, unitSystem == kSI ? &ipConversions() : nullptr);
}

std::string ZoneFieldForRun(int field, const std::string& held, int unitSystem) {
  return zoneFieldText(field, held, unitSystem == kSI ? &ipConversions() : nullptr);
}

std::string SurfaceValueForRun(std::size_t k, std::string_view held, int unitSystem) {
  const double v = Val(held);
  switch (k) {
    case 1: case 6: case 7: case 10: case 11: case 12: case 13:
      return surfaceText(k, static_cast<float>(v), unitSystem == kSI ? &ipConversions() : nullptr);
    case 4: case 8: return std::string(held);
    default: return IntegerForm(std::lround(v));
  }
}

std::string SetPointForRun(std::string_view held) {
  return setPointText(Val(held), ipConversions().tempProfile, ipConversions().tempProfileDecimals);
}

std::vector<MatrixValue> ConvertedMatrixValues(const std::vector<std::string>& lines) {
  std::vector<MatrixValue> values;
  walkMatrix(
      lines, false, 0, [&](std::size_t i, int h) { values.push_back({i, h}); }, [](std::size_t) {});
  return values;
}

std::string MatrixValueForRun(int header, std::string_view held) {
  return matrixText(header, held, ipConversions());
}

std::string TypeValueForRun(std::size_t k, const std::string& held, int unitSystem) {
  return typeText(k, held, unitSystem == kSI ? &ipConversions() : nullptr);
}

std::string MonthValueForRun(int row, std::string_view field, int unitSystem, std::size_t month) {
  if (unitSystem != kSI) return std::string(field);
  const auto r = static_cast<std::size_t>(row);
  return toInchPound(field, monthRule(ipConversions(), r, month), monthRule(siConversions(), r, month));
}

std::string MonthValueToIP(int row, double value, std::size_t month) {
  return NumberTextDouble(Val(MonthValueForRun(row, NumberTextDouble(value), kSI, month)));
}

std::string MonthValueToSI(int row, std::size_t month, std::string_view value) {
  static constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const auto r = static_cast<std::size_t>(row);
  return NumberTextDouble(Val(toSIText(value, monthRule(siConversions(), r, month), monthRule(ipConversions(), r, month),
                                       "the " + std::string(projectnumbers::kRowNames[r]) + " for " +
                                           std::string(kMonths[(month - 1) % 12]))));
}

std::string ElevationForRun(std::string_view field, int unitSystem) {
  if (unitSystem != kSI) return std::string(field);
  return " " + ElevationInFeet(Val(field));
}

std::string OutdoorAirInSI(std::string_view field) {
  return convertOutdoorAir(std::string(field), siConversions());
}

std::string FloorAreaInSI(std::string_view area) {
  return lineText(siConversions(), area, [](const Conversions& c) { return c.floorArea; }, "the floor area");
}

bool WriteInputFile(ProjectModel& m, AtomicFile& out) { return writeBody(m, out, BodyWriter::AsHeld); }

bool WriteInputFileIP(ProjectModel& m, AtomicFile& out) {
  return writeBody(m, out, BodyWriter::ToInchPound);
}

bool WriteInputFileSI(ProjectModel& m, AtomicFile& out) { return writeBody(m, out, BodyWriter::ToSI); }

void BuildInputBody(ProjectModel& m, AtomicFile& out, BodyWriter body,
                    const std::vector<std::string>& matrix) {
  buildBody(m, out, conversionsOf(body), matrix);
}

bool WriteProjectFile(ProjectModel& m, const std::string& path, std::string_view tag,
                      BodyWriter body) {
  AtomicFile out(ResolvePath(m, path));
  out.line(InputHeaderLine(m.WeatherSeed, m.WeeksPerMonth, tag));
  switch (body) {
    case BodyWriter::AsHeld: return WriteInputFile(m, out);
    case BodyWriter::ToInchPound: return WriteInputFileIP(m, out);
    case BodyWriter::ToSI: return WriteInputFileSI(m, out);
  }
  return false;
}

std::string ResolvePath(const ProjectModel& m, const std::string& name) {
  if (!name.empty() && name.front() == '/') return name;
  return AppPath(m, name);
}

}  // namespace kalvano::model
