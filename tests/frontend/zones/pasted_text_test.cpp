// Text pasted into the zone editor's filtered boxes passes their key filters as typed text
// does: the zone fields (those that only a picker, menu or dialog sets take no pasted text),
// the surface cells, the ventilation dialog and the profile pickers' value boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include <string>
#include <vector>

#include "frontend/shell/openers.h"
#include "frontend/shell/session.h"
#include "frontend/zones/occupprof.h"
#include "frontend/zones/temperature.h"
#include "frontend/zones/venrate.h"
#include "frontend/zones/zoneform.h"
#include "tests/frontend/shell/typed_paste_support.h"
#include "zone_windows_support.h"
#include "zones_test_support.h"

namespace kalvano::zones {
namespace {

using shell::test::FilteredBox;

// 24 values `value`, each preceded by one blank.
std::string Values(const std::string& value) {
  std::string text;
  for (int i = 0; i < 24; ++i) text += " " + value;
  return text;
}

class PastedText : public shell::test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell::ClearWindowOpeners();
    shell::RegisterWindowOpener(shell::window::zonename, [](int) {});
    base.install("profiles/bprof5.dat");
  }
  void TearDown() override {
    Close();
    shell::ClearWindowOpeners();
    ShellTest::TearDown();
  }
  // The zone window on zone 2 of a fresh project.
  zoneform* Zone() {
    model::ProjectModel& m = shell::Model() = test::ThreeZoneProject();
    m.AppDir = base.dir().string();
    m.ProjectFile = "office.inp";
    // Natural ventilation and daylighting on, so that their fields take keys.
    m.ZoneNatVent[2] = m.ZoneDaylight[2] = "Yes";
    for (int n = 1; n <= 42; ++n) {
      m.BldTypeName[n] = "Type " + std::to_string(n);
      m.OccProfile[n] = Values(std::to_string(n));
    }
    return OpenZoneForm(2) ? ZoneFormWindow() : nullptr;
  }
  static void Close() {
    test::UnloadZoneWindows();
  }
};

TEST_F(PastedText, every_filtered_box_of_the_zone_editor_takes_a_paste_as_typed_text) {
  std::vector<FilteredBox> rows;
  for (int f = 1; f <= model::kZoneFields; ++f) {
    rows.push_back({"zone(" + std::to_string(f) + ")", [this, f] {
                      zoneform* w = Zone();
                      return w != nullptr ? w->zone(f) : nullptr;
                    }});
  }
  for (int c = 0; c < kSurfaceColumns; ++c) {
    rows.push_back({"surface column " + std::to_string(c), [this, c] {
                      zoneform* w = Zone();
                      return w != nullptr ? w->cell(c, 1) : nullptr;
                    }});
  }
  for (int i = 0; i < 3; ++i) {
    rows.push_back({"ven(" + std::to_string(i) + ")", [this, i]() -> QLineEdit* {
                      zoneform* w = Zone();
                      if (w == nullptr) return nullptr;
                      w->zone_Click(9);
                      return w->VentilationDialog() != nullptr ? w->VentilationDialog()->ven(i)
                                                               : nullptr;
                    }});
  }
  rows.push_back({"occupancy picker value", [this]() -> QLineEdit* {
                    zoneform* w = Zone();
                    if (w == nullptr) return nullptr;
                    w->zone_Click(6);
                    return OccupProfWindow() != nullptr ? OccupProfWindow()->Text1(2) : nullptr;
                  }});
  rows.push_back({"temperature picker value", [this]() -> QLineEdit* {
                    zoneform* w = Zone();
                    if (w == nullptr) return nullptr;
                    w->zone_Click(16);
                    return TemperatureWindow() != nullptr ? TemperatureWindow()->Text1(2)
                                                          : nullptr;
                  }});
  for (const FilteredBox& row : rows) ExpectPasteAsTyped(row, &Close, boxes);
}

// The faults that were seen: letters in the internal mass and the infiltration rate, a
// profile number that only the picker sets, an AC type without the menu, and an S/W/B cell
// that took "X" which OK then stored.
TEST_F(PastedText, pasted_text_never_reaches_the_model_past_the_filters) {
  zoneform* w = Zone();
  ASSERT_NE(w, nullptr);
  const struct {
    QLineEdit* box;
    const char* pasted;
    const char* kept;
  } cases[] = {{w->zone(4), "abc", " 4"},  {w->zone(23), "abc", " 23"},
               {w->zone(6), "99", " 6"},   {w->zone(20), "7", " 20"},
               {w->cell(colSWB, 1), "X", "S"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box->objectName().toStdString());
    boxes.asked.clear();
    QGuiApplication::clipboard()->setText(c.pasted);
    c.box->end(false);
    shell::test::PressCtrlV(c.box);
    EXPECT_EQ(c.box->text().toStdString(), c.kept);
    EXPECT_EQ(boxes.asked.size(), 1u);
  }
  EXPECT_EQ(w->zone(26)->text().toStdString(), " 2.6");  // the AC Type menu did not run
  w->okey_Click();
  EXPECT_EQ(shell::Model().SurfSWB[2][1], "S");
  EXPECT_EQ(shell::Model().ZoneData[2][6], " 6");
}

}  // namespace
}  // namespace kalvano::zones
