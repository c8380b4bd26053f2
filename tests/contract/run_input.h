// The engine's input file as the run window writes it (line 1 with the unit tag of the
// project, the body as held for an inch-pound project and in inch-pound values for an SI one),
// for the contract tests to hand to the engine's reader. It is no project file of the user's:
// an SI project's run file holds inch-pound values under the tag "SI", so it is written as the
// run writes it, not through a project save, which reads its file back as a project.
#pragma once

#include <string>

#include "frontend/model/project_file.h"
#include "frontend/model/project_model.h"
#include "frontend/model/zone_file.h"

namespace kalvano::contract {

inline std::string RunInputText(model::ProjectModel& m) {
  const bool si = m.UnitSystem == model::kSI;
  model::AtomicFile out("");
  out.line(model::InputHeaderLine(m.WeatherSeed, m.WeeksPerMonth, si ? "SI" : "IP"));
  model::BuildInputBody(m, out, si ? model::BodyWriter::ToInchPound : model::BodyWriter::AsHeld,
                        model::ReadBuildingMatrix(m));
  return out.content();
}

}  // namespace kalvano::contract
