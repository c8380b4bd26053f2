/*
 * Tests the engine's input readers: the run-options file, the cooling and heating system data
 * bases, the project header line, the light-shelf table and the separator file. Each test builds a
 * throwaway RunFolder that holds a fresh engine state with its monitor log already open. It writes
 * the input bytes with spit, calls one kv reader, and then checks the state's tables, the NERR
 * error count and the exact monitor text. Builders such as optionsFile, placed, systemPair and
 * coolPair put values at the columns the readers scan, so one case can move or spoil a single
 * value and see which error it raises. The fault and cut-anywhere tests also require that a
 * refused file leaves every table entry at 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../core/testutil.h"
#include "engine/core/fixfmt.h"
#include "engine/core/random.h"
#include "engine/input/kvan64main.h"
#include "common/runfiles.h"

namespace {

using namespace kvtest;
namespace files = kalvano::files;

std::string optionsFile(const std::string& skip, int runType = 3, int weather = 0, int hourly = 0) {
  return "Run type  : " + std::to_string(runType) + "\r\nWthr type : " + std::to_string(weather) +
         "\r\n1st day   : 0\r\nRun begin : 32\r\nRun end   : 59\r\nHourly out: " + std::to_string(hourly) +
         "\r\nSkip month: " + skip + "\r\nComfort   : 68.5      78\r\n";
}

// A throwaway run. The root holds "temp", where run files and the monitor go, and "btype", where
// the system data bases go. The state is made for temp and its monitor is opened at once, so a
// reader can log from its first call.
struct RunFolder {
  fs::path root, temp;
  std::unique_ptr<kv::EngineState> s;
  explicit RunFolder(const std::string& name) {
    root = freshDir(name);
    temp = root / "temp";
    fs::create_directories(temp);
    fs::create_directories(root / "btype");
    s = makeState(temp);
    EXPECT_TRUE(s->files.monitor.open((temp / "monitor.txt").string()));
  }
  // Removing the whole tree lets later cases reuse the same folder name without meeting an earlier
  // case's files.
  ~RunFolder() { fs::remove_all(root); }
  // Closes the log before reading it back, so all buffered text is on disk. Call it once, after
  // the reader has run, because nothing logged afterwards would be read.
  std::string monitor() {
    s->files.monitor.close();
    return slurp(temp / "monitor.txt");
  }
};

// Run type 2, weather type 3, hourly output 1 and months 6 and 7 skipped; each value must land in
// its own field.
TEST(RunOptions, eight_lines_are_read_by_columns) {
  RunFolder f("opts");
  spit(f.temp / std::string(files::kRunOptions), optionsFile("6 7", 2, 3, 1));
  kv::ReadRunOptions(*f.s);
  const auto& r = f.s->runpar;
  EXPECT_EQ(r.IRUN, 2);
  EXPECT_EQ(r.IWFMT, 3);
  EXPECT_EQ(r.IDOW1, 0);
  EXPECT_EQ(r.IDAY1, 32);
  EXPECT_EQ(r.IDAY2, 59);
  EXPECT_EQ(r.IHRLY, 1);
  EXPECT_EQ(f.s->wxmon.TCOMF(1), 68.5f);
  EXPECT_EQ(f.s->wxmon.TCOMF(2), 78.0f);
  EXPECT_EQ(f.s->bldg.NERR, 0);
  // The success line is padded with spaces to a fixed width and ends in CR LF, so the whole log is
  // compared exactly.
  EXPECT_EQ(f.monitor(), "tavik$.tmp read successfully.           \r\n");
}

TEST(RunOptions, skip_month_line_clears_month_flags) {
  // Each case gives the skip text, the months expected to be cleared, and whether the month-13
  // warning appears. "3.9" must clear month 3 only, and "13 2 0" clears month 2 and warns of 13
  // alone.
  struct Case {
    const char* skip;
    std::vector<int> skipped;
    bool warned;
  } cases[] = {{"", {}, false}, {"6 7", {6, 7}, false}, {"3.9", {3}, false}, {"13 2 0", {2}, true}};
  for (const auto& c : cases) {
    RunFolder f("skip");
    // Every flag starts at 1, so a month reads 0 only if the reader cleared it.
    f.s->runpar.MONFLG.fill(1);
    spit(f.temp / std::string(files::kRunOptions), optionsFile(c.skip));
    kv::ReadRunOptions(*f.s);
    for (int m = 1; m <= 12; ++m) {
      const bool skipped = std::find(c.skipped.begin(), c.skipped.end(), m) != c.skipped.end();
      EXPECT_EQ(f.s->runpar.MONFLG(m), skipped ? 0 : 1) << c.skip << " month " << m;
    }
    const std::string mon = f.monitor();
    // The warning is searched for anywhere in the log, because the success line may also be there.
    EXPECT_EQ(mon.find("SKIP MONTH 13 IS NOT A MONTH 1..12; IGNORED.") != std::string::npos, c.warned) << mon;
    EXPECT_EQ(f.s->bldg.NERR, 0);  // a warning, not an input error
  }
}

TEST(RunOptions, missing_short_or_unreadable_file_is_an_input_error_in_the_log) {
  {
    // With no file at all, the error is the only log line, and the reader must not create the
    // file.
    RunFolder f("nofile");
    kv::ReadRunOptions(*f.s);
    EXPECT_EQ(f.s->bldg.NERR, 1);
    EXPECT_EQ(f.monitor(), "   ** ERROR ** RUN OPTIONS FILE tavik$.tmp IS MISSING.\r\n");
    EXPECT_FALSE(fs::exists(f.temp / std::string(files::kRunOptions)));
  }
  {
    RunFolder f("short");
    spit(f.temp / std::string(files::kRunOptions), "Run type  : 3\r\nWthr type : 0\r\n");
    kv::ReadRunOptions(*f.s);
    EXPECT_EQ(f.s->bldg.NERR, 1);
    EXPECT_NE(f.monitor().find("** ERROR ** RUN OPTIONS FILE tavik$.tmp ENDS BEFORE LINE 3."), std::string::npos);
  }
  {
    RunFolder f("letters");
    spit(f.temp / std::string(files::kRunOptions), "Run type  : x\r\n");
    kv::ReadRunOptions(*f.s);
    EXPECT_EQ(f.s->bldg.NERR, 1);
    EXPECT_NE(f.monitor().find("** ERROR ** RUN OPTIONS FILE tavik$.tmp LINE 1: not a number"), std::string::npos);
  }
  // Run types 0 and 5 and weather types 5 and -1 are each one bad code. Any of them counts one
  // error and suppresses the success line.
  for (auto [run, weather] : {std::pair{0, 0}, std::pair{5, 0}, std::pair{3, 5}, std::pair{3, -1}}) {
    RunFolder f("codes");
    spit(f.temp / std::string(files::kRunOptions), optionsFile("", run, weather));
    kv::ReadRunOptions(*f.s);
    EXPECT_EQ(f.s->bldg.NERR, 1) << run << " " << weather;
    EXPECT_EQ(f.monitor().find("read successfully"), std::string::npos);
  }
  {
    // The error check alone is written as the bare run type.
    RunFolder f("check");
    // A file that holds nothing but "1" is accepted with no error; no further lines are required.
    spit(f.temp / std::string(files::kRunOptions), "1\r\n");
    kv::ReadRunOptions(*f.s);
    EXPECT_EQ(f.s->runpar.IRUN, 1);
    EXPECT_EQ(f.s->bldg.NERR, 0);
  }
}

// Systems 1 and 5 with values of their own, the others all alike; system 7's gas-heat line
// holds no costs (it has no gas-heat variant), as in the installed file.
// A line of values placed at their columns, as the HVAC data-base window writes them.
std::string placed(std::initializer_list<std::pair<std::size_t, std::string>> fields) {
  // Each text starts at its 1-based column: the line is padded with spaces to col - 1 characters.
  // For example, {6, " 1"} gives five spaces and then " 1", which puts the digit in column 7.
  // std::max keeps a line that is already longer, so an overlong text pushes the next one right
  // rather than being cut.
  std::string line;
  for (const auto& [col, text] : fields) {
    line.resize(std::max(line.size(), col - 1), ' ');
    line += text;
  }
  return line + "\r\n";
}
std::string systemPair(int k, const char* name, const char* in, const char* pa, const char* seer,
                       const char* cop, const char* f, const char* c, const char* first,
                       const char* maint, const char* gasFirst, const char* gasMaint) {
  // The system line carries nine numbers: the system number from column 6, then in (the static
  // pressure), pa, SEER, COP, f (the supply-air temperature), c and the two costs, followed by a
  // label. The gas-heat line holds only the two costs, at the same cost columns.
  return placed({{6, " " + std::to_string(k)}, {11, name}, {65, in}, {72, pa}, {80, seer}, {86, cop},
                 {93, f}, {97, c}, {103, first}, {111, maint}, {119, "ELEC. HEAT"}}) +
         placed({{103, gasFirst}, {111, gasMaint}, {119, "GAS HEAT"}});
}
std::string coolPair(int k) {
  // Systems 1 and 5 carry values unlike the others, so a value read into the wrong system would
  // show.
  if (k == 1) return systemPair(1, "Variable Air Volume", "3.0", "747", "10.0", "2.9", "55", "12.8", "1800", "40", "1500", "35");
  if (k == 5) return systemPair(5, "Roof Top Units", "1.0", "249", "13.0", "3.8", "57", "13.9", "1200", "30", "1100", "25");
  // System 7's gas-heat costs are blanks, which leaves its gas-heat class unheld.
  if (k == 7) return systemPair(7, "DX Res Heat Pump", "0.5", "124", "13", "3.81", "57", "14", "1400", "22", "   ", "   ");
  return systemPair(k, "Fan Coil Units", "1.0", "249", "12", "3.5", "56", "13", "2000", "40", "2200", "48");
}
// Three header lines come before the pairs, and the reader skips them.
const std::string kCoolHead = "COOLING SYSTEMS\r\nheader two\r\nheader three\r\n";
std::string coolPairs(int first, int last) {
  std::string text;
  for (int k = first; k <= last; ++k) text += coolPair(k);
  return text;
}
// The nine pairs in order make the whole data base that most cases start from.
const std::string kCool = kCoolHead + coolPairs(1, 9);
// A system's first line alone, with its line end.
std::string systemLine(int k) { return coolPair(k).substr(0, coolPair(k).find('\n') + 1); }

// The exact single log line expected for any cooling data base that stops short.
const std::string kCoolIncomplete = "   ** ERROR ** btype\\tcool.dat is incomplete.\r\n";

TEST(SystemDataBases, tcool_pairs_fill_the_cooling_table_by_system_number) {
  RunFolder f("cool");
  // The file is written under root/btype, not temp, because that is where the reader looks.
  spit(f.root / "btype" / "tcool.dat", kCool);
  kv::ReadCoolingDb(*f.s);
  const auto& b = f.s->bldg;
  EXPECT_EQ(b.CSSEER(1), 10.0f);
  EXPECT_EQ(b.CSTSUP(1), 55.0f);
  // Class index 2 takes the electric-heat line's costs and index 1 the gas-heat line's. So
  // CSFCST(2,1) is system 1's 1800, and CSFCST(1,1) is its 1500.
  EXPECT_EQ(b.CSFCST(2, 1), 1800.0f);
  EXPECT_EQ(b.CSMCST(2, 1), 40.0f);
  EXPECT_EQ(b.CSFCST(1, 1), 1500.0f);
  EXPECT_EQ(b.CSMCST(1, 1), 35.0f);
  EXPECT_EQ(b.CSSEER(5), 13.0f);
  EXPECT_EQ(b.CSFCST(1, 5), 1100.0f);
  EXPECT_EQ(b.CSSEER(2), 12.0f);
  // Every system is held with its costs of both heating classes, but system 7 without gas heat.
  for (int k = 1; k <= 9; ++k) {
    EXPECT_EQ(b.CSHELD(2, k), 1) << k;
    // System 7 has blank gas costs, so only its electric-heat class is held.
    EXPECT_EQ(b.CSHELD(1, k), k == 7 ? 0 : 1) << k;
  }
  // Slot 10 is never filled by a nine-system file.
  EXPECT_EQ(b.CSHELD(2, 10), 0);
  EXPECT_EQ(b.NERR, 0);
  EXPECT_EQ(f.monitor(), "btype\\tcool.dat read successfully.      \r\n");
}

// The data base holds the nine systems a zone may take. A file that is missing, that holds
// nothing, or that ends before the ninth system's two lines are whole, is an input error of
// the run, and so is one of more than nine systems (no zone could take the tenth); blank lines
// after the systems are no system.
TEST(SystemDataBases, tcool_short_of_its_nine_systems_is_an_input_error) {
  struct Case {
    const char* what;
    std::string bytes;  // "-": no file
    bool whole;
  };
  // A named copy, so that the substr cuts below measure from the end of the whole file.
  const std::string nine = kCool;
  const Case cases[] = {
      {"missing", "-", false},
      {"empty", "", false},
      {"only blank lines", "\r\n  \r\n", false},
      {"only the headers", kCoolHead, false},
      {"eight systems", kCoolHead + coolPairs(1, 8), false},
      {"eight systems and blank lines", kCoolHead + coolPairs(1, 8) + "\r\n\r\n", false},
      {"the ninth system without its gas-heat line", kCoolHead + coolPairs(1, 8) + systemLine(9), false},
      {"the ninth gas-heat line cut inside its costs", nine.substr(0, nine.size() - 8), false},
      {"the ninth gas-heat line without its line end", nine.substr(0, nine.size() - 2), false},
      {"a tenth system line without its gas-heat line", nine + systemLine(10), false},
      {"a blank line among the systems", kCoolHead + coolPairs(1, 4) + "\r\n" + coolPairs(5, 9), false},
      {"whole", nine, true},
      {"whole, its last line ended by its CR", nine.substr(0, nine.size() - 1), true},
      {"whole, LF line ends", [&] {
         std::string lf = nine;
         lf.erase(std::remove(lf.begin(), lf.end(), '\r'), lf.end());
         return lf;
       }(), true},
      {"whole, blank lines after it", nine + "\r\n   \r\n", true},
      {"a tenth system appended", nine + coolPair(10), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunFolder f("coolshort");
    // The "-" case writes nothing, so the reader meets no file.
    if (c.bytes != "-") spit(f.root / "btype" / "tcool.dat", c.bytes);
    kv::ReadCoolingDb(*f.s);
    EXPECT_EQ(f.s->bldg.NERR, c.whole ? 0 : 1);
    const std::string mon = f.monitor();
    if (c.whole) {
      EXPECT_EQ(mon, "btype\\tcool.dat read successfully.      \r\n");
    } else if (c.bytes == "-") {
      EXPECT_EQ(mon, "   ** ERROR ** btype\\tcool.dat is missing.\r\n");
      EXPECT_FALSE(fs::exists(f.root / "btype" / "tcool.dat"));  // a missing input is never created
    } else if (std::string(c.what) == "a tenth system appended") {
      EXPECT_EQ(mon, "   ** ERROR ** btype\\tcool.dat: IT HOLDS MORE THAN 9 SYSTEMS.\r\n");
    } else {
      EXPECT_EQ(mon, kCoolIncomplete);
    }
  }
}

// A data base of `bytes` refused by its reader: one input error in the log, the one that says
// `error` (the entry and the value), or that the file is incomplete when `error` is empty.
void expectRefused(RunFolder& f, const std::string& file, void (*read)(kv::EngineState&), const std::string& bytes,
                   const std::string& error) {
  // The log must hold exactly one line: the error prefix and file name, then either " is
  // incomplete." or ": " plus the error. A period is added unless the error already ends in one;
  // "IT HOLDS MORE THAN 10 HEATING TYPES" ends the line as "...: IT HOLDS MORE THAN 10 HEATING
  // TYPES." and CR LF.
  spit(f.root / "btype" / file, bytes);
  read(*f.s);
  EXPECT_EQ(f.s->bldg.NERR, 1);
  const std::string named = "   ** ERROR ** btype\\" + file;
  EXPECT_EQ(f.monitor(), error.empty() ? named + " is incomplete.\r\n"
                                       : named + ": " + error + (error.ends_with('.') ? "" : ".") + "\r\n");
}

// A data base that the readers would read otherwise than it says, or that holds a value out
// of its physical range, is an input error naming the file, the system and the value; no
// value of it reaches the table.
TEST(SystemDataBases, tcool_faults_are_input_errors_naming_the_system_and_the_value) {
  // Replaces only system k's pair and keeps the rest of kCool, so each case holds a single fault.
  // For example, with(3, p) is the headers, pairs 1 and 2, p, then pairs 4 to 9.
  const auto with = [](int k, const std::string& pair) { return kCoolHead + coolPairs(1, k - 1) + pair + coolPairs(k + 1, 9); };
  std::string crOnly = kCool;
  // Deletes the LF after each CR so every line ends in a lone CR. Searching again from at is
  // right, because at now points at that CR, which is followed directly by the next line.
  for (std::size_t at = crOnly.find("\r\n"); at != std::string::npos; at = crOnly.find("\r\n", at)) crOnly.erase(at + 1, 1);
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  };
  // In the "1e400" and "1.1.2" cases, replace(2, 5, ...) overwrites columns 3 to 7: the blanks
  // before system 1's digit and the digit itself. The line then begins with that text where the
  // number 1 stood.
  const Case cases[] = {
      {"system 3's pair where system 4's belongs", kCoolHead + coolPairs(1, 3) + coolPair(3) + coolPairs(5, 9),
       "THE LINE OF SYSTEM 4 BEARS THE NUMBER \"3\""},
      {"system number 25", with(2, systemPair(25, "Bad", "1", "249", "12", "3.5", "56", "13", "2000", "40", "2200", "48")),
       "THE LINE OF SYSTEM 2 BEARS THE NUMBER \"25\""},
      {"a system line short of a value", with(3, systemPair(3, "Multizone", "3.0", "747", "13", "3.81", "55", "13", "2300", "", "2500", "52")),
       "THE LINE OF SYSTEM 3 HOLDS 8 NUMBERS, NOT 9"},
      {"a name with a digit", with(3, systemPair(3, "Multizone 2", "3.0", "747", "13", "3.81", "55", "13", "2300", "45", "2500", "52")),
       "THE LINE OF SYSTEM 3 HOLDS 10 NUMBERS, NOT 9"},
      {"a gas-heat line of one cost", with(4, systemPair(4, "Fan Coil Units", "1.0", "249", "12", "3.5", "56", "13", "2000", "40", "2200", "")),
       "THE GAS-HEAT LINE OF SYSTEM 4 HOLDS 1 NUMBER, NOT 2"},
      {"a SEER outside its columns", with(2, placed({{6, " 2"}, {11, "Double Duct"}, {65, "4.0"}, {72, "995.2"}, {78, "13"}, {86, "3.81"}, {93, "55"}, {97, "13"}, {103, "2600"}, {111, "50"}}) + placed({{103, "2800"}, {111, "57.4"}})),
       "THE SEER OF SYSTEM 2 (13) DOES NOT STAND IN COLUMNS 80 TO 84"},
      {"a SEER written with an exponent", with(5, systemPair(5, "Roof Top Units", "2.0", "497.6", "1e400", "3.28", "55", "13", "1500", "25", "1700", "34")),
       "THE SEER OF SYSTEM 5 (\"1e400\" IN COLUMNS 80 TO 84) IS NO NUMBER"},
      // The gas-heat line by the system line's rule: one plain number in its columns.
      {"a gas-heat first cost written with an exponent", with(1, systemPair(1, "Variable Air Volume", "3.5", "870.8", "14", "4.1", "55", "13", "2400", "45", " 1e400", "52.4")),
       "THE GAS-HEAT FIRST COST ($ PER TON) OF SYSTEM 1 (\"1e400\" IN COLUMNS 103 TO 109) IS NO NUMBER"},
      {"a gas-heat first cost with two points", with(1, systemPair(1, "Variable Air Volume", "3.5", "870.8", "14", "4.1", "55", "13", "2400", "45", " 2600.1.2", " 52.4")),
       "THE GAS-HEAT FIRST COST ($ PER TON) OF SYSTEM 1 (\"2600.1.2\" IN COLUMNS 103 TO 109) IS NO NUMBER"},
      {"a gas-heat maintenance cost of a lone point", with(2, systemPair(2, "Double Duct", "4.0", "995.2", "13", "3.81", "55", "13", "2600", "50", " 2800", ".")),
       "THE GAS-HEAT MAINTENANCE COST ($ PER TON) OF SYSTEM 2 (\".\" IN COLUMNS 111 TO 117) IS NO NUMBER"},
      {"a gas-heat maintenance cost pushed past its columns", with(3, systemPair(3, "Multizone", "3.0", "746.4", "13", "3.81", "55", "13", "2300", "45", "2500", "          52.4")),
       "THE GAS-HEAT MAINTENANCE COST ($ PER TON) OF SYSTEM 3 (52.4) DOES NOT STAND IN COLUMNS 111 TO 117"},
      {"a gas-heat first cost a thousand times", with(1, systemPair(1, "Variable Air Volume", "3.5", "870.8", "14", "4.1", "55", "13", "2400", "45", " 26000", "52.4")),
       "THE GAS-HEAT FIRST COST ($ PER TON) OF SYSTEM 1 IS 26000, OUTSIDE ITS RANGE 100 TO 10200"},
      {"lines that end in a CR alone", crOnly,
       "ITS LINES DO NOT END AS THE PROGRAM WRITES THEM (CR LF, OR LF): THEY END IN A CR ALONE"},
      {"a supply air of 0 F", with(6, systemPair(6, "DX Residential", "0.5", "124.4", "13", "3.81", "0", "-18", "1200", "20", "1400", "29")),
       "THE SUPPLY-AIR TEMPERATURE OF SYSTEM 6 IS 0 F, OUTSIDE ITS RANGE 41 TO 73 F"},
      {"a supply air of 5 F for 55", with(1, systemPair(1, "Variable Air Volume", "3.5", "870.8", "14", "4.1", "5", "13", "2400", "45", "2600", "52.4")),
       "THE SUPPLY-AIR TEMPERATURE OF SYSTEM 1 IS 5 F, OUTSIDE ITS RANGE 41 TO 73 F"},
      {"a SEER far too large", with(5, systemPair(5, "Roof Top Units", "2.0", "497.6", "140", "3.28", "55", "13", "1500", "25", "1700", "34")),
       "THE SEER OF SYSTEM 5 IS 140, OUTSIDE ITS RANGE 5 TO 40"},
      {"a negative SEER", with(5, systemPair(5, "Roof Top Units", "2.0", "497.6", "-11.2", "3.28", "55", "13", "1500", "25", "1700", "34")),
       "THE SEER OF SYSTEM 5 IS -11.2, OUTSIDE ITS RANGE 5 TO 40"},
      // The system's number and a value out of range are named as written, not as the scan sums them.
      {"system number 1e400", with(1, systemPair(1, "Variable Air Volume", "3.5", "870.8", "14", "4.1", "55", "13", "2400", "45", "2600", "52.4").replace(2, 5, "1e400")),
       "THE LINE OF SYSTEM 1 BEGINS WITH \"1e400\", NOT ITS NUMBER 1"},
      {"system number 1.1.2", with(1, systemPair(1, "Variable Air Volume", "3.5", "870.8", "14", "4.1", "55", "13", "2400", "45", "2600", "52.4").replace(2, 5, "1.1.2")),
       "THE LINE OF SYSTEM 1 BEGINS WITH \"1.1.2\", NOT ITS NUMBER 1"},
      {"a negative COP", with(8, systemPair(8, "DX Window Unit", "0.3", "74.6", "10.7", "-3.14", "58", "14", "700", "10", "700", "10")),
       "THE COP OF SYSTEM 8 IS -3.14, OUTSIDE ITS RANGE 1.46 TO 11.73"},
      {"a COP far too large", with(8, systemPair(8, "DX Window Unit", "0.3", "74.6", "10.7", "31.4", "58", "14", "700", "10", "700", "10")),
       "THE COP OF SYSTEM 8 IS 31.4, OUTSIDE ITS RANGE 1.46 TO 11.73"},
      {"a static pressure of 0", with(9, systemPair(9, "Evaporative Cooling", "0", "0", "30", "8.79", "65", "18", "600", "15", "600", "15")),
       "THE STATIC PRESSURE OF SYSTEM 9 IS 0 IN. W.G., OUTSIDE ITS RANGE 0.1 TO 10 IN. W.G."},
      {"a negative first cost", with(2, systemPair(2, "Double Duct", "4.0", "995.2", "13", "3.81", "55", "13", "-2600", "50", "2800", "57.4")),
       "THE FIRST COST ($ PER TON) OF SYSTEM 2 IS -2600, OUTSIDE ITS RANGE 100 TO 10000"},
      {"a first cost the report cannot print", with(2, systemPair(2, "Double Duct", "4.0", "995.2", "13", "3.81", "55", "13", "99999", "50", "2800", "57.4")),
       "THE FIRST COST ($ PER TON) OF SYSTEM 2 IS 99999, OUTSIDE ITS RANGE 100 TO 10000"},
      {"a maintenance cost of 0", with(3, systemPair(3, "Multizone", "3.0", "746.4", "13", "3.81", "55", "13", "2300", "0", "2500", "52.4")),
       "THE MAINTENANCE COST ($ PER TON) OF SYSTEM 3 IS 0, OUTSIDE ITS RANGE 1 TO 1000"},
      {"a negative gas-heat maintenance cost", with(3, systemPair(3, "Multizone", "3.0", "746.4", "13", "3.81", "55", "13", "2300", "45", "2500", "-52.4")),
       "THE GAS-HEAT MAINTENANCE COST ($ PER TON) OF SYSTEM 3 IS -52.4, OUTSIDE ITS RANGE 1 TO 1009"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunFolder f("coolfault");
    expectRefused(f, "tcool.dat", kv::ReadCoolingDb, c.bytes, c.error);
    // Even the systems before the faulty one must be absent: a refused file puts no value into the
    // table.
    for (int k = 1; k <= 9; ++k) {
      EXPECT_EQ(f.s->bldg.CSHELD(2, k), 0) << k;
      EXPECT_EQ(f.s->bldg.CSSEER(k), 0.0f) << k;
    }
  }
}

// The installed cooling data base cut after every byte: it reads only whole (its last line
// with its CR or its line end); any other cut is an input error, and no value of a line cut
// short reaches the table (each value is the whole file's, or 0).
TEST(SystemDataBases, tcool_cut_anywhere_is_an_input_error_and_gives_no_half_value) {
  // The installed file, read whole, gives the reference values that every cut is compared with.
  const std::string whole = slurp(fs::path(KALVANO_SOURCE_DIR) / "data" / "btype" / "tcool.dat");
  RunFolder w("coolwhole");
  spit(w.root / "btype" / "tcool.dat", whole);
  kv::ReadCoolingDb(*w.s);
  ASSERT_EQ(w.monitor(), "btype\\tcool.dat read successfully.      \r\n");
  const auto& want = w.s->bldg;
  // Confirms the reference really reached the last system, whose supply air is 65.
  ASSERT_EQ(want.CSTSUP(9), 65.0f);
  // A cut may lose values but must never leave one that differs from the whole file's, such as a
  // cost read from half its digits.
  const auto sameOrZero = [](float got, float whole) { return got == whole || got == 0.0f; };
  for (std::size_t size = 0; size < whole.size(); ++size) {
    SCOPED_TRACE("cut after byte " + std::to_string(size) + " of " + std::to_string(whole.size()));
    RunFolder f("coolcut");
    spit(f.root / "btype" / "tcool.dat", whole.substr(0, size));
    kv::ReadCoolingDb(*f.s);
    // Only the cut that drops the final byte reads; every shorter prefix, down to 0 bytes, is
    // incomplete.
    const bool reads = size + 1 == whole.size();  // the last line keeps its CR
    EXPECT_EQ(f.s->bldg.NERR, reads ? 0 : 1);
    EXPECT_EQ(f.monitor(), reads ? "btype\\tcool.dat read successfully.      \r\n" : kCoolIncomplete);
    const auto& b = f.s->bldg;
    for (int k = 1; k <= 9; ++k) {
      EXPECT_TRUE(sameOrZero(b.CSSEER(k), want.CSSEER(k))) << k;
      EXPECT_TRUE(sameOrZero(b.CSTSUP(k), want.CSTSUP(k))) << k;
      for (int c = 1; c <= 2; ++c) {
        EXPECT_TRUE(sameOrZero(b.CSFCST(c, k), want.CSFCST(c, k))) << c << " " << k;
        EXPECT_TRUE(sameOrZero(b.CSMCST(c, k), want.CSMCST(c, k))) << c << " " << k;
      }
    }
  }
}

// LF line ends only, two header lines, then three types. The values sit in the columns the fault
// messages name: COP 16 to 19, factor 20 to 28, supply air 29 to 36.
const char* kHeat =
    "HEATING\nname COP factor supply\nGas            0.8     1000     105\nElec. Resist   1.00    3413.    100\n"
    "Heat Pump      2.26    3413     95\n";

TEST(SystemDataBases, theat_lines_fill_the_heating_table_by_position) {
  RunFolder f("heat");
  spit(f.root / "btype" / "theat.dat", kHeat);
  kv::ReadHeatingDb(*f.s);
  const auto& b = f.s->bldg;
  EXPECT_EQ(b.HTCOP(1), 0.8f);
  EXPECT_EQ(b.HTTSUP(1), 105.0f);
  EXPECT_EQ(b.HTCOP(2), 1.0f);  // the point of "Elec." does not make it 0.1
  EXPECT_EQ(b.HTFAC(2), 3413.0f);
  EXPECT_EQ(b.HTTSUP(2), 100.0f);
  EXPECT_EQ(b.HTCOP(3), 2.26f);
  // Only three types are given, so slot 4 stays 0 and unheld.
  EXPECT_EQ(b.HTCOP(4), 0.0f);
  for (int j = 1; j <= 4; ++j) EXPECT_EQ(b.HTHELD(j), j <= 3 ? 1 : 0) << j;
  EXPECT_EQ(b.NERR, 0);
  EXPECT_EQ(f.monitor(), "btype\\theat.dat read successfully.      \r\n");
  // A second folder without theat.dat checks the missing-file error and that the reader does not
  // create the file.
  RunFolder g("heatnone");
  kv::ReadHeatingDb(*g.s);
  EXPECT_EQ(g.s->bldg.NERR, 1);
  EXPECT_EQ(g.monitor(), "   ** ERROR ** btype\\theat.dat is missing.\r\n");
  EXPECT_FALSE(fs::exists(g.root / "btype" / "theat.dat"));
}

// A heating data base with a blank line among its types (the heat pump would take the
// resistance line's place), a line short of a value, a COP outside the columns the zone window
// reads, or a value out of its range is an input error naming the file, the type and the
// value; no value of it reaches the table.
TEST(SystemDataBases, theat_faults_are_input_errors_naming_the_type_and_the_value) {
  // Each type line has its name in columns 1 to 15, then "0.80" in 16 to 19, "    1000." in 20 to
  // 28 and "    105." in 29 to 36. Gas is "Gas" followed by twelve spaces.
  const std::string head = "HEATING\nname\n";
  const std::string gas = "Gas            0.80    1000.    105.\n";
  const std::string elec = "Elec Resist    1.00    3413.    100.\n";
  const std::string pump = "Heat Pump      2.26    3413.     95.\n";
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;  // "": incomplete
  };
  // A blank line among the types counts as incomplete rather than shifting the heat pump up.
  // "eleven types" is gas, resistance and nine heat pumps, one more than the limit of ten.
  const Case cases[] = {
      {"a blank line after the gas line", head + gas + "\n" + elec + pump, ""},
      {"a blank line in place of a type", head + gas + "\n" + pump, ""},
      {"two types only", head + gas + elec, ""},
      {"a line short of a value", head + gas + elec + "Heat Pump      2.26    3413.\n", "THE LINE OF HEATING TYPE 3 HOLDS 2 NUMBERS, NOT 3"},
      {"a COP outside its columns", head + gas + elec + "Heat Pump        2.26  3413.     95.\n", "THE COP OF HEATING TYPE 3 (2.26) DOES NOT STAND IN COLUMNS 16 TO 19"},
      {"eleven types", head + gas + elec + pump + pump + pump + pump + pump + pump + pump + pump + pump, "IT HOLDS MORE THAN 10 HEATING TYPES"},
      {"a heat-pump COP far too large", head + gas + elec + "Heat Pump      22.6    3413.     95.\n", "THE COP OF HEATING TYPE 3 IS 22.6, OUTSIDE ITS RANGE 1 TO 6"},
      {"a negative COP", head + gas + elec + "Heat Pump      -2.2    3413.     95.\n", "THE COP OF HEATING TYPE 3 IS -2.2, OUTSIDE ITS RANGE 1 TO 6"},
      {"a gas COP above 1", head + "Gas            1.80    1000.    105.\n" + elec + pump, "THE COP OF HEATING TYPE 1 IS 1.80, OUTSIDE ITS RANGE 0.5 TO 1"},
      {"a gas factor of an electric type", head + "Gas            0.80    3413.    105.\n" + elec + pump, "THE HEATING FACTOR OF HEATING TYPE 1 IS 3413., NOT 1000"},
      {"a heating factor of 341", head + gas + "Elec Resist    1.00     341.    100.\n" + pump, "THE HEATING FACTOR OF HEATING TYPE 2 IS 341., OUTSIDE ITS RANGE 3412 TO 3413"},
      {"a heating supply of 60 F", head + gas + elec + "Heat Pump      2.26    3413.     60.\n", "THE SUPPLY-AIR TEMPERATURE OF HEATING TYPE 3 IS 60. F, OUTSIDE ITS RANGE 80 TO 160 F"},
      // Every value of a line one plain number in its columns, named as written when it is none.
      {"a gas supply air with two points", head + "Gas            0.80    1000.    105..5\n" + elec + pump,
       "THE SUPPLY-AIR TEMPERATURE OF HEATING TYPE 1 (\"105..5\" IN COLUMNS 29 TO 36) IS NO NUMBER"},
      {"a heat-pump supply air with two points", head + gas + elec + "Heat Pump      2.26    3413.     95..5\n",
       "THE SUPPLY-AIR TEMPERATURE OF HEATING TYPE 3 (\"95..5\" IN COLUMNS 29 TO 36) IS NO NUMBER"},
      {"a supply air written with an exponent", head + "Gas            0.80    1000.    1e400\n" + elec + pump,
       "THE SUPPLY-AIR TEMPERATURE OF HEATING TYPE 1 (\"1e400\" IN COLUMNS 29 TO 36) IS NO NUMBER"},
      {"a heating factor of a lone point", head + gas + "Elec Resist    1.00    .        100.\n" + pump,
       "THE HEATING FACTOR OF HEATING TYPE 2 (\".\" IN COLUMNS 20 TO 28) IS NO NUMBER"},
      {"a COP of two points", head + gas + elec + "Heat Pump      2.2.6   3413.     95.\n",
       "THE COP OF HEATING TYPE 3 (\"2.2.6\" IN COLUMNS 16 TO 19) IS NO NUMBER"},
      {"a supply air pushed past its columns", head + gas + elec + "Heat Pump      2.26    3413.                                             95.\n",
       "THE SUPPLY-AIR TEMPERATURE OF HEATING TYPE 3 (95 F) DOES NOT STAND IN COLUMNS 29 TO 36"},
      {"a heating factor a thousand times", head + gas + "Elec Resist    1.00    3413000. 100.\n" + pump,
       "THE HEATING FACTOR OF HEATING TYPE 2 (3413000.) DOES NOT STAND IN COLUMNS 20 TO 28"},
      {"a negated supply air", head + gas + elec + "Heat Pump      2.26    3413.    -95.\n",
       "THE SUPPLY-AIR TEMPERATURE OF HEATING TYPE 3 IS -95. F, OUTSIDE ITS RANGE 80 TO 160 F"},
      {"lines that end in a CR alone", "HEATING\rname\r" + std::string("Gas            0.80    1000.    105.\r") + "Elec Resist    1.00    3413.    100.\r" + "Heat Pump      2.26    3413.     95.\r",
       "ITS LINES DO NOT END AS THE PROGRAM WRITES THEM (CR LF, OR LF): THEY END IN A CR ALONE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunFolder f("heatfault");
    expectRefused(f, "theat.dat", kv::ReadHeatingDb, c.bytes, c.error);
    // After any refusal, none of the three types is held.
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(f.s->bldg.HTHELD(j), 0) << j;
  }
}

// The installed heating data base cut after every byte: it reads only whole (its last line
// with its CR or its line end); any other cut is an input error, and no value of a line cut
// short reaches the table (each value is the whole file's, or 0).
TEST(SystemDataBases, theat_cut_anywhere_is_an_input_error_and_gives_no_half_value) {
  // The installed heating file, read whole, is the reference for every cut below.
  const std::string whole = slurp(fs::path(KALVANO_SOURCE_DIR) / "data" / "btype" / "theat.dat");
  RunFolder w("heatwhole");
  spit(w.root / "btype" / "theat.dat", whole);
  kv::ReadHeatingDb(*w.s);
  ASSERT_NE(w.monitor().find("theat.dat read successfully."), std::string::npos);
  const auto& want = w.s->bldg;
  ASSERT_EQ(want.HTCOP(3), 2.26f);
  for (std::size_t size = 0; size < whole.size(); ++size) {
    SCOPED_TRACE("cut after byte " + std::to_string(size) + " of " + std::to_string(whole.size()));
    RunFolder f("heatcut");
    spit(f.root / "btype" / "theat.dat", whole.substr(0, size));
    kv::ReadHeatingDb(*f.s);
    // As for cooling, only dropping the final byte still reads; the comparison allows each value
    // to be the whole file's or 0.
    const bool reads = size + 1 == whole.size();  // the last line keeps its CR
    EXPECT_EQ(f.s->bldg.NERR, reads ? 0 : 1);
    EXPECT_EQ(f.monitor(), reads ? "btype\\theat.dat read successfully.      \r\n"
                                 : "   ** ERROR ** btype\\theat.dat is incomplete.\r\n");
    const auto& b = f.s->bldg;
    for (int j = 1; j <= 3; ++j) {
      EXPECT_TRUE(b.HTCOP(j) == want.HTCOP(j) || b.HTCOP(j) == 0.0f) << j << " " << b.HTCOP(j);
      EXPECT_TRUE(b.HTFAC(j) == want.HTFAC(j) || b.HTFAC(j) == 0.0f) << j << " " << b.HTFAC(j);
      EXPECT_TRUE(b.HTTSUP(j) == want.HTTSUP(j) || b.HTTSUP(j) == 0.0f) << j << " " << b.HTTSUP(j);
    }
  }
  // Blank lines after the three types are no entry, and no cut.
  RunFolder f("heatblank");
  // An empty CR LF line and an unended line of three spaces after the types still read
  // successfully.
  spit(f.root / "btype" / "theat.dat", whole + "\r\n   ");
  kv::ReadHeatingDb(*f.s);
  EXPECT_NE(f.monitor().find("theat.dat read successfully."), std::string::npos);
}

TEST(HeaderLine, seed_weeks_and_units_with_the_run_option_checks) {
  struct Case {
    const char* line;
    int weather, hourly, day1, day2;
    int wantDpm, wantDay1, wantDay2;
    const char* units;
  } cases[] = {
      {"KAL-VANO   .83774665 4  IP", 0, 0, 32, 59, 31, 32, 59, "IP"},
      {"KAL-VANO   .5        2  SI", 0, 0, 0, 400, 14, 1, 365, "SI"},
      {"KAL-VANO   .5        2  SI", 0, 1, 1, 366, 31, 1, 366, "SI"},
      {"KAL-VANO   .5        2  ip", 1, 0, -3, 366, 31, 1, 365, "ip"},
      {"KAL-VANO   .5        3  IP", 3, 0, 1, 366, 31, 1, 366, "IP"},
      {"KAL-VANO   .5        7  IP", 0, 0, 1, 0, 31, 1, 365, "IP"},
      {"KAL-VANO   .5        1  IP", 0, 0, 1, 365, 7, 1, 365, "IP"},
  };
  // Per the cases, 2 weeks gives 14 days a month and 1 week gives 7 when the weather type and
  // hourly output are both 0. Four or 7 weeks, hourly output 1, or weather type 1 or 3 give 31.
  // Run days are held to 1 to 365: 400 and 0 become 365 as the last day, and 0 or -3 become 1 as
  // the first. Hourly output 1 or weather type 3 lets day 366 stand. Units are kept as written,
  // lower case too.
  for (const auto& c : cases) {
    RunFolder f("header");
    spit(f.temp / "p.inp", std::string(c.line) + "\r\nBld. Type Office\r\n");
    ASSERT_TRUE(f.s->files.project.open((f.temp / "p.inp").string()));
    // The run options are set directly, because ReadHeaderLine checks the header against them.
    f.s->runpar.IWFMT = c.weather;
    f.s->runpar.IHRLY = c.hourly;
    f.s->runpar.IDAY1 = c.day1;
    f.s->runpar.IDAY2 = c.day2;
    kv::ReadHeaderLine(*f.s);
    EXPECT_EQ(f.s->wxmon.NDPM, c.wantDpm) << c.line;
    EXPECT_EQ(f.s->runpar.IDAY1, c.wantDay1) << c.line;
    EXPECT_EQ(f.s->runpar.IDAY2, c.wantDay2) << c.line;
    EXPECT_EQ(f.s->chtab.UNITS.view(), c.units) << c.line;
    std::string next;
    ASSERT_TRUE(f.s->files.project.readLine(next));  // the reader goes on with line 2
    EXPECT_EQ(next, "Bld. Type Office");
  }
}

TEST(HeaderLine, seeds_the_generator_with_the_negated_single_precision_seed) {
  RunFolder f("seed");
  spit(f.temp / "p.inp", "KAL-VANO   .83774665 4  IP\r\n");
  ASSERT_TRUE(f.s->files.project.open((f.temp / "p.inp").string()));
  kv::ReadHeaderLine(*f.s);
  // Cast to float, SEED equals 0.8377467f, the single-precision value of the written .83774665.
  EXPECT_EQ(static_cast<float>(f.s->mainpg.SEED), 0.8377467f);
  kv::RANDST ref;
  // The reference generator is seeded with the negated float seed widened to double and an empty
  // clock reading. The state must match it exactly.
  kv::RAND1(ref, -static_cast<double>(0.8377467f), kv::ClockReading{});
  EXPECT_EQ(f.s->randst.S, ref.S);
  // Drawing again from the state must give this fixed value, which ties the header's seed to the
  // whole sequence.
  EXPECT_EQ(kv::RAND1(*f.s, 0.111), 0.16799360513687134);  // the second draw of the sequence
}

// The seed in columns 11 to 20 is one plain number, as every other number line: any other
// text is an input error quoting it, and the weeks and units after it are read as they stand.
TEST(HeaderLine, a_seed_that_is_not_one_number_is_an_input_error_quoting_it) {
  // A lone point, two points, exponent form and a trailing letter: each is text that is not one
  // plain number.
  for (const char* seed : {".", ".83.74665", "1e400", ".8377x"}) {
    SCOPED_TRACE(seed);
    RunFolder f("badseed");
    std::string line = "KAL-VANO            2  SI";
    // Writing from index 11 keeps the seed inside the blank columns 11 to 20, leaving the weeks
    // "2" in column 21 and "SI" untouched.
    line.replace(11, std::string(seed).size(), seed);
    spit(f.temp / "p.inp", line + "\r\n");
    ASSERT_TRUE(f.s->files.project.open((f.temp / "p.inp").string()));
    kv::ReadHeaderLine(*f.s);
    EXPECT_EQ(f.s->bldg.NERR, 1);
    // SEED stays 0, yet the weeks and units after it are still read.
    EXPECT_EQ(f.s->mainpg.SEED, 0.0);
    EXPECT_EQ(f.s->mainpg.NWEEKS, 2);
    EXPECT_EQ(f.s->chtab.UNITS.view(), "SI");
    EXPECT_NE(f.monitor().find("   ** ERROR ** LINE      1 OF THE PROJECT FILE: ONE NUMBER IN COLUMNS 11 TO 20 AS "
                               "THE WEATHER SEED EXPECTED, FOUND \"" +
                               std::string(seed) + "\".\r\n"),
              std::string::npos);
  }
}

// A seed that fills its ten columns ends there: the weeks from column 21 are not read into it.
TEST(HeaderLine, a_seed_of_ten_characters_ends_at_column_20) {
  RunFolder f("fullseed");
  // "0.83774665" fills columns 11 to 20, and the weeks digit 2 follows at once in column 21 with
  // no space.
  spit(f.temp / "p.inp", "KAL-VANO  0.837746652  IP\r\n");
  ASSERT_TRUE(f.s->files.project.open((f.temp / "p.inp").string()));
  kv::ReadHeaderLine(*f.s);
  EXPECT_EQ(f.s->bldg.NERR, 0);
  EXPECT_EQ(static_cast<float>(f.s->mainpg.SEED), 0.8377467f);
  EXPECT_EQ(f.s->mainpg.NWEEKS, 2);
}

TEST(LightShelves, three_blocks_of_nineteen_rows_with_one_implied_decimal) {
  RunFolder f("shelf");
  std::string text;
  for (int b = 1; b <= 3; ++b) {
    text += "block\r\nhead\r\nhead\r\n";
    for (int r = 1; r <= 19; ++r) {
      kv::Line ln;
      // Each row is a label right-justified in eight columns, then eight-column fields: the row
      // number, 2.5, 100 * block + row, 12.5, a blank field, 1 and 7. A field written without a
      // point gets one implied decimal, so row 4 of block 2 gives 204, read as 20.4.
      ln.A("ROW" + std::to_string(r), 8).I(r, 8).text("     2.5").I(100 * b + r, 8).text("    12.5").rep(' ', 8).text("       1").text("       7");
      text += std::string(ln.view()) + "\r\n";
    }
  }
  spit(f.temp / std::string(files::kLightShelf), text);
  kv::ReadLightShelves(*f.s);
  const auto& t = f.s->lshelf;
  EXPECT_EQ(f.s->bldg.NERR, 0);
  EXPECT_EQ(t.LSLBL(4).view(), "    ROW4");
  EXPECT_FLOAT_EQ(t.LSV1(4), 0.4f);   // "4" in an F8.1 field
  EXPECT_FLOAT_EQ(t.LSV2(4), 2.5f);
  // LST is indexed (row, column, block). Column 1 is the 100 * block + row field and column 2 is
  // 12.5. Column 3 is the blank field, read as 0. Columns 4 and 5 are the 1 and 7, read as 0.1 and
  // 0.7. Column 6 is absent from the line and stays 0.
  EXPECT_FLOAT_EQ(t.LST(4, 1, 2), 20.4f);
  EXPECT_FLOAT_EQ(t.LST(4, 2, 3), 12.5f);
  EXPECT_FLOAT_EQ(t.LST(4, 3, 1), 0.0f);
  EXPECT_FLOAT_EQ(t.LST(19, 5, 3), 0.7f);
  EXPECT_FLOAT_EQ(t.LST(19, 6, 3), 0.0f);

  // A folder without the table checks that its absence counts as one input error.
  RunFolder g("shelfnone");
  kv::ReadLightShelves(*g.s);
  EXPECT_EQ(g.s->bldg.NERR, 1);
  EXPECT_NE(g.monitor().find("** ERROR ** LIGHT-SHELF TABLE ltshlf.dat IS MISSING."), std::string::npos);
}

TEST(Separator, tab_sym_gives_the_first_character_and_a_missing_file_a_tab) {
  RunFolder f("sep");
  // With no separator file the separator is a tab, and the reader does not create the file.
  kv::ReadSeparator(*f.s);
  EXPECT_EQ(f.s->runpar.SEPCH, '\t');
  EXPECT_FALSE(fs::exists(f.temp / std::string(files::kSeparator)));
  // A file's first character becomes the separator, whatever follows it.
  spit(f.temp / std::string(files::kSeparator), ";\r\n");
  kv::ReadSeparator(*f.s);
  EXPECT_EQ(f.s->runpar.SEPCH, ';');
}

}  // namespace

namespace {

// This test does not use RunFolder, so it makes and removes its folder by hand and opens no
// monitor log.
TEST(HeaderLine, a_zero_seed_seeds_the_generator_from_the_clock) {
  kvtest::fs::path dir = kvtest::freshDir("seed0");
  auto s = kvtest::makeState(dir);
  kvtest::spit(dir / "p.inp", "KAL-VANO   0         4  IP\r\n");
  ASSERT_TRUE(s->files.project.open((dir / "p.inp").string()));
  kv::ReadHeaderLine(*s);
  kv::RANDST ref;
  // A seed of 0 must seed exactly as the generator does from 0 with the helpers' fixed clock
  // reading, and the result must be nonzero.
  kv::RAND1(ref, 0.0, kvtest::fixedClock());  // 9:05:00.00
  EXPECT_EQ(s->randst.S, ref.S);
  EXPECT_NE(s->randst.S, 0.0);
  kvtest::fs::remove_all(dir);
}

}  // namespace
