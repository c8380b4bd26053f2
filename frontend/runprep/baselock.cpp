#include "frontend/runprep/baselock.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "frontend/model/helpers.h"
#include "common/runlock.h"

namespace kalvano::runprep {

std::string NotALockFileMessage(std::string_view name, std::string_view keeps, std::string_view kind) {
  const bool folder = kind == "a folder";
  return std::string(name) + ", the lock file that keeps " + std::string(keeps) + ", is " +
         std::string(kind) + ", not a file.  Remove " + (folder ? "that folder" : "it") +
         ", then try again.";
}

runlock::Lock TakeLock(const std::string& path, std::string_view name, std::string_view keeps) {
  runlock::Lock lock = runlock::Take(path);
  if (lock.Held() || lock.Error() == EWOULDBLOCK) return lock;
  if (lock.Error() == runlock::kNotAFile) {
    throw model::FileError::OnFile(model::kErrPathFileAccess, path,
                                   NotALockFileMessage(name, keeps, runlock::NotAFileKind(path)));
  }
  throw model::FileErrorFromSystem(lock.Error(), path);
}

std::string HolderName(const std::optional<Holder>& holder) {
  if (!holder) return "a front-end or a command-line run (kalvano-prepare-run)";
  const std::string pid = std::to_string(holder->pid);
  if (holder->kind == HolderKind::FrontEnd) return "a front-end (process " + pid + ")";
  return "a command-line run (kalvano-prepare-run, process " + pid + ")";
}

std::string BaseFolderInUseMessage(std::string_view folder, const std::optional<Holder>& holder) {
  const std::string name = HolderName(holder);
  const bool frontEnd = holder && holder->kind == HolderKind::FrontEnd;
  const bool run = holder && holder->kind == HolderKind::CommandLineRun;
  const std::string who = run ? "A" + name.substr(1) : "Another" + name.substr(1);
  const std::string what = frontEnd ? "use that front-end" : run ? "wait until that run has ended" : "use or end that program";
  return who + " is using this base folder:\n\n" + model::BoxName(folder) + "\n\nOne base folder serves one " +
         (frontEnd ? "front-end" : "program") + " at a time: " + what +
         ", or start this one from a copy of the base folder.";
}

namespace {

std::string LockFilePath(const std::string& appDir) {
  return appDir.empty() ? std::string(kFrontEndLock) : appDir + "/" + std::string(kFrontEndLock);
}

// A holder's record in the lock file: its kind, a blank and its process number, on one line.
constexpr std::string_view kFrontEndRecord = "front-end";
constexpr std::string_view kCommandLineRunRecord = "command-line run";
constexpr std::size_t kMaxRecord = 64;

// The lock file `path` opened for writing while it is still the file whose lock the
// descriptor `held` holds; -1 otherwise. No link is followed.
int OpenHeldLockFile(const std::string& path, int held) {
  if (held < 0) return -1;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat opened {}, locked {};
  if (::fstat(fd, &opened) != 0 || ::fstat(held, &locked) != 0 || opened.st_dev != locked.st_dev ||
      opened.st_ino != locked.st_ino) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Writes the record of the holder `kind` (this process) into the lock file `path` held by
// `held`, noting the file's times before in `found`; false when it could not be written whole.
bool WriteRecord(const std::string& path, int held, HolderKind kind, timespec (&found)[2]) {
  const int fd = OpenHeldLockFile(path, held);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return false;
  }
  found[0] = st.st_atim;
  found[1] = st.st_mtim;
  const std::string record = std::string(kind == HolderKind::FrontEnd ? kFrontEndRecord : kCommandLineRunRecord) +
                             " " + std::to_string(::getpid()) + "\n";
  const bool written = ::ftruncate(fd, 0) == 0 &&
                       ::pwrite(fd, record.data(), record.size(), 0) == static_cast<ssize_t>(record.size());
  ::close(fd);
  return written;
}

// Empties the lock file `path` of the record that this holder wrote, while `held` holds it,
// and gives it back the times `found` that it had before: a front-end that refused to start
// in a folder that is no base folder leaves the lock file it found there as it was.
void ClearRecord(const std::string& path, int held, const timespec (&found)[2]) {
  const int fd = OpenHeldLockFile(path, held);
  if (fd < 0) return;
  if (::ftruncate(fd, 0) == 0) ::futimens(fd, found);
  ::close(fd);
}

// Whether another process holds the lock of the lock file `path`. Nothing is made, no link is
// followed, and nothing but a regular file is locked.
bool LockFileHeld(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  const bool held = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                    ::flock(fd, LOCK_SH | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EINTR);
  ::close(fd);
  return held;
}

}  // namespace

std::optional<Holder> RecordedHolder(const std::string& appDir) {
  const int fd = ::open(LockFilePath(appDir).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  char bytes[kMaxRecord];
  ssize_t got = -1;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) got = ::pread(fd, bytes, sizeof bytes, 0);
  ::close(fd);
  if (got <= 0) return std::nullopt;
  const std::string_view text(bytes, static_cast<std::size_t>(got));
  const std::size_t blank = text.rfind(' ');
  if (text.back() != '\n' || blank == std::string_view::npos) return std::nullopt;
  const std::string_view kind = text.substr(0, blank);
  const std::string_view number = text.substr(blank + 1, text.size() - blank - 2);
  Holder holder;
  if (kind == kFrontEndRecord) {
    holder.kind = HolderKind::FrontEnd;
  } else if (kind == kCommandLineRunRecord) {
    holder.kind = HolderKind::CommandLineRun;
  } else {
    return std::nullopt;
  }
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), holder.pid);
  if (ec != std::errc() || end != number.data() + number.size() || holder.pid <= 0) return std::nullopt;
  // A record left by a holder that a kill -9 ended names no holder.
  if (::kill(holder.pid, 0) != 0 && errno != EPERM) return std::nullopt;
  return holder;
}

bool FrontEndHolds(const std::string& appDir) {
  const int folder = runlock::LockFolder(appDir, LOCK_SH);
  if (folder < 0 && errno == EWOULDBLOCK) return true;
  if (folder >= 0) ::close(folder);
  return LockFileHeld(LockFilePath(appDir));
}

namespace {

std::string FolderName(const std::string& appDir) { return appDir.empty() ? std::string(".") : appDir; }

}  // namespace

BaseFolderHold::BaseFolderHold(const std::string& appDir, HolderKind kind)
    : appDir_(appDir), path_(LockFilePath(appDir)) {
  // While another front-end holds the folder, nothing here is made or changed, whatever
  // became of that front-end's lock file.
  try {
    struct stat st {};
    const bool missing = ::lstat(path_.c_str(), &st) != 0 && errno == ENOENT;
    lock_ = TakeLock(path_, kFrontEndLock, "one front-end at a time in this base folder");
    madeFile_ = lock_.Held() && missing;
  } catch (const model::FileError& error) {
    fault_ = error;
  }
  if (!lock_.Held()) return;
  recorded_ = WriteRecord(path_, lock_.File(), kind, foundTimes_);
  // The folder held is the one its descriptor is open on; where the system locks no folder,
  // the one the name led to when the lock file was taken.
  struct stat folder {};
  dev_t device = 0;
  ino_t inode = 0;
  const bool known = lock_.Folder() >= 0 ? ::fstat(lock_.Folder(), &folder) == 0
                                         : ::stat(FolderName(appDir_).c_str(), &folder) == 0;
  if (known) {
    device = folder.st_dev;
    inode = folder.st_ino;
  }
  model::HoldBaseFolder(this, {appDir_, device, inode});
}

BaseFolderHold::~BaseFolderHold() {
  if (recorded_) ClearRecord(path_, lock_.File(), foundTimes_);
  model::GiveUpBaseFolder(this);
}

void BaseFolderHold::Withdraw() {
  // Still locked by this hold, no other front-end can have come to use the file meanwhile.
  if (lock_.File() >= 0 && madeFile_ && runlock::IsLockFile(lock_.File(), path_)) {
    ::unlink(path_.c_str());
  } else if (recorded_) {
    ClearRecord(path_, lock_.File(), foundTimes_);
  }
  recorded_ = false;
  lock_.Release();
  model::GiveUpBaseFolder(this);
}

}  // namespace kalvano::runprep
