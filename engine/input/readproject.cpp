#include "engine/input/readproject.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <cctype>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fixfmt.h"
#include "engine/core/fread.h"
#include "engine/core/report.h"
#include "engine/input/decfac.h"
#include "engine/input/kvan64main.h"
#include "common/databases.h"
#include "common/plainnumber.h"
#include "common/projectnumbers.h"
#include "common/surfacenumbers.h"
#include "common/zonenumbers.h"
#include "common/profilerow.h"
#include "common/runcalendar.h"
#include "common/sketchzones.h"
#include "common/stationrange.h"

namespace kv {

namespace {

constexpr std::string_view kErr = "   ** ERROR ** ";

// Columns col.. of a line as a text of exactly w bytes (blank-padded past its end).
std::string columns(std::string_view line, int col, int w) { return fieldString(line, col, w); }


// Truncation of a scanned or read value to an integer of the given range; false when it has
// no place there (never an out-of-range conversion).
bool truncTo(double v, double lo, double hi, int32_t& out) {
  if (!std::isfinite(v)) return false;
  const double t = std::trunc(v);
  if (t < lo || t > hi) return false;
  out = static_cast<int32_t>(t);
  return true;
}

int32_t floorDiv(int32_t a, int32_t b) {
  int32_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

int32_t floorMod(int32_t a, int32_t b) { return a - floorDiv(a, b) * b; }

// The range a stored number can take: generous for real buildings, and small enough that
// no product of the load model leaves single precision. `what` is the error's "... EXPECTED".
struct Range {
  double lo, hi;
  std::string_view what;
};

constexpr double kLowest = -1e30;  // no lower bound of its own (another check has it)

namespace pn = kalvano::projectnumbers;
constexpr Range kPrice{pn::kPrice.lo, pn::kPrice.hi, pn::kPrice.what};
namespace zn = kalvano::zonenumbers;
constexpr Range kCost{zn::kCost.lo, zn::kCost.hi, "A COST OF -1000000000 TO 1000000000"};
constexpr Range kArea{zn::kArea.lo, zn::kArea.hi, "AN AREA OF 0 TO 10000000 SQ FT"};
constexpr Range kHeight{zn::kHeight.lo, zn::kHeight.hi, "A HEIGHT OF 0 TO 1000 FT"};
constexpr Range kTemperature{kalvano::station::kTemperature.lo, kalvano::station::kTemperature.hi,
                             kalvano::station::kTemperature.what};
constexpr Range kProfileValue{kalvano::profilerow::kPercentLow, kalvano::profilerow::kPercentHigh,
                               "A PROFILE VALUE OF 0 TO 100 PERCENT (OR A FRACTION)"};
constexpr Range kLoadPerArea{zn::kLoadPerArea.lo, zn::kLoadPerArea.hi, "A LOAD OF 0 TO 1000 W/SQFT"};
constexpr Range kUFactor{kalvano::surfacenumbers::kUFactor.lo, kalvano::surfacenumbers::kUFactor.hi,
                         "A U-FACTOR OF 0.001 TO 10 BTU/HR-SQFT-F"};


// The "... EXPECTED" of a weather value's range, with what a run reported in SI adds to it.
std::string expected(const kalvano::station::ValueRange& range, bool si) {
  return std::string(range.what) + std::string(si ? range.si : "");
}

// A field of a line without the blanks around it.
std::string_view trimmed(std::string_view field) {
  const std::size_t from = field.find_first_not_of(' ');
  if (from == std::string_view::npos) return {};
  return field.substr(from, field.find_last_not_of(' ') + 1 - from);
}

// The reader of one project file. It lives for one call of RDPROJ; its sections share the
// current line and the one line that a capacity check may hand back to the next section.
class ProjectReader {
 public:
  explicit ProjectReader(EngineState& s) : s_(s), b_(s.bldg), m_(s.mainpg) {}

  void run();

 private:
  // --- lines -------------------------------------------------------------------------
  const std::string& next();  // the next line; ProjectFileEnded at the end of the file
  bool tryNext();             // false at the end of the file
  void handBack() { handedBack_ = true; }
  std::string_view key() const { return std::string_view(key_, 4); }
  long lineNo() const { return s_.files.project.lineNumber(); }

  // --- reading forms -----------------------------------------------------------------
  float inRange(double v, const Range& r);         // v, or 0 and an error when outside r
  float inRange(double v, const Range& r, std::string_view found);  // the same quoting `found`
  std::optional<int32_t> checkedInteger();         // integer line: columns 11-20; none when an error
  int16_t integer16(bool plain = false);           // the same into an INTEGER*2; `plain` as below
  // A zone's number lines (and the holidays' and economics' lines), read alike by the front-end:
  // a number (line) that reads is also one plain number (a whole one for an integer line) within
  // columns 11-20, or an input error.
  bool plainNumber(bool whole);                    // the current line's, or its error
  float zoneNumber();                              // 0 after an error
  float zoneNumber(const Range& r);                // the same within its range
  // A surface's or a type's number lines (surfacenumbers.h), read alike by the front-end: one
  // plain number (a whole one where the field is whole) within columns 11-20 and within the
  // field's range (or `r`), else an input error and 0.
  std::optional<float> plainLine(bool whole);      // the next line's number; none after an error
  float plainField(const kalvano::surfacenumbers::Field& f);
  float plainField(const kalvano::surfacenumbers::Field& f, const Range& r);
  std::optional<float> checkedReal(int col, int w, std::string_view found);  // none when an error
  template <int N>
  void text(Chars<N>& out) {                       // text line: from column 11
    next();
    out.set(columns(line_, 11, N));
  }
  void scanned();                                  // scanned line: columns 11-142 by FREAD
  void scan(std::string_view text);                // FREAD of one text into MAINPG
  char firstLetter(int t) const;                   // UPCASE of TXT(t)'s first character
  int32_t freeInteger();                           // a line read in free form for one integer
  int32_t parseFreeInteger();                      // the same of the current line

  // --- messages ----------------------------------------------------------------------
  void error(const Line& ln);
  std::string lineStart() const;          // columns 1-60 of the current line
  void badValue(std::string_view what);  // quoting lineStart()
  void badValue(std::string_view what, std::string_view found);
  void wrongKeyword(std::string_view expected);
  void endSection(int k);  // total += NERR; FORM (2, k, NERR); NERR = 0
  // An economics line as read: its number, its start as quoted, whether it was read within its
  // range without an error.
  struct EconomicsLine {
    long line = 0;
    std::string start;
    bool held = false;
  };
  void presentWorth(const std::array<EconomicsLine, 11>& econ);

  // --- sections ----------------------------------------------------------------------
  void head();
  void comfortTitle();
  void walls();
  void windows();
  void profiles();
  void profileRow(int k, int p, int32_t no);  // the values line of profile `no`, the p-th of kind k
  void zones();
  bool zone(int i);  // false when the zone line was "BUIL"
  void surface(int i);
  void matrix();
  void overflowTypes(std::string_view section, std::string_view nextKey);
  bool typeId(int16_t& id);
  float uFactor(std::string_view kind, int16_t id);
  float outdoorAir();

  EngineState& s_;
  BLDG& b_;
  MAINPG& m_;
  std::string line_;
  char key_[4] = {' ', ' ', ' ', ' '};
  bool handedBack_ = false;
  int section_ = 1;
  int surfaces_ = 0;           // s, the surface count over all zones
  bool surfaceOverflow_ = false;
  bool zoneKept_ = true;       // the zone being read has a floor area
  // The zones as the project lists them, kept or not (a zone's place on the sketch follows
  // from its number and the zones listed before it): each one's number and its slot, 0 for a
  // zone left out.
  struct ListedZone {
    int32_t number = 0;
    int slot = 0;
  };
  std::vector<ListedZone> listed_;
  // The levels of the building matrix, from its first "Grid" line on (levels 1..98).
  struct Level {
    float height = 0.0f;            // its room height
    long heightLine = 0;            // the line of its room height, when read within its range
    std::string heightStart;        // that line as quoted
    std::bitset<100> named;         // the zone-name lines it has, by their number
    uint32_t painted = 0;           // the zones its grid paints (sketchzones::PaintedBy)
  };
  std::array<Level, kalvano::sketchzones::kMaxLevels> levels_{};
  int levelCount_ = 0;
  void readMatrix();
};

const std::string& ProjectReader::next() {
  if (!tryNext()) {
    Line ln;
    ln.text(kErr).text("THE PROJECT FILE ENDS TOO EARLY: INPUT SECTION").I(section_, 2)
        .text(" IS INCOMPLETE AFTER LINE").I(s_.files.project.lineNumber(), 7).text(".");
    error(ln);
    throw ProjectFileEnded("THE PROJECT FILE ENDS TOO EARLY.", true);
  }
  return line_;
}

bool ProjectReader::tryNext() {
  if (handedBack_) {
    handedBack_ = false;
    return true;
  }
  if (!s_.files.project.readLine(line_)) return false;
  const std::string k = columns(line_, 1, 4);
  for (int i = 0; i < 4; ++i) key_[i] = k[static_cast<std::size_t>(i)];
  return true;
}

void ProjectReader::error(const Line& ln) {
  s_.files.monitor.line(ln.view());
  ++b_.NERR;
}

std::string ProjectReader::lineStart() const {
  return columns(line_, 1, std::min<int>(60, static_cast<int>(line_.size())));
}

void ProjectReader::badValue(std::string_view what) {
  badValue(what, lineStart());
}

void ProjectReader::badValue(std::string_view what, std::string_view found) {
  Line ln;
  ln.text(kErr).text("LINE").I(lineNo(), 7).text(" OF THE PROJECT FILE: ").text(what)
      .text(" EXPECTED, FOUND \"").text(found).text("\".");
  error(ln);
}

void ProjectReader::wrongKeyword(std::string_view expected) {
  Line ln;
  ln.text(kErr).text(key()).text(" IS WRONG KEYWORD;  SHOULD BE ").text(expected);
  error(ln);
}

void ProjectReader::endSection(int k) {
  m_.NERRT += b_.NERR;
  FORM(s_, 2, k, b_.NERR);
  b_.NERR = 0;
}

std::optional<float> ProjectReader::checkedReal(int col, int w, std::string_view found) {
  try {
    const float v = readF(line_, col, w, 0);
    if (std::isfinite(v)) return v;
  } catch (const FieldError&) {
  }
  badValue("A NUMBER", found);
  return std::nullopt;
}

float ProjectReader::inRange(double v, const Range& r) {
  if (v >= r.lo && v <= r.hi) return static_cast<float>(v);
  badValue(r.what);
  return 0.0f;
}

float ProjectReader::inRange(double v, const Range& r, std::string_view found) {
  if (v >= r.lo && v <= r.hi) return static_cast<float>(v);
  badValue(r.what, found);
  return 0.0f;
}

bool ProjectReader::plainNumber(bool whole) {
  const std::string_view text = std::string_view(line_).substr(std::min<std::size_t>(10, line_.size()));
  if (kalvano::numbers::PlainNumberOf(text, whole)) return true;
  badValue(whole ? "ONE WHOLE NUMBER OF AT MOST 10 CHARACTERS" : "ONE NUMBER OF AT MOST 10 CHARACTERS");
  return false;
}

float ProjectReader::zoneNumber() {
  next();
  const std::optional<float> v = checkedReal(11, 10, lineStart());
  return v && plainNumber(false) ? *v : 0.0f;
}

float ProjectReader::zoneNumber(const Range& r) {
  const float v = zoneNumber();
  return v == 0.0f ? v : inRange(v, r);
}

std::optional<float> ProjectReader::plainLine(bool whole) {
  next();
  const std::optional<float> v = checkedReal(11, 10, lineStart());
  if (!v || !plainNumber(whole)) return std::nullopt;
  return v;
}

float ProjectReader::plainField(const kalvano::surfacenumbers::Field& f) {
  return plainField(f, {f.range.lo, f.range.hi, {}});
}

float ProjectReader::plainField(const kalvano::surfacenumbers::Field& f, const Range& r) {
  const std::optional<float> v = plainLine(f.whole);
  if (!v) return 0.0f;
  if (*v >= r.lo && *v <= r.hi) return *v;
  if (!r.what.empty()) {
    badValue(r.what);
    return 0.0f;
  }
  // "A WALL AREA OF 0 TO 10000000 SQ FT", "AN ORIENTATION OF -360 TO 720 DEGREES"
  std::string what = std::string(std::string_view("AEIOU").find(static_cast<char>(std::toupper(
                                     static_cast<unsigned char>(f.name.front())))) == std::string_view::npos
                                     ? "A "
                                     : "AN ") +
                     std::string(f.name) + " OF " + kalvano::databases::NumberText(f.range.lo) + " TO " +
                     kalvano::databases::NumberText(f.range.hi) + std::string(f.ipUnit);
  for (char& c : what) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  badValue(what);
  return 0.0f;
}

std::optional<int32_t> ProjectReader::checkedInteger() {
  next();
  try {
    return readI(line_, 11, 10);
  } catch (const FieldError&) {
    badValue("A WHOLE NUMBER");
    return std::nullopt;
  }
}

int16_t ProjectReader::integer16(bool plain) {
  const std::optional<int32_t> read = checkedInteger();
  if (!read || (plain && !plainNumber(true))) return 0;
  const int32_t v = *read;
  if (v < INT16_MIN || v > INT16_MAX) {
    badValue("A WHOLE NUMBER OF AT MOST 5 DIGITS");
    return 0;
  }
  return static_cast<int16_t>(v);
}

void ProjectReader::scan(std::string_view text) {
  FREAD(s_, text);
}

void ProjectReader::scanned() {
  next();
  scan(columns(line_, 11, 132));
}

char ProjectReader::firstLetter(int t) const { return UPCASE(m_.TXT(t)[1]); }

int32_t ProjectReader::freeInteger() {
  next();
  return parseFreeInteger();
}

int32_t ProjectReader::parseFreeInteger() {
  std::size_t i = 0;
  while (i < line_.size() && (line_[i] == ' ' || line_[i] == '\t' || line_[i] == ',')) ++i;
  std::size_t j = i;
  if (j < line_.size() && (line_[j] == '-' || line_[j] == '+')) ++j;
  const std::size_t digits = j;
  while (j < line_.size() && line_[j] >= '0' && line_[j] <= '9') ++j;
  const bool ends = j == line_.size() || line_[j] == ' ' || line_[j] == '\t' || line_[j] == ',' ||
                    line_[j] == '/';
  int32_t v = 0;
  if (j == digits || !ends || j - digits > 5) {
    badValue("A PROFILE NUMBER");
    return 0;
  }
  for (std::size_t k = digits; k < j; ++k) v = v * 10 + (line_[k] - '0');
  if (line_[i] == '-') v = -v;
  if (v < INT16_MIN || v > INT16_MAX) {
    badValue("A PROFILE NUMBER");
    return 0;
  }
  return v;
}

// ------------------------------------------------------------------------------------------
// Project header, weather and economics (input sections 1 to 3).

void ProjectReader::head() {
  section_ = 1;
  PRJTXT& t = s_.prjtxt;
  WXMON& w = s_.wxmon;
  RUNPAR& r = s_.runpar;

  text(t.PTYPE);
  text(t.PNAME);
  text(t.PDESC);
  text(t.PLOC);
  text(t.PPHASE);
  text(t.PSCHM);

  // The year: one whole number in columns 11 to 20, as the run window writes it.
  b_.WYEAR = plainLine(true).value_or(0.0f);
  int32_t year = 0;
  if (!truncTo(b_.WYEAR, -99999.0, 99999.0, year)) badValue("A YEAR");
  r.IYEAR = year;
  r.IDAY2 = kalvano::calendar::LeapYearEndDay(r.IDAY2, r.IYEAR);
  if (r.IDOW1 < 1 || r.IDOW1 > 7)
    r.IDOW1 = floorMod(floorDiv(r.IYEAR - 1977, 4) + r.IYEAR - 1978, 7) + 1;

  // Orientation, floor area, construction cost and occupied days: each one plain number in
  // columns 11 to 20, within its range.
  const auto projectNumber = [this](std::size_t k) {
    const auto& r = pn::kProjectLines[k].range;
    return zoneNumber({r.lo, r.hi, r.what});
  };
  m_.BORIENT = projectNumber(0);
  b_.FLRAREA = projectNumber(1);
  b_.BCOST = projectNumber(2);
  b_.DAYSWK = projectNumber(3);
  // Occupied days per week divide the holidays in the load model's set-up.
  if (b_.DAYSWK < 1.0f) {
    Line ln;
    ln.text(kErr).text("OCCUPIED DAYS PER WEEK").F(b_.DAYSWK, 8, 2).text(" ARE FEWER THAN 1.");
    error(ln);
  }
  b_.HOLDYS = zoneNumber({pn::kHolidays.lo, pn::kHolidays.hi, pn::kHolidays.what});

  // The "WEATHER" line and the column heads are copied to the weather summary as read.
  for (int n = 0; n < 2; ++n) {
    next();
    Line ln;
    ln.X(10).text(columns(line_, 11, 132));
    s_.files.wsummary.line(ln.view());
  }

  next();  // station line
  t.PLOC.set(columns(line_, 1, 42));
  m_.STNID.set(columns(line_, 51, 5));
  scan(columns(line_, 56, 50));
  const bool si = s_.chtab.UNITS.view() == "SI";
  // Read alike by the front-end: each value one plain number in its own columns. A fault is
  // named with the value as written; a value out of range is quoted as its field of the line.
  const pn::StationReading station = pn::ReadStation(line_);
  if (station.fault != pn::StationFault::kNone) {
    Line ln;
    ln.text(kErr).text("LINE").I(lineNo(), 7).text(" OF THE PROJECT FILE: ")
        .text(LogCapitals(pn::StationFaultText(station))).text(".");
    error(ln);
  } else {
    float* values[4] = {&w.XLAT, &w.XLONG, &w.XMER, &w.ELEV};
    for (std::size_t k = 0; k < 4; ++k) {
      const kalvano::station::ValueRange& range = kalvano::station::kRanges[k];
      const std::string what = expected(range, si);
      *values[k] = inRange(m_.NUM(static_cast<int>(k) + 1), {range.lo, range.hi, what}, station.values[k]);
    }
  }

  next();  // month heads

  comfortTitle();

  Arr1<float, 12>* rows[8] = {&w.TDBM, &w.TDBS, &w.TMXM, &w.TMXS,
                              &w.TDPM, &w.TDPS, &w.SOLM, &w.WNDM};
  for (int row = 1; row <= 8; ++row) {
    next();
    w.WXLBL(row).set(columns(line_, 1, 7));
    const kalvano::station::ValueRange& range = kalvano::station::kMonthRanges[static_cast<std::size_t>(row - 1)];
    const std::string what = expected(range, si);
    for (int mo = 1; mo <= 12; ++mo) {
      // A value refused is quoted as its field, which for the later months stands past column 60.
      const int col = 8 + 6 * (mo - 1);
      const std::string field = columns(line_, col, 6);
      const std::string_view found = trimmed(field);
      // A value that is no number is quoted whole, also where it runs into the next month.
      const std::string_view word = pn::WordInField(line_, static_cast<std::size_t>(mo));
      const std::optional<float> v = checkedReal(col, 6, word);
      if (!v) continue;
      // Read alike by the front-end: one plain number in the field's six columns.
      if (!kalvano::numbers::PlainNumberOf(field, false, pn::kMonthColumns)) {
        badValue("ONE NUMBER IN EACH MONTH'S 6 COLUMNS", word);
        continue;
      }
      (*rows[row - 1])(mo) = inRange(*v, {range.lo, range.hi, what}, found);
    }
    if (const std::string_view past = pn::PastRow(line_); !past.empty()) {
      badValue("NOTHING PAST COLUMN 79 OF A MONTHLY WEATHER ROW", past);
    }
  }

  scanned();  // "DesTemps  "
  // Read alike by the front-end: three words, each one plain number.
  if (pn::FirstUnreadDesignTemp(columns(line_, 11, 132))) {
    badValue("THREE DESIGN TEMPERATURES, EACH ONE NUMBER");
  } else {
    w.TDSMX = inRange(m_.NUM(1), kTemperature);
    w.TDSWB = inRange(m_.NUM(2), kTemperature);
    w.TDSMN = inRange(m_.NUM(3), kTemperature);
  }

  m_.NERRT += b_.NERR;
  FORM(s_, 2, 1, b_.NERR);
  {
    Line ln;
    ln.T(10).text("WEATHER DATA READ FOR ").A(t.PLOC.view(), 42);
    s_.files.monitor.line(ln.view());
  }
  b_.NERR = 0;
  section_ = 2;
  FORM(s_, 1, 2, b_.NERR);
  r.NPAGE += 1;

  next();  // "ECONOMICS"
  std::array<EconomicsLine, 11> econ{};
  for (int k = 1; k <= 11; ++k) {
    // Held to the range that the front-end holds them to (a rate's lower bound is outside it).
    const pn::Range& r = pn::kEconomics[static_cast<std::size_t>(k - 1)].range;
    const int32_t errors = b_.NERR;
    const float v = zoneNumber();
    econ[static_cast<std::size_t>(k - 1)] = {lineNo(), lineStart(), b_.NERR == errors && r.Holds(v)};
    if (r.Holds(v)) {
      b_.ECON(k) = v;
    } else {
      badValue(r.what);
      b_.ECON(k) = 0.0f;
    }
  }
  presentWorth(econ);

  scanned();  // "DemCharge "
  m_.DEMSW = firstLetter(1);
  endSection(2);

  if (m_.DEMSW == 'Y') {
    section_ = 3;
    FORM(s_, 1, 3, b_.NERR);
    scanned();  // "DemChgRate"
    b_.NDEM = m_.NNUM / 2;
    for (int j = 1; j <= b_.NDEM; ++j) {
      b_.DEMKW(j) = inRange(m_.NUM(2 * j - 1), {0, 1e7, "A DEMAND LIMIT OF 0 TO 10000000 KW"});
      b_.DEMCST(j) = inRange(m_.NUM(2 * j), kPrice);
    }
    endSection(3);
  }
  b_.NASM = 0;
  b_.NGLS = 0;
}

// The economic life, the discount rate and each escalation that the cost analysis discounts
// (each read within its range, `econ` in file order) hold its present worth, as the front-end
// holds them to; else an input error on the discount rate's line, quoting the three lines.
void ProjectReader::presentWorth(const std::array<EconomicsLine, 11>& econ) {
  const EconomicsLine& life = econ[pn::kEconomicLife];
  const EconomicsLine& disc = econ[pn::kDiscountRate];
  if (!life.held || !disc.held) return;
  for (const std::size_t item : pn::kDiscountedEscalations) {
    const EconomicsLine& esc = econ[item];
    if (!esc.held) continue;
    if (pn::HoldsPresentWorth(b_.ECON(1), b_.ECON(4), b_.ECON(static_cast<int>(item) + 1))) continue;
    Line ln;
    ln.text(kErr).text("LINE").I(disc.line, 7).text(" OF THE PROJECT FILE: ").text("A DISCOUNT RATE KEEPING ")
        .text(pn::kPresentWorthRule).text(" EXPECTED, FOUND \"").text(disc.start).text("\" WITH \"")
        .text(esc.start).text("\" (LINE ").text(std::to_string(esc.line)).text(") OVER \"").text(life.start)
        .text("\" (LINE ").text(std::to_string(life.line)).text(").");
    error(ln);
    return;
  }
}

// Title of the comfort report and its project block, on tavik$.flt.
void ProjectReader::comfortTitle() {
  OutFile& f = s_.files.comfort;
  Line ln;
  if (s_.runpar.IRUN == 4) {
    ln.text("IX.   F L O A T I N G   S P A C E   T E M P E R A T U R E S  (w/o  A/C):");
    f.line(ln.view());
    ln.clear();
    ln.T(7).rep('-', 66);
  } else {
    ln.text("IX.   S P A C E   T E M P E R A T U R E S   &   RH:");
    f.line(ln.view());
    ln.clear();
    ln.T(7).rep('-', 45);
  }
  f.line(ln.view());
  PageHeaderBlock(s_, f);
}

// ------------------------------------------------------------------------------------------
// Wall/roof types, window types and profiles (input sections 4 to 6).

// The I.D. of a type from columns 11-20 of its keyword line; false (and 0) when it cannot
// be read, so that the unreadable I.D. is not reported once more as a repeated 0.
bool ProjectReader::typeId(int16_t& id) {
  id = 0;
  try {
    const int32_t v = readI(line_, 11, 10);
    if (v < INT16_MIN || v > INT16_MAX) {
      badValue("A WHOLE NUMBER OF AT MOST 5 DIGITS");
      return false;
    }
    id = static_cast<int16_t>(v);
    return true;
  } catch (const FieldError&) {
    badValue("A WHOLE NUMBER");
    return false;
  }
}

// A type's U-factor: a blank reads as 0, which is no U-factor (its decrement factor would be
// 0/0), nor is one below 0.
float ProjectReader::uFactor(std::string_view kind, int16_t id) {
  const std::optional<float> read = plainLine(false);
  if (!read) return 0.0f;
  const float u = *read;
  if (u >= kUFactor.lo && u <= kUFactor.hi) return u;
  Line what;
  what.text(kUFactor.what).text(" FOR ").text(kind).text(" TYPE I.D.").I(id, 6);
  badValue(what.view());
  return 0.0f;
}

// The outdoor-air field, scanned: a code of letters ("CP", "CS", "PA" or none) and a rate.
// The rate is the scanner's number once the text after the code reads as one number within
// the range (the scanner alone would take "1E38" for 138).
float ProjectReader::outdoorAir() {
  constexpr Range kOutdoorAir{0, 1e5, "AN OUTDOOR AIR RATE OF 0 TO 100000 (CFM OR PERCENT)"};
  const std::string field = columns(line_, 11, 132);
  std::size_t k = field.find_first_not_of(' ');
  while (k < field.size() && std::isalpha(static_cast<unsigned char>(field[k]))) ++k;
  const std::string_view rest = std::string_view(field).substr(std::min(k, field.size()));
  float v = std::numeric_limits<float>::quiet_NaN();
  try {
    v = readF(rest, 1, static_cast<int>(rest.size()), 0);
  } catch (const FieldError&) {
  }
  if (!(v >= kOutdoorAir.lo && v <= kOutdoorAir.hi)) {
    badValue(kOutdoorAir.what);
    return 0.0f;
  }
  return inRange(m_.NUM(1), kOutdoorAir);
}

void ProjectReader::overflowTypes(std::string_view section, std::string_view nextKey) {
  // After a full table: the list's end line, or the entries that have no slot left.
  if (!tryNext()) return;
  if (key() == "9999") return;
  {
    Line ln;
    ln.text(kErr).text("MORE THAN 20 TYPES IN ").text(section)
        .text(" SECTION; THE TYPES AFTER THE 20TH ARE LEFT OUT.");
    error(ln);
  }
  for (;;) {
    if (key() == nextKey) {  // the list lacks its end line
      handBack();
      return;
    }
    for (int n = 0; n < 6; ++n) next();  // the rest of the 7-line entry
    if (!tryNext() || key() == "9999") return;
  }
}

void ProjectReader::walls() {
  section_ = 4;
  FORM(s_, 1, 4, b_.NERR);
  s_.runpar.NPAGE += 1;
  do next();
  while (key() == "DemC");
  if (key() != "WALL") wrongKeyword("WALL");

  int i = 1;
  for (; i <= kWallTypes; ++i) {
    next();
    if (key() == "9999") break;
    const bool idRead = typeId(b_.IDWAL(i));
    text(m_.WALDSC(i));
    b_.UWAL(i) = uFactor("WALL", b_.IDWAL(i));
    const auto& wall = kalvano::surfacenumbers::kWallFields;
    b_.ABSWAL(i) = plainField(wall[1]);
    const std::optional<float> read = plainLine(wall[2].whole);
    const float lag = read.value_or(0.0f);
    b_.LAGWAL(i) = std::trunc(lag + 0.5f);
    if (read && !(lag >= wall[2].range.lo && lag <= wall[2].range.hi)) {
      Line ln;
      ln.text(kErr).text("TIME LAG").F(lag, 10, 2).text(" OF WALL TYPE I.D.").I(b_.IDWAL(i), 6)
          .text(" IS OUTSIDE 0 TO 24 HOURS.");
      error(ln);
    }
    b_.DECWAL(i) = plainField(wall[3]);
    if (b_.DECWAL(i) == 0.0f) DECFAC(b_.UWAL(i), b_.DECWAL(i), b_.LAGWAL(i));
    b_.CSTWAL(i) = plainField(wall[4], kCost);
    for (int j = 1; idRead && j <= kWallTypes; ++j) {
      if (j != i && b_.IDWAL(j) == b_.IDWAL(i)) {
        s_.files.monitor.emptyLine();
        Line ln;
        ln.T(5).text("** ERROR **  I.D. NUMBER ").F(b_.IDWAL(i), 5, 0).text(" IS A DUPLICATE ")
            .text("IN ").text("WALL").text(" SECTION.");
        error(ln);
        break;
      }
    }
    b_.NASM += 1;
  }
  if (i > kWallTypes) overflowTypes("WALL", "WIND");
  endSection(4);
}

void ProjectReader::windows() {
  section_ = 5;
  FORM(s_, 1, 5, b_.NERR);
  do next();
  while (key() == "9999");
  if (key() != "WIND") wrongKeyword("WIND");

  int i = 1;
  for (; i <= kWindowTypes; ++i) {
    next();
    if (key() == "9999") break;
    const bool idRead = typeId(b_.IDWIN(i));
    text(m_.WINDSC(i));
    b_.UWIN(i) = uFactor("WINDOW", b_.IDWIN(i));
    const auto& window = kalvano::surfacenumbers::kWindowFields;
    b_.SHGC(i) = plainField(window[1]);
    b_.EMWIN(i) = plainField(window[2], {window[2].range.lo, window[2].range.hi,
                                         "AN EMISSIVITY OF 0 TO 1 (ABOVE 0.84 TAKEN AS 0.84)"});
    if (b_.EMWIN(i) == 0.0f || b_.EMWIN(i) > 0.84f) b_.EMWIN(i) = 0.84f;
    b_.VTWIN(i) = plainField(window[3]);
    if (b_.VTWIN(i) == 0.0f) b_.VTWIN(i) = b_.SHGC(i);
    b_.CSTWIN(i) = plainField(window[4], kCost);
    for (int j = 1; idRead && j <= kWindowTypes; ++j) {
      if (j != i && b_.IDWIN(j) == b_.IDWIN(i)) {
        s_.files.monitor.emptyLine();
        Line ln;
        ln.T(5).text("** ERROR **  I.D. NUMBER ").F(b_.IDWIN(i), 5, 0).text(" IS A DUPLICATE ")
            .text("IN ").text("WIND").text(" SECTION.");
        error(ln);
        break;
      }
    }
    b_.NGLS += 1;
  }
  if (i > kWindowTypes) overflowTypes("WIND", "PROF");
  endSection(5);
}

void ProjectReader::profiles() {
  section_ = 6;
  FORM(s_, 1, 6, b_.NERR);
  do next();
  while (key() == "9999");
  if (key() != "PROF") wrongKeyword("PROF");

  for (int k = 1; k <= kProfileKinds; ++k) {
    next();
    s_.prjtxt.PKIND(k).set(columns(line_, 1, 4));
    int p = 1;
    for (; p <= kProfiles; ++p) {
      const int32_t no = freeInteger();
      b_.NOPROF(k, p) = static_cast<int16_t>(no);
      if (no == 99) break;
      next();
      profileRow(k, p, no);
    }
    if (p > kProfiles) {
      // After 20 profiles: the kind's end line, or profiles that have no slot left.
      next();
      if (key() == "99  ") continue;
      Line ln;
      ln.text(kErr).text("MORE THAN 20 PROFILES OF KIND ").text(s_.prjtxt.PKIND(k).view())
          .text("; THE PROFILES AFTER THE 20TH ARE LEFT OUT.");
      error(ln);
      for (;;) {
        if (key() == "ZONE") {  // the kind lacks its end line
          handBack();
          break;
        }
        if (parseFreeInteger() == 99) break;
        next();  // its values line
        next();  // the next profile-number line
      }
    }
  }
  endSection(6);
}

// The values line of profile `no`, the p-th of kind k, read as every reader of a profile row
// reads it (profilerow.h). A row whose words the scan reads otherwise than they stand (a word
// that is no number, or one past column 132) is an error and leaves the profile at 0: it is
// never taken for fewer values. Hours without their value (a row cut short), values of no
// hour, a use-profile value outside 0 to 100 and a set point outside -100 to 150 F are errors
// too, naming the profile, the value and its hour. Only a ventilation row that
// holds fewer values as written is the mark of demand-controlled outdoor air.
void ProjectReader::profileRow(int k, int p, int32_t no) {
  namespace row = kalvano::profilerow;
  const row::Reading r = row::Read(line_);
  const int n = r.values;
  const std::string_view kind = s_.prjtxt.PKIND(k).view();
  const auto quoted = [](std::string_view word) {
    return "\"" + std::string(word.substr(0, kalvano::freescan::kTextLength)) + "\"";
  };
  if (!r.asWritten()) {
    Line ln;
    ln.text(kErr).text("PROFILE").I(no, 6).text(" OF KIND ").text(kind);
    if (r.pastColumns) {
      ln.text(" RUNS PAST COLUMN 132 WITH ITS VALUE").I(r.misfit, 3).text(" ").text(quoted(r.misfitWord))
          .text(", WHERE NO VALUE IS READ.");
    } else {
      ln.text(" HOLDS ").text(quoted(r.misfitWord)).text(" AS ITS VALUE").I(r.misfit, 3).text(", WHICH IS NO NUMBER.");
    }
    error(ln);
    for (int h = 1; h <= row::kHours; ++h) b_.PROF(k, p, h) = 0.0f;
    return;
  }
  const bool demandMark = k == 3 && n < row::kHours;
  if (n != row::kHours && !demandMark) {
    Line ln;
    ln.text(kErr).text("PROFILE").I(no, 6).text(" OF KIND ").text(kind)
        .text(" HOLDS").I(n, 3).text(" VALUES, NOT ONE FOR EACH OF THE 24 HOURS.");
    error(ln);
  }
  // A use profile of its 24 values is read whole in percent or in fractions (profilerow.h).
  const bool inPercent = k != 5 && n >= row::kHours && row::InPercent(r);
  for (int h = 1; h <= row::kHours; ++h) {
    const std::size_t at = static_cast<std::size_t>(h - 1);
    float v = h <= n ? static_cast<float>(r.value[at]) : 0.0f;
    if (demandMark) {
      v = 0.016f;
    } else if (k == 5 ? !(v >= kTemperature.lo && v <= kTemperature.hi) : !row::IsPercent(v)) {
      // Checked as typed: a percentage above 100 is no fraction of it.
      Line ln;
      ln.text(kErr).text("PROFILE").I(no, 6).text(" OF KIND ").text(kind).text(" HOLDS ").text(quoted(r.text[at]))
          .text(" FOR HOUR").I(h, 3).text(", WHERE ").text(k == 5 ? kTemperature.what : kProfileValue.what)
          .text(" IS EXPECTED.");
      error(ln);
      v = 0.0f;
    } else if (inPercent) {
      v = v / 100.0f;
    }
    b_.PROF(k, p, h) = v;
  }
}

// ------------------------------------------------------------------------------------------
// Zones and surfaces (input section 7).

void ProjectReader::zones() {
  section_ = 7;
  FORM(s_, 1, 7, b_.NERR);
  do next();
  while (key() == "99  ");
  if (key() != "ZONE") wrongKeyword("ZONE");
  b_.NZ = 0;
  surfaces_ = 0;
  FORM(s_, 2, 7, b_.NERR);

  for (int i = 1; i <= kZones; ++i) {
    s_.runpar.NPAGE += 1;
    bool kept = false;
    while (!kept) {
      if (!zone(i)) return;
      kept = b_.FLRZ(i) != 0.0f;
      if (kept) {
        b_.NZ = i;
        b_.LASTSURF(i) = static_cast<int16_t>(surfaces_);
      } else {
        surfaces_ = i > 1 ? b_.LASTSURF(i - 1) : 0;
        listed_.back().slot = 0;
      }
    }
  }
  // Every zone slot is taken: what follows must be the building matrix.
  next();
  if (key() == "BUIL") return;
  {
    Line ln;
    int32_t no = 0;
    handBack();
    scanned();
    truncTo(m_.NUM(1), -99999.0, 99999.0, no);
    ln.text(kErr).text("MORE THAN 98 ZONES: ZONE").I(no, 6)
        .text(" AND THE ZONES AFTER IT HAVE NO PLACE AND ARE NOT ANALYSED.");
    error(ln);
  }
  do next();
  while (key() != "BUIL");
}

bool ProjectReader::zone(int i) {
  next();
  if (key() == "BUIL") return false;
  scan(columns(line_, 11, 132));
  int32_t no = 0;
  if (!truncTo(m_.NUM(1), INT16_MIN, INT16_MAX, no)) badValue("A ZONE NUMBER");
  b_.IZONE(i) = static_cast<int16_t>(no);
  listed_.push_back({no, i});
  text(s_.prjtxt.ZNAME(i));
  b_.FLRZ(i) = zoneNumber(kArea);
  b_.XMASS(i) = zoneNumber({zn::kInternalMass.lo, zn::kInternalMass.hi, "AN INTERNAL MASS OF 0 TO 10000 LB/SQFT"});
  b_.ZIN(1, i) = zoneNumber({zn::kPeople.lo, zn::kPeople.hi, "0 TO 1000000 PEOPLE"});
  b_.IPROF(1, i) = integer16(true);
  b_.ZIN(2, i) = zoneNumber({zn::kHotWater.lo, zn::kHotWater.hi, "A HOT WATER USE OF 0 TO 10000 PER PERSON"});
  b_.IPROF(2, i) = integer16(true);
  scanned();  // "OA CFM    "
  b_.ZIN(3, i) = outdoorAir();
  s_.chtab.OACODE(i).set(m_.TXT(1).first(3));
  b_.IPROF(3, i) = integer16(true);
  b_.LTYPE(i) = integer16(true);
  b_.CSTSF(i) = zoneNumber(kCost);
  b_.ZIN(4, i) = zoneNumber(kLoadPerArea);
  b_.EQUIP(i) = zoneNumber(kLoadPerArea);
  for (int k = 4; k <= 8; ++k) b_.IPROF(k, i) = integer16(true);
  b_.ICOOL(i) = integer16(true);
  const int32_t errorsBefore = b_.NERR;
  b_.IHEAT(i) = integer16(true);
  const bool heatingRead = b_.NERR == errorsBefore;
  scanned();  // "Nat. Vent "
  b_.NVFLG(i) = firstLetter(1);
  b_.VNAT(i) = zoneNumber({zn::kNaturalVentilation.lo, zn::kNaturalVentilation.hi,
                           "A NATURAL VENTILATION RATE OF 0 TO 1000 CFM/SQFT"});
  b_.XINF(i) = zoneNumber({zn::kInfiltration.lo, zn::kInfiltration.hi,
                           "AN INFILTRATION RATE OF 0 TO 100 AIR CHANGES PER HOUR"});
  scanned();  // "Daylight  "
  b_.DLFLG(i) = firstLetter(1);
  if (b_.DLFLG(i) == 'Y') m_.IDAYLT = 1;
  b_.DLDEP(i) = zoneNumber(kHeight);
  b_.FCTGT(i) = zoneNumber({zn::kIlluminance.lo, zn::kIlluminance.hi, "A TARGET ILLUMINANCE OF 0 TO 10000 FC"});
  scanned();  // "Econ.Cycle"
  b_.ECFLG(i) = firstLetter(1);
  // The zone's own system values: each within the range of the data-base value it stands for,
  // or 0 for the data base's (as the front-end holds them).
  b_.SPRES(i) = zoneNumber();
  b_.COOLEF(i) = zoneNumber();
  b_.HCOP(i) = zoneNumber();
  b_.CST1(i) = zoneNumber();
  b_.CSTM(i) = zoneNumber();
  // The heating type decides the heating COP's range: one that is none is named itself, and
  // an unread one has had its error.
  const bool heatingType = b_.IHEAT(i) >= zn::kHeatingTypes.lo && b_.IHEAT(i) <= zn::kHeatingTypes.hi;
  if (heatingRead && zn::NeedsHeatingType(b_.IHEAT(i), b_.FLRZ(i), b_.HCOP(i))) {
    Line ln;
    ln.text(kErr).text("HEATING TYPE").I(b_.IHEAT(i), 6).text(" OF ZONE").I(no, 6).text(" IS NOT 1 TO 3.");
    error(ln);
  }
  const kalvano::databases::Refusal zoneValues =
      heatingType ? kalvano::databases::CheckZoneValues(
                        b_.IHEAT(i), {b_.SPRES(i), b_.COOLEF(i), b_.HCOP(i), b_.CST1(i), b_.CSTM(i)}, false,
                        "zone " + std::to_string(no))
                  : kalvano::databases::Refusal{};
  if (zoneValues) {
    Line ln;
    ln.text(kErr).text(LogCapitals(zoneValues.text)).text(".");
    error(ln);
  }

  zoneKept_ = b_.FLRZ(i) != 0.0f;
  const float people = b_.ZIN(1, i);
  const float flr = b_.FLRZ(i);
  b_.ZLOAD(1, i) = people;
  b_.ZLOAD(2, i) = b_.ZIN(2, i) * people;
  const auto& oa = s_.chtab.OACODE(i);
  if (oa == "CP " || oa == "   ") b_.ZLOAD(3, i) = b_.ZIN(3, i) * people;
  else if (oa == "CS ") b_.ZLOAD(3, i) = b_.ZIN(3, i) * flr;
  else if (oa == "PA ") b_.ZLOAD(3, i) = b_.ZIN(3, i) / 100.0f;
  else b_.ZLOAD(3, i) = 0.0f;
  b_.ZLOAD(4, i) = flr * b_.ZIN(4, i) / 1000.0f;
  b_.EQUIP(i) = flr * b_.EQUIP(i) / 1000.0f;

  {
    Line ln;
    ln.text("zone ").I(i, 3).text(" read successfully.      ");
    s_.files.monitor.line(ln.view());
  }
  if (!zoneKept_) {
    Line ln;
    ln.X(5).text("*** WARNING; zone").I(i, 4).text(" has no floor area and is left out.");
    s_.files.monitor.line(ln.view());
  } else if (b_.LTYPE(i) < 1 || b_.LTYPE(i) > 6) {
    Line ln;
    ln.text(kErr).text("LIGHTING TYPE").I(b_.LTYPE(i), 6).text(" OF ZONE").I(b_.IZONE(i), 6)
        .text(" IS NOT 1 TO 6.");
    error(ln);
  }

  for (;;) {
    next();
    if (key() == "9999") break;
    handBack();
    surface(i);
  }
  return true;
}

void ProjectReader::surface(int i) {
  // One surface: read in full, then kept in slot s when it has an area and a place.
  struct {
    int16_t iwall = 0, iwind = 0, iblnd = 0;
    float awall = 0, orient = 0, expos = 0, awind = 0, slope = 0, tdiff = 0, hsill = 0,
          htop = 0, grefl = 0;
    char shdc[3] = {' ', ' ', ' '};
    float shdv[3] = {0, 0, 0};
    char swb = ' ';
  } u;
  // Its number lines in file order; the exposure code's least is checked below, for a kept zone.
  const auto& line = kalvano::surfacenumbers::kSurfaceFields;
  u.iwall = static_cast<int16_t>(plainField(line[0]));
  u.awall = plainField(line[1], kArea);
  u.orient = plainField(line[2]);
  const int32_t errorsBefore = b_.NERR;
  u.expos = plainField(line[3], {kLowest, line[3].range.hi, "AN EXPOSURE CODE OF AT MOST 76"});
  const bool exposureRead = b_.NERR == errorsBefore;  // an unread code is not also below 1
  scanned();  // "Ext. Shd. "
  for (int k = 0; k < 3; ++k) {
    u.shdc[k] = firstLetter(k + 1);
    u.shdv[k] = inRange(m_.NUM(k + 1), {0, 1000, "A SHADING VALUE OF 0 TO 1000"});
  }
  u.iwind = static_cast<int16_t>(plainField(line[4]));
  u.awind = plainField(line[5], kArea);
  u.slope = plainField(line[6]);
  scanned();  // "S/W/B     "
  u.swb = firstLetter(1);
  u.iblnd = static_cast<int16_t>(plainField(line[7]));
  u.tdiff = plainField(line[8], {line[8].range.lo, line[8].range.hi,
                                 "A DIFFUSE TRANSMITTANCE (OR SHELF DEPTH) OF 0 TO 1000"});
  if (u.tdiff == 0.0f) u.tdiff = 1.0f;
  u.hsill = plainField(line[9], kHeight);
  u.htop = plainField(line[10], kHeight);
  u.grefl = plainField(line[11]);

  surfaces_ += 1;
  {
    Line ln;
    ln.text("wall ").I(surfaces_, 3).text(" read successfully.      ");
    s_.files.monitor.line(ln.view());
  }
  if (u.awall == 0.0f && u.awind == 0.0f) {
    surfaces_ -= 1;
    return;
  }
  if (surfaces_ > kSurfaces) {
    // Only a kept zone's surfaces need a place: a zone left out gives its slots back.
    if (zoneKept_ && !surfaceOverflow_) {
      surfaceOverflow_ = true;
      Line ln;
      ln.text(kErr).text("MORE THAN 400 SURFACES: THE SURFACES FROM ZONE").I(b_.IZONE(i), 6)
          .text(" ON HAVE NO PLACE AND ARE NOT ANALYSED.");
      error(ln);
    }
    surfaces_ -= 1;
    return;
  }
  const int s = surfaces_;
  b_.IWALL(s) = u.iwall;
  b_.AWALL(s) = u.awall;
  b_.ORIENT(s) = u.orient;
  b_.EXPOS(s) = u.expos;
  for (int k = 1; k <= 3; ++k) {
    b_.SHDC(k, s) = u.shdc[k - 1];
    b_.SHDV(k, s) = u.shdv[k - 1];
  }
  b_.IWIND(s) = u.iwind;
  b_.AWIND(s) = u.awind;
  b_.SWBFLG(s) = u.swb;
  b_.IBLND(s) = u.iblnd;
  b_.TDIFF(s) = u.tdiff;
  b_.HSILL(s) = u.hsill;
  b_.HTOP(s) = u.htop;
  b_.GREFL(s) = u.grefl;

  if (zoneKept_ && exposureRead && !(u.expos >= 1.0f)) {
    Line ln;
    ln.text(kErr).text("EXPOSURE CODE").F(u.expos, 8, 1).text(" OF WALL NO.").I(s, 4)
        .text(" IS BELOW 1.");
    error(ln);
  }

  // Overhang and daylighting device.
  b_.DOVH(s) = 0.0f;
  b_.IDEV(s) = ' ';
  for (int k = 1; k <= 3; ++k) {
    if (b_.SHDC(k, s) == 'T') {
      b_.DOVH(s) = (b_.HTOP(s) - b_.HSILL(s)) * b_.SHDV(k, s);
      b_.IDEV(s) = 'H';
    }
  }
  b_.DSHD(s) = b_.DOVH(s);
  b_.DSHLF(s) = 0.0f;
  b_.RSHLF(s) = 0.0f;
  b_.TSHLF(s) = 0.0f;
  if (b_.IBLND(s) == 5) {
    b_.IDEV(s) = 'L';
    b_.RSHLF(s) = 0.9f;
    int slot = 0;
    for (int g = 1; g <= b_.NGLS && slot == 0; ++g)
      if (b_.IDWIN(g) == b_.IWIND(s)) slot = g;
    if (slot > 0) {
      b_.TSHLF(s) = b_.VTWIN(slot);
    } else if (zoneKept_) {
      Line ln;
      ln.text(kErr).text("LIGHT SHELF ON WALL NO.").I(s, 4).text(": WINDOW TYPE I.D.")
          .I(b_.IWIND(s), 6).text(" CANNOT BE FOUND.");
      error(ln);
    }
    b_.DOVH(s) = 0.0f;
    if (b_.TDIFF(s) > 1.0f) {
      b_.DSHLF(s) = b_.TDIFF(s);
      b_.TDIFF(s) = 1.0f;
    }
  }

  float slope = u.slope;
  if (slope == 0.0f && b_.EXPOS(s) < 6.0f) slope = 90.0f;
  b_.SINTLT(s) = std::sin(slope / 57.3f);
  b_.COSTLT(s) = std::cos(slope / 57.3f);
  if (slope != 0.0f) {
    float o = b_.ORIENT(s) + m_.BORIENT;
    if (o < 0.0f) o += 360.0f;
    if (o >= 360.0f) o -= 360.0f;
    b_.ORIENT(s) = o;
  }
}

// ------------------------------------------------------------------------------------------
// Building matrix (end of section 7): the zone heights.

void ProjectReader::matrix() {
  {
    Line ln;
    ln.text("Completed zone input for ").I(b_.NZ, 3).text(" zones. ");
    s_.files.monitor.line(ln.view());
  }
  if (!tryNext() || !kalvano::sketchzones::BeginsLevel(key()) || b_.NZ == 0) return;
  readMatrix();
  // Each kept zone takes the room height of the level it is on, when that level has a
  // zone-name line for its place; a place gives its height to the first zone at it only.
  std::array<uint32_t, kalvano::sketchzones::kMaxLevels> painted{};
  for (int l = 0; l < levelCount_; ++l) painted[static_cast<std::size_t>(l)] = levels_[static_cast<std::size_t>(l)].painted;
  kalvano::sketchzones::PlaceWalk walk(std::span<const uint32_t>(painted.data(), static_cast<std::size_t>(levelCount_)));
  for (const ListedZone& z : listed_) {
    const kalvano::sketchzones::Place place = walk.next(z.number);
    if (z.slot == 0 || place.level < 1 || place.level > levelCount_) continue;
    Level& level = levels_[static_cast<std::size_t>(place.level - 1)];
    if (!level.named.test(static_cast<std::size_t>(place.line))) continue;
    b_.ZHGT(z.slot) = level.height;
    level.named.reset(static_cast<std::size_t>(place.line));
    // A zone's volume, walls and daylight stand on its height: none is an input error, named
    // on the room height's line (an unreadable one was told where it stands).
    if (!(level.height > 0.0f) && level.heightLine != 0) {
      Line ln;
      ln.text(kErr).text("LINE").I(level.heightLine, 7).text(" OF THE PROJECT FILE: A ROOM HEIGHT ABOVE 0 FOR ZONE")
          .I(z.number, 4).text(" EXPECTED, FOUND \"").text(level.heightStart).text("\".");
      error(ln);
    }
  }
}

// Reads every level block to the end of the file, its "Grid" line already read: its header,
// its zone-name lines, its grid rows.
void ProjectReader::readMatrix() {
  Level unkept;  // a level beyond the last one a sketch holds
  for (;;) {
    Level& level = levelCount_ < kalvano::sketchzones::kMaxLevels
                       ? levels_[static_cast<std::size_t>(levelCount_++)]
                       : (unkept = Level{});
    if (!tryNext() || !tryNext() || !tryNext()) return;
    try {
      const int32_t errors = b_.NERR;
      level.height = inRange(readF(line_, 14, 10, 0), kHeight);
      if (b_.NERR == errors) {
        level.heightLine = lineNo();
        level.heightStart = lineStart();
      }
    } catch (const FieldError&) {
      badValue("A ROOM HEIGHT");
    }
    if (!tryNext() || !tryNext()) return;
    bool atNextLevel = false;
    bool inRows = false;
    for (int n = 1; n <= 25; ++n) {
      if (!tryNext()) return;
      inRows = !kalvano::sketchzones::NamesZone(key());
      if (inRows) break;
      scan(columns(line_, 10, 2));
      int32_t nn = 0;
      if (truncTo(m_.NUM(1), 0.0, 99.0, nn)) level.named.set(static_cast<std::size_t>(nn));
    }
    // The line that ended the names, when one did, is the first grid row (or the next level).
    if (inRows) atNextLevel = kalvano::sketchzones::BeginsLevel(key());
    if (inRows && !atNextLevel) level.painted |= kalvano::sketchzones::PaintedBy(line_);
    while (!atNextLevel) {
      if (!tryNext()) return;
      atNextLevel = kalvano::sketchzones::BeginsLevel(key());
      if (!atNextLevel) level.painted |= kalvano::sketchzones::PaintedBy(line_);
    }
  }
}

void ProjectReader::run() {
  head();
  walls();
  windows();
  profiles();
  zones();
  matrix();
}

}  // namespace

void RDPROJ(EngineState& s) {
  // A file that ends too early throws ProjectFileEnded, already logged and counted where the
  // file ended: the main program closes the input phase without counting it again.
  ProjectReader r(s);
  r.run();
}

}  // namespace kv
