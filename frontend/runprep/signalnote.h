// The noting of the signals that ask a program to end (a kill, Ctrl+C or Ctrl+\ in its
// terminal, a logout), shared by the front-end (endsignal.h, which wakes its event loop on
// them) and the command-line run tool, which asks where it may stop. The signal is only noted
// where it arrives; the program ends by it once its work in hand is done. A signal ignored
// when the program was started (nohup, a script's background job) stays ignored. GUI-free.
#pragma once

#include <csignal>

namespace kalvano::runprep {

// The signals that ask a program to end: a kill, Ctrl+C or Ctrl+\ in its terminal, a logout.
inline constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGQUIT, SIGHUP};

// Only notes these signals from now on, for a program without an event loop, which asks
// NotedEndSignal where it may stop and ends by EndAsSignalled.
void NoteEndSignals();

// From now on, each signal noted also writes one byte into the descriptor `fd` (the write
// end of a non-blocking pipe that an event loop reads); -1: none.
void WakeOnEndSignal(int fd);

// The first signal noted; 0 while none has come.
int NotedEndSignal();

// The exit status that EndProgram is given for the signal `signal`.
constexpr int EndStatusOfSignal(int signal) { return 128 + signal; }

// When a noted signal ended the program, ends the process by that signal; returns otherwise.
// Called last, once the program's windows and locks are gone.
void EndAsSignalled();

// Ends the process by `signal`, with that signal's usual action, as a parent expects of a
// program that a signal ended; without a core dump (Ctrl+\ asks for an end, the program has
// ended its work in order).
[[noreturn]] void EndBySignal(int signal);

}  // namespace kalvano::runprep
