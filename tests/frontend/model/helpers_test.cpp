/*
 * Tests for the model's helpers: rounding to a number of decimals, the wall fraction that gives a
 * window's area, parsing a day of the year, turning error numbers and system error codes into
 * message boxes, the shared warnings, the reset done by NewProject, the deletion of temp zone
 * files, the search for a spreadsheet program along a path list, and the proposed output name.
 * Tests that touch files work in a TempBase folder, with a model from NewModel rooted there.
 * RecordingBoxes captures each box's text, title and icon, and counts beeps. A failed parse is
 * expected as a FileError carrying kErrTypeMismatch.
 */
#include "frontend/model/helpers.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "common/surfacenumbers.h"
#include "frontend/model/numtext.h"

namespace kalvano::model {
namespace {
using test::NewModel;
using test::RecordingBoxes;
using test::TempBase;

TEST(RoundTo, rounds_halves_up_in_double_precision) {
  struct Case {
    double x, n;
    float want;
  };
  // In -1.25 → -1.2 and -2.5 → -2.0 a half goes toward positive infinity, not away from zero.
  // 1.005 gives 1.0 because its double lies just below 1.005. 1000 * 10.76391 is rounded from the
  // product's double, 10763.91, to 10763.9.
  const Case cases[] = {
      {2.3456, 2, 2.35f}, {-1.25, 1, -1.2f}, {7, 0, 7.0f},     {1.005, 2, 1.0f},
      {-2.5, 0, -2.0f},   {2.5, 0, 3.0f},    {1000 * 10.76391, 1, 10763.9f}, {0.0004, 3, 0.0f},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundTo(c.x, c.n), c.want) << c.x << " " << c.n;
  // The text overload takes a leading blank and rounds the number it reads.
  EXPECT_EQ(RoundTo(" 2.3456", 2), 2.35f);
}

TEST(RoundTo, a_text_without_a_number_is_a_type_mismatch) {
  // The empty text fails as well, and "1,5" is refused because a comma is not read as a decimal
  // point.
  for (const char* bad : {"abc", "", "1,5"}) {
    try {
      RoundTo(std::string_view(bad), 1);
      // This line is reached only when RoundTo returned instead of throwing.
      ADD_FAILURE() << bad;
    } catch (const FileError& e) {
      EXPECT_EQ(e.number(), kErrTypeMismatch);
    }
  }
}

// The fraction of a wall that gives a window area, as a project's ten columns hold it.
TEST(WallFractionOf, gives_the_fraction_that_gives_the_area) {
  // Example: 1 on 105 is .0095238095..., held as 0.00952381, ten characters. There is no value for
  // a window of zero or less, a wall of zero, or a window larger than its wall. The same holds for
  // a quotient that rounds to zero or whose rounding would miss the area.
  const struct {
    double window, wall;
    std::optional<float> want;
  } cases[] = {
      {1, 105, 0.00952381f},   {.81, 105, 0.00771429f}, {.25, 120, 0.00208333f}, {5, 400, 0.0125f},
      {1, 1, 1.0f},            {.5, 1, 0.5f},           {1, 1e5, 0.00001f},
      {2, 1, std::nullopt},    // larger than its wall
      {0, 5, std::nullopt},    {-1, 5, std::nullopt},   {1, 0, std::nullopt},
      {.001, 929030, std::nullopt},  // rounds to 0
      {1, 929030, std::nullopt},     // .00000108 gives 1.0034
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window << " on " << c.wall);
    EXPECT_EQ(WallFractionOf(c.window, c.wall), c.want);
  }
}

// Every fraction given fits the ten columns of a surface line and, times its wall in single
// precision as the engine takes it, gives the area to within a thousandth; none is refused
// where the quotient is not far below what eight decimals hold.
TEST(WallFractionOf, fits_ten_columns_and_gives_the_area_within_a_thousandth) {
  // Walls run from 1 to 1e7. Each window starts at 0.0001 and grows by a factor of 1.37 until it
  // passes its wall or 20, sweeping many magnitudes for each wall.
  for (double wall : {1.0, 1.5, 7.0, 105.0, 400.0, 1234.567, 99999.0, 929030.4, 1e7}) {
    for (double window = 0.0001; window <= wall && window <= 20; window *= 1.37) {
      SCOPED_TRACE(testing::Message() << window << " on " << wall);
      const std::optional<float> f = WallFractionOf(window, wall);
      // Below a ratio of 1e-5 a refusal is allowed, so a value is required only at or above it.
      if (window / wall >= 1e-5) {
        ASSERT_TRUE(f.has_value());
      }
      if (!f) continue;
      EXPECT_LE(NumberText(*f).size(), 10u) << NumberText(*f);
      EXPECT_TRUE(surfacenumbers::IsWallFraction(*f));
      // The product is formed in float, as the engine multiplies, and must match the window to a
      // relative thousandth.
      EXPECT_NEAR(*f * static_cast<float>(wall), window, 1e-3 * window);
    }
  }
}

TEST(DayOfYear, a_text_that_is_no_date_is_a_type_mismatch) {
  // 2005 is no leap year, so 29 February fails. 32 passes the end of January, "Foo" names no
  // month, and the last two lack a day number.
  for (const char* bad : {"29-Feb-", "32-Jan-", "15-Foo-", "Oct-", "x-Oct-"}) {
    try {
      DayOfYear(bad, 2005);
      ADD_FAILURE() << bad;
    } catch (const FileError& e) {
      EXPECT_EQ(e.number(), kErrTypeMismatch) << bad;
    }
  }
}

TEST(ReportFileError, shows_the_fixed_message_and_title_for_each_error_number) {
  const std::string disk = "Disk error. Please check the disk and try again.";
  const std::string path = "Path not found or path/file access error.";
  struct Case {
    int number;
    std::string message, title;
  };
  // Each title has two blanks between "#" and the number. The numbers 57, 68, 71 and 72 share the
  // disk text, and 75 and 76 share the path text.
  const Case cases[] = {
      {7, "File is too big to open.", "Kalvano Error #  7"},
      {52, "Bad file name or number.", "Kalvano Error #  52"},
      {53,
       "Bad file name, or some files are missing, or your input is not complete. Re-check your "
       "program input data.",
       "Kalvano Error #  53"},
      {55, "Error. File already open.", "Kalvano Error #  55"},
      {57, disk, "Kalvano Error #  57"},
      {61, "Disk is full.  Save to another disk.", "Kalvano Error #  61"},
      {62,
       "KAL-VANO is unable to open your input file because it has a wrong format.  Check your "
       "input file.",
       "Kalvano Error #  62"},
      {68, disk, "Kalvano Error #  68"},
      {70, "Permission denied.  Check the disk.", "Kalvano Error #  70"},
      {71, disk, "Kalvano Error #  71"},
      {72, disk, "Kalvano Error #  72"},
      {75, path, "Kalvano Error #  75"},
      {76, path, "Kalvano Error #  76"},
      {9, "Subscript out of range", "Kalvano Error #  9"},
      {13, "Type mismatch", "Kalvano Error #  13"},
  };
  for (const auto& c : cases) {
    RecordingBoxes boxes;
    ReportFileError(boxes, FileError(c.number));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, c.message) << c.number;
    EXPECT_EQ(boxes.shown[0].title, c.title);
    EXPECT_EQ(boxes.shown[0].icon, MsgIcon::Exclamation);
  }
}

TEST(ReportFileError, system_failures_map_to_the_model_error_numbers) {
  TempBase base;
  struct Case {
    int err;
    std::string path;
    int number;
    std::string text;  // what the box says, when it is not the number's fixed message
  };
  // The two ENOENT cases differ only in the folder part of the path and give 53 and 76, so the
  // number depends on the path as well as the code. EDQUOT and EFBIG both give 61, but only EFBIG
  // carries its own text.
  const Case cases[] = {
      {ENOENT, base.path("temp/missing.inp"), 53, {}}, {ENOENT, base.path("nofolder/x.inp"), 76, {}},
      {ENOTDIR, base.path("a/b"), 76, {}},           {EACCES, base.path("x"), 70, {}},
      {EPERM, base.path("x"), 70, {}},               {EROFS, base.path("x"), 70, {}},
      {ENOSPC, base.path("x"), 61, {}},              {EIO, base.path("x"), 57, {}},
      {EISDIR, base.path("temp"), 75, {}},           {EDQUOT, base.path("x"), 61, {}},
      // A file-size limit is no full disk.
      {EFBIG, base.path("x"), 61,
       "File is larger than this program may write: the system limits the size of its files.  "
       "Raise the limit, then try again."},
  };
  for (const auto& c : cases) {
    FileError e = FileErrorFromSystem(c.err, c.path);
    EXPECT_EQ(e.number(), c.number) << c.err << " " << c.path;
    RecordingBoxes boxes;
    ReportFileError(boxes, e);
    // An empty case text means the box shows the number's fixed message from FileErrorMessage.
    EXPECT_EQ(boxes.shown.at(0).text, c.text.empty() ? FileErrorMessage(c.number) : c.text) << c.err;
    // The full box text is the shown text, a blank line, then BoxDetail of the path.
    EXPECT_EQ(FileErrorBoxText(e), boxes.shown.at(0).text + "\n\n" + BoxDetail(c.path)) << c.err;
  }
}

TEST(SharedWarnings, show_their_texts) {
  RecordingBoxes boxes;
  WarnNotNumeric(boxes);
  // WarnNotNumeric shows its box without a beep; WarnSharedProfile beeps once.
  EXPECT_EQ(boxes.beeps, 0);
  WarnSharedProfile(boxes);
  EXPECT_EQ(boxes.beeps, 1);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text, "You should use numerical value.");
  EXPECT_EQ(boxes.shown[0].title, "Error");
  EXPECT_EQ(boxes.shown[1].text,
            "The profile / property has been used.  If you change its value, you will also "
            "change the value of the profile / property you have previously used.");
  EXPECT_EQ(boxes.shown[1].title, "Warning");
  EXPECT_EQ(boxes.shown[1].icon, MsgIcon::Exclamation);
}

TEST(NewProject, resets_the_project_and_leaves_zones_types_and_profiles) {
  TempBase base;
  auto m = NewModel(base.dir());
  m->ProjectFile = "/p/house.inp";
  // The chained assignment sets all five flags to 1, so the sum checked after NewProject is zero
  // only if each was cleared.
  m->ProjectLoaded = m->ResultsExist = m->InputSaved = m->DaylightUsed = m->RunType = 1;
  m->DesTempsValid = 1;
  m->DesTemps[1] = " 95";
  m->ProfKindEdited[3] = m->ProfKindOpened[5] = m->PropTableOpened[2] = 1;
  m->ZoneLoaded[7] = m->ZoneOpened[100] = 1;
  m->ProjectData[11] = "10";
  m->WeatherBlock[11] = "WIND";
  m->EconData[10] = "3";
  m->DemChgSwitch = "Y";
  m->WeeksPerMonth = 2;
  m->ZoneCount = 2;
  m->ZoneCode[2] = "12";
  m->WallId[3] = " 3";
  m->OccProfNo[4] = "4";
  m->DemChgCount = 2;
  m->UnitSystem = kSI;
  m->StepFlags[3] = 1;
  base.write("temp/tavik$.tmp", "1\r\n");
  base.write("temp/temp11.zon", "end\r\n");

  // NewProject copies ProjectFile into LastProjectFile before naming the new project
  // New_Project.inp. It then clears the flags, the design temperatures and the project texts, and
  // sets WeeksPerMonth to 4.
  NewProject(*m);
  EXPECT_EQ(m->ProjectFile, "New_Project.inp");
  EXPECT_EQ(m->LastProjectFile, "/p/house.inp");
  EXPECT_EQ(m->ProjectLoaded + m->ResultsExist + m->InputSaved + m->DaylightUsed + m->RunType +
                m->DesTempsValid,
            0);
  EXPECT_EQ(m->DesTemps[1], "");
  EXPECT_EQ(m->ProfKindEdited[3] + m->ProfKindOpened[5] + m->PropTableOpened[2], 0);
  EXPECT_EQ(m->ZoneLoaded[7] + m->ZoneOpened[100], 0);
  // The four strings are concatenated, so the result is empty only if each one is.
  EXPECT_EQ(m->ProjectData[11] + m->WeatherBlock[11] + m->EconData[10] + m->DemChgSwitch, "");
  EXPECT_EQ(m->WeeksPerMonth, 4);
  // Left as they are.
  EXPECT_EQ(m->ZoneCount, 2);
  EXPECT_EQ(m->ZoneCode[2], "12");
  EXPECT_EQ(m->WallId[3], " 3");
  EXPECT_EQ(m->OccProfNo[4], "4");
  EXPECT_EQ(m->DemChgCount, 2);
  EXPECT_EQ(m->UnitSystem, kSI);
  EXPECT_EQ(m->StepFlags[3], 1);
  // The sketch was never opened: no file is deleted.
  EXPECT_TRUE(base.exists("temp/tavik$.tmp"));
  EXPECT_TRUE(base.exists("temp/temp11.zon"));

  // A second call copies the current name again: LastProjectFile takes "New_Project.inp" rather
  // than keeping "/p/house.inp".
  NewProject(*m);
  EXPECT_EQ(m->LastProjectFile, "New_Project.inp");
}

TEST(NewProject, deletes_the_temp_lists_only_after_the_sketch_was_opened) {
  TempBase base;
  auto m = NewModel(base.dir());
  m->SketchOpenCount = 2;
  base.write("temp/tavik$.tmp", "1\r\n");
  base.write("temp/zname.tmp", "x\r\n");
  base.write("temp/temp11.zon", "end\r\n");
  // With SketchOpenCount at 2, the sketch's .tmp lists are removed, the .zon file is kept, and the
  // count drops to 0.
  NewProject(*m);
  EXPECT_FALSE(base.exists("temp/tavik$.tmp"));
  EXPECT_FALSE(base.exists("temp/zname.tmp"));
  EXPECT_TRUE(base.exists("temp/temp11.zon"));
  EXPECT_EQ(m->SketchOpenCount, 0);
}

TEST(KillTempZoneFiles, deletes_zone_files_only_under_its_conditions) {
  struct Case {
    const char* what;
    void (*set)(ProjectModel&);
    bool deletes;
  };
  // Each case sets flags on a fresh model through a plain function pointer. Index 0 of
  // ProfKindOpened and PropTableOpened does not count, and results with ZonesEntered alone do not
  // delete.
  const Case cases[] = {
      {"right after start-up", [](ProjectModel&) {}, false},
      {"results only", [](ProjectModel& m) { m.ResultsExist = 1; m.ZonesEntered = 1; }, false},
      {"kind 0 flags do not count",
       [](ProjectModel& m) { m.ProfKindOpened[0] = 1; m.PropTableOpened[0] = 1; }, false},
      {"project loaded", [](ProjectModel& m) { m.ProjectLoaded = 1; }, true},
      {"input saved", [](ProjectModel& m) { m.InputSaved = 1; }, true},
      {"sketch opened", [](ProjectModel& m) { m.SketchOpenCount = 1; }, true},
      {"occupancy editor opened", [](ProjectModel& m) { m.ProfKindOpened[1] = 1; }, true},
      {"temperature editor opened", [](ProjectModel& m) { m.ProfKindOpened[5] = 1; }, true},
      {"wall table opened", [](ProjectModel& m) { m.PropTableOpened[1] = 1; }, true},
      {"window table opened", [](ProjectModel& m) { m.PropTableOpened[2] = 1; }, true},
      {"property table 5 opened", [](ProjectModel& m) { m.PropTableOpened[5] = 1; }, true},
  };
  for (const auto& c : cases) {
    TempBase base;
    auto m = NewModel(base.dir());
    c.set(*m);
    base.write("temp/temp11.zon", "end\r\n");
    base.write("temp/temp212.zon", "end\r\n");
    base.write("temp/tavik$.inp", "x\r\n");
    KillTempZoneFiles(*m);
    EXPECT_EQ(!base.exists("temp/temp11.zon"), c.deletes) << c.what;
    EXPECT_EQ(!base.exists("temp/temp212.zon"), c.deletes) << c.what;
    // The .inp file in the same folder stays in every case; only the .zon files depend on the
    // flags.
    EXPECT_TRUE(base.exists("temp/tavik$.inp")) << c.what;
  }
  // Nothing to delete, or no temp folder at all: no error.
  TempBase base;
  // The model is rooted at a folder that does not exist, with a flag set that would otherwise
  // delete.
  auto m = NewModel(base.path("nowhere"));
  m->ProjectLoaded = 1;
  EXPECT_NO_THROW(KillTempZoneFiles(*m));
}

TEST(FindExcelPath, finds_a_spreadsheet_program_on_the_search_path) {
  TempBase base;
  namespace fs = std::filesystem;
  // Writes a script into the folder and makes it fully owner-accessible, or read-only when
  // `executable` is false.
  auto program = [&](const std::string& folder, const std::string& name, bool executable) {
    fs::create_directories(base.path(folder));
    base.write(folder + "/" + name, "#!/bin/sh\n");
    fs::permissions(base.path(folder + "/" + name),
                    executable ? fs::perms::owner_all : fs::perms::owner_read);
  };
  program("a", "xdg-open", true);
  program("b", "gnumeric", true);
  program("c", "localc", true);
  program("d", "localc", false);
  program("e", "notes", true);
  struct Case {
    std::string path, want;
  };
  // In the first case localc is chosen from the last folder although xdg-open and gnumeric come
  // earlier. The program's name thus ranks before its place on the path. In the third case the
  // read-only localc in d is skipped for a/xdg-open.
  const Case cases[] = {
      {base.path("a") + ":" + base.path("b") + ":" + base.path("c"), base.path("c/localc")},
      {base.path("a") + ":" + base.path("b"), base.path("b/gnumeric")},
      {base.path("d") + ":" + base.path("a"), base.path("a/xdg-open")},
  };
  for (const auto& c : cases) {
    auto m = NewModel(base.dir());
    FindExcelPath(*m, c.path);
    EXPECT_EQ(m->ExcelPath, c.want) << c.path;
  }
  // None found: ExcelPath keeps its value, nothing is reported.
  auto m = NewModel(base.dir());
  // The read-only localc, a program named notes and a missing folder yield nothing, so ExcelPath
  // stays empty.
  FindExcelPath(*m, base.path("d") + ":" + base.path("e") + ":" + base.path("missing"));
  EXPECT_EQ(m->ExcelPath, "");
  m->ExcelPath = "/old/program";
  // An empty search path leaves an earlier ExcelPath untouched.
  FindExcelPath(*m, "");
  EXPECT_EQ(m->ExcelPath, "/old/program");
}

TEST(PrepareSaveOutput, proposes_the_output_name_from_the_project_name) {
  struct Case {
    const char* name;
    const char* want;
  };
  const Case cases[] = {
      {"New_Project", "New_Project.ot1"},
      {"house.inp", "house.ot1"},
      {"/p/house.inp", "/p/house.ot1"},
      {"/p.v2/house", "/p.v2/house.ot1"},
      {"a.b.inp", "a.b.ot1"},
  };
  // Only an extension in the last path part is replaced by .ot1. A dot in a folder, as in
  // "/p.v2/house", is ignored and .ot1 is appended. "a.b.inp" loses only ".inp".
  for (const auto& c : cases) EXPECT_EQ(OutputNameFor(c.name), c.want) << c.name;
}

TEST(PrepareSaveOutput, takes_the_name_by_the_saved_flags_and_lists_output_files) {
  TempBase base;
  base.write("old.ot1", "");
  base.write("old.ot2", "");
  base.write("house.inp", "");
  auto m = NewModel(base.dir());
  // With no flags set, the name comes from New_Project and the folder is the model's folder.
  SaveOutputProposal p = PrepareSaveOutput(*m, "in.inp", "out.ot3");
  EXPECT_EQ(p.name, "New_Project.ot1");
  EXPECT_EQ(p.folder, base.dir());
  // Only the .ot1 and .ot2 files are listed, not house.inp, and in this order.
  EXPECT_EQ(p.files, (std::vector<std::string>{"old.ot1", "old.ot2"}));
  EXPECT_TRUE(p.runEnabled);
  m->ProjectLoaded = 1;
  m->ProjectFileName = base.path("house.inp");
  // ProjectLoaded makes the name follow ProjectFileName.
  EXPECT_EQ(PrepareSaveOutput(*m, "in.inp", "out.ot3").name, base.path("house.ot1"));
  m->InputSaved = 1;
  // InputSaved overrides this, taking the name from the saved input file.
  EXPECT_EQ(PrepareSaveOutput(*m, "in.inp", "out.ot3").name, "in.ot1");
  m->OutputSaved = 1;
  m->SaveOutOnExit = 1;
  p = PrepareSaveOutput(*m, "in.inp", "out.ot3");
  // OutputSaved with SaveOutOnExit takes the output name, its .ot3 replaced by .ot1, and turns
  // runEnabled off.
  EXPECT_EQ(p.name, "out.ot1");
  EXPECT_FALSE(p.runEnabled);
}

}  // namespace
}  // namespace kalvano::model
