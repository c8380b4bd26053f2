/*
 * Implements the shared helpers declared in helpers.h, which need no state of their own beyond the
 * ProjectModel passed in. Numbers are rounded in double precision and narrowed to float, and
 * WallFractionOf rests on RoundTo and NumberText. Both DayOfYear forms share one day-month parser
 * and differ only in the calendar that checks the date. Error reports take a FileError, first
 * remap it through AsBaseFolderFault, then build its text from the number's fixed message or the
 * error's own, with the detail made displayable by BoxDetail or BoxName. The file routines count
 * catalogue entries, delete temporary files, search PATH for a spreadsheet program and fill the
 * save-output proposal.
 */
#include "frontend/model/helpers.h"

#include "common/runcalendar.h"

#include "frontend/model/base_folder.h"
#include "frontend/model/atomic_file.h"
#include "frontend/model/numtext.h"
#include "common/runfiles.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <unistd.h>

namespace kalvano::model {
namespace fs = std::filesystem;

float RoundTo(double x, double n) {
  double p = std::pow(10.0, n);
  double r = std::floor(x * p + 0.5) / p;
  // Beyond the range of a float the result is infinite (the writers refuse to write it).
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // Returning an infinity here avoids narrowing a double that lies outside the float range.
  if (std::fabs(r) > std::numeric_limits<float>::max()) return r > 0 ? kInf : -kInf;
  return static_cast<float>(r);
}

float RoundTo(std::string_view x, double n) {
  double v = 0;
  // The unparsable text itself becomes the error's detail.
  if (!ParseNumber(x, v)) throw FileError(kErrTypeMismatch, std::string(x));
  return RoundTo(v, n);
}

std::optional<float> WallFractionOf(double windowArea, double wallArea) {
  // Written with negations so that a NaN area also gives none.
  if (!(windowArea > 0) || !(windowArea <= wallArea)) return std::nullopt;
  // The columns of a surface line's number: the sign position and nine characters.
  constexpr std::size_t kColumns = 10;
  const double quotient = windowArea / wallArea;
  // The most decimals are tried first, one fewer each time, until the number text fits the ten
  // columns. Only that first fitting fraction is checked for accuracy, and no coarser one is tried
  // after it.
  for (int decimals = 9; decimals >= 1; --decimals) {
    const float fraction = RoundTo(quotient, decimals);
    if (NumberText(fraction).size() > kColumns) continue;
    // The window's area is rebuilt as a reader would rebuild it, using the wall area narrowed to
    // float. Window 2 on wall 8 gives 0.25 * 8 = 2, well within the tolerance of 0.002.
    const double area = static_cast<double>(fraction) * static_cast<double>(static_cast<float>(wallArea));
    if (!(std::fabs(area - windowArea) <= 1e-3 * windowArea)) return std::nullopt;
    return fraction;
  }
  return std::nullopt;
}

namespace {

// Accepts a full month name or its exact three-letter start, in any case. "Oct" and "october" give
// 10, while "Octo" and "ma" give 0, and 0 is refused by the caller as a month outside 1..12.
int monthNumber(std::string_view word) {
  static constexpr std::array<std::string_view, 12> names{
      "january", "february", "march",     "april",   "may",      "june",
      "july",    "august",   "september", "october", "november", "december"};
  std::string w;
  for (char c : word) w.push_back(AsciiLower(c));
  if (w.size() < 3) return 0;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i].substr(0, w.size()) == w && (w.size() == 3 || w == names[i]))
      return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace

namespace {

// Day and month of a day-month text such as "15-Oct-" in `year` (separated by hyphens,
// slashes or blanks); a text that is no day and month is a type mismatch (13).
struct DayMonth {
  int day = 0, month = 0;
  std::string text;  // the date with its year, for the error
};
DayMonth ParseDayMonth(std::string_view dayMonth, int year) {
  DayMonth d;
  // The year is appended so that "15-Oct-" and the year split into exactly three parts. The joined
  // text also serves as the error's detail.
  d.text = std::string(dayMonth) + std::to_string(year);
  // Runs of separators count as one, so "15--Oct" still yields the two fields "15" and "Oct".
  const std::vector<std::string> parts = SplitOn(d.text, "-/ ");
  auto mismatch = [&] { return FileError(kErrTypeMismatch, d.text); };
  if (parts.size() != 3) throw mismatch();
  auto allDigits = [](const std::string& s) {
    // Limiting fields to four digits keeps std::stoi from overflowing. Days above a month's length
    // pass this parser and are refused by the caller's calendar check.
    return !s.empty() && s.size() <= 4 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!allDigits(parts[0])) throw mismatch();
  d.day = std::stoi(parts[0]);
  // A month may be a number or a name. The year part is only counted here and is not inspected.
  d.month = allDigits(parts[1]) ? std::stoi(parts[1]) : monthNumber(parts[1]);
  if (d.month < 1 || d.month > 12 || d.day < 1) throw mismatch();
  return d;
}

}  // namespace

int DayOfYear(std::string_view dayMonth, int year) {
  const DayMonth d = ParseDayMonth(dayMonth, year);
  using namespace std::chrono;
  year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(d.month)},
                      std::chrono::day{static_cast<unsigned>(d.day)}};
  // ok() refuses days that the month lacks, such as the 30th of February or the 29th in a common
  // year.
  if (!date.ok()) throw FileError(kErrTypeMismatch, d.text);
  year_month_day lastOfYearBefore{std::chrono::year{year - 1}, December, std::chrono::day{31}};
  // The count is taken from the eve of the year, so 1 January is day 1 and 1 February is day 32.
  return static_cast<int>((sys_days{date} - sys_days{lastOfYearBefore}).count());
}

int DayOfYear(std::string_view dayMonth, int year, int februaryDays) {
  const DayMonth d = ParseDayMonth(dayMonth, year);
  const int n = calendar::DayNumber(d.month, d.day, februaryDays);
  // DayNumber gives 0 for a date the simulation calendar lacks, and that date is refused with the
  // same type mismatch.
  if (n == 0) throw FileError(kErrTypeMismatch, d.text);
  return n;
}

void WarnNotNumeric(MessageBoxes& boxes) {
  boxes.show("You should use numerical value.", "Error", MsgIcon::Exclamation);
}

void RefuseNotNumeric(MessageBoxes& boxes) {
  boxes.beep();
  WarnNotNumeric(boxes);
}

void WarnSharedProfile(MessageBoxes& boxes) {
  boxes.beep();
  boxes.show(
      "The profile / property has been used.  If you change its value, you will also change "
      "the value of the profile / property you have previously used.",
      "Warning", MsgIcon::Exclamation);
}

std::string FileErrorMessage(int number) {
  // Several disk and device codes share one message, as do 75 and 76. Numbers not listed here,
  // such as 6, 9, 13 and 67, get the standard description.
  switch (number) {
    case 7: return "File is too big to open.";
    case 52: return "Bad file name or number.";
    case 53:
      return "Bad file name, or some files are missing, or your input is not complete. "
             "Re-check your program input data.";
    case 55: return "Error. File already open.";
    case 57:
    case 68:
    case 71:
    case 72: return "Disk error. Please check the disk and try again.";
    case 61: return "Disk is full.  Save to another disk.";
    case 62:
      return "KAL-VANO is unable to open your input file because it has a wrong format.  "
             "Check your input file.";
    case 70: return "Permission denied.  Check the disk.";
    case 75:
    case 76: return "Path not found or path/file access error.";
    default: return StandardErrorText(number);
  }
}

std::string FileErrorTitle(int number) {
  return "Kalvano Error # " + NumberText(static_cast<float>(number));
}

std::string FileErrorMessage(const FileError& error) {
  return error.message().empty() ? FileErrorMessage(error.number()) : error.message();
}

void ReportFileError(MessageBoxes& boxes, const FileError& met) {
  // The remapping comes before the message and the title are built, so the box shows the remapped
  // error's number.
  const FileError error = AsBaseFolderFault(met);
  boxes.show(FileErrorMessage(error), FileErrorTitle(error.number()), MsgIcon::Exclamation);
}

void ReportFileFault(MessageBoxes& boxes, const FileError& met) {
  // A base folder gone from its name is told as such, not as the file missing there.
  const FileError error = AsBaseFolderFault(met);
  const std::string text = FileErrorBoxText(error);
  const std::string title = FileErrorTitle(error.number());
  // A detail that names a file reads in the file system's encoding, so it goes through showNaming
  // rather than show.
  if (error.namesFile()) {
    boxes.showNaming(text, title, MsgIcon::Exclamation);
  } else {
    boxes.show(text, title, MsgIcon::Exclamation);
  }
}

std::string SavedOutputWrongFormat(std::string_view fault) {
  // The fault takes the place of the message's first point; one that ends with a section's
  // title ("no section IX.") ends the sentence with the title's own.
  constexpr std::string_view kFormat = "wrong format.";
  const std::string_view message = kSavedOutputWrongFormat;
  // This relies on the constant containing "wrong format."; point is the index of its final point.
  // With the fault "no section IX" the result reads "...a wrong format: no section IX.  Check the
  // file...".
  const std::size_t point = message.find(kFormat) + kFormat.size() - 1;
  // A fault that ends in its own point replaces the message's point, so the sentence does not end
  // with two points.
  const bool ended = !fault.empty() && fault.back() == '.';
  return std::string(message.substr(0, point)) + ": " + std::string(fault) +
         std::string(message.substr(ended ? point + 1 : point));
}

FileError AsSavedOutputError(const FileError& error) {
  // Only a wrong-format error that carries no message of its own is reworded. Every other error is
  // returned as it is.
  if (error.number() != kErrPastEndOfFile || !error.message().empty()) return error;
  const std::string message(kSavedOutputWrongFormat);
  // The error is rebuilt from its number and detail, keeping whether the detail names a file.
  return error.namesFile() ? FileError::OnFile(error.number(), error.detail(), message)
                           : FileError(error.number(), error.detail(), message);
}

namespace {
constexpr std::size_t kShownCharacters = 60;  // of an error's detail (not a name) in its box
}  // namespace

namespace {

bool PrintableLatin1(char c) {
  const auto b = static_cast<unsigned char>(c);
  // C0 controls, DEL and the C1 range 0x80 to 0x9F count as unprintable. Every other byte is a
  // Latin-1 character.
  return (b >= 0x20 && b < 0x7F) || b >= 0xA0;
}

}  // namespace

std::string Latin1AsUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out.push_back(c);
    } else {
      // A Latin-1 byte equals its Unicode code point, so it encodes as two UTF-8 bytes: 0xE9
      // becomes C3 A9.
      out.push_back(static_cast<char>(0xC0 | (b >> 6)));
      out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
  return out;
}

std::string QuotedValue(std::string_view value, char quote, TextBytes bytes) {
  std::string out(1, quote);
  auto escape = [&out](unsigned char b) {
    char escaped[8];
    // Each escaped byte takes four characters plus the terminator, which fits in the eight-byte
    // buffer. For example, byte 0x01 is written as \x01.
    std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(b));
    out += escaped;
  };
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    const auto b = static_cast<unsigned char>(c);
    if (bytes == TextBytes::Latin1) {
      if (PrintableLatin1(c)) out.push_back(c); else escape(b);
      continue;
    }
    // In UTF-8 the control characters U+0080 to U+009F (CSI among them) are the bytes C2 80
    // to C2 9F: both are escaped.
    if (b == 0xC2 && i + 1 < value.size()) {
      const auto next = static_cast<unsigned char>(value[i + 1]);
      if (next >= 0x80 && next <= 0x9F) {
        escape(b);
        escape(next);
        ++i;
        continue;
      }
    }
    // In UTF-8 mode every other byte from 0x80 up is kept, so multibyte characters pass through
    // whole.
    if (b < 0x20 || b == 0x7F) escape(b); else out.push_back(c);
  }
  out.push_back(quote);
  return out;
}

std::string BoxDetail(std::string_view detail) {
  std::string out;
  // The limit counts bytes rather than characters. A 70-byte detail shows its first 60 bytes
  // followed by "...".
  for (char c : detail.substr(0, std::min(detail.size(), kShownCharacters))) {
    out.push_back(PrintableLatin1(c) ? c : '?');
  }
  if (detail.size() > kShownCharacters) out += "...";
  return out;
}

std::string BoxName(std::string_view name) {
  std::string out;
  for (char c : name) {
    const auto b = static_cast<unsigned char>(c);
    // Bytes from 0x80 up are kept, so a UTF-8 name is never broken into "?" marks.
    out.push_back(b < 0x20 || b == 0x7F ? '?' : c);
  }
  return out;
}

namespace {

// A byte 10xxxxxx continues the character before it.
bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// One long word broken onto lines of at most `width` characters, after a "/" where it can.
std::string WordWrapped(std::string_view word, std::size_t width) {
  // Clamping width to at least 1 matters: with a width of 0 the first cut would be empty and the
  // loop would never advance.
  width = std::max<std::size_t>(width, 1);
  std::string out;
  while (!word.empty()) {
    // The end of the longest part that fits, and of the longest one that ends in a "/" (not
    // the "/" of the root alone).
    std::size_t fits = word.size(), characters = 0, separator = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (!StartsCharacter(word[i])) continue;
      // A "/" at index 0 is excluded, so a root alone never forms a break. A "/" that is the last
      // fitting character still counts, because this test runs before the width check.
      if (i > 1 && word[i - 1] == '/') separator = i;
      if (characters == width) {
        fits = i;
        break;
      }
      ++characters;
    }
    // With width 4, "/ab/cdef" first cuts after "/ab/" at separator 4, then the remaining "cdef"
    // fits, giving "/ab/\ncdef".
    if (fits == word.size()) return out + std::string(word);
    // A separator is always at index 2 or more, so each pass removes at least one character.
    const std::size_t cut = separator > 0 ? separator : fits;
    out += std::string(word.substr(0, cut)) + '\n';
    word.remove_prefix(cut);
  }
  return out;
}

}  // namespace

std::string NamesWrapped(std::string_view text, std::size_t width) {
  std::string out;
  std::size_t start = 0;
  // The loop runs to text.size() inclusive so that the last word is flushed. Each blank or line
  // end is copied back as it was.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != ' ' && text[i] != '\n') continue;
    out += WordWrapped(text.substr(start, i - start), width);
    if (i < text.size()) out.push_back(text[i]);
    start = i + 1;
  }
  return out;
}

std::string FileErrorBoxText(const FileError& error) {
  std::string text = FileErrorMessage(error);
  if (!error.detail().empty()) {
    text += "\n\n" + (error.namesFile() ? BoxName(error.detail()) : BoxDetail(error.detail()));
  }
  // The second name goes on the next line, under the first detail.
  if (!error.otherName().empty()) text += "\n" + BoxName(error.otherName());
  return text;
}

std::vector<std::string> SplitOn(std::string_view text, std::string_view separators) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : text) {
    if (separators.find(c) != std::string_view::npos) {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

std::vector<std::string> SplitWords(std::string_view text) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t e = text.find(' ', i);
    if (e == std::string_view::npos) e = text.size();
    out.emplace_back(text.substr(i, e - i));
    i = e;
  }
  return out;
}

std::size_t CatalogueEntries(const std::vector<std::string>& lines, std::size_t entryLines) {
  // Lines that hold only blanks and tabs, or nothing at all, count as blank.
  const auto blank = [](const std::string& l) { return l.find_first_not_of(" \t") == std::string::npos; };
  std::size_t entries = 0;
  for (std::size_t at = 0; at < lines.size(); at += entryLines, ++entries) {
    // Blank lines stop the count only when every remaining line is blank. A blank line inside an
    // entry still belongs to that entry.
    if (std::all_of(lines.begin() + static_cast<std::ptrdiff_t>(at), lines.end(), blank)) break;
    // With entryLines 3, seven lines give two entries if the seventh is blank, but the error if
    // the seventh holds text.
    if (lines.size() - at < entryLines) {
      throw FileError(kErrPastEndOfFile, "a catalogue entry ends early");
    }
  }
  return entries;
}

std::size_t CatalogueFileEntries(std::string_view bytes, std::size_t entryLines, const std::string& path) {
  const std::vector<std::string> lines = SplitLines(bytes);
  std::size_t entries = 0;
  try {
    entries = CatalogueEntries(lines, entryLines);
  } catch (const FileError&) {
    // Any FileError raised while counting is turned into a cut-file error naming the path.
    throw CutFileError(path);  // lines left over that make no whole entry
  }
  // The last line is the last entry's own unless blank lines follow the entries. Every entry is
  // whole, but a value of free width without its line end may have been cut there.
  if (entries > 0 && entries * entryLines == lines.size() && EndsInsideLastLine(bytes, kFreeWidth)) {
    throw UnendedLineError(path);
  }
  return entries;
}

void DeleteMatching(const std::string& folder, std::string_view suffix) {
  // This check may throw before any file is touched.
  RequireBaseFolderFor(folder);
  std::error_code ec;
  // An error while listing the folder ends the deletion silently, leaving the rest of the files in
  // place.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(),
                                                     suffix.size(), suffix) == 0) {
      std::error_code rm;
      // is_regular_file follows links, so a link to a regular file qualifies, and remove then
      // deletes the link itself, not its target. A failed removal is ignored.
      if (it->is_regular_file(rm)) fs::remove(it->path(), rm);
    }
  }
}

void KillTempZoneFiles(ProjectModel& m) {
  bool editorsOpened = false;
  // Slots 1 to 5 of both flag arrays are examined, and only the value 1 counts as opened.
  for (int k = 1; k <= 5; ++k)
    if (m.ProfKindOpened[k] == 1 || m.PropTableOpened[k] == 1) editorsOpened = true;
  if (m.ProjectLoaded == 1 || m.InputSaved == 1 || m.SketchOpenCount > 0 || editorsOpened)
    DeleteMatching(AppPath(m, files::kTempDir), ".zon");
}

std::string SpreadsheetProgramsText() {
  std::string text;
  for (const SpreadsheetProgram& program : kSpreadsheetPrograms) {
    if (!text.empty()) text += ", else ";
    text += std::string(program.name) + " (" + std::string(program.file) + ")";
  }
  return text;
}

void FindExcelPath(ProjectModel& m, std::string_view searchPath) {
  std::vector<std::string> folders;
  std::string cur;
  for (char c : searchPath) {
    if (c == ':') {
      // As in a POSIX PATH, an empty element, whether leading, doubled or trailing, stands for the
      // current folder ".".
      folders.push_back(cur.empty() ? "." : cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!searchPath.empty()) folders.push_back(cur.empty() ? "." : cur);
  // Programs come first and folders second, so localc in the last folder wins over gnumeric in the
  // first.
  for (const SpreadsheetProgram& program : kSpreadsheetPrograms) {
    for (const std::string& folder : folders) {
      fs::path candidate = fs::path(folder) / program.file;
      std::error_code ec;
      // The candidate must be a regular file that the process may execute.
      if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) {
        m.ExcelPath = candidate.string();
        return;
      }
    }
  }
}

void FindExcelPath(ProjectModel& m) {
  const char* path = std::getenv("PATH");
  // An unset PATH searches no folder, so ExcelPath is left unchanged.
  FindExcelPath(m, path ? std::string_view(path) : std::string_view());
}

std::string OutputNameFor(std::string_view projectName) {
  std::string name(projectName);
  std::size_t slash = name.find_last_of('/');
  std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = name.find_last_of('.');
  // The dot must lie after the start of the last component. "a/b.prj" gives "a/b.ot1", while
  // "dir.v/proj" and ".hidden" keep their names and gain ".ot1".
  if (dot != std::string::npos && dot > start) name.erase(dot);
  return name + ".ot1";
}

SaveOutputProposal PrepareSaveOutput(const ProjectModel& m, std::string_view inputName,
                                     std::string_view outputName) {
  // A later rule overrides an earlier one, so the output name wins over the input name, which wins
  // over the loaded project's name, which wins over "New_Project".
  std::string name = m.ProjectLoaded == 1 ? m.ProjectFileName : std::string("New_Project");
  if (m.InputSaved == 1) name = std::string(inputName);
  if (m.OutputSaved == 1) name = std::string(outputName);
  SaveOutputProposal p;
  p.name = OutputNameFor(name);
  fs::path folder = fs::path(p.name).parent_path();
  // A bare name is placed in AppDir, or in the current folder when AppDir is empty.
  if (folder.empty()) folder = m.AppDir.empty() ? fs::path(".") : fs::path(m.AppDir);
  p.folder = folder.string();
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string file = it->path().filename().string();
    // Any name that contains ".ot" anywhere is listed, not only names that end in it. The list is
    // then sorted in byte order.
    if (file.find(".ot") != std::string::npos) p.files.push_back(file);
  }
  std::sort(p.files.begin(), p.files.end());
  p.runEnabled = m.SaveOutOnExit != 1;
  return p;
}

}  // namespace kalvano::model
