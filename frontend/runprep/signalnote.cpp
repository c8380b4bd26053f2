#include "frontend/runprep/signalnote.h"

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace kalvano::runprep {

namespace {

// The descriptor each noted signal is written into (-1: none), and the first signal noted.
volatile std::sig_atomic_t g_wake = -1;
volatile std::sig_atomic_t g_signal = 0;

// Only what is safe in a signal handler: the signal is noted, and written into the wake-up
// descriptor, if any.
void Note(int signal) {
  const int saved = errno;
  if (g_signal == 0) g_signal = signal;
  const char byte = static_cast<char>(signal);
  // A full pipe already wakes the loop.
  if (g_wake >= 0) {
    [[maybe_unused]] const ssize_t written = ::write(g_wake, &byte, 1);
  }
  errno = saved;
}

}  // namespace

void NoteEndSignals() {
  struct sigaction action {};
  action.sa_handler = Note;
  sigemptyset(&action.sa_mask);
  // A write or a wait that the signal interrupts goes on.
  action.sa_flags = SA_RESTART;
  for (const int signal : kEndSignals) {
    struct sigaction before {};
    if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

void WakeOnEndSignal(int fd) { g_wake = fd; }

int NotedEndSignal() { return g_signal; }

void EndAsSignalled() {
  if (g_signal != 0) EndBySignal(g_signal);
}

void EndBySignal(int signal) {
  struct sigaction usual {};
  usual.sa_handler = SIG_DFL;
  sigemptyset(&usual.sa_mask);
  ::sigaction(signal, &usual, nullptr);
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signal);
  ::_exit(EndStatusOfSignal(signal));
}

}  // namespace kalvano::runprep
