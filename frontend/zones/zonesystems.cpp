/*
 * The zone window's system and option commands, working on the zone field texts and the project
 * model rather than on widgets. ChooseCoolingSystem and ChooseHeating read their data base first,
 * then write into the caller's field texts, and flag in ZoneEdit.FieldChanged only the fields
 * whose text really changed, which is what the copy commands later copy. CopyZoneFields checks
 * every target before it writes any. The window sizer is CheckWindowFractions followed by
 * SizeWindows, which sizes the current zone last and copies its areas into the editing rows.
 */
#include "frontend/zones/zonesystems.h"
#include "common/textio.h"

#include <cmath>

#include "common/surfacenumbers.h"
#include "frontend/model/atomic_file.h"
#include "frontend/model/file_error.h"
#include "frontend/model/helpers.h"
#include "frontend/model/numtext.h"
#include "frontend/zones/core/hvacdata.h"
#include "common/runfiles.h"

namespace kalvano::zones {

namespace {

using model::MsgIcon;
using model::Val;

constexpr std::size_t At(int i) { return static_cast<std::size_t>(i); }

// Share of the first cost per ton that a system with gas heat costs in maintenance.
double GasMaintenanceShare(int n) { return n <= 3 ? 0.037 : (n == 4 ? 0.04 : 0.045); }

}  // namespace

bool ChooseCoolingSystem(model::ProjectModel& m, int n, ZoneFieldTexts& zone,
                         model::MessageBoxes& boxes) {
  std::vector<HvacSystem> systems;
  try {
    // The data base is read before `zone` is touched, so a read failure leaves every field as it
    // was.
    systems = ReadHvacDatabase(HvacDatabasePath(m), m.UnitSystem, kHvacSystems);
  } catch (const model::FileError& e) {
    model::ReportFileFault(boxes, e);
    return false;
  }
  const ZoneFieldTexts before = zone;
  // An n outside the systems that were read leaves fields 26..30 as they were, but field 20 still
  // takes n.
  if (n >= 1 && n <= static_cast<int>(systems.size())) {
    const HvacSystem& s = systems[At(n - 1)];
    zone[26] = text::Trimmed(s.stpres);
    zone[27] = text::Trimmed(s.seer);
    zone[29] = text::Trimmed(s.fcost);
    zone[30] = text::Trimmed(s.mcost);
    if (Val(zone[21]) == 1 && n != 8 && n != 9) {
      // With gas heat, a data base first cost of 1000 becomes 1200. With system 2 the maintenance
      // is then 1200 x 0.037 = 44.4, right-aligned to " 44.4".
      const double first = Val(zone[29]) + 200;
      zone[29] = text::Trimmed(model::NumberText(static_cast<float>(first)));
      zone[30] = model::RightAlign(
          model::NumberText(model::RoundTo(first * GasMaintenanceShare(n), 2)), 5);
    }
  }
  zone[20] = model::NumberText(static_cast<float>(n));
  model::ZoneEditState& e = m.ZoneEdit;
  e.LastEditedField = 20;
  // Only fields whose text differs from the snapshot are flagged. Field 20 becomes the field
  // edited last even when its text did not change.
  for (int f : {20, 26, 27, 29, 30}) {
    if (zone[At(f)] != before[At(f)]) e.FieldChanged[At(m.CurrentZone)][At(f)] = 1;
  }
  return true;
}

std::string HeatingEfficiency(const std::vector<std::string>& lines, int index) {
  const std::size_t line = At(index + 1);  // two header lines, then types 1..3
  if (index < 1 || index > 3 || line >= lines.size()) return {};
  const std::string& text = lines[line];
  return text.size() > 15 ? text.substr(15, 4) : std::string();
}

bool ChooseHeating(model::ProjectModel& m, int index, ZoneFieldTexts& zone,
                   model::MessageBoxes& boxes) {
  const std::string path = model::AppPath(m, files::kHeatingDbFromBase);
  std::vector<std::string> lines;
  try {
    lines = ReadHeatingDatabase(path);
  } catch (const model::FileError& e) {
    model::ReportFileFault(boxes, e);
    return false;
  }
  const ZoneFieldTexts before = zone;
  // The line for the index is index + 1, so the file needs at least index + 2 lines. Otherwise
  // field 28 keeps its old text.
  if (static_cast<std::size_t>(index) + 2 <= lines.size()) {
    zone[28] = HeatingEfficiency(lines, index);
  }
  const int cooling = static_cast<int>(Val(zone[20]));
  if (cooling != 8 && cooling != 9) {
    const bool wasGas = Val(zone[21]) == 1;
    // wasGas reads field 21 before it is overwritten below. For example, going from gas to type 2
    // with a first cost of 1000 gives 800, and with cooling system 4 the maintenance becomes 800 x
    // 0.04 = 32. The maintenance is recomputed even when the heating type stays the same.
    if (index != 1 && wasGas) {
      zone[29] = model::NumberText(static_cast<float>(Val(zone[29]) - 200));
    } else if (index == 1 && !wasGas) {
      zone[29] = model::NumberText(static_cast<float>(Val(zone[29]) + 200));
    }
    zone[30] = model::RightAlign(
        model::NumberText(model::RoundTo(Val(zone[29]) * GasMaintenanceShare(cooling), 2)), 5);
  }
  zone[21] = model::NumberText(static_cast<float>(index));
  model::ZoneEditState& e = m.ZoneEdit;
  e.LastEditedField = 21;
  for (int f : {21, 28, 29, 30}) {
    if (zone[At(f)] != before[At(f)]) e.FieldChanged[At(m.CurrentZone)][At(f)] = 1;
  }
  return true;
}

std::string ToggledSwitch(std::string_view caption) {
  if (caption == " Yes" || caption == "Yes") return "No";
  if (caption.empty() || caption == " " || caption == " No" || caption == "No") return "Yes";
  return std::string(caption);
}

bool SwitchOn(std::string_view caption) { return caption == " Yes" || caption == "Yes"; }

void ClearSwitchFlags(model::ZoneEditState& edit, int zone) {
  // A zone outside 0..kMaxZones is ignored.
  if (zone < 0 || zone > model::kMaxZones) return;
  edit.NatVentChanged[At(zone)] = 0;
  edit.DaylightChanged[At(zone)] = 0;
  edit.EconChanged[At(zone)] = 0;
}

bool HasFieldsToCopy(const model::ProjectModel& m) {
  const auto& flags = m.ZoneEdit.FieldChanged[At(m.CurrentZone)];
  // Starting at 4 skips the sketch's fields 1..3, and field 5 is skipped on its own.
  for (int f = 4; f <= model::kZoneFields; ++f) {
    if (f != 5 && flags[At(f)] == 1) return true;
  }
  return false;
}

bool CopyZoneFields(model::ProjectModel& m, const ZoneFormTexts& form,
                    const std::vector<int>& targets, model::MessageBoxes& boxes) {
  model::ZoneEditState& e = m.ZoneEdit;
  const std::size_t c = At(m.CurrentZone);
  // The first pass only checks a trial copy of each target, so a refusal happens before any zone
  // is written. Out-of-range targets are skipped in both passes.
  for (int z : targets) {
    if (z < 1 || z > model::kMaxZones) continue;
    ZoneFieldTexts after = m.ZoneData[At(z)];
    for (int f = 4; f <= model::kZoneFields; ++f) {
      if (e.FieldChanged[c][At(f)] == 1) after[At(f)] = form.zone[At(f)];
    }
    if (!CheckZoneNumbers(m, z, after, boxes)) return false;
  }
  for (int z : targets) {
    if (z < 1 || z > model::kMaxZones) continue;
    const std::size_t t = At(z);
    for (int f = 4; f <= model::kZoneFields; ++f) {
      if (e.FieldChanged[c][At(f)] == 1) m.ZoneData[t][At(f)] = form.zone[At(f)];
    }
    if (e.NatVentChanged[c] == 1) m.ZoneNatVent[t] = form.natvent;
    if (e.DaylightChanged[c] == 1) m.ZoneDaylight[t] = form.dayt;
    if (e.EconChanged[c] == 1) m.ZoneEconCycle[t] = form.econcycle;
  }
  // The current zone's marks are cleared only after a successful copy. A refusal leaves them for
  // another try.
  e.FieldChanged[c].fill(0);
  ClearSwitchFlags(e, m.CurrentZone);
  return true;
}

std::vector<int> AllZones(const model::ProjectModel& m) {
  std::vector<int> zones;
  // The list is capped at kMaxZones even when ZoneCount is larger.
  for (int z = 1; z <= m.ZoneCount && z <= model::kMaxZones; ++z) zones.push_back(z);
  return zones;
}

std::optional<WindowFractions> CheckWindowFractions(const std::array<std::string, 4>& boxes,
                                                    model::MessageBoxes& messages) {
  WindowFractions f;
  bool any = false;
  for (std::size_t e = 0; e < 4; ++e) {
    if (boxes[e].empty() || boxes[e] == " ") continue;
    // "o.4" is no fraction at all, not a fraction 0.
    double v = 0;
    if (!model::ParseNumber(boxes[e], v)) {
      model::WarnNotNumeric(messages);
      return std::nullopt;
    }
    // A NaN also fails this test, because both comparisons are false for it.
    if (!(v >= 0 && v <= 1)) {
      messages.show(kFractionRange, kFractionRangeTitle, MsgIcon::Exclamation);
      return std::nullopt;
    }
    f.entered[e] = true;
    f.value[e] = v;
    any = true;
  }
  if (!any) {
    messages.show(kNoWindowData, kNoWindowDataTitle, MsgIcon::Exclamation);
    return std::nullopt;
  }
  return f;
}

void SizeWindows(model::ProjectModel& m, const WindowFractions& fractions,
                 const std::vector<int>& targets) {
  const auto size = [&](int z) {
    const std::size_t t = At(z);
    const int count = std::min<int>(m.SurfaceCount[t], model::kMaxSurfaces);
    for (int r = 1; r <= count; ++r) {
      // A surface with exposure above 5 gets no window area. A wall facing 90 x e takes the first
      // entered elevation that matches and then stops. For example, a wall of 123.4 with a
      // fraction of 0.3 gets 37.0, while a wall of 3 gets 0.9 and so 0.
      if (m.SurfExposure[t][At(r)] > 5) continue;
      for (std::size_t e = 0; e < 4; ++e) {
        if (!fractions.entered[e] || m.SurfOrient[t][At(r)] != 90 * static_cast<int>(e)) continue;
        float area = model::RoundTo(m.SurfWallArea[t][At(r)] * fractions.value[e], 1);
        if (area < 1.0f) {
          area = 0;
        } else if (surfacenumbers::IsWallFraction(area)) {
          // An area of 1 is held as the fraction of its wall that gives it (1 is the wall).
          area = model::WallFractionOf(area, m.SurfWallArea[t][At(r)]).value_or(1.0f);
        }
        m.SurfWinArea[t][At(r)] = area;
        break;
      }
    }
  };
  for (int z : targets) {
    // The current zone is skipped here and sized once below, whether or not it is in `targets`.
    if (z >= 1 && z <= model::kMaxZones && z != m.CurrentZone) size(z);
  }
  if (m.CurrentZone < 1 || m.CurrentZone > model::kMaxZones) return;
  size(m.CurrentZone);
  const std::size_t c = At(m.CurrentZone);
  const int count = std::min<int>(m.SurfaceCount[c], model::kMaxSurfaces);
  // The new areas are written as text into the editing rows, so the surface table shows them when
  // it is drawn again.
  for (int r = 1; r <= count; ++r) {
    m.ZoneEdit.RowWinArea[At(r)] = model::NumberText(m.SurfWinArea[c][At(r)]);
  }
}

CopyZonesLayout CopyZonesLayoutFor(int zoneCount) {
  CopyZonesLayout l;
  if (zoneCount <= kZonesPerColumn) return l;
  // This rounds up: 25 zones give 3 columns, which is 9000 twips. Ten zones or fewer keep the
  // one-column, 4000-twip default.
  l.columns = (zoneCount + kZonesPerColumn - 1) / kZonesPerColumn;
  l.widthTwips = 3000 * l.columns;
  return l;
}

int TwipsToPixels(int twips, double dpi) {
  // At 96 dpi, 3000 twips are 3000 x 96 / 1440 = 200 pixels. lround rounds halves away from zero.
  return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

}  // namespace kalvano::zones
