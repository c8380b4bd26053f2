// The shell's way to report a failed file operation to the user.
#pragma once

#include "frontend/model/file_error.h"

#include <string>
#include <string_view>

namespace kalvano::shell {

// Shows the file-error report for `error` (its fixed message and "Kalvano Error # " title)
// through the front-end's message boxes, naming the file when the error names one.
void ReportFileFault(const model::FileError& error);

// Asks before a save replaces what stands at `path`: `question` ("This project file already
// exists.  Do you want to replace it?"), then the name, as a file error names its file; Yes
// and No, title `title`. True for Yes.
bool MayReplace(std::string_view question, std::string_view title, const std::string& path);

}  // namespace kalvano::shell
