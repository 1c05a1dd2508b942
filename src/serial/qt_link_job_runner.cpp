/*
 * Passes the LinkJobRunner's callbacks on as Qt signals and times its pauses on the event loop.
 */
#include "serial/qt_link_job_runner.h"

namespace tarnic {

QtPauseTimer::QtPauseTimer() {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    if (ended_) ended_();
  });
}

void QtPauseTimer::start(int milliseconds, std::function<void()> ended) {
  // A new start() replaces both the callback and the remaining time, so the earlier callback is
  // dropped.
  ended_ = std::move(ended);
  timer_.start(milliseconds);
}

// pause_ is declared before runner_, so it outlives the runner that uses it.
QtLinkJobRunner::QtLinkJobRunner(SerialLink& link, QObject* parent) : QObject(parent), runner_(link, pause_) {
  runner_.onProgress = [this](const std::string& text, int percent) {
    emit progress(QString::fromStdString(text), percent);
  };
  runner_.onLog = [this](const std::string& text, UploadStep::Line line, int item) {
    emit logLine(QString::fromStdString(text), line, item);
  };
  runner_.onFinished = [this] { emit finished(); };
}

QtLinkJobRunner::~QtLinkJobRunner() = default;

}  // namespace tarnic
