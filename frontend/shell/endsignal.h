// The front-end's end on SIGTERM, SIGINT and SIGHUP (a kill, Ctrl+C in its terminal, a
// logout). The signal is only noted where it arrives; the program then ends through its own
// end (EndProgram) once control is back in the event loop, so the work in hand is done first:
// a save being written has its copies renamed into place, or removed when it fails, and no
// staged copy is left behind. An open message box or dialog is closed as its close box would.
// At the end, as Exit does, the temporary zone files temp/*.zon go; then the windows go, a
// running engine is stopped with its run window, and the base folder's locks are freed with
// their descriptors; then the program ends by the same signal, as its parent expects. A
// signal ignored when the program was started (nohup) stays ignored.
#pragma once

#include <csignal>

namespace kalvano::shell {

// The signals that ask a program to end: a kill, Ctrl+C in its terminal, a logout.
inline constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Notes these signals from now on. Needs the application object.
void EndOnSignals();

// Only notes these signals from now on, for a program without an event loop, which asks
// NotedEndSignal where it may stop and ends by EndAsSignalled.
void NoteEndSignals();

// The first signal noted; 0 while none has come.
int NotedEndSignal();

// The exit status that EndProgram is given for the signal `signal`.
constexpr int EndStatusOfSignal(int signal) { return 128 + signal; }

// When a noted signal ended the event loop: removes the temporary zone files as Exit does
// (model::KillTempZoneFiles), now that no work is in hand; nothing when the base folder's name
// no longer leads to the folder held. Called once the event loop
// has returned, before the session's windows go.
void EndSessionAsExitDoes();

// When a noted signal ended the program, ends the process by that signal; returns otherwise.
// Called last, once the program's windows and locks are gone.
void EndAsSignalled();

// Ends the process by `signal`, with that signal's usual action, as a parent expects of a
// program that a signal ended.
[[noreturn]] void EndBySignal(int signal);

}  // namespace kalvano::shell
