/*
 * Runs one table of output files through removal, creation, closing and abandoning, so all four
 * steps cover the same nine files. Each entry pairs a RunFiles member, reached by
 * pointer-to-member, with its file name, which runPath places in the run folder. Creation goes in
 * table order with the monitor log first. The monitor log is the last file to close.
 */
#include "engine/core/outputs.h"

#include <unistd.h>

#include <string_view>

#include "engine/core/state.h"
#include "common/runfiles.h"

namespace kv {

namespace {

namespace files = kalvano::files;

struct Output {
  OutFile RunFiles::*file;
  std::string_view name;
};

// The monitor log first.
constexpr Output kOutputs[] = {
    {&RunFiles::monitor, files::kMonitorLog},       {&RunFiles::report, files::kEngineReport},
    {&RunFiles::listing, files::kWeatherListing},   {&RunFiles::comfort, files::kComfortReport},
    {&RunFiles::wsummary, files::kWeatherSummary},  {&RunFiles::hrEnergy, files::kHourlyEnergy},
    {&RunFiles::trace, files::kDebugTrace},         {&RunFiles::hrWeather, files::kHourlyWeather},
    {&RunFiles::hrTemps, files::kHourlyTemps},
};

}  // namespace

void RemoveStaleOutputs(EngineState& s) {
  // unlink, not remove: a folder in the way is the user's and stays.
  for (const Output& o : kOutputs) ::unlink(runPath(s.runDir, o.name).c_str());
}

void OpenOutputs(EngineState& s) {
  // create throws OutputFault at the first file it cannot open, and the loop stops there; the
  // files created before it stay open until they are closed or abandoned.
  for (const Output& o : kOutputs) (s.files.*o.file).create(runPath(s.runDir, o.name));
}

void CloseOutputsButMonitor(EngineState& s) {
  for (const Output& o : kOutputs) {
    if (o.file != &RunFiles::monitor) (s.files.*o.file).close();
  }
}

void CloseOutputs(EngineState& s) {
  CloseOutputsButMonitor(s);
  s.files.monitor.close();
}

void AbandonOutputs(EngineState& s) {
  for (const Output& o : kOutputs) (s.files.*o.file).abandon();
}

}  // namespace kv
