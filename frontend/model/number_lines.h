// The project's number lines outside the zones (the monthly weather rows, the station
// elevation, the design temperatures, the annual holidays and the economics lines) checked as
// the engine will read them (common/projectnumbers.h): each text as typed is one plain number
// in its columns, and its value as the run file holds it (converted, for an SI project, as the
// inch-pound writer converts it) lies within its range. Shared by the project reader and the
// windows where these values are typed.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kalvano::model {

// What is wrong with a value, in lower case without a final point, naming it with `where`
// (" on line 18"); empty when the engine reads it as written within its range.
std::string HolidaysFault(std::string_view text, std::string_view where);
// Economics item `item` (0 to 10) as held in a project in `unitSystem`.
std::string EconomicsFault(int item, const std::string& text, int unitSystem, std::string_view where);
// The project's own number lines (orientation, floor area, construction cost, occupied days),
// `texts` the head's items as held in a project in `unitSystem`: the first one's fault, named
// with its line when `firstLine` (the line of item 0) is not 0.
std::string ProjectItemsFault(std::span<const std::string> texts, int unitSystem, std::size_t firstLine);
// Monthly weather row `row` (0-based: dry-bulb mean .. wind) as the block's line holds it.
std::string WeatherRowFault(int row, std::string_view line, int unitSystem, std::string_view where);
// The station elevation, `field` as the station line holds it (freescan::StationField).
std::string ElevationFault(std::string_view field, int unitSystem, std::string_view where);
// The design temperatures: the "DesTemps  " line's text from column 11 (none at all are no
// fault: a writer computes them from the weather).
std::string DesignTempsFault(std::string_view text, int unitSystem, std::string_view where);

// A fault as the window where the value is typed refuses it at OK: "The ...  Please correct
// your input."; empty for no fault.
std::string CorrectionMessage(std::string fault);

}  // namespace kalvano::model
