// A library that the run tool's program tests preload (LD_PRELOAD) to reach the tool at one
// exact step of its commit, or of the engine's start, whatever the speed of the machine.
// KALVANO_COMMIT_STEP is "CALL N ACTION": CALL is "stage" (mkstemp making a hidden file
// ".NAME.kalvano-XXXXXX", a staged copy or an earlier file kept aside), "rename" (a hidden file
// renamed into place), "pipe" (pipe2, which the tool calls first to start the engine) or
// "sigpending" (the tool's last look for an end signal before the engine's start, the end
// signals blocked), "chdir" (the engine's start going into its run folder, in the tool's child
// between fork and exec) or "engine" (kvan64 itself, once started, before it does anything), N
// counts those calls from 1, and ACTION is "stop" (the process stops itself with SIGSTOP before
// the call, for the test to signal it and let it go on) or "fail" (the call fails with EBUSY, as
// a file that another program holds makes it fail).
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

struct Step {
  char call[16] = "";
  long n = 0;
  char action[16] = "";
};

const Step& TheStep() {
  static const Step step = [] {
    Step s;
    const char* text = std::getenv("KALVANO_COMMIT_STEP");
    if (text == nullptr || std::sscanf(text, "%15s %ld %15s", s.call, &s.n, s.action) != 3) s.n = 0;
    return s;
  }();
  return step;
}

bool Hidden(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return (slash != nullptr ? slash[1] : path[0]) == '.';
}

// Whether this call of `call` on `path` (none: a call on no file) is the step: it then stops
// the process, or says that the call is to fail.
bool AtStep(const char* call, const char* path, long& count) {
  const Step& step = TheStep();
  if (step.n == 0 || std::strcmp(step.call, call) != 0 || (path != nullptr && !Hidden(path)) ||
      ++count != step.n)
    return false;
  if (std::strcmp(step.action, "stop") == 0) {
    ::kill(::getpid(), SIGSTOP);
    return false;
  }
  return std::strcmp(step.action, "fail") == 0;
}

// The call of the library's function `name` (the next one after this library's), or, at the
// step, its failure with EBUSY. Each function counts its own calls in `count`.
template <typename... Args>
int Stepped(const char* name, const char* call, const char* path, long& count, Args... args) {
  if (AtStep(call, path, count)) {
    errno = EBUSY;
    return -1;
  }
  const auto real = reinterpret_cast<int (*)(Args...)>(::dlsym(RTLD_NEXT, name));
  return real(args...);
}

}  // namespace

extern "C" int mkstemp(char* tmpl) {
  static long count = 0;
  return Stepped("mkstemp", "stage", tmpl, count, tmpl);
}

extern "C" int rename(const char* from, const char* to) {
  static long count = 0;
  return Stepped("rename", "rename", from, count, from, to);
}

extern "C" int pipe2(int fds[2], int flags) {
  static long count = 0;
  return Stepped("pipe2", "pipe", nullptr, count, fds, flags);
}

extern "C" int sigpending(sigset_t* set) {
  static long count = 0;
  return Stepped("sigpending", "sigpending", nullptr, count, set);
}

extern "C" int chdir(const char* path) {
  static long count = 0;
  return Stepped("chdir", "chdir", nullptr, count, path);
}

namespace {

// The engine, loaded with this library (the tool's environment is its), at its start.
__attribute__((constructor)) void AtEngineStart() {
  static long count = 0;
  if (std::string_view(program_invocation_short_name) == "kvan64") AtStep("engine", nullptr, count);
}

}  // namespace
