#pragma once
// The link job runner on Qt's event loop: the recovery pause on a QTimer, progress and log
// lines as signals. The window and the CLI run their uploads and sends through it.

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

#include "link/link_job_runner.h"

namespace tarnic {

// A PauseTimer over a single-shot QTimer.
class QtPauseTimer : public PauseTimer {
 public:
  QtPauseTimer();
  void start(int milliseconds, std::function<void()> ended) override;
  void stop() override { timer_.stop(); }
  bool active() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
  std::function<void()> ended_;
};

class QtLinkJobRunner : public QObject {
  Q_OBJECT

 public:
  explicit QtLinkJobRunner(SerialLink& link, QObject* parent = nullptr);
  ~QtLinkJobRunner() override;

  void run(std::unique_ptr<LinkJob> job) { runner_.run(std::move(job)); }
  bool running() const { return runner_.running(); }
  void replyHandled() { runner_.replyHandled(); }
  void linkClosed() { runner_.linkClosed(); }

 signals:
  void progress(const QString& text, int percent);  // percent −1: the bar stays as it is
  // `item`: of a region starting, which of the upload's commands it is (from 1).
  void logLine(const QString& text, tarnic::UploadStep::Line line, int item);
  void finished();

 private:
  QtPauseTimer pause_;
  LinkJobRunner runner_;
};

}  // namespace tarnic
