// The system data bases as every reader meets them, on the same files: the zone window's
// cooling-system and heating-type choices, and the built engine run on the sample project
// through the built kalvano-prepare-run (--run), then by hand, in a copy of the build's base
// folder. Each file
// is accepted by both (the choice fills the zone, the run ends with status 0) or refused by
// both, for the same reason: the window's message and the engine's input error (status 1)
// name the file, the entry and the value.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/model/file_error.h"
#include "frontend/zones/zonesystems.h"
#include "common/runfiles.h"
#include "shell_test_support.h"
#include "tests/base_copy.h"
#include "zones_test_support.h"

namespace kalvano::zones {
namespace {

namespace fs = std::filesystem;
using shell::test::ScriptedBoxes;

const fs::path kTool = KALVANO_PREPARE_RUN_PROGRAM;
const fs::path kBuildBase = KALVANO_BASE_DIR;

using kalvano::test::Slurp;
using kalvano::test::Spit;

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A refusal as the engine's log says it: in capitals, but for a value quoted as written.
std::string Upper(std::string text) {
  bool quoted = false;
  for (char& c : text) {
    if (c == '"') quoted = !quoted;
    if (!quoted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return text;
}

// An installed data base as lines (its CR LF ends taken off) and back.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", at);
    lines.push_back(bytes.substr(at, end - at));
    at = end == std::string::npos ? bytes.size() : end + 2;
  }
  return lines;
}
std::string Joined(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& l : lines) bytes += l + "\r\n";
  return bytes;
}

using Edit = std::function<void(std::vector<std::string>&)>;
// `text` over the characters of line `line` from column `col` (both counted from 1).
Edit Put(std::size_t line, std::size_t col, std::string text) {
  return [=](std::vector<std::string>& l) { l[line - 1].replace(col - 1, text.size(), text); };
}
Edit Both(Edit a, Edit b) {
  return [=](std::vector<std::string>& l) {
    a(l);
    b(l);
  };
}

struct Case {
  const char* what;
  const char* file;  // under btype/
  Edit edit;
  std::string refused;  // "": accepted; "cut": cut short; else what both readers say
};

// A copy of the build's base folder, as the tool's tests hold one.
class DataBasesAgree : public ::testing::Test {
 protected:
  void SetUp() override {
    base = fs::temp_directory_path() / ("dbagree_" + std::to_string(::getpid()));
    fs::remove_all(base);
    kalvano::test::CopyBase(kBuildBase, base);
  }
  void TearDown() override { fs::remove_all(base); }

  // The tool's status running a sample (the inch-pound one, or the SI one) with --run.
  int Run(const char* sample = "SampleProject.inp") const {
    const std::string command = "'" + kTool.string() + "' '" + base.string() + "' '" +
                                (base / "sample" / sample).string() + "' 2026 --run >/dev/null 2>&1";
    return Status(std::system(command.c_str()));
  }
  // The engine's status started by hand in the run folder that the tool wrote.
  int Engine() const {
    const std::string command = "cd '" + (base / "temp").string() + "' && ../kvan64 >/dev/null 2>&1";
    return Status(std::system(command.c_str()));
  }
  static int Status(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

  // The zone window's choice of system 1 (`cooling`) or of heating type 3 for a zone, with
  // what it asked in `boxes`; whether it took it, and whether the zone is left as it was when
  // it did not.
  struct Choice {
    bool chosen = false, untouched = false;
  };
  Choice Choose(bool cooling, ScriptedBoxes& boxes) const {
    model::ProjectModel m = test::ThreeZoneProject();
    m.AppDir = base.string();
    m.CurrentZone = 1;
    ZoneFieldTexts zone = m.ZoneData[1];
    zone[21] = "3";
    const ZoneFieldTexts before = zone;
    Choice c;
    c.chosen = cooling ? ChooseCoolingSystem(m, 1, zone, boxes) : ChooseHeating(m, 3, zone, boxes);
    c.untouched = zone == before;
    return c;
  }

  fs::path base;
};

TEST_F(DataBasesAgree, the_zone_window_and_the_engine_accept_and_refuse_the_same_files) {
  const std::vector<Case> cases{
      {"the installed data bases", "tcool.dat", nullptr, ""},
      // Cooling systems: each value within its range, at its bounds too.
      {"a cooling supply air of 0 F", "tcool.dat", Put(4, 93, " 0"),
       "the supply-air temperature of system 1 is 0 F, outside its range 41 to 73 F"},
      {"a cooling supply air of 5 F, typed for 55", "tcool.dat", Put(4, 93, " 5"),
       "the supply-air temperature of system 1 is 5 F, outside its range 41 to 73 F"},
      {"a SEER far too large", "tcool.dat", Put(4, 80, "140"), "the SEER of system 1 is 140, outside its range 5 to 40"},
      {"a negative SEER", "tcool.dat", Put(4, 80, "-14"), "the SEER of system 1 is -14, outside its range 5 to 40"},
      {"a COP far too large", "tcool.dat", Put(4, 87, "41.0"), "the COP of system 1 is 41.0, outside its range 1.46 to 11.73"},
      {"a static pressure of 12 in.", "tcool.dat", Put(4, 65, "12 "),
       "the static pressure of system 1 is 12 in. w.g., outside its range 0.1 to 10 in. w.g."},
      {"a negative first cost", "tcool.dat", Put(4, 103, "-2400"),
       "the first cost ($ per ton) of system 1 is -2400, outside its range 100 to 10000"},
      {"a first cost the report would print as asterisks", "tcool.dat", Put(4, 103, "99999"),
       "the first cost ($ per ton) of system 1 is 99999, outside its range 100 to 10000"},
      {"a maintenance cost of 0", "tcool.dat", Put(4, 111, "0 "),
       "the maintenance cost ($ per ton) of system 1 is 0, outside its range 1 to 1000"},
      {"a negative gas-heat maintenance cost", "tcool.dat", Put(5, 111, "-52.4"),
       "the gas-heat maintenance cost ($ per ton) of system 1 is -52.4, outside its range 1 to 1009"},
      {"values at their bounds", "tcool.dat",
       Both(Both(Put(4, 80, "40"), Put(4, 93, "41")), Both(Put(4, 103, "10000"), Put(4, 111, "1000"))), ""},
      // Cooling systems: the entries where the window and the engine look for them.
      {"a tenth system", "tcool.dat",
       [](std::vector<std::string>& l) {
         l.insert(l.begin() + 21, {l[19], l[20]});
         l[21].replace(5, 2, "10");
       },
       "it holds more than 9 systems"},
      {"an eleventh system", "tcool.dat",
       [](std::vector<std::string>& l) {
         l.insert(l.begin() + 21, {l[19], l[20], l[19], l[20]});
         l[21].replace(5, 2, "10");
         l[23].replace(5, 2, "11");
       },
       "it holds more than 9 systems"},
      {"system 3's pair where system 4's belongs", "tcool.dat",
       [](std::vector<std::string>& l) {
         l[9] = l[7];
         l[10] = l[8];
       },
       "the line of system 4 bears the number \"3\""},
      {"a blank line among the systems", "tcool.dat",
       [](std::vector<std::string>& l) { l.insert(l.begin() + 9, ""); }, "cut"},
      {"blank lines after the systems", "tcool.dat",
       [](std::vector<std::string>& l) { l.insert(l.end(), {"", "   "}); }, ""},
      {"a name with a digit", "tcool.dat", Put(4, 11, "Variable Air Volume 2"),
       "the line of system 1 holds 10 numbers, not 9"},
      {"a SEER outside its columns", "tcool.dat", Put(4, 79, "14  "),
       "the SEER of system 1 (14) does not stand in columns 80 to 84"},
      {"a SEER written with an exponent", "tcool.dat", Put(4, 80, "1e400"),
       "the SEER of system 1 (\"1e400\" in columns 80 to 84) is no number"},
      {"a system line short of its maintenance cost", "tcool.dat", Put(4, 111, "  "),
       "the line of system 1 holds 8 numbers, not 9"},
      // Heating types.
      {"a blank line after the gas line", "theat.dat",
       [](std::vector<std::string>& l) { l.insert(l.begin() + 3, ""); }, "cut"},
      {"a heat-pump COP far too large", "theat.dat", Put(5, 16, "22.6"),
       "the COP of heating type 3 is 22.6, outside its range 1 to 6"},
      {"a negative heat-pump COP", "theat.dat", Put(5, 16, "-2.2"),
       "the COP of heating type 3 is -2.2, outside its range 1 to 6"},
      {"a gas COP above 1", "theat.dat", Put(3, 16, "1.80"), "the COP of heating type 1 is 1.80, outside its range 0.5 to 1"},
      {"a heating factor of 341", "theat.dat", Put(4, 24, " 341"),
       "the heating factor of heating type 2 is 341., outside its range 3412 to 3413"},
      {"a heat-pump supply air of 60 F", "theat.dat", Put(5, 34, "60"),
       "the supply-air temperature of heating type 3 is 60. F, outside its range 80 to 160 F"},
      {"a COP outside its columns", "theat.dat", Put(5, 16, "  2.26"),
       "the COP of heating type 3 (2.26) does not stand in columns 16 to 19"},
      {"eleven heating types", "theat.dat",
       [](std::vector<std::string>& l) { l.insert(l.end(), 8, l[4]); }, "it holds more than 10 heating types"},
      {"ten heating types", "theat.dat", [](std::vector<std::string>& l) { l.insert(l.end(), 7, l[4]); }, ""},
  };
  ASSERT_TRUE(fs::exists(kTool)) << kTool;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path db = base / "btype" / c.file;
    const std::string installed = Slurp(db);
    std::vector<std::string> lines = Lines(installed);
    if (c.edit) c.edit(lines);
    Spit(db, Joined(lines));
    const bool cooling = std::string(c.file) == "tcool.dat";

    // The zone window's choice of the system or the type that the edit touched.
    ScriptedBoxes boxes;
    const Choice choice = Choose(cooling, boxes);
    const bool chosen = choice.chosen;

    // The engine, through the tool, and by hand on the files the tool wrote.
    const int status = Run();
    const std::string monitor = Slurp(base / "temp" / files::kMonitorLog);
    const std::string named = std::string("btype\\") + c.file;
    const std::string logged = c.refused.empty() ? named + " read successfully."
                               : c.refused == "cut" ? "   ** ERROR ** " + named + " is incomplete.\r\n"
                                                    : "   ** ERROR ** " + named + ": " + Upper(c.refused);
    EXPECT_TRUE(Holds(monitor, logged)) << monitor;
    EXPECT_EQ(Engine(), status);
    EXPECT_TRUE(Holds(Slurp(base / "temp" / files::kMonitorLog), logged));

    if (c.refused.empty()) {
      EXPECT_TRUE(chosen);
      EXPECT_TRUE(boxes.asked.empty());
      EXPECT_EQ(status, 0) << monitor;
    } else {
      EXPECT_FALSE(chosen);
      EXPECT_TRUE(choice.untouched);  // nothing taken into the zone
      ASSERT_EQ(boxes.asked.size(), 1u);
      const std::string& said = boxes.asked[0].text;
      EXPECT_TRUE(Holds(said, c.file)) << said;
      EXPECT_EQ(status, 1) << monitor;
      EXPECT_FALSE(Holds(monitor, named + " read successfully.")) << monitor;
      if (c.refused == "cut") {
        EXPECT_TRUE(Holds(said, std::string(model::kCutFileMessage))) << said;
      } else {
        EXPECT_TRUE(Holds(said, "because " + c.refused + ".")) << said;
      }
    }
    Spit(db, installed);
  }
}

// One value of a data base: its line and the columns of its text there (counted from 1), and
// what the readers call it.
struct Value {
  const char* file;
  std::size_t line, col, width;
  const char* name;  // "the ... of ..."
};

// Each value of system 1's two lines and of every heating type mistyped as a user or a slip
// mistypes it: a lone point, a second point, an exponent, pushed 40 columns along the line,
// a thousand times as large, negated. Whatever the slip, the zone window, the tool (through the
// engine, with either sample) and the engine by hand refuse the file alike, naming the value
// (and the text as written where it is no number); the log counts the error before the
// project's sections and names it again with the total.
TEST_F(DataBasesAgree, every_value_mistyped_is_refused_alike_naming_it) {
  const Value values[] = {
      {"tcool.dat", 4, 65, 3, "the static pressure of system 1"},
      {"tcool.dat", 4, 73, 5, "the static pressure of system 1"},
      {"tcool.dat", 4, 80, 2, "the SEER of system 1"},
      {"tcool.dat", 4, 88, 3, "the COP of system 1"},
      {"tcool.dat", 4, 93, 2, "the supply-air temperature of system 1"},
      {"tcool.dat", 4, 98, 2, "the supply-air temperature of system 1"},
      {"tcool.dat", 4, 103, 4, "the first cost ($ per ton) of system 1"},
      {"tcool.dat", 4, 111, 2, "the maintenance cost ($ per ton) of system 1"},
      {"tcool.dat", 5, 104, 4, "the gas-heat first cost ($ per ton) of system 1"},
      {"tcool.dat", 5, 112, 4, "the gas-heat maintenance cost ($ per ton) of system 1"},
      {"theat.dat", 3, 16, 4, "the COP of heating type 1"},
      {"theat.dat", 3, 24, 5, "the heating factor of heating type 1"},
      {"theat.dat", 3, 33, 4, "the supply-air temperature of heating type 1"},
      {"theat.dat", 4, 16, 4, "the COP of heating type 2"},
      {"theat.dat", 4, 24, 5, "the heating factor of heating type 2"},
      {"theat.dat", 4, 33, 4, "the supply-air temperature of heating type 2"},
      {"theat.dat", 5, 16, 4, "the COP of heating type 3"},
      {"theat.dat", 5, 24, 5, "the heating factor of heating type 3"},
      {"theat.dat", 5, 34, 3, "the supply-air temperature of heating type 3"},
  };
  struct Slip {
    const char* what;
    std::function<std::string(const std::string&)> typed;  // the text for the value's text
    bool named;                                            // the message quotes it as written
  };
  const auto thousandfold = [](const std::string& v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", std::strtod(v.c_str(), nullptr) * 1000);
    return std::string(buf);
  };
  const Slip slips[] = {
      {"a lone point", [](const std::string&) { return "."; }, true},
      {"a second point", [](const std::string& v) { return v + (v.find('.') == std::string::npos ? ".1.2" : ".2"); }, true},
      {"an exponent", [](const std::string&) { return "1e400"; }, true},
      {"pushed 40 columns", [](const std::string& v) { return std::string(40, ' ') + v; }, false},
      {"a thousand times", thousandfold, false},
      {"negated", [](const std::string& v) { return "-" + v; }, false},
  };
  ASSERT_TRUE(fs::exists(kTool)) << kTool;
  for (const Value& value : values) {
    const fs::path db = base / "btype" / value.file;
    const std::string installed = Slurp(db);
    const std::string named = std::string("btype\\") + value.file;
    const bool cooling = std::string(value.file) == "tcool.dat";
    for (const Slip& slip : slips) {
      std::vector<std::string> lines = Lines(installed);
      std::string& line = lines[value.line - 1];
      const std::string was = line.substr(value.col - 1, value.width);
      const std::string typed = slip.typed(was);
      SCOPED_TRACE(std::string(value.name) + " (" + was + ") " + slip.what + ": " + typed);
      ASSERT_EQ(was.find(' '), std::string::npos);
      // Typed over the blanks after the value where they leave one, as a slip in place does;
      // otherwise the rest of the line moves along.
      const std::size_t from = value.col - 1, over = typed.size() + 1;
      const bool inPlace = std::string_view(line).substr(from + value.width).find_first_not_of(' ') >=
                           over - std::min(over, value.width);
      if (inPlace && typed.size() >= value.width) {
        line.replace(from, std::min(typed.size(), line.size() - from), typed);
      } else {
        line.replace(from, value.width, typed);
      }
      Spit(db, Joined(lines));

      ScriptedBoxes boxes;
      const Choice choice = Choose(cooling, boxes);
      EXPECT_FALSE(choice.chosen);
      EXPECT_TRUE(choice.untouched);
      ASSERT_EQ(boxes.asked.size(), 1u);
      EXPECT_TRUE(Holds(boxes.asked[0].text, "because " + std::string(value.name))) << boxes.asked[0].text;
      if (slip.named) {
        EXPECT_TRUE(Holds(boxes.asked[0].text, "(\"" + typed + "\" in columns")) << boxes.asked[0].text;
      }

      const std::string error = "   ** ERROR ** " + named + ": " + Upper(value.name);
      for (const char* sample : {"SampleProject.inp", "SampleSchool.inp"}) {
        EXPECT_EQ(Run(sample), 1) << sample;
        const std::string monitor = Slurp(base / "temp" / files::kMonitorLog);
        EXPECT_TRUE(Holds(monitor, error)) << monitor;
        if (slip.named) {
          EXPECT_TRUE(Holds(monitor, "(\"" + typed + "\" IN COLUMNS")) << monitor;
        }
        // Counted where the log counts the project's errors, and named with the total.
        EXPECT_TRUE(Holds(monitor, "         Input Completed for Run Options and Data Bases\r\n"
                                   "              Results:     1 ERRORS DETECTED.\r\n"))
            << monitor;
        EXPECT_TRUE(Holds(monitor, "           1 ERRORS EXIST IN INPUT DATA.\r\n"
                                   "           1 OF THEM BEFORE THE PROJECT FILE, IN THE RUN OPTIONS OR THE DATA BASES; "
                                   "THE FIRST:\r\n" + error))
            << monitor;
      }
      EXPECT_EQ(Engine(), 1);
      EXPECT_TRUE(Holds(Slurp(base / "temp" / files::kMonitorLog), error));
    }
    Spit(db, installed);
  }
}

}  // namespace
}  // namespace kalvano::zones
