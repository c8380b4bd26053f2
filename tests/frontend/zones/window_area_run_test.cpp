// A window area of 1 or less is a fraction of its wall to every reader and the engine. A window
// meant as such an area, typed in the zone window, runs as that area: the project saved, then
// run through the built kalvano-prepare-run (--run) and kvan64 in a copy of the build's base
// folder, gives the results of the same window written by hand as the fraction of its wall that
// gives it, not those of the value read as a fraction. (The converting writers' road is the
// tool's test, tests/tools.)
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "frontend/model/file_error.h"
#include "frontend/model/project_file.h"
#include "frontend/model/project_model.h"
#include "frontend/zones/zonecore.h"
#include "common/runfiles.h"
#include "shell_test_support.h"
#include "tests/base_copy.h"

namespace kalvano::zones {
namespace {

namespace fs = std::filesystem;
using shell::MsgAnswer;
using shell::test::ScriptedBoxes;

const fs::path kTool = KALVANO_PREPARE_RUN_PROGRAM;
const fs::path kBuildBase = KALVANO_BASE_DIR;

using kalvano::test::Slurp;
using kalvano::test::Spit;

// `text` with its first occurrence of `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// What a run gives: the report's site energy line and its total present worth line.
struct Results {
  int status = -1;
  std::string site, worth;
  bool operator==(const Results&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Results& r) {
  return out << "status " << r.status << "\n" << r.site << "\n" << r.worth;
}

// The line of `report` that begins with `head` (blanks before it skipped).
std::string LineOf(const std::string& report, const std::string& head) {
  for (std::size_t at = 0; at < report.size();) {
    std::size_t end = report.find('\n', at);
    if (end == std::string::npos) end = report.size();
    std::string line = report.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t first = line.find_first_not_of(' ');
    if (first != std::string::npos && line.compare(first, head.size(), head) == 0) return line;
    at = end + 1;
  }
  return "<no " + head + ">";
}

// The zone window's first zone (11 in the samples), its first surface row's wall and window
// area typed as `wall` (when not empty) and `window`, OK answered `answer`, then OK again.
void TypeFirstWindow(model::ProjectModel& m, const std::string& wall, const std::string& window,
                     MsgAnswer answer) {
  ScriptedBoxes boxes;
  ASSERT_TRUE(OpenZone(m, 1, boxes));
  // As the window opens: the areas that the project holds are not asked about.
  OkState state;
  state.answeredAreas = m.ZoneEdit.RowWinArea;
  ZoneFormTexts form;
  for (int i = 1; i <= model::kZoneFields; ++i) form.zone[i] = m.ZoneData[1][i];
  form.natvent = m.ZoneNatVent[1];
  form.dayt = m.ZoneDaylight[1];
  form.econcycle = m.ZoneEconCycle[1];
  if (!wall.empty()) m.ZoneEdit.RowWallArea[1] = wall;
  m.ZoneEdit.RowWinArea[1] = window;
  boxes.answers = {answer};
  for (int ok = 0; ok < 2 && !OkeyClick(m, form, state, boxes).stored; ++ok) {
  }
  EXPECT_EQ(m.ZoneLoaded[1], 1);
  ASSERT_GE(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked[0].text, kFractionQuestion);
}

class WindowAreaRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("winarea_" + std::to_string(::getpid()));
    fs::remove_all(root);
    base = root / "base";
    kalvano::test::CopyBase(kBuildBase, base);
  }
  void TearDown() override { fs::remove_all(root); }

  std::string Sample(const char* name) const { return Slurp(base / "sample" / name); }

  // The results of `text` run as the project `name` through the tool with --run.
  Results Run(const std::string& name, const std::string& text) const {
    const fs::path project = root / name;
    Spit(project, text);
    return RunFile(project);
  }
  Results RunFile(const fs::path& project) const {
    const std::string command = "'" + kTool.string() + "' '" + base.string() + "' '" + project.string() +
                                "' 2026 --run >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    Results r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    const std::string report = Slurp(base / files::kTempDir / files::kEngineReport);
    r.site = LineOf(report, "Site ");
    r.worth = LineOf(report, "TOTAL PRESENT WORTH");
    return r;
  }
  // `text`, an SI project, read as the project `name`, changed by `change`, saved as `saved`.
  fs::path Saved(const std::string& name, const std::string& text,
                 const std::function<void(model::ProjectModel&)>& change, const std::string& saved) const {
    Spit(root / name, text);
    model::ProjectModel m;
    m.AppDir = base.string();
    try {
      model::ReadInputFile(m, (root / name).string());
      change(m);
      model::WriteProjectFile(m, (root / saved).string(), "SI", model::BodyWriter::AsHeld);
    } catch (const model::FileError& e) {
      ADD_FAILURE() << e.message();
    }
    return root / saved;
  }

  fs::path root, base;
};

// In the SI school, the first window of zone 11 is on a wall of 105 m2. A window of 1 m2 or of
// 0.81 m2 answered "No" runs as the fraction of the wall typed by hand; a fraction answered
// "Yes" whose area is 1 or less runs as that fraction, not as its area read as a fraction again.
TEST_F(WindowAreaRuns, a_window_typed_in_the_zone_window_runs_as_the_area_meant) {
  const std::string school = Sample("SampleSchool.inp");
  const std::string first = "Win. Area  .3 ";
  const struct {
    const char* wall;
    const char* typed;
    MsgAnswer answer;
    const char* meant;     // the window as the fraction of its wall that gives it
    const char* misread;   // the value typed, read as a fraction
  } cases[] = {
      {"", "1", MsgAnswer::No, "Win. Area  .0095238 ", "Win. Area  1 "},
      {"", ".81", MsgAnswer::No, "Win. Area  .0077143 ", "Win. Area  .81 "},
      {"1.5", ".5", MsgAnswer::Yes, "Win. Area  .5 ", "Win. Area  .75 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.answer == MsgAnswer::Yes ? " Yes" : " No"));
    const std::string sized = *c.wall ? Replaced(school, "Wall Area  105 ", std::string("Wall Area  ") + c.wall + " ")
                                      : school;
    const fs::path saved = Saved(
        "school.inp", school, [&](model::ProjectModel& m) { TypeFirstWindow(m, c.wall, c.typed, c.answer); },
        "typed.inp");
    const Results typed = RunFile(saved);
    const Results meant = Run("meant.inp", Replaced(sized, first, c.meant));
    const Results misread = Run("misread.inp", Replaced(sized, first, c.misread));
    EXPECT_EQ(typed.status, 0);
    EXPECT_EQ(meant.status, 0);
    EXPECT_EQ(typed, meant);
    EXPECT_NE(typed.site, misread.site);
  }
}

}  // namespace
}  // namespace kalvano::zones
