// The shell's way to report a failed file operation to the user.
#pragma once

#include "frontend/model/file_error.h"

#include <string>
#include <string_view>
#include <utility>

namespace kalvano::shell {

// Shows the file-error report for `error` (its fixed message and "Kalvano Error # " title)
// through the front-end's message boxes, naming the file when the error names one.
void ReportFileFault(const model::FileError& error);

// Runs `work`, which reads or writes files. A model::FileError that it throws is reported as
// ReportFileFault reports it, and the result is false; true when `work` ran through.
template <class Work>
bool ReportingFileFaults(Work&& work) {
  try {
    std::forward<Work>(work)();
  } catch (const model::FileError& error) {
    ReportFileFault(error);
    return false;
  }
  return true;
}

// Asks before a save replaces what stands at `path`: `question` ("This project file already
// exists.  Do you want to replace it?"), then the name, as a file error names its file; Yes
// and No, title `title`. True for Yes.
bool MayReplace(std::string_view question, std::string_view title, const std::string& path);

}  // namespace kalvano::shell
