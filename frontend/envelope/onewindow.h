// How a data-base window that the program shows once at a time is opened: the catalogues, the
// type tables and the HVAC selections.
#pragma once

#include <QPointer>

#include <utility>

#include "frontend/shell/windowing.h"

namespace kalvano::envelope {

// What opening does when the window of its kind is already open.
enum class IfOpen {
  kReplace,  // the earlier window is closed and a new one is loaded
  kRaise,    // the earlier window is brought to the front as it is
};

// The one window of its kind while it is loaded, empty otherwise: what OpenOneOfItsKind opens.
template <class Window>
QPointer<Window>& TheOneOfItsKind() {
  static QPointer<Window> window;
  return window;
}

// Opens the one window of its kind that `loaded` holds: a window already open is closed or
// raised (`ifOpen`); a new window is made from `args`, loaded by `load` (which reports its own
// faults), centred on its screen and shown modeless. A window whose load fails is deleted and
// never shown, and `loaded` is then empty. False when the load failed.
template <class Window, class... Args>
bool OpenOneOfItsKind(QPointer<Window>& loaded, IfOpen ifOpen, bool (Window::*load)(), Args&&... args) {
  if (Window* open = loaded.data()) {
    if (ifOpen == IfOpen::kRaise) {
      shell::ShowModeless(open);
      return true;
    }
    open->close();
    loaded = nullptr;
  }
  auto* window = new Window(std::forward<Args>(args)...);
  if (!(window->*load)()) {
    delete window;
    return false;
  }
  loaded = window;
  shell::CentreOnScreen(window);
  shell::ShowModeless(window);
  return true;
}

}  // namespace kalvano::envelope
