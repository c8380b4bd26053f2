// The front-end's refusal of a base folder it cannot hold, told in a message box: the part of
// the base folder's hold (runprep/baselock.h) that needs the front-end's boxes.
#include "frontend/runprep/baselock.h"
#include "frontend/shell/filefault.h"
#include "frontend/shell/messagebox.h"
#include "frontend/shell/startupcore.h"

namespace kalvano::shell {

int BaseFolderHold::Refuse() const {
  if (fault_) {
    ReportFileFault(*fault_);
    return kStartFileFaultStatus;
  }
  // A folder that is no base folder is refused as such, whoever holds it: a run holds its run
  // folder temp/ as a front-end holds its base folder.
  StartupTables tables;
  if (const auto missing = LoadStartupTables(appDir_, tables)) {
    ReportFileFault(StartupFaultError(*missing));
    return kStartFileFaultStatus;
  }
  Messages().showNaming(BaseFolderInUseMessage(appDir_, RecordedHolder(appDir_)), kBaseFolderInUseTitle,
                        MsgIcon::Exclamation);
  return kBaseFolderInUseStatus;
}

}  // namespace kalvano::shell
