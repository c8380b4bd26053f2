// The front-end's refusal of a base folder it cannot hold, told in a message box: the part of
// the base folder's hold (runprep/baselock.h) that needs the front-end's boxes.
#pragma once

#include "frontend/runprep/baselock.h"

namespace kalvano::shell {

// When the base folder of `hold` is not held: tells the user why, in one box through
// Messages(), and returns the status to exit with. A folder held by another program that is
// no base folder (the run folder temp/ while a run holds it) is told so as start-up tells it
// in any folder: a file of the base folder is missing (53), status kStartFileFaultStatus.
int RefuseBaseFolder(const runprep::BaseFolderHold& hold);

}  // namespace kalvano::shell
