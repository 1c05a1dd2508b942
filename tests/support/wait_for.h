#pragma once
// Runs the event loop while a test waits for something the loop delivers.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace tarnic::test {

// Runs the event loop until `done` holds or `ms` pass; returns whether it held.
template <typename Done>
bool waitFor(Done done, int ms = 2000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::usleep(1000);
  }
  return true;
}

}  // namespace tarnic::test
