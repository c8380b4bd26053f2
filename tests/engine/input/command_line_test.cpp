// The built program started by hand: outside a run folder, before the run files are written,
// with --help, or with an argument it does not take. It says so on one line, and a folder
// without run options gets its log and nothing else.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

#include "../core/testutil.h"
#include "engine/input/kvan64main.h"
#include "common/runfiles.h"
#include "common/runlock.h"

namespace {

using namespace kvtest;
namespace files = kalvano::files;

const std::string kMissingLine =
    "kvan64: the run options file tavik$.tmp is missing in this folder. " + std::string(kv::kUsage) + "\n";
constexpr std::string_view kMissingLog = "   ** ERROR ** RUN OPTIONS FILE tavik$.tmp IS MISSING.\r\n";

std::set<std::string> namesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// An empty folder, as the checkout or a home folder is to the engine.
struct EmptyFolder {
  fs::path dir = freshDir("cli-empty");
  EmptyFolder() = default;
  EmptyFolder(const EmptyFolder&) = delete;
  EmptyFolder& operator=(const EmptyFolder&) = delete;
  ~EmptyFolder() { fs::remove_all(dir); }
};

TEST(Kvan64CommandLine, an_empty_folder_gets_one_line_and_only_the_log) {
  EmptyFolder f;
  const ProgramRun run = runProgramIn(f.dir);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, kMissingLine);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(namesIn(f.dir), std::set<std::string>{std::string(files::kMonitorLog)});
  EXPECT_EQ(slurp(f.dir / std::string(files::kMonitorLog)), kMissingLog);
}

// A folder without run options, a run folder before its run files are written or any other
// folder, keeps every file it holds, those named as the engine's outputs too (they may be the
// only copy of an earlier run's reports): the log alone is replaced, saying why, and no lock
// file or other output is made.
TEST(Kvan64CommandLine, a_folder_without_run_options_keeps_every_file_but_the_log) {
  const std::string_view earlierOutputs[] = {
      files::kEngineReport,  files::kWeatherListing, files::kComfortReport, files::kHourlyEnergy,
      files::kHourlyTemps,   files::kHourlyWeather,  files::kWeatherSummary, files::kDebugTrace,
  };
  for (const bool runFolder : {true, false}) {
    SCOPED_TRACE(runFolder ? "a run folder" : "another folder");
    RunBase b("cli-nooptions", runOptionsText(3));
    fs::remove(b.temp / std::string(files::kRunOptions));
    const fs::path dir = runFolder ? b.temp : b.root / "reports";
    fs::create_directories(dir);
    for (std::string_view name : earlierOutputs) spit(dir / std::string(name), "EARLIER RUN " + std::string(name));
    spit(dir / std::string(files::kMonitorLog), "EARLIER RUN\r\n");
    auto expected = folderState(dir);
    const ProgramRun run = runProgramIn(dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, kMissingLine);
    const std::string log(files::kMonitorLog);
    expected.erase(log);
    auto after = folderState(dir);
    EXPECT_EQ(after[log].first, kMissingLog);
    after.erase(log);
    EXPECT_EQ(after, expected);
  }
}

// What goes by the run options' name but is no file (a folder, a named pipe, a link to one)
// is no run options either: the folder keeps every earlier output, and the log and standard
// error say what stands there.
TEST(Kvan64CommandLine, run_options_that_are_no_file_leave_every_earlier_output) {
  const struct {
    const char* what;
    void (*make)(const fs::path& at);
    const char* kind;
    const char* logged;  // as the log says it
  } cases[] = {
      {"a folder", [](const fs::path& at) { fs::create_directory(at); }, "a folder", "A FOLDER"},
      {"a named pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, "a named pipe",
       "A NAMED PIPE"},
      {"a link to a folder",
       [](const fs::path& at) {
         fs::create_directory(at.parent_path() / "elsewhere");
         fs::create_directory_symlink("elsewhere", at);
       },
       "a symbolic link", "A SYMBOLIC LINK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RunBase b("cli-notafile", runOptionsText(3));
    const fs::path options = b.temp / std::string(files::kRunOptions);
    fs::remove(options);
    c.make(options);
    spit(b.temp / std::string(files::kEngineReport), "EARLIER RUN");
    std::set<std::string> names = namesIn(b.temp);
    names.insert(std::string(files::kMonitorLog));
    const ProgramRun run = runProgramIn(b.temp);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kvan64: the run options file tavik$.tmp in this folder is " + std::string(c.kind) +
                           ", not a file; remove it and write the run files again. " + std::string(kv::kUsage) +
                           "\n");
    EXPECT_EQ(slurp(b.temp / std::string(files::kMonitorLog)),
              "   ** ERROR ** RUN OPTIONS FILE tavik$.tmp IS " + std::string(c.logged) +
                  ", NOT A FILE; REMOVE IT AND WRITE THE RUN FILES AGAIN.\r\n");
    EXPECT_EQ(slurp(b.temp / std::string(files::kEngineReport)), "EARLIER RUN");
    EXPECT_EQ(namesIn(b.temp), names);
    EXPECT_EQ(fs::symlink_status(options).type(), c.kind == std::string("a folder") ? fs::file_type::directory
                                                  : c.kind == std::string("a named pipe") ? fs::file_type::fifo
                                                                                         : fs::file_type::symlink);
  }
}

// A folder where nothing can be made: the log cannot be written either, and standard error
// says both, the missing run options first.
TEST(Kvan64CommandLine, a_read_only_folder_without_run_options_ends_with_status_5) {
  EmptyFolder f;
  const fs::path dir = f.dir / "temp";
  fs::create_directory(dir);
  ProgramOptions asUser;
  asUser.program = handToUnprivileged(f.dir);
  asUser.unprivileged = true;
  if (asUser.program.empty()) GTEST_SKIP() << "running as root, and the folder cannot be given to the user nobody";
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  const ProgramRun run = runProgramIn(dir, asUser);
  fs::permissions(dir, fs::perms::owner_all);
  if (run.unprivilegedRefused) GTEST_SKIP() << "running as root, and the engine cannot run there as the user nobody";
  EXPECT_EQ(run.status, 5);
  EXPECT_EQ(run.err, kMissingLine + "kvan64: CANNOT CREATE monitor.txt: Permission denied\n");
  EXPECT_TRUE(fs::is_empty(dir));
}

// A run that holds the folder is left alone, run options or not, and lock file or not (it
// may have been removed while the run holds the folder): status 7, nothing touched.
TEST(Kvan64CommandLine, a_held_run_folder_without_run_options_is_left_alone) {
  for (const bool lockFileRemoved : {false, true}) {
    SCOPED_TRACE(lockFileRemoved ? "its lock file removed" : "its lock file there");
    RunBase b("cli-held", runOptionsText(3));
    fs::remove(b.temp / std::string(files::kRunOptions));
    spit(b.temp / std::string(files::kEngineReport), "EARLIER RUN\r\n");
    const std::string lockPath = (b.temp / std::string(files::kRunLock)).string();
    kalvano::runlock::Lock holder = kalvano::runlock::Take(lockPath);
    ASSERT_TRUE(holder.Held());
    if (lockFileRemoved) fs::remove(lockPath);
    const auto before = folderState(b.temp);
    const ProgramRun run = runProgramIn(b.temp);
    holder.Release();
    EXPECT_EQ(run.status, 7);
    EXPECT_EQ(folderState(b.temp), before);
  }
}

// --help prints the usage and runs nothing; any other argument is refused and runs nothing.
// Both in a folder ready for a run, which stays as it was.
TEST(Kvan64CommandLine, help_prints_the_usage_and_other_arguments_are_refused_touching_no_file) {
  const std::string usage = std::string(kv::kUsage) + "\n";
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out, err;
  } cases[] = {
      {{"--help"}, 0, usage, ""},
      {{"-h"}, 0, usage, ""},
      {{"--run"}, 1, "", "kvan64: it takes no arguments (\"--run\" was given); nothing was changed. " + usage},
      {{"tavik$.inp"}, 1, "", "kvan64: it takes no arguments (\"tavik$.inp\" was given); nothing was changed. " + usage},
      {{"--help", "x"}, 1, "", "kvan64: it takes no arguments (\"--help\" was given); nothing was changed. " + usage},
      {{""}, 1, "", "kvan64: it takes no arguments (\"\" was given); nothing was changed. " + usage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    RunBase b("cli-args", runOptionsText(1));
    spit(b.temp / std::string(files::kEngineReport), "EARLIER RUN\r\n");
    const auto before = folderState(b.temp);
    ProgramOptions o;
    o.args = c.args;
    const ProgramRun run = runProgramIn(b.temp, o);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(folderState(b.temp), before);
  }
  EmptyFolder f;
  ProgramOptions help;
  help.args = {"--help"};
  EXPECT_EQ(runProgramIn(f.dir, help).status, 0);
  EXPECT_TRUE(fs::is_empty(f.dir));
}

}  // namespace
