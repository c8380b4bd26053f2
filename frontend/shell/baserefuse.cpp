#include "frontend/shell/baserefuse.h"
#include "frontend/shell/filefault.h"
#include "frontend/shell/messagebox.h"
#include "frontend/shell/startupcore.h"

namespace kalvano::shell {

using runprep::BaseFolderHold;
using runprep::BaseFolderInUseMessage;
using runprep::RecordedHolder;
using runprep::kBaseFolderInUseStatus;
using runprep::kBaseFolderInUseTitle;
using runprep::kStartFileFaultStatus;

int RefuseBaseFolder(const BaseFolderHold& hold) {
  if (const auto& fault = hold.Fault()) {
    ReportFileFault(*fault);
    return kStartFileFaultStatus;
  }
  // A folder that is no base folder is refused as such, whoever holds it: a run holds its run
  // folder temp/ as a front-end holds its base folder.
  StartupTables tables;
  const std::string& appDir = hold.Folder();
  if (const auto missing = LoadStartupTables(appDir, tables)) {
    ReportFileFault(StartupFaultError(*missing));
    return kStartFileFaultStatus;
  }
  Messages().showNaming(BaseFolderInUseMessage(appDir, RecordedHolder(appDir)), kBaseFolderInUseTitle,
                        MsgIcon::Exclamation);
  return kBaseFolderInUseStatus;
}

}  // namespace kalvano::shell
