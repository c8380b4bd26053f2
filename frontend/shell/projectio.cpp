/*
 * Retrieves and saves whole projects against the model. RetrieveProject reads into a copy and
 * swaps it in only after the read succeeds. SaveProject writes through the writer that
 * ChooseSaveWriter picks, then reads the file back into the model. ReplacesAnotherProject decides
 * whether a save target needs the user's consent. DeleteOtherZoneFiles removes temporary zone
 * files once a retrieve has succeeded.
 */
#include "frontend/shell/projectio.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <new>
#include <set>
#include <system_error>

#include "frontend/model/atomic_file.h"
#include "frontend/model/helpers.h"
#include "frontend/model/numtext.h"
#include "frontend/runprep/baselock.h"
#include "common/runfiles.h"

namespace kalvano::shell {

namespace fs = std::filesystem;

namespace {

// Deletes temp/*.zon except the files of the zones of `kept`; errors are ignored.
void DeleteOtherZoneFiles(const model::ProjectModel& kept) {
  // The kept names are temp<code>.zon for each nonempty zone code in slots 1..kMaxZones; a zone
  // coded "3" keeps temp3.zon.
  std::set<std::string> names;
  for (int z = 1; z <= model::kMaxZones; ++z) {
    if (!kept.ZoneCode[z].empty()) names.insert("temp" + kept.ZoneCode[z] + ".zon");
  }
  std::error_code ec;
  const fs::path folder = model::AppPath(kept, files::kTempDir);
  // Paths are collected first and removed after the listing, so the folder is not changed while it
  // is iterated; an error when opening or advancing just ends the listing.
  std::vector<fs::path> doomed;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The size test excludes a file named only ".zon".
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".zon") == 0 && !names.contains(name))
      doomed.push_back(it->path());
  }
  for (const fs::path& p : doomed) fs::remove(p, ec);
}

}  // namespace

void RetrieveProject(model::ProjectModel& m, const std::string& path, std::string_view typed) {
  std::unique_ptr<model::ProjectModel> trial;
  try {
    // A read that throws halfway leaves `m` untouched, since only the copy is read into; running
    // out of memory for the copy is reported as a file error on `path`.
    trial = std::make_unique<model::ProjectModel>(m);
  } catch (const std::bad_alloc&) {
    throw model::FileError::OnFile(model::kErrOutOfMemory, path);
  }
  if (trial->ProjectLoaded == 1) {
    // Only rows up to the count clamped to [0, kMaxDemandRows] are emptied, so a bad count cannot
    // index past the arrays.
    const int rows = std::clamp<int>(trial->DemChgCount, 0, model::kMaxDemandRows);
    for (int i = 1; i <= rows; ++i) trial->DemChgKw[i].clear(), trial->DemChgCost[i].clear();
  }
  model::ReadInputFile(*trial, path);
  // Tested on the old model: zone files are pruned only when a project from a file is replaced,
  // and only after the read succeeded.
  if (m.ProjectLoaded == 1) DeleteOtherZoneFiles(*trial);
  trial->ProjectFileName = std::string(typed);
  trial->ProjectFile = path;
  trial->LastProjectFile = path;
  std::swap(m, *trial);
}

SaveWriter ChooseSaveWriter(int unitSystem, bool saveAsSI) {
  // Example: an SI model saved as IP gets tag "IP" with ToInchPound; an inch-pound model saved as
  // IP is written as held.
  if (unitSystem == model::kInchPound) {
    return saveAsSI ? SaveWriter{"SI", model::BodyWriter::ToSI}
                    : SaveWriter{"IP", model::BodyWriter::AsHeld};
  }
  return saveAsSI ? SaveWriter{"SI", model::BodyWriter::AsHeld}
                  : SaveWriter{"IP", model::BodyWriter::ToInchPound};
}

std::string NewWeatherSeed(double random) {
  // Out-of-range input is clamped first, so 1.3 gives the text of 1 and -0.2 the text of 0.
  return model::NumberText(model::RoundTo(std::clamp(random, 0.0, 1.0), 7));
}

bool SaveProject(model::ProjectModel& m, const std::string& path, bool saveAsSI, double random) {
  // A project that already has a file or results keeps the seed it holds.
  if (m.ProjectLoaded == 0 && m.ResultsExist == 0) {
    m.LastRandom = static_cast<float>(random);
    m.WeatherSeed = NewWeatherSeed(random);
  }
  const SaveWriter writer = ChooseSaveWriter(m.UnitSystem, saveAsSI);
  const bool endRequested = model::WriteProjectFile(m, path, writer.tag, writer.body);
  // The read-back is the project just written: a run requested before the save stays
  // requested, and the current results stay as viewable as they were.
  const int16_t pendingRun = m.RunType;
  const int16_t viewable = m.ResultsViewable;
  model::ReadInputFile(m, path);
  m.RunType = pendingRun;
  m.ResultsViewable = viewable;
  // These flags are set after the read, so the file's values cannot override them; all three names
  // become the full path, unlike RetrieveProject, which keeps the typed name.
  m.ProjectLoaded = 1;
  m.InputSaved = 1;
  m.ProjectFile = m.LastProjectFile = m.ProjectFileName = path;
  return endRequested;
}

bool ReplacesAnotherProject(const model::ProjectModel& m, const std::string& path) {
  if (!model::RegularFileAt(path)) return false;
  // Any existing file counts as another project while no project file is open.
  if (m.ProjectLoaded != 1) return true;
  // A plain string match is tried first; when fs::equivalent fails it returns false, so the save
  // counts as replacing another file.
  if (path == m.ProjectFile) return false;
  std::error_code ec;
  return !fs::equivalent(path, m.ProjectFile, ec);
}

}  // namespace kalvano::shell
