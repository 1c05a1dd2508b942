#pragma once
// Carries out a link job's steps on a port (an upload, or lines sent one at a time): writes
// go to the port, a recovery pause waits on a timer, progress and log lines go to whoever
// shows them. The window and the CLI both drive their uploads through it; they feed it the
// receive handler's replies and the link closing.

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

#include "link/link_job.h"

namespace tarnic {

class TComm;

class UploadRunner : public QObject {
  Q_OBJECT

 public:
  explicit UploadRunner(TComm& comm, QObject* parent = nullptr);
  ~UploadRunner() override;

  // Takes the job and carries out its first steps; one job at a time: their bytes would mix
  // on the line.
  void run(std::unique_ptr<LinkJob> job);
  bool running() const { return job_ != nullptr; }

  // The receive rules have taken a chunk from the module.
  void replyHandled();
  // LinkOpen went off.
  void linkClosed();

 signals:
  void progress(const QString& text, int percent);  // percent −1: the bar stays as it is
  void logLine(const QString& text);
  void finished();

 private:
  void carryOut(const UploadSteps& steps);

  TComm& comm_;
  std::unique_ptr<LinkJob> job_;
  QTimer pause_;
};

}  // namespace tarnic
