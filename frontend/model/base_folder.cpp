/*
 * Keeps one base-folder hold for the whole process and answers from it. HoldBaseFolder replaces
 * the hold, and GiveUpBaseFolder clears it only for the owner that took it. BaseFolderInPlace
 * checks that the held name still reaches the same device and inode. UnderBaseFolderName compares
 * names made absolute, part by part, so a folder moved away is still matched by its old name.
 * AsBaseFolderFault uses both checks to turn an error about a path under that name into the
 * moved-folder error.
 */
#include "frontend/model/base_folder.h"

#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace kalvano::model {

namespace fs = std::filesystem;

namespace {

// The owner pointer is only compared, never followed. `absolute` is computed once, when the hold
// is taken.
struct Hold {
  const void* owner = nullptr;
  HeldFolder folder;
  fs::path absolute;  // the name made absolute, to compare names with
};

// A function-local static gives one hold per process. It is empty until HoldBaseFolder runs.
std::optional<Hold>& CurrentHold() {
  static std::optional<Hold> hold;
  return hold;
}

// An empty name means the current folder.
std::string FolderName(const std::string& name) { return name.empty() ? std::string(".") : name; }

// If making the name absolute fails, the name is kept as given. lexically_normal resolves no
// links: "/a/./b/../c" becomes "/a/c", so the check goes by name only.
fs::path AbsoluteName(const std::string& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(FolderName(path), ec);
  if (ec) absolute = fs::path(FolderName(path));
  absolute = absolute.lexically_normal();
  // "/a/b/" and "/a/b" name one folder.
  if (!absolute.has_filename() && absolute.has_parent_path() && absolute != absolute.root_path())
    absolute = absolute.parent_path();
  return absolute;
}

}  // namespace

void HoldBaseFolder(const void* owner, const HeldFolder& folder) {
  CurrentHold() = Hold{owner, folder, AbsoluteName(folder.name)};
}

void GiveUpBaseFolder(const void* owner) {
  // A give-up from any other owner leaves the current hold in place.
  if (CurrentHold() && CurrentHold()->owner == owner) CurrentHold().reset();
}

bool BaseFolderInPlace() {
  const std::optional<Hold>& hold = CurrentHold();
  if (!hold) return true;
  struct stat now {};
  // stat follows links. The result is false when the name is gone, is not a folder, or leads to a
  // different folder.
  return ::stat(FolderName(hold->folder.name).c_str(), &now) == 0 && S_ISDIR(now.st_mode) &&
         now.st_dev == hold->folder.device && now.st_ino == hold->folder.inode;
}

FileError BaseFolderMovedError() {
  const std::optional<Hold>& hold = CurrentHold();
  return FileError::OnFile(kErrPathFileAccess, FolderName(hold ? hold->folder.name : std::string()),
                           std::string(kBaseFolderMovedMessage));
}

void RequireBaseFolderInPlace() {
  if (!BaseFolderInPlace()) throw BaseFolderMovedError();
}

bool UnderBaseFolderName(const std::string& path) {
  const std::optional<Hold>& hold = CurrentHold();
  if (!hold || path.empty()) return false;
  const fs::path name = AbsoluteName(path);
  auto folder = hold->absolute.begin();
  // The path must begin with every part of the held name. With the hold "/a/b", the path "/a/b/c"
  // passes, but "/a/bc" fails at "bc" against "b", which a plain string prefix test would accept.
  for (auto part = name.begin(); folder != hold->absolute.end(); ++part, ++folder) {
    if (part == name.end() || *part != *folder) return false;
  }
  return true;
}

void RequireBaseFolderFor(const std::string& path) {
  if (UnderBaseFolderName(path)) RequireBaseFolderInPlace();
}

FileError AsBaseFolderFault(const FileError& error) {
  // The moved-folder error is already final and goes back unchanged.
  if (error.message() == kBaseFolderMovedMessage) return error;
  // `detail` is taken as a path only when the error names a file. The second name of a two-file
  // error is checked as well.
  const bool aboutBase = (error.namesFile() && UnderBaseFolderName(error.detail())) ||
                         (!error.otherName().empty() && UnderBaseFolderName(error.otherName()));
  return aboutBase && !BaseFolderInPlace() ? BaseFolderMovedError() : error;
}

}  // namespace kalvano::model
