// The installed profile libraries profiles/bprof1.dat .. bprof5.dat: a heading line, then one
// profile a line, 24 hourly values separated by blanks. Kinds 1 to 4 (occupancy, hot water,
// ventilation, lighting) hold the profile of each of the 42 building types; kind 5 the 12
// temperature profiles in the temperature picker's order. Every reader of a library reads it
// here, so that a library cut short is refused alike wherever it is read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/profilerow.h"
#include "frontend/model/project_model.h"

namespace kalvano::model {

inline constexpr int kProfileHours = profilerow::kHours;

// The profiles that library `kind` holds: 12 for the temperature library (5), else 42.
std::size_t LibraryProfiles(int kind);

// A profile line of kind 1..5 as the simulation reads it (profilerow.h): its values and what
// keeps it from being 24 values as they stand, the values of a use kind (1 to 4) being
// percentages of 0 to 100. The set points (kind 5) of a project in SI units (`unitSystem`) go
// to the run files converted value by value: their line may be of any width.
profilerow::Check CheckedProfileRow(std::string_view line, int kind, int unitSystem = kInchPound);

// The fault of a checked profile line in words, for a message that names the line's profile
// before it ("its occupancy profile 24"): " holds 12 values, where a profile holds one for each
// of the 24 hours."; empty when the line has none.
std::string ProfileRowFaultText(const profilerow::Check& check);

// The names of the kinds 1..5 in messages: "occupancy" .. "temperature".
std::string_view ProfileKindName(int kind);

// A library line of 24 set points in degrees F as an SI project holds it: each value, as the
// simulation reads the line apart (profilerow.h: blanks, tabs and other separators alike),
// becomes the number text of RoundTo((v - 32) / 1.8, 0), padded on the left to 2 characters
// and followed by one blank; at most 24 values are taken. The zone description's first
// schedules and the temperature picker both convert with it.
std::string TemperatureLineToSI(std::string_view fahrenheitLine);

// The lines of the library whose bytes are those of the file at `path`: its heading, then its
// profiles, lines 2 to LibraryProfiles(kind) + 1 (lines after them are kept but not checked). A file that holds nothing is refused
// as empty (EmptyFileError), one that lacks a profile line, or whose last profile line ends
// without its line end short of its 24 values, as cut short (CutFileError); a last profile line
// of 24 values without its line end as such (UnendedLineError: its last value has no fixed
// width). Any other profile line that the simulation would not read as 24 values as they stand
// (see CheckedProfileRow) is the wrong format (62) naming the file. Each names `path`.
std::vector<std::string> ProfileLibraryLines(std::string_view bytes, int kind, const std::string& path);

// The same for the file at `path`, read whole (FileError when it cannot be read).
std::vector<std::string> ReadProfileLibrary(const std::string& path, int kind);

}  // namespace kalvano::model
