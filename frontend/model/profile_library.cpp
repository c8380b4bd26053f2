#include "frontend/model/profile_library.h"

#include "frontend/model/atomic_file.h"
#include "frontend/model/file_error.h"
#include "frontend/model/helpers.h"

namespace kalvano::model {

std::size_t LibraryProfiles(int kind) { return kind == 5 ? 12 : 42; }

std::size_t ProfileValueCount(std::string_view line) { return SplitOn(line, " \t").size(); }

std::vector<std::string> ProfileLibraryLines(std::string_view bytes, int kind, const std::string& path) {
  if (HoldsNothing(bytes)) throw EmptyFileError(path);
  std::vector<std::string> lines = SplitLines(bytes);
  const std::size_t wanted = LibraryProfiles(kind) + 1;
  if (lines.size() < wanted) throw CutFileError(path);
  // The last profile line is the file's last line: without its line end it may have been cut.
  const bool unended = lines.size() == wanted && EndsInsideLastLine(bytes, kFreeWidth);
  for (std::size_t i = 1; i < wanted; ++i) {
    const std::size_t values = ProfileValueCount(lines[i]);
    const bool last = unended && i + 1 == wanted;
    if (last) throw values < kProfileHours ? CutFileError(path) : UnendedLineError(path);
    if (values != kProfileHours) throw FileError::OnFile(kErrPastEndOfFile, path);
  }
  return lines;
}

std::vector<std::string> ReadProfileLibrary(const std::string& path, int kind) {
  return ProfileLibraryLines(ReadWholeFile(path), kind, path);
}

}  // namespace kalvano::model
