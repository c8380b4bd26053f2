// What the zone editor's window tests share when a test ends.
#pragma once

#include <QApplication>
#include <QEvent>

#include "frontend/zones/occupprof.h"
#include "frontend/zones/temperature.h"
#include "frontend/zones/zoneform.h"

namespace kalvano::zones::test {

// Closes the profile, temperature and zone windows that a test left open, and lets Qt delete
// them before the next test opens its own.
inline void UnloadZoneWindows() {
  UnloadOccupProf();
  UnloadTemperature();
  UnloadZoneForm();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace kalvano::zones::test
