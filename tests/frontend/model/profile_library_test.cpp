// The installed profile libraries are read whole or refused naming the file: empty, a line
// missing, a last line cut inside, a profile of other than 24 values.
#include "frontend/model/profile_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_read_cases.h"
#include "test_support.h"

namespace kalvano::model {
namespace {

using test::FirstLines;
using test::ReadOutcome;
using test::TempBase;

std::string Installed(int kind) {
  return TempBase::slurp(std::string(KALVANO_SOURCE_DIR) + "/data/profiles/bprof" + std::to_string(kind) + ".dat");
}

// The first `count` values of a profile line, blank-separated.
std::string FirstValues(const std::string& line, std::size_t count) {
  std::string out;
  for (const std::string& v : SplitWords(line)) {
    if (count-- == 0) break;
    out += "  " + v;
  }
  return out;
}

TEST(ProfileLibrary, each_library_is_read_whole_or_refused_naming_it) {
  TempBase base;
  for (int kind = 1; kind <= 5; ++kind) {
    SCOPED_TRACE("bprof" + std::to_string(kind) + ".dat");
    const std::string whole = Installed(kind);
    const std::vector<std::string> lines = SplitLines(whole);
    const std::size_t wanted = LibraryProfiles(kind) + 1;
    ASSERT_EQ(lines.size(), wanted);
    const std::string& last = lines[wanted - 1];
    std::string short2 = whole;  // profile 1 with a value left out
    short2.replace(short2.find(lines[1]), lines[1].size(), FirstValues(lines[1], 23));
    const std::vector<test::FileReadCase> cases{
        {"whole", whole, ReadOutcome::Reads},
        {"with lines after the profiles", whole + "a note\r\n", ReadOutcome::Reads},
        {"LF line ends", [&] {
           std::string lf;
           for (const std::string& l : lines) lf += l + "\n";
           return lf;
         }(), ReadOutcome::Reads},
        {"empty", "", ReadOutcome::Empty},
        {"blank lines only", "\r\n  \r\n", ReadOutcome::Empty},
        {"the heading only", FirstLines(whole, 1), ReadOutcome::Cut},
        {"cut before the last profile's line", FirstLines(whole, wanted - 1), ReadOutcome::Cut},
        {"the last profile cut to 12 values", FirstLines(whole, wanted - 1) + FirstValues(last, 12), ReadOutcome::Cut},
        {"the last profile without its line end", whole.substr(0, whole.size() - 2), ReadOutcome::Unended},
        {"a profile of 23 values", short2, ReadOutcome::WrongFormat},
        {"a profile of 25 values", FirstLines(whole, wanted - 1) + last + " 5\r\n", ReadOutcome::WrongFormat},
    };
    test::ExpectFileReads(base.path("bprof.dat"), cases, [kind](const std::string& path) { ReadProfileLibrary(path, kind); });
  }
}

// A library cut at any byte of its last profile line is refused, as cut short or as a line
// without its end; only the whole line, with or without the CR of its line end, is read.
TEST(ProfileLibrary, every_cut_of_the_last_profile_line_is_refused) {
  TempBase base;
  const std::string path = base.path("bprof.dat");
  for (int kind : {1, 4, 5}) {
    SCOPED_TRACE("bprof" + std::to_string(kind) + ".dat");
    const std::string whole = Installed(kind);
    const std::vector<std::string> expected = SplitLines(whole);
    const std::size_t lineStart = whole.rfind('\n', whole.size() - 2) + 1;
    int read = 0;
    for (std::size_t size = lineStart; size <= whole.size(); ++size) {
      SCOPED_TRACE("cut after byte " + std::to_string(size));
      base.write("bprof.dat", whole.substr(0, size));
      try {
        EXPECT_EQ(ReadProfileLibrary(path, kind), expected);
        ++read;
      } catch (const FileError& e) {
        EXPECT_TRUE(e.message() == kCutFileMessage || e.message() == kUnendedLineMessage) << FileErrorBoxText(e);
        EXPECT_EQ(e.detail(), path);
      }
    }
    EXPECT_EQ(read, 2);
  }
  // The temperature library cut inside its last value ("62" cut to "6") still holds 24 values:
  // it is told as a line without its end, never read as 6 F.
  const std::string temps = Installed(5);
  base.write("bprof.dat", temps.substr(0, temps.size() - 3));
  try {
    ReadProfileLibrary(path, 5);
    ADD_FAILURE() << "read without a word";
  } catch (const FileError& e) {
    EXPECT_EQ(e.message(), kUnendedLineMessage);
  }
}

}  // namespace
}  // namespace kalvano::model
