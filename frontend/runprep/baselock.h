// The front-end's locks on its base folder. Each is an exclusive advisory lock (flock), taken
// without waiting, on a descriptor closed on exec, so that no program the front-end starts
// holds it. Two of them: the run lock of temp/ and temp/run.lock keeps one run at a time
// (runfolderlock.h), and the front-end's hold keeps one front-end at a time, from start-up
// to the end of the program, since the front-end keeps its working state in shared files of
// the base folder (the recorded weather, the sketch matrix, the zone files, the data bases).
// The hold is the lock of the base folder itself, which no removed or replaced file undoes,
// with the lock of its lock file frontend.lock beside it, both taken as the run lock is
// (runlock::Take: only a regular file of the base folder, no link followed). Where the system
// locks no folder (some network file systems), the lock file stands alone. The system
// releases a lock when its holder ends, however it ends, so a killed front-end leaves no stale
// lock behind. GUI-free.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "frontend/model/base_folder.h"
#include "frontend/model/file_error.h"
#include "common/runlock.h"

namespace kalvano::runprep {

// The message of the lock file `name` (as the user reads it: "temp/run.lock") that keeps
// `keeps` ("one run at a time in this base folder"), when its name is taken by `kind` ("a
// folder", "a named pipe", "a symbolic link"...).
std::string NotALockFileMessage(std::string_view name, std::string_view keeps, std::string_view kind);

// Takes the lock file `path` and its folder without waiting (runlock::Take), making the file
// when it is missing: the hold, not held when another process holds either lock. A lock file
// that cannot be opened throws model::FileError naming `path`; so does a name taken by
// something that is not a file, with NotALockFileMessage(name, keeps, ...), which says to
// remove it.
runlock::Lock TakeLock(const std::string& path, std::string_view name, std::string_view keeps);

// The front-end lock, in the base folder.
inline constexpr std::string_view kFrontEndLock = "frontend.lock";

// The front-end's exit statuses when it cannot start: a file fault (an installed file missing,
// the lock file not to be made or taken by something that is not a file), or its base folder
// used by another front-end.
inline constexpr int kStartFileFaultStatus = 1;
inline constexpr int kBaseFolderInUseStatus = 2;

// What holds a base folder: a front-end, or kalvano-prepare-run (a command-line run). The
// holder writes its kind and process number into the lock file ("front-end 1234"), only for
// the messages of those it keeps out; the lock itself is the same for both.
enum class HolderKind { FrontEnd, CommandLineRun };
struct Holder {
  HolderKind kind = HolderKind::FrontEnd;
  pid_t pid = 0;
};

// The holder of the base folder `appDir` as its lock file records it: nothing when that cannot
// be known (no record, one this program did not write, or one of a process that is gone). It
// locks nothing and makes nothing.
std::optional<Holder> RecordedHolder(const std::string& appDir);

// The holder as a message names it: "a front-end (process 1234)", "a command-line run
// (kalvano-prepare-run, process 1234)"; one that is not known, "a front-end or a command-line
// run (kalvano-prepare-run)".
std::string HolderName(const std::optional<Holder>& holder);

inline constexpr std::string_view kBaseFolderInUseTitle = "Base folder in use";
// The message of a front-end started in the base folder `folder`, which `holder` uses.
std::string BaseFolderInUseMessage(std::string_view folder, const std::optional<Holder>& holder);

// Whether a front-end holds the base folder `appDir` now, for a program that must not work in
// a base folder that a front-end uses. It makes nothing: each lock is taken and given back at
// once. A folder that cannot be opened, or a lock file that is missing or no regular file,
// counts as not held.
bool FrontEndHolds(const std::string& appDir);

using model::kBaseFolderMovedMessage;

// Before the program writes into its base folder (a run's files, a save of the project, the
// outputs, the sketch, a catalogue, the weather library), or takes what it saves from there:
// throws the path/file access error (75) naming the base folder, with kBaseFolderMovedMessage,
// when the base folder's name no longer leads to the folder that this process holds (another
// folder in its place, or none). Nothing when this process holds no base folder. The model's
// writers make the same check on every file under the base folder's name (base_folder.h).
using model::RequireBaseFolderInPlace;

// This front-end's hold on its base folder, taken before anything there is read or written
// and kept until the program ends. The hold of a process is the one it took last, until that
// is given up.
class BaseFolderHold {
 public:
  // Takes the base folder `appDir` without waiting: the lock of the folder, then that of its
  // lock file, made when missing, into which a holder of kind `kind` writes its record. It
  // needs no display, so that it comes before the application and its first window.
  explicit BaseFolderHold(const std::string& appDir, HolderKind kind = HolderKind::FrontEnd);
  ~BaseFolderHold();
  BaseFolderHold(const BaseFolderHold&) = delete;
  BaseFolderHold& operator=(const BaseFolderHold&) = delete;

  bool Held() const { return lock_.Held(); }
  // Not held because another front-end holds the folder (else a fault of the lock file).
  bool InUse() const { return !Held() && !fault_; }
  // Why the lock file could not be taken, when that is why the folder is not held.
  const std::optional<model::FileError>& Fault() const { return fault_; }
  // Gives the hold up when the program refused to start there (no base folder): the lock file
  // goes too when this hold made it and it is still the one held, so that nothing is left; one
  // it found is left emptied of its record, as the end of the hold leaves it.
  void Withdraw();
  // The base folder's name, as the hold was given it.
  const std::string& Folder() const { return appDir_; }

 private:
  runlock::Lock lock_;
  bool madeFile_ = false;
  bool recorded_ = false;  // the record of this holder is in the lock file
  timespec foundTimes_[2] = {};  // the lock file's times before the record, put back with it
  std::string appDir_;
  std::string path_;
  std::optional<model::FileError> fault_;
};

}  // namespace kalvano::runprep
