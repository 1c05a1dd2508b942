#include "link/upload_runner.h"

#include "link/tcomm.h"

namespace tarnic {

UploadRunner::UploadRunner(TComm& comm, QObject* parent) : QObject(parent), comm_(comm) {
  pause_.setSingleShot(true);
  connect(&pause_, &QTimer::timeout, this, [this] {
    if (job_) carryOut(job_->onPauseEnded());
  });
}

UploadRunner::~UploadRunner() = default;

void UploadRunner::run(std::unique_ptr<LinkJob> job) {
  if (job_) return;
  job_ = std::move(job);
  carryOut(job_->start());
}

void UploadRunner::replyHandled() {
  // Answers that come during the recovery pause are emptied from the reply buffer after it.
  if (job_ && !pause_.isActive()) carryOut(job_->onReply());
}

void UploadRunner::linkClosed() {
  if (!job_) return;
  pause_.stop();
  // The commands after this one still start, and each stops at its first wait.
  carryOut(job_->onLinkClosed());
}

void UploadRunner::carryOut(const UploadSteps& steps) {
  for (const UploadStep& s : steps) {
    switch (s.kind) {
      case UploadStep::Kind::Write:
        comm_.write(s.text);
        break;
      case UploadStep::Kind::Progress:
        emit progress(QString::fromStdString(s.text), s.value);
        break;
      case UploadStep::Kind::Log:
        emit logLine(QString::fromStdString(s.text));
        break;
      case UploadStep::Kind::Pause:
        pause_.start(s.value);
        break;
      case UploadStep::Kind::Finished:
      case UploadStep::Kind::Aborted:
        break;
    }
  }
  if (job_ && job_->ended()) {
    job_.reset();
    emit finished();
  }
}

}  // namespace tarnic
