// The front-end's end on SIGTERM, SIGINT, SIGQUIT and SIGHUP (a kill, Ctrl+C or Ctrl+\ in its
// terminal, a logout). The signal is only noted where it arrives; the program then ends through
// its own end (EndProgram) once control is back in the event loop, so the work in hand is done
// first: a save being written has its copies renamed into place, or removed when it fails, and
// no staged copy is left behind. An open message box or dialog is closed as its close box
// would. At the end, as Exit does, the temporary zone files temp/*.zon go; then the windows go,
// a running engine is stopped with its run window, and the base folder's locks are freed with
// their descriptors; then the program ends by the same signal, as its parent expects. A signal
// ignored when the program was started (nohup) stays ignored. The noting itself is GUI-free
// (runprep/signalnote.h).
#pragma once

#include "frontend/runprep/signalnote.h"

namespace kalvano::shell {

// Notes these signals (kEndSignals) from now on, each waking the event loop, which ends the
// program. Needs the application object.
void EndOnSignals();

// When a noted signal ended the event loop: removes the temporary zone files as Exit does
// (model::KillTempZoneFiles), now that no work is in hand; nothing when the base folder's name
// no longer leads to the folder held. Called once the event loop
// has returned, before the session's windows go.
void EndSessionAsExitDoes();

}  // namespace kalvano::shell
