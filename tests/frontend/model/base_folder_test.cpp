// The model's writers in a base folder held by this process, moved away while it works: with
// another folder put at its name, and with none. Every write, copy and removal by the base
// folder's name, and a save that takes the sketch matrix from there, is refused naming the
// folder, with nothing written or removed; files elsewhere are written as ever, and an error
// about a file of the folder gone is told as the folder's.
#include "frontend/model/atomic_file.h"
#include "frontend/model/base_folder.h"
#include "frontend/model/helpers.h"
#include "frontend/model/project_file.h"
#include "frontend/model/zone_file.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace kalvano::model {
namespace {

namespace fs = std::filesystem;

// What a folder holds: every file's bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(folder, ec)) {
    if (e.is_regular_file()) files[fs::relative(e.path(), folder).string()] = test::TempBase::slurp(e.path().string());
  }
  return files;
}

class HeldBaseFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    base.write("temp/temp1.zon", "zone 1\r\n");
    base.write("temp/x.tmp", "list\r\n");
    base.write("sketch/bld_mtx.all", "matrix\r\n");
    fs::create_directories(elsewhere.path("out"));
    struct stat st {};
    ASSERT_EQ(::stat(base.dir().c_str(), &st), 0);
    HoldBaseFolder(this, {base.dir(), st.st_dev, st.st_ino});
    m.AppDir = base.dir();
  }
  void TearDown() override {
    PutBack();
    GiveUpBaseFolder(this);
  }
  void PutBack() {
    if (!fs::exists(moved())) return;
    fs::remove_all(base.dir());
    fs::rename(moved(), base.dir());
  }
  fs::path moved() const { return elsewhere.path("moved"); }
  // The base folder moved away; `copy`: another folder like it put at its name.
  void MoveAway(bool copy) {
    fs::rename(base.dir(), moved());
    if (copy) fs::copy(moved(), base.dir(), fs::copy_options::recursive);
  }
  std::string Refusal() const { return std::string(kBaseFolderMovedMessage) + "\n\n" + base.dir(); }

  test::TempBase base;
  test::TempBase elsewhere;
  ProjectModel m;
};

TEST_F(HeldBaseFolder, every_write_copy_and_removal_by_its_name_is_refused_once_it_moved) {
  const std::string out = elsewhere.path("out/x");
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"a file written",
       [this] {
         AtomicFile f(AppPath(m, "temp/new.txt"));
         f.text("new");
         f.commit();
       }},
      {"a file copied in", [this, out] { CopyAll({{out, AppPath(m, "temp/copy.txt")}}); }},
      {"a file copied out", [this, out] { CopyAll({{AppPath(m, "temp/temp1.zon"), out}}); }},
      {"a set written with a file elsewhere",
       [this, out] {
         AtomicFile a(out), b(ZoneFilePath(m, "2"));
         CommitAll({&a, &b});
       }},
      {"files removed", [this] { DeleteMatching(AppPath(m, "temp"), ".tmp"); }},
      {"the zone files removed",
       [this] {
         m.ProjectLoaded = 1;
         KillTempZoneFiles(m);
       }},
      {"a project saved elsewhere with its matrix",
       [this, out] { WriteProjectFile(m, out + ".inp", "IP", BodyWriter::AsHeld); }},
      {"a target checked", [this] { CheckSaveTarget(AppPath(m, "temp/print.pdf")); }},
  };
  for (const bool copy : {true, false}) {
    MoveAway(copy);
    const auto movedBefore = Contents(moved());
    const auto copyBefore = Contents(base.dir());
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (copy ? ", a copy at its name" : ", none at its name"));
      try {
        c.act();
        ADD_FAILURE() << "not refused";
      } catch (const FileError& e) {
        EXPECT_EQ(FileErrorBoxText(e), Refusal());
      }
      EXPECT_EQ(Contents(moved()), movedBefore);
      EXPECT_EQ(Contents(base.dir()), copyBefore);
      EXPECT_TRUE(fs::is_empty(elsewhere.path("out")));
    }
    PutBack();
  }
}

TEST_F(HeldBaseFolder, files_elsewhere_are_written_and_the_folder_in_place_is_its_own) {
  MoveAway(true);
  AtomicFile f(elsewhere.path("out/x"));
  f.text("x");
  f.commit();
  EXPECT_EQ(elsewhere.read("out/x"), "x");
  PutBack();
  // Back at its name, the base folder takes every write again.
  DeleteMatching(AppPath(m, "temp"), ".tmp");
  EXPECT_FALSE(base.exists("temp/x.tmp"));
  GiveUpBaseFolder(this);
  // A process that holds no base folder is never refused.
  MoveAway(false);
  EXPECT_NO_THROW(DeleteMatching(AppPath(m, "temp"), ".tmp"));
}

TEST_F(HeldBaseFolder, an_error_about_a_file_of_the_folder_gone_is_told_as_the_folders) {
  const FileError missing = FileErrorFromSystem(ENOENT, AppPath(m, "work/a.inp"));
  const FileError outside = FileErrorFromSystem(ENOENT, elsewhere.path("out/a.inp"));
  EXPECT_EQ(FileErrorBoxText(AsBaseFolderFault(missing)), FileErrorBoxText(missing));
  MoveAway(false);
  test::RecordingBoxes boxes;
  ReportFileFault(boxes, missing);
  ReportFileFault(boxes, outside);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text, Refusal());
  EXPECT_EQ(boxes.shown[1].text, FileErrorBoxText(outside));
  // A name that only begins as the base folder's is another folder.
  EXPECT_FALSE(UnderBaseFolderName(base.dir() + "x/a.inp"));
  EXPECT_TRUE(UnderBaseFolderName(base.dir() + "/"));
}

}  // namespace
}  // namespace kalvano::model
