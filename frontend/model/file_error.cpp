/*
 * Builds FileError values that carry an error number, the file they name and an optional message
 * of their own. StandardErrorText supplies the text when no message is given. FileErrorFromSystem
 * maps a system error number to one of these numbers. NotAFileError words the refusal of a name
 * that holds no regular file, according to its NameKind. The remaining helpers build the empty,
 * cut and unended-line errors, recognise them by their message, and test raw bytes for the
 * conditions behind them.
 */
#include "frontend/model/file_error.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "common/runlock.h"

namespace kalvano::model {

// Any number not listed here gets the generic application-defined text.
std::string StandardErrorText(int number) {
  switch (number) {
    case 5: return "Invalid procedure call or argument";
    case 6: return "Overflow";
    case 7: return "Out of memory";
    case 9: return "Subscript out of range";
    case 11: return "Division by zero";
    case 13: return "Type mismatch";
    case 52: return "Bad file name or number";
    case 53: return "File not found";
    case 54: return "Bad file mode";
    case 55: return "File already open";
    case 57: return "Device I/O error";
    case 58: return "File already exists";
    case 61: return "Disk full";
    case 62: return "Input past end of file";
    case 67: return "Too many files";
    case 68: return "Device unavailable";
    case 70: return "Permission denied";
    case 71: return "Disk not ready";
    case 72: return "Disk-media error";
    case 75: return "Path/File access error";
    case 76: return "Path not found";
    default: return "Application-defined or object-defined error";
  }
}

// The exception text is the message, or the standard text if the message is empty, followed by ":
// detail" when there is a detail. For example, FileError(53, "x.txt", "") reads "File not found:
// x.txt".
FileError::FileError(int number, const std::string& detail, const std::string& message)
    : std::runtime_error((message.empty() ? StandardErrorText(number) : message) +
                         (detail.empty() ? "" : ": " + detail)),
      number_(number),
      detail_(detail),
      message_(message) {}

FileError FileError::OnFile(int number, const std::string& name, const std::string& message,
                            const std::string& reason) {
  FileError error(number, name, message);
  // With namesFile_ set, AsBaseFolderFault treats the detail as a path.
  error.namesFile_ = true;
  error.reason_ = reason;
  return error;
}

FileError FileError::InputRefused(const std::string& name, const std::string& reason, bool namesFile) {
  // A refused input is always error number kErrPastEndOfFile. Its reason appears both inside the
  // message and on its own in reason_.
  FileError error(kErrPastEndOfFile, name,
                  "KAL-VANO is unable to open your input file: " + reason + ".  Check your input file.");
  error.namesFile_ = namesFile;
  error.reason_ = reason;
  return error;
}

FileError FileError::OnFiles(int number, const std::string& name, const std::string& other,
                             const std::string& message) {
  // The exception text shows both names on separate lines. Afterwards detail_ is reset to the
  // first name only, so detail() and otherName() each hold one file.
  FileError error(number, name + "\n" + other, message);
  error.detail_ = name;
  error.namesFile_ = true;
  error.otherName_ = other;
  return error;
}

FileError FileErrorFromSystem(int err, const std::string& path) {
  switch (err) {
    // A missing file is told apart from a missing folder by its parent. A bare name has an empty
    // parent, which counts as an existing folder. For "a/b.txt" with no folder "a", the result is
    // Path not found (76).
    case ENOENT: {
      std::error_code ec;
      std::filesystem::path parent = std::filesystem::path(path).parent_path();
      // A failed check sets `ec` and yields false, which also leads to Path not found.
      bool folderExists = parent.empty() || std::filesystem::is_directory(parent, ec);
      return FileError::OnFile(folderExists ? kErrFileNotFound : kErrPathNotFound, path);
    }
    case ENOTDIR: return FileError::OnFile(kErrPathNotFound, path);
    case EACCES:
    case EPERM:
    case EROFS: return FileError::OnFile(kErrPermissionDenied, path);
    case ENOSPC:
    case EDQUOT: return FileError::OnFile(kErrDiskFull, path);
    case EFBIG: return FileError::OnFile(kErrDiskFull, path, std::string(kFileTooLargeMessage));
    case EISDIR: return FileError::OnFile(kErrPathFileAccess, path);
    case ENAMETOOLONG: return FileError::OnFile(kErrBadFileName, path);
    case EMFILE:
    case ENFILE: return FileError::OnFile(kErrTooManyFiles, path);
    case ENOMEM: return FileError::OnFile(kErrOutOfMemory, path);
    case ENXIO:
    case ENODEV: return FileError::OnFile(kErrDeviceUnavailable, path);
    case ELOOP: return FileError::OnFile(kErrPathFileAccess, path, std::string(kLinkLoopMessage));
    // Any other system error is reported as a device I/O error.
    default: return FileError::OnFile(kErrDeviceIo, path);
  }
}

FileError NotAFileError(const std::string& path, NameKind kind, bool tellFolder) {
  // What stands at the name now: the name itself for a fixed name, the end of its links for a
  // chosen one.
  const bool fixed = kind == NameKind::Fixed;
  const bool member = kind == NameKind::Member;
  std::error_code ec;
  // A fixed name is inspected as it stands. Any other name is resolved through its links, and `ec`
  // is set when that fails, for example on a dangling link or a loop.
  const std::string node = fixed ? path : std::filesystem::canonical(path, ec).string();
  // A name that is not fixed, when it is a link, leads to what it names.
  struct stat st {};
  const bool link = !fixed && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  // A link counts as dangling only when resolving it reports no such file. Any other resolution
  // failure becomes "something else".
  const bool dangling = link && ec == std::errc::no_such_file_or_directory;
  const std::string_view what = dangling ? std::string_view("a missing file")
                                : ec     ? std::string_view("something else")
                                         : runlock::NotAFileKind(node);
  const bool folder = what == "a folder";
  // Only these cases get a worded message. A folder at a chosen name is described only when
  // `tellFolder` asks for it. Every other case falls back to plain error 75 with the standard
  // text.
  const bool told = what == "a named pipe" || what == "a device" || what == "a socket" ||
                    (folder && (fixed || member || tellFolder)) || (fixed && what == "a symbolic link") ||
                    (member && dangling);
  if (!told) return FileError::OnFile(kErrPathFileAccess, path);
  // For example, a chosen name that links to a named pipe reads "This name is a link that leads to
  // a named pipe, not a file.  Choose another name."
  std::string message =
      "This name is " + (link ? "a link that leads to " : std::string()) + std::string(what) + ", not a file";
  if (fixed) {
    message += ", where the program keeps a file of its own.  Remove " +
               std::string(folder ? "that folder" : "it") + ", then try again.";
  } else if (member) {
    message += ".  It stands where the saved output keeps one of its files: " +
               std::string(link ? "mend the link or remove it" : folder ? "move that folder away" : "remove it") +
               ", then try again.";
  } else {
    message += ".  Choose another name.";
  }
  return FileError::OnFile(kErrPathFileAccess, path, message);
}

FileError SameFileError(const std::string& name, const std::string& other) {
  return FileError::OnFiles(kErrPathFileAccess, name, other, std::string(kSameFileMessage));
}

FileError EmptyFileError(const std::string& path) {
  return FileError::OnFile(kErrPastEndOfFile, path, std::string(kEmptyFileMessage), "it is empty");
}

FileError CutFileError(const std::string& path) {
  return FileError::OnFile(kErrPastEndOfFile, path, std::string(kCutFileMessage),
                           "it is cut short: it ends in the middle of a record");
}

FileError UnendedLineError(const std::string& path) {
  return FileError::OnFile(kErrPastEndOfFile, path, std::string(kUnendedLineMessage),
                           "its last line has no line end, so the file may be cut short");
}

bool IsEmptyOrCut(const FileError& error) {
  // These errors are recognised by their message text, so only errors built by the three helpers
  // above match.
  return error.number() == kErrPastEndOfFile &&
         (error.message() == kEmptyFileMessage || error.message() == kCutFileMessage ||
          error.message() == kUnendedLineMessage);
}

// True for empty bytes and for bytes made only of spaces, tabs, CR and LF.
bool HoldsNothing(std::string_view bytes) { return bytes.find_first_not_of(" \t\r\n") == std::string_view::npos; }

bool EndsInsideLastLine(std::string_view bytes, std::size_t width) {
  // Bytes that are empty or end in a line end do not end inside a line.
  if (bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r') return false;
  const std::size_t end = bytes.rfind('\n');
  // This is the length of the last line. For "ab\ncd" with width 5, the last LF is at index 2, so
  // the length is 5−2−1 = 2, which is less than 5, and the result is true.
  const std::size_t last = end == std::string_view::npos ? bytes.size() : bytes.size() - end - 1;
  return last < width;
}

}  // namespace kalvano::model
