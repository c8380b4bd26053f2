#include "tools/engine_run.h"

#include "frontend/runprep/signalnote.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace kalvano::tools {

namespace {

using runprep::kEndSignals;

// The engine being waited for (0: none), and the first end signal that reached the tool.
volatile std::sig_atomic_t g_engine = 0;
volatile std::sig_atomic_t g_signal = 0;

// Only what is safe in a signal handler: the signal is noted and passed on to the engine.
void PassOn(int signal) {
  const int saved = errno;
  if (g_signal == 0) g_signal = signal;
  if (g_engine > 0) ::kill(static_cast<pid_t>(g_engine), signal);
  errno = saved;
}

sigset_t EndSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kEndSignals) sigaddset(&set, signal);
  return set;
}

// The first end signal that asked the tool to end so far: the one the tool noted, else one of
// `heard` that waits, blocked, to be delivered; 0 when none did. One that the tool ignores
// waits blocked too, and is dropped when it is unblocked: it asks nothing.
int NotedOrPending(const sigset_t& heard) {
  if (const int noted = runprep::NotedEndSignal(); noted != 0) return noted;
  sigset_t pending;
  if (::sigpending(&pending) != 0) return 0;
  for (const int signal : kEndSignals) {
    if (sigismember(&heard, signal) == 1 && sigismember(&pending, signal) == 1) return signal;
  }
  return 0;
}

// The environment of the engine: the tool's, with the hand-over of `lock` in place of any
// other.
std::vector<std::string> EngineEnvironment(const runlock::Lock& lock) {
  const std::string name = std::string(runlock::kHandOverVariable) + "=";
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::string_view(*entry).rfind(name, 0) != 0) environment.emplace_back(*entry);
  }
  const std::string handOver = lock.HandOver();
  if (!handOver.empty()) environment.push_back(name + handOver);
  return environment;
}

// In the child, between fork and exec: only calls that are safe there. An errno that keeps
// the engine from starting goes to `report`.
[[noreturn]] void StartInChild(pid_t tool, int report, const char* program, const char* runFolder,
                               char* const* arguments, char* const* environment, const int (&lockFds)[2]) {
  // The engine ends with the tool, also when the tool is killed; the run folder's locks pass
  // to it.
  runlock::InheritRunInChild(tool, lockFds[0], lockFds[1]);
  for (const int signal : kEndSignals) {
    struct sigaction action {};
    if (::sigaction(signal, nullptr, &action) == 0 && action.sa_handler == PassOn) {
      action.sa_handler = SIG_DFL;
      ::sigaction(signal, &action, nullptr);
    }
  }
  const sigset_t ends = EndSignals();
  ::sigprocmask(SIG_UNBLOCK, &ends, nullptr);
  const int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (nothing >= 0) ::dup2(nothing, STDIN_FILENO);
  if (::chdir(runFolder) == 0) ::execve(program, arguments, environment);
  const int error = errno;
  [[maybe_unused]] const ssize_t written = ::write(report, &error, sizeof error);
  ::_exit(127);
}

}  // namespace

EngineEnd RunEngine(const std::string& program, const std::string& runFolder, const runlock::Lock& lock) {
  EngineEnd end;
  // Everything the child needs is made before the fork.
  std::vector<std::string> environment = EngineEnvironment(lock);
  std::vector<char*> environmentPointers;
  for (std::string& entry : environment) environmentPointers.push_back(entry.data());
  environmentPointers.push_back(nullptr);
  std::string programName = program;
  char* const arguments[] = {programName.data(), nullptr};
  const bool handing = !lock.HandOver().empty();
  const int lockFds[2] = {handing ? lock.File() : -1, handing ? lock.Folder() : -1};
  std::fflush(nullptr);  // what the tool has said comes before what the engine says

  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    end.error = errno;
    return end;
  }
  // The end signals wait until the engine's number is known; each one then goes on to it.
  const sigset_t ends = EndSignals();
  sigset_t maskBefore;
  ::sigprocmask(SIG_BLOCK, &ends, &maskBefore);
  struct sigaction before[std::size(kEndSignals)] {};
  bool installed[std::size(kEndSignals)] = {};
  struct sigaction action {};
  action.sa_handler = PassOn;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  // The end signals that the tool hears, passed on to the engine.
  sigset_t heard;
  sigemptyset(&heard);
  for (std::size_t i = 0; i < std::size(kEndSignals); ++i) {
    // A signal ignored when the tool was started (nohup, a script's background job) stays
    // ignored, by the engine too.
    if (::sigaction(kEndSignals[i], nullptr, &before[i]) == 0 && before[i].sa_handler == SIG_IGN) continue;
    installed[i] = ::sigaction(kEndSignals[i], &action, nullptr) == 0;
    if (installed[i]) sigaddset(&heard, kEndSignals[i]);
  }

  // A signal that asked the tool to end before now, noted by the tool or waiting while the end
  // signals are blocked, starts no engine: the tool ends by it with the run files as they are.
  g_signal = NotedOrPending(heard);
  const bool startsNone = g_signal != 0;

  const pid_t tool = ::getpid();
  pid_t engine = -1;
  if (!startsNone) engine = ::fork();
  if (engine == 0) {
    StartInChild(tool, report[1], program.c_str(), runFolder.c_str(), arguments, environmentPointers.data(), lockFds);
  }
  ::close(report[1]);
  if (startsNone) {
    // Told as Interrupted below.
  } else if (engine < 0) {
    end.error = errno;
  } else {
    g_engine = engine;
    ::sigprocmask(SIG_UNBLOCK, &ends, nullptr);
    int error = 0;
    ssize_t got = 0;
    while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    // Ended, not yet reaped: its number cannot go to another process while a signal may
    // still be passed on to it.
    siginfo_t info {};
    while (::waitid(P_PID, static_cast<id_t>(engine), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    ::sigprocmask(SIG_BLOCK, &ends, nullptr);
    g_engine = 0;
    int status = 0;
    while (::waitpid(engine, &status, 0) < 0 && errno == EINTR) {
    }
    if (got == static_cast<ssize_t>(sizeof error)) {
      end.error = error;
    } else if (g_signal != 0) {
      end.kind = EngineEnd::Kind::Interrupted;
      end.signal = g_signal;
    } else if (WIFSIGNALED(status)) {
      end.kind = EngineEnd::Kind::Signalled;
      end.signal = WTERMSIG(status);
    } else {
      end.kind = EngineEnd::Kind::Exited;
      end.status = WEXITSTATUS(status);
    }
  }
  ::close(report[0]);
  for (std::size_t i = 0; i < std::size(kEndSignals); ++i) {
    if (installed[i]) ::sigaction(kEndSignals[i], &before[i], nullptr);
  }
  ::sigprocmask(SIG_SETMASK, &maskBefore, nullptr);
  if (end.kind == EngineEnd::Kind::NotStarted && g_signal != 0) {
    end.kind = EngineEnd::Kind::Interrupted;
    end.signal = g_signal;
  }
  return end;
}

}  // namespace kalvano::tools
