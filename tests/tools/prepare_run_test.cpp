// The command-line run tool as a user runs it: the built kalvano-prepare-run, then the built
// kvan64, in scratch base folders copied from the build's base folder. Paths as typed
// (relative, absolute, with blanks and accents), the year reaching the report, every value
// refused, every file fault named, and a base folder that a front-end or a run holds: each
// refusal and fault ends with its status and leaves every file of the base folder as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frontend/model/file_error.h"
#include "frontend/model/project_file.h"
#include "frontend/model/project_model.h"
#include "frontend/runprep/baselock.h"
#include "frontend/runprep/runfolderlock.h"
#include "common/plainnumber.h"
#include "common/runfiles.h"
#include "common/surfacenumbers.h"
#include "common/textio.h"
#include "tests/base_copy.h"
#include "tests/folder_listing.h"
#include "tests/frontend/model/levels_project.h"
#include "tests/frontend/model/school98.h"
#include "tests/unprivileged.h"

namespace {

namespace fs = std::filesystem;
namespace files = kalvano::files;
namespace test = kalvano::test;

const fs::path kTool = KALVANO_PREPARE_RUN_PROGRAM;
const fs::path kBuildBase = KALVANO_BASE_DIR;

using test::Slurp;
using test::Spit;

std::map<std::string, std::string> Snapshot(const fs::path& folder) { return test::FolderListing(folder); }

// A program's end: its status (-1 when it did not exit by itself), the signal that ended it
// (0 when none did) and what it wrote.
struct Ended {
  int status = -2;
  int signal = 0;
  std::string out, err;
};

// The tool's own statuses, none of them one of the engine's (0 to 7, passed on with --run).
constexpr int kFileFault = 10;
constexpr int kBadArguments = 11;
constexpr int kInUse = 12;
constexpr int kEngineFault = 13;

// The statuses of a child that could not start its program in its folder.
constexpr int kNoFolder = 125;
constexpr int kNoProgram = 127;

// A program started, and the pipes of its standard output and error.
struct Started {
  pid_t pid = -1;
  int out = -1, err = -1;
};

// Starts `argv` in `folder` with the variables `env` added; `unprivileged`: as an ordinary
// user when this process is root (tests/unprivileged.h), so that a read-only folder binds it.
// `input` is its standard input, read to its end; `offscreen`: a Qt program shows no window.
// The signals `ignored` it is started to ignore, as nohup or a script's background job starts
// a program.
Started Start(const std::vector<std::string>& argv, const fs::path& folder, bool unprivileged = false,
              const std::vector<std::pair<std::string, std::string>>& env = {}, const std::string& input = {},
              bool offscreen = false, const std::vector<int>& ignored = {}) {
  int inPipe[2], outPipe[2], errPipe[2];
  Started s;
  if (::pipe2(inPipe, O_CLOEXEC) != 0 || ::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0)
    return s;
  // Small enough for the pipe to hold it all.
  if (::write(inPipe[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) return s;
  ::close(inPipe[1]);
  s.pid = ::fork();
  if (s.pid == 0) {
    ::dup2(inPipe[0], 0);
    ::dup2(outPipe[1], 1);
    ::dup2(errPipe[1], 2);
    if (offscreen) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (unprivileged && test::RunningAsRoot() && !test::BecomeUnprivileged()) ::_exit(test::kCannotDropPrivileges);
    if (::chdir(folder.c_str()) != 0) ::_exit(kNoFolder);
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    for (const int signal : ignored) std::signal(signal, SIG_IGN);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(kNoProgram);
  }
  ::close(inPipe[0]);
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  s.out = outPipe[0];
  s.err = errPipe[0];
  return s;
}

// Waits for the end of what `Start` started.
Ended Wait(const Started& s) {
  Ended e;
  if (s.pid < 0) return e;
  auto drain = [](int fd, std::string& into) {
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) into.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
  };
  drain(s.out, e.out);
  drain(s.err, e.err);
  int status = 0;
  ::waitpid(s.pid, &status, 0);
  e.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  e.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return e;
}

// Runs `argv` in `folder` and waits for it.
Ended Run(const std::vector<std::string>& argv, const fs::path& folder, bool unprivileged = false,
          const std::string& input = {}, bool offscreen = false) {
  return Wait(Start(argv, folder, unprivileged, {}, input, offscreen));
}

// The tool started in `folder` with `args`.
Ended Tool(const fs::path& folder, const std::vector<std::string>& args, bool unprivileged = false) {
  std::vector<std::string> argv{kTool.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  return Run(argv, folder, unprivileged);
}

// The tool started in `folder` with `args`, reached at one step of its commit by the library
// tests/tools/commitstep that it is started with: `step` as KALVANO_COMMIT_STEP takes it. It
// is started to ignore the signals `ignored`.
Started ToolAtStep(const fs::path& folder, const std::vector<std::string>& args, const std::string& step,
                   const std::vector<int>& ignored = {}) {
  std::vector<std::string> argv{kTool.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  return Start(argv, folder, false, {{"LD_PRELOAD", KALVANO_COMMIT_STEP_LIBRARY}, {"KALVANO_COMMIT_STEP", step}},
               {}, false, ignored);
}

// Whether the started program has stopped itself at its step.
bool Stopped(const Started& s) {
  int status = 0;
  return ::waitpid(s.pid, &status, WUNTRACED) == s.pid && WIFSTOPPED(status);
}

#ifdef KALVANO_FRONTEND_DRIVER
// The run window's road in a front-end of its own (tests/frontend/shell/run/driver): it reads
// `project` in `base`, opens the run window for a run with air conditioning, types `year` into
// the year box unless it is empty, presses Execute Run and waits for the engine's end.
Ended Window(const fs::path& base, const fs::path& project, const std::string& year) {
  std::vector<std::string> argv{KALVANO_FRONTEND_DRIVER, base.string(), project.string(), "3"};
  if (!year.empty()) argv.insert(argv.end(), {"--year", year});
  return Run(argv, base, false, "go\n", true);
}
#endif

// The engine run in the run folder of `base`, as the README says: (cd BASE/temp && ../kvan64).
Ended Engine(const fs::path& base) {
  return Run({"../" + std::string(files::kEngineProgram)}, base / files::kTempDir);
}

// `sample` with `lines` (each ended by CR LF) inserted before the line `before`.
std::string Inserted(const std::string& sample, const std::string& before, const std::string& lines) {
  std::string edited = sample;
  const std::size_t at = edited.find("\r\n" + before + "\r\n");
  EXPECT_NE(at, std::string::npos) << before;
  edited.insert(at + 2, lines);
  return edited;
}

// Zones 13 and up for the sample office, each a copy of its zone 12 with its first `rows`
// surface rows, `n` zones in all (the sample's two zones hold 5 surfaces each).
std::string MoreZones(const std::string& sample, int n, int rows) {
  const std::size_t from = sample.find("Zone No.  12\r\n");
  const std::size_t to = sample.find("9999\r\nBUILDING MATRIX\r\n");
  std::string zone = sample.substr(from, to - from);
  std::size_t cut = 0;
  for (int line = 0; line < 33 + 14 * rows; ++line) cut = zone.find("\r\n", cut) + 2;
  zone = zone.substr(zone.find("\r\n"), cut - zone.find("\r\n")) + "9999\r\n";
  std::string lines;
  for (int code = 13; code < 11 + n; ++code) lines += "Zone No.  " + std::to_string(code) + zone;
  return lines;
}

// `project` with its building matrix's one level copied to make `levels` levels.
std::string WithLevels(const std::string& project, int levels) {
  const std::string level = project.substr(project.find("BUILDING MATRIX\r\n") + 17);
  std::string more = project;
  for (int l = 2; l <= levels; ++l) more += level;
  return more;
}

// The sample office grown to 98 zones, the most a run takes, at `path`: with its run files and
// sketch, 101 files to write. Its zones 13 to 108 are on levels 1 to 10 of its sketch.
void WriteManyZoneProject(const fs::path& path) {
  const std::string sample = Slurp(kBuildBase / "sample/SampleProject.inp");
  Spit(path, WithLevels(Inserted(sample, "BUILDING MATRIX", MoreZones(sample, 98, 1)), 10));
}

// A scratch folder of this test, removed at its end.
class PrepareRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = fs::temp_directory_path() /
           ("kprep_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(root);
    fs::create_directories(root);
    ASSERT_TRUE(fs::exists(kTool)) << kTool;
  }
  void TearDown() override {
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(root, ec)) {
      if (e.is_directory(ec)) fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(root, ec);
  }

  // A base folder at `where` (under the scratch folder), copied from the build's: the
  // installed data, kvan64 and temp/, with the lock files that a front-end and a run leave.
  fs::path MakeBase(const fs::path& where) const {
    const fs::path base = root / where;
    test::CopyBase(kBuildBase, base);
    Spit(base / "frontend.lock", "");
    Spit(base / files::kTempDir / files::kRunLock, "");
    return base;
  }
  // A base folder that holds the run files of an earlier run of the sample.
  fs::path PreparedBase(const fs::path& where) const {
    const fs::path base = MakeBase(where);
    const Ended earlier = Tool(root, {base.string(), (base / "sample/SampleProject.inp").string()});
    EXPECT_EQ(earlier.status, 0) << earlier.err;
    return base;
  }

  // The tool, without and with --run, refuses `project` as a file it cannot open, saying
  // `said` after "KAL-VANO is unable to open your input file: ", and leaves `base` as it was.
  void ExpectProjectRefused(const fs::path& base, const fs::path& project, const std::string& said) const;
  // The engine of `base` run by hand on run files whose project file is `run` counts an input
  // error (status 1) saying `said` in its log; the run's project file is then put back.
  static void ExpectEngineRefuses(const fs::path& base, const std::string& run, const std::string& said);

  fs::path root;
};

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The engine's report of the last run in the base folder `base`, its run date (with the time of
// the run) masked.
std::string MaskedReport(const fs::path& base) {
  std::string text = Slurp(base / files::kTempDir / files::kEngineReport);
  for (std::size_t at = 0; (at = text.find("Date of Run:", at)) != std::string::npos; at += 12) {
    text.replace(at + 12, std::min<std::size_t>(20, text.size() - at - 12), 20, '#');
  }
  return text;
}

// A name as the tool's messages give it: in double quotes (the scratch folders' names hold no
// control character to escape).
std::string Named(const fs::path& path) { return "\"" + path.string() + "\""; }

void PrepareRun::ExpectProjectRefused(const fs::path& base, const fs::path& project, const std::string& said) const {
  const auto before = Snapshot(base);
  for (const std::vector<std::string>& more : {std::vector<std::string>{}, std::vector<std::string>{"--run"}}) {
    std::vector<std::string> args{base.string(), project.string()};
    args.insert(args.end(), more.begin(), more.end());
    const Ended tool = Tool(root, args);
    EXPECT_EQ(tool.status, kFileFault);
    EXPECT_EQ(tool.err.rfind("kalvano-prepare-run: " + Named(project) +
                                 ": KAL-VANO is unable to open your input file: " + said,
                             0),
              0u)
        << tool.err;
    EXPECT_TRUE(Holds(tool.err, "  Check your input file. (error 62)\n")) << tool.err;
    EXPECT_EQ(Snapshot(base), before);
  }
}

void PrepareRun::ExpectEngineRefuses(const fs::path& base, const std::string& run, const std::string& said) {
  const fs::path runInput = base / files::kTempDir / files::kRunInput;
  const std::string whole = Slurp(runInput);
  Spit(runInput, run);
  const Ended engine = Engine(base);
  EXPECT_EQ(engine.status, 1) << engine.err;
  const std::string log = Slurp(base / files::kTempDir / files::kMonitorLog);
  EXPECT_TRUE(Holds(log, said)) << log;
  Spit(runInput, whole);
}

// Relative and absolute paths, with blanks and accents, each taken from the folder the tool is
// started in; the year reaches the run files and the report.
TEST_F(PrepareRun, a_project_runs_from_the_paths_as_typed_in_the_year_given) {
  struct Case {
    const char* what;
    std::string base;     // under the scratch folder
    std::string project;  // under the scratch folder, copied from the sample
    std::string start;    // the folder the tool is started in, under the scratch folder
    bool absolute;        // BASE and PROJECT typed as full paths
    std::vector<std::string> more;
    int year;
  };
  const Case cases[] = {
      {"the README's example, typed in the checkout", "build/base", "build/base/sample/SampleProject.inp", "",
       false, {}, 2026},
      {"full paths", "build/base", "build/base/sample/SampleProject.inp", "elsewhere", true, {"2028"}, 2028},
      {"a project beside the base folder", "build/base", "projects/office.inp", "build", false, {"2024"}, 2024},
      {"blanks and accents", "Données de l'été/base folder", "Projets à côté/Büro 1.inp", "Données de l'été",
       false, {"1999", "--hourly"}, 1999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root);
    const fs::path base = MakeBase(c.base);
    fs::create_directories((root / c.project).parent_path());
    if (!fs::exists(root / c.project)) fs::copy_file(kBuildBase / "sample/SampleProject.inp", root / c.project);
    const fs::path start = root / c.start;
    fs::create_directories(start);
    std::vector<std::string> args;
    if (c.absolute) {
      args = {base.string(), (root / c.project).string()};
    } else {
      args = {fs::relative(base, start).string(), fs::relative(root / c.project, start).string()};
    }
    args.insert(args.end(), c.more.begin(), c.more.end());
    const Ended tool = Tool(start, args);
    ASSERT_EQ(tool.status, 0) << tool.err;
    EXPECT_EQ(tool.err, "");
    EXPECT_EQ(tool.out, "Run files written to " + Named(base / files::kTempDir) + "\n");
    const bool leap = c.year % 4 == 0;
    const std::string options = Slurp(base / files::kTempDir / files::kRunOptions);
    EXPECT_TRUE(Holds(options, std::string("Run end   :  ") + (leap ? "366" : "365") + "\r\n")) << options;

    const Ended engine = Engine(base);
    EXPECT_EQ(engine.status, 0) << engine.err;
    const std::string report = Slurp(base / files::kTempDir / files::kEngineReport);
    const std::string year = std::to_string(c.year);
    EXPECT_TRUE(Holds(report, "Weather Year: " + year)) << c.year;
    EXPECT_TRUE(Holds(report, "YEAR BUILDING EVALUATION BEGINS: " + year)) << c.year;
    EXPECT_FALSE(Holds(report, "Weather Year: " + std::to_string(c.year == 2026 ? 2028 : 2026)));
    EXPECT_TRUE(Holds(Slurp(base / files::kTempDir / files::kMonitorLog), "Program ended successfully"));
  }
}

// Every value the run window would refuse is refused naming it, with its status, before
// anything is read or written: the earlier run files stay.
TEST_F(PrepareRun, a_bad_year_or_run_type_is_refused_naming_it_and_nothing_is_written) {
  const fs::path base = PreparedBase("base");
  const std::string project = (base / "sample/SampleSchool.inp").string();
  struct Case {
    std::vector<std::string> args;
    std::string said;
  } cases[] = {
      {{"1800"}, "year \"1800\" refused"},
      {{"0"}, "year \"0\" refused"},
      {{"20260"}, "year \"20260\" refused"},
      {{"1900"}, "year \"1900\" refused"},
      {{"2100"}, "year \"2100\" refused"},
      {{"twenty"}, "year \"twenty\" refused"},
      {{"2028 "}, "year \"2028 \" refused"},
      {{" 2028"}, "year \" 2028\" refused"},
      {{"20\x1b[2J"}, "year \"20\\x1B[2J\" refused"},
      {{"2026", "--run-type", "0"}, "run type \"0\" refused"},
      {{"--run-type", "5"}, "run type \"5\" refused"},
      {{"--run-type", "9", "2026"}, "run type \"9\" refused"},
      {{"--run-type", "-1"}, "run type \"-1\" refused"},
      {{"--run-type", "abc"}, "run type \"abc\" refused"},
      {{"--run-type", "3 "}, "run type \"3 \" refused"},
      {{"--run-type"}, "--run-type needs a run type, 1 to 4"},
      {{"2026", "2027"}, "one argument too many: \"2027\""},
      {{"--hourl"}, "unknown option \"--hourl\""},
      // A word that begins with "-" is never taken for a name or the year.
      {{"-5"}, "unknown option \"-5\""},
      {{"-v"}, "unknown option \"-v\""},
      {{"-"}, "unknown option \"-\""},
  };
  const auto before = Snapshot(base);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    // After the names; an option also before them, where it was once taken for BASE.
    const bool option = c.args.size() == 1 && c.args[0].front() == '-' && c.args[0] != "--run-type";
    for (bool first : option ? std::vector<bool>{false, true} : std::vector<bool>{false}) {
      std::vector<std::string> args{base.string(), project};
      args.insert(first ? args.begin() : args.end(), c.args.begin(), c.args.end());
      const Ended tool = Tool(root, args);
      EXPECT_EQ(tool.status, kBadArguments);
      EXPECT_TRUE(Holds(tool.err, "kalvano-prepare-run: " + c.said)) << tool.err;
      EXPECT_EQ(tool.err.find('\x1b'), std::string::npos);
      EXPECT_EQ(tool.out, "");
      EXPECT_EQ(Snapshot(base), before);
    }
  }
  // A name left out, or given as an empty word (never the folder the tool is started in): it is
  // named, and the usage follows.
  const struct {
    std::vector<std::string> args;
    std::string said;
  } unnamed[] = {
      {{}, "no base folder and no project file given"},
      {{base.string()}, "no project file given after the base folder " + Named(base)},
      {{"."}, "no project file given after the base folder \".\""},
      // One word that names a project file: the base folder is what is missing.
      {{"proj/A.inp"}, "no base folder given: the project file \"proj/A.inp\" needs the base folder before it"},
      {{"sample/SampleSchool.INP"},
       "no base folder given: the project file \"sample/SampleSchool.INP\" needs the base folder before it"},
      {{"btype/tcool.dat"},
       "no base folder given: the project file \"btype/tcool.dat\" needs the base folder before it"},
      {{""}, "base folder \"\" refused: an empty word names no folder"},
      {{"", "--run"}, "base folder \"\" refused: an empty word names no folder"},
      {{"", project}, "base folder \"\" refused: an empty word names no folder"},
      {{"", project, "--run"}, "base folder \"\" refused: an empty word names no folder"},
      {{base.string(), ""}, "project file \"\" refused: an empty word names no file"},
      {{base.string(), "", "2026"}, "project file \"\" refused: an empty word names no file"},
      {{"", ""}, "base folder \"\" refused: an empty word names no folder"},
  };
  for (const auto& c : unnamed) {
    SCOPED_TRACE(c.said);
    const Ended usage = Tool(base, c.args);
    EXPECT_EQ(usage.status, kBadArguments);
    EXPECT_EQ(usage.err, "kalvano-prepare-run: " + c.said +
                             "\nusage: kalvano-prepare-run BASE PROJECT.inp [YEAR] [--hourly] [--run-type N] [--run]\n");
    EXPECT_EQ(usage.out, "");
    EXPECT_EQ(Snapshot(base), before);
  }
}

// Each fault names the file or folder at fault with its own message, ends with its status and
// changes nothing: no lock file is made outside a base folder (a folder that lacks the engine
// or its data), no run file, zone file or sketch is replaced unless all of them are, and
// nothing is written through a link at the sketch's name.
TEST_F(PrepareRun, a_file_fault_names_its_file_and_changes_nothing) {
  struct Case {
    const char* what;
    std::string base;  // under the scratch folder
    void (*spoil)(const fs::path& base);
    std::string named;  // under the scratch folder
    std::string said;
    bool unprivileged = false;
  };
  const Case cases[] = {
      {"a missing base folder", "nothere", nullptr, "nothere", "There is no such base folder."},
      {"an empty base folder", "empty", [](const fs::path& b) { fs::create_directories(b); }, "empty",
       "This is no base folder: it lacks the engine kvan64, the run folder temp, the light-shelf table "
       "temp/ltshlf.dat, the sketch folder sketch, the cooling systems data base btype/tcool.dat, the "
       "heating systems data base btype/theat.dat.  Give the base folder that holds kvan64"},
      {"a folder holding only temp/", "onlytemp", [](const fs::path& b) { fs::create_directories(b / "temp"); },
       "onlytemp", "it lacks the engine kvan64, the light-shelf table temp/ltshlf.dat, the sketch folder sketch,"},
      {"a base folder without kvan64", "base", [](const fs::path& b) { fs::remove(b / "kvan64"); }, "base",
       "This is no base folder: it lacks the engine kvan64.  Give"},
      {"a kvan64 that is no program", "base",
       [](const fs::path& b) {
         fs::permissions(b / "kvan64", fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                         fs::perm_options::remove);
       },
       "base", "This is no base folder: it lacks the engine kvan64.  Give"},
      {"a base folder without btype/theat.dat", "base", [](const fs::path& b) { fs::remove(b / "btype/theat.dat"); },
       "base", "This is no base folder: it lacks the heating systems data base btype/theat.dat.  Give"},
      {"a link at sketch/bld_mtx.all", "base",
       [](const fs::path& b) {
         Spit(b.parent_path() / "outside.all", "not the sketch\n");
         fs::remove(b / "sketch/bld_mtx.all");
         fs::create_symlink(b.parent_path() / "outside.all", b / "sketch/bld_mtx.all");
       },
       "base/sketch/bld_mtx.all",
       "This name is a symbolic link, not a file, where the program keeps a file of its own.  Remove it, then "
       "try again."},
      {"a named pipe at sketch/bld_mtx.all", "base",
       [](const fs::path& b) {
         fs::remove(b / "sketch/bld_mtx.all");
         ASSERT_EQ(::mkfifo((b / "sketch/bld_mtx.all").c_str(), 0644), 0);
       },
       "base/sketch/bld_mtx.all",
       "This name is a named pipe, not a file, where the program keeps a file of its own.  Remove it, then "
       "try again."},
      {"a folder at sketch/bld_mtx.all", "base",
       [](const fs::path& b) {
         fs::remove(b / "sketch/bld_mtx.all");
         fs::create_directory(b / "sketch/bld_mtx.all");
       },
       "base/sketch/bld_mtx.all",
       "This name is a folder, not a file, where the program keeps a file of its own.  Remove that folder"},
      {"a missing project file", "base", [](const fs::path& b) { fs::remove(b.parent_path() / "office.inp"); },
       "office.inp",
       "There is no such project file.  Give the project file (PROJECT.inp) by its path from the folder the "
       "command is started in. (error 53)"},
      {"a project that is a folder", "base",
       [](const fs::path& b) {
         fs::remove(b.parent_path() / "office.inp");
         fs::create_directory(b.parent_path() / "office.inp");
       },
       "office.inp", "This name is a folder, not a project file."},
      {"a read-only temp/", "base",
       [](const fs::path& b) { fs::permissions(b / "temp", fs::perms::owner_write, fs::perm_options::remove); },
       "base/temp/tavik$.inp", "Permission denied.", true},
      {"tavik$.tmp taken by a folder", "base", [](const fs::path& b) {
         fs::remove(b / "temp/tavik$.tmp");
         fs::create_directory(b / "temp/tavik$.tmp");
       },
       "base/temp/tavik$.tmp", "(error 75)"},
      {"a zone file taken by a folder", "base", [](const fs::path& b) { fs::create_directory(b / "temp/temp12.zon"); },
       "base/temp/temp12.zon", "(error 75)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root);
    fs::create_directories(root);
    const fs::path base = root / c.base;
    const fs::path project = root / "office.inp";
    fs::copy_file(kBuildBase / "sample/SampleProject.inp", project);
    if (c.base == "base") {
      PreparedBase(c.base);
      // Another project's run files, zone files and sketch are there before.
      Ended other = Tool(root, {base.string(), (base / "sample/SampleSchool.inp").string(), "2030"});
      ASSERT_EQ(other.status, 0) << other.err;
      fs::remove(base / "temp/temp12.zon");
    }
    if (c.spoil) c.spoil(base);
    if (c.unprivileged && test::RunningAsRoot()) {
      ASSERT_TRUE(test::GiveToUnprivileged(root));
    }
    const auto before = Snapshot(root);
    const Ended tool = Tool(root, {base.string(), project.string()}, c.unprivileged);
    if (c.unprivileged && test::RunningAsRoot() &&
        (tool.status == test::kCannotDropPrivileges || tool.status == kNoFolder || tool.status == kNoProgram))
      GTEST_SKIP() << "the user nobody cannot run the tool in its scratch folder (status " << tool.status << ")";
    EXPECT_EQ(tool.status, kFileFault);
    EXPECT_EQ(tool.err.rfind("kalvano-prepare-run: " + Named(root / c.named) + ": ", 0), 0u) << tool.err;
    EXPECT_TRUE(Holds(tool.err, c.said)) << tool.err;
    if (c.named != "office.inp") {
      EXPECT_FALSE(Holds(tool.err, "office.inp")) << tool.err;
    }
    EXPECT_EQ(tool.out, "");
    EXPECT_EQ(Snapshot(root), before);
  }
}

// The process number of a process that has ended.
pid_t GonePid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// A base folder that a front-end or another command-line run holds, or whose run folder a run
// holds, is refused with a status of its own, naming what holds it, changing nothing and, with
// --run, running no engine (it would leave its outputs); once free, the same command writes
// the run files.
TEST_F(PrepareRun, a_base_folder_in_use_is_refused_naming_its_holder_and_left_as_it_was) {
  const fs::path base = PreparedBase("base");
  const std::vector<std::string> args{base.string(), (base / "sample/SampleSchool.inp").string(), "2027"};
  const auto before = Snapshot(base);
  const std::string inUse = "is using this base folder (" + Named(base) + "); nothing was changed\n";
  for (const bool run : {false, true}) {
    SCOPED_TRACE(run ? "with --run" : "run files only");
    std::vector<std::string> command = args;
    if (run) command.push_back("--run");
    {
      // This process holds the base folder as kalvano-ec does.
      const kalvano::runprep::BaseFolderHold frontEnd(base.string());
      ASSERT_TRUE(frontEnd.Held());
      const auto held = Snapshot(base);
      const Ended tool = Tool(root, command);
      EXPECT_EQ(tool.status, kInUse);
      EXPECT_EQ(tool.err, "kalvano-prepare-run: a front-end (process " + std::to_string(::getpid()) + ") " + inUse);
      EXPECT_EQ(Snapshot(base), held);
      // Where the holder's record is gone or names no living process, both holders are named.
      for (const std::string& record : {std::string(), std::string("front-end 0\n"),
                                        "command-line run " + std::to_string(GonePid()) + "\n",
                                        std::string("kalvano-ec 1\n")}) {
        SCOPED_TRACE(record);
        fs::remove(base / "frontend.lock");
        Spit(base / "frontend.lock", record);
        const Ended unknown = Tool(root, command);
        EXPECT_EQ(unknown.status, kInUse);
        EXPECT_EQ(unknown.err, "kalvano-prepare-run: a front-end or a command-line run (kalvano-prepare-run) " + inUse);
      }
      Spit(base / "frontend.lock", "");
    }
    EXPECT_EQ(Snapshot(base), before) << "the holder's record left behind";
    {
      // ... or another command-line run does, stopped just before its engine starts.
      const Started other = ToolAtStep(root, {base.string(), (base / "sample/SampleProject.inp").string(), "--run"},
                                       "pipe 1 stop");
      ASSERT_TRUE(Stopped(other));
      const auto held = Snapshot(base);
      const Ended tool = Tool(root, command);
      EXPECT_EQ(tool.status, kInUse);
      EXPECT_EQ(tool.err, "kalvano-prepare-run: a command-line run (kalvano-prepare-run, process " +
                              std::to_string(other.pid) + ") " + inUse);
      EXPECT_EQ(Snapshot(base), held);
      ::kill(other.pid, SIGTERM);
      ::kill(other.pid, SIGCONT);
      EXPECT_EQ(Wait(other).signal, SIGTERM);
      EXPECT_EQ(Snapshot(base), before) << "the holder's record left behind";
    }
    {
      // ... and its run folder as a run does.
      kalvano::runprep::RunFolderLock hold;
      ASSERT_TRUE(hold.Take((base / files::kTempDir).string()));
      const Ended tool = Tool(root, command);
      EXPECT_EQ(tool.status, kInUse);
      EXPECT_EQ(tool.err, "kalvano-prepare-run: a run is using this run folder (" + Named(base / files::kTempDir) +
                              "); nothing was changed\n");
      EXPECT_EQ(Snapshot(base), before);
    }
  }
  const Ended tool = Tool(root, args);
  EXPECT_EQ(tool.status, 0) << tool.err;
  EXPECT_NE(Snapshot(base), before);
}

// A file or folder name that holds control characters (an escape sequence, a line end, a CSI) is
// quoted in every message, its control characters escaped: nothing the tool says drives the
// terminal or splits a message's line.
TEST_F(PrepareRun, names_with_control_characters_are_quoted_and_escaped_in_every_message) {
  const std::string odd = "x\x1B[31mred\nline2\xC2\x9B" "0m\xC3\xA9";
  const std::string shown = "x\\x1B[31mred\\x0Aline2\\xC2\\x9B0m\xC3\xA9";
  const fs::path base = MakeBase(odd);
  const std::string shownBase = "\"" + root.string() + "/" + shown + "\"";
  const std::string shownProject = "\"" + root.string() + "/" + shown + ".inp\"";
  const fs::path project = root / (odd + ".inp");
  struct Case {
    const char* what;
    bool there;    // the project is there
    bool held;     // a front-end holds the base folder
    int status;
    std::string out, err;
  };
  const Case cases[] = {
      {"a missing project", false, false, kFileFault, "",
       "kalvano-prepare-run: " + shownProject + ": There is no such project file.  Give the project file "
       "(PROJECT.inp) by its path from the folder the command is started in. (error 53)\n"},
      {"a base folder in use", true, true, kInUse, "",
       "kalvano-prepare-run: a front-end (process " + std::to_string(::getpid()) + ") is using this base folder (" +
           shownBase + "); nothing was changed\n"},
      {"the run files written", true, false, 0,
       "Run files written to \"" + root.string() + "/" + shown + "/temp\"\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.there) fs::copy_file(kBuildBase / "sample/SampleProject.inp", project, fs::copy_options::overwrite_existing);
    std::optional<kalvano::runprep::BaseFolderHold> hold;
    if (c.held) hold.emplace(base.string());
    const Ended tool = Tool(root, {base.string(), project.filename().string()});
    EXPECT_EQ(tool.status, c.status);
    EXPECT_EQ(tool.out, c.out);
    EXPECT_EQ(tool.err, c.err);
  }
}

// A signal that the tool can catch, before its first rename, ends it by that signal with every
// file as it was; once the renames have begun, it ends it by that signal after the last one.
// Either way no staged copy is left, and the run files never mix two projects: here the
// office's and a 98-zone project's.
TEST_F(PrepareRun, a_signal_while_the_files_are_written_leaves_the_earlier_set_or_the_whole_new_one) {
  const fs::path base = PreparedBase("base");
  WriteManyZoneProject(root / "many.inp");
  const std::vector<std::string> args{base.string(), (root / "many.inp").string()};
  const auto earlier = Snapshot(base);
  ASSERT_EQ(Tool(root, args).status, 0);
  const auto whole = Snapshot(base);
  ASSERT_NE(whole, earlier);
  struct Case {
    int signal;
    const char* step;
    bool replaced;
  };
  const Case cases[] = {
      {SIGINT, "stage 2 stop", false},     // the second file staged
      {SIGTERM, "stage 60 stop", false},   // a zone file staged
      {SIGHUP, "stage 104 stop", false},   // an earlier file kept aside
      {SIGQUIT, "stage 60 stop", false},   // Ctrl+\, a zone file staged
      {SIGTERM, "rename 1 stop", true},    // the first rename
      {SIGINT, "rename 50 stop", true},    // a zone file renamed
      {SIGQUIT, "rename 50 stop", true},   // Ctrl+\, a zone file renamed
      {SIGHUP, "rename 101 stop", true},   // the run options, last
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.step << ", signal " << c.signal);
    fs::remove_all(base);
    PreparedBase("base");
    ASSERT_EQ(Snapshot(base), earlier);
    const Started tool = ToolAtStep(root, args, c.step);
    ASSERT_TRUE(Stopped(tool)) << "the tool never reached " << c.step;
    ::kill(tool.pid, c.signal);
    ::kill(tool.pid, SIGCONT);
    const Ended ended = Wait(tool);
    EXPECT_EQ(ended.signal, c.signal) << ended.err;
    EXPECT_EQ(ended.err, "");
    EXPECT_TRUE(Snapshot(base) == (c.replaced ? whole : earlier)) << "a mixed set, or staged copies left";
  }
}

// A rename that fails part-way puts back every file already replaced: the tool names the file
// and the reason, ends with status 1, and every file is as it was.
TEST_F(PrepareRun, a_rename_failing_part_way_leaves_every_file_as_it_was) {
  const fs::path base = PreparedBase("base");
  const fs::path temp = base / files::kTempDir;
  WriteManyZoneProject(root / "many.inp");
  const auto before = Snapshot(base);
  const struct Case {
    const char* step;
    std::string named;
  } cases[] = {
      {"rename 2", (temp / "temp11.zon").string()},  // the first zone file, after the project
      {"rename 60", (temp / "temp69.zon").string()},
      {"rename 101", (temp / files::kRunOptions).string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    const Ended tool = Wait(ToolAtStep(root, {base.string(), (root / "many.inp").string()}, std::string(c.step) + " fail"));
    EXPECT_EQ(tool.status, kFileFault);
    EXPECT_EQ(tool.err, "kalvano-prepare-run: " + Named(c.named) + ": Disk error. Please check the disk and try again. (error 57)\n");
    EXPECT_EQ(tool.out, "");
    EXPECT_TRUE(Snapshot(base) == before) << "a file replaced, or a staged copy left";
  }
}

// Hidden files of the user's beside the files that the tool replaces, named as a staged copy
// was named before the program marked its own (".NAME." and six characters), or nearly as
// its copies are named now.
void PlantUsersHiddenFiles(const fs::path& base) {
  for (const char* name : {"sketch/.bld_mtx.all.backup", "temp/.tavik$.inp.notes1", "temp/.temp11.zon.kalvan",
                           "temp/.tavik$.tmp.kalvano-", "temp/.tavik$.tmp.kalvano-1234567",
                           "temp/.tavik$.tmp.kalvano.abcdef"}) {
    Spit(base / name, "mine\n");
  }
}

// A kill that no program can catch (kill -9, a power loss) between two renames leaves no run
// options file: the engine refuses the broken set, saying so, and the tool run again writes
// the whole set, removing the copies that the broken one left, and only those: the user's
// own hidden files there stay, whatever their names.
TEST_F(PrepareRun, a_kill_between_the_renames_leaves_no_run_options_and_the_tool_run_again_mends_it) {
  const fs::path base = PreparedBase("base");
  PlantUsersHiddenFiles(base);
  WriteManyZoneProject(root / "many.inp");
  const std::vector<std::string> args{base.string(), (root / "many.inp").string()};
  ASSERT_EQ(Tool(root, args).status, 0);
  const auto whole = Snapshot(base);
  ASSERT_EQ(whole.count("sketch/.bld_mtx.all.backup"), 1u) << "the listing names files from the base folder";
  for (const char* step : {"rename 1 stop", "rename 50 stop", "rename 101 stop"}) {
    SCOPED_TRACE(step);
    fs::remove_all(base);
    PreparedBase("base");
    PlantUsersHiddenFiles(base);
    const Started tool = ToolAtStep(root, args, step);
    ASSERT_TRUE(Stopped(tool)) << "the tool never reached " << step;
    ::kill(tool.pid, SIGKILL);
    EXPECT_EQ(Wait(tool).signal, SIGKILL);
    EXPECT_FALSE(fs::exists(base / files::kTempDir / files::kRunOptions));
    const Ended engine = Engine(base);
    EXPECT_EQ(engine.status, 1);
    EXPECT_TRUE(Holds(engine.err, "the run options file tavik$.tmp is missing")) << engine.err;
    EXPECT_EQ(Slurp(base / files::kTempDir / files::kMonitorLog),
              "   ** ERROR ** RUN OPTIONS FILE tavik$.tmp IS MISSING.\r\n");
    fs::remove(base / files::kTempDir / files::kMonitorLog);  // the engine's log of that refusal
    const Ended again = Tool(root, args);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(Snapshot(base) == whole) << "not the whole set, or copies left";
  }
}

// A project that holds more than the simulation takes is refused as the run window refuses
// it, naming each count over its limit, before anything is written; a project at the limits
// is written.
TEST_F(PrepareRun, a_project_beyond_the_simulation_limits_is_refused_naming_each_overflow) {
  const std::string sample = Slurp(kBuildBase / "sample/SampleProject.inp");
  // The sketch holds the levels of the zones that MoreZones adds (up to 109, on level 10).
  auto insert = [&sample](const std::string& before, const std::string& lines) {
    return WithLevels(Inserted(sample, before, lines), 10);
  };
  // Wall types with ids from..to (the sample holds 1, 8 and 14).
  auto wallTypes = [](int from, int to) {
    std::string lines;
    for (int id = from; id <= to; ++id) {
      if (id == 8 || id == 14) continue;
      lines += "ID. #      " + std::to_string(id) + "\r\nDescript. Wall " + std::to_string(id) +
               "\r\nU-Factor  .064\r\nSolar Abs .60\r\nTime Lag  2\r\nDec. Fact .90\r\nIns. Cost 12.00\r\n";
    }
    return lines;
  };
  // Occupancy profiles 25 and up, one after the sample's profile 24, `n` in all.
  auto occupancy = [](int n) {
    std::string lines;
    for (int k = 25; k < 24 + n; ++k) {
      std::string values;
      for (int h = 1; h <= 24; ++h) values += "   0";
      lines += " " + std::to_string(k) + "\r\n" + values + "\r\n";
    }
    return lines;
  };
  auto zones = [&sample](int n, int rows) { return MoreZones(sample, n, rows); };
  struct Case {
    const char* what;
    std::string project;
    std::vector<std::string> named;  // empty: the project fits and is written
  };
  const Case cases[] = {
      {"21 wall types", insert("9999\r\nWINDOW PROPERTIES", wallTypes(2, 21)), {"21 wall and roof types (at most 20)"}},
      {"20 wall types", insert("9999\r\nWINDOW PROPERTIES", wallTypes(2, 20)), {}},
      {"21 occupancy profiles", insert("99\r\nHW", occupancy(21)), {"21 occupancy profiles (at most 20)"}},
      {"99 zones", insert("BUILDING MATRIX", zones(99, 1)), {"99 zones (at most 98)"}},
      {"81 zones of 5 surfaces", insert("BUILDING MATRIX", zones(81, 5)),
       {"405 exterior surfaces in all zones (at most 400)"}},
      {"80 zones of 5 surfaces", insert("BUILDING MATRIX", zones(80, 5)), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root);
    const fs::path base = PreparedBase("base");
    const fs::path project = root / "large.inp";
    Spit(project, c.project);
    const auto before = Snapshot(base);
    const Ended tool = Tool(root, {base.string(), project.string()});
    if (c.named.empty()) {
      EXPECT_EQ(tool.status, 0) << tool.err;
      EXPECT_EQ(tool.err, "");
      continue;
    }
    EXPECT_EQ(tool.status, kFileFault);
    EXPECT_EQ(tool.err.rfind("kalvano-prepare-run: " + Named(project) +
                                 ": The simulation cannot take this project. It holds:\n",
                             0),
              0u)
        << tool.err;
    for (const std::string& named : c.named) EXPECT_TRUE(Holds(tool.err, named)) << tool.err;
    EXPECT_EQ(tool.out, "");
    EXPECT_EQ(Snapshot(base), before);
  }
}

// A project file whose station line the engine would read otherwise is refused naming the
// value, and the base folder stays as it was.
TEST_F(PrepareRun, a_station_line_read_otherwise_is_refused_naming_the_value) {
  const fs::path base = PreparedBase("base");
  std::string sample = Slurp(base / "sample/SampleProject.inp");
  const std::string station = "72530    42  87.9    90   659";
  ASSERT_TRUE(Holds(sample, station));
  sample.replace(sample.find(station), station.size(), "72530    42 4.2.1    90   659");
  Spit(root / "edited.inp", sample);
  const auto before = Snapshot(base);
  const Ended tool = Tool(root, {base.string(), (root / "edited.inp").string()});
  EXPECT_EQ(tool.status, kFileFault);
  EXPECT_EQ(tool.err.rfind("kalvano-prepare-run: " + Named(root / "edited.inp") +
                               ": KAL-VANO is unable to open your input file: the simulation would not read "
                               "its station line as written: the longitude \"4.2.1\" is not one number.",
                           0),
            0u)
      << tool.err;
  EXPECT_TRUE(Holds(tool.err, "(station line, line 16) (error 62)")) << tool.err;
  EXPECT_EQ(Snapshot(base), before);
}

// One mistyped number of each kind of the project's number lines outside the zones (a monthly
// weather row, the station elevation, the design temperatures, the holidays, the economics
// lines), once per kind of typo, in the inch-pound and the SI sample: the tool refuses it
// (status 10, naming the line and the value as written), or it is a value within the line's
// range and runs (status 0), or it reads as the sound file does and runs to its results. Given
// the same line in its run file by hand, the engine counts an input error (status 1) for each
// refused inch-pound case.
namespace typos {

enum class Kind { Point, Points, Exponent, Pushed, Thousandfold, Negated };
constexpr Kind kKinds[] = {Kind::Point, Kind::Points, Kind::Exponent, Kind::Pushed, Kind::Thousandfold, Kind::Negated};
const char* Name(Kind k) {
  switch (k) {
    case Kind::Point: return ".";
    case Kind::Points: return "1.2.3";
    case Kind::Exponent: return "1e400";
    case Kind::Pushed: return "pushed 40 columns";
    case Kind::Thousandfold: return "x1000";
    case Kind::Negated: return "negated";
  }
  return "";
}

// The number `value` as written, mistyped as `k` would (Pushed is made by Mistyped).
std::string Typed(const std::string& value, Kind k) {
  switch (k) {
    case Kind::Point: return ".";
    case Kind::Points: return value + (value.find('.') == std::string::npos ? ".1.2" : ".2");
    case Kind::Exponent: return "1e400";
    case Kind::Thousandfold: {
      char text[32];
      std::snprintf(text, sizeof text, "%.10g", std::stod(value) * 1000);
      return text;
    }
    case Kind::Negated: return value.front() == '-' ? value.substr(1) : "-" + value;
    case Kind::Pushed: break;
  }
  return value;
}

// `line` with its word `fromEnd` words from the end (0 the last) mistyped: a typo is written to
// end in the word's last column, into the blanks before it where they hold it (a fixed-column
// field stays in place; none before index `least`, where the line's values begin), else further
// right; a pushed word has 40 blanks put before it.
std::string Mistyped(const std::string& line, std::size_t fromEnd, Kind k, std::string& value, std::size_t least) {
  std::vector<std::pair<std::size_t, std::size_t>> words;  // begin, end
  for (std::size_t i = 0; i < line.size();) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t b = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > b) words.emplace_back(b, i);
  }
  const std::size_t w = words.size() - 1 - fromEnd;
  const auto [begin, end] = words[w];
  value = line.substr(begin, end - begin);
  if (k == Kind::Pushed) return line.substr(0, begin) + std::string(40, ' ') + line.substr(begin);
  const std::string typo = Typed(value, k);
  const std::size_t room = begin - std::max(words[w - 1].second + 1, least) + (end - begin);  // one blank kept
  if (typo.size() <= room) {
    std::string edited = line.substr(0, end - room) + std::string(room - typo.size(), ' ') + typo + line.substr(end);
    return edited;
  }
  return line.substr(0, begin) + typo + line.substr(end);
}

// A file's lines, each without its CR LF, and back.
std::vector<std::string> CrlfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2) {
    lines.push_back(bytes.substr(at, end - at));
  }
  lines.push_back(bytes.substr(at));
  return lines;
}
std::string CrlfJoined(const std::vector<std::string>& lines) {
  std::string bytes;
  for (std::size_t k = 0; k < lines.size(); ++k) bytes += (k == 0 ? "" : "\r\n") + lines[k];
  return bytes;
}

// One kind of number line of a sample: the line that begins with `label`, its word `fromEnd`
// from the end, the range of its value in inch-pound units and how an SI value converts.
struct Line {
  const char* label;
  std::size_t fromEnd;
  bool monthly;  // a monthly weather row
  double lo, hi;
  double (*toIP)(double);  // the SI value in inch-pound units (the same for a line not converted)
};
double Same(double v) { return v; }
double Fahrenheit(double c) { return c * 1.8 + 32; }
double FahrenheitSpan(double c) { return c * 1.8; }
double SolarIP(double v) { return v * 0.08805507; }
double WindIP(double v) { return v * 2.236936; }
double Feet(double m) { return m / 0.3048; }
double PerTherm(double perGJ) { return perGJ / 9.478181; }
double SquareFeet(double m2) { return m2 * 10.76391; }
double PerSquareFoot(double perM2) { return perM2 / 10.76391; }

const Line kLines[] = {
    {"DB Ave ", 9, true, -100, 150, Fahrenheit},      // March
    {"Ave Std", 11, true, 0, 100, FahrenheitSpan},    // January
    {"SOLAR  ", 4, true, 0, 5000, SolarIP},           // August
    {"WIND   ", 0, true, 0, 150, WindIP},             // December
    {"Denver", 0, false, -2000, 15000, Feet},          // the SI sample's station elevation
    {"Chicago", 0, false, -2000, 15000, Same},         // the inch-pound sample's
    {"DesTemps", 2, false, -100, 150, Fahrenheit},     // the summer design dry bulb
    {"Orient.   ", 0, false, -360, 720, Same},
    {"FloorArea ", 0, false, 0, 1e7, SquareFeet},
    {"Con. Cost ", 0, false, -1e9, 1e9, PerSquareFoot},
    {"Occ. Days ", 0, false, 0, 7, Same},
    {"An Hldays ", 0, false, 0, 366, Same},
    {"Econ.Life ", 0, false, 0, 100, Same},
    {"Disc.Rate ", 0, false, -0.9999999, 1, Same},  // a fraction a year above -1
    {"Elec.Cost ", 0, false, 0, 1e6, Same},
    {"Gas  Cost ", 0, false, 0, 1e6, PerTherm},
    {"WaterEsc. ", 0, false, -0.9999999, 1, Same},
};

}  // namespace typos

TEST_F(PrepareRun, a_mistyped_head_weather_design_temperature_holiday_or_economics_number_is_refused_or_runs_as_read) {
  using namespace typos;
  const fs::path base = PreparedBase("base");
  const auto report = [&base] { return MaskedReport(base); };
  for (const char* sample : {"SampleProject.inp", "SampleSchool.inp"}) {
    SCOPED_TRACE(sample);
    const bool si = std::string(sample) == "SampleSchool.inp";
    const std::vector<std::string> lines = CrlfLines(Slurp(base / "sample" / sample));
    const fs::path project = root / "typo.inp";
    Spit(project, CrlfJoined(lines));
    const Ended sound = Tool(root, {base.string(), project.string(), "--run"});
    ASSERT_EQ(sound.status, 0) << sound.err;
    const std::string soundReport = report();
    const std::string soundRun = Slurp(base / files::kTempDir / files::kRunInput);
    const std::vector<std::string> runLines = CrlfLines(soundRun);
    for (const Line& l : kLines) {
      const auto at = std::find_if(lines.begin(), lines.end(),
                                   [&l](const std::string& s) { return s.rfind(l.label, 0) == 0; });
      if (at == lines.end()) continue;  // the other sample's station
      const std::size_t number = static_cast<std::size_t>(at - lines.begin());
      for (const Kind k : kKinds) {
        SCOPED_TRACE(std::string(l.label) + ", " + Name(k));
        std::vector<std::string> edited = lines;
        std::string value;
        const std::size_t least = l.monthly ? 7 : 10;
        edited[number] = Mistyped(lines[number], l.fromEnd, k, value, least);
        Spit(project, CrlfJoined(edited));
        // A value that is still one number within its range runs; so do design temperatures
        // pushed to the right, which every reader reads alike.
        const bool number_typo = k == Kind::Thousandfold || k == Kind::Negated;
        const double typed = number_typo ? std::stod(Typed(value, k)) : 0;
        const double ip = si ? l.toIP(typed) : typed;
        const bool within = number_typo && ip >= l.lo && ip <= l.hi;
        const bool alike = k == Kind::Pushed && std::string(l.label) == "DesTemps";
        std::vector<std::string> args{base.string(), project.string()};
        if (alike) args.push_back("--run");
        const Ended tool = Tool(root, args);
        if (within) {
          EXPECT_EQ(tool.status, 0) << tool.err;
          continue;
        }
        if (alike) {
          EXPECT_EQ(tool.status, 0) << tool.err;
          EXPECT_EQ(report(), soundReport);
          continue;
        }
        EXPECT_EQ(tool.status, kFileFault) << edited[number];
        EXPECT_TRUE(Holds(tool.err, "KAL-VANO is unable to open your input file: the ")) << tool.err;
        EXPECT_TRUE(Holds(tool.err, " on line " + std::to_string(number + 1)) ||
                    Holds(tool.err, "line " + std::to_string(number + 1) + ")"))
            << tool.err;
        // A pushed monthly value moves the row's others: the first one out of its field is named.
        if (k != Kind::Pushed || !l.monthly) {
          EXPECT_TRUE(Holds(tool.err, "\"" + (k == Kind::Pushed ? value : Typed(value, k)) + "\"") ||
                      Holds(tool.err, " is " + Typed(value, k) + ","))
              << tool.err;
        }
        if (si) continue;
        // The engine, given the line of the run file (which holds the inch-pound project's lines
        // in their places) mistyped alike, counts an input error naming the line.
        std::vector<std::string> run = runLines;
        ASSERT_EQ(run[number].rfind(l.label, 0), 0u);
        std::string runValue;
        run[number] = Mistyped(runLines[number], l.fromEnd, k, runValue, least);
        const std::string no = std::to_string(number + 1);
        ExpectEngineRefuses(base, CrlfJoined(run), "LINE" + std::string(7 - no.size(), ' ') + no + " OF THE PROJECT FILE: ");
      }
    }
  }
}

// The sample's occupancy profile 24 cut to its first 12 values: the tool refuses the project
// (with --run too) naming the profile, its kind and the file, and writes nothing; the engine,
// given such a row by hand, counts it as an input error naming the profile, and runs nothing.
TEST_F(PrepareRun, a_profile_row_of_12_values_is_refused_by_the_tool_and_an_input_error_to_the_engine) {
  const fs::path base = PreparedBase("base");
  const std::string sample = Slurp(base / "sample/SampleProject.inp");
  const std::string row = "   0   0   0   0   0   0  10  20  95  95  95  95  50  95  95  95  95  30  10  10  10  10   5   5";
  const std::string half = "   0   0   0   0   0   0  10  20  95  95  95  95";
  const auto cut = [&](std::string text) {
    EXPECT_TRUE(Holds(text, row));
    return text.replace(text.find(row), row.size(), half);
  };
  const fs::path project = root / "half.inp";
  Spit(project, cut(sample));
  const auto before = Snapshot(base);
  for (const std::vector<std::string>& more : {std::vector<std::string>{}, std::vector<std::string>{"--run"}}) {
    std::vector<std::string> args{base.string(), project.string()};
    args.insert(args.end(), more.begin(), more.end());
    const Ended tool = Tool(root, args);
    EXPECT_EQ(tool.status, kFileFault);
    EXPECT_EQ(tool.err, "kalvano-prepare-run: " + Named(project) +
                            ": KAL-VANO is unable to open your input file: its occupancy profile 24 holds 12 "
                            "values, where a profile holds one for each of the 24 hours.  Check your input "
                            "file. (error 62)\n");
    EXPECT_EQ(tool.out, "");
    EXPECT_EQ(Snapshot(base), before);
  }

  // By hand: the whole sample's run files, then the row cut in the run's project file.
  Spit(root / "whole.inp", sample);
  ASSERT_EQ(Tool(root, {base.string(), (root / "whole.inp").string()}).status, 0);
  const fs::path runInput = base / files::kTempDir / files::kRunInput;
  Spit(runInput, cut(Slurp(runInput)));
  const Ended engine = Engine(base);
  EXPECT_EQ(engine.status, 1) << engine.err;
  const std::string log = Slurp(base / files::kTempDir / files::kMonitorLog);
  EXPECT_TRUE(Holds(log, "** ERROR ** PROFILE    24 OF KIND Occ  HOLDS 12 VALUES, NOT ONE FOR EACH OF THE 24 HOURS."))
      << log;
}

// A profile row's values, each right-aligned in `width` columns.
std::string Widened(const std::string& row, std::size_t width) {
  std::istringstream words(row);
  std::string out, value;
  while (words >> value) out += std::string(width - value.size(), ' ') + value;
  return out;
}

// A sample row of 24 values four columns wide with the value for hour `hour` replaced.
std::string WithHour(std::string row, int hour, const std::string& value) {
  return row.replace(static_cast<std::size_t>(4 * (hour - 1)), 4, value);
}

// Rows that the engine would read otherwise than they stand (values past column 132, a value
// that is no number), and use-profile values above 100 percent, in the sample office: the tool
// refuses each (with --run too) naming the profile and the value, and writes nothing; the
// engine, given the same row in the run files by hand, counts it as an input error (status 1),
// never as fewer values or as the demand-controlled mark.
TEST_F(PrepareRun, a_profile_row_read_otherwise_or_above_100_percent_is_refused_by_the_tool_and_the_engine) {
  const fs::path base = PreparedBase("base");
  const std::string sample = Slurp(base / "sample/SampleProject.inp");
  const std::string occupancy = "   0   0   0   0   0   0  10  20  95  95  95  95  50  95  95  95  95  30  10  10  10  10   5   5";
  const std::string ventilation = "   0   0   0   0   0 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100   0   0";
  const std::string lighting = "   5   5   5   5   5  10  10  30  90  90  90  90  80  90  90  90  90  50  30  30  20  20  10   5";
  const struct {
    const char* name;
    std::string row, replacement;
    std::string tool;    // what the tool says after "its "
    std::string engine;  // the engine's error after "** ERROR ** "
  } cases[] = {
      {"ventilation six columns a value", ventilation, Widened(ventilation, 6),
       "ventilation profile 24 runs past column 132 with its value 23 \"0\", where the simulation reads no value: "
       "write the values with fewer blanks between them.",
       "PROFILE    24 OF KIND Vent RUNS PAST COLUMN 132 WITH ITS VALUE 23 \"0\", WHERE NO VALUE IS READ."},
      {"a lone point for the ventilation at 9", ventilation, WithHour(ventilation, 9, "   ."),
       "ventilation profile 24 holds \".\" as its value 9, which is no number.",
       "PROFILE    24 OF KIND Vent HOLDS \".\" AS ITS VALUE  9, WHICH IS NO NUMBER."},
      {"occupancy six columns a value", occupancy, Widened(occupancy, 6),
       "occupancy profile 24 runs past column 132 with its value 23 \"5\", where the simulation reads no value: "
       "write the values with fewer blanks between them.",
       "PROFILE    24 OF KIND Occ  RUNS PAST COLUMN 132 WITH ITS VALUE 23 \"5\", WHERE NO VALUE IS READ."},
      {"two points in a lighting value", lighting, WithHour(lighting, 12, " 9.0.5"),
       "lighting profile 24 holds \"9.0.5\" as its value 12, which is no number.",
       "PROFILE    24 OF KIND Lite HOLDS \"9.0.5\" AS ITS VALUE 12, WHICH IS NO NUMBER."},
      {"occupancy 950 for 95 at 9 a.m.", occupancy, WithHour(occupancy, 9, " 950"),
       "occupancy profile 24 holds \"950\" for hour 9, where a value is a percentage of 0 to 100 (or a fraction, 1 "
       "and below).",
       "PROFILE    24 OF KIND Occ  HOLDS \"950\" FOR HOUR  9, WHERE A PROFILE VALUE OF 0 TO 100 PERCENT (OR A "
       "FRACTION) IS EXPECTED."},
      {"occupancy 5000", occupancy, WithHour(occupancy, 1, "5000"),
       "occupancy profile 24 holds \"5000\" for hour 1, where a value is a percentage of 0 to 100 (or a fraction, 1 "
       "and below).",
       "PROFILE    24 OF KIND Occ  HOLDS \"5000\" FOR HOUR  1, WHERE A PROFILE VALUE OF 0 TO 100 PERCENT (OR A "
       "FRACTION) IS EXPECTED."},
      {"ventilation 100.5", ventilation, WithHour(ventilation, 20, " 100.5"),
       "ventilation profile 24 holds \"100.5\" for hour 20",
       "PROFILE    24 OF KIND Vent HOLDS \"100.5\" FOR HOUR 20, WHERE A PROFILE VALUE OF 0 TO 100 PERCENT (OR A "
       "FRACTION) IS EXPECTED."},
  };
  const fs::path runInput = base / files::kTempDir / files::kRunInput;
  const std::string wholeRun = Slurp(runInput);
  const auto edited = [](std::string text, const std::string& row, const std::string& replacement) {
    EXPECT_TRUE(Holds(text, row));
    return text.replace(text.find(row), row.size(), replacement);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path project = root / "edited.inp";
    Spit(project, edited(sample, c.row, c.replacement));
    ExpectProjectRefused(base, project, "its " + c.tool);
    // By hand: the sample's run files with the row in the run's project file.
    ExpectEngineRefuses(base, edited(wholeRun, c.row, c.replacement), "   ** ERROR ** " + c.engine + "\r\n");
  }
}

// `text` with occurrence `nth` (1 or 2) of `from` replaced by `to`.
std::string ReplacedNth(std::string text, const std::string& from, const std::string& to, int nth) {
  std::size_t at = text.find(from);
  if (nth == 2 && at != std::string::npos) at = text.find(from, at + 1);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A zone's own system values of the samples outside the ranges of the data-base values they
// stand for, or not read alike: the tool refuses the project (with --run too) naming the zone,
// the value and its range, and writes nothing; the engine, given the same value in the run
// files by hand (an SI value as the run files hold it, in inch-pound units), counts it as an
// input error (status 1).
TEST_F(PrepareRun, a_zone_value_outside_its_range_is_refused_by_the_tool_and_the_engine) {
  const fs::path base = PreparedBase("base");
  const std::string office = Slurp(base / "sample/SampleProject.inp");
  const std::string school = Slurp(base / "sample/SampleSchool.inp");
  const struct {
    const char* name;
    const std::string* sample;
    int zone;  // 1 for zone 11, 2 for zone 12
    std::vector<std::pair<std::string, std::string>> lines;     // in the project
    std::vector<std::pair<std::string, std::string>> runLines;  // in the run's project file
    std::string tool;    // what the tool says after "file: " (a range's " (or 0 ...)." follows)
    std::string engine;  // the engine's error: the tool's words in capitals when empty
  } cases[] = {
      {"a SEER of 45", &office, 1, {{"Cool SEER 14", "Cool SEER 45"}}, {},
       "the cooling SEER of zone 11 is 45, outside its range 5 to 40", ""},
      {"a SEER of 1.4 for 14", &office, 2, {{"Cool SEER 14", "Cool SEER 1.4"}}, {},
       "the cooling SEER of zone 12 is 1.4, outside its range 5 to 40", ""},
      {"a gas heater's COP of 2.5", &office, 1, {{"Heat COP  0.80", "Heat COP  2.5"}}, {},
       "the heating COP of zone 11 is 2.5, outside its range 0.5 to 1", ""},
      {"electric heat with the gas heater's COP", &office, 2, {{"Heat.Type 1", "Heat.Type 2"}}, {},
       "the heating COP of zone 12 is 0.8, outside its range 1 to 6", ""},
      {"a heat pump's COP of 26", &office, 1, {{"Heat.Type 1", "Heat.Type 3"}, {"Heat COP  0.80", "Heat COP  26"}}, {},
       "the heating COP of zone 11 is 26, outside its range 1 to 6", ""},
      {"a static pressure of 35", &office, 1, {{"Stat.Pres 3.5", "Stat.Pres 35"}}, {},
       "the static pressure of zone 11 is 35 in. w.g., outside its range 0.1 to 10 in. w.g.", ""},
      {"a first cost of 26000", &office, 2, {{"1st Cost  2600", "1st Cost  26000"}}, {},
       "the first cost ($ per ton) of zone 12 is 26000, outside its range 100 to 10200", ""},
      {"a first cost of 26", &office, 1, {{"1st Cost  2600", "1st Cost  26"}}, {},
       "the first cost ($ per ton) of zone 11 is 26, outside its range 100 to 10200", ""},
      {"a maintenance cost of 5240", &office, 1, {{"Maint Cost52.4", "Maint Cost5240"}}, {},
       "the maintenance cost ($ per ton) of zone 11 is 5240, outside its range 1 to 1009", ""},
      {"a SEER with two points", &office, 1, {{"Cool SEER 14", "Cool SEER 14.5.3"}}, {},
       "the cooling SEER of zone 11 (\"14.5.3\") is not one number of at most 10 characters.",
       "OF THE PROJECT FILE: A NUMBER EXPECTED, FOUND \"Cool SEER 14.5.3"},
      {"an SI cooling COP of 12", &school, 1, {{"Cool SEER    4.1", "Cool SEER    12"}},
       {{"Cool SEER 14", "Cool SEER  40.9"}}, "the cooling COP of zone 11 is 12, outside its range 1.46 to 11.73",
       "THE COOLING SEER OF ZONE 11 IS 40.9, OUTSIDE ITS RANGE 5 TO 40 (OR 0 FOR THE DATA BASE'S)."},
      {"an SI static pressure of 3000 Pa", &school, 2, {{"Stat.Pres  870.8", "Stat.Pres  3000"}},
       {{"Stat.Pres 3.5", "Stat.Pres  12.1"}}, "the static pressure of zone 12 is 3000 Pa, outside its range 24.9 to 2488 Pa",
       "THE STATIC PRESSURE OF ZONE 12 IS 12.1 IN. W.G., OUTSIDE ITS RANGE 0.1 TO 10 IN. W.G. (OR 0 FOR THE DATA BASE'S)."},
  };
  const std::string wholeRun = Slurp(base / files::kTempDir / files::kRunInput);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string edited = *c.sample;
    for (const auto& [from, to] : c.lines) edited = ReplacedNth(edited, from, to, c.zone);
    const fs::path project = root / "edited.inp";
    Spit(project, edited);
    const std::string said = c.tool + (c.tool.ends_with("characters.") ? "" : " (or 0 for the data base's).");
    ExpectProjectRefused(base, project, said);
    // By hand: the office's run files with the value in the run's project file.
    std::string run = wholeRun;
    for (const auto& [from, to] : c.runLines.empty() ? c.lines : c.runLines) run = ReplacedNth(run, from, to, c.zone);
    std::string upper = said;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    ExpectEngineRefuses(base, run, c.engine.empty() ? "   ** ERROR ** " + upper + "\r\n" : c.engine);
  }
}

// The readings that once took part of a number or named another value than the one typed, in
// the inch-pound and the SI sample, each through the tool and its run of kvan64: the building
// matrix lines, the rates, a type I.D., a zone number, a design temperature and the station
// values. None runs to status 0 with results other than the sound project's, and a refusal by
// the tool (status 10) or by the engine (status 1, which the tool quotes) names the value as
// typed.
TEST_F(PrepareRun, a_value_typed_otherwise_is_named_as_typed_or_runs_to_the_sound_results) {
  const fs::path base = MakeBase("base");
  const fs::path temp = base / files::kTempDir;
  const auto report = [&base] { return MaskedReport(base); };
  const std::string nines = "1" + std::string(45, '9');
  const std::string pushed(40, ' ');
  const struct Row {
    const char* sample;
    std::string from, to;  // a line of the sound sample, whole, and the same line mistyped
    std::string typed;     // the value as typed, which a refusal names
  } rows[] = {
      {"SampleProject.inp", "Room Height : 10", "Room Height : 1.2.3", "1.2.3"},
      {"SampleProject.inp", "Disc.Rate 0.07", "Disc.Rate -1", "-1"},
      {"SampleProject.inp", "Disc.Rate 0.07", "Disc.Rate 1.01", "1.01"},
      {"SampleProject.inp", "Disc.Rate 0.07", "Disc.Rate 70", "70"},
      {"SampleProject.inp", "\r\nID. #      1\r\n", "\r\nID. #      .\r\n", "."},
      {"SampleProject.inp", "Flr. Area  1600", "Flr. Area  1e400", "1e400"},
      {"SampleProject.inp", "DesTemps   98.5 ", "DesTemps   1e400 ", "1e400"},
      {"SampleProject.inp", "72530    42  87.9    90   659", "72530    42.1.2  87.9    90   659", "42.1.2"},
      {"SampleProject.inp", "72530    42  87.9    90   659", "72530" + pushed + "    42  87.9    90   659", "42"},
      {"SampleProject.inp", "72530    42  87.9    90   659", "72530    42  87.9    90" + pushed + "   659", "659"},
      {"SampleProject.inp", "72530    42  87.9    90   659", "72530    42  87.9    90 1e400", "1e400"},
      {"SampleProject.inp", "72530    42  87.9    90   659", "72530    42  87.9 90000   659", "90000"},
      {"SampleSchool.inp", "Room Height : 3.5", "Room Height : 1.2.3", "1.2.3"},
      {"SampleSchool.inp", "Room Height : 3.5", "Room Height : 1.2x", "1.2x"},
      {"SampleSchool.inp", "Room Height : 3.5", "Room Height : 1,2", "1,2"},
      {"SampleSchool.inp", "Room Height : 3.5", "Room Height : .", "."},
      {"SampleSchool.inp", "Grid Size   : 1", "Grid Size   : 1.2.3", "1.2.3"},
      {"SampleSchool.inp", "Floor Area  : 1440", "Floor Area  : 1,2", "1,2"},
      {"SampleSchool.inp", "Section Area: 1440", "Section Area: 1e400", "1e400"},
      {"SampleSchool.inp", "Disc.Rate 0.07", "Disc.Rate -1", "-1"},
      {"SampleSchool.inp", "Disc.Rate 0.07", "Disc.Rate 1.01", "1.01"},
      {"SampleSchool.inp", "Disc.Rate 0.07", "Disc.Rate 70", "70"},
      {"SampleSchool.inp", "\r\nID. #      1\r\n", "\r\nID. #      .\r\n", "."},
      {"SampleSchool.inp", "Flr. Area  720", "Flr. Area  1e400", "1e400"},
      {"SampleSchool.inp", "DesTemps   39.3 ", "DesTemps   1e400 ", "1e400"},
      {"SampleSchool.inp", "DesTemps   39.3 ", "DesTemps   " + nines + " ", nines},
      {"SampleSchool.inp", "72565  39.8 104.7   105 1649.9", "72565  39.8.2 104.7   105 1649.9", "39.8.2"},
      {"SampleSchool.inp", "72565  39.8 104.7   105 1649.9", "72565  39.8 104.7  105000 1649.9", "105000"},
      {"SampleSchool.inp", "72565  39.8 104.7   105 1649.9", "72565  39.8 104.7   105" + pushed + "1649.9", "1649.9"},
      {"SampleSchool.inp", "72565  39.8 104.7   105 1649.9", "72565  39.8 104.7   105 1e400", "1e400"},
  };
  std::map<std::string, std::string> sound;
  for (const char* sample : {"SampleProject.inp", "SampleSchool.inp"}) {
    ASSERT_EQ(Tool(root, {base.string(), (base / "sample" / sample).string(), "--run"}).status, 0);
    sound[sample] = report();
  }
  const fs::path project = root / "typed.inp";
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.sample) + ": " + r.to);
    const std::string sample = Slurp(base / "sample" / r.sample);
    ASSERT_TRUE(Holds(sample, r.from));
    Spit(project, ReplacedNth(sample, r.from, r.to, 1));
    const Ended tool = Tool(root, {base.string(), project.string(), "--run"});
    if (tool.status == 0) {
      EXPECT_EQ(report(), sound[r.sample]);
      continue;
    }
    EXPECT_TRUE(tool.status == kFileFault || tool.status == 1) << tool.status << " " << tool.err;
    // Quoted alone or ending the quoted line, or told as the value that is out of range.
    EXPECT_TRUE(Holds(tool.err, r.typed + "\"") || Holds(tool.err, " is " + r.typed + ",")) << tool.err;
  }
}

// A heating type that is none of the three, in a zone that has a floor area: the tool refuses
// it naming the heating type and its value, not the heating COP whose range it decides; the
// engine, given it in the run files by hand, names it alike.
TEST_F(PrepareRun, a_heating_type_that_is_none_is_refused_naming_it) {
  const fs::path base = PreparedBase("base");
  const std::string office = Slurp(base / "sample/SampleProject.inp");
  const std::string wholeRun = Slurp(base / files::kTempDir / files::kRunInput);
  for (const std::string type : {"7", "-1", "1000", "0"}) {
    SCOPED_TRACE(type);
    const fs::path project = root / "edited.inp";
    Spit(project, ReplacedNth(office, "Heat.Type 1", "Heat.Type " + type, 1));
    ExpectProjectRefused(base, project, "the heating type of zone 11 is " + type + ", outside its range 1 to 3.");
    ExpectEngineRefuses(base, ReplacedNth(wholeRun, "Heat.Type 1", "Heat.Type " + type, 1),
                        "   ** ERROR ** HEATING TYPE" + std::string(6 - type.size(), ' ') + type +
                            " OF ZONE    11 IS NOT 1 TO 3.\r\n");
  }
}

// A zone's other numbers that the engine would read otherwise than the front-end (past the ten
// columns it reads, two points, an exponent, a point in a whole number), or outside the range
// the engine holds them to: the tool refuses the project naming the zone, the value and the
// text or range, and writes nothing; the engine, given the same line by hand, counts it as an
// input error (status 1).
TEST_F(PrepareRun, a_zone_number_read_otherwise_or_outside_its_range_is_refused_by_the_tool_and_the_engine) {
  const fs::path base = PreparedBase("base");
  const std::string office = Slurp(base / "sample/SampleProject.inp");
  const std::string columns = "ONE NUMBER OF AT MOST 10 CHARACTERS EXPECTED, FOUND \"";
  const std::string wholeColumns = "ONE WHOLE NUMBER OF AT MOST 10 CHARACTERS EXPECTED, FOUND \"";
  const std::string past = "\") is not one number of at most 10 characters.";
  const struct {
    const char* name;
    int zone;  // 1 for zone 11, 2 for zone 12
    std::string from, to;
    std::string tool;    // what the tool says after "file: "
    std::string engine;  // what the engine's error says
  } cases[] = {
      {"an internal mass past the columns", 1, "Int. Mass 20", "Int. Mass 000000000020",
       "the internal mass of zone 11 (\"000000000020" + past, columns + "Int. Mass 000000000020"},
      {"people past the columns", 2, "No.People  8", "No.People  0000000008",
       "the number of people of zone 12 (\"0000000008\") stands past the 10 characters that the "
       "simulation reads (columns 11 to 20 of its line).",
       columns + "No.People  0000000008"},
      {"an infiltration rate and a stray number", 1, "Inf. Rate 0.5", "Inf. Rate 0.5       5",
       "the infiltration rate of zone 11 (\"0.5       5" + past, columns + "Inf. Rate 0.5       5"},
      {"hot water with two points", 1, "HW/person 1", "HW/person 14.5.3",
       "the hot water use of zone 11 (\"14.5.3" + past, "A NUMBER EXPECTED, FOUND \"HW/person 14.5.3"},
      {"a natural ventilation rate with an exponent", 2, "CFM/sqft. 0", "CFM/sqft. 1E1",
       "the natural ventilation rate of zone 12 (\"1E1" + past, columns + "CFM/sqft. 1E1"},
      {"a lighting type past the columns", 1, "Lite Type 1", "Lite Type 00000000001",
       "the lighting type of zone 11 (\"00000000001\") is not one whole number of at most 10 characters.",
       wholeColumns + "Lite Type 00000000001"},
      {"an occupancy profile with a point", 2, "Occ. Prof 24", "Occ. Prof 24.0",
       "the occupancy profile of zone 12 (\"24.0\") is not one whole number of at most 10 characters.",
       "A WHOLE NUMBER EXPECTED, FOUND \"Occ. Prof 24.0"},
      {"a negative floor area", 1, "Flr. Area  1600", "Flr. Area  -1600",
       "the floor area of zone 11 is -1600, outside its range 0 to 10000000.",
       "AN AREA OF 0 TO 10000000 SQ FT EXPECTED, FOUND \"Flr. Area  -1600"},
      {"a lighting load above 1000 W", 2, "Watt/sqft 1", "Watt/sqft 1001",
       "the lighting load of zone 12 is 1001, outside its range 0 to 1000.",
       "A LOAD OF 0 TO 1000 W/SQFT EXPECTED, FOUND \"Watt/sqft 1001"},
      {"a negative target illuminance", 1, "Target FC 50", "Target FC -50",
       "the target illuminance of zone 11 is -50, outside its range 0 to 10000.",
       "A TARGET ILLUMINANCE OF 0 TO 10000 FC EXPECTED, FOUND \"Target FC -50"},
      {"an infiltration rate of 150", 2, "Inf. Rate 0.5", "Inf. Rate 150",
       "the infiltration rate of zone 12 is 150, outside its range 0 to 100.",
       "AN INFILTRATION RATE OF 0 TO 100 AIR CHANGES PER HOUR EXPECTED, FOUND \"Inf. Rate 150"},
  };
  const std::string wholeRun = Slurp(base / files::kTempDir / files::kRunInput);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path project = root / "edited.inp";
    Spit(project, ReplacedNth(office, c.from, c.to, c.zone));
    ExpectProjectRefused(base, project, c.tool);
    ExpectEngineRefuses(base, ReplacedNth(wholeRun, c.from, c.to, c.zone), "OF THE PROJECT FILE: " + c.engine + "\".");
  }
}

// An SI zone number is checked as the run files will hold it: converted, within the engine's
// range, at the bound too (304.8 m is 1000 ft). Past a bound by the least step that the run's
// conversion does not round back onto it, the tool refuses the project naming the value as
// typed (and an inch-pound value in full) with the range in the units typed; at the bound, the
// tool writes the run files and the engine's error check passes them.
TEST_F(PrepareRun, an_si_zone_number_is_checked_as_typed_and_runs_at_its_bounds) {
  const fs::path base = PreparedBase("base");
  const std::string office = Slurp(base / "sample/SampleProject.inp");
  const std::string school = Slurp(base / "sample/SampleSchool.inp");
  const struct {
    const char* name;
    const std::string* sample;
    std::string from, past, at;  // the line, past its bound, at its bound
    std::string tool;            // what the tool says of `past` after "file: "
  } cases[] = {
      {"people", &school, "No.People  195", "No.People  1000001", "No.People  1000000",
       "the number of people of zone 11 is 1000001, outside its range 0 to 1000000."},
      {"air changes", &school, "Inf. Rate 0.5", "Inf. Rate 100.00009", "Inf. Rate 100",
       "the infiltration rate of zone 11 is 100.00009, outside its range 0 to 100."},
      {"a floor area", &school, "Flr. Area  720", "Flr. Area  929031", "Flr. Area  929030.4",
       "the floor area of zone 11 is 929031, outside its range 0 to 929030.4."},
      // The run file holds it with the digits that come back as typed: 10000001.1 sq ft.
      {"a floor area a tenth past its bound", &school, "Flr. Area  720", "Flr. Area  929030.5",
       "Flr. Area  929030.4", "the floor area of zone 11 is 929030.5, outside its range 0 to 929030.4."},
      {"a lighting load", &school, "Watt/sqft  12.9", "Watt/sqft  10763.98", "Watt/sqft  10763.91",
       "the lighting load of zone 11 is 10763.98, outside its range 0 to 10763.91."},
      {"a daylighting depth", &school, "DL Depth    4.6", "DL Depth    304.82", "DL Depth    304.8",
       "the daylighting depth of zone 11 is 304.82, outside its range 0 to 304.8."},
      {"an inch-pound value in full", &office, "Inf. Rate 0.5", "Inf. Rate 100.0004", "Inf. Rate 100",
       "the infiltration rate of zone 11 is 100.0004, outside its range 0 to 100."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.sample->find(c.from), std::string::npos) << c.from;
    const fs::path project = root / "bound.inp";
    Spit(project, ReplacedNth(*c.sample, c.from, c.past, 1));
    ExpectProjectRefused(base, project, c.tool);
    Spit(project, ReplacedNth(*c.sample, c.from, c.at, 1));
    const Ended run = Tool(root, {base.string(), project.string(), "--run-type", "1", "--run"});
    EXPECT_EQ(run.status, 0) << run.err << Slurp(base / files::kTempDir / files::kMonitorLog);
  }
}

// An SI project's numbers that the run file holds converted are checked before any conversion
// (one plain number) and as the run file will hold them, and named as typed with the line or
// the item: the building matrix's level header values, the set points, the design
// temperatures, a cost that converted fills more than its columns. A 10-character surface
// number is written back as it stands and runs.
TEST_F(PrepareRun, an_si_number_is_refused_naming_it_as_typed_and_its_line) {
  const fs::path base = MakeBase("base");
  const std::string school = Slurp(base / "sample/SampleSchool.inp");
  const std::string office = Slurp(base / "sample/SampleProject.inp");
  const std::string roomHeight = "Room Height : 3.5";
  const std::string setPoints = " 29  29  29  29";
  const std::string designTemps = "DesTemps   39.3";
  const struct {
    const std::string* sample;
    std::string from, to;
    std::string tool;  // what the tool says after "file: "; "" when it runs
  } cases[] = {
      {&school, roomHeight, "Room Height : 1.2.3", "the room height on line 410, \"1.2.3\", is not one number."},
      {&school, roomHeight, "Room Height : 1.2x", "the room height on line 410, \"1.2x\", is not one number."},
      {&school, roomHeight, "Room Height : 1,2", "the room height on line 410, \"1,2\", is not one number."},
      {&school, roomHeight, "Room Height : .", "the room height on line 410, \".\", is not one number."},
      {&school, roomHeight, "Room Height : 1e400", "the room height on line 410, \"1e400\", is not one number."},
      {&school, roomHeight, "Room Height : -3.5", "the room height on line 410 is -3.5, outside its range 0 to 304.8."},
      {&school, "Grid Size   : 1", "Grid Size   : 1.2.3", "the grid size on line 407, \"1.2.3\", is not one number."},
      {&school, "Floor Area  : 1440", "Floor Area  : 14x0", "the floor area on line 411, \"14x0\", is not one number."},
      {&school, roomHeight, "Room Height : 3.6", ""},
      {&school, setPoints, " 29  29 29000  29",
       "the set point for hour 3 of temperature profile 1 is 29000, outside its range -73.3333 to 65.5556."},
      {&school, designTemps, "DesTemps   1" + std::string(45, '9'),
       "the summer design dry bulb on line 26 is 1" + std::string(45, '9') +
           ", outside its range -73.3333 to 65.5556."},
      {&school, designTemps, "DesTemps   1" + std::string(30, '0'),
       "the summer design dry bulb on line 26 is 1" + std::string(30, '0') +
           ", outside its range -73.3333 to 65.5556."},
      // A cost that fills the SI columns runs: the run file holds it in its ten columns.
      {&school, "Con. Cost  2045.14", "Con. Cost 5000000000", ""},
      {&school, "Ins. Cost  129.17", "Ins. Cost 2000000000", ""},
      {&school, "Grnd Refl  .2 ", "Grnd Refl .001234567", ""},
      {&office, "Grnd Refl  .2 ", "Grnd Refl .001234567", ""},
      {&school, "105 1649.9", "105 4572.01",
       "the station elevation on line 16 is 4572.01, outside its range -609.6 to 4572."},
      {&school, "105 1649.9", "105 -609.61",
       "the station elevation on line 16 is -609.61, outside its range -609.6 to 4572."},
      {&school, "105 1649.9", "105   4572", ""},
      {&school, "105 1649.9", "105 -609.6", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    const fs::path project = root / "typed.inp";
    Spit(project, ReplacedNth(*c.sample, c.from, c.to, 1));
    if (!c.tool.empty()) {
      ExpectProjectRefused(base, project, c.tool);
      continue;
    }
    const Ended run = Tool(root, {base.string(), project.string(), "--run"});
    EXPECT_EQ(run.status, 0) << run.err << Slurp(base / files::kTempDir / files::kMonitorLog);
    if (c.to.starts_with("Grnd")) {
      EXPECT_TRUE(Holds(Slurp(base / files::kTempDir / files::kRunInput), "\r\n" + c.to + " \r\n"));
    }
  }
}

// An inch-pound project with a value at a bound of its range saves in SI units: the SI
// writer's rounding lands inside the range, so that the file saved reads back (the save
// proves it) and the tool writes its run files from it, and the engine runs them.
TEST_F(PrepareRun, an_inch_pound_value_at_its_bound_saves_in_si_reads_back_and_runs) {
  const fs::path base = MakeBase("base");
  const std::string office = Slurp(base / "sample/SampleProject.inp");
  const struct {
    std::string from, to;
  } cases[] = {
      {"DL Depth  15", "DL Depth  1000"},         {"CFM/sqft. 0", "CFM/sqft. 1000"},
      {"Int. Mass 20", "Int. Mass 10000"},        {"WIND     10.9", "WIND    150.0"},
      {"Flr. Area  1600", "Flr. Area  10000000"}, {"HW/person 1", "HW/person 10000"},
      {"Watt/sqft 1", "Watt/sqft 1000"},          {"EquipLoad 0.75", "EquipLoad 1000"},
      {"Target FC 50", "Target FC 10000"},        {"Wall Area  400 ", "Wall Area  10000000 "},
      {"Sill High  3 ", "Sill High  1000 "},      {"Window Ht  8 ", "Window Ht  1000 "},
      {"U-Factor  .064", "U-Factor  10"},         {"U-Factor  .048", "U-Factor  .001"},
      {"FloorArea  3200", "FloorArea  10000000"},
      {"87.9    90   659", "87.9    90 -2000"},    {"87.9    90   659", "87.9    90 15000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    Spit(root / "bound.inp", ReplacedNth(office, c.from, c.to, 1));
    kalvano::model::ProjectModel m;
    m.AppDir = base.string();
    try {
      kalvano::model::ReadInputFile(m, (root / "bound.inp").string());
      kalvano::model::WriteProjectFile(m, (root / "bound-si.inp").string(), "SI",
                                       kalvano::model::BodyWriter::ToSI);
    } catch (const kalvano::model::FileError& e) {
      ADD_FAILURE() << e.message();
      continue;
    }
    const Ended run = Tool(root, {base.string(), (root / "bound-si.inp").string(), "--run-type", "1", "--run"});
    EXPECT_EQ(run.status, 0) << run.err << Slurp(base / files::kTempDir / files::kMonitorLog);
  }
}

// Every spacing of the station line that the reader takes runs with its own four values, in
// each sample's units and after a save in the other units: the engine's weather listing names
// the latitude, longitude, meridian and elevation typed, and each spacing runs to the results
// of the sample's own spacing of the same values. (The writers once cut the line six columns
// from its end: "105   16" ran with the meridian 10, "1649.90" stopped the engine as "1  5413".)
TEST_F(PrepareRun, every_station_spacing_read_runs_with_its_own_values_in_both_units_and_after_a_save_in_the_other) {
  const fs::path base = MakeBase("base");
  const fs::path temp = base / files::kTempDir;
  const auto report = [&base] { return MaskedReport(base); };
  // The four station values of the weather listing, as it prints them (in the run's units).
  const auto listed = [&temp] {
    const std::string listing = Slurp(temp / files::kWeatherListing);
    std::vector<std::string> values;
    for (const char* what : {" DEG. NORTH LATITUDE", " DEG. LONGITUDE", " DEG. LOCAL STANDARD TIME MERIDIAN", " ABOVE SEA"}) {
      std::size_t at = listing.find(what);
      if (what[1] == 'A' && at != std::string::npos) at = listing.rfind(' ', at - 1);  // before "FEET"/"METERS"
      values.push_back(at == std::string::npos || at < 9 ? "" : kalvano::text::Trimmed(listing.substr(at - 9, 9)));
    }
    return values;
  };
  const auto printed = [](double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return std::string(text);
  };
  const struct Case {
    const char* sample;
    std::string values;  // columns 56 on of line 16
    double latitude, longitude, meridian, elevation;  // the elevation in the sample's units
  } cases[] = {
      {"SampleSchool.inp", "  39.8 104.7   105    16", 39.8, 104.7, 105, 16},
      {"SampleSchool.inp", "  39.8 104.7   105   16", 39.8, 104.7, 105, 16},
      {"SampleSchool.inp", "39.8  104.7 105   16", 39.8, 104.7, 105, 16},
      {"SampleSchool.inp", "  39.8 104.7   105 1649.90", 39.8, 104.7, 105, 1649.9},
      {"SampleSchool.inp", "  39.8 104.7   1051649.9", 39.8, 104.7, 105, 1649.9},
      {"SampleSchool.inp", "  39.8 104.7   105" + std::string(20, ' ') + "1649.9", 39.8, 104.7, 105, 1649.9},
      {"SampleSchool.inp", "  39.8 104.7   105    1.5", 39.8, 104.7, 105, 1.5},
      {"SampleSchool.inp", "  39.8 104.7   105 -609.6", 39.8, 104.7, 105, -609.6},
      {"SampleProject.inp", "    42  87.9    90    30", 42, 87.9, 90, 30},
      {"SampleProject.inp", "    42  87.9    90   30", 42, 87.9, 90, 30},
      {"SampleProject.inp", "42    87.9  90    30", 42, 87.9, 90, 30},
      {"SampleProject.inp", "    42\t 87.9    90 659.001", 42, 87.9, 90, 659.001},
      {"SampleProject.inp", "    42  87.9    90 329.5", 42, 87.9, 90, 329.5},
      {"SampleProject.inp", "    42  87.9    90 -2000", 42, 87.9, 90, -2000},
  };
  std::map<std::string, std::string> reports;  // by sample and values: the first spacing's report
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sample + (": " + c.values));
    const bool si = std::string(c.sample) == "SampleSchool.inp";
    std::vector<std::string> lines = typos::CrlfLines(Slurp(base / "sample" / c.sample));
    ASSERT_GT(lines[15].size(), 55u);
    lines[15] = lines[15].substr(0, 55) + c.values;
    const fs::path project = root / "station.inp";
    Spit(project, typos::CrlfJoined(lines));
    const Ended run = Tool(root, {base.string(), project.string(), "--run"});
    ASSERT_EQ(run.status, 0) << run.err << Slurp(temp / files::kMonitorLog);
    const std::vector<std::string> expected{printed(c.latitude), printed(c.longitude), printed(c.meridian),
                                            printed(c.elevation)};
    EXPECT_EQ(listed(), expected);
    const std::string key = std::string(c.sample) + expected[3];
    if (const auto first = reports.find(key); first == reports.end()) {
      reports[key] = report();
    } else {
      EXPECT_EQ(report(), first->second);
    }

    // Saved in the other units, it runs with the same values, the elevation converted.
    kalvano::model::ProjectModel m;
    m.AppDir = base.string();
    try {
      kalvano::model::ReadInputFile(m, project.string());
      kalvano::model::WriteProjectFile(m, (root / "other.inp").string(), si ? "IP" : "SI",
                                       si ? kalvano::model::BodyWriter::ToInchPound : kalvano::model::BodyWriter::ToSI);
    } catch (const kalvano::model::FileError& e) {
      ADD_FAILURE() << e.message();
      continue;
    }
    const Ended other = Tool(root, {base.string(), (root / "other.inp").string(), "--run"});
    ASSERT_EQ(other.status, 0) << other.err << Slurp(temp / files::kMonitorLog);
    // The SI listing prints the feet of the run file in metres (3.281 ft to the metre).
    const double feet = si ? c.elevation / 0.3048 : c.elevation;
    const std::vector<std::string> otherListed = listed();
    EXPECT_EQ(std::vector<std::string>(otherListed.begin(), otherListed.begin() + 3),
              std::vector<std::string>(expected.begin(), expected.begin() + 3));
    ASSERT_EQ(otherListed.size(), 4u);
    EXPECT_NEAR(std::stod(otherListed[3]), si ? feet : c.elevation * 0.3048, 0.1);
  }
}

// A window area of 1 or less is a fraction of its wall. The office's first window, 5 sq ft on a
// wall of 400 sq ft, is 0.46 m2: saved in SI it is written as the fraction of its wall that gives
// it (.0125), not as ".5" (half the wall), and the saved project runs as the office saved in SI
// with that window typed as the fraction, its part of the total present worth the same as in
// inch-pound units. One that no fraction of its wall gives (a wall smaller than the window) is
// refused, naming the zone, the surface and the area.
TEST_F(PrepareRun, an_inch_pound_window_below_1_m2_saves_in_si_as_the_fraction_of_its_wall) {
  const fs::path base = MakeBase("base");
  const fs::path temp = base / files::kTempDir;
  const std::string office = Slurp(base / "sample/SampleProject.inp");
  // The run of `text` saved by `writer` (or as it stands): the total present worth in dollars.
  const auto worth = [&](const std::string& name, const std::string& text, bool toSI) {
    Spit(root / name, text);
    fs::path project = root / name;
    if (toSI) {
      kalvano::model::ProjectModel m;
      m.AppDir = base.string();
      project = root / ("si-" + name);
      kalvano::model::ReadInputFile(m, (root / name).string());
      kalvano::model::WriteProjectFile(m, project.string(), "SI", kalvano::model::BodyWriter::ToSI);
    }
    const Ended run = Tool(root, {base.string(), project.string(), "2026", "--run"});
    EXPECT_EQ(run.status, 0) << name << run.err;
    const std::string report = Slurp(temp / files::kEngineReport);
    const std::size_t at = report.find("TOTAL PRESENT WORTH $");
    EXPECT_NE(at, std::string::npos) << name;
    return at == std::string::npos ? 0.0 : std::atof(report.c_str() + at + 21);
  };
  const std::string five = ReplacedNth(office, "Win. Area  .3 ", "Win. Area  5 ", 1);
  const double sound = worth("office.inp", office, false), soundSI = worth("office.inp", office, true);
  const double inchPound = worth("five.inp", five, false), si = worth("five.inp", five, true);
  EXPECT_NE(Slurp(root / "si-five.inp").find("\r\nWin. Area  .0125 \r\n"), std::string::npos);
  EXPECT_EQ(si, worth("fraction.inp", ReplacedNth(office, "Win. Area  .3 ", "Win. Area  .0125 ", 1), true));
  EXPECT_NEAR(si - soundSI, inchPound - sound, 1e-3 * std::fabs(inchPound - sound));
  EXPECT_GT(std::fabs(worth("half.inp", ReplacedNth(office, "Win. Area  .3 ", "Win. Area  .5 ", 1), true) - si), 1000);

  Spit(root / "small-wall.inp", ReplacedNth(five, "Wall Area  400 ", "Wall Area  3 ", 1));
  kalvano::model::ProjectModel m;
  m.AppDir = base.string();
  kalvano::model::ReadInputFile(m, (root / "small-wall.inp").string());
  try {
    kalvano::model::WriteProjectFile(m, (root / "si-small-wall.inp").string(), "SI", kalvano::model::BodyWriter::ToSI);
    ADD_FAILURE() << "saved";
  } catch (const kalvano::model::FileError& e) {
    EXPECT_TRUE(Holds(e.message(), "the window area of zone 11, surface 1, 5 sq ft, would be 1 m2 or less")) << e.message();
  }
  EXPECT_FALSE(fs::exists(root / "si-small-wall.inp"));
}

// The same numbers written otherwise but read alike (blanks around, a point at either end, a
// minus zero) run through the tool.
TEST_F(PrepareRun, zone_numbers_read_alike_run_through_the_tool) {
  const fs::path base = PreparedBase("base");
  std::string edited = Slurp(base / "sample/SampleProject.inp");
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"Int. Mass 20", "Int. Mass  20.   "}, {"Inf. Rate 0.5", "Inf. Rate .5"}, {"CFM/sqft. 0", "CFM/sqft. -0"},
           {"Occ. Prof 24", "Occ. Prof   24"}, {"EquipLoad 0.75", "EquipLoad 0000000.75"}}) {
    edited = ReplacedNth(edited, from, to, 1);
  }
  Spit(root / "alike.inp", edited);
  const Ended run = Tool(root, {base.string(), (root / "alike.inp").string(), "--run"});
  EXPECT_EQ(run.status, 0) << run.err;
}

// Zone values at the bounds of their ranges, and 0 for the data base's, run through the tool.
TEST_F(PrepareRun, zone_values_within_their_ranges_or_0_run_through_the_tool) {
  const fs::path base = PreparedBase("base");
  const std::string office = Slurp(base / "sample/SampleProject.inp");
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> lines;  // in both zones
  } cases[] = {
      {"the data bases' values", {{"Stat.Pres 3.5", "Stat.Pres 0"}, {"Cool SEER 14", "Cool SEER 0"},
                                  {"Heat COP  0.80", "Heat COP  0"}, {"1st Cost  2600", "1st Cost  0"},
                                  {"Maint Cost52.4", "Maint Cost0"}}},
      {"the lower bounds", {{"Stat.Pres 3.5", "Stat.Pres .1"}, {"Cool SEER 14", "Cool SEER 5"},
                            {"Heat COP  0.80", "Heat COP  0.5"}, {"1st Cost  2600", "1st Cost  100"},
                            {"Maint Cost52.4", "Maint Cost1"}}},
      {"the upper bounds", {{"Stat.Pres 3.5", "Stat.Pres 10"}, {"Cool SEER 14", "Cool SEER 40."},
                            {"Heat COP  0.80", "Heat COP  1"}, {"1st Cost  2600", "1st Cost  10200"},
                            {"Maint Cost52.4", "Maint Cost1009"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string edited = office;
    // Zone 11's line replaced, zone 12's is the first one left.
    for (int zones = 0; zones < 2; ++zones) {
      for (const auto& [from, to] : c.lines) edited = ReplacedNth(edited, from, to, 1);
    }
    Spit(root / "bounds.inp", edited);
    const Ended run = Tool(root, {base.string(), (root / "bounds.inp").string(), "--run"});
    EXPECT_EQ(run.status, 0) << run.err;
  }
}

// Rows that the engine reads as they stand run, by the tool and by hand alike: values within
// the 132 columns however they are spaced, fractions, 100 percent, and the run file's set
// points of -100 F that touch the value before them, as the SI sample's -73.3 C is written.
TEST_F(PrepareRun, profile_rows_read_as_they_stand_run_through_the_tool) {
  const fs::path base = PreparedBase("base");
  const std::string office = Slurp(base / "sample/SampleProject.inp");
  const std::string ventilation = "   0   0   0   0   0 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100   0   0";
  const std::string occupancy = "   0   0   0   0   0   0  10  20  95  95  95  95  50  95  95  95  95  30  10  10  10  10   5   5";
  std::string spaced = office;
  spaced.replace(spaced.find(ventilation), ventilation.size(), std::string(12, ' ') + Widened(ventilation, 5));
  spaced.replace(spaced.find(occupancy), occupancy.size(), WithHour(WithHour(occupancy, 9, " .95"), 10, " 100"));
  Spit(root / "spaced.inp", spaced);
  const Ended office2 = Tool(root, {base.string(), (root / "spaced.inp").string(), "--run"});
  EXPECT_EQ(office2.status, 0) << office2.err;

  std::string school = Slurp(base / "sample/SampleSchool.inp");
  const std::string winter = " 16  16  16  16  16  16  16  16  16  16  16  16  16  16  16  16  16  16  16  16  16  16  16  16 ";
  ASSERT_TRUE(Holds(school, winter));
  std::string cold;
  for (int h = 0; h < 24; ++h) cold += " -73.3";
  school.replace(school.find(winter), winter.size(), cold);
  Spit(root / "cold.inp", school);
  const Ended cold2 = Tool(root, {base.string(), (root / "cold.inp").string(), "--run"});
  EXPECT_EQ(cold2.status, 0) << cold2.err;
  std::string touching;
  for (int h = 0; h < 24; ++h) touching += "-99.9";
  EXPECT_TRUE(Holds(Slurp(base / files::kTempDir / files::kRunInput), touching + "\r\n"));
}

// The site energy line of the report that the last run in `base` wrote ("Site MBtus =" or
// "Site GJoules =" and its six numbers).
std::string SiteLine(const fs::path& base) {
  const std::string report = Slurp(base / files::kTempDir / files::kEngineReport);
  const std::size_t at = report.find("Site ");
  if (at == std::string::npos) return "<no site line>";
  return report.substr(at, report.find('\r', at) - at);
}

// Value `n` (1 for heating, 5 for lights) of a site energy line.
double SiteValue(const std::string& line, int n) {
  std::istringstream words(line.substr(line.find('=') + 1));
  double v = 0;
  for (int k = 0; k < n; ++k) words >> v;
  return v;
}

// A use-profile row in percent holding hours of 1 or 0.5 runs them at 1 % or 0.5 %: the
// sample office run through the tool with such a row gives the results of the same row
// written in fractions, and the lighting lies between that of the hours at 0 and at 2 %. A
// row written in fractions runs as before, to the sample's results.
TEST_F(PrepareRun, a_profile_row_in_percent_runs_each_hour_in_percent) {
  const fs::path base = MakeBase("base");
  const std::string office = Slurp(base / "sample/SampleProject.inp");
  const std::string occupancy = "   0   0   0   0   0   0  10  20  95  95  95  95  50  95  95  95  95  30  10  10  10  10   5   5";
  const std::string lighting = "   5   5   5   5   5  10  10  30  90  90  90  90  80  90  90  90  90  50  30  30  20  20  10   5";
  const std::string lightingDay = "  10  10  30  90  90  90  90  80  90  90  90  90  50  30  30  20  20  10";
  const std::string lightingDayFractions = " .10 .10 .30 .90 .90 .90 .90 .80 .90 .90 .90 .90 .50 .30 .30 .20 .20 .10";
  const auto run = [&](const std::string& row, const std::string& typed) {
    std::string project = office;
    EXPECT_TRUE(Holds(project, row));
    project.replace(project.find(row), row.size(), typed);
    Spit(root / "edited.inp", project);
    const Ended tool = Tool(root, {base.string(), (root / "edited.inp").string(), "--run"});
    EXPECT_EQ(tool.status, 0) << tool.err;
    return SiteLine(base);
  };
  const std::string sound = run(lighting, lighting);
  ASSERT_TRUE(Holds(sound, "Site MBtus =")) << sound;
  EXPECT_EQ(SiteValue(sound, 1), 119.5);

  const struct {
    const char* name;
    std::string row, typed, fractions;
  } cases[] = {
      {"lighting night hours at 1", lighting, "   1   1   1   1   1" + lightingDay + "   1",
       " .01 .01 .01 .01 .01" + lightingDayFractions + " .01"},
      {"lighting night hours at 0.5", lighting, " 0.5 0.5 0.5 0.5 0.5" + lightingDay + " 0.5",
       " .005 .005 .005 .005 .005" + lightingDayFractions + " .005"},
      {"occupancy zero hours at 1", occupancy,
       "   1   1   1   1   1   1  10  20  95  95  95  95  50  95  95  95  95  30  10  10  10  10   5   5",
       " .01 .01 .01 .01 .01 .01  .1  .2 .95 .95 .95 .95  .5 .95 .95 .95 .95  .3  .1  .1  .1  .1 .05 .05"},
      {"the sample's lighting in fractions", lighting, lighting,
       " .05 .05 .05 .05 .05" + lightingDayFractions + " .05"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string typed = run(c.row, c.typed);
    EXPECT_EQ(typed, run(c.row, c.fractions));
    if (c.row == occupancy) {
      // Heating as at 0 and at 2 %, not 116.5 (the hours at 100 %).
      EXPECT_NEAR(SiteValue(typed, 1), 119.5, 0.05) << typed;
    }
  }
  const std::string atNone = run(lighting, "   0   0   0   0   0" + lightingDay + "   0");
  const std::string atTwo = run(lighting, "   2   2   2   2   2" + lightingDay + "   2");
  for (const std::string& hour : {std::string("   1"), std::string(" 0.5")}) {
    const double lights = SiteValue(run(lighting, hour + hour + hour + hour + hour + lightingDay + hour), 5);
    EXPECT_GE(lights, SiteValue(atNone, 5)) << hour;
    EXPECT_LE(lights, SiteValue(atTwo, 5)) << hour;
  }
}

// An SI project's set points go to the run file in degrees F to a tenth, five columns each:
// the school's 29, 24, 16 and 21 C run at 84.2, 75.2, 60.8 and 69.8 F, not at whole degrees.
TEST_F(PrepareRun, si_set_points_run_to_a_tenth_of_a_degree) {
  const fs::path base = MakeBase("base");
  const Ended tool = Tool(root, {base.string(), (base / "sample/SampleSchool.inp").string(), "--run"});
  ASSERT_EQ(tool.status, 0) << tool.err;
  const auto fields = [](std::initializer_list<std::pair<int, const char*>> runs) {
    std::string row;
    for (const auto& [n, field] : runs) {
      for (int i = 0; i < n; ++i) row += field;
    }
    return row + "\r\n";
  };
  const std::string runInput = Slurp(base / files::kTempDir / files::kRunInput);
  EXPECT_TRUE(Holds(runInput, "Temp\r\n 1\r\n" + fields({{6, " 84.2"}, {15, " 75.2"}, {3, " 84.2"}}) + " 2\r\n" +
                                  fields({{6, " 60.8"}, {15, " 69.8"}, {3, " 60.8"}}) + " 3\r\n" +
                                  fields({{24, " 84.2"}}) + " 4\r\n" + fields({{24, " 60.8"}})))
      << runInput.substr(runInput.find("Temp"), 600);
}

// A project of 98 zones on four sketch levels, cut at the end of level 3 or 2 characters into
// level 4's "Grid Size" line, is refused as cut short naming it, and the base folder stays as
// it was; the whole project is written.
TEST_F(PrepareRun, a_four_level_project_cut_at_a_level_end_is_refused_as_cut_short) {
  const fs::path base = PreparedBase("base");
  const std::string whole = kalvano::model::test::School98();
  const std::size_t level4 = whole.rfind("Grid Size");
  ASSERT_EQ(whole.compare(level4 - 2, 2, "\r\n"), 0);
  const auto before = Snapshot(base);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"cut at the end of level 3", whole.substr(0, level4)},
      {"cut 2 characters into level 4", whole.substr(0, level4 + 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path project = root / "cut.inp";
    Spit(project, c.bytes);
    const Ended tool = Tool(root, {base.string(), project.string()});
    EXPECT_EQ(tool.status, kFileFault);
    EXPECT_EQ(tool.err, "kalvano-prepare-run: " + Named(project) +
                            ": KAL-VANO is unable to open this file because it is cut short: it ends in the "
                            "middle of a record.  Check the file. (error 62)\n");
    EXPECT_EQ(Snapshot(base), before);
  }
  Spit(root / "whole.inp", whole);
  const Ended tool = Tool(root, {base.string(), (root / "whole.inp").string()});
  EXPECT_EQ(tool.status, 0) << tool.err;
  const std::string sketch = Slurp(base / files::kBuildingMatrix);
  EXPECT_EQ(std::count(sketch.begin(), sketch.end(), '\n'), 4 * 91) << "the sketch of four levels";
}

// The engine's line for a zone that no level of the sketch names.
std::string NoHeight(int64_t zone) {
  std::string number = std::to_string(zone);
  return "** ERROR ** ZONE" + std::string(6 - number.size(), ' ') + number +
         " HAS NO HEIGHT: THE BUILDING SKETCH DOES NOT NAME IT.";
}

// A zone is on the level that its number and its place in the zone list give it: zone 111
// listed after level 10's zone is on level 11, though line 11 of level 1 names 111 too. A
// project of any number of levels the sketch holds, one zone on each, runs; cut at the end of
// any level before its last, the tool refuses it as cut short and leaves the base folder as it
// was, and the engine, given the same cut file, stops naming the first zone cut off.
TEST_F(PrepareRun, a_project_cut_after_any_of_its_levels_is_refused_by_the_tool_and_the_engine) {
  const fs::path base = PreparedBase("base");
  const fs::path runInput = base / files::kTempDir / files::kRunInput;
  for (const int levels : {1, 2, 9, 10, 11, 12, 21, 22, 98}) {
    SCOPED_TRACE(std::to_string(levels) + " levels");
    const std::string whole = kalvano::model::test::LevelsProject(levels);
    Spit(root / "whole.inp", whole);
    const Ended run = Tool(root, {base.string(), (root / "whole.inp").string(), "--run-type", "1", "--run"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(Holds(Slurp(base / files::kTempDir / files::kMonitorLog), "HAS NO HEIGHT"));
    for (int kept = 1; kept < levels; ++kept) {
      SCOPED_TRACE("cut after level " + std::to_string(kept));
      const fs::path project = root / "cut.inp";
      const std::string cut = whole.substr(0, kalvano::model::test::LevelStart(whole, kept + 1));
      Spit(project, cut);
      const auto before = Snapshot(base);
      const Ended tool = Tool(root, {base.string(), project.string(), "--run"});
      EXPECT_EQ(tool.status, kFileFault);
      EXPECT_EQ(tool.err, "kalvano-prepare-run: " + Named(project) +
                              ": KAL-VANO is unable to open this file because it is cut short: it ends in the "
                              "middle of a record.  Check the file. (error 62)\n");
      EXPECT_EQ(Snapshot(base), before);
      // By hand: the same file as the run's project.
      Spit(runInput, cut);
      const Ended engine = Engine(base);
      EXPECT_EQ(engine.status, 1) << engine.err;
      const std::string log = Slurp(base / files::kTempDir / files::kMonitorLog);
      EXPECT_TRUE(Holds(log, NoHeight(kalvano::sketchzones::ZoneNumber(kept + 1, 1)))) << log;
      EXPECT_FALSE(Holds(log, NoHeight(kalvano::sketchzones::ZoneNumber(kept, 1))));
    }
  }
}

// A level begun "grid", as older sketches wrote it, is a level to every reader, as one begun
// "Grid" is: the tool takes the project and the engine runs it. "GRID" begins no level to any
// of them: a zone on a level begun so is on no level of the matrix, which the tool refuses as
// cut short and the engine stops at, naming the zone.
TEST_F(PrepareRun, a_level_begun_grid_is_a_level_to_the_tool_and_the_engine) {
  const fs::path base = PreparedBase("base");
  for (const auto& c : kalvano::model::test::GridSpellings()) {
    SCOPED_TRACE(c.what);
    const fs::path project = root / "levels.inp";
    Spit(project, c.bytes);
    const auto before = Snapshot(base);
    const Ended tool = Tool(root, {base.string(), project.string(), "--run-type", "1", "--run"});
    const fs::path runInput = base / files::kTempDir / files::kRunInput;
    if (c.refused) {
      EXPECT_EQ(tool.status, kFileFault);
      EXPECT_EQ(Snapshot(base), before);
      Spit(runInput, c.bytes);
      const Ended engine = Engine(base);
      EXPECT_EQ(engine.status, 1) << engine.err;
      EXPECT_TRUE(Holds(Slurp(base / files::kTempDir / files::kMonitorLog), NoHeight(31)));
      continue;
    }
    EXPECT_EQ(tool.status, 0) << tool.err;
    EXPECT_EQ(Holds(Slurp(runInput), "\r\ngrid Size"), Holds(c.bytes, "\r\ngrid Size")) << "the levels as written";
    EXPECT_FALSE(Holds(Slurp(base / files::kTempDir / files::kMonitorLog), "HAS NO HEIGHT"));
  }
}

// With --run the tool runs the engine of the base folder in the hold that wrote its run files
// (the engine takes the run folder's locks from it, else it would end with 7) and ends with the
// engine's status: the project's report on 0, and any other status passed on, the engine's
// own reason on standard error and the tool's line naming the log after it.
TEST_F(PrepareRun, run_writes_the_run_files_and_runs_the_engine_in_the_same_hold) {
  struct Case {
    const char* what;
    std::vector<std::string> more;
    void (*spoil)(const fs::path& base);
    int status;
    std::string said;  // 0: in the report; else on standard error, before the tool's line
  };
  const Case cases[] = {
      {"the sample office for a whole year", {"--hourly"}, nullptr, 0, "Weather Year: 2026"},
      {"an error check", {"--run-type", "1"}, nullptr, 0, "** END OF INPUT DATA INTEGRITY PREPROCESSING **"},
      {"an output's name taken by a folder", {"--run-type", "1"},
       [](const fs::path& b) { fs::create_directory(b / "temp/tavik$.flt"); }, 5,
       "kvan64: CANNOT CREATE tavik$.flt: Is a directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root);
    // Another project's run files are there before: the run is the sample's all the same.
    const fs::path base = MakeBase("base");
    const Ended other = Tool(root, {base.string(), (base / "sample/SampleSchool.inp").string(), "2030"});
    ASSERT_EQ(other.status, 0) << other.err;
    if (c.spoil) c.spoil(base);
    std::vector<std::string> args{base.string(), (base / "sample/SampleProject.inp").string(), "--run"};
    args.insert(args.end(), c.more.begin(), c.more.end());
    const Ended tool = Tool(root, args);
    const fs::path temp = base / files::kTempDir;
    EXPECT_EQ(tool.status, c.status) << tool.err;
    EXPECT_EQ(tool.out, "Run files written to " + Named(temp) + "\n");
    const std::string monitor = Slurp(temp / files::kMonitorLog);
    if (c.status == 0) {
      EXPECT_EQ(tool.err, "");
      EXPECT_TRUE(Holds(monitor, "END OF INPUT PROCESSING FOR SampleProject ")) << monitor;
      const std::string report = Slurp(temp / files::kEngineReport);
      EXPECT_TRUE(Holds(report, c.said)) << report.substr(0, 2000);
      EXPECT_FALSE(Holds(report, "2030"));
      continue;
    }
    EXPECT_EQ(tool.err, c.said + "kalvano-prepare-run: " + Named(base / files::kEngineProgram) +
                            " ended with status " + std::to_string(c.status) + "; its log is " +
                            Named(temp / files::kMonitorLog) + "\n");
  }
}

// Whatever becomes of the engine is told apart from the tool's own refusals: each of its
// statuses is passed on as it is, and an engine that cannot start or that a signal ends gets
// the tool's status of its own. The engine here is a stand-in script in the base folder.
TEST_F(PrepareRun, run_passes_on_each_engine_status_and_names_an_engine_that_did_not_end_by_itself) {
  struct Case {
    std::string script;  // the engine's script; one with its own first line is taken whole
    int status;
    std::string said;  // at the end of standard error, after the engine's path
  };
  std::vector<Case> cases;
  for (int status = 1; status <= 7; ++status) {
    cases.push_back({"exit " + std::to_string(status), status, " ended with status " + std::to_string(status)});
  }
  // Input errors: the log's first one is quoted, its control characters escaped and its
  // Latin-1 in the terminal's UTF-8.
  cases.push_back({"printf '   ** WARNING ** A WARNING\\r\\n   ** ERROR ** ZONE \\351T\\033[2J IS WRONG\\r\\n"
                   "   ** ERROR ** THE SECOND\\r\\n' > monitor.txt\nexit 1",
                   1,
                   " ended with status 1; its log is \"" + (root / "base/temp/monitor.txt").string() +
                       "\"\nkalvano-prepare-run: the first error in its log: ** ERROR ** ZONE \xC3\xA9T\\x1B[2J IS "
                       "WRONG\n"});
  // A run that stopped otherwise: the line that says why.
  cases.push_back({"printf 'Calling Energy Set Up.\\r\\n STOP 2500 WEATHER RECORD 12 CANNOT BE READ\\r\\n' > monitor.txt\n"
                   "exit 2",
                   2,
                   " ended with status 2; its log is \"" + (root / "base/temp/monitor.txt").string() +
                       "\"\nkalvano-prepare-run: the error in its log: STOP 2500 WEATHER RECORD 12 CANNOT BE READ\n"});
  cases.push_back({"kill -SEGV $$", kEngineFault, " was ended by signal 11 (Segmentation fault)\n"});
  // An engine that cannot start: its interpreter is missing (a base folder without kvan64 is
  // refused before anything is written).
  cases.push_back({"#!/nonexistent/sh\n", kEngineFault, " could not be started: No such file or directory\n"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    fs::remove_all(root);
    const fs::path base = MakeBase("base");
    const fs::path engine = base / files::kEngineProgram;
    fs::remove(engine);
    Spit(engine, c.script.rfind("#!", 0) == 0 ? c.script : "#!/bin/sh\n" + c.script + "\n");
    fs::permissions(engine, fs::perms::owner_all);
    const Ended tool = Tool(root, {base.string(), (base / "sample/SampleProject.inp").string(), "--run"});
    EXPECT_EQ(tool.status, c.status);
    EXPECT_TRUE(Holds(tool.err, "kalvano-prepare-run: " + Named(engine) + c.said)) << tool.err;
    EXPECT_EQ(tool.out, "Run files written to " + Named(base / files::kTempDir) + "\n");
  }
}

// A signal that asks the tool to end while its engine runs ends the engine too, never leaving
// it running on its own, and then the tool by the same signal. Until then the tool holds the
// base folder as a front-end does, and its run folder as a run does. The engine here is a
// stand-in that notes its process number and waits.
TEST_F(PrepareRun, run_ends_its_engine_with_the_tool_on_a_signal) {
  for (const int signal : {SIGINT, SIGTERM, SIGQUIT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    fs::remove_all(root);
    const fs::path base = MakeBase("base");
    const fs::path engine = base / files::kEngineProgram;
    const fs::path noted = root / "engine.pid";
    fs::remove(engine);
    Spit(engine, "#!/bin/sh\necho $$ > " + noted.string() + ".part\nmv " + noted.string() + ".part " +
                     noted.string() + "\nexec sleep 600\n");
    fs::permissions(engine, fs::perms::owner_all);
    const std::string project = (base / "sample/SampleProject.inp").string();
    const pid_t tool = ::fork();
    if (tool == 0) {
      const int log = ::open((root / "tool.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      ::dup2(log, 1);
      ::dup2(log, 2);
      for (const int s : {SIGINT, SIGTERM, SIGQUIT, SIGHUP}) std::signal(s, SIG_DFL);
      sigset_t none;
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      ::execl(kTool.c_str(), kTool.c_str(), base.c_str(), project.c_str(), "--run", static_cast<char*>(nullptr));
      ::_exit(kNoProgram);
    }
    ASSERT_GT(tool, 0);
    // The engine has started once it has noted its number (or the tool has ended without it).
    int status = 0;
    pid_t ended = 0;
    while (!fs::exists(noted) && (ended = ::waitpid(tool, &status, WNOHANG)) == 0) ::usleep(10000);
    ASSERT_EQ(ended, 0) << "the tool ended before its engine started: " << Slurp(root / "tool.log");
    const pid_t enginePid = std::stoi(Slurp(noted));
    EXPECT_TRUE(kalvano::runprep::FrontEndHolds(base.string()));
    {
      kalvano::runprep::RunFolderLock run;
      EXPECT_FALSE(run.Take((base / files::kTempDir).string()));
    }
    ASSERT_EQ(::kill(tool, signal), 0);
    ASSERT_EQ(::waitpid(tool, &status, 0), tool);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    // The tool waited for its engine, which is gone with it.
    const int alive = ::kill(enginePid, 0);
    const int why = errno;
    EXPECT_EQ(alive, -1);
    EXPECT_EQ(why, ESRCH);
    if (alive == 0) ::kill(enginePid, SIGKILL);
    EXPECT_FALSE(kalvano::runprep::FrontEndHolds(base.string()));
  }
}

// A signal that comes after the run files are written and before the engine starts (the tool
// stopped at the first step of the engine's start, or at its last look for a signal, which
// then waits blocked) starts no engine: no log, no report. The tool ends by that signal, the
// run files whole.
TEST_F(PrepareRun, run_starts_no_engine_after_a_signal_that_came_before_its_start) {
  const fs::path project = root / "office.inp";
  fs::copy_file(kBuildBase / "sample/SampleProject.inp", project);
  const fs::path base = MakeBase("base");
  ASSERT_EQ(Tool(root, {base.string(), project.string()}).status, 0);
  const auto written = Snapshot(base);
  struct Case {
    int signal;
    const char* step;
  };
  const Case cases[] = {
      {SIGINT, "pipe 1 stop"},       {SIGTERM, "pipe 1 stop"},       {SIGQUIT, "pipe 1 stop"},
      {SIGHUP, "pipe 1 stop"},       {SIGINT, "sigpending 1 stop"},  {SIGQUIT, "sigpending 1 stop"},
      {SIGHUP, "sigpending 1 stop"},
  };
  for (const auto& [signal, step] : cases) {
    SCOPED_TRACE(testing::Message() << step << ", " << strsignal(signal));
    fs::remove_all(base);
    MakeBase("base");
    const Started tool = ToolAtStep(root, {base.string(), project.string(), "--run"}, step);
    ASSERT_TRUE(Stopped(tool)) << "the tool never reached " << step;
    ::kill(tool.pid, signal);
    ::kill(tool.pid, SIGCONT);
    const Ended ended = Wait(tool);
    EXPECT_EQ(ended.signal, signal) << ended.status << " " << ended.err;
    EXPECT_EQ(ended.err, "");
    EXPECT_EQ(ended.out, "Run files written to " + Named(base / files::kTempDir) + "\n");
    EXPECT_FALSE(fs::exists(base / files::kTempDir / files::kMonitorLog)) << "the engine ran";
    EXPECT_FALSE(fs::exists(base / files::kTempDir / files::kEngineReport)) << "the engine ran";
    EXPECT_TRUE(Snapshot(base) == written) << "the run files not whole";
    EXPECT_FALSE(kalvano::runprep::FrontEndHolds(base.string()));
  }
}

// The core files under `folder`, where a program that a signal ended with a core dump leaves
// one in the folder it was working in ("core", or "core.PID" as the system may name it).
std::vector<fs::path> CoresUnder(const fs::path& folder) {
  std::vector<fs::path> cores;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name == "core" || name.rfind("core.", 0) == 0) cores.push_back(e.path());
  }
  return cores;
}

// Core dumps on for the programs that this test starts, as `ulimit -c unlimited` turns them on
// (as far as the hard limit lets it), until its end.
class CoreDumpsOn {
 public:
  CoreDumpsOn() {
    if (::getrlimit(RLIMIT_CORE, &before_) != 0) return;
    rlimit on = before_;
    on.rlim_cur = on.rlim_max;
    ::setrlimit(RLIMIT_CORE, &on);
  }
  ~CoreDumpsOn() { ::setrlimit(RLIMIT_CORE, &before_); }
  CoreDumpsOn(const CoreDumpsOn&) = delete;
  CoreDumpsOn& operator=(const CoreDumpsOn&) = delete;

 private:
  rlimit before_{};
};

// The state of the process `pid` as /proc gives it ('T' stopped, 'Z' ended), or 0 when it is gone.
char ProcessState(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = stat.rfind(')');
  return close == std::string::npos || close + 2 >= stat.size() ? 0 : stat[close + 2];
}

// The child of `parent` (the tool's engine, before or after its exec) that has stopped itself at
// its step; -1 when `parent` ends first.
pid_t StoppedChild(pid_t parent) {
  const std::string children = "/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children";
  for (;;) {
    std::ifstream in(children);
    for (pid_t child = 0; in >> child;) {
      if (ProcessState(child) == 'T') return child;
    }
    const char state = ProcessState(parent);
    if (state == 0 || state == 'Z') return -1;
    ::usleep(10000);
  }
}

// Ctrl+\ ends a run without a core file, wherever the signal comes: to the tool before its
// engine is started (stopped at its first step of the start, or at its last look for a signal),
// while the engine is being started (the tool's child between fork and exec), or once it runs;
// to the tool alone, or to the engine as well, as a terminal sends it to the whole process
// group. Core dumps are on, and a program that Ctrl+\ ends in the run folder otherwise leaves
// its core there.
TEST_F(PrepareRun, run_ended_by_ctrl_backslash_leaves_no_core_file) {
  const CoreDumpsOn coreDumps;
  const fs::path project = root / "office.inp";
  fs::copy_file(kBuildBase / "sample/SampleProject.inp", project);
  {
    const fs::path base = MakeBase("base");
    const Ended dumped = ::Run({"/bin/sh", "-c", "kill -QUIT $$"}, base / files::kTempDir);
    ASSERT_EQ(dumped.signal, SIGQUIT);
    if (CoresUnder(root).empty()) GTEST_SKIP() << "core dumps are off on this machine";
    fs::remove_all(base);
  }
  struct Case {
    const char* step;
    bool engineStopped;  // the tool's child stops at the step, not the tool
    bool group;          // the child gets the signal too
  };
  const Case cases[] = {
      {"pipe 1 stop", false, false},  {"sigpending 1 stop", false, false}, {"chdir 1 stop", true, false},
      {"chdir 1 stop", true, true},   {"engine 1 stop", true, false},      {"engine 1 stop", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.step << (c.group ? ", to the process group" : ", to the tool"));
    fs::remove_all(root / "base");
    const fs::path base = MakeBase("base");
    const Started tool = ToolAtStep(root, {base.string(), project.string(), "--run"}, c.step);
    pid_t stopped = tool.pid;
    if (c.engineStopped) {
      stopped = StoppedChild(tool.pid);
      ASSERT_GT(stopped, 0) << "the engine never reached " << c.step << ": " << Wait(tool).err;
    } else {
      ASSERT_TRUE(Stopped(tool)) << "the tool never reached " << c.step;
    }
    ::kill(tool.pid, SIGQUIT);
    if (c.group) ::kill(stopped, SIGQUIT);
    ::kill(stopped, SIGCONT);
    const Ended ended = Wait(tool);
    EXPECT_EQ(ended.signal, SIGQUIT) << ended.status << " " << ended.err;
    EXPECT_EQ(ended.err, "");
    EXPECT_EQ(ProcessState(stopped), 0) << "the engine is still there";
    const std::vector<fs::path> cores = CoresUnder(root);
    EXPECT_TRUE(cores.empty()) << cores.front();
  }
}

// A signal that the tool was started to ignore (nohup ignores SIGHUP, a script's background
// job SIGINT and SIGQUIT) stays ignored at every moment: sent while the files are renamed, or
// at the tool's last look for a signal before the engine's start, it changes nothing. The
// engine runs, and the tool ends with its status.
TEST_F(PrepareRun, run_goes_on_through_a_signal_that_the_tool_was_started_to_ignore) {
  const fs::path project = root / "office.inp";
  fs::copy_file(kBuildBase / "sample/SampleProject.inp", project);
  struct Case {
    std::vector<int> ignored;
    int signal;
    const char* step;
  };
  const Case cases[] = {
      {{SIGHUP}, SIGHUP, "rename 2 stop"},
      {{SIGHUP}, SIGHUP, "sigpending 1 stop"},
      {{SIGINT, SIGQUIT}, SIGINT, "rename 2 stop"},
      {{SIGINT, SIGQUIT}, SIGINT, "sigpending 1 stop"},
      {{SIGINT, SIGQUIT}, SIGQUIT, "sigpending 1 stop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.step << ", " << strsignal(c.signal));
    fs::remove_all(root / "base");
    const fs::path base = MakeBase("base");
    const fs::path temp = base / files::kTempDir;
    const Started tool =
        ToolAtStep(root, {base.string(), project.string(), "--run", "--run-type", "1"}, c.step, c.ignored);
    ASSERT_TRUE(Stopped(tool)) << "the tool never reached " << c.step;
    ::kill(tool.pid, c.signal);
    ::kill(tool.pid, SIGCONT);
    const Ended ended = Wait(tool);
    EXPECT_EQ(ended.signal, 0);
    EXPECT_EQ(ended.status, 0) << ended.err;
    EXPECT_EQ(ended.err, "");
    EXPECT_EQ(ended.out, "Run files written to " + Named(temp) + "\n");
    const std::string report = Slurp(temp / files::kEngineReport);
    EXPECT_TRUE(Holds(report, "** END OF INPUT DATA INTEGRITY PREPROCESSING **")) << "the engine did not run";
    EXPECT_FALSE(kalvano::runprep::FrontEndHolds(base.string()));
  }
}

// `text` with its one `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The sample `name` with its year item ("Con. Year 2026") holding `year`.
std::string SampleOfYear(const std::string& name, const std::string& year) {
  return Replaced(Slurp(kBuildBase / "sample" / name), "\r\nCon. Year 2026\r\n", "\r\nCon. Year " + year + "\r\n");
}

// --help and -h, wherever they stand, print the usage on standard output and end with 0,
// touching nothing.
TEST_F(PrepareRun, help_prints_the_usage_and_touches_nothing) {
  const fs::path base = PreparedBase("base");
  const std::string project = (base / "sample/SampleSchool.inp").string();
  const std::vector<std::vector<std::string>> cases{
      {"--help"}, {"-h"}, {"-h", base.string(), project}, {base.string(), project, "2030", "--help"},
      {base.string(), "--hourly", "-h"}};
  const auto before = Snapshot(root);
  for (const std::vector<std::string>& args : cases) {
    SCOPED_TRACE(args.front() + " ... " + args.back());
    const Ended tool = Tool(root, args);
    EXPECT_EQ(tool.status, 0);
    EXPECT_EQ(tool.out.rfind("usage: kalvano-prepare-run BASE PROJECT.inp [YEAR] [--hourly] [--run-type N] [--run]\n", 0),
              0u)
        << tool.out;
    EXPECT_TRUE(Holds(tool.out, "without it, the project's own year")) << tool.out;
    EXPECT_EQ(tool.err, "");
    EXPECT_EQ(Snapshot(root), before);
  }
}

// A project file that holds binary bytes is refused naming the value it stumbled on, with
// every byte that is no printable character written as an escape: nothing that a terminal
// acts on reaches it.
TEST_F(PrepareRun, a_binary_project_is_refused_without_sending_control_bytes) {
  const fs::path base = PreparedBase("base");
  struct Case {
    const char* what;
    std::string bytes;
    std::string said;
  };
  const Case cases[] = {
      // The engine itself: its first line holds the ELF header's version word where the weeks
      // per month stand.
      {"a program", Slurp(kBuildBase / "kvan64"), "(weeks per month '\\x01\\x00\\x00') (error 62)"},
      {"a weeks field of C1 controls", Replaced(Slurp(kBuildBase / "sample/SampleProject.inp"), "4  IP", "\x9b\x1b\x85IP"),
       "(weeks per month ' \\x9B\\x1B') (error 62)"},
      {"a zone code with a terminal's title sequence",
       Replaced(Slurp(kBuildBase / "sample/SampleProject.inp"), "Zone No.  12\r\n", "Zone No.  \x1b]0;x\x07\xe9\r\n"),
       "(zone code '\\x1B]0;x\\x07\xe9' is not a number) (error 62)"},
  };
  const auto before = Snapshot(base);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Spit(root / "binary.inp", c.bytes);
    const Ended tool = Tool(root, {base.string(), (root / "binary.inp").string()});
    EXPECT_EQ(tool.status, kFileFault);
    EXPECT_TRUE(Holds(tool.err, c.said)) << tool.err;
    for (char ch : tool.err) {
      const auto b = static_cast<unsigned char>(ch);
      EXPECT_TRUE(ch == '\n' || (b >= 0x20 && b != 0x7F && (b < 0x80 || b >= 0xA0))) << static_cast<int>(b);
    }
    EXPECT_EQ(Snapshot(base), before);
  }
}

// Without YEAR the project's own year is run, read as the run window's year box reads it (two
// digits in the 2000s, blanks around it ignored), and reaches the run files and the report; a
// YEAR given is run whatever the project holds. A project year that the window's OK refuses is
// refused naming it, with status 1, changing nothing.
TEST_F(PrepareRun, without_a_year_the_projects_own_year_is_run) {
  struct Case {
    std::string projectYear;
    std::vector<std::string> more;
    int year;  // 0: refused
  };
  const Case cases[] = {
      {"2026", {}, 2026},     {"2010", {}, 2010}, {"10", {}, 2010},   {" 2024 ", {}, 2024},
      {"1901", {}, 1901},     {"2010", {"2031"}, 2031}, {"1800", {"2031"}, 2031},
      {"1800", {}, 0},        {"2100", {}, 0},    {"abc", {}, 0},     {"", {}, 0},
      {"2010.5", {}, 0},      {"20 10", {}, 0},
  };
  const fs::path base = PreparedBase("base");
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.projectYear + "\"");
    const fs::path project = root / "office.inp";
    Spit(project, SampleOfYear("SampleProject.inp", c.projectYear));
    std::vector<std::string> args{base.string(), project.string()};
    args.insert(args.end(), c.more.begin(), c.more.end());
    const auto before = Snapshot(base);
    const Ended tool = Tool(root, args);
    if (c.year == 0) {
      EXPECT_EQ(tool.status, kFileFault);
      EXPECT_EQ(tool.err, "kalvano-prepare-run: " + Named(project) + ": the project's year \"" + c.projectYear +
                              "\" (Con. Year) refused: the analysis year is a whole number from 1901 to 2099 (two "
                              "digits stand for 2000 to 2099); give YEAR, or mend the project\n");
      EXPECT_EQ(tool.out, "");
      EXPECT_EQ(Snapshot(base), before);
      continue;
    }
    ASSERT_EQ(tool.status, 0) << tool.err;
    const std::string year = std::to_string(c.year);
    EXPECT_TRUE(Holds(Slurp(base / "temp/tavik$.inp"), "\r\nCon. Year " + year + "\r\n"));
    EXPECT_TRUE(Holds(Slurp(base / "temp/tavik$.tmp"),
                      std::string("Run end   :  ") + (c.year % 4 == 0 ? "366" : "365") + "\r\n"));
    const Ended engine = Engine(base);
    EXPECT_EQ(engine.status, 0) << engine.err;
    const std::string report = Slurp(base / "temp/sim$.out");
    EXPECT_TRUE(Holds(report, "Weather Year: " + year)) << c.year;
    EXPECT_TRUE(Holds(report, "YEAR BUILDING EVALUATION BEGINS: " + year)) << c.year;
  }
}

#ifdef KALVANO_FRONTEND_DRIVER
// The run window's road (the real window, in a front-end of its own, its year box as it opens
// or as typed, its first run after a start) and the tool's road write the same run files for
// the same project and year, byte for byte, and the engine reports the same on both. Built with
// the front-end only.
TEST_F(PrepareRun, the_tool_writes_the_run_files_that_the_run_window_writes) {
  struct Case {
    const char* what;
    std::string project;   // its bytes
    std::string year;      // YEAR given, typed into the year box; empty: none
  };
  const Case cases[] = {
      {"the inch-pound sample", Slurp(kBuildBase / "sample/SampleProject.inp"), ""},
      {"the SI sample", Slurp(kBuildBase / "sample/SampleSchool.inp"), ""},
      {"the inch-pound sample of 2010", SampleOfYear("SampleProject.inp", "2010"), ""},
      {"the SI sample of 98", SampleOfYear("SampleSchool.inp", "98"), ""},
      {"the SI sample run in 2024", SampleOfYear("SampleSchool.inp", "2010"), "2024"},
  };
  auto report = [](const fs::path& base) { return MaskedReport(base); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root);
    const fs::path project = root / "project.inp";
    fs::create_directories(root);
    Spit(project, c.project);
    const fs::path windowBase = MakeBase("window");
    const fs::path toolBase = MakeBase("tool");
    std::vector<std::string> args{toolBase.string(), project.string()};
    if (!c.year.empty()) args.push_back(c.year);
    const Ended window = Window(windowBase, project, c.year);
    ASSERT_EQ(window.status, 0) << window.out << window.err;
    ASSERT_TRUE(Holds(window.out, "status Simulation Completed at ")) << window.out;
    const Ended tool = Tool(root, args);
    ASSERT_EQ(tool.status, 0) << tool.err;
    for (std::string_view name : {files::kRunInput, files::kRunOptions}) {
      const fs::path rel = fs::path(files::kTempDir) / name;
      EXPECT_EQ(Slurp(toolBase / rel), Slurp(windowBase / rel)) << rel;
    }
    const Ended engine = Engine(toolBase);
    ASSERT_EQ(engine.status, 0) << engine.err;
    EXPECT_EQ(report(toolBase), report(windowBase));
  }
}
#endif

// A project file cut inside its building matrix, after a line or inside its last row, is
// refused as cut short naming it, and the base folder's sketch and zone files stay as they were.
TEST_F(PrepareRun, a_project_cut_inside_its_building_matrix_is_refused_naming_it) {
  const fs::path base = PreparedBase("base");
  const std::string sample = Slurp(base / "sample/SampleProject.inp");
  std::size_t line470 = 0;
  for (int line = 0; line < 470; ++line) line470 = sample.find('\n', line470) + 1;
  for (const std::string& cut : {sample.substr(0, line470), sample.substr(0, sample.size() - 40)}) {
    SCOPED_TRACE(std::to_string(cut.size()) + " of " + std::to_string(sample.size()) + " bytes");
    Spit(root / "cut.inp", cut);
    const auto before = Snapshot(base);
    const Ended tool = Tool(root, {base.string(), (root / "cut.inp").string()});
    EXPECT_EQ(tool.status, kFileFault);
    EXPECT_EQ(tool.err.rfind("kalvano-prepare-run: " + Named(root / "cut.inp") +
                                 ": KAL-VANO is unable to open this file because it is cut short",
                             0),
              0u)
        << tool.err;
    EXPECT_EQ(Snapshot(base), before);
  }
}

// A system data base that is empty or cut short (inside a system, or at a system's end as
// after system 5 of the cooling data base) is an input error of the run, never values left 0:
// the engine ends with the input-error status, started by hand after the tool or through
// --run, its log names the file among the input errors, and the report holds no simulation. A
// missing one is refused by the tool as no base folder, and by the engine by hand.
TEST_F(PrepareRun, a_system_data_base_empty_cut_or_missing_stops_the_run_with_the_input_error_status) {
  const fs::path base = PreparedBase("base");
  struct Case {
    const char* what;
    const char* file;   // under btype/
    long size;          // bytes kept of the installed file; -1: no file
  };
  const Case cases[] = {
      {"an empty cooling data base", "tcool.dat", 0},
      {"the cooling data base cut inside system 1", "tcool.dat", 500},
      {"the cooling data base cut at the line end after system 5", "tcool.dat", 1675},
      {"the cooling data base cut inside the ninth system's last cost", "tcool.dat", 2690},
      {"no cooling data base", "tcool.dat", -1},
      {"an empty heating data base", "theat.dat", 0},
      {"the heating data base cut inside electric resistance's supply temperature", "theat.dat", 149},
      {"no heating data base", "theat.dat", -1},
  };
  const fs::path temp = base / files::kTempDir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path db = base / "btype" / c.file;
    const std::string whole = Slurp(db);
    ASSERT_FALSE(whole.empty());
    if (c.size < 0) {
      fs::remove(db);
    } else {
      Spit(db, whole.substr(0, static_cast<std::size_t>(c.size)));
    }
    const std::string logged = std::string("\r\n   ** ERROR ** btype\\") + c.file + (c.size < 0 ? " is missing." : " is incomplete.") + "\r\n";
    const auto stopped = [&](const Ended& run, const std::string& how) {
      SCOPED_TRACE(how);
      EXPECT_EQ(run.status, 1) << run.err;
      const std::string monitor = Slurp(temp / files::kMonitorLog);
      EXPECT_TRUE(Holds(monitor, logged)) << monitor;
      EXPECT_FALSE(Holds(monitor, std::string("btype\\") + c.file + " read successfully.")) << monitor;
      const std::string report = Slurp(temp / files::kEngineReport);
      EXPECT_TRUE(Holds(report, " ERRORS EXIST IN INPUT DATA.")) << report;
      EXPECT_FALSE(Holds(report, "III.")) << report;
      // The log ends with the count, and no head of a step that never runs comes after it.
      const std::size_t count = monitor.rfind(" ERRORS EXIST IN INPUT DATA.\r\n");
      ASSERT_NE(count, std::string::npos) << monitor;
      EXPECT_FALSE(Holds(monitor.substr(count), "****")) << monitor;
    };
    stopped(Engine(base), "by hand");
    const Ended tool = Tool(root, {base.string(), (base / "sample/SampleProject.inp").string(), "--run"});
    if (c.size < 0) {
      EXPECT_EQ(tool.status, kFileFault) << tool.err;
      EXPECT_TRUE(Holds(tool.err, std::string("This is no base folder: it lacks the ") +
                                      (std::string(c.file) == "tcool.dat" ? "cooling" : "heating") +
                                      " systems data base btype/" + c.file))
          << tool.err;
    } else {
      stopped(tool, "with --run");
      // The log named, and its first error quoted.
      EXPECT_TRUE(Holds(tool.err, " ended with status 1; its log is " + Named(temp / files::kMonitorLog) +
                                      "\nkalvano-prepare-run: the first error in its log: " +
                                      logged.substr(5, logged.size() - 7) + "\n"))
          << tool.err;
    }
    Spit(db, whole);
  }
  // The whole files run as before.
  EXPECT_EQ(Tool(root, {base.string(), (base / "sample/SampleProject.inp").string(), "--run"}).status, 0);
}

// A surface's or a type's number that the readers would read otherwise, or that lies outside
// its range: the tool refuses the project naming the surface or type, the value as written and
// the range; the engine, given the same line in the run files by hand, counts an input error.
TEST_F(PrepareRun, a_surface_or_type_number_read_otherwise_or_outside_its_range_is_refused_by_the_tool_and_the_engine) {
  const fs::path base = PreparedBase("base");
  const std::string office = Slurp(base / "sample/SampleProject.inp");
  const std::string wholeRun = Slurp(base / files::kTempDir / files::kRunInput);
  const std::string past = "\") is not one number of at most 10 characters.";
  const struct {
    std::string from, to;  // the first line of its kind
    std::string tool;      // what the tool says after "file: "
  } cases[] = {
      {"Solar Abs .60", "Solar Abs .", "the solar absorptance of wall type 1 (\"." + past},
      {"Time Lag  2", "Time Lag            2",
       "the time lag of wall type 1 (\"2\") stands past the 10 characters that the simulation reads (columns 11 "
       "to 20 of its line)."},
      {"Dec. Fact .90", "Dec. Fact -.90",
       "the decrement factor of wall type 1 is -.90, outside its range 0 to 1."},
      {"Ins. Cost 12.00", "Ins. Cost 1e400", "the insulation cost of wall type 1 (\"1e400" + past},
      {"S.H.G.C.  .40", "S.H.G.C.  .", "the S.H.G.C. of window type 1 (\"." + past},
      {"Emissiv.  .15", "Emissiv.  150", "the emissivity of window type 1 is 150, outside its range 0 to 1."},
      {"DL. Trans .55", "DL. Trans .5.5", "the daylight transmittance of window type 1 (\".5.5" + past},
      {"Wall Area  400", "Wall Area  400.1.2", "the wall area of surface 1 of zone 11 (\"400.1.2" + past},
      {"Wall Area  400", "Wall Area  .", "the wall area of surface 1 of zone 11 (\"." + past},
      {"Window ID  1", "Window ID  -1", "the window ID of surface 1 of zone 11 is -1, outside its range 0 to 50."},
      {"Window ID  1", "Window ID  .",
       "the window ID of surface 1 of zone 11 (\".\") is not one whole number of at most 10 characters."},
      {"Rf/Wl Slp  90", "Rf/Wl Slp  -90",
       "the slope of surface 1 of zone 11 is -90, outside its range 0 to 180 degrees."},
      {"Sill High  3", "Sill High  3.0.0", "the sill height of surface 1 of zone 11 (\"3.0.0" + past},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    const fs::path project = root / "edited.inp";
    Spit(project, ReplacedNth(office, c.from, c.to, 1));
    ExpectProjectRefused(base, project, c.tool);
    ExpectEngineRefuses(base, ReplacedNth(wholeRun, c.from, c.to, 1), " EXPECTED, FOUND \"" + c.to);
  }
}

// One number of each kind of surface line and of wall and window type line of both samples,
// mistyped once per kind of typo: no run through the tool (with --run, so through kvan64 too)
// ends with status 0 and results other than the sound project's, unless the value lies within
// its range; nor does kvan64 run by hand on the run files with the same typo (in the run's
// inch-pound units).
TEST_F(PrepareRun, a_mistyped_surface_or_type_number_never_runs_to_other_results) {
  namespace sn = kalvano::surfacenumbers;
  // The inch-pound value of one unit of an SI value of each converted field.
  constexpr double area = 10.76391, height = 3.28084, u = 0.1761102, cost = 1 / 10.76391;
  const struct {
    const char* label;
    int nth;  // the nth line of the label: the first surface, the first wall and window types
    const sn::Field& field;
    double ipPerSi;
  } lines[] = {
      {"Wall ID.  ", 1, sn::kSurfaceFields[0], 1},  {"Wall Area ", 1, sn::kSurfaceFields[1], area},
      {"WallOrien ", 2, sn::kSurfaceFields[2], 1},  {"Surf Exp. ", 1, sn::kSurfaceFields[3], 1},
      {"Window ID ", 1, sn::kSurfaceFields[4], 1},  {"Win. Area ", 1, sn::kSurfaceFields[5], area},
      {"Rf/Wl Slp ", 1, sn::kSurfaceFields[6], 1},  {"Ven. Blnd ", 1, sn::kSurfaceFields[7], 1},
      {"DiffTrans ", 1, sn::kSurfaceFields[8], 1},  {"Sill High ", 1, sn::kSurfaceFields[9], height},
      {"Window Ht ", 1, sn::kSurfaceFields[10], height}, {"Grnd Refl ", 1, sn::kSurfaceFields[11], 1},
      {"U-Factor  ", 1, sn::kWallFields[0], u},     {"Solar Abs ", 1, sn::kWallFields[1], 1},
      {"Time Lag  ", 1, sn::kWallFields[2], 1},     {"Dec. Fact ", 1, sn::kWallFields[3], 1},
      {"Ins. Cost ", 1, sn::kWallFields[4], cost},  {"U-Factor  ", 4, sn::kWindowFields[0], u},
      {"S.H.G.C.  ", 1, sn::kWindowFields[1], 1},   {"Emissiv.  ", 1, sn::kWindowFields[2], 1},
      {"DL. Trans ", 1, sn::kWindowFields[3], 1},   {"Ins. Cost ", 4, sn::kWindowFields[4], cost},
  };
  // Whether `v`, typed in SI units when `si`, lies within the range of line `l` (a window area of
  // 1 or less is a fraction of the wall), a little inside it or past it alike.
  const auto inRangeOf = [](const auto& l, double v, bool si) {
    const bool fraction = &l.field == &sn::kSurfaceFields[5] && sn::IsWallFraction(v);
    const double ip = si && !fraction ? v * l.ipPerSi : v;
    return ip >= l.field.range.lo - 1e-3 && ip <= l.field.range.hi * (1 + 1e-6);
  };
  // Where the value of the nth line of `label` stands in `text`, and how long it is.
  const auto valueAt = [](const std::string& text, const std::string& label, int nth) {
    std::size_t at = 0;
    for (int n = 0; n < nth; ++n) at = text.find("\n" + label, at) + 1;
    EXPECT_NE(at, 0u) << label << nth;
    at += label.size();
    return std::make_pair(at, text.find_first_of("\r\n", at) - at);
  };
  const auto typos = [](std::string v) {
    v.erase(0, v.find_first_not_of(' '));
    v.erase(v.find_last_not_of(' ') + 1);
    char thousandfold[32];
    std::snprintf(thousandfold, sizeof thousandfold, "%.10g", std::strtod(v.c_str(), nullptr) * 1000);
    return std::vector<std::string>{".", "1.2.3", "1e400", std::string(40, ' ') + v, thousandfold,
                                    v.front() == '-' ? v.substr(1) : "-" + v};
  };
  const fs::path base = MakeBase("base");
  const fs::path temp = base / files::kTempDir;
  for (const char* sample : {"SampleProject.inp", "SampleSchool.inp"}) {
    const std::string sound = Slurp(base / "sample" / sample);
    const bool si = sample == std::string("SampleSchool.inp");
    const fs::path project = root / "typo.inp";
    ASSERT_EQ(Tool(root, {base.string(), (base / "sample" / sample).string(), "--run"}).status, 0);
    const std::string soundResults = Slurp(temp / files::kEngineReport);
    const std::string soundRun = Slurp(temp / files::kRunInput);
    for (const auto& l : lines) {
      const auto [at, size] = valueAt(sound, l.label, l.nth);
      for (const std::string& typo : typos(sound.substr(at, size))) {
        SCOPED_TRACE(std::string(sample) + ": " + l.label + typo);
        const std::optional<double> typed = kalvano::numbers::PlainNumberOf(typo, l.field.whole, 10);
        const bool inRange = typed && inRangeOf(l, *typed, si);
        Spit(project, std::string(sound).replace(at, size, typo));
        const Ended tool = Tool(root, {base.string(), project.string(), "--run"});
        EXPECT_TRUE(tool.status == kFileFault || (tool.status >= 1 && tool.status <= 7) ||
                    (tool.status == 0 && (inRange || Slurp(temp / files::kEngineReport) == soundResults)))
            << tool.status << " " << tool.err;
        if (tool.status == kFileFault) {
          EXPECT_TRUE(Holds(tool.err, std::string(l.field.name))) << tool.err;
        }
        // By hand: the sound run files with the typo in the run's project file.
        const auto [runAt, runSize] = valueAt(soundRun, l.label, l.nth);
        Spit(temp / files::kRunInput, std::string(soundRun).replace(runAt, runSize, typo));
        const Ended engine = Engine(base);
        const bool inRangeRun = typed && inRangeOf(l, *typed, false);
        EXPECT_TRUE(engine.status == 1 ||
                    (engine.status == 0 && (inRangeRun || Slurp(temp / files::kEngineReport) == soundResults)))
            << engine.status;
        if (engine.status == 1) {
          EXPECT_TRUE(Holds(Slurp(temp / files::kMonitorLog), "** ERROR **"));
        }
        Spit(temp / files::kRunInput, soundRun);
      }
    }
  }
}

// The number of the line of `text` (lines ended by CR LF) that begins with `label`, counted from
// 1, with where its text begins and ends.
struct LabelledLine {
  std::size_t number, begin, end;
};
LabelledLine LineOf(const std::string& text, const std::string& label, int nth = 1) {
  std::size_t at = 0;
  for (int n = 0; n < nth; ++n) {
    at = text.find("\n" + label, at);
    EXPECT_NE(at, std::string::npos) << label;
    if (at == std::string::npos) return {0, 0, 0};
    ++at;
  }
  const auto number = static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n')) + 1;
  return {number, at, text.find("\r\n", at)};
}

// The discount rate and the four escalation rates are fractions a year, above -1 (where the
// present worth is undefined) and at most 1, to the tool and to the engine alike, in an
// inch-pound and an SI project: a rate typed as a percent, -1 and one past 1 are refused naming
// the line and the value as typed; one within runs, but for a discount rate far below an
// escalation of the cost analysis (the samples' 0.02 and 0.03 over 25 years), whose present
// worth the cost analysis does not hold: it is refused naming the lines and values as typed.
TEST_F(PrepareRun, a_rate_is_a_fraction_above_minus_1_and_at_most_1_to_the_tool_and_the_engine) {
  const fs::path base = MakeBase("base");
  const fs::path project = root / "rates.inp";
  const struct {
    const char* label;
    const char* name;
    bool discounted;  // an escalation of the cost analysis
  } rates[] = {{"Disc.Rate ", "discount rate", false},
               {"Cost Esc. ", "cost escalation", true},
               {"Elec.Esc. ", "electricity escalation", true},
               {"Gas  Esc. ", "gas escalation", true},
               {"WaterEsc. ", "water escalation", false}};
  const struct {
    const char* typed;
    bool taken;
  } values[] = {{"-1", false}, {"1.01", false}, {"70", false},  {"-100", false},
                {"0.07", true}, {"1", true},     {"-0.99", true}, {"-0.5", true}};
  for (const char* sample : {"SampleProject.inp", "SampleSchool.inp"}) {
    const std::string sound = Slurp(base / "sample" / sample);
    // The run files of an error check, whose project file the engine is then given by hand.
    const Ended check = Tool(root, {base.string(), (base / "sample" / sample).string(), "--run-type", "1", "--run"});
    ASSERT_EQ(check.status, 0) << check.err;
    const std::string soundRun = Slurp(base / files::kTempDir / files::kRunInput);
    for (const auto& rate : rates) {
      const LabelledLine line = LineOf(sound, rate.label);
      const LabelledLine runLine = LineOf(soundRun, rate.label);
      const std::string no = std::to_string(line.number);
      for (const auto& v : values) {
        SCOPED_TRACE(std::string(sample) + ": " + rate.label + v.typed);
        const std::string typed = rate.label + std::string(v.typed);
        Spit(project, std::string(sound).replace(line.begin, line.end - line.begin, typed));
        const Ended tool = Tool(root, {base.string(), project.string()});
        const std::string run = std::string(soundRun).replace(runLine.begin, runLine.end - runLine.begin, typed);
        // The discount rate far below the samples' escalations, or an escalation far above
        // their discount rate: the cost escalation with the first, the escalation itself with
        // the second.
        const bool discountBelow = std::string(rate.label) == "Disc.Rate " && v.typed[0] == '-';
        const bool escalationAbove = rate.discounted && std::string(v.typed) == "1";
        if (v.taken && (discountBelow || escalationAbove)) {
          const LabelledLine life = LineOf(sound, "Econ.Life "), disc = LineOf(sound, "Disc.Rate ");
          const LabelledLine esc = LineOf(sound, discountBelow ? "Cost Esc. " : rate.label);
          const std::string discTyped = discountBelow ? v.typed : "0.07";
          const std::string escTyped = discountBelow ? "0.03" : v.typed;
          const std::string escName = discountBelow ? "cost escalation" : rate.name;
          EXPECT_EQ(tool.status, kFileFault);
          EXPECT_TRUE(Holds(tool.err, "KAL-VANO is unable to open your input file: the discount rate on line " +
                                          std::to_string(disc.number) + ", \"" + discTyped + "\", with the " +
                                          escName + " on line " + std::to_string(esc.number) + ", \"" + escTyped +
                                          "\", over the economic life on line " + std::to_string(life.number) +
                                          ", \"25\", would make a cost of $1 a year worth more than $1000 today, "
                                          "more than the cost analysis holds.  "))
              << tool.err;
          const LabelledLine runDisc = LineOf(run, "Disc.Rate "), runLife = LineOf(run, "Econ.Life ");
          const LabelledLine runEsc = LineOf(run, discountBelow ? "Cost Esc. " : rate.label);
          const std::string runNo = std::to_string(runDisc.number);
          ExpectEngineRefuses(
              base, run,
              "LINE" + std::string(7 - runNo.size(), ' ') + runNo +
                  " OF THE PROJECT FILE: A DISCOUNT RATE KEEPING THE PRESENT WORTH OF $1 A YEAR OVER THE LIFE AT "
                  "MOST $1000 EXPECTED, FOUND \"" +
                  run.substr(runDisc.begin, runDisc.end - runDisc.begin) + "\" WITH \"" +
                  run.substr(runEsc.begin, runEsc.end - runEsc.begin) + "\" (LINE " + std::to_string(runEsc.number) +
                  ") OVER \"" + run.substr(runLife.begin, runLife.end - runLife.begin) + "\" (LINE " +
                  std::to_string(runLife.number) + ").");
          continue;
        }
        if (v.taken) {
          EXPECT_EQ(tool.status, 0) << tool.err;
          Spit(base / files::kTempDir / files::kRunInput, run);
          EXPECT_EQ(Engine(base).status, 0);
          continue;
        }
        EXPECT_EQ(tool.status, kFileFault);
        EXPECT_TRUE(Holds(tool.err, "KAL-VANO is unable to open your input file: the " + std::string(rate.name) +
                                        " on line " + no + " is " + v.typed +
                                        ", outside its range above -1 and at most 1 (a fraction a year).  "))
            << tool.err;
        const std::string runNo = std::to_string(runLine.number);
        ExpectEngineRefuses(base, run,
                            "LINE" + std::string(7 - runNo.size(), ' ') + runNo +
                                " OF THE PROJECT FILE: A FRACTION A YEAR ABOVE -1 AND AT MOST 1 EXPECTED, FOUND \"" +
                                typed + "\".");
      }
    }
    // A rate near -1 runs the whole year through to its life-cycle costs.
    Spit(project, std::string(sound).replace(LineOf(sound, "Cost Esc. ").begin, 14, "Cost Esc. -0.99"));
    const Ended whole = Tool(root, {base.string(), project.string(), "--run"});
    EXPECT_EQ(whole.status, 0) << whole.err;
  }
}

// A type's I.D. that is not one whole number is refused by the tool, naming the type's line and
// the I.D. as typed, in either project, and the run files hold every type the project holds.
// A surface whose wall type no type bears stops the run at the set-up: its error is in the log
// that the tool names, which counts it, and the tool quotes it.
TEST_F(PrepareRun, a_type_id_that_is_no_whole_number_is_refused_and_a_missing_type_is_quoted_from_the_log) {
  const fs::path base = MakeBase("base");
  const fs::path project = root / "types.inp";
  const fs::path log = base / files::kTempDir / files::kMonitorLog;
  for (const char* sample : {"SampleProject.inp", "SampleSchool.inp"}) {
    SCOPED_TRACE(sample);
    const std::string sound = Slurp(base / "sample" / sample);
    ASSERT_EQ(Tool(root, {base.string(), (base / "sample" / sample).string()}).status, 0);
    const std::string run = Slurp(base / files::kTempDir / files::kRunInput);
    const auto count = [](const std::string& text) {
      std::size_t n = 0;
      for (std::size_t at = 0; (at = text.find("\nID. #     ", at)) != std::string::npos; ++at) ++n;
      return n;
    };
    EXPECT_EQ(count(run), count(sound));
    const std::size_t walls = count(sound.substr(0, sound.find("WINDOW PROPERTIES")));
    for (const int nth : {1, static_cast<int>(walls) + 1}) {
      const LabelledLine id = LineOf(sound, "ID. #     ", nth);
      const std::string kind = nth == 1 ? "wall type" : "window type";
      for (const char* typed : {".", "1.2.3", "0"}) {
        SCOPED_TRACE(kind + " " + typed);
        Spit(project, std::string(sound).replace(id.begin, id.end - id.begin, std::string("ID. #     ") + typed));
        const std::string why = std::string(typed) == "0" ? " is outside the I.D.s 1 to 26 that a project file holds."
                                                          : " is not one whole number.";
        ExpectProjectRefused(base, project,
                             "the I.D. of the " + kind + " on line " + std::to_string(id.number) + " (\"" + typed +
                                 "\")" + why);
      }
    }
    // The first surface on a wall type that none of the project's types bears.
    const LabelledLine surface = LineOf(sound, "Wall ID.  ");
    Spit(project, std::string(sound).replace(surface.begin, surface.end - surface.begin, "Wall ID.   25"));
    const Ended tool = Tool(root, {base.string(), project.string(), "--run-type", "1", "--run"});
    EXPECT_EQ(tool.status, 1);
    const std::string error = "** ERROR **   IN" + std::string(5 - std::to_string(walls).size(), ' ') +
                              std::to_string(walls) + " ASSEMBLIES WALL I.D.   25 CANNOT BE FOUND.";
    EXPECT_TRUE(Holds(tool.err, "; its log is " + Named(log) + "\nkalvano-prepare-run: the first error in its log: " +
                                    error + "\n"))
        << tool.err;
    const std::string logged = Slurp(log);
    EXPECT_TRUE(Holds(logged, error)) << logged;
    EXPECT_TRUE(Holds(logged, "      1 ERRORS EXIST IN INPUT DATA.")) << logged;
  }
}

// The present worth of the cost analysis over the longest economic life (100 years), at the
// bounds of the rates that hold it: with the escalations at 0 the lowest discount rate is
// -0.0352, and with the escalations at 1 the lowest is 0.9295. At each bound the whole year runs
// to a present worth printed whole, above the first cost; just past it the tool refuses the
// project naming the lines and values as typed, and the engine counts an input error on the
// discount rate's line.
TEST_F(PrepareRun, a_present_worth_over_the_longest_life_is_printed_whole_or_the_rates_are_refused) {
  const fs::path base = MakeBase("base");
  const fs::path project = root / "worth.inp";
  const fs::path temp = base / files::kTempDir;
  const std::string sound = Slurp(base / "sample" / "SampleProject.inp");
  const auto with = [&](const std::string& escalation, const std::string& discount) {
    std::string edited = sound;
    for (const auto& [label, value] : std::initializer_list<std::pair<std::string, std::string>>{
             {"Econ.Life ", "100"}, {"Disc.Rate ", discount}, {"Cost Esc. ", escalation},
             {"Elec.Esc. ", escalation}, {"Gas  Esc. ", escalation}}) {
      const LabelledLine line = LineOf(edited, label);
      edited.replace(line.begin, line.end - line.begin, label + value);
    }
    return edited;
  };
  // An amount of the cost analysis: the number in columns 31 to 40 of its line.
  const auto amount = [](const std::string& report, const std::string& label) {
    const std::size_t at = report.find(label);
    EXPECT_NE(at, std::string::npos) << label;
    const std::string field = report.substr(report.find_last_of('\n', at) + 31, 10);
    EXPECT_EQ(field.find('*'), std::string::npos) << field;
    return std::stod(field);
  };
  const struct {
    const char* escalation;
    const char* held;    // the lowest discount rate that holds the present worth
    const char* beyond;  // the next one below it
  } bounds[] = {{"0", "-0.0352", "-0.0353"}, {"1", "0.9295", "0.9294"}};
  for (const auto& b : bounds) {
    SCOPED_TRACE(std::string("escalations ") + b.escalation);
    Spit(project, with(b.escalation, b.held));
    const Ended tool = Tool(root, {base.string(), project.string(), "--run"});
    ASSERT_EQ(tool.status, 0) << tool.err;
    const std::string report = Slurp(temp / files::kEngineReport);
    const double first = amount(report, "TOTAL 1ST COST"), om = amount(report, "TOTAL PW OF O & M");
    EXPECT_GT(om, 0);
    EXPECT_NEAR(amount(report, "TOTAL PRESENT WORTH"), first + om, 1);
    const std::string run = Slurp(temp / files::kRunInput);

    const std::string past = with(b.escalation, b.beyond);
    Spit(project, past);
    ExpectProjectRefused(base, project,
                         "the discount rate on line " + std::to_string(LineOf(past, "Disc.Rate ").number) + ", \"" +
                             b.beyond + "\", with the cost escalation on line " +
                             std::to_string(LineOf(past, "Cost Esc. ").number) + ", \"" + b.escalation +
                             "\", over the economic life on line " + std::to_string(LineOf(past, "Econ.Life ").number) +
                             ", \"100\", would make a cost of $1 a year worth more than $1000 today, more than the "
                             "cost analysis holds.");
    const LabelledLine disc = LineOf(run, "Disc.Rate ");
    const std::string refused = std::string(run).replace(disc.begin, disc.end - disc.begin,
                                                         std::string("Disc.Rate ") + b.beyond);
    const std::string no = std::to_string(disc.number);
    ExpectEngineRefuses(base, refused,
                        "LINE" + std::string(7 - no.size(), ' ') + no +
                            " OF THE PROJECT FILE: A DISCOUNT RATE KEEPING THE PRESENT WORTH OF $1 A YEAR OVER THE "
                            "LIFE AT MOST $1000 EXPECTED, FOUND \"Disc.Rate " + b.beyond + "\" WITH \"Cost Esc. " +
                            b.escalation + "\" (LINE " + std::to_string(LineOf(run, "Cost Esc. ").number) +
                            ") OVER \"Econ.Life 100\" (LINE " + std::to_string(LineOf(run, "Econ.Life ").number) +
                            ").");
  }
}

// A value that the readers take but the run cannot: the tool refuses it with status 10 naming
// its line and the value as typed, or the engine stops with status 1 on an input error that
// names them, which the tool quotes whole. Either way a log of the engine ends with the count
// of its errors.
TEST_F(PrepareRun, a_room_height_type_or_profile_number_the_run_cannot_take_is_refused_naming_its_line_and_value) {
  const fs::path base = MakeBase("base");
  const fs::path project = root / "named.inp";
  const fs::path log = base / files::kTempDir / files::kMonitorLog;
  const std::string sound = Slurp(base / "sample" / "SampleProject.inp");
  std::string list;  // the occupancy profile numbers, as the engine lists them
  for (int j = 1; j <= 20; ++j) list += j == 1 ? " 24" : j == 2 ? " 99" : "  0";  // 99 ends the list
  const struct {
    const char* from;  // a line of the sample, whole
    const char* to;    // the same line mistyped
    int status;
    std::string said;  // what the tool says (status 10), or the error it quotes from the log
  } rows[] = {
      {"Room Height : 10", "Room Height : 0", 1,
       "** ERROR ** LINE    410 OF THE PROJECT FILE: A ROOM HEIGHT ABOVE 0 FOR ZONE  11 EXPECTED, FOUND "
       "\"Room Height : 0\"."},
      {"Room Height : 10", "Room Height : ", 1,
       "** ERROR ** LINE    410 OF THE PROJECT FILE: A ROOM HEIGHT ABOVE 0 FOR ZONE  11 EXPECTED, FOUND "
       "\"Room Height : \"."},
      {"ID. #      1", "ID. #      1000", kFileFault,
       "the I.D. of the wall type on line 41 (\"1000\") is outside the I.D.s 1 to 26 that a project file holds."},
      {"ID. #      1", "ID. #      -1", kFileFault,
       "the I.D. of the wall type on line 41 (\"-1\") is outside the I.D.s 1 to 26 that a project file holds."},
      {"ID. #      1", "ID. #      1e400", kFileFault,
       "the I.D. of the wall type on line 41 (\"1e400\") is not one whole number."},
      {" 24", " 24000", kFileFault,
       "the occupancy profile number on line 172, \"24000\", is outside the profile numbers 0 to 50 that a "
       "project file holds."},
      {"Occ. Prof 24", "Occ. Prof 24000", 1,
       "** ERROR **  PROFILE NO.24000 IN ZONE  11 IS NOT AMONG THE LIST OF PROFILE NUMBERS, WHICH ARE: " +
           list.substr(list.find_first_not_of(' '))},
      {"Win. Area  .3 ", "Win. Area  500", 1,
       "** ERROR **  WALL NO.   1 OF ZONE  11 IS SMALLER THAN THE WINDOW AREA ON SAME WALL."},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.to);
    const LabelledLine line = LineOf(sound, r.from);
    ASSERT_EQ(sound.substr(line.begin, line.end - line.begin), r.from);
    Spit(project, std::string(sound).replace(line.begin, line.end - line.begin, r.to));
    if (r.status == kFileFault) {
      ExpectProjectRefused(base, project, r.said);
      continue;
    }
    const Ended tool = Tool(root, {base.string(), project.string(), "--run"});
    EXPECT_EQ(tool.status, r.status) << tool.err;
    EXPECT_TRUE(Holds(tool.err, "\nkalvano-prepare-run: the first error in its log: " + r.said + "\n")) << tool.err;
    const std::string logged = Slurp(log);
    EXPECT_TRUE(logged.ends_with(" ERRORS EXIST IN INPUT DATA.\r\n\r\n")) << logged;
  }
}

}  // namespace
