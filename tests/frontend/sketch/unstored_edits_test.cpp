// The sketch window at the main menu's Exit: a drawing changed and not yet turned into the
// project's zones by "<< Back" holds unstored changes; moving between levels alone does not.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <filesystem>

#include "frontend/shell/editwatch.h"
#include "frontend/shell/openers.h"
#include "frontend/sketch/drawform.h"
#include "shell_test_support.h"

namespace kalvano::sketch {
namespace {

namespace fs = std::filesystem;

// Each test starts with the sketch window open, after the installed drawing file is copied into
// the test's sketch folder as bld_mtx.all; SetUp fails the test if the window does not open.
class SketchAtExit : public shell::test::ShellTest {
 protected:
  void SetUp() override {
    shell::test::ShellTest::SetUp();
    const fs::path installed(KALVANO_BASE_DIR);
    fs::copy_file(installed / "sketch/bld_mtx2.000", base.path("sketch/bld_mtx.all"),
                  fs::copy_options::overwrite_existing);
    shell::Model().AppDir = base.dir().string();
    ASSERT_TRUE(OpenSketchWindow());
  }
  void TearDown() override {
    delete SketchWindow();
    shell::ClearWindowOpeners();
    shell::test::ShellTest::TearDown();
  }
};

TEST_F(SketchAtExit, a_painted_rectangle_or_a_typed_zone_name_is_unstored_until_back) {
  // Each case pairs a label for the trace with a captureless lambda, which converts to the plain
  // function pointer, that makes one kind of change.
  struct Case {
    const char* what;
    void (*change)(DrawForm&);
  };
  const Case cases[] = {
      {"a rectangle", [](DrawForm& w) {
         w.Form_MouseDown(1, 0, 0, 0);
         w.Form_MouseMove(1, 0, 30, 20);
         w.Form_MouseUp(1, 0, 30, 20);
       }},
      {"a zone name", [](DrawForm& w) { QTest::keyClicks(w.znname(0), "x"); }},
      {"the number of floors", [](DrawForm& w) {
         // Selecting first makes the typed "3" replace the existing count instead of being
         // appended to it.
         w.num_floors()->selectAll();
         QTest::keyClicks(w.num_floors(), "3");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh window per case keeps one case's change from leaving the next window already
    // unstored; the first expectation checks that.
    delete SketchWindow();
    ASSERT_TRUE(OpenSketchWindow());
    DrawForm& w = *SketchWindow();
    EXPECT_FALSE(shell::HoldsUnstoredEdits(&w));
    c.change(w);
    EXPECT_TRUE(shell::HoldsUnstoredEdits(&w));
  }
}

TEST_F(SketchAtExit, looking_at_another_level_and_back_changes_nothing) {
  DrawForm& w = *SketchWindow();
  ASSERT_GE(w.LevelCount(), 1);
  // The level round trip runs only when the drawing has a second level; otherwise only the final
  // check applies.
  if (w.LevelCount() >= 2) {
    ASSERT_TRUE(w.ChangeLevel(2));
    EXPECT_FALSE(shell::HoldsUnstoredEdits(&w));
    ASSERT_TRUE(w.ChangeLevel(1));
  }
  EXPECT_FALSE(shell::HoldsUnstoredEdits(&w));
}

}  // namespace
}  // namespace kalvano::sketch
