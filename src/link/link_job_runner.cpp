#include "link/link_job_runner.h"

namespace tarnic {

LinkJobRunner::LinkJobRunner(SerialLink& link, PauseTimer& pause) : link_(link), pause_(pause) {}

LinkJobRunner::~LinkJobRunner() { pause_.stop(); }

void LinkJobRunner::run(std::unique_ptr<LinkJob> job) {
  if (job_) return;
  job_ = std::move(job);
  carryOut(job_->start());
}

void LinkJobRunner::replyHandled() {
  // Answers that come during the recovery pause are emptied from the reply buffer after it.
  if (job_ && !pause_.active()) carryOut(job_->onReply());
}

void LinkJobRunner::linkClosed() {
  if (!job_) return;
  pause_.stop();
  // The commands after this one still start, and each stops at its first wait.
  carryOut(job_->onLinkClosed());
}

void LinkJobRunner::carryOut(const UploadSteps& steps) {
  for (const UploadStep& s : steps) {
    if (onStep) onStep(s);
    switch (s.kind) {
      case UploadStep::Kind::Write:
        link_.write(s.text);
        break;
      case UploadStep::Kind::Progress:
        if (onProgress) onProgress(s.text, s.value);
        break;
      case UploadStep::Kind::Log:
        if (onLog) onLog(s.text, s.line, s.value);
        break;
      case UploadStep::Kind::Pause:
        pause_.start(s.value, [this] {
          if (job_) carryOut(job_->onPauseEnded());
        });
        break;
      case UploadStep::Kind::Finished:
      case UploadStep::Kind::Aborted:
        break;
    }
  }
  if (job_ && job_->ended()) {
    job_.reset();
    if (onFinished) onFinished();
  }
}

}  // namespace tarnic
