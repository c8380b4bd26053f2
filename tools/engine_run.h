// kvan64 run by kalvano-prepare-run --run, in the hold that wrote its run files: the engine of
// the base folder, started without arguments in its run folder temp/ as the run window starts
// it. It inherits the run folder's locks (runlock.h's hand-over), while the tool keeps the
// front-end's hold on the base folder until the engine has ended, so that no other run files
// come between the tool's and the engine's run. Its standard output and standard error are the
// tool's; its standard input is empty. It ends with the tool: SIGINT, SIGTERM, SIGQUIT and
// SIGHUP that reach the tool are passed on to it, and a tool that is killed takes it along (a
// parent-death signal).
#pragma once

#include <string>

#include "common/runlock.h"

namespace kalvano::tools {

struct EngineEnd {
  enum class Kind {
    Exited,      // `status` is the engine's exit status
    NotStarted,  // `error` is the errno of the start (the program missing, not executable...)
    Signalled,   // the engine was ended by `signal`, which the tool did not pass on
    Interrupted  // the tool was asked to end by `signal`, passed on to the engine, now ended
  };
  Kind kind = Kind::NotStarted;
  int status = 0;
  int error = 0;
  int signal = 0;
};

// Starts `program` in the folder `runFolder`, handing down the locks held by `lock`, and waits
// for it to end. When an end signal has asked the tool to end before the engine starts (noted
// by runprep::NoteEndSignals, or on its way), no engine starts: Interrupted by that signal.
EngineEnd RunEngine(const std::string& program, const std::string& runFolder, const runlock::Lock& lock);

}  // namespace kalvano::tools
