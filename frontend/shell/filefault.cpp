#include "frontend/shell/filefault.h"

#include "frontend/model/helpers.h"
#include "frontend/shell/messagebox.h"

namespace kalvano::shell {

void ReportFileFault(const model::FileError& error) { model::ReportFileFault(Messages(), error); }

}  // namespace kalvano::shell
