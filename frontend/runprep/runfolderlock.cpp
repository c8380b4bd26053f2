#include "frontend/runprep/runfolderlock.h"

#include "frontend/model/base_folder.h"
#include "frontend/runprep/baselock.h"
#include "common/runfiles.h"

namespace kalvano::runprep {

bool RunFolderLock::Take(const std::string& tempDir) {
  if (Held()) return true;
  // The run folder of a base folder no longer at its name is another front-end's, or none.
  model::RequireBaseFolderFor(tempDir);
  const std::string path = tempDir + "/" + std::string(files::kRunLock);
  lock_ = TakeLock(path, "temp/" + std::string(files::kRunLock), "one run at a time in this base folder");
  if (Held()) path_ = path;
  return Held();
}

bool RunFolderLock::StillTheFolders() const {
  return Held() && lock_.StillTheFolders(path_);
}

void RunFolderLock::Release() {
  // Closed, not unlocked: an engine that shares the descriptors keeps the locks while it runs.
  lock_.Release();
}

}  // namespace kalvano::runprep
