// On Windows the console's control events (Ctrl+C, Ctrl+Break, the console window closing)
// stand for SIGINT and SIGTERM. The system calls the handler on a thread of its own, so the
// quit is queued to the event loop.
#include <windows.h>

#include <QCoreApplication>
#include <QMetaObject>

#include "window/quit_on_signal.h"

namespace tarnic {
namespace {

BOOL WINAPI onConsoleEvent(DWORD) {
  if (QCoreApplication* app = QCoreApplication::instance()) {
    QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
  }
  return TRUE;
}

}  // namespace

void quitOnTerminationSignals() { SetConsoleCtrlHandler(onConsoleEvent, TRUE); }

}  // namespace tarnic
