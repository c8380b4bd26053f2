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

namespace kalvano::model {

inline constexpr int kProfileHours = 24;

// The profiles that library `kind` holds: 12 for the temperature library (5), else 42.
std::size_t LibraryProfiles(int kind);

// The blank-separated values of a profile line.
std::size_t ProfileValueCount(std::string_view line);

// The lines of the library whose bytes are those of the file at `path`: its heading, then its
// profiles, lines 2 to LibraryProfiles(kind) + 1 (lines after them are kept but not checked). A file that holds nothing is refused
// as empty (EmptyFileError), one that lacks a profile line, or whose last profile line ends
// without its line end short of its 24 values, as cut short (CutFileError); a last profile line
// of 24 values without its line end as such (UnendedLineError: its last value has no fixed
// width). Any other profile line of other than 24 values is the wrong format (62) naming the
// file. Each names `path`.
std::vector<std::string> ProfileLibraryLines(std::string_view bytes, int kind, const std::string& path);

// The same for the file at `path`, read whole (FileError when it cannot be read).
std::vector<std::string> ReadProfileLibrary(const std::string& path, int kind);

}  // namespace kalvano::model
