// The base folder that this front-end holds, as the model's writers check it. The front-end
// keeps its working state in files of its base folder, named by the folder's name; a folder
// moved or renamed while the front-end works leaves that name to another folder, or to none.
// Every write, copy and removal of the model whose file lies under the base folder's name, and
// every save made from the base folder's files, first checks that the name still leads to the
// folder held (the same device and inode): otherwise it is refused, and nothing is written or
// removed. A process that holds no base folder (a tool, a test of the model) is never refused.
// GUI-free.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

#include "frontend/model/file_error.h"

namespace kalvano::model {

inline constexpr std::string_view kBaseFolderMovedMessage =
    "The base folder of this front-end is no longer at its name: it was moved or renamed since "
    "the front-end started, and the folder there now, if any, is another.  Nothing has been "
    "written.  Put the base folder back, or end this front-end and start one in the folder you "
    "mean to use.";

// The folder held: its name as the holder was given it, and its identity.
struct HeldFolder {
  std::string name;
  dev_t device = 0;
  ino_t inode = 0;
};

// `owner` holds `folder` from now on (the hold of a process is the one it took last), until
// `owner` gives it up.
void HoldBaseFolder(const void* owner, const HeldFolder& folder);
void GiveUpBaseFolder(const void* owner);

// Whether the base folder's name still leads to the folder held; true when none is held.
bool BaseFolderInPlace();

// The error that refuses a write while the base folder is not in place: the path/file access
// error (75) naming the base folder, with kBaseFolderMovedMessage.
FileError BaseFolderMovedError();

// Throws BaseFolderMovedError() unless BaseFolderInPlace(): before a save made from the base
// folder's files, wherever it is written.
void RequireBaseFolderInPlace();

// Whether `path` lies, by its name, in the held base folder (the folder itself or anything
// under it). A relative path is taken from the current folder.
bool UnderBaseFolderName(const std::string& path);

// Throws BaseFolderMovedError() when `path` lies under the base folder's name and that name
// no longer leads to the folder held: before anything is written, copied or removed there.
void RequireBaseFolderFor(const std::string& path);

// `error` as the user is told it: an error about a file under the base folder's name, met
// while that name no longer leads to the folder held, is BaseFolderMovedError() (the folder
// gone or another in its place says more than "path not found"); any other stays as it is.
FileError AsBaseFolderFault(const FileError& error);

}  // namespace kalvano::model
