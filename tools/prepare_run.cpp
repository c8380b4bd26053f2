// Prepares a simulation of a project file without the desktop: writes the engine's run
// files into BASE/temp for a whole year of generated weather, as the run window does.
//   kalvano-prepare-run BASE PROJECT.inp [YEAR] [--hourly] [--run-type N] [--run]
// BASE and PROJECT are taken from the folder the command is started in. Without YEAR the
// project's own year is run, as the run window's year box opens on it; the weather seed is
// the one that the run window's first run after a start writes, so that both give the same
// report. The base folder is held as a front-end holds it, and its run folder as a run holds
// it, while the files are written; every file of the base folder is replaced together with
// the others or stays as it was, also when the tool is interrupted. With --run the engine
// then runs in the same hold, as the run window runs it, so that no other run files come
// between.
#include "frontend/model/atomic_file.h"
#include "frontend/model/file_error.h"
#include "frontend/model/helpers.h"
#include "frontend/model/project_file.h"
#include "frontend/model/project_layout.h"
#include "frontend/runprep/baselock.h"
#include "frontend/runprep/signalnote.h"
#include "frontend/runprep/runcore.h"
#include "frontend/runprep/runfolderlock.h"
#include "common/runfiles.h"
#include "tools/engine_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kalvano;
namespace fs = std::filesystem;

constexpr const char* kProgram = "kalvano-prepare-run";

// Exit statuses. With --run the engine's own status (0 to 7) is passed on; the tool's own
// statuses are none of the engine's.
constexpr int kWritten = 0;
constexpr int kFileFault = 10;     // a file could not be read or written, or the project is refused:
                                   // nothing changed
constexpr int kBadArguments = 11;  // nothing read or written
constexpr int kInUse = 12;         // a front-end or a run holds the base folder: nothing changed
constexpr int kEngineFault = 13;   // --run: the engine could not be started, or a signal ended it
// The engine's statuses of a run that its log alone explains: input errors (1) and the stop
// codes (2 to 4). After a failed output (5) or a quantity that is not finite (6) it says why on
// standard error itself; when another run holds its run folder (7) it writes no log.
constexpr int kEngineInputErrors = 1, kEngineLastStop = 4;
// How the engine's log marks an input error, each on a line of its own, and the lines that
// tell why a run stopped otherwise: a stop code with its reason, a fault of the program itself.
constexpr std::string_view kLoggedError = "** ERROR **";
constexpr std::string_view kLoggedEnds[] = {" STOP ", " ** RUN ABORTED ** "};

bool parseInt(std::string_view text, int& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

struct Arguments {
  bool help = false;
  fs::path base, project;
  std::optional<int> year;  // none: the project's own year
  runprep::RunChoices choices;
  bool run = false;  // --run: the engine runs once the files are written, in the same hold
};

void usage(std::FILE* to) {
  std::fprintf(to, "usage: %s BASE PROJECT.inp [YEAR] [--hourly] [--run-type N] [--run]\n", kProgram);
}

// A value of the command line as a message quotes it: in double quotes, so that a blank
// shows, its control characters escaped.
std::string quoted(std::string_view value) { return model::QuotedValue(value, '"', model::TextBytes::Utf8); }

// A file or folder name as every message gives it: quoted as a value of the command line, so
// that a name holding an escape sequence or a line end neither drives the terminal nor splits
// the message.
std::string named(const fs::path& path) { return quoted(std::string_view(path.native())); }

// A detail of a message (not a name) with its control characters escaped as a value's are.
std::string escaped(std::string_view text) {
  const std::string inQuotes = quoted(text);
  return inQuotes.substr(1, inQuotes.size() - 2);
}

// Whether the one name of a command line names a project file rather than a base folder: a
// name ending in ".inp" (in any case), or a file that is no folder.
bool namesProjectFile(std::string_view name) {
  constexpr std::string_view kProjectEnd = ".inp";
  if (name.size() >= kProjectEnd.size()) {
    std::string end(name.substr(name.size() - kProjectEnd.size()));
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (end == kProjectEnd) return true;
  }
  struct stat st {};
  return ::stat(std::string(name).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// Reads the command line; nothing when it is refused (said on standard error).
std::optional<Arguments> readArguments(int argc, char** argv) {
  std::vector<std::string_view> positional;
  Arguments a;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      a.help = true;
      return a;
    }
    if (arg == "--hourly") {
      a.choices.hourlyOutput = 1;
    } else if (arg == "--run") {
      a.run = true;
    } else if (arg == "--run-type") {
      if (i + 1 == argc) {
        std::fprintf(stderr, "%s: --run-type needs a run type, 1 to %d\n", kProgram, runprep::kLastRunType);
        return std::nullopt;
      }
      const std::string_view value = argv[++i];
      if (!parseInt(value, a.choices.runType) || a.choices.runType < 1 ||
          a.choices.runType > runprep::kLastRunType) {
        std::fprintf(stderr,
                     "%s: run type %s refused: the run type is 1 (error check), 2 (abbreviated "
                     "run), 3 (run with air conditioning) or 4 (passive run)\n",
                     kProgram, quoted(value).c_str());
        return std::nullopt;
      }
    } else if (!arg.empty() && arg.front() == '-') {
      // Never a name or a year: a name that begins with "-" is given as ./-name.
      std::fprintf(stderr, "%s: unknown option %s\n", kProgram, quoted(arg).c_str());
      usage(stderr);
      return std::nullopt;
    } else {
      positional.push_back(arg);
    }
  }
  // An empty word names nothing: not the folder the command is started in.
  const char* const names[] = {"base folder", "project file"};
  for (std::size_t i = 0; i < std::size(names) && i < positional.size(); ++i) {
    if (!positional[i].empty()) continue;
    std::fprintf(stderr, "%s: %s %s refused: an empty word names no %s\n", kProgram, names[i],
                 quoted(positional[i]).c_str(), i == 0 ? "folder" : "file");
    usage(stderr);
    return std::nullopt;
  }
  if (positional.size() < 2 || positional.size() > 3) {
    if (positional.size() > 3) {
      std::fprintf(stderr, "%s: one argument too many: %s\n", kProgram, quoted(positional[3]).c_str());
    } else if (positional.empty()) {
      std::fprintf(stderr, "%s: no base folder and no project file given\n", kProgram);
    } else if (namesProjectFile(positional[0])) {
      std::fprintf(stderr, "%s: no base folder given: the project file %s needs the base folder before it\n",
                   kProgram, quoted(positional[0]).c_str());
    } else {
      std::fprintf(stderr, "%s: no project file given after the base folder %s\n", kProgram,
                   quoted(positional[0]).c_str());
    }
    usage(stderr);
    return std::nullopt;
  }
  if (positional.size() == 3) {
    const std::string_view year = positional[2];
    int value = 0;
    if (!parseInt(year, value) || value < runprep::kFirstRunYear || value > runprep::kLastRunYear) {
      std::fprintf(stderr, "%s: year %s refused: the analysis year is a whole number from %d to %d\n",
                   kProgram, quoted(year).c_str(), runprep::kFirstRunYear, runprep::kLastRunYear);
      return std::nullopt;
    }
    a.year = value;
  }
  // Both names are taken from the folder the command is started in.
  std::error_code ec;
  a.base = fs::absolute(fs::path(positional[0]), ec).lexically_normal();
  a.project = fs::absolute(fs::path(positional[1]), ec).lexically_normal();
  if (ec) {
    std::fprintf(stderr, "%s: the current folder cannot be found: %s\n", kProgram, ec.message().c_str());
    return std::nullopt;
  }
  return a;
}

constexpr const char* kGiveBaseFolder =
    "Give the base folder that holds kvan64 and its data (build/base in the checkout).";

// A base folder is a folder that holds the engine and what a run of it reads and writes
// there: its run folder temp/ with the light-shelf table, the sketch folder and the system
// data bases. Anything else is refused, naming what it lacks, before anything is made in it.
void checkBaseFolder(const fs::path& base) {
  struct stat st {};
  if (::stat(base.c_str(), &st) != 0) {
    if (errno != ENOENT && errno != ENOTDIR) throw model::FileErrorFromSystem(errno, base);
    throw model::FileError::OnFile(model::kErrPathNotFound, base,
                                   std::string("There is no such base folder.  ") + kGiveBaseFolder);
  }
  if (!S_ISDIR(st.st_mode)) {
    throw model::FileError::OnFile(model::kErrPathNotFound, base,
                                   std::string("This is no folder.  ") + kGiveBaseFolder);
  }
  enum class Kind { Folder, File, Program };
  struct Part {
    std::string name;
    Kind kind;
    const char* what;
  };
  const std::string temp(files::kTempDir);
  const Part parts[] = {
      {std::string(files::kEngineProgram), Kind::Program, "the engine"},
      {temp, Kind::Folder, "the run folder"},
      {temp + "/" + std::string(files::kLightShelf), Kind::File, "the light-shelf table"},
      {std::string(files::kSketchDir), Kind::Folder, "the sketch folder"},
      {std::string(files::kCoolingDbFromBase), Kind::File, "the cooling systems data base"},
      {std::string(files::kHeatingDbFromBase), Kind::File, "the heating systems data base"},
  };
  std::string missing;
  for (const Part& part : parts) {
    const fs::path path = base / part.name;
    const bool there = ::stat(path.c_str(), &st) == 0 &&
                       (part.kind == Kind::Folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode)) &&
                       (part.kind != Kind::Program || ::access(path.c_str(), X_OK) == 0);
    if (there) continue;
    missing += std::string(missing.empty() ? "" : ", ") + part.what + " " + part.name;
  }
  if (!missing.empty()) {
    throw model::FileError::OnFile(model::kErrPathNotFound, base,
                                   "This is no base folder: it lacks " + missing + ".  " + kGiveBaseFolder);
  }
}

// The failure `e`, met while preparing the run of `project`: the file it names, or the
// project file when it names none, with the error's own message.
void printFault(const model::FileError& e, const fs::path& project) {
  const std::string message = model::FileErrorMessage(e);
  const std::string other = e.otherName().empty() ? std::string() : " (and " + named(e.otherName()) + ")";
  if (e.namesFile()) {
    std::fprintf(stderr, "%s: %s: %s%s (error %d)\n", kProgram, named(e.detail()).c_str(), message.c_str(),
                 other.c_str(), e.number());
  } else if (!e.detail().empty()) {
    std::fprintf(stderr, "%s: %s: %s (%s) (error %d)\n", kProgram, named(project).c_str(), message.c_str(),
                 escaped(e.detail()).c_str(), e.number());
  } else {
    std::fprintf(stderr, "%s: %s: %s (error %d)\n", kProgram, named(project).c_str(), message.c_str(), e.number());
  }
}

// What ended the engine's run as its log `log` tells it, in the terminal's encoding and without
// the blanks before it: its first input error (`input`), else the line that says why it stopped;
// empty when it tells neither or cannot be read.
struct LoggedEnd {
  std::string line;
  bool input = false;
};
LoggedEnd loggedEnd(const fs::path& log) {
  // Its control bytes escaped as a value's are, its other bytes of Latin-1 as UTF-8.
  const auto shown = [](std::string_view line) {
    const std::string inQuotes = model::QuotedValue(line.substr(line.find_first_not_of(' ')), '"');
    return model::Latin1AsUtf8(std::string_view(inQuotes).substr(1, inQuotes.size() - 2));
  };
  std::string stopped;
  const std::vector<std::string> lines = model::ReadFileLinesOrNone(log.string());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.find(kLoggedError) != std::string::npos) {
      // An error that ends in a colon goes on with its list on the next line.
      const std::size_t end = line.find_last_not_of(' ');
      if (end != std::string::npos && line[end] == ':' && i + 1 < lines.size() &&
          lines[i + 1].find_first_not_of(' ') != std::string::npos) {
        return {shown(line.substr(0, end + 1)) + " " + shown(lines[i + 1]), true};
      }
      return {shown(line), true};
    }
    for (const std::string_view end : kLoggedEnds) {
      if (line.rfind(end, 0) == 0) stopped = shown(line);
    }
  }
  return {stopped, false};
}

// The engine of `base` run in its run folder, holding the run folder's locks `lock`: its status,
// or kEngineFault, said on standard error, when it did not end by itself. A signal that asked
// the tool to end, passed on to the engine (or come before it started, when none starts), goes
// to `endSignal`: the tool ends the same way once the engine has ended and the base folder is
// free.
int runEngine(const fs::path& base, const runlock::Lock& lock, int& endSignal) {
  const fs::path engine = base / files::kEngineProgram;
  const fs::path temp = base / files::kTempDir;
  const tools::EngineEnd end = tools::RunEngine(engine.string(), temp.string(), lock);
  switch (end.kind) {
    case tools::EngineEnd::Kind::Exited:
      if (end.status != 0) {
        std::fprintf(stderr, "%s: %s ended with status %d; its log is %s\n", kProgram, named(engine).c_str(),
                     end.status, named(temp / files::kMonitorLog).c_str());
      }
      // What ended the run, so that the command line shows why.
      if (end.status >= kEngineInputErrors && end.status <= kEngineLastStop) {
        if (const LoggedEnd logged = loggedEnd(temp / files::kMonitorLog); !logged.line.empty()) {
          std::fprintf(stderr, "%s: %s in its log: %s\n", kProgram, logged.input ? "the first error" : "the error",
                       logged.line.c_str());
        }
      }
      return end.status;
    case tools::EngineEnd::Kind::NotStarted:
      std::fprintf(stderr, "%s: %s could not be started: %s\n", kProgram, named(engine).c_str(),
                   std::strerror(end.error));
      return kEngineFault;
    case tools::EngineEnd::Kind::Signalled:
      std::fprintf(stderr, "%s: %s was ended by signal %d (%s)\n", kProgram, named(engine).c_str(), end.signal,
                   strsignal(end.signal));
      return kEngineFault;
    case tools::EngineEnd::Kind::Interrupted:
      break;
  }
  endSignal = end.signal;
  return runprep::EndStatusOfSignal(end.signal);
}

int prepare(Arguments& a, int& endSignal) {
  checkBaseFolder(a.base);
  // A folder named as the project, or no file at all, is told as such, not as a path error.
  struct stat st {};
  const int missing = ::stat(a.project.c_str(), &st) == 0 ? 0 : errno;
  if (missing == 0 && S_ISDIR(st.st_mode)) {
    throw model::FileError::OnFile(model::kErrPathFileAccess, a.project,
                                   "This name is a folder, not a project file.  Give the project "
                                   "file (PROJECT.inp).");
  }
  if (missing == ENOENT || missing == ENOTDIR) {
    throw model::FileError::OnFile(model::FileErrorFromSystem(missing, a.project).number(), a.project,
                                   "There is no such project file.  Give the project file (PROJECT.inp) by "
                                   "its path from the folder the command is started in.");
  }
  // Held until the program ends: no front-end and no run may use the base folder meanwhile.
  const runprep::BaseFolderHold hold(a.base.string(), runprep::HolderKind::CommandLineRun);
  if (!hold.Held()) {
    if (hold.Fault()) throw *hold.Fault();
    std::fprintf(stderr, "%s: %s is using this base folder (%s); nothing was changed\n", kProgram,
                 runprep::HolderName(runprep::RecordedHolder(a.base.string())).c_str(), named(a.base).c_str());
    return kInUse;
  }
  runprep::RunFolderLock run;
  if (!run.Take((a.base / files::kTempDir).string())) {
    std::fprintf(stderr, "%s: a run is using this run folder (%s); nothing was changed\n", kProgram,
                 named(a.base / files::kTempDir).c_str());
    return kInUse;
  }

  model::ProjectModel m;
  m.AppDir = a.base.string();
  m.ProjectFile = a.project.string();
  const model::WorkingFiles working = model::ReadInputFileUnwritten(m, m.ProjectFile);
  // Without YEAR, the project's own year, which the run window's year box opens on, read and
  // refused as the window's OK reads and refuses it.
  const std::string& projectYear = m.ProjectData[6];
  const std::optional<int> year = a.year ? a.year : runprep::RunYear(projectYear);
  if (!year) {
    std::fprintf(stderr,
                 "%s: %s: the project's year %s (%s) refused: the analysis year is a whole number "
                 "from %d to %d (two digits stand for 2000 to 2099); give YEAR, or mend the "
                 "project\n",
                 kProgram, named(a.project).c_str(), model::QuotedValue(projectYear, '"').c_str(),
                 std::string(model::layout::kProjectLabels[6].substr(0, 9)).c_str(), runprep::kFirstRunYear,
                 runprep::kLastRunYear);
    return kFileFault;
  }
  // The run window's check of the engine's limits, before any file is written.
  if (const std::string over = runprep::CapacityOverflows(m); !over.empty()) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, named(a.project).c_str(), over.c_str());
    return kFileFault;
  }
  runprep::SetAnalysisYear(m, *year);
  // The seed that the run window's first run after a start writes: both runs of one project
  // and year simulate the same weather.
  m.WeatherSeed = runprep::SeedText(runprep::SeedSequence().Next());
  runprep::RunChoices& c = a.choices;
  c.jan1Weekday = runprep::Jan1Weekday(*year);
  c.beginDay = model::DayOfYear("1-Jan-", *year);
  c.endDay = model::DayOfYear("31-Dec-", *year);
  if (m.UnitSystem == model::kSI) {
    c.comfortLower = 20;
    c.comfortUpper = 27;
  }
  const runprep::RunFiles runFiles = runprep::BuildRunFiles(m, c, model::SplitLines(working.matrix.content()));
  // The run files and the project's working files (its zone files and sketch) together:
  // every one of them is written before any replaces its earlier file. The run options go
  // last: their file is gone from the first rename to the last, so that the engine never runs
  // a set that a kill broke off. A signal before the renames leaves every file as it was.
  std::vector<const model::AtomicFile*> all{&runFiles.input};
  for (const model::AtomicFile* f : working.all()) all.push_back(f);
  all.push_back(&runFiles.options);
  // What a commit that a kill broke off left goes first (the folder is held: no other is
  // under way).
  model::RemoveLeftCopies(all);
  const model::CommitPlan plan{.lastSeals = true, .abandon = [] { return runprep::NotedEndSignal() != 0; }};
  if (!model::CommitAll(all, plan)) return runprep::EndStatusOfSignal(runprep::NotedEndSignal());
  std::printf("Run files written to %s\n", named(a.base / files::kTempDir).c_str());
  // A signal that came during the renames ends the tool now, before any engine starts.
  if (!a.run || runprep::NotedEndSignal() != 0) return kWritten;
  return runEngine(a.base, run.Handed(), endSignal);
}

}  // namespace

int main(int argc, char** argv) {
  // Ctrl+C, Ctrl+\, a kill or a closed terminal ends the tool by its signal once no file is
  // half changed: before the renames with every file as it was, or once they are all made.
  runprep::NoteEndSignals();
  std::optional<Arguments> a = readArguments(argc, argv);
  if (!a) return kBadArguments;
  if (a->help) {
    usage(stdout);
    std::printf(
        "Writes the run files of PROJECT.inp into BASE/temp as the run window does; with --run it\n"
        "then runs the engine there in the same hold (otherwise: cd BASE/temp && ../kvan64).\n"
        "  BASE           the base folder that holds kvan64 and its data (build/base in the checkout)\n"
        "  YEAR           the analysis year, 1901 to 2099; without it, the project's own year\n"
        "  --hourly       write the hourly spreadsheets too\n"
        "  --run-type N   1 error check, 2 abbreviated run, 3 run with air conditioning (the\n"
        "                 default), 4 passive run\n"
        "  --run          run the engine once the files are written; its status (0 to 7) is the\n"
        "                 tool's; the tool's own: 10 a file fault, 11 a wrong argument, 12 the base\n"
        "                 folder in use, 13 the engine not started or ended by a signal\n"
        "  -h, --help     print this help\n");
    return EXIT_SUCCESS;
  }
  int status = kWritten;
  int endSignal = 0;
  try {
    status = prepare(*a, endSignal);
  } catch (const model::FileError& e) {
    printFault(e, a->project);
    status = kFileFault;
  }
  // The base folder is free again.
  if (endSignal != 0) runprep::EndBySignal(endSignal);
  runprep::EndAsSignalled();
  return status;
}
