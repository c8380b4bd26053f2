// The project's number lines outside the zones (the monthly weather rows, the station
// elevation, the design temperatures, the annual holidays and the economics lines) checked as
// the engine will read them (common/projectnumbers.h): each text as typed is one plain number
// in its columns, and its value as the run file holds it (converted, for an SI project, as the
// inch-pound writer converts it) lies within its range. Shared by the project reader and the
// windows where these values are typed.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/databases.h"
#include "common/surfacenumbers.h"
#include "frontend/model/project_model.h"

namespace kalvano::model {

// ---- The one check of a number line ---------------------------------------------------------
//
// Every number line of a project is checked alike, by its reader, the window where it is typed,
// the writers and the read-back of a save: the text typed is one plain number within the columns
// that the engine reads, and the text that the run file will hold of it (the value converted
// for an SI project, as the inch-pound writer converts it) is one number within the same
// columns, whose value, as the engine holds it, lies within the range the engine holds it to.

// A number line: what a message calls it, the engine's range (inch-pound units; `aboveLo`: the
// values above `lo`, not `lo` itself), the unit that a message writes after the range in the
// units typed ("" for none), whether it is a whole number, and the columns that the engine
// reads it in (std::string_view::npos for a value that the engine's scan reads however wide
// it is).
struct NumberLine {
  std::string_view name;
  double lo, hi;
  std::string_view unit = "";
  bool whole = false;
  std::size_t width = 10;
  bool aboveLo = false;
};

// The text that the run file will hold of a value typed as `typed` (a plain number); a writer's
// FileError for a value that no conversion holds.
using RunText = std::function<std::string(std::string_view typed)>;

// Why a number line is refused, and what a message says of it.
struct NumberFault {
  enum class Reason { kNone, kNotOneNumber, kColumns, kRange };
  Reason reason = Reason::kNone;
  std::string typed;  // as typed, blanks around it dropped
  std::string run;    // kColumns: the text that the run file would hold
  std::string span;   // kRange: the range in the units typed ("0 to 304.8")
  explicit operator bool() const { return reason != Reason::kNone; }
};

// The one check of `line` typed as `typed`; `toRun` gives the run file's text of it (none: the
// run file holds it as typed). When `converted`, the value is typed in SI units and converted
// for the run, and the range is shown in SI units: each inch-pound bound converted, to six
// significant digits, the nearest such value that the check itself takes.
NumberFault CheckNumber(const NumberLine& line, std::string_view typed, const RunText& toRun, bool converted);

// A fault of the number `line` of `entry` ("zone 11", "surface 3 of zone 11", "wall type 8"):
// "the floor area of zone 11 is 929031, outside its range 0 to 929030.4".
databases::Refusal NumberRefusal(const NumberLine& line, std::string_view entry, const NumberFault& fault);

// The first of a zone's number lines (fields 3 to 30, the texts as the project's lines hold
// them from column 11 or as the zone window shows them) that the check refuses, named for
// `entry` ("zone 11"); the zone's own system values last (databases::CheckZoneTexts).
databases::Refusal ZoneNumbersRefusal(const std::array<std::string, kZoneFields + 1>& fields, int unitSystem,
                                      std::string_view entry);

// A surface's value (`type` false) or a wall or window type's (`type` true) of field `f`,
// typed as `text`, as the check finds it, named for `entry`.
databases::Refusal SurfaceNumberRefusal(const surfacenumbers::Field& f, std::string_view text, int unitSystem,
                                        std::string_view entry, bool type = false);

// The first of the number lines `fields` whose text in `texts` (indexed by a field's index) the
// check refuses.
template <std::size_t N, class Texts>
databases::Refusal SurfaceNumbersRefusal(const std::array<surfacenumbers::Field, N>& fields, const Texts& texts,
                                         int unitSystem, std::string_view entry, bool type) {
  for (const surfacenumbers::Field& f : fields) {
    if (databases::Refusal r = SurfaceNumberRefusal(f, std::string_view(texts[f.index]), unitSystem, entry, type)) {
      return r;
    }
  }
  return {};
}

// What is wrong with a value, in lower case without a final point, naming it with `where`
// (" on line 18"); empty when the engine reads it as written within its range.
std::string HolidaysFault(std::string_view text, std::string_view where);
// Economics item `item` (0 to 10) as held in a project in `unitSystem`.
std::string EconomicsFault(int item, const std::string& text, int unitSystem, std::string_view where);
// The economic life, the discount rate and the escalations of the cost analysis, `texts` the
// eleven economics items each within its range: the fault of a discount rate and an escalation
// that make a present worth over the life that the cost analysis does not hold, naming the lines
// when `firstLine` (the line of item 0) is not 0; empty when it holds every one.
std::string PresentWorthFault(std::span<const std::string> texts, std::size_t firstLine);
// The project's own number lines (orientation, floor area, construction cost, occupied days),
// `texts` the head's items as held in a project in `unitSystem`: the first one's fault, named
// with its line when `firstLine` (the line of item 0) is not 0.
std::string ProjectItemsFault(std::span<const std::string> texts, int unitSystem, std::size_t firstLine);
// Monthly weather row `row` (0-based: dry-bulb mean .. wind) as the block's line holds it.
std::string WeatherRowFault(int row, std::string_view line, int unitSystem, std::string_view where);
// The one check of a value of monthly row `row` for a month after January (its five columns
// after a blank), typed as `text`, in a project in `unitSystem`: whether the run takes it, and
// the range that a refusal of one quotes, in the units typed.
bool MonthValueRuns(int row, std::string_view text, int unitSystem);
std::pair<double, double> MonthRange(int row, int unitSystem);
// The one check of a design temperature `value` (as the writers write it) in a project in
// `unitSystem`, and the range that a refusal of one quotes, in the units typed.
bool DesignTempRuns(double value, int unitSystem);
std::pair<double, double> DesignTempRange(int unitSystem);
// The station elevation, `field` as the station line holds it (freescan::StationField).
std::string ElevationFault(std::string_view field, int unitSystem, std::string_view where);
// Whether a station elevation typed as `text` in `unitSystem` runs, and the range that the
// check quotes for it in those units (the window's "-609.6 to 4572").
bool ElevationRuns(std::string_view text, int unitSystem);
std::pair<double, double> ElevationRange(int unitSystem);
// The design temperatures: the "DesTemps  " line's text from column 11 (none at all are no
// fault: a writer computes them from the weather).
std::string DesignTempsFault(std::string_view text, int unitSystem, std::string_view where);

// The set points of an SI project's temperature profile `row` (as its line holds them, read
// as every reader of a profile row reads it), as the run file will hold them, each named with
// its hour and `where` (" of temperature profile 1").
std::string SetPointsFault(std::string_view row, std::string_view where);

// The header values of an SI project's building matrix `lines` (its first line line
// `firstLine` of the file) that a run file holds converted: the grid size, room height, floor
// and section area of each level.
std::string MatrixNumbersFault(const std::vector<std::string>& lines, std::size_t firstLine);

// A fault as the window where the value is typed refuses it at OK: "The ...  Please correct
// your input."; empty for no fault.
std::string CorrectionMessage(std::string fault);

}  // namespace kalvano::model
