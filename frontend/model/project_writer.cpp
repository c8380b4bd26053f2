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
#include "common/textio.h"

#include <algorithm>
#include <array>
#include <cmath>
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

// How a converted value is written (see the unit-converting writers' table).
enum class Form { B, P, R6, R5, R4, S };
enum class Op { Mul, Div, FToC, CToF };
struct Rule {
  Op op;
  double f;
  int decimals;
  Form form;
};

// A number goes into the file only when it is finite: a value that overflowed its
// conversion fails the save (overflow) instead of writing "Inf".
float writable(float r) {
  if (!std::isfinite(r)) throw FileError(kErrOverflow, "a number that is not finite");
  return r;
}

std::string printed(float r) { return PrintedNumber(writable(r)); }

// A real of a surface line: printed, but without its sign position when the number fills the
// ten columns that the engine reads by itself (".001234567").
std::string surfaceReal(float r) {
  std::string text = printed(r);
  if (text.size() > 11 && text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string formText(float r, Form form) {
  writable(r);
  switch (form) {
    case Form::B: return " " + NumberText(r);
    case Form::P: return NumberText(r);
    case Form::R6: return RightAlign(NumberText(r), 6);
    case Form::R5: return RightAlign(NumberText(r), 5);
    case Form::R4: return RightAlign(NumberText(r), 4);
    case Form::S: return printed(r);
  }
  return {};
}

std::string apply(const Rule& rule, double v) {
  double w = v;
  switch (rule.op) {
    case Op::Mul: w = v * rule.f; break;
    case Op::Div: w = v / rule.f; break;
    case Op::FToC: w = (v - 32) / 1.8; break;
    case Op::CToF: w = v * 1.8 + 32; break;
  }
  return formText(RoundTo(w, rule.decimals), rule.form);
}

std::string withoutSignPosition(const std::string& number) {
  return !number.empty() && number.front() == ' ' ? number.substr(1) : number;
}

struct Conversions {
  bool toSI;
  Rule floorArea, conCost;
  int elevationDecimals;
  Rule desTemp, gasCost, waterCost, typeU, typeCost, tempProfile;
  std::array<std::optional<Rule>, 31> zoneField;
  Rule oaPerPerson, oaPerArea, surfArea, surfHeight, gridLength, gridArea;
  std::string_view natVentLabel;
};

Conversions toInchPound() {
  Conversions c{false,
                {Op::Mul, 10.76391, 1, Form::B},
                {Op::Div, 10.76391, 1, Form::B},
                0,
                {Op::CToF, 0, 1, Form::R6},
                {Op::Div, 9.478181, 2, Form::B},
                {Op::Div, 0.264172, 2, Form::B},
                {Op::Mul, 0.1761102, 3, Form::B},
                {Op::Div, 10.76391, 2, Form::B},
                {Op::CToF, 0, 1, Form::R5},
                {},
                {Op::Div, 0.47194744, 1, Form::P},
                {Op::Div, 5.0799972, 3, Form::P},
                {Op::Mul, 10.76391, 1, Form::P},
                {Op::Mul, 3.28084, 1, Form::P},
                {Op::Div, 0.3048, 1, Form::S},
                {Op::Div, 0.09290304, 1, Form::S},
                "CFM/sqft. "};
  c.zoneField[3] = Rule{Op::Mul, 10.76391, 1, Form::P};
  c.zoneField[4] = Rule{Op::Mul, 0.2048161, 1, Form::P};
  c.zoneField[7] = Rule{Op::Mul, 0.264172, 1, Form::P};
  c.zoneField[12] = Rule{Op::Div, 10.76391, 2, Form::P};
  c.zoneField[13] = Rule{Op::Div, 10.76391, 2, Form::P};
  c.zoneField[14] = Rule{Op::Div, 10.76391, 2, Form::P};
  c.zoneField[22] = Rule{Op::Div, 5.0799972, 1, Form::P};
  c.zoneField[24] = Rule{Op::Mul, 3.28084, 1, Form::P};
  c.zoneField[25] = Rule{Op::Mul, 0.09290304, 0, Form::P};
  c.zoneField[26] = Rule{Op::Div, 248.8, 1, Form::P};
  c.zoneField[27] = Rule{Op::Mul, 3.412141, 1, Form::P};
  return c;
}

Conversions toSI() {
  Conversions c{true,
                {Op::Mul, 0.09290304, 0, Form::B},
                {Op::Div, 0.09290304, 0, Form::B},
                1,
                {Op::FToC, 0, 1, Form::R5},
                {Op::Div, 0.1055054762, 2, Form::B},
                {Op::Div, 3.7854125, 2, Form::B},
                {Op::Mul, 5.6782628, 3, Form::P},
                {Op::Div, 0.09290304, 2, Form::P},
                {Op::FToC, 0, 2, Form::R5},
                {},
                {Op::Mul, 0.47194744, 1, Form::P},
                {Op::Mul, 5.0799972, 3, Form::P},
                {Op::Mul, 0.09290304, 1, Form::P},
                {Op::Mul, 0.3048, 1, Form::P},
                {Op::Mul, 0.3048, 2, Form::S},
                {Op::Mul, 0.09290304, 1, Form::S},
                "Litre/sec "};
  c.zoneField[3] = Rule{Op::Mul, 0.09290304, 0, Form::P};
  c.zoneField[4] = Rule{Op::Mul, 4.882428, 1, Form::P};
  c.zoneField[7] = Rule{Op::Mul, 3.7854125, 1, Form::P};
  c.zoneField[12] = Rule{Op::Mul, 10.76391, 2, Form::P};
  c.zoneField[13] = Rule{Op::Mul, 10.76391, 2, Form::P};
  c.zoneField[14] = Rule{Op::Mul, 10.76391, 2, Form::P};
  c.zoneField[22] = Rule{Op::Mul, 5.0799972, 1, Form::P};
  c.zoneField[24] = Rule{Op::Mul, 0.3048, 1, Form::P};
  c.zoneField[25] = Rule{Op::Mul, 10.7639104, 0, Form::P};
  c.zoneField[26] = Rule{Op::Mul, 248.8, 1, Form::P};
  c.zoneField[27] = Rule{Op::Div, 3.412141, 1, Form::P};
  return c;
}

const Conversions& siConversions() {
  static const Conversions kToSI = toSI();
  return kToSI;
}

const Conversions& ipConversions() {
  static const Conversions kToIP = toInchPound();
  return kToIP;
}

// Value `v` of a line that the engine holds to `range` (inch-pound units), converted by `rule`
// of the writer `cv`. The SI writer's rounding of a value within the range lands inside it: a
// text that the run file would hold outside it once converted back by `back` (the inch-pound
// writer's rule of the same line) is moved by the rule's last decimal towards the inside.
std::string within(const Conversions& cv, const Rule& rule, const Rule& back, double v, zonenumbers::Bounds range) {
  std::string text = apply(rule, v);
  if (!cv.toSI || !(v >= range.lo && v <= range.hi)) return text;
  const double step = std::pow(10.0, -rule.decimals);
  for (int k = 0; k < 10; ++k) {
    const double written = Val(text);
    const float held = static_cast<float>(Val(apply(back, written)));
    if (held > range.hi) {
      text = formText(RoundTo(written - step, rule.decimals), rule.form);
    } else if (held < range.lo) {
      text = formText(RoundTo(written + step, rule.decimals), rule.form);
    } else {
      break;
    }
  }
  return text;
}

// The inch-pound range of zone field `field` (zonenumbers::kFields), none for another field.
std::optional<zonenumbers::Bounds> zoneRange(int field) {
  for (const zonenumbers::Field& f : zonenumbers::kFields) {
    if (f.field == field) return f.range;
  }
  return std::nullopt;
}

// Zone field `field`, held as `held`, as the writer `cv` writes it.
std::string zoneFieldText(int field, const std::string& held, const Conversions* cv) {
  const auto f = static_cast<std::size_t>(field);
  if (!cv || !cv->zoneField[f]) return held;
  const Rule& rule = *cv->zoneField[f];
  const std::optional<zonenumbers::Bounds> range = zoneRange(field);
  if (!range) return apply(rule, Val(held));
  return within(*cv, rule, *ipConversions().zoneField[f], Val(held), *range);
}

// Real column `k` of a surface row (wall area 1, window area 6, slope 7, diffuse transmittance
// 10, sill height 11, window height 12, ground reflectance 13), of value `v`, as the writer `cv`
// writes it.
std::string surfaceText(std::size_t k, float v, const Conversions* cv) {
  // A window area of 1.0 or less is a fraction of the wall (the engine's reading), which no
  // unit conversion changes.
  const bool area = k == 1 || (k == 6 && !surfacenumbers::IsWallFraction(v));
  const bool height = k == 11 || k == 12;
  if (!cv || !(area || height)) return surfaceReal(v);
  if (area) return within(*cv, cv->surfArea, ipConversions().surfArea, v, zonenumbers::kArea);
  return within(*cv, cv->surfHeight, ipConversions().surfHeight, v, zonenumbers::kHeight);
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

// Value `k` (0 to 6) of a wall or window type, held as `held`, as the writer `cv` writes it.
std::string typeText(std::size_t k, const std::string& held, const Conversions* cv) {
  if (cv && k == 2) return within(*cv, cv->typeU, ipConversions().typeU, Val(held), surfacenumbers::kUFactor);
  if (cv && k == 6) return within(*cv, cv->typeCost, ipConversions().typeCost, Val(held), zonenumbers::kCost);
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
// converting writer writes it: rounded to the row's decimals, right-aligned in 6 columns.
std::string monthText(int row, std::string_view converted) {
  return formText(RoundTo(Val(converted), row == 6 ? 0 : 1), Form::R6);
}

// Economics item `i` as a writer writes it: "0.0" for an empty item; the gas and water costs
// converted by a converting writer.
std::string economicsText(int i, const std::string& item, const Conversions* cv) {
  const zonenumbers::Bounds price{projectnumbers::kPrice.lo, projectnumbers::kPrice.hi};
  if (cv && !item.empty() && i == 7) return within(*cv, cv->gasCost, ipConversions().gasCost, Val(item), price);
  if (cv && !item.empty() && i == 9) return within(*cv, cv->waterCost, ipConversions().waterCost, Val(item), price);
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
      line += monthText(static_cast<int>(r), (*rows[r])[mo]);
    out.line(line);
  }
}

void writeTypes(AtomicFile& out, std::string_view keyword,
                const std::array<std::string_view, 7>& labels,
                const std::array<const TypeColumn*, 7>& columns, const Conversions* cv) {
  out.line(keyword);
  for (int id = 1; id <= kFileTypeIds; ++id) {
    if ((*columns[0])[id].empty()) continue;
    for (std::size_t k = 0; k < 7; ++k) {
      const std::string& held = (*columns[k])[id];
      out.line(labelled(labels[k], typeText(k, held, cv)));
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
std::string setPointText(double v, const Rule& rule) {
  if (rule.op != Op::FToC) return apply(rule, v);
  const float tenth = RoundTo(v, 1);
  std::string text;
  for (int decimals = 1; decimals <= rule.decimals; ++decimals) {
    text = apply(Rule{rule.op, rule.f, decimals, rule.form}, v);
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
std::string convertTempProfile(const std::string& values, const Rule& rule) {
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
    std::string text = setPointText(v, rule);
    if (toRun && text.size() > kSetPointColumns) {
      const std::size_t more = text.size() - kSetPointColumns;
      if (more <= spare) {
        spare -= more;
      } else {
        text = apply(Rule{rule.op, rule.f, 0, rule.form}, v);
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
      out.line(cv && kind == 5 ? convertTempProfile(p.values[n], cv->tempProfile)
                               : p.values[n]);
    }
    out.line(L::kEndOfProfiles);
  }
}

std::string convertOutdoorAir(const std::string& field, const Conversions& cv) {
  std::string text = NormalizeOutdoorAir(field);
  std::string code = text.substr(0, 2);
  if (code == "PA") return text;
  const Rule& rule = code == "CS" ? cv.oaPerArea : cv.oaPerPerson;
  return code + withoutSignPosition(apply(rule, Val(std::string_view(text).substr(2))));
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
              value = convertOutdoorAir(field, *cv);
            } else {
              field = NormalizeOutdoorAir(field);
              value = field;
            }
          } else {
            value = zoneFieldText(zl.field, field, cv);
          }
          if (cv && zl.field == 22) label = cv->natVentLabel;
        }
      }
      out.line(labelled(label, value));
    }
    for (int r = 1; r <= std::min<int>(m.SurfaceCount[z], kMaxSurfaces); ++r) {
      const auto real = [&](std::size_t k, float v) { return surfaceText(k, v, cv); };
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

// Header value `h` of a matrix level, held as `from15`, as the writer `cv` writes it.
std::string matrixText(int h, std::string_view from15, const Conversions& cv) {
  return apply(h == 1 || h == 4 ? cv.gridLength : cv.gridArea, Val(from15));
}

// Copies the sketch level by level, converting the lengths and areas of each level's
// header lines.
void convertMatrix(const std::vector<std::string>& lines, AtomicFile& out, const Conversions& cv, int gridRows) {
  walkMatrix(
      lines, cv.toSI, gridRows,
      [&](std::size_t i, int h) {
        const std::string& l = lines[i];
        out.line(l.substr(0, std::min<std::size_t>(l.size(), 13)) +
                 matrixText(h, l.size() > 14 ? std::string_view(l).substr(14) : "", cv));
      },
      [&](std::size_t i) { out.line(lines[i]); });
}

// Item `i` of the project's head as the writer with conversions `cv` writes it.
std::string projectItemText(int i, const std::string& item, const Conversions* cv) {
  if (cv && !item.empty() && i == 8) {
    return within(*cv, cv->floorArea, ipConversions().floorArea, Val(item), zonenumbers::kArea);
  }
  if (cv && !item.empty() && i == 9) {
    return within(*cv, cv->conCost, ipConversions().conCost, Val(item), zonenumbers::kCost);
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
    des += (cv ? within(*cv, cv->desTemp, ipConversions().desTemp, Val(m.DesTemps[k]),
                        {station::kTemperature.lo, station::kTemperature.hi})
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
  return unitSystem == kSI ? apply(ipConversions().desTemp, value) : DecimalText(value);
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

std::string SetPointForRun(std::string_view held) { return setPointText(Val(held), ipConversions().tempProfile); }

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

std::string MonthValueForRun(int row, std::string_view field, int unitSystem) {
  if (unitSystem != kSI) return std::string(field);
  return monthText(row, MonthValueToIP(row, Val(field)));
}

std::string ElevationForRun(std::string_view field, int unitSystem) {
  if (unitSystem != kSI) return std::string(field);
  return " " + ElevationInFeet(Val(field));
}

std::string OutdoorAirInSI(std::string_view field) {
  return convertOutdoorAir(std::string(field), siConversions());
}

std::string FloorAreaInSI(std::string_view area) {
  return apply(siConversions().floorArea, Val(area));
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
