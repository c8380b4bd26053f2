/*
 * Writes the input-echo report into temp/ from the project model, building its pages in a
 * ReportPage buffer through column positioning. The report holds a banner and run summary, then
 * weather, economics, catalogue, light-shelf and zone-by-zone pages. WriteInputEcho fixes the
 * order of these writers, puts form feeds between sections, and writes the buffer through
 * model::AtomicFile only at the end: after a missing zone profile, after a thrown failure, and on
 * success. The page count is kept in the InputEcho object and in a file-level static that
 * ReportPageNo reads; WriteInputEcho resets the static to 0 before and after writing. Times come
 * from a clock set by SetEchoClock, or from the local system time when none is set.
 */
#include "frontend/reports/inputecho.h"

#include <array>
#include <cmath>
#include <ctime>
#include <vector>

#include "common/freescan.h"
#include "common/profilerow.h"
#include "common/stationrange.h"
#include "frontend/model/atomic_file.h"
#include "frontend/model/file_error.h"
#include "frontend/model/numtext.h"
#include "frontend/model/project_file.h"
#include "frontend/model/zone_file.h"
#include "frontend/shell/run/reportassembler.h"
#include "common/runfiles.h"

namespace kalvano::reports {

namespace {

using model::NumberText;
using model::RoundTo;
using model::Val;

// The page number of the echo being written. It is kept at file level so ReportPageNo can read it
// outside the InputEcho object.
int& PageNumber() {
  static int page = 0;
  return page;
}

// The clock set through SetEchoClock. An empty one makes InputEcho fall back to SystemTimeOfDay.
TimeOfDayClock& Clock() {
  static TimeOfDayClock clock;
  return clock;
}

std::string SystemTimeOfDay() {
  // Local time as HH:MM:SS, for example 14:05:09. The 16-byte buffer holds those 8 characters and
  // the terminator.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

// Mid(text, start, length) with 1-based start: what the text holds of that range.
std::string Mid(std::string_view text, std::size_t start, std::size_t length = std::string::npos) {
  // A start of 0 or one past the end gives empty text, and substr clamps the length, so
  // Mid("ABCDE", 4, 5) is "DE".
  if (start < 1 || start > text.size()) return {};
  return std::string(text.substr(start - 1, length));
}

// A rounded value as a number text.
std::string Rounded(double value, int decimals) { return NumberText(RoundTo(value, decimals)); }

// The entry of a 0..50 table for an id that may lie outside it (then empty).
const std::string& Entry(const model::TypeColumn& column, int id) {
  static const std::string kNone;
  // Ids outside 0..kMaxTypeId, such as a negative id, give a shared empty string instead of
  // indexing outside the table.
  return id >= 0 && id <= model::kMaxTypeId ? column[static_cast<std::size_t>(id)] : kNone;
}

// The name of a value in a table of names 1..n; a value outside it names nothing.
template <std::size_t N>
std::string NameOf(const std::array<const char*, N>& names, double value) {
  // Only whole values 1..N name an entry: 2.5, 0 or N+1 give empty text, while heating value 3
  // gives "HEAT PUMP".
  if (value != std::floor(value) || value < 1 || value > static_cast<double>(N)) return {};
  return names[static_cast<std::size_t>(value) - 1];
}

// These tables are read through NameOf, entry value-1. Cooling type 7 also makes the zone's
// space-heat column a heat pump in WriteProjectEcho.
constexpr std::array<const char*, 9> kCoolingNames{
    "V.A.V. SYSTEM", "DBL.DUCT SYSTEM", "MLT.ZONE SYSTEM", "FAN COIL UNITS", "ROOF TOP SGL.ZONE",
    "DX SPLIT SYSTEM", "DX HEAT PUMP", "DX WINDOW RES.", "EVAP. COOLER"};
constexpr std::array<const char*, 3> kHeatingNames{"GAS", "ELEC. RES.", "HEAT PUMP"};
constexpr std::array<const char*, 6> kLightingNames{"FLUORESCENT", "INCANDESCENT", "H.P.S",
                                                    "L.P.S",       "HALOGEN",      "MERCURY"};
constexpr std::array<const char*, 7> kExposureWords{"ASPHALT", "CONCRETE", "GRASS", "TREES",
                                                    "WATER",   "ROOF",     "U-GROUND"};
constexpr std::array<const char*, 5> kProfileKindNames{"Occupancy", "Hot Water", "Ventilation",
                                                       "Lights", "Temperatures"};
constexpr std::array<const char*, 7> kWeekdayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};

std::string ExposureWord(int exposure) {
  if (exposure < 1) return {};
  // Exposures 1..6 name their own word, anything above 6 maps to the seventh, and below 1 gives
  // empty text; exposure 9 prints "U-GROUND".
  return kExposureWords[static_cast<std::size_t>(exposure > 6 ? 7 : exposure) - 1];
}

// The 24 hourly values of a profile text as the simulation reads them (profilerow.h), at most
// 24; hours the text does not reach are empty.
std::array<std::string, 24> HourValues(std::string_view text) {
  std::array<std::string, 24> hours;
  const profilerow::Reading row = profilerow::Read(text, profilerow::kAnyWidth);
  // Only as many hours as profilerow::Read counts are copied. A row of 20 values fills hours 0..19
  // and leaves the last four empty.
  for (std::size_t n = 0; n < hours.size() && n < static_cast<std::size_t>(row.values); ++n) {
    hours[n] = std::string(row.text[n]);
  }
  return hours;
}

// The envelope sums of a zone or of the building.
struct Envelope {
  // UA sums (U times opaque or glass area), gross surface areas and glass areas, kept apart for
  // roof and wall surfaces.
  double roofUA = 0, roofArea = 0, roofGlass = 0, wallUA = 0, wallArea = 0, wallGlass = 0;
  void Add(const Envelope& e) {
    roofUA += e.roofUA;
    roofArea += e.roofArea;
    roofGlass += e.roofGlass;
    wallUA += e.wallUA;
    wallArea += e.wallArea;
    wallGlass += e.wallGlass;
  }
  // Rounds each sum to one decimal. It is applied to totals before they are printed and divided.
  Envelope RoundedToTenths() const {
    return {RoundTo(roofUA, 1), RoundTo(roofArea, 1), RoundTo(roofGlass, 1),
            RoundTo(wallUA, 1), RoundTo(wallArea, 1), RoundTo(wallGlass, 1)};
  }
};

// The figures of one compliance block, building or zone.
struct Compliance {
  Envelope env;
  double watts = 0, area = 0, vent = 0, occupants = 0;
  // Switches the printed labels between zone and building wording.
  bool zone = false;
};

// The outdoor-air field as the engine reads it: the code ("CP", "CS", "PA"; a field
// without one is a rate per person) and the rate after it.
struct OutdoorAir {
  std::string code;
  double rate = 0;
};
OutdoorAir ReadOutdoorAir(std::string_view field) {
  const std::string normal = model::NormalizeOutdoorAir(field);
  // The first two characters of the normalised field are the code, and the number from the third
  // character on is the rate. If the normalised text is "CS0.1", the code is "CS" and the rate
  // 0.1.
  return {normal.substr(0, 2), Val(Mid(normal, 3))};
}

}  // namespace

// Later echoes written by WriteInputEcho read times from this clock; an empty clock brings back
// the system time.
void SetEchoClock(TimeOfDayClock clock) { Clock() = std::move(clock); }

int ReportPageNo() { return PageNumber(); }

std::string ProfileMissingTitle(int kind) {
  // The kind indexes kProfileKindNames as kind-1, and .at throws std::out_of_range for a kind
  // outside 1..5.
  return std::string(kProfileKindNames.at(static_cast<std::size_t>(kind - 1))) +
         " profile missing!";
}

std::string ProfileMissingText(int kind, const std::string& zoneCode) {
  return "The profile number for " +
         std::string(kProfileKindNames.at(static_cast<std::size_t>(kind - 1))) +
         " has not been clicked in zone " + zoneCode +
         ".  Return to zone description and check profiles.";
}

InputEcho::InputEcho(const model::ProjectModel& m, ReportPage& out, TimeOfDayClock clock)
    : m_(m), out_(out), clock_(clock ? std::move(clock) : TimeOfDayClock(SystemTimeOfDay)) {}

void InputEcho::PrintRule() { out_.Rule(); }

void InputEcho::PrintDashLine(int kind) { out_.DashLine(kind); }

void InputEcho::WriteReportBanner() {
  PrintRule();
  out_.Blank();
  out_.At(20)
      .Put(shell::kReportBanner)
      .End()
      .Blank();
  out_.At(50).Put("*** Simulation Engine Version 64 ***").End().Blank();
  for (const char* line :
       {"Kalvano building energy analysis", "The Kalvano project",
        "Free software: you may use, copy and modify it", "under the licence of its source code.",
        "Contact: the Kalvano project's issue tracker", " ",
        "Provided as is, without warranty of any kind."}) {
    out_.At(50).Put(line).End();
  }
  out_.Blank();
}

void InputEcho::WriteRunHeader() {
  const model::RunData& run = m_.Run;
  out_.Blank();
  PrintRule();
  out_.Blank();
  out_.At(50).Put("SUMMARY OF SIMULATION PERIOD:").End().Blank();
  // WeatherFormat above 0 describes recorded weather and exactly 0 a simulated period; below 0 no
  // period line is printed.
  if (run.WeatherFormat > 0) {
    out_.At(50).Put("This run uses real weather data recorded").End();
    out_.At(50).Put("for the period of " + run.RunPeriod[1] + " to " + run.RunPeriod[2] + ".").End();
  } else if (run.WeatherFormat == 0) {
    out_.At(50).Put("Simulation period is: " + run.RunPeriod[1] + " to " + run.RunPeriod[2] + ".").End();
  }
  const std::string weeks = NumberText(m_.WeeksPerMonth);
  // Only the last character of the number text is printed, so a WeeksPerMonth of 4 prints "4".
  out_.At(50).Put("Weeks per month simulated will be " + weeks.substr(weeks.size() - 1) + ".").End();
  if (run.SkippedMonthCount >= 1) {
    out_.At(30).Put("Unoccupied months are: ");
    const int count = std::min<int>(run.SkippedMonthCount, 12);
    // Months are taken from index 1, at most 12, joined by commas with a full stop after the last:
    // three months print "a, b, c.".
    for (int i = 1; i <= count; ++i) {
      out_.Put(run.SkippedMonths[static_cast<std::size_t>(i)]).Put(i < count ? ", " : ".");
    }
    out_.End();
  }
  out_.Blank();
  // A Jan1Weekday that is not a whole number from 1 to 7 leaves the day name empty; 1 names
  // Sunday.
  const std::string weekday = NameOf(kWeekdayNames, run.Jan1Weekday);
  out_.At(50).Put("Year " + run.AnalysisYear + " begins on " + weekday + ".").End();
}

void InputEcho::NewPage() {
  // Advances both the object's counter and the shared one, then prints the page mark at column
  // 115.
  PageNumber() = ++pageNo_;
  out_.At(115).Put("... PAGE " + model::IntegerForm(pageNo_) + "...").End().Blank();
}

// Three lines of ProjectData fields 0..6 at columns 35, 60 and 88. The time is read from the clock
// afresh, so each page header can show a different time.
void InputEcho::WritePageHeader() {
  const auto& p = m_.ProjectData;
  out_.Put("*** PROJECT: " + p[1]).At(88).Put("LOCATION: " + p[3]).End();
  out_.Put("    DESCRIPTION: " + p[2]).At(88).Put("Design Phase: " + p[4]).End();
  out_.Put("    SCHEME: " + p[5]).At(35).Put("TYPE: " + p[0]).At(60).Put("Weather Year: " + p[6]);
  out_.At(88).Put("Date of Run: " + m_.TodayText + ", " + clock_()).End();
}

void InputEcho::WriteWeatherInputReport() {
  // Counts a page but prints no page mark, unlike NewPage.
  PageNumber() = ++pageNo_;
  PrintRule();
  out_.Blank();
  out_.Put(" DATE: ").At(16).Put(m_.TodayText + ", " + clock_()).End().Blank();
  out_.Put(" ANALYSIS FOR: ");
  for (std::size_t i = 1; i <= 4; ++i) out_.At(16).Put(m_.ProjectData[i]).End();
  out_.Blank();
  PrintRule();
  // The station line: latitude, longitude and time zone are cut from its fixed columns 57, 63 and
  // 69, five characters each.
  const std::string& station = m_.WeatherBlock[2];
  out_.At(4).Put("LOCATION: " + Mid(m_.ProjectData[3], 1, 32));
  out_.At(47).Put(Mid(station, 57, 5) + " DEG. N. LAT.");
  out_.At(90).Put(Mid(station, 63, 5) + " DEG. W. LONGITUDE").End();
  out_.At(47).Put(Mid(station, 69, 5) + " DEG. TIME ZONE");
  // The elevation where the simulation reads it: from column 74 as the weather window writes
  // it, from column 76 in a project saved in the other unit system.
  out_.At(91).Masked(Rounded(Val(freescan::StationField(station, kalvano::station::kElevation)), 1), 8);
  out_.Put(Units(" FT. ABOVE SEA LEVEL", " M.  ABOVE SEA LEVEL")).End();
  out_.Blank();
  out_.At(4).Put("WEATHER INPUT DATA ....").End();
  out_.At(49).Put("JAN   FEB   MAR   APR   MAY   JUN   JUL   AUG   SEP   OCT   NOV   DEC").End();
  out_.At(49).Put("---   ---   ---   ---   ---   ---   ---   ---   ---   ---   ---   ---").End();
  // Prints the caption at the given column and, from column 47, the WeatherBlock line from its
  // ninth character on, which drops its first eight characters.
  auto row = [this](int column, const char* caption, int line) {
    out_.At(column).Put(caption).At(47).Put(Mid(m_.WeatherBlock[static_cast<std::size_t>(line)], 9)).End();
  };
  row(9, "AVERAGE DRY BULB TEMPERATURES....", 4);
  row(19, "STANDARD DEVIATIONS....", 5);
  out_.Blank();
  row(9, "AVERAGE DAILY MAX TEMPERATURES....", 6);
  row(19, "STANDARD DEVIATIONS....", 7);
  out_.Blank();
  row(9, "AVERAGE DEWPOINT TEMPERATURES....", 8);
  row(19, "STANDARD DEVIATIONS....", 9);
  out_.Blank();
  if (SI()) {
    out_.At(9).Put("AVERAGE DAILY SOLAR WATT PER").End();
    row(12, "SQ.M. OF HORIZONTAL SURFACE", 10);
  } else {
    out_.At(9).Put("AVERAGE DAILY SOLAR BTUS PER").End();
    row(11, "SQ.FT. OF HORIZONTAL SURFACE", 10);
  }
  out_.Blank();
  row(9, "AVERAGE WIND VELOCITY ....", 11);
  out_.Blank();
  PrintRule();
}

void InputEcho::WriteEconomicsReport() {
  NewPage();
  WritePageHeader();
  PrintRule();
  out_.Blank(2);
  out_.At(5).Put("ECONOMIC DATA ...").End();
  out_.At(80).Put("ELECTRIC").At(96).Put("GAS").At(113).Put("WATER").End();
  out_.At(9).Put("PROJECT LIFE  HVAC LIFE  SOLAR LIFE  DISCOUNT  BLDG. & MAINT COST");
  out_.At(75).Put(" $ PER  ESCALA-  $ PER  ESCALA-  $ PER  ESCALA-").End();
  out_.At(9).Put("   (YRS)        (YRS)       (YRS)      RATE         ESCALATION    ");
  out_.At(75).Put(Units(" KWH     TION    THERM   TION  1000 GAL  TION  ",
                        " KWH     TION     GJ     TION  1000 LIT  TION  ")).End();
  const std::string dashes(113, '-');
  out_.At(9).Put(dashes).End();
  // EconData[i] goes to the column kColumns[i], one value per entry, all on one line.
  constexpr std::array<int, model::kEconItems> kColumns{13, 25, 37, 47, 63, 75, 83, 92, 99, 106, 115};
  for (std::size_t i = 0; i < kColumns.size(); ++i) out_.At(kColumns[i]).Put(m_.EconData[i]);
  out_.End().Blank();
  out_.At(9).Put("ECONOMIC MODEL BEGINS IN YEAR " + m_.ProjectData[6]).End();
  out_.At(9).Put(dashes).End().Blank(2);
  PrintRule();
  out_.Blank();
  out_.At(5).Put("ELECTRIC DEMAND CHARGE SCHEDULE ...").End().Blank(2);
  // A count of 0 prints the flat energy rate EconData[5] instead. Otherwise rows
  // 1..min(DemChgCount, kMaxDemandRows) are listed.
  if (m_.DemChgCount != 0) {
    out_.At(5).Put("KW INCREMENT").At(24).Put("COST PER KW ($)").End();
    out_.At(5).Put("------------").At(24).Put("---------------").End();
    const int rows = std::min<int>(m_.DemChgCount, model::kMaxDemandRows);
    for (int i = 1; i <= rows; ++i) {
      const auto r = static_cast<std::size_t>(i);
      out_.At(7).Put(m_.DemChgKw[r] + " kW").At(27).Put("$" + m_.DemChgCost[r] + "/kW").End();
    }
    out_.At(5).Put("----------------------------------").End();
  } else {
    out_.At(5)
        .Put("A demand rate schedule was not entered.  Electric costs will be based on " +
             m_.EconData[5] + " per kWh.")
        .End();
  }
  out_.Blank(3);
  PrintRule();
  out_.Blank();
  AppendTcoolTable();
}

void InputEcho::AppendTcoolTable() {
  // The cooling table file is copied line by line as it stands, then a blank line and a rule
  // follow.
  const std::vector<std::string> lines = model::SplitLines(
      model::ReadWholeFile(model::AppPath(m_, files::kCoolingDbFromBase)));
  for (const std::string& line : lines) out_.Put(line).End();
  out_.Blank();
  PrintRule();
}

// c holds seven columns: id, name, then five values masked to widths 6, 5, 5, 5 and 6. Ids
// 1..kFileTypeIds are printed, and an id whose first column is empty is skipped.
void InputEcho::PrintTypeRows(const model::TypeColumn* const (&c)[7]) {
  for (std::size_t id = 1; id <= static_cast<std::size_t>(model::kFileTypeIds); ++id) {
    if ((*c[0])[id].empty()) continue;
    out_.At(10).Put((*c[0])[id]).At(17).Put((*c[1])[id]);
    out_.At(52).Masked((*c[2])[id], 6).At(63).Masked((*c[3])[id], 5);
    out_.At(73).Masked((*c[4])[id], 5).At(85).Masked((*c[5])[id], 5);
    out_.At(99).Masked((*c[6])[id], 6).End();
  }
  out_.Blank(2);
}

void InputEcho::PrintMaterialRows() {
  // Wall columns in the order PrintTypeRows expects: id, description, U, absorptivity, lag,
  // decrement, cost.
  PrintTypeRows({&m_.WallId, &m_.WallDesc, &m_.WallU, &m_.WallAbs, &m_.WallLag, &m_.WallDecr,
                 &m_.WallCost});
}

void InputEcho::PrintWindowRows() {
  PrintTypeRows({&m_.WinId, &m_.WinDesc, &m_.WinU, &m_.WinShgc, &m_.WinEmiss, &m_.WinDlTrans,
                 &m_.WinCost});
}

void InputEcho::WriteCatalogReport() {
  const std::string dashes(114, '-');
  NewPage();
  WritePageHeader();
  PrintRule();
  out_.Blank();
  out_.At(5).Put("MATERIAL DESCRIPTIONS CATALOG:").End();
  out_.At(5).Put(dashes).End();
  out_.At(9).Put("MATL").At(53).Put("U-").At(63).Put("SOLAR").At(74).Put("TIME");
  out_.At(83).Put("DECREMENT").At(99).Put("COST").End();
  out_.At(10).Put("ID").At(17).Put("NAME").At(51).Put("FACTOR").At(60).Put("ABSORPTIVITY");
  out_.At(74).Put("LAG").At(84).Put("FACTOR").At(97).Put(Units("($/SQ.FT)", "($/SQ.M.)")).End();
  out_.At(5).Put(dashes).End().Blank();
  PrintMaterialRows();
  PrintRule();
  out_.Blank();
  out_.At(5).Put("WINDOW DESCRIPTIONS CATALOG:").End();
  out_.At(5).Put(dashes).End();
  out_.At(9).Put("WINDOW").At(53).Put("U-").At(61).Put("SOLAR HT.").At(84).Put("DAYLIGHT");
  out_.At(99).Put("COST").End();
  out_.At(10).Put("ID").At(17).Put("NAME").At(51).Put("FACTOR").At(61).Put("GN. COEF.");
  out_.At(71).Put("EMISSIVITY").At(85).Put("TRANS.").At(97).Put(Units("($/SQ.FT.)", "($/SQ.M.)")).End();
  out_.At(5).Put(dashes).End().Blank();
  PrintWindowRows();
  PrintRule();
}

void InputEcho::WriteLightShelfReport() {
  // The light-shelf pages appear only when DaylightUsed is exactly 1.
  if (m_.DaylightUsed != 1) return;
  NewPage();
  WritePageHeader();
  PrintRule();
  out_.Blank();
  const std::vector<std::string> lines = model::SplitLines(model::ReadWholeFile(
      model::AppPath(m_, std::string(files::kTempDir) + "/" + std::string(files::kLightShelf)), model::NameKind::Fixed));
  std::size_t next = 0;
  // Copies the next count lines at column 5 and throws FileError when the table runs out. The
  // table must therefore hold at least 66 lines: 44 on the first page and 22 after "(Continued)".
  auto copy = [&](int count) {
    for (int i = 0; i < count; ++i) {
      if (next >= lines.size())
        throw model::FileError(model::kErrPastEndOfFile, "the light-shelf table ends early");
      out_.At(5).Put(lines[next++]).End();
    }
  };
  copy(22);
  copy(22);
  out_.Blank();
  out_.At(55).Put("(Continued)").End();
  out_.FormFeed();
  NewPage();
  WritePageHeader();
  PrintRule();
  out_.Blank();
  copy(22);
  out_.Blank();
  PrintRule();
  out_.FormFeed();
}

// Returns {kind, zone} for the first zone profile whose number is not in its table, with the pages
// so far already in out_. It returns {} (kind 0) when every profile is found.
InputEcho::Missing InputEcho::WriteProjectEcho() {
  const model::ProjectModel& m = m_;
  const bool si = SI();

  // The sketch's levels: all their floors, and the room height of the last one.
  double totalFloors = 0;
  int lastRoomHeight = 0;
  {
    const std::vector<std::string> lines = model::ReadBuildingMatrix(m);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Each "No. of Flrs" line adds its number from column 14, and the next line must exist and
      // give the room height, rounded half to even. A later level overwrites the height, so levels
      // of 2 and 3 floors give 5 floors and the last level's height.
      if (lines[i].compare(0, 11, "No. of Flrs") != 0) continue;
      totalFloors += Val(Mid(lines[i], 14));
      if (++i >= lines.size())
        throw model::FileError(model::kErrPastEndOfFile, "the sketch file ends early");
      lastRoomHeight = static_cast<int>(model::ValRoundEven(Mid(lines[i], 14)));
    }
  }

  NewPage();
  out_.Put("I.  P R O J E C T   A N D   B U I L D I N G   D A T A").End();
  out_.Put("    -------------------------------------------------").End();
  WritePageHeader();
  out_.Blank();
  out_.At(5).Put("BUILDING DATA .....").End().Blank();
  out_.At(9).Put("FLOOR AREA").At(22).Put("CONST. COST").At(36).Put("OCC. DAYS").At(48).Put("ANNUAL");
  out_.At(62).Put("EXTERIOR LIGHTING KW and HRS PER DAY..").At(108).Put("NO. OF").End();
  out_.At(10).Put(si ? "(SQ.M.)" : "(SQ.FT.)").At(23).Put(si ? "($/SQ.M.)" : "($/SQ.FT.)");
  out_.At(36).Put("PER WEEK").At(48).Put("HOLIDAYS");
  out_.At(62).Put("KW1--Hrs/Day    KW2--Hrs/Day    KW3--Hrs/Day").At(108).Put("FLOORS").End();
  PrintDashLine(2);
  out_.Blank();
  out_.At(9).Masked(Rounded(m.FloorArea, 1), 11);
  out_.At(22).Masked(Rounded(Val(m.ProjectData[9]), 2), 12);
  out_.At(36).Masked(Rounded(Val(m.ProjectData[10]), 1), 10);
  out_.At(48).Masked(Rounded(Val(m.ProjectData[11]), 1), 8);
  // The exterior-lighting columns are printed as fixed zeros.
  out_.At(59).Put("    0.0    0.0      0.0    0.0      0.0   0.0");
  out_.At(110).Number(static_cast<float>(totalFloors)).End();
  PrintDashLine(2);
  out_.Blank();
  out_.At(5).Put("CODE COMPLIANCE CHECKING INFORMATION:").End().Blank();

  // Envelope, lighting and ventilation sums of the zones in use.
  std::array<Envelope, model::kMaxZones + 1> zoneEnv{};
  std::array<double, model::kMaxZones + 1> zoneVent{};
  Compliance bldg;
  // Zones beyond kMaxZones are ignored, and zones with zero floor area are skipped here and again
  // on the zone pages.
  const int zoneCount = std::min<int>(m.ZoneCount, model::kMaxZones);
  for (int z = 1; z <= zoneCount; ++z) {
    const auto zi = static_cast<std::size_t>(z);
    if (m.ZoneFloorArea[zi] == 0) continue;
    const auto& data = m.ZoneData[zi];
    Envelope& e = zoneEnv[zi];
    const int rows = std::min<int>(m.SurfaceCount[zi], model::kMaxSurfaces);
    for (int r = 1; r <= rows; ++r) {
      const auto ri = static_cast<std::size_t>(r);
      const double a = m.SurfWallArea[zi][ri];
      const double g = m.SurfWinArea[zi][ri];
      const double uw = Val(Entry(m.WallU, m.SurfWallId[zi][ri]));
      const double ug = Val(Entry(m.WinU, m.SurfWindowId[zi][ri]));
      const int exposure = m.SurfExposure[zi][ri];
      // Exposures above 6 add nothing to the envelope, exposure 6 counts as roof, and every other
      // exposure counts as wall.
      if (exposure > 6) continue;
      double& area = exposure == 6 ? e.roofArea : e.wallArea;
      double& ua = exposure == 6 ? e.roofUA : e.wallUA;
      double& glass = exposure == 6 ? e.roofGlass : e.wallGlass;
      area += a;
      // The opaque part (area minus glass) times the wall U, plus the glass area times the window
      // U when a window id is set. Area 100, glass 20, U 0.1 and window U 0.5 give 8 + 10 = 18.
      ua += (a - g) * uw;
      if (m.SurfWindowId[zi][ri] > 0) ua += g * ug;
      glass += g;
    }
    bldg.env.Add(e);
    // Lighting watts are data[3] times data[13], the watts per unit of floor area.
    bldg.watts += Val(data[3]) * Val(data[13]);
    const OutdoorAir air = ReadOutdoorAir(data[9]);
    // The rate's multiplier is the floor area for CS, a hundredth of it for PA, and the occupants
    // data[5] otherwise. CS 0.1 on an area of 500 gives 50.
    const double factor = air.code == "CS"   ? Val(data[3])
                          : air.code == "PA" ? Val(data[3]) / 100
                                             : Val(data[5]);
    zoneVent[zi] = air.rate * factor;
    bldg.vent += zoneVent[zi];
    bldg.occupants += Val(data[5]);
  }
  // Building sums are rounded once, after all zones; each zone block rounds its own sums later.
  bldg.env = bldg.env.RoundedToTenths();
  bldg.watts = RoundTo(bldg.watts, 1);
  bldg.vent = RoundTo(bldg.vent, 1);
  bldg.area = RoundTo(m.FloorArea, 0);

  // One compliance block; a line whose divisor is 0 is left out.
  auto compliance = [this, si](const Compliance& c) {
    const Envelope& e = c.env;
    auto n = [](double v) { return static_cast<float>(v); };
    out_.At(7).Put("Total Envelope:").End();
    if (si) {
      out_.At(10).Put("UA(Watts/deg.K)").At(30).Put("Area(sq.m.)").At(50).Put("U-ave(Watts/sq.m./deg.K)").End();
    } else {
      out_.At(10).Put("UA(Btu/hr/deg.F)").At(30).Put("Area(sq.ft.)").At(50).Put("U-ave(Btu/hr/sq.ft./deg.F)").End();
    }
    out_.At(10).Put("----------------").At(30).Put("------------").At(50).Put("--------------------------").End();
    if (e.roofArea > 0) {
      out_.At(10).Put("Roof UA=").Number(n(e.roofUA)).At(30).Put("Roof A=").Number(n(e.roofArea));
      out_.At(50).Put("Ur=").Number(RoundTo(e.roofUA / e.roofArea, 3)).End();
      out_.At(30).Put("Glass A=").Number(n(e.roofGlass));
      out_.At(50).Put("% Glass=").Number(RoundTo(e.roofGlass * 100 / e.roofArea, 1)).End();
    }
    if (e.wallArea > 0) {
      out_.At(10).Put("Wall UA=").Number(n(e.wallUA)).At(30).Put("Wall A=").Number(n(e.wallArea));
      out_.At(50).Put("Uw=").Number(RoundTo(e.wallUA / e.wallArea, 3)).End();
      out_.At(30).Put("Glass A=").Number(n(e.wallGlass));
      out_.At(50).Put("% Glass=").Number(RoundTo(e.wallGlass * 100 / e.wallArea, 1)).End();
    }
    const double envArea = e.roofArea + e.wallArea;
    if (envArea > 0) {
      const double envUA = e.roofUA + e.wallUA;
      out_.At(10).Put("Env  UA=").Number(n(envUA)).At(30).Put("Env  A=").Number(n(envArea));
      out_.At(50).Put("Uo=").Number(RoundTo(envUA / envArea, 3)).End();
    }
    out_.Blank();
    out_.At(7).Put("Lighting:").End();
    out_.At(10).Put(c.zone ? "Total Zone Watts =" : "Total Bldg Watts =").Number(n(c.watts)).End();
    out_.At(10).Put(c.zone ? "Zone Floor Area  =" : "Bldg Floor Area  =").Number(n(c.area));
    out_.Put(si ? "Sq.m." : "Sq.Ft.").End();
    if (c.area > 0) {
      out_.At(10).Put("LPD (LtgPwrDens) =").Number(RoundTo(c.watts / c.area, 2));
      out_.Put(si ? "W/sq.m." : "W/sq.ft.").End();
    }
    out_.Blank();
    out_.At(7).Put("Ventilation Rate:").End();
    out_.At(10).Put("Total Design Cap.=").Number(n(c.vent)).Put(si ? "L/s" : "CFM").End();
    out_.At(10).Put("Total Occupancy  =").Number(n(c.occupants)).Put("people").End();
    if (c.occupants > 0) {
      out_.At(10).Put("Rate per person  =").Number(RoundTo(c.vent / c.occupants, 2));
      out_.Put(si ? "L/s/person" : "CFM/person").End();
    }
    if (c.area > 0) {
      out_.At(10).Put("Rate per FlrArea =").Number(RoundTo(c.vent / c.area, 3));
      out_.Put(si ? "L/s/sq.m." : "CFM/sq.ft.").End();
    }
    out_.Blank();
    PrintDashLine(2);
  };
  compliance(bldg);

  out_.Put("II.  Z O N E - B Y - Z O N E   P R O P E R T I E S").End();
  out_.Put("     ---------------------------------------------").End();

  // Entry 0 is null, so the profile kinds 1..4 index these arrays directly.
  const std::array<const model::ProfileColumn*, 5> marks{nullptr, &m.OccProfNo, &m.HwProfNo,
                                                         &m.VentProfNo, &m.LiteProfNo};
  const std::array<const model::ProfileColumn*, 5> values{nullptr, &m.OccProfile, &m.HwProfile,
                                                          &m.VentProfile, &m.LiteProfile};
  for (int z = 1; z <= zoneCount; ++z) {
    const auto zi = static_cast<std::size_t>(z);
    if (m.ZoneFloorArea[zi] == 0) continue;
    const auto& f = m.ZoneData[zi];
    NewPage();
    WritePageHeader();
    out_.Blank();
    PrintDashLine(2);

    out_.At(5).Put("ZONE").At(11).Put(f[1]).At(15).Put(f[2]);
    out_.At(39).Put("NATURAL VENT.=").At(54).Put(m.ZoneNatVent[zi]).At(59).Put(f[22]).Put(si ? "L/S" : "CFM");
    // Every zone prints lastRoomHeight, the height of the sketch's last level, as its ceiling
    // height.
    out_.At(70).Put("CEIL.HT.=").At(80).Masked(Rounded(lastRoomHeight, 1), 4).Put(si ? " M." : " FT");
    out_.At(90).Put("INF.RATE=").At(100).Put(f[23] + " AC/HR");
    out_.At(114).Put("DAYLIGHTING=" + m.ZoneDaylight[zi]).End();
    out_.Blank();
    out_.At(9).Put("FLOOR AREA").At(22).Put("INT. MASS").At(34).Put("HVAC SYSTEM TYPE").At(54).Put("ECONO-");
    out_.At(64).Put("SYSTEM COST").At(80).Put("H.W. FUEL").At(93).Put("SPACE HEAT");
    out_.At(107).Put("LIGHTING SYSTEM & COST").End();
    out_.At(10).Put(si ? "(SQ.M.)" : "(SQ.FT.)").At(21).Put(si ? "(KG/SQ.M.)" : "(LB/SQ.FT.)");
    out_.At(34).Put(si ? "(COP & FAN S.P.)" : "(SEER & FAN S.P.)").At(54).Put("MIZER").At(66).Put("($/TON)");
    out_.At(80).Put("(C.O.P.)").At(94).Put("(C.O.P.)").At(107).Put("TYPE").At(121).Put(si ? "$/SQ.M." : "$/SQ.FT.").End();
    PrintDashLine(2);

    const double coolType = Val(f[20]);
    const std::string cooling = NameOf(kCoolingNames, coolType);
    const std::string heating = NameOf(kHeatingNames, Val(f[21]));
    // Cooling type 7 makes the space heat a heat pump whatever the heating type.
    const std::string spaceHeat = coolType == 7 ? "HEAT PUMP" : heating;
    const std::string lighting = NameOf(kLightingNames, Val(f[11]));
    out_.At(6).Masked(Rounded(Val(f[3]), 1), 10).At(22).Masked(Rounded(Val(f[4]), 1), 6);
    out_.At(34).Put(cooling).At(54).Put(m.ZoneEconCycle[zi]);
    out_.At(62).Put("1st COST =").Masked(Rounded(Val(f[29]), 1), 7);
    out_.At(82).Put(heating).At(95).Put(spaceHeat).At(107).Put(lighting);
    out_.At(121).Masked(Rounded(Val(f[12]), 2), 9).End();
    const std::string heatCop = Rounded(Val(f[28]), 2);
    // When only the cooling type makes the space heat a heat pump, its COP is printed as a fixed
    // 2.4; otherwise it is the heating COP from f[28].
    const std::string spaceCop =
        spaceHeat == "HEAT PUMP" && heating != "HEAT PUMP" ? "   2.4" : heatCop;
    out_.At(27).Put(std::string(si ? "(COP = " : "(SEER= ") + f[27] + ", " + "S.P.= " + f[26] + " w.g.)");
    out_.At(62).Put("Ann.Maint=" + f[30]);
    out_.At(82).Put("(").Masked(heatCop, 6).Put(")");
    out_.At(94).Put("(").Masked(spaceCop, 6).Put(")").End();
    PrintDashLine(2);
    out_.Blank();
    out_.At(9).Put("**** 24 HOUR ZONE PROFILES ****").End().Blank();

    const OutdoorAir air = ReadOutdoorAir(f[9]);
    for (int k = 1; k <= 4; ++k) {
      // Indexed by k: the field with the profile's value, the field with its profile number, and
      // its word. Entry 0 is unused.
      static constexpr std::array<int, 5> kValueField{0, 5, 7, 9, 13};
      static constexpr std::array<int, 5> kProfileField{0, 6, 8, 10, 15};
      static constexpr std::array<const char*, 5> kKindWord{"", "Occ", "HW", "Vent", "Lite"};
      const auto ki = static_cast<std::size_t>(k);
      std::string caption;
      switch (k) {
        case 1: caption = "OCCUPANCY: NO OF PEOPLE "; break;
        case 2: caption = si ? "HOT WATER: LITRE/PERSON " : "HOT WATER: GALLON/PERSON "; break;
        case 3:
          caption = "VENTILATION: ";
          caption += air.code == "CS"   ? (si ? "L/S.SQ.M." : "CFM/SQ.FT.")
                     : air.code == "PA" ? "% O.A."
                                        : (si ? "L/S.PERSON" : "CFM/PERSON");
          break;
        default: caption = si ? "ELECTRIC WATTS/SQ.M." : "ELECTRIC WATTS/SQ.FT."; break;
      }
      out_.At(9).Put(caption).At(34).Put("=");
      if (k < 4) {
        out_.At(36).Put(" " + f[static_cast<std::size_t>(kValueField[ki])]);
        out_.At(54).Put("Profile i.d. is ").At(74).Put(kKindWord[ki]).End();
      } else {
        // Lighting shows f[13] plus f[14] rounded to hundredths, with one leading space dropped
        // when the number text has one.
        const std::string watts = Rounded(Val(f[13]) + Val(f[14]), 2);
        out_.At(36).Put(" " + watts.substr(watts.front() == ' ' ? 1 : 0));
        out_.At(54).Put(std::string("Profile i.d. is  ") + kKindWord[ki]).End();
      }
      const double wanted = Val(f[static_cast<std::size_t>(kProfileField[ki])]);
      int found = 0;
      // The first of marks 1..42 equal to the wanted number is used. When none matches, the echo
      // stops here with {k, z}.
      for (int i = 1; i <= 42 && found == 0; ++i) {
        if (Val((*marks[ki])[static_cast<std::size_t>(i)]) == wanted) found = i;
      }
      if (found == 0) return {k, z};
      const std::string& text = (*values[ki])[static_cast<std::size_t>(found)];
      out_.At(23);
      // Ventilation profile 16 is printed as its raw text; every other profile as 24 hourly
      // fractions.
      if (k == 3 && found == 16) {
        out_.Put(text);
      } else {
        // Each hour as the fraction that the run takes: the row in percent or in fractions.
        const bool inPercent = profilerow::InPercent(profilerow::Read(text));
        for (const std::string& hour : HourValues(text)) {
          out_.Masked(Rounded(profilerow::Fraction(Val(hour), inPercent), 2), 4);
        }
      }
      out_.End().Blank();
    }

    out_.At(9).Put("THERMOSTAT (NORMAL OCCUPIED DAYS):").End();
    // Fields 16 and 17 are the upper and lower settings of occupied days, and 18 and 19 those
    // after the unoccupied heading. A number not found in the table leaves its line out.
    for (int field = 16; field <= 19; ++field) {
      const double wanted = Val(f[static_cast<std::size_t>(field)]);
      int found = 0;
      for (std::size_t i = 1; i <= model::kTempProfiles && found == 0; ++i) {
        // Empty profile numbers are skipped, so only numbered profiles can match.
        if (!m.TempProfNo[i].empty() && Val(m.TempProfNo[i]) == wanted) found = static_cast<int>(i);
      }
      if (found == 0) continue;
      out_.At(14).Put(field == 16 || field == 18 ? "UPPER=" : "LOWER=").At(23);
      for (const std::string& hour : HourValues(m.TempProfile[static_cast<std::size_t>(found)])) {
        out_.Masked(Rounded(Val(hour), 0), 4);
      }
      out_.End();
      if (field == 17) {
        out_.Blank();
        out_.At(9).Put("THERMOSTAT (UNOCCUPIED WEEKENDS/HOLIDAYS):").End();
      }
    }

    out_.Blank();
    out_.At(9).Put("MATERIAL DATA:").End();
    out_.At(36).Put("OPAQUE").End();
    out_.At(6).Put("I.D.   NAME");
    out_.At(37).Put("AREA    ORIENT  GROUND   SHADES    WINDOW I.D., Name, Overhang Symbol, & Area");
    out_.At(122).Put("SLOPE").End();
    PrintDashLine(2);
    const int rows = std::min<int>(m.SurfaceCount[zi], model::kMaxSurfaces);
    std::string exposureWord;
    for (int r = 1; r <= rows; ++r) {
      const auto ri = static_cast<std::size_t>(r);
      const int wallId = m.SurfWallId[zi][ri];
      const int windowId = m.SurfWindowId[zi][ri];
      const double area = m.SurfWallArea[zi][ri];
      const double glass = m.SurfWinArea[zi][ri];
      out_.At(5).Put(m.SurfSWB[zi][ri]).At(7).Put(NumberText(float(wallId)));
      out_.At(10).Put(Mid(Entry(m.WallDesc, wallId), 1, 25));
      out_.At(35).Masked(Rounded(area - glass, 2), 7);
      // The printed orientation is the surface's own plus the building's BldOrient.
      out_.At(45).Put(Rounded(m.SurfOrient[zi][ri] + Val(m.BldOrient), 0));
      out_.At(51).Put(ExposureWord(m.SurfExposure[zi][ri]));
      out_.At(60).Put(m.SurfShade[zi][ri]).At(74).Put(NumberText(float(windowId)));
      out_.At(79).Put(Entry(m.WinDesc, windowId)).At(112).Put(NumberText(float(glass)));
      out_.At(122).Put(NumberText(m.SurfSlope[zi][ri])).End();
    }
    // A zone without surface rows is reported as internal.
    if (rows < 1) out_.At(9).Put("INTERNAL ZONE - NO EXTERNAL WALL DATA.").End();
    PrintDashLine(2);
    out_.At(82).Put("SYMBOL NOTE:  H=Overhang,  L=Lightshelf").End();
    // A form feed comes before the compliance block for every zone except PaintZone.
    if (z != m.PaintZone) out_.FormFeed();

    out_.At(5).Put("CODE COMPLIANCE CHECKING INFORMATION:").End().Blank();
    Compliance zone;
    zone.zone = true;
    zone.env = zoneEnv[zi].RoundedToTenths();
    // The zone block takes the zone's own unrounded envelope and vent sums, rounded here, and its
    // own area and occupants.
    zone.watts = RoundTo(Val(f[3]) * Val(f[13]), 1);
    zone.area = Val(f[3]);
    zone.occupants = Val(f[5]);
    zone.vent = RoundTo(zoneVent[zi], 1);
    compliance(zone);
  }
  return {};
}

// Writes the sections in a fixed order with form feeds between them. Each outcome ends in finish:
// success, a missing profile, or a thrown failure that is then rethrown.
void WriteInputEcho(model::ProjectModel& m, model::MessageBoxes& boxes) {
  const std::string path =
      model::AppPath(m, std::string(files::kTempDir) + "/" + std::string(files::kUserReport));
  // The report is one of the program's own files: whatever stands in its place that is no
  // regular file (a named pipe, a device, a folder, a link) is refused before a page is made,
  // and the pages are written whole, never into what the name leads to.
  model::CheckSaveTarget(path, model::NameKind::Fixed);
  ReportPage out;
  // Passes the shared clock; when it is empty, InputEcho reads the system time.
  InputEcho echo(m, out, Clock());
  PageNumber() = 0;
  // Resets the shared page counter, writes the whole buffer through AtomicFile and commits it.
  auto finish = [&] {
    PageNumber() = 0;
    model::AtomicFile file(path, model::NameKind::Fixed);
    file.text(out.Bytes());
    file.commit();
  };
  try {
    echo.WriteReportBanner();
    echo.WriteRunHeader();
    out.FormFeed();
    echo.WriteWeatherInputReport();
    out.FormFeed();
    echo.WriteEconomicsReport();
    out.FormFeed();
    echo.WriteCatalogReport();
    out.FormFeed();
    echo.WriteLightShelfReport();
    const InputEcho::Missing missing = echo.WriteProjectEcho();
    // A missing profile still writes the pages made so far, names the profile and the zone, and
    // sets RunStatus to 5 without throwing.
    if (missing.kind != 0) {
      finish();
      boxes.show(ProfileMissingText(missing.kind, m.ZoneCode[static_cast<std::size_t>(missing.zone)]),
                 ProfileMissingTitle(missing.kind), model::MsgIcon::Exclamation);
      m.Run.RunStatus = 5;
      return;
    }
  } catch (...) {
    // The pages made so far are left as the report, as far as they can be written; the
    // failure that stopped them is the one reported.
    try {
      finish();
    } catch (const model::FileError&) {
    }
    throw;
  }
  // Normal end: the full report is written and the page counter reset.
  finish();
}

}  // namespace kalvano::reports
