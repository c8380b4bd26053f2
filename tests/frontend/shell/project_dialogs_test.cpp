// The retrieve, sample and save dialogs: every installed sample, a damaged file, save and
// retrieve again, saving in the other unit system, and the save on the way out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "frontend/model/atomic_file.h"
#include "frontend/model/helpers.h"
#include "frontend/model/numtext.h"
#include "frontend/model/project_file.h"
#include "frontend/shell/exitcore.h"
#include "frontend/shell/filepicker.h"
#include "frontend/shell/mainmenu.h"
#include "frontend/shell/projectio.h"
#include "frontend/shell/retrieve.h"
#include "frontend/shell/saveinput.h"
#include "frontend/shell/run/saveoutput.h"
#include "frontend/shell/warning.h"
#include "shell_test_support.h"
#include "../model/whole_report_fixture.h"

namespace kalvano::shell {
namespace {

namespace fs = std::filesystem;
using M = MenuItem;

// The installed samples in the source tree. SetUp copies this folder into the base folder as
// "sample", and the sample dialog retrieves those copies.
const std::string kSampleDir = std::string(KALVANO_SOURCE_DIR) + "/data/sample";

// Only .inp files are taken, sorted by name, so the list can be compared element by element with
// the sample dialog's file list.
std::vector<std::string> InstalledSamples() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(kSampleDir)) {
    if (e.path().extension() == ".inp") names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The differences between two models in what a project file holds.
std::vector<std::string> ProjectDifferences(const model::ProjectModel& a,
                                            const model::ProjectModel& b) {
  // Collects the name of each listed field whose values differ, so an empty result means the
  // models agree on every field a project file holds. Fields outside the list, such as ProjectFile
  // or DemChgKw, are not compared and are checked apart where they matter.
  std::vector<std::string> d;
  // Uses == alone, so each field only needs equality, whatever its type.
  auto same = [&d](const std::string& what, const auto& x, const auto& y) {
    if (!(x == y)) d.push_back(what);
  };
  same("UnitSystem", a.UnitSystem, b.UnitSystem);
  same("WeatherSeed", a.WeatherSeed, b.WeatherSeed);
  same("WeeksPerMonth", a.WeeksPerMonth, b.WeeksPerMonth);
  same("ProjectData", a.ProjectData, b.ProjectData);
  same("WeatherBlock", a.WeatherBlock, b.WeatherBlock);
  same("DesTemps", a.DesTemps, b.DesTemps);
  same("EconData", a.EconData, b.EconData);
  same("DemChgSwitch", a.DemChgSwitch, b.DemChgSwitch);
  same("DemChgCount", a.DemChgCount, b.DemChgCount);
  same("WallId", a.WallId, b.WallId);
  same("WallU", a.WallU, b.WallU);
  same("WinId", a.WinId, b.WinId);
  same("WinShgc", a.WinShgc, b.WinShgc);
  same("OccProfile", a.OccProfile, b.OccProfile);
  same("TempProfile", a.TempProfile, b.TempProfile);
  same("ZoneCount", a.ZoneCount, b.ZoneCount);
  same("ZoneCode", a.ZoneCode, b.ZoneCode);
  same("ZoneData", a.ZoneData, b.ZoneData);
  same("ZonePeople", a.ZonePeople, b.ZonePeople);
  same("ZoneNatVent", a.ZoneNatVent, b.ZoneNatVent);
  same("SurfaceCount", a.SurfaceCount, b.SurfaceCount);
  same("SurfWallArea", a.SurfWallArea, b.SurfWallArea);
  same("SurfOrient", a.SurfOrient, b.SurfOrient);
  same("SurfWinArea", a.SurfWinArea, b.SurfWinArea);
  same("SurfShade", a.SurfShade, b.SurfShade);
  same("StepFlags", a.StepFlags, b.StepFlags);
  return d;
}

// Names the .zon files left in the base folder's temp folder; an empty set shows the zone files
// were removed.
std::set<std::string> ZoneFiles(const test::BaseFolder& base) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(base.path("temp"))) {
    if (e.path().extension() == ".zon") names.insert(e.path().filename().string());
  }
  return names;
}

class ProjectDialogs : public test::ShellTest {
 protected:
  // SetUp copies the samples into the base folder, points AppDir there, starts from the name
  // New_Project and fixes the seed source at 0.25. A new project's header seed is therefore known:
  // " .25".
  void SetUp() override {
    test::ShellTest::SetUp();
    fs::copy(kSampleDir, base.path("sample"));
    fs::create_directories(base.path("work"));
    Model().AppDir = base.dir().string();
    Model().ProjectFile = "New_Project";
    SetSeedSource([] { return 0.25; });
  }
  void TearDown() override {
    // The seed source is reset to an empty function before the base TearDown, so the fixed seed
    // does not carry into later tests.
    SetSeedSource({});
    test::ShellTest::TearDown();
  }
  // Retrieves an installed sample through the main menu's sample picture.
  void RetrieveSample(const std::string& name) {
    // The name is typed relative to the sample dialog's folder and taken as typed. OK then either
    // retrieves it or leaves the dialog open with an error box.
    MainMenu().Picture1_Click();
    SampleFileForm& dialog = SampleDialog();
    dialog.retrievefile()->setText(QString::fromStdString(name));
    QTest::mouseClick(dialog.okbutton(), Qt::LeftButton);
  }
  // Retrieves a file through the retrieve dialog from `folder`.
  void RetrieveFile(const std::string& folder, const std::string& typed) {
    // Return in the name box retrieves as OK would, and a name without .inp is completed from the
    // folder.
    MainMenu().retrieveitem_Click();
    oldfileform& dialog = RetrieveDialog();
    dialog.Picker()->SetFolder(folder);
    dialog.retrievefile()->setText(QString::fromStdString(typed));
    QTest::keyClick(dialog.retrievefile(), Qt::Key_Return);
  }
  // Saves through the save dialog into `folder` under the typed name.
  saveinputform& Save(const std::string& folder, const std::string& typed, bool asSI) {
    // The save dialog is shown only when hidden, so one already open stays where it stands.
    // Form_Activate then runs as on activation, and savetype 2 chooses SI and 1 inch-pound before
    // OK is clicked.
    saveinputform& dialog = SaveDialog();
    // Saved in the dialog as it stands when it is open (above the exit question, say).
    if (!dialog.isVisible()) ShowModeless(&dialog);
    dialog.Form_Activate();
    dialog.Picker()->SetFolder(folder);
    dialog.inputname()->setText(QString::fromStdString(typed));
    dialog.savetype_Click(asSI ? 2 : 1);
    QTest::mouseClick(dialog.okbutton(), Qt::LeftButton);
    return dialog;
  }
  // Returns the first line without its CRLF, or the whole text when there is no CRLF.
  std::string FirstLine(const std::string& rel) const {
    const std::string text = base.read(rel);
    return text.substr(0, text.find("\r\n"));
  }
  // Returns the texts of every box shown so far, in order, for comparison with a whole expected
  // list.
  std::vector<std::string> Asked() const {
    std::vector<std::string> texts;
    for (const auto& a : boxes.asked) texts.push_back(a.text);
    return texts;
  }
};

// The folder of the project retrieved, moved away: the save dialogs that show it when they
// open or are activated tell it once, however often they are activated again (closing the
// box does it), and go on in the base folder, where the project is saved.
TEST_F(ProjectDialogs, a_folder_gone_is_told_once_and_the_save_dialogs_go_on_in_the_base_folder) {
  fs::create_directories(base.path("work2"));
  // The project is retrieved from work2, and that folder is then renamed, so the folder the save
  // dialogs remember no longer exists.
  fs::copy_file(kSampleDir + "/SampleProject.inp", base.path("work2/proj.inp"));
  RetrieveFile(base.path("work2").string(), "proj.inp");
  ASSERT_EQ(Model().ProjectLoaded, 1);
  fs::rename(base.path("work2"), base.path("work2x"));
  const std::string gone = base.path("work2").string();
  struct Case {
    const char* what;
    std::function<FilePicker*()> openTwice;  // opens the dialog, then activates it again
  };
  // Save Input is activated three more times after being shown, and Save Output once after
  // opening; either way only one box may come.
  const Case cases[] = {
      {"Save Input",
       [] {
         saveinputform& dialog = SaveDialog();
         ShowModeless(&dialog);
         for (int i = 0; i < 3; ++i) {
           QEvent activate(QEvent::WindowActivate);
           QApplication::sendEvent(&dialog, &activate);
         }
         return dialog.Picker();
       }},
      {"Save Output",
       [] {
         SaveOutputDialog().Open({}, "*.ot*", false);
         QEvent activate(QEvent::WindowActivate);
         QApplication::sendEvent(&SaveOutputDialog(), &activate);
         return SaveOutputDialog().Picker();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The box list is cleared for each case, so each dialog must report the missing folder itself,
    // once.
    boxes.asked.clear();
    FilePicker* picker = c.openTwice();
    ASSERT_EQ(boxes.asked.size(), 1u) << boxes.asked.back().text;
    EXPECT_EQ(boxes.asked[0].title, model::FileErrorTitle(model::kErrPathNotFound));
    EXPECT_TRUE(boxes.asked[0].text.ends_with("\n\n" + gone)) << boxes.asked[0].text;
    // After the box the picker stands on the base folder, whose folder list has more than one row.
    EXPECT_EQ(picker->Folder(), base.dir().string());
    EXPECT_GT(picker->Dir1()->count(), 1);
  }
  // The project's name alone, saved where the dialog stands.
  boxes.asked.clear();
  saveinputform& dialog = SaveDialog();
  // The name box holds only the project's file name, not its lost folder, so OK saves proj.inp in
  // the base folder with no box and the dialog closes.
  EXPECT_EQ(dialog.inputname()->text().toStdString(), "proj.inp");
  QTest::mouseClick(dialog.okbutton(), Qt::LeftButton);
  EXPECT_TRUE(boxes.asked.empty()) << boxes.asked.front().text;
  EXPECT_TRUE(base.exists("proj.inp"));
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ProjectDialogs, sample_dialog_lists_and_retrieves_every_installed_sample) {
  const std::vector<std::string> samples = InstalledSamples();
  ASSERT_GE(samples.size(), 2U);
  for (const std::string& name : samples) {
    SCOPED_TRACE(name);
    boxes.asked.clear();
    // HourlyOutput is set to 1 before each retrieval to show that the sample dialog leaves it,
    // whereas the retrieve dialog clears it.
    Model().HourlyOutput = 1;
    MainMenu().Picture1_Click();
    SampleFileForm& dialog = SampleDialog();
    EXPECT_EQ(dialog.windowTitle(), "Retrieve a Sample Project");
    // The main menu is disabled while the sample dialog is open and enabled again once the
    // retrieval closes the dialog.
    EXPECT_FALSE(MainMenu().isEnabled());
    EXPECT_EQ(dialog.retrievefile()->text(), "");
    QListWidget* files = dialog.Picker()->File1();
    std::vector<std::string> listed;
    for (int r = 0; r < files->count(); ++r) listed.push_back(files->item(r)->text().toStdString());
    EXPECT_EQ(listed, samples);
    const auto found = files->findItems(QString::fromStdString(name), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    // Emitting fileMarked, as a click in the list would, copies the file's name into the name box.
    emit dialog.Picker()->fileMarked(found.front()->text());
    EXPECT_EQ(dialog.retrievefile()->text().toStdString(), name);
    QTest::mouseClick(dialog.okbutton(), Qt::LeftButton);

    const model::ProjectModel& m = Model();
    // A single information box with kSampleReady is shown. The project takes the copied sample's
    // full path, while ProjectFileName keeps the bare name.
    EXPECT_EQ(Asked(), std::vector<std::string>{kSampleReady});
    EXPECT_EQ(boxes.asked.back().title, kSampleReadyTitle);
    EXPECT_EQ(boxes.asked.back().icon, MsgIcon::Information);
    EXPECT_EQ(m.ProjectFile, base.path("sample/" + name).string());
    EXPECT_EQ(m.LastProjectFile, m.ProjectFile);
    EXPECT_EQ(m.ProjectFileName, name);
    EXPECT_EQ(m.ProjectLoaded, 1);
    EXPECT_EQ(m.HourlyOutput, 1);  // the sample dialog leaves it
    EXPECT_GT(m.ZoneCount, 0);
    // Each zone, counted from 1, has its zone file temp/temp<code>.zon in the temp folder.
    for (int z = 1; z <= m.ZoneCount; ++z) {
      EXPECT_TRUE(base.exists("temp/temp" + m.ZoneCode[z] + ".zon")) << m.ZoneCode[z];
    }
    EXPECT_TRUE(MainMenu().isEnabled());
    EXPECT_FALSE(dialog.isVisible());
    // The caption names the loaded project's full path after "-- ", and the listed project items
    // are enabled.
    EXPECT_EQ(MainMenu().windowTitle().toStdString(), "-- " + m.ProjectFile);
    for (M item : {M::projectinformation, M::saveinput, M::zonedescription, M::runmenu,
                   M::executerun, M::viewmenu}) {
      EXPECT_TRUE(MainMenu().Enabling()[item]) << MenuItemName(item);
    }
    EXPECT_TRUE(MainMenu().ControlEnabled(M::saveinput));
    // Clearing the step flags keeps the next sample from being preceded by the new-project
    // question, which comes when a step is done.
    Model().StepFlags = {};  // no question before the next sample
  }
}

TEST_F(ProjectDialogs, a_sample_name_is_taken_exactly_and_a_missing_one_keeps_the_dialog_open) {
  // The sample dialog adds no .inp, so "SampleProject" is refused. The rfind at 0 checks that the
  // text starts with the bad-name sentence, and the dialog stays open with the project untouched.
  RetrieveSample("SampleProject");
  ASSERT_EQ(boxes.asked.size(), 1U);
  EXPECT_EQ(boxes.asked[0].text.rfind("Bad file name, or some files are missing, or your input "
                                      "is not complete. Re-check your program input data.", 0),
            0U);
  EXPECT_TRUE(SampleDialog().isVisible());
  EXPECT_FALSE(MainMenu().isEnabled());
  EXPECT_EQ(Model().ProjectFile, "New_Project");  // named only after a successful read
  EXPECT_EQ(Model().ProjectLoaded, 0);
  // Cancel closes the dialog and gives the main menu back.
  QTest::mouseClick(SampleDialog().cancelbutton(), Qt::LeftButton);
  EXPECT_FALSE(SampleDialog().isVisible());
  EXPECT_TRUE(MainMenu().isEnabled());
}

TEST_F(ProjectDialogs, retrieve_asks_first_when_a_step_is_done) {
  // With step 2 done, the retrieve item asks the new-project question first, with one beep. No
  // keeps the retrieve dialog from opening; Yes opens it and disables the main menu.
  Model().StepFlags[2] = 1;
  boxes.answers = {MsgAnswer::No};
  MainMenu().retrieveitem_Click();
  EXPECT_FALSE(RetrieveDialogExists() && RetrieveDialog().isVisible());
  ASSERT_EQ(boxes.asked.size(), 1U);
  EXPECT_EQ(boxes.asked[0].text, kNewProjectQuestion);
  EXPECT_EQ(boxes.beeps, 1);
  boxes.answers = {MsgAnswer::Yes};
  MainMenu().retrieveitem_Click();
  EXPECT_TRUE(RetrieveDialog().isVisible());
  EXPECT_EQ(RetrieveDialog().windowTitle(), "Retrieve....");
  EXPECT_FALSE(MainMenu().isEnabled());
  RetrieveDialog().cancelbutton_Click();
  EXPECT_TRUE(MainMenu().isEnabled());
}

TEST_F(ProjectDialogs, retrieve_completes_the_name_from_the_folder_and_clears_hourly_output) {
  // Both "school" and "school.inp" resolve to work/school.inp, while ProjectFileName keeps the
  // name as typed; the file's own unit tag sets SI.
  fs::copy_file(base.path("sample/SampleSchool.inp"), base.path("work/school.inp"));
  struct Case {
    std::string typed, want;
  } cases[] = {
      {"school", "work/school.inp"},
      {"school.inp", "work/school.inp"},
  };
  for (const Case& c : cases) {
    // HourlyOutput is set and the step flags are cleared before each case. The 0 afterwards is
    // therefore the retrieval's doing, and no new-project question comes first.
    Model().HourlyOutput = 1;
    Model().StepFlags = {};
    RetrieveFile(base.path("work").string(), c.typed);
    EXPECT_TRUE(boxes.asked.empty()) << boxes.asked.front().text;
    EXPECT_EQ(Model().ProjectFile, base.path(c.want).string());
    EXPECT_EQ(Model().ProjectFileName, c.typed);
    EXPECT_EQ(Model().HourlyOutput, 0);
    EXPECT_EQ(Model().UnitSystem, model::kSI);  // from the file's tag
    EXPECT_FALSE(RetrieveDialog().isVisible());
  }
  // The folder list moves through the parent entry and a sub-folder.
  FilePicker* picker = RetrieveDialog().Picker();
  picker->SetFolder(base.path("work").string());
  // Row 0 of the folder list is the parent entry: opening it moves from work to the base folder,
  // and opening the "work" row moves back.
  picker->OpenFolderRow(0);
  EXPECT_EQ(picker->Folder(), base.dir().string());
  const auto work = picker->Dir1()->findItems("work", Qt::MatchExactly);
  ASSERT_EQ(work.size(), 1);
  picker->OpenFolderRow(picker->Dir1()->row(work.front()));
  EXPECT_EQ(picker->Folder(), base.path("work").string());
  ASSERT_EQ(picker->File1()->count(), 1);
  EXPECT_EQ(picker->File1()->item(0)->text(), "school.inp");

  // A double click in the file list retrieves at once.
  Model().ProjectData[1] = "Changed";
  MainMenu().retrieveitem_Click();
  emit picker->fileChosen("school.inp");
  EXPECT_EQ(RetrieveDialog().retrievefile()->text(), "school.inp");
  EXPECT_EQ(Model().ProjectData[1], "SampleSchool");
  EXPECT_FALSE(RetrieveDialog().isVisible());
}

// Each opening of the retrieve dialog lists its folder afresh: a file copied there since and
// a folder made there are listed. A folder moved away since is told once, and the dialog then
// stands on the base folder.
TEST_F(ProjectDialogs, the_retrieve_dialog_lists_its_folder_afresh_each_time_it_opens) {
  MainMenu().retrieveitem_Click();
  oldfileform& dialog = RetrieveDialog();
  FilePicker* picker = dialog.Picker();
  // The dialog is set on the still empty work folder and cancelled; the next opening must come
  // back to that folder.
  picker->SetFolder(base.path("work").string());
  EXPECT_EQ(picker->File1()->count(), 0);
  dialog.cancelbutton_Click();

  fs::copy_file(base.path("sample/SampleSchool.inp"), base.path("work/school.inp"));
  fs::create_directories(base.path("work/older"));
  // On the second opening, the file and folder added to work since are both listed, so the lists
  // are read when the dialog opens.
  MainMenu().retrieveitem_Click();
  EXPECT_EQ(picker->Folder(), base.path("work").string());
  ASSERT_EQ(picker->File1()->count(), 1);
  EXPECT_EQ(picker->File1()->item(0)->text(), "school.inp");
  EXPECT_EQ(picker->Dir1()->findItems("older", Qt::MatchExactly).size(), 1);
  EXPECT_TRUE(boxes.asked.empty());
  dialog.cancelbutton_Click();

  // With work renamed, the box list is not cleared between the two openings. A size still 1 on the
  // second opening shows the missing folder is reported only the first time, and both openings
  // stand on the base folder.
  fs::rename(base.path("work"), base.path("moved"));
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    MainMenu().retrieveitem_Click();
    ASSERT_EQ(boxes.asked.size(), 1U);  // told the first time only
    EXPECT_EQ(boxes.asked[0].title, model::FileErrorTitle(model::kErrPathNotFound));
    EXPECT_NE(boxes.asked[0].text.find(base.path("work").string()), std::string::npos);
    EXPECT_EQ(picker->Folder(), base.dir().string());
    EXPECT_TRUE(picker->File1()->findItems("school.inp", Qt::MatchExactly).isEmpty());
    EXPECT_TRUE(dialog.isVisible());
    dialog.cancelbutton_Click();
  }
}

// Both retrieve dialogs by keyboard alone: the Retrieve dialog opens in its name box, where a
// folder typed is opened and a path typed is taken; a file marked in the file list by the
// arrows or by typing its name fills the name box, and Return on it retrieves it.
TEST_F(ProjectDialogs, both_retrieve_dialogs_open_a_sample_by_keyboard_alone) {
  // Types into whatever widget has the focus, so each case drives its dialog by keyboard only.
  const auto typeInFocus = [](const std::string& text) {
    QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(text));
  };
  const std::string school = base.path("sample/SampleSchool.inp").string();
  const std::string office = base.path("sample/SampleProject.inp").string();
  struct Case {
    const char* what;
    std::function<RetrieveWindow&()> open;
    std::function<void(RetrieveWindow&)> keys;
    std::string want;
  };
  const Case cases[] = {
      {"Retrieve: a folder typed, then the file arrowed to",
       []() -> RetrieveWindow& {
         MainMenu().retrieveitem_Click();
         return RetrieveDialog();
       },
       [&](RetrieveWindow& dialog) {
         // The Retrieve dialog opens with the focus in its name box. A folder name typed there
         // followed by Return opens that folder and empties the box instead of retrieving.
         EXPECT_EQ(QApplication::focusWidget(), dialog.retrievefile());
         typeInFocus("sample");
         test::PressKey(Qt::Key_Return);
         EXPECT_EQ(dialog.Picker()->Folder(), base.path("sample").string());
         EXPECT_EQ(dialog.retrievefile()->text(), "");
         // Backtab moves the focus from the name box to the file list. The first Down marks the
         // first file and the second Down the next.
         test::PressKey(Qt::Key_Backtab);
         EXPECT_EQ(QApplication::focusWidget(), dialog.Picker()->File1());
         // The first arrow marks the file that the list frames as it takes the focus, the
         // first; it once passed over it to the second.
         test::PressKey(Qt::Key_Down);
         EXPECT_EQ(dialog.retrievefile()->text(), "SampleProject.inp");
         test::PressKey(Qt::Key_Down);
         EXPECT_EQ(dialog.retrievefile()->text(), "SampleSchool.inp");
         test::PressKey(Qt::Key_Return);
       },
       school},
      {"Retrieve: a path typed at once",
       []() -> RetrieveWindow& {
         MainMenu().retrieveitem_Click();
         return RetrieveDialog();
       },
       [&](RetrieveWindow&) {
         // A full path typed in the name box is retrieved at once with Return, whatever folder the
         // dialog shows.
         typeInFocus(office);
         test::PressKey(Qt::Key_Return);
       },
       office},
      {"Sample: the name typed in the list",
       []() -> RetrieveWindow& {
         MainMenu().Picture1_Click();
         return SampleDialog();
       },
       [&](RetrieveWindow& dialog) {
         // The Sample dialog opens with the focus in its file list. Typing a name there marks that
         // file, and the name box gets it with .inp.
         EXPECT_EQ(QApplication::focusWidget(), dialog.Picker()->File1());
         typeInFocus("SampleSchool");
         EXPECT_EQ(dialog.retrievefile()->text(), "SampleSchool.inp");
         test::PressKey(Qt::Key_Return);
       },
       school},
      {"Sample: Enter on the file arrowed to",
       []() -> RetrieveWindow& {
         MainMenu().Picture1_Click();
         return SampleDialog();
       },
       [&](RetrieveWindow& dialog) {
         // The focus is put on the list as by Tab, and the keypad's Enter retrieves just as Return
         // does.
         dialog.Picker()->File1()->setFocus(Qt::TabFocusReason);
         test::PressKey(Qt::Key_Down);
         test::PressKey(Qt::Key_Down);
         EXPECT_EQ(dialog.retrievefile()->text(), "SampleSchool.inp");
         test::PressKey(Qt::Key_Enter);
       },
       school},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts with no steps done and the name New_Project, so no question comes. The main
    // menu is made active first because the dialogs are opened from it.
    Model().StepFlags = {};
    Model().ProjectFile = "New_Project";
    boxes.asked.clear();
    ASSERT_TRUE(test::MakeActive(&MainMenu()));  // opened from the main menu
    RetrieveWindow& dialog = c.open();
    ASSERT_TRUE(test::MakeActive(&dialog));
    c.keys(dialog);
    EXPECT_EQ(Model().ProjectFile, c.want);
    EXPECT_EQ(Model().ProjectLoaded, 1);
    EXPECT_FALSE(dialog.isVisible());
    // Any box shown must be the sample's ready notice, so an error box fails the case.
    for (const auto& a : boxes.asked) EXPECT_EQ(a.text, kSampleReady) << a.title;
  }
}

// OK with no name says that no file is chosen, naming none; the dialog stays as it was.
TEST_F(ProjectDialogs, ok_with_no_name_says_that_no_file_is_chosen) {
  struct Case {
    const char* what;
    std::function<RetrieveWindow&()> open;
  };
  const Case cases[] = {
      {"Retrieve",
       []() -> RetrieveWindow& {
         MainMenu().retrieveitem_Click();
         // The Retrieve dialog is set on the copied samples' folder, so OK with no name is refused
         // even with files listed.
         RetrieveDialog().Picker()->SetFolder(Model().AppDir + "/sample");
         return RetrieveDialog();
       }},
      {"Sample",
       []() -> RetrieveWindow& {
         MainMenu().Picture1_Click();
         return SampleDialog();
       }},
  };
  for (const Case& c : cases) {
    // Both an empty name and a name of blanks count as no name. Each gives one kNoFileChosen box,
    // leaves the dialog open and the main menu disabled, and loads nothing; Cancel then closes the
    // dialog for the next case.
    for (const char* name : {"", "  "}) {
      SCOPED_TRACE(std::string(c.what) + " '" + name + "'");
      boxes.asked.clear();
      RetrieveWindow& dialog = c.open();
      dialog.retrievefile()->setText(name);
      QTest::mouseClick(dialog.okbutton(), Qt::LeftButton);
      ASSERT_EQ(boxes.asked.size(), 1U);
      EXPECT_EQ(boxes.asked[0].text, kNoFileChosen);
      EXPECT_EQ(boxes.asked[0].title, kNoFileChosenTitle);
      EXPECT_TRUE(dialog.isVisible());
      EXPECT_FALSE(MainMenu().isEnabled());
      EXPECT_EQ(Model().ProjectLoaded, 0);
      dialog.cancelbutton_Click();
    }
  }
}

TEST_F(ProjectDialogs, a_damaged_file_leaves_project_menus_and_zone_files_as_they_were) {
  // A project from a file, with its zone files and demand-charge rows.
  Model().ProjectLoaded = 1;
  Model().ProjectFile = Model().LastProjectFile = base.path("work/old.inp").string();
  Model().ProjectData[1] = "Old project";
  Model().DemChgCount = 1;
  Model().DemChgKw[1] = "100";
  base.write("temp/temp11.zon", "old zone\r\n");
  base.write("temp/temp77.zon", "other zone\r\n");
  const std::string sample = base.read("sample/SampleProject.inp");
  base.write("work/damaged.inp", sample.substr(0, sample.size() / 2));
  // The enabling and a full copy of the model are kept for comparison after the failed retrieval.
  const MenuEnabling before = MainMenu().Enabling();
  const auto kept = std::make_unique<model::ProjectModel>(Model());

  // "damaged" is completed to damaged.inp. The wrong-format box is the only box, and afterwards
  // the model, the fields ProjectDifferences leaves out, the menus and both zone files are as they
  // were.
  RetrieveFile(base.path("work").string(), "damaged");
  ASSERT_EQ(boxes.asked.size(), 1U);
  EXPECT_EQ(boxes.asked[0].text.rfind("KAL-VANO is unable to open your input file because it "
                                      "has a wrong format.  Check your input file.", 0),
            0U);
  EXPECT_EQ(ProjectDifferences(Model(), *kept), std::vector<std::string>{});
  EXPECT_EQ(Model().ProjectFile, kept->ProjectFile);
  EXPECT_EQ(Model().DemChgKw[1], "100");
  EXPECT_TRUE(MainMenu().Enabling() == before);
  EXPECT_EQ(base.read("temp/temp11.zon"), "old zone\r\n");
  EXPECT_EQ(base.read("temp/temp77.zon"), "other zone\r\n");
  // The dialog stays open for another name, the main menu stays disabled and no override cursor is
  // left set.
  EXPECT_TRUE(RetrieveDialog().isVisible());
  EXPECT_FALSE(MainMenu().isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // A good file then replaces the project, its zone files and its demand-charge rows.
  boxes.asked.clear();
  // The good file replaces everything: the sample's data, an empty demand-charge row, temp11.zon
  // rewritten and temp77.zon removed.
  fs::copy_file(base.path("sample/SampleProject.inp"), base.path("work/good.inp"));
  RetrieveDialog().retrievefile()->setText("good");
  RetrieveDialog().okbutton_Click();
  EXPECT_TRUE(boxes.asked.empty());
  EXPECT_EQ(Model().ProjectData[1], "SampleProject");
  EXPECT_EQ(Model().DemChgKw[1], "");
  EXPECT_FALSE(base.exists("temp/temp77.zon"));
  EXPECT_NE(base.read("temp/temp11.zon"), "old zone\r\n");
  EXPECT_TRUE(MainMenu().isEnabled());
}

// A project file edited by hand whose station line the engine would read otherwise: each is
// refused with one box naming the value and the line, and the project, its zone files and its
// sketch stay as they were.
TEST_F(ProjectDialogs, a_station_line_read_otherwise_is_refused_naming_the_value) {
  // The sample is retrieved first, so its project, zone file and sketch file exist for comparison
  // after each refusal.
  RetrieveSample("SampleProject.inp");
  const auto kept = std::make_unique<model::ProjectModel>(Model());
  const std::string zone = base.read("temp/temp11.zon");
  const std::string sketch = base.read("sketch/bld_mtx.all");
  const std::string sample = base.read("sample/SampleProject.inp");
  const std::string station = "72530    42  87.9    90   659";
  // The replace below needs the sample's station line found, and this assertion guards it.
  ASSERT_NE(sample.find(station), std::string::npos);
  struct Case {
    const char* values;  // from column 51 on
    const char* named;
  } cases[] = {
      {"72530   33-  87.9    90   659", "the latitude \"33-\" is not one number"},
      {"72530    42 4.2.1    90   659", "the longitude \"4.2.1\" is not one number"},
      {"72530  41.987.900    90   659",
       "\"41.987.900\" runs from the latitude's columns (56 to 61) into the longitude's (62 to 67) without a blank "
       "between"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values);
    std::string edited = sample;
    // Each case replaces the station values in a copy of the sample and leaves every other line as
    // it was.
    edited.replace(edited.find(station), station.size(), c.values);
    base.write("work/edited.inp", edited);
    boxes.asked.clear();
    boxes.answers = {MsgAnswer::Yes};  // a new project, as the steps are done
    RetrieveFile(base.path("work").string(), "edited");
    ASSERT_EQ(boxes.asked.size(), 2U);
    const std::string& text = boxes.asked[1].text;
    EXPECT_EQ(text.rfind("KAL-VANO is unable to open your input file: the simulation would not read its station "
                         "line as written: " + std::string(c.named) + ".",
                         0),
              0U)
        << text;
    EXPECT_NE(text.find("station line, line 16"), std::string::npos) << text;
    EXPECT_EQ(boxes.asked[1].title, "Kalvano Error #  62");
    EXPECT_EQ(ProjectDifferences(Model(), *kept), std::vector<std::string>{});
    EXPECT_EQ(base.read("temp/temp11.zon"), zone);
    EXPECT_EQ(base.read("sketch/bld_mtx.all"), sketch);
    RetrieveDialog().cancelbutton_Click();
  }
}

// A file too big to read, and a damaged line of two million characters: each is one short
// error box, and the project stays as it was.
TEST_F(ProjectDialogs, a_huge_file_or_line_is_one_short_error_box) {
  RetrieveSample("SampleProject.inp");
  const auto kept = std::make_unique<model::ProjectModel>(Model());
  // A valid header line is written, then the file is extended to one byte over kMaxReadBytes; the
  // extension is a hole, so little is written to disk.
  base.write("work/huge.inp", "KAL-VANO  .5         4  IP\r\n");
  fs::resize_file(base.path("work/huge.inp"), model::kMaxReadBytes + 1);  // sparse
  std::string sample = base.read("sample/SampleProject.inp");
  const std::size_t id = sample.find("ID. #");
  // Inserts "99" and two million 0x01 bytes into the wall type's I.D., 10 characters after "ID.
  // #", making one very long line.
  sample.insert(id + 10, "99" + std::string(2'000'000, '\x01'));
  base.write("work/longline.inp", sample);
  struct Case {
    const char* file;
    std::string message, title;
  } cases[] = {
      {"huge", "File is too big to open.", "Kalvano Error #  7"},
      {"longline",
       "KAL-VANO is unable to open your input file: the I.D. of the wall type on line 41 (\"99" +
           [] {
             std::string escaped;
             for (int i = 0; i < 18; ++i) escaped += "\\x01";
             return escaped;
           }() +
           "...\") is not one whole number.",
       "Kalvano Error #  62"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    boxes.asked.clear();
    // Each file gives two boxes: the new-project question, answered Yes, then one error box under
    // 300 characters. The model is left unchanged.
    boxes.answers = {MsgAnswer::Yes};  // a new project, as the steps are done
    RetrieveFile(base.path("work").string(), c.file);
    ASSERT_EQ(boxes.asked.size(), 2U);
    EXPECT_EQ(boxes.asked[0].text, kNewProjectQuestion);
    EXPECT_EQ(boxes.asked[1].text.rfind(c.message, 0), 0U) << boxes.asked[1].text;
    EXPECT_EQ(boxes.asked[1].title, c.title);
    EXPECT_LT(boxes.asked[1].text.size(), 300U);  // the I.D. named with its first 20 characters
    EXPECT_EQ(ProjectDifferences(Model(), *kept), std::vector<std::string>{});
    RetrieveDialog().cancelbutton_Click();
  }
}

TEST_F(ProjectDialogs, a_saved_project_retrieved_again_gives_the_same_model) {
  RetrieveSample("SampleProject.inp");
  boxes.asked.clear();
  // The save dialog opens on the sample's folder, with the project's full path in the name box and
  // inch-pound chosen.
  MainMenu().saveinput_Click();
  saveinputform& dialog = SaveDialog();
  EXPECT_EQ(dialog.windowTitle(), "Save Input File....");
  EXPECT_EQ(dialog.Picker()->Folder(), base.path("sample").string());
  EXPECT_EQ(dialog.inputname()->text().toStdString(), Model().ProjectFile);
  EXPECT_TRUE(dialog.savetype(1)->isChecked());
  // "copy" is saved as work/copy.inp. The header keeps the sample's seed " .5", not the fixed
  // 0.25, because the project was loaded from a file.
  Save(base.path("work").string(), "copy", false);
  EXPECT_TRUE(boxes.asked.empty()) << boxes.asked.front().text;
  const std::string saved = base.path("work/copy.inp").string();
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_EQ(FirstLine("work/copy.inp"), model::InputHeaderLine(" .5", 4, "IP"));  // seed kept
  EXPECT_FALSE(dialog.isVisible());
  const model::ProjectModel& m = Model();
  // After the save, ProjectFile, LastProjectFile and ProjectFileName all hold the full saved path,
  // and the caption names it.
  EXPECT_EQ(m.ProjectFile, saved);
  EXPECT_EQ(m.LastProjectFile, saved);
  EXPECT_EQ(m.ProjectFileName, saved);
  EXPECT_EQ(m.InputSaved, 1);
  EXPECT_EQ(m.ProjectLoaded, 1);
  EXPECT_EQ(MainMenu().windowTitle().toStdString(), "-- " + saved);
  const auto afterSave = std::make_unique<model::ProjectModel>(m);

  // The model is changed and the steps are cleared, so no question comes, before copy is
  // retrieved; every project-file field then matches the model as saved.
  Model().ProjectData[1] = "Changed";
  Model().StepFlags = {};
  RetrieveFile(base.path("work").string(), "copy");
  EXPECT_EQ(ProjectDifferences(Model(), *afterSave), std::vector<std::string>{});
  EXPECT_EQ(Model().ProjectData[1], "SampleProject");
}

TEST_F(ProjectDialogs, saving_in_the_other_unit_system_writes_converted_values_and_reads_them_back) {
  RetrieveSample("SampleProject.inp");
  // The area in ProjectData[8] is read before the save, so the SI value can be checked against it
  // times 0.09290304, within 0.5.
  const float area = static_cast<float>(model::Val(Model().ProjectData[8]));
  ASSERT_EQ(Model().ZoneData[1][9], "CP17");
  Save(base.path("work").string(), "si.inp", true);
  // The unit tag starts at column 25 of the header line, which is offset 24.
  EXPECT_EQ(FirstLine("work/si.inp").substr(24), "SI");
  EXPECT_EQ(Model().UnitSystem, model::kSI);
  EXPECT_NEAR(model::Val(Model().ProjectData[8]), area * 0.09290304, 0.5);
  EXPECT_EQ(Model().ZoneData[1][9], "CP8");  // litres per second per person
  EXPECT_NE(base.read("work/si.inp").find("OA CFM    CP8\r\n"), std::string::npos);

  // The next activation follows the model's units; back to inch-pound.
  Save(base.path("work").string(), "ip.inp", false);
  EXPECT_EQ(FirstLine("work/ip.inp").substr(24), "IP");
  EXPECT_EQ(Model().UnitSystem, model::kInchPound);
  EXPECT_NEAR(model::Val(Model().ProjectData[8]), area, 6.0);
  EXPECT_TRUE(boxes.asked.size() == 1U) << boxes.asked.size();  // the sample's notice only
}

TEST_F(ProjectDialogs, a_new_project_gets_a_new_seed_and_the_name_rule_of_the_file_part) {
  RetrieveSample("SampleProject.inp");
  // ProjectLoaded 0 makes the project new, so the header gets the seed 0.25 from the fixed seed
  // source, written " .25".
  Model().ProjectLoaded = 0;
  fs::create_directories(base.path("work/my.dir"));
  // The file part "house.old.dat" is cut at its first dot and given .inp, making house.inp, while
  // the dot in the folder my.dir is kept. The name box then shows the full path.
  Save(base.path("work/my.dir").string(), "house.old.dat", false);
  ASSERT_TRUE(base.exists("work/my.dir/house.inp"));
  EXPECT_EQ(FirstLine("work/my.dir/house.inp"), model::InputHeaderLine(" .25", 4, "IP"));
  EXPECT_EQ(SaveDialog().inputname()->text().toStdString(), base.path("work/my.dir/house.inp").string());
}

TEST_F(ProjectDialogs, a_failed_save_is_reported_and_the_dialog_stays_open) {
  RetrieveSample("SampleProject.inp");
  boxes.asked.clear();
  const std::string before = Model().ProjectFile;
  Model().InputSaved = 0;
  // A path into missing folders fails with a "Kalvano Error # " box. A blank name then fails as a
  // bad file name and writes no work/.inp.
  Save(base.path("work").string(), base.path("no/such/folder/x").string(), false);
  ASSERT_EQ(boxes.asked.size(), 1U);
  EXPECT_EQ(boxes.asked[0].title.rfind("Kalvano Error # ", 0), 0U);
  Save(base.path("work").string(), "  ", false);  // no name at all
  ASSERT_EQ(boxes.asked.size(), 2U);
  EXPECT_EQ(boxes.asked[1].text, "Bad file name or number.");
  EXPECT_FALSE(base.exists("work/.inp"));
  // After either failure the dialog stays open with its name box back on the project's file,
  // InputSaved still 0 and no override cursor left.
  EXPECT_TRUE(SaveDialog().isVisible());
  EXPECT_EQ(SaveDialog().inputname()->text().toStdString(), before);
  EXPECT_EQ(Model().InputSaved, 0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A project saved onto a name that is, at the end of its links, no regular file: refused
// naming the name, the node left as it was, nothing written, and the dialog still open.
TEST_F(ProjectDialogs, a_save_onto_a_device_or_a_pipe_is_refused_and_leaves_it_as_it_was) {
  RetrieveSample("SampleProject.inp");
  // Making a device node needs root, so the device case runs only as root; the named pipe is made
  // in every run.
  const bool root = ::geteuid() == 0;
  if (root) {  // a node of the null device, in the scratch folder
    ASSERT_EQ(::mknod(base.path("char.dev").c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
    fs::create_symlink(base.path("char.dev"), base.path("work/device.inp"));
  }
  ASSERT_EQ(::mkfifo(base.path("work/pipe.inp").c_str(), 0644), 0);
  const std::string before = Model().ProjectFile;
  Model().InputSaved = 0;
  for (const char* typed : {"device.inp", "pipe.inp"}) {
    SCOPED_TRACE(typed);
    if (std::string(typed) == "device.inp" && !root) continue;  // mknod needs root
    const fs::path node = base.path("work") / typed;
    // The node's mode, device number and inode are compared before and after the refused save,
    // showing it was neither replaced nor changed.
    struct stat was {}, is {};
    ASSERT_EQ(::stat(node.c_str(), &was), 0);
    boxes.asked.clear();
    Save(base.path("work").string(), typed, false);
    ASSERT_EQ(boxes.asked.size(), 1U);
    const bool device = std::string(typed) == "device.inp";
    // The message says what the name leads to and ends with the path after a blank line.
    EXPECT_EQ(boxes.asked[0].text, std::string(device ? "This name is a link that leads to a device" : "This name is a named pipe") +
                                       ", not a file.  Choose another name.\n\n" + node.string());
    EXPECT_EQ(boxes.asked[0].title, model::FileErrorTitle(model::kErrPathFileAccess));
    ASSERT_EQ(::stat(node.c_str(), &is), 0);
    EXPECT_EQ(is.st_mode, was.st_mode);
    EXPECT_EQ(is.st_rdev, was.st_rdev);
    EXPECT_EQ(is.st_ino, was.st_ino);
    EXPECT_TRUE(SaveDialog().isVisible());
    EXPECT_EQ(SaveDialog().inputname()->text().toStdString(), before);
    EXPECT_EQ(Model().InputSaved, 0);
    EXPECT_EQ(Model().ProjectFile, before);
  }
  // Only the nodes themselves remain in work, so the refused saves wrote no other file.
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(base.path("work"))) names.insert(e.path().filename().string());
  EXPECT_EQ(names, (root ? std::set<std::string>{"device.inp", "pipe.inp"} : std::set<std::string>{"pipe.inp"}));
}

// A save onto another project's file asks first, naming it: No leaves that file and the open
// project as they were, Yes replaces it. The open project saved onto its own file (by another
// spelling of its name too) asks nothing.
TEST_F(ProjectDialogs, another_projects_file_is_replaced_only_when_the_user_says_yes) {
  RetrieveSample("SampleProject.inp");
  base.write("work/other.inp", "ANOTHER PROJECT\r\n");
  const std::string other = base.path("work/other.inp").string();
  const std::string before = Model().ProjectFile;
  Model().InputSaved = 0;
  boxes.asked.clear();
  // No to the replace question leaves other.inp's contents, keeps the dialog open, and leaves the
  // open project's name and InputSaved unchanged.
  boxes.answers.push_back(MsgAnswer::No);
  Save(base.path("work").string(), "other", false);
  ASSERT_EQ(boxes.asked.size(), 1U);
  EXPECT_EQ(boxes.asked[0].text, std::string(kReplaceProjectQuestion) + "\n\n" + other);
  EXPECT_EQ(boxes.asked[0].title, "Save input");
  EXPECT_EQ(boxes.asked[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(base.read("work/other.inp"), "ANOTHER PROJECT\r\n");
  EXPECT_TRUE(SaveDialog().isVisible());
  EXPECT_EQ(Model().ProjectFile, before);
  EXPECT_EQ(Model().InputSaved, 0);

  // Yes writes the project onto other.inp, with the sample's seed in its header, and makes it the
  // open project.
  boxes.answers.push_back(MsgAnswer::Yes);
  Save(base.path("work").string(), "other", false);
  EXPECT_EQ(boxes.asked.size(), 2U);
  EXPECT_EQ(FirstLine("work/other.inp"), model::InputHeaderLine(" .5", 4, "IP"));
  EXPECT_EQ(Model().ProjectFile, other);
  EXPECT_EQ(Model().InputSaved, 1);

  // The project open now, onto its own file: by its name, and by another spelling of its path.
  for (const std::string& typed : {std::string("other"), base.path("work").string() + "/./other.inp"}) {
    SCOPED_TRACE(typed);
    Model().InputSaved = 0;
    Save(base.path("work").string(), typed, false);
    EXPECT_EQ(boxes.asked.size(), 2U) << boxes.asked.back().text;
    EXPECT_EQ(Model().InputSaved, 1);
  }
}

// The checks run in order. The re-sketch message comes first even with weather and sketch done,
// then a missing weather step, then a missing sketch. A project from a file skips the weather
// check, and an opened dialog sets RunType to 0.
TEST_F(ProjectDialogs, save_checks_resketch_weather_and_sketch_before_opening) {
  struct Case {
    int16_t resketched, weather, loaded, sketch;
    const char* text;
    const char* title;
  } cases[] = {
      {1, 1, 0, 1, "The building has been re-sketched.  Please examine the zone descriptions "
                   "before saving.", "Error"},
      {0, 0, 0, 1, "Please enter the weather data before saving the input file.", "Weather Data"},
      {0, 1, 0, 0, "Please sketch your building before saving the input file.", "Building Sketch"},
      {0, 0, 1, 1, nullptr, nullptr},  // a project from a file needs no weather step
  };
  for (const Case& c : cases) {
    boxes.asked.clear();
    Model().Resketched = c.resketched;
    Model().StepFlags[2] = c.weather;
    Model().ProjectLoaded = c.loaded;
    Model().StepFlags[4] = c.sketch;
    // RunType is set to 3 before each click, so the case where the dialog opens shows it cleared.
    Model().RunType = 3;
    MainMenu().saveinput_Click();
    if (c.text != nullptr) {
      ASSERT_EQ(boxes.asked.size(), 1U);
      EXPECT_EQ(boxes.asked[0].text, c.text);
      EXPECT_EQ(boxes.asked[0].title, c.title);
      EXPECT_EQ(boxes.asked[0].icon, MsgIcon::Exclamation);
      EXPECT_FALSE(SaveDialogExists() && SaveDialog().isVisible());
    } else {
      EXPECT_TRUE(boxes.asked.empty());
      EXPECT_TRUE(SaveDialog().isVisible());
      EXPECT_EQ(Model().RunType, 0);
    }
  }
}

TEST_F(ProjectDialogs, unsaved_results_are_asked_about_and_stay_unsaved_until_the_output_is_saved) {
  RetrieveSample("SampleProject.inp");
  // The results of a run, gathered.
  const std::string report = model::test::WholeReport();
  base.write("temp/tavik$.out", report);
  base.write("temp/tavik$.flt", model::test::SectionNineOf(report));
  boxes.asked.clear();
  model::ProjectModel& m = Model();
  model::RecordResults(m);
  m.ResultsExist = 1;
  m.OutputSaved = 0;
  // Yes to kResultsUnsaved opens the save-output dialog with its nosave button disabled. The
  // results stay unsaved and no end is requested.
  boxes.answers = {MsgAnswer::Yes};
  Save(base.path("work").string(), "r", false);
  ASSERT_EQ(boxes.asked.size(), 1U);
  EXPECT_EQ(boxes.asked[0].text, kResultsUnsaved);
  EXPECT_EQ(boxes.asked[0].title, "Save output");
  EXPECT_EQ(boxes.asked[0].icon, MsgIcon::Information);
  EXPECT_EQ(boxes.asked[0].buttons, MsgButtons::YesNo);
  // Yes: the save-output dialog opens without its Run button; nothing is saved yet.
  EXPECT_EQ(m.ResultsExist, 1);
  ASSERT_TRUE(SaveOutputDialogExists());
  EXPECT_TRUE(SaveOutputDialog().isVisible());
  EXPECT_FALSE(SaveOutputDialog().nosave()->isEnabled());
  EXPECT_TRUE(endRequests.empty());

  // Cancel in the save-output dialog, then Exit and No: the results question is asked
  // (answered Cancel: the program goes on).
  SaveOutputDialog().cancelbuttton_Click();
  EXPECT_EQ(m.ResultsExist, 1);
  boxes.asked.clear();
  boxes.answers = {MsgAnswer::Cancel};
  MainMenu().exititem_Click();
  QTest::mouseClick(ExitDialog().Command1(), Qt::LeftButton);
  EXPECT_EQ(Asked(), std::vector<std::string>{std::string(kUnsavedResultsQuestion)});
  EXPECT_TRUE(endRequests.empty());

  // No to the question: the results stay unsaved.
  boxes.asked.clear();
  // No to the question at the next save leaves ResultsExist at 1.
  boxes.answers = {MsgAnswer::No};
  Save(base.path("work").string(), "r", false);
  EXPECT_EQ(Asked(), std::vector<std::string>{kResultsUnsaved});
  EXPECT_EQ(m.ResultsExist, 1);

  // Yes, and the output saved: no question any more.
  boxes.answers = {MsgAnswer::Yes};
  Save(base.path("work").string(), "r", false);
  saveoutform& output = SaveOutputDialog();
  output.Picker()->SetFolder(base.path("work").string());
  output.outputname()->setText("r.ot1");
  QTest::mouseClick(output.okbutton(), Qt::LeftButton);
  EXPECT_TRUE(base.exists("work/r.ot1"));
  EXPECT_EQ(m.ResultsExist, 0);
  EXPECT_EQ(m.OutputSaved, 1);
  boxes.asked.clear();
  Save(base.path("work").string(), "r", false);
  EXPECT_TRUE(boxes.asked.empty());
}

// Exit, "OK" on a project without a file: the save dialog saves, then the exit goes on.
class SaveOnExit : public ProjectDialogs {
 protected:
  // Each test starts from a sample with ProjectLoaded cleared, then chooses Exit and OK, which
  // opens the save dialog above the exit dialog.
  void SetUp() override {
    ProjectDialogs::SetUp();
    RetrieveSample("SampleProject.inp");
    boxes.asked.clear();
    Model().ProjectLoaded = 0;
    MainMenu().exititem_Click();
    QTest::mouseClick(ExitDialog().okey(), Qt::LeftButton);
  }
};

TEST_F(SaveOnExit, ok_opens_the_save_dialog_and_the_saved_project_ends_the_program) {
  // EndAfterSave is set, so the save writes leaving.inp, makes one end request with 0 and removes
  // the zone files.
  EXPECT_EQ(Model().EndAfterSave, 1);
  EXPECT_TRUE(SaveDialog().isVisible());
  EXPECT_TRUE(ExitDialog().isVisible());
  EXPECT_TRUE(endRequests.empty());
  Save(base.path("work").string(), "leaving", false);
  EXPECT_TRUE(base.exists("work/leaving.inp"));
  EXPECT_TRUE(boxes.asked.empty());
  EXPECT_EQ(endRequests, std::vector<int>{0});
  EXPECT_TRUE(ZoneFiles(base).empty());
}

TEST_F(SaveOnExit, unsaved_results_are_still_asked_about_after_the_save) {
  // With results unsaved, the results question comes after the save, and No lets the exit end the
  // program.
  Model().ResultsExist = 1;
  boxes.answers = {MsgAnswer::No};
  Save(base.path("work").string(), "leaving", false);
  EXPECT_EQ(Asked(), std::vector<std::string>{std::string(kUnsavedResultsQuestion)});
  EXPECT_EQ(endRequests, std::vector<int>{0});
}

TEST_F(SaveOnExit, backing_out_of_the_results_question_makes_later_saves_ordinary) {
  Model().ResultsExist = 1;
  // Cancel to the results question gives up the exit: no end request, EndAfterSave and
  // SaveOutOnExit cleared and the exit dialog closed. The next save therefore only saves.
  boxes.answers = {MsgAnswer::Cancel};
  Save(base.path("work").string(), "leaving", false);
  EXPECT_TRUE(endRequests.empty());
  EXPECT_EQ(Model().EndAfterSave, 0);
  EXPECT_EQ(Model().SaveOutOnExit, 0);
  EXPECT_FALSE(ExitDialog().isVisible());
  Model().ResultsExist = 0;
  Save(base.path("work").string(), "again", false);
  EXPECT_TRUE(base.exists("work/again.inp"));
  EXPECT_TRUE(endRequests.empty());
}

TEST_F(SaveOnExit, the_exit_question_under_the_save_dialog_takes_no_answer) {
  // The save dialog stands above the question: the question's buttons do nothing meanwhile.
  test::UserClick(ExitDialog().cancel());
  test::UserClick(ExitDialog().Command1());
  EXPECT_EQ(Model().EndAfterSave, 1);
  EXPECT_TRUE(ExitDialog().isVisible());
  EXPECT_TRUE(SaveDialog().isVisible());
  EXPECT_TRUE(endRequests.empty());
  Save(base.path("work").string(), "leaving", false);
  EXPECT_TRUE(base.exists("work/leaving.inp"));
  EXPECT_EQ(endRequests, std::vector<int>{0});
}

TEST_F(SaveOnExit, cancelling_the_save_gives_up_the_exit_and_makes_later_saves_ordinary) {
  // Cancelling the save closes both dialogs, gives the menu back and clears EndAfterSave. Text1
  // shows the project file, and a later save writes without ending.
  SaveDialog().cancelbuttton_Click();
  EXPECT_FALSE(SaveDialog().isVisible());
  EXPECT_FALSE(ExitDialog().isVisible());
  EXPECT_TRUE(MainMenu().isEnabled());
  EXPECT_EQ(Model().EndAfterSave, 0);
  EXPECT_EQ(SaveDialog().Text1()->toPlainText().toStdString(), Model().ProjectFile);
  Save(base.path("work").string(), "later", false);
  EXPECT_TRUE(base.exists("work/later.inp"));
  EXPECT_TRUE(endRequests.empty());
}

}  // namespace
}  // namespace kalvano::shell
