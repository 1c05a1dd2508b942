#pragma once
// Carries out a link job's steps (an upload, or lines sent one at a time): writes go to the
// link, a recovery pause waits on the pause timer, progress and log lines go to whoever
// shows them. The window, the CLI and the tests all drive their link jobs through it; they
// feed it the receive handler's replies and the link closing.

#include <functional>
#include <memory>
#include <string>

#include "link/link_job.h"
#include "link/serial_link.h"

namespace tarnic {

class LinkJobRunner {
 public:
  LinkJobRunner(SerialLink& link, PauseTimer& pause);
  ~LinkJobRunner();

  // Takes the job and carries out its first steps; one job at a time: their bytes would mix
  // on the line.
  void run(std::unique_ptr<LinkJob> job);
  bool running() const { return job_ != nullptr; }

  // The receive rules have taken a chunk from the module.
  void replyHandled();
  // LinkOpen went off.
  void linkClosed();

  std::function<void(const std::string& text, int percent)> onProgress;  // percent −1: the bar stays
  std::function<void(const std::string& text, UploadStep::Line line, int item)> onLog;
  std::function<void()> onFinished;
  // Every step as it is carried out, for whoever records a run.
  std::function<void(const UploadStep&)> onStep;

 private:
  void carryOut(const UploadSteps& steps);

  SerialLink& link_;
  PauseTimer& pause_;
  std::unique_ptr<LinkJob> job_;
};

}  // namespace tarnic
