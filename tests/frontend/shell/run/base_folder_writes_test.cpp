// Every write of the front-end by its base folder's name, with the base folder moved away while
// the front-end works and a copy of it put at its name (where a second front-end may start):
// Exit's OK and No, New Project, the new project's blank sketch, a recorded-weather pick, View
// Output's retrieve and Review Results. Each is refused with one box naming the folder, and
// neither folder, nor the user's project, changes. Review Results goes on once the folder is
// put back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "frontend/model/helpers.h"
#include "frontend/reports/inputecho.h"
#include "frontend/runprep/baselock.h"
#include "frontend/shell/mainmenu.h"
#include "frontend/shell/menucore.h"
#include "frontend/shell/openers.h"
#include "frontend/shell/filepicker.h"
#include "frontend/shell/run/runsim.h"
#include "frontend/shell/run/saveoutput.h"
#include "frontend/shell/saveinput.h"
#include "frontend/shell/session.h"
#include "frontend/shell/run/viewoutput.h"
#include "frontend/shell/warning.h"
#include "frontend/weather/selectweth.h"
#include "processes.h"
#include "common/runfiles.h"
#include "shell_test_support.h"
#include "tests/folder_listing.h"

namespace kalvano::shell {

using runprep::BaseFolderHold;

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> Listing(const fs::path& folder) {
  return kalvano::test::FolderListing(folder, kalvano::test::ListTimes::Yes);
}

class MovedBaseFolder : public test::ShellTest {
 protected:
  void SetUp() override {
    test::ShellTest::SetUp();
    test::InstallRealEngine(base);
    folder = fs::canonical(base.dir());
    hold.emplace(folder.string());
    ASSERT_TRUE(hold->Held());
    model::ProjectModel& m = test::RunnableSample(base, "SampleProject.inp");
    SetInputEchoWriter([](model::ProjectModel& model) { reports::WriteInputEcho(model, Messages()); });
    m.AppDir = folder.string();
    // The user's project, in a folder of its own, open as retrieved.
    fs::create_directories(scratch.path("work"));
    project = scratch.path("work/proj.inp");
    fs::copy_file(std::string(KALVANO_SOURCE_DIR) + "/data/sample/SampleProject.inp", project);
    m.ProjectFile = m.LastProjectFile = project.string();
    m.ProjectLoaded = 1;
    m.InputSaved = 1;
  }
  void TearDown() override {
    test::StopRunWindowEngine();
    PutBack();
    ClearWindowOpeners();
    test::ShellTest::TearDown();
    hold.reset();
  }

  // The base folder moved away, a copy of it at its name unless `copy` is false; what both
  // hold, and the project, kept.
  void MoveAway(bool copy = true) {
    fs::rename(folder, moved());
    if (copy) fs::copy(moved(), folder, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    movedBefore = Listing(moved());
    copyBefore = Listing(folder);
    projectBefore = Listing(scratch.path("work"));
    boxes.asked.clear();
  }
  void PutBack() {
    if (!fs::exists(moved())) return;
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::rename(moved(), folder, ec);
  }
  fs::path moved() const { return scratch.path("moved"); }
  std::string Refusal() const { return std::string(model::kBaseFolderMovedMessage) + "\n\n" + folder.string(); }
  void ExpectNothingChanged() const {
    EXPECT_EQ(Listing(moved()), movedBefore);
    EXPECT_EQ(Listing(folder), copyBefore);
    EXPECT_EQ(Listing(scratch.path("work")), projectBefore);
  }
  // The texts of the boxes shown.
  std::vector<std::string> Told() const {
    std::vector<std::string> told;
    for (const auto& a : boxes.asked) told.push_back(a.text);
    return told;
  }

  fs::path folder;
  std::optional<BaseFolderHold> hold;
  test::BaseFolder scratch;
  fs::path project;
  std::map<std::string, std::string> movedBefore, copyBefore, projectBefore;
};

TEST_F(MovedBaseFolder, exit_ok_and_no_new_project_and_its_sketch_write_and_remove_nothing) {
  model::ProjectModel& m = Model();
  // The sketch was opened: New Project removes its lists, Exit the zone files.
  m.SketchOpenCount = 1;
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<int> ends;  // the program's end requested
    bool asks = false;      // asks first
  };
  const Case cases[] = {
      {"Exit, OK", [] { ExitDialog().okey_Click(); }, {}},
      {"Exit, No", [] { ExitDialog().Command1_Click(); }, {0}},
      {"New Project",
       [this] {
         boxes.answers.push_back(MsgAnswer::Yes);
         MainMenu().newitem_Click();
       },
       {},
       true},
      {"a new project's sketch",
       [&m] {
         m.ProjectLoaded = 0;
         m.SketchOpenCount = 0;
         MainMenu().buildingsketch_Click();
       },
       {}},
  };
  MoveAway();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.asked.clear();
    endRequests.clear();
    c.act();
    std::vector<std::string> told{Refusal()};
    if (c.asks) told.insert(told.begin(), std::string(kNewProjectQuestion));
    EXPECT_EQ(Told(), told);
    EXPECT_EQ(endRequests, c.ends);
    ExpectNothingChanged();
  }
  // New Project was refused: the project stays open.
  EXPECT_EQ(m.ProjectFile, project.string());
}

TEST_F(MovedBaseFolder, a_recorded_weather_pick_and_view_outputs_retrieve_write_nothing) {
  model::ProjectModel& m = Model();
  fs::create_directories(scratch.path("wx"));
  std::string records;
  for (int i = 1; i <= 30; ++i) records += "12301 line " + std::to_string(i) + "\r\n";
  scratch.write("wx/site.tm2", records);
  scratch.write("work/proj.ot1", "a saved output\r\n");
  MoveAway();
  projectBefore = Listing(scratch.path("work"));

  weather::OpenSelectWeather();
  weather::selectweth& w = *weather::SelectWeatherWindow();
  boxes.asked.clear();
  w.Picker()->SetFolder(scratch.path("wx").string());
  w.fileformat(0)->setChecked(true);
  w.Text1()->setText("site.tm2");
  w.OK_Click();
  EXPECT_EQ(Told(), std::vector<std::string>{Refusal()});
  EXPECT_EQ(m.WeatherFileChosen, 0);
  delete weather::SelectWeatherWindow();

  m.ViewChoice = 12;
  const RestoreOutcome out = RestoreSavedOutput(m, scratch.path("work").string(), "proj.ot1");
  EXPECT_EQ(out.status, RestoreOutcome::kFailed);
  ASSERT_TRUE(out.error.has_value());
  EXPECT_EQ(model::FileErrorBoxText(*out.error), Refusal());
  ExpectNothingChanged();
}

TEST_F(MovedBaseFolder, review_results_waits_for_the_base_folder_to_be_put_back) {
  model::ProjectModel& m = Model();
  MainMenu().runenergy_Click(3);
  ASSERT_TRUE(RunWindowLoaded());
  runsim& w = RunWindow();
  QTest::mouseClick(w.Command1(), Qt::LeftButton);
  ASSERT_TRUE(test::WaitFor([&w] { return !w.IsEngineRunning(); }));
  QTest::qWait(50);
  ASSERT_TRUE(w.Command3()->isEnabled());
  MoveAway();

  QTest::mouseClick(w.Command3(), Qt::LeftButton);
  EXPECT_EQ(Told(), std::vector<std::string>{Refusal()});
  EXPECT_EQ(m.ResultsExist, 0);
  EXPECT_TRUE(w.Command3()->isEnabled());
  ExpectNothingChanged();

  // Put back, the run's results are reviewed.
  PutBack();
  boxes.asked.clear();
  QTest::mouseClick(w.Command3(), Qt::LeftButton);
  EXPECT_EQ(m.ResultsExist, 1);
  EXPECT_TRUE(boxes.asked.empty()) << boxes.asked.front().text;
}

// With nothing at the base folder's name, the save dialogs that open on a folder of it tell the
// base folder's error once, however often they are activated again, and open in the user's home
// folder; a save from there is refused the same way, writing nothing.
TEST_F(MovedBaseFolder, with_nothing_at_its_name_the_save_dialogs_tell_it_once_and_open_at_home) {
  const fs::path home = scratch.path("home");
  fs::create_directories(home);
  const char* const earlierHome = std::getenv("HOME");
  const std::string keptHome = earlierHome != nullptr ? earlierHome : "";
  ::setenv("HOME", home.c_str(), 1);
  struct RestoreHome {
    std::string home;
    ~RestoreHome() { ::setenv("HOME", home.c_str(), 1); }
  } restoreHome{keptHome};
  // The project's folder gone first: told once, the dialog goes on in the base folder.
  LastFolders().retrieve = scratch.path("gone").string();
  saveinputform& dialog = SaveDialog();
  ShowModeless(&dialog);
  auto activate = [&dialog] {
    for (int i = 0; i < 3; ++i) {
      QEvent event(QEvent::WindowActivate);
      QApplication::sendEvent(&dialog, &event);
    }
  };
  activate();
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked[0].title, model::FileErrorTitle(model::kErrPathNotFound));
  EXPECT_EQ(dialog.Picker()->Folder(), folder.string());
  // Then the base folder: told once too, and the folder told before is not told again.
  MoveAway(false);
  activate();
  EXPECT_EQ(Told(), std::vector<std::string>{Refusal()});
  EXPECT_EQ(dialog.Picker()->Folder(), home.string());
  QTest::mouseClick(dialog.okbutton(), Qt::LeftButton);
  EXPECT_EQ(Told(), (std::vector<std::string>{Refusal(), Refusal()}));
  EXPECT_TRUE(fs::is_empty(home));

  boxes.asked.clear();
  LastFolders().retrieve = (folder / "work").string();
  SaveOutputDialog().Open({}, "*.ot*", false);
  EXPECT_EQ(Told(), std::vector<std::string>{Refusal()});
  EXPECT_EQ(SaveOutputDialog().Picker()->Folder(), home.string());
  ExpectNothingChanged();
}

}  // namespace
}  // namespace kalvano::shell
