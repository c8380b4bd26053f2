/*
 * Builds and edits the table behind the wall and window type choices (kind 1 walls, any other kind
 * windows), in seven columns from the type number to the cost. Catalogue rows are laid in first,
 * then the project's own types over them by position, and a settled copy with per-row edited flags
 * tracks what the user has changed. ChooseRow and StoreRow check a row, refuse adding a type once
 * the project holds kMaxProjectTypes, and copy the row into the project's columns. ChooseRow also
 * sets the zone's chosen type and keeps the old values for UndoSelect.
 */
#include "frontend/envelope/typetable.h"
#include "common/textio.h"

#include <cctype>
#include <utility>

#include "common/surfacenumbers.h"
#include "frontend/envelope/catalogfile.h"
#include "frontend/model/atomic_file.h"
#include "frontend/model/number_lines.h"
#include "frontend/model/numtext.h"

namespace kalvano::envelope {

namespace {


}  // namespace

// rows[column][row]; at() throws std::out_of_range for a cell outside the table.
const std::string& TypeTable::Cell(int column, int row) const {
  return rows.at(static_cast<std::size_t>(column)).at(static_cast<std::size_t>(row));
}
std::string& TypeTable::Cell(int column, int row) {
  return rows.at(static_cast<std::size_t>(column)).at(static_cast<std::size_t>(row));
}

// Kind 1 gives the wall columns and every other kind the window columns, both ordered number,
// description, the properties and then cost.
std::array<model::TypeColumn*, 7> KindColumns(model::ProjectModel& m, int kind) {
  if (kind == 1) return {&m.WallId, &m.WallDesc, &m.WallU, &m.WallAbs, &m.WallLag, &m.WallDecr, &m.WallCost};
  return {&m.WinId, &m.WinDesc, &m.WinU, &m.WinShgc, &m.WinEmiss, &m.WinDlTrans, &m.WinCost};
}

// Catalogue line k fills table row k + 1. A project type with a number then overwrites the same
// row. Any row still without a number gets its position, e.g. row 7 gets NumberText(7). settled
// starts equal to rows, so no row differs from it yet.
TypeTable LoadPropertyTable(model::ProjectModel& m, int kind, std::string_view catalogText) {
  TypeTable t;
  t.kind = kind;
  const CatalogTable catalog = ReadCatalog(catalogText, m.UnitSystem);
  for (int k = 0; k < kTypeRows; ++k) {
    for (int c = 0; c < 7; ++c) t.Cell(c, k + 1) = catalog[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)];
  }
  const auto columns = KindColumns(m, kind);
  for (int r = 1; r <= kShownRows; ++r) {
    if ((*columns[0])[static_cast<std::size_t>(r)].empty()) continue;
    for (int c = 0; c < 7; ++c) t.Cell(c, r) = (*columns[static_cast<std::size_t>(c)])[static_cast<std::size_t>(r)];
  }
  for (int r = 1; r <= kShownRows; ++r) {
    if (t.Cell(0, r).empty()) t.Cell(0, r) = model::NumberText(static_cast<float>(r));
  }
  t.settled = t.rows;
  return t;
}

TypeTable ReadPropertyTable(model::ProjectModel& m, int kind, const std::string& path) {
  const std::string text = model::ReadWholeFile(path);
  model::CatalogueFileEntries(text, kCatalogColumns, path);
  return LoadPropertyTable(m, kind, text);
}

// A row counts as the project's when it has a number and a description that equals the project's
// description at that position; a catalogue row with the same description also matches.
bool IsProjectRow(model::ProjectModel& m, const TypeTable& t, int r) {
  const std::string& desc = t.Cell(1, r);
  return !desc.empty() && !t.Cell(0, r).empty() &&
         desc == (*KindColumns(m, t.kind)[1])[static_cast<std::size_t>(r)];
}

// Counts the numbered positions 1..kMaxTypeId in the project's number column.
int ProjectTypeCount(model::ProjectModel& m, int kind) {
  int n = 0;
  const model::TypeColumn& ids = *KindColumns(m, kind)[0];
  for (int p = 1; p <= model::kMaxTypeId; ++p) n += ids[static_cast<std::size_t>(p)].empty() ? 0 : 1;
  return n;
}

std::string KindWord(int kind) { return kind == 1 ? "wall" : "window"; }

std::string TooManyTypes(int kind) {
  return "The project already holds 20 " + KindWord(kind) +
         " types, the most a simulation can take.  Choose one of the yellow types.";
}

namespace {

// Whether storing at position r would add a type beyond the 20 a simulation holds.
bool WouldOverflow(model::ProjectModel& m, int kind, int r) {
  // Only filling an empty project position adds a type; replacing a filled one never overflows.
  const model::TypeColumn& ids = *KindColumns(m, kind)[0];
  return ids[static_cast<std::size_t>(r)].empty() && ProjectTypeCount(m, kind) >= kMaxProjectTypes;
}

void Store(model::ProjectModel& m, const TypeTable& t, int r) {
  const auto columns = KindColumns(m, t.kind);
  for (int c = 0; c < 7; ++c) (*columns[static_cast<std::size_t>(c)])[static_cast<std::size_t>(r)] = t.Cell(c, r);
}

// Shows the refusal of row r and says whether there is one.
bool Refused(const model::ProjectModel& m, const TypeTable& t, int r, model::MessageBoxes& boxes) {
  const std::string refusal = RowRefusal(m, t, r);
  if (refusal.empty()) return false;
  boxes.beep();
  boxes.show(refusal, "Error", model::MsgIcon::Exclamation);
  return true;
}

}  // namespace

// Names the entry, e.g. "wall type 3", for the field check and capitalises the refusal's first
// letter, e.g. "wall…" becomes "Wall…". No refusal gives an empty string.
std::string RowRefusal(const model::ProjectModel& m, const TypeTable& t, int r) {
  std::array<std::string_view, 7> texts;
  for (std::size_t c = 0; c < 7; ++c) texts[c] = t.Cell(static_cast<int>(c), r);
  const std::string entry = KindWord(t.kind) + " type " + text::Trimmed(t.Cell(0, r));
  databases::Refusal refused =
      t.kind == 1 ? model::SurfaceNumbersRefusal(surfacenumbers::kWallFields, texts, m.UnitSystem, entry, true)
                  : model::SurfaceNumbersRefusal(surfacenumbers::kWindowFields, texts, m.UnitSystem, entry, true);
  if (!refused) return {};
  refused.text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(refused.text.front())));
  return refused.text + ".  Please correct your input.";
}

// Rows without a number are not choosable. Only an edited row is checked for values, but the type
// limit applies to every choice. The project's values at r are kept before Store, so UndoSelect
// can put them back; a shared-profile warning comes when the row is already the project's.
Choice ChooseRow(model::ProjectModel& m, TypeTable& t, int r, model::MessageBoxes& boxes) {
  if (r < 1 || r > kShownRows || t.Cell(0, r).empty()) return Choice::kNone;
  if (t.edited.at(static_cast<std::size_t>(r)) == 1 && Refused(m, t, r, boxes)) return Choice::kRefused;
  if (WouldOverflow(m, t.kind, r)) {
    boxes.show(TooManyTypes(t.kind), "Select " + KindWord(t.kind) + " ID", model::MsgIcon::Exclamation);
    return Choice::kRefused;
  }
  model::ZoneEditState& e = m.ZoneEdit;
  // The zone takes the trimmed number with one leading blank.
  const std::string id = " " + text::Trimmed(t.Cell(0, r));
  if (t.kind == 1) {
    e.RowWallId.at(static_cast<std::size_t>(e.PickRowWall)) = id;
  } else {
    e.RowWindowId.at(static_cast<std::size_t>(e.PickRowWindow)) = id;
  }
  t.choiceMade = t.kind;
  t.chosenRow = r;
  const auto columns = KindColumns(m, t.kind);
  for (int c = 0; c < 7; ++c) t.beforeChoice[static_cast<std::size_t>(c)] = (*columns[static_cast<std::size_t>(c)])[static_cast<std::size_t>(r)];
  if (IsProjectRow(m, t, r)) model::WarnSharedProfile(boxes);
  Store(m, t, r);
  return Choice::kChosen;
}

// Undoes only the last choice, restoring the seven project values at the chosen row.
void UndoSelect(model::ProjectModel& m, TypeTable& t) {
  if (t.choiceMade == 0) return;
  const auto columns = KindColumns(m, t.kind);
  for (int c = 0; c < 7; ++c) {
    (*columns[static_cast<std::size_t>(c)])[static_cast<std::size_t>(t.chosenRow)] = t.beforeChoice[static_cast<std::size_t>(c)];
  }
  t.choiceMade = 0;
}

// Rows without a number take no keys, and the description takes any key. Other columns take
// digits, '.', control keys and a space (except column 4); anything else is warned of.
KeyVerdict FilterKey(const TypeTable& t, int column, int r, char key) {
  if (t.Cell(0, r).empty()) return KeyVerdict::kDrop;
  if (column == 1) return KeyVerdict::kTake;
  const bool control = key == '\b' || key == '\t' || key == '\r' || key == '\n';
  const bool blank = key == ' ' && column != 4;
  if (control || blank || key == '.' || (key >= '0' && key <= '9')) return KeyVerdict::kTake;
  return KeyVerdict::kWarn;
}

// The flag is recomputed over the whole row, so typing a cell back to its settled text clears it.
void SetCell(TypeTable& t, int column, int r, std::string text) {
  t.Cell(column, r) = std::move(text);
  bool differs = false;
  for (std::size_t c = 0; c < t.rows.size(); ++c) {
    differs = differs || t.Cell(static_cast<int>(c), r) != t.settled[c].at(static_cast<std::size_t>(r));
  }
  t.edited.at(static_cast<std::size_t>(r)) = differs ? 1 : 0;
}

// Makes the row's current texts the settled ones, clearing its edited flag.
void SettleRow(TypeTable& t, int r) {
  for (std::size_t c = 0; c < t.rows.size(); ++c) {
    t.settled[c].at(static_cast<std::size_t>(r)) = t.Cell(static_cast<int>(c), r);
  }
  t.edited.at(static_cast<std::size_t>(r)) = 0;
}

// Unlike ChooseRow, the row's values are checked whether or not it was edited.
bool StoreRow(model::ProjectModel& m, TypeTable& t, int r, model::MessageBoxes& boxes) {
  if (Refused(m, t, r, boxes)) return false;
  if (WouldOverflow(m, t.kind, r)) {
    boxes.show(TooManyTypes(t.kind), "Select " + KindWord(t.kind) + " ID", model::MsgIcon::Exclamation);
    return false;
  }
  Store(m, t, r);
  return true;
}

}  // namespace kalvano::envelope
