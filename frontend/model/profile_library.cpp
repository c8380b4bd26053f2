/*
 * Reads and checks the installed profile libraries, and words their faults for messages.
 * ProfileLibraryLines splits a library's bytes into lines and runs each profile line after the
 * heading through CheckedProfileRow. A missing profile line, a last profile line without its line
 * end, or any other line the simulation would not read as 24 values is thrown as a FileError
 * naming the path. ProfileRowFaultText turns a check's fault into the tail of a message.
 * TemperatureLineToSI converts a library line of degrees F into the set points of an SI project.
 */
#include "frontend/model/profile_library.h"

#include <algorithm>
#include <array>

#include "frontend/model/atomic_file.h"
#include "frontend/model/file_error.h"
#include "frontend/model/helpers.h"
#include "frontend/model/numtext.h"

namespace kalvano::model {

std::size_t LibraryProfiles(int kind) { return kind == 5 ? 12 : 42; }

profilerow::Check CheckedProfileRow(std::string_view line, int kind, int unitSystem) {
  // Only the set points of an SI project are converted value by value for the run, so only their
  // line may be of any width; every other line must keep to freescan::kColumns. The second
  // argument is true for the use kinds 1 to 4 only.
  const bool converted = kind == 5 && unitSystem == kSI;
  return profilerow::Checked(line, kind != 5, converted ? profilerow::kAnyWidth : freescan::kColumns);
}

std::string ProfileRowFaultText(const profilerow::Check& check) {
  const profilerow::Reading& r = check.reading;
  switch (check.fault) {
    case profilerow::Fault::None:
      return {};
    case profilerow::Fault::Misfit:
      if (r.pastColumns) {
        return " runs past column 132 with its value " + std::to_string(r.misfit) + " " +
               QuotedValue(r.misfitWord, '"') +
               ", where the simulation reads no value: write the values with fewer blanks between them.";
      }
      return " holds " + QuotedValue(r.misfitWord, '"') + " as its value " + std::to_string(r.misfit) +
             ", which is no number.";
    case profilerow::Fault::Count:
      return " holds " + std::to_string(r.values) + " value" + (r.values == 1 ? "" : "s") +
             ", where a profile holds one for each of the 24 hours.";
    case profilerow::Fault::Percent:
      // The hour is 1-based and the texts 0-based: a fault at hour 3 quotes text[2].
      return " holds " + QuotedValue(r.text[static_cast<std::size_t>(check.hour - 1)], '"') + " for hour " +
             std::to_string(check.hour) + ", where a value is a percentage of 0 to 100 (or a fraction, 1 and below).";
  }
  return {};
}

std::string_view ProfileKindName(int kind) {
  static constexpr std::array<std::string_view, 6> kKinds{"", "occupancy", "hot water", "ventilation", "lighting",
                                                         "temperature"};
  return kind >= 1 && kind <= 5 ? kKinds[static_cast<std::size_t>(kind)] : std::string_view();
}

std::string TemperatureLineToSI(std::string_view fahrenheitLine) {
  std::string line;
  const profilerow::Reading row = profilerow::Read(fahrenheitLine, profilerow::kAnyWidth);
  for (int k = 0; k < std::min(row.values, kProfileHours); ++k) {
    const double v = Val(row.text[static_cast<std::size_t>(k)]);
    // Example: 68 gives (68 - 32) / 1.8 = 20, written "20 "; 32 gives "0", padded to " 0 ".
    line += RightAlign(NumberText(RoundTo((v - 32) / 1.8, 0)), 2);
    line += ' ';
  }
  return line;
}

std::vector<std::string> ProfileLibraryLines(std::string_view bytes, int kind, const std::string& path) {
  if (HoldsNothing(bytes)) throw EmptyFileError(path);
  std::vector<std::string> lines = SplitLines(bytes);
  // One heading line plus the profiles: 13 lines for kind 5, 43 for the others.
  const std::size_t wanted = LibraryProfiles(kind) + 1;
  if (lines.size() < wanted) throw CutFileError(path);
  // The last profile line is the file's last line: without its line end it may have been cut.
  const bool unended = lines.size() == wanted && EndsInsideLastLine(bytes, kFreeWidth);
  for (std::size_t i = 1; i < wanted; ++i) {
    const profilerow::Check row = CheckedProfileRow(lines[i], kind);
    const bool last = unended && i + 1 == wanted;
    // Cut short: fewer than 24 values read as written before the end, or before what the cut left.
    const int whole = row.reading.asWritten() ? row.reading.values : row.reading.misfit - 1;
    // The unended last line is always refused, even at 24 values, and this comes before its own
    // fault check.
    if (last) throw whole < kProfileHours ? CutFileError(path) : UnendedLineError(path);
    if (row.fault != profilerow::Fault::None) throw FileError::OnFile(kErrPastEndOfFile, path);
  }
  return lines;
}

std::vector<std::string> ReadProfileLibrary(const std::string& path, int kind) {
  return ProfileLibraryLines(ReadWholeFile(path), kind, path);
}

}  // namespace kalvano::model
