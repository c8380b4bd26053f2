#include "frontend/shell/endsignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include "frontend/model/file_error.h"
#include "frontend/model/helpers.h"
#include "frontend/runprep/baselock.h"
#include "frontend/shell/session.h"
#include "frontend/shell/windowing.h"

namespace kalvano::shell {

using runprep::EndStatusOfSignal;
using runprep::NoteEndSignals;
using runprep::NotedEndSignal;
using runprep::WakeOnEndSignal;

namespace {

// The pipe from the signal handler to the event loop.
int g_pipe[2] = {-1, -1};

}  // namespace

void EndOnSignals() {
  if (g_pipe[0] >= 0) return;
  // Without the pipe, the signals keep their usual action.
  if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
    char bytes[64];
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    notifier->setEnabled(false);  // the end is asked for once
    EndProgram(EndStatusOfSignal(NotedEndSignal()));
  });
  WakeOnEndSignal(g_pipe[1]);
  NoteEndSignals();
}

void EndSessionAsExitDoes() {
  if (NotedEndSignal() == 0) return;
  try {
    model::KillTempZoneFiles(Model());
  } catch (const model::FileError&) {
    // The folder at the base folder's name is not this front-end's: nothing is removed.
  }
}

}  // namespace kalvano::shell
