// The zone editor without a widget: opening a zone from the zone list, the surface table's
// lines over the 33 editing rows, the key classes of the surface columns, the shading-code
// parse, the checks of the zone window's OK and the store of the zone into the project.
// The zone window holds the controls and forwards to these.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/model/project_model.h"
#include "frontend/shell/messagebox.h"
#include "frontend/zones/zonelistcore.h"

namespace kalvano::zones {

// The 14 columns of a surface row, in the order of the surface table.
enum SurfaceColumn : int {
  colWallId = 0, colWallArea, colOrient, colExposure, colShade, colWindowId, colWinArea,
  colSlope, colSWB, colBlind, colDiffTrans, colSillHt, colWinTop, colGrndRefl
};
inline constexpr int kSurfaceColumns = 14;
inline constexpr int kVisibleLines = 11;  // lines of the surface table on screen
inline constexpr int kScrollTop = 1;      // the table's scroll bar runs 1..23
inline constexpr int kScrollBottom = 23;
inline constexpr int kScrollPage = 5;

// The editing texts of one column, rows 1..33.
model::ZoneEditState::RowTexts& RowColumn(model::ZoneEditState& edit, int column);
const model::ZoneEditState::RowTexts& RowColumn(const model::ZoneEditState& edit, int column);

// Empties the 14 editing texts of rows 1..33.
void ClearSurfaceRows(model::ZoneEditState& edit);

// The editing row that visible line 1..11 shows at a scroll offset (scroll value - 1).
inline int RowOfLine(int topOffset, int line) { return topOffset + line; }
// The visible line that shows a row at a scroll offset, 0 when the row is off the page.
int LineOfRow(int topOffset, int row);
// The row whose wall or window id a click or double click on a line picks: the line's row
// once the table was scrolled, else the line number itself.
int PickRow(int topOffset, int tableScrolled, int line);

// ---- Opening a zone -------------------------------------------------------------------

// Whether a zone-list row is a zone: 1..ZoneCount with a zone code. Otherwise a beep and
// kZoneDoesNotExist, and false.
bool CheckZoneRow(const model::ProjectModel& m, int row, model::MessageBoxes& boxes);

// A Yes/No switch as the zone window shows it: "Yes", " Yes", " yes" and "yes" are "Yes",
// every other text is "No".
std::string NormalisedSwitch(std::string_view text);

// Opens the zone of a zone-list row for editing. A row that is not a zone is refused by
// CheckZoneRow, and nothing changes. Otherwise the zone becomes CurrentZone, its empty profile fields (6, 8,
// 10, 15) get the building type's number, its switches are normalised, its edited flags
// and the field edited last are cleared, and the editing rows are emptied and then hold
// its stored surface rows (a row with a zero wall id, exposure or window id stays empty).
bool OpenZone(model::ProjectModel& m, int row, model::MessageBoxes& boxes);

// A zone's part of the project as the zone window found it: its fields, switches, areas, flags
// and stored surface rows. The window stores the zone as typed before the windows it opens
// (the pickers, the type tables) so that they see it; leaving it without its OK puts this
// back, so that only the OK changes the zone.
struct StoredZone {
  int zone = 0;  // 0: none
  std::array<std::string, model::kZoneFields + 1> data;
  std::string natVent, daylight, econCycle;
  float floorArea = 0, people = 0;
  int16_t surfaceCount = 0, opened = 0, loaded = 0;
  std::array<int16_t, model::kMaxSurfaces + 1> wallId{}, orient{}, exposure{}, windowId{}, blind{};
  std::array<float, model::kMaxSurfaces + 1> wallArea{}, winArea{}, slope{}, diffTrans{}, sillHt{}, winTop{},
      grndRefl{};
  std::array<std::string, model::kMaxSurfaces + 1> shade, swb;
  bool operator==(const StoredZone&) const = default;
};
// Zone `z` (1..kMaxZones) as the project holds it; none for another number.
StoredZone TakeStoredZone(const model::ProjectModel& m, int z);
// Puts a zone taken by TakeStoredZone back into the project; none changes nothing.
void PutBackStoredZone(model::ProjectModel& m, const StoredZone& stored);

// ---- What the zone window's pickers and type tables add to the project ------------------

// The project's lists that the pickers and type tables opened from the zone window add entries
// to, for the zone: the profiles of kinds 1..5 (lists 1..5, an entry's mark and values) and the
// wall and window types (lists 6 and 7, an entry's id, description and five numbers). An entry
// is the project's while its first text (the mark or the id) is not empty.
inline constexpr int kAddedLists = 7;
// Whether a zone of the project uses entry `number` of list 1..7: its use-profile field (6, 8,
// 10, 15; an empty or 0 field stands for the building type's profile), one of its set-point
// fields 16..19, or the wall or window id of one of its stored surface rows holds the number
// (a type's by its id).
bool ZoneUsesEntry(const model::ProjectModel& m, int list, int number);

// The entries of the seven lists as the project holds them.
struct StoredLists {
  std::array<std::vector<std::vector<std::string>>, kAddedLists + 1> entries;
};
StoredLists TakeStoredLists(const model::ProjectModel& m);

// One entry as the project held it when it was taken back.
struct TakenEntry {
  int list = 0, number = 0;
  std::vector<std::string> texts;
};
// Takes back the entries that the project took since `found` and that no zone uses now: each
// gets its texts as they were then. An entry held then keeps what was stored into it since (a
// shared profile's or type's values, as the zones that share it see them). Adds what it took
// back, as the project held it, to `taken`.
void TakeBackUnusedEntries(model::ProjectModel& m, const StoredLists& found,
                           std::vector<TakenEntry>& taken);
// Puts entries taken back by TakeBackUnusedEntries into the project again, unless the project
// took one since, and empties `taken`.
void PutBackTakenEntries(model::ProjectModel& m, std::vector<TakenEntry>& taken);

// ---- Keys of the surface columns ------------------------------------------------------

inline constexpr char kKeyBackspace = 8;
inline constexpr char kKeyTab = 9;
inline constexpr char kKeyEnter = 13;

enum class KeyClass {
  NumericWithBlank,     // digits, point, blank, Backspace, Enter, Tab
  NumericWithoutBlank,  // the same without the blank
  WallIdKeys,           // numeric with blank; a first digit must be a wall type id
  WindowIdKeys,         // the same against the window type ids
  ShadeKeys,            // shading codes F, L, R, T, N (upper-cased) and numbers
  SWBKeys,              // S, W or B (upper-cased)
  BlindKeys,            // 0, 1 or 5
};
KeyClass ColumnKeys(int column);

inline constexpr std::string_view kWallIdNotInCatalog =
    "Error.  Wall ID number is not in the wall catalog.  Select the wall ID number again.";
inline constexpr std::string_view kWindowIdNotInCatalog =
    "Error.  Window ID number is not in the window catalog.  Select the window ID number "
    "again.";
inline constexpr std::string_view kShadeLetter = "You should type either F or L or R or T or N.";
inline constexpr std::string_view kShadeKey =
    "You should type either a number or the shading code (F, L, R, T, or N).";
inline constexpr std::string_view kSWBKey = "Error.  Type S, or W, or B, or s, or w, or b";
inline constexpr std::string_view kBlindKey = "Please enter 0, 1 or 5.";

// The key a box of the class lets through: the key itself, its upper-case form, or 0 when
// it is refused, after the class's beep and message. `boxText` is the box's text before the
// key (an id box starting with "1" takes a second digit unchecked).
char FilterSurfaceKey(KeyClass keys, char key, std::string_view boxText,
                      const model::ProjectModel& m, model::MessageBoxes& boxes);

// ---- OK and store ---------------------------------------------------------------------

// What the zone window holds besides the surface rows: its 30 field texts (1..30) and the
// captions of its three switches.
struct ZoneFormTexts {
  std::array<std::string, model::kZoneFields + 1> zone;
  std::string natvent, dayt, econcycle;
};

// Whether a shade text is read as shading by the project reader and the simulation: at most
// three codes, each a letter F, L, R, T or N with the digits of its value after it ("N",
// "T0.5", "L0.5 R0.5 T1", "N0. N0. N0."), a value of at most 1000, or no code at all (no
// shading).
bool ShadingReadable(std::string_view shade);

// The first of the number cells of surface row `row` that the readers of the project would not
// read alike or that lies outside its range (common/surfacenumbers.h): its column and the
// message that refuses it; none when the row's numbers are sound.
struct SurfaceRefusal {
  int column = -1;
  std::string text;
  explicit operator bool() const { return column >= 0; }
};
SurfaceRefusal CheckSurfaceRow(const model::ZoneEditState& e, int row, bool si);

inline constexpr std::string_view kWallNotInCatalog =
    "One of your wall ID number is not in the catalog.  Please double click the ID number and "
    "select the right ID.";
inline constexpr std::string_view kWindowNotInCatalog =
    "One of your window ID number is not in the catalog.  Please double click the ID number "
    "and select the right ID.";
inline constexpr std::string_view kShadingWrong =
    "The shading has wrong values.  Please check your input.";
inline constexpr std::string_view kWindowLargerThanWall =
    "Your window area is larger than the wall area.  Please correct your input.";
inline constexpr std::string_view kFractionQuestion =
    "Your window area is less than 1.0.  Is this intended to be a fraction of the wall area?  "
    "If you answer 'Yes', the actual window area will be computed.  If you answer 'No', the "
    "area will be as entered.";
// What an answer to kFractionQuestion holds as a fraction of the wall, one line a row: the
// window area `area` of surface row `row` held as `fraction` ("Surface row 2: a window area of
// 1 is held as .00952381, the fraction of the wall area that gives it.").
std::string FractionHeldLine(int row, std::string_view area, std::string_view fraction);
// The refusal of a window area that "No" cannot hold as a fraction of its wall.
std::string FractionTooSmallMessage(int row, std::string_view area);
inline constexpr std::string_view kDaylightZero =
    "Daylighting depth or target footcandles cannot be 0 if daylight is used.  Please correct "
    "your input.";
// The refusal of a whole-number cell that does not fit a 16-bit integer.
std::string OutOfRangeMessage(int column, int row);

// Whether a zone's numbers (fields 3 to 30 but the outdoor air, `zone`) are read alike by every
// reader of the project and lie within their ranges, its own system values (fields 26 to 30:
// static pressure, cooling SEER or COP, heating COP, first and maintenance cost) within those of
// the data-base values they stand for or 0 for the data base's (common/zonenumbers.h), for zone
// `z`. Otherwise a beep and a message naming the zone (by its code), the value and the text or
// range, and false.
bool CheckZoneNumbers(const model::ProjectModel& m, int z,
                      const std::array<std::string, model::kZoneFields + 1>& zone,
                      model::MessageBoxes& boxes);

// Stores the zone window's texts and editing rows into zone CurrentZone: fields (an empty
// one as "0"), switches, and the leading rows whose wall id, window id and exposure are
// non-zero (their count is SurfaceCount). With daylighting on and a zero depth or target it
// shows kDaylightZero instead, stores nothing and returns false; so it does with a number
// that CheckZoneNumbers refuses.
bool StoreZoneInputs(model::ProjectModel& m, const ZoneFormTexts& form,
                     model::MessageBoxes& boxes);

// The floor area per person of a zone: field 3 / field 5, or 1.0 when field 5 is not positive.
float PeoplePerArea(std::string_view floorArea, std::string_view people);

// The zone window's own state that OK reads and changes.
struct OkState {
  int topOffset = 0;               // scroll value - 1
  int16_t fractionAlertShown = 0;  // the fractional-area question was asked
  // By row, the window-area text that is no longer asked about while the row holds it: the
  // one that an answer to that question left (a fraction that "No" wrote is no area typed),
  // and the one that the project held when the zone was opened (a stored fraction is one).
  std::array<std::string, model::kMaxSurfaces + 1> answeredAreas{};
};

enum class CellColour { Red, Blue };
struct CellMark {
  int column = 0;
  int line = 0;  // visible line 1..11
  CellColour colour = CellColour::Blue;
};

struct OkResult {
  bool stored = false;          // the zone was stored: the window goes back to the list
  bool rowsChanged = false;     // editing rows were rewritten: the table is drawn again
  std::vector<CellMark> marks;  // text colours for boxes of the visible page
};

// The zone window's OK: checks the zone's numbers (CheckZoneNumbers: nothing is
// stored when it refuses one), then the surface rows (16-bit whole numbers, type ids, shading
// codes, window against wall area, fractional window areas) and, when they pass, stores
// the zone, marks it opened and loaded, clears its edited flags, sets its people density and
// empties the editing rows. A failed check shows its message and stores nothing of the rows.
OkResult OkeyClick(model::ProjectModel& m, const ZoneFormTexts& form, OkState& state,
                   shell::MessageBoxes& boxes);

}  // namespace kalvano::zones
