#include "window/upload_controller.h"

#include "link/tcomm.h"
#include "window/console_controller.h"

namespace tarnic {

UploadController::UploadController(Workspace& workspace, ConsoleTab& tab, TComm& comm, ConsoleController& console,
                                   QObject* parent)
    : QObject(parent), workspace_(workspace), tab_(tab), comm_(comm), console_(console) {
  pause_.setSingleShot(true);
  connect(&pause_, &QTimer::timeout, this, [this] {
    if (job_) carryOut(job_->onPauseEnded());
  });
}

void UploadController::run(std::vector<UploadCommand> commands) {
  if (job_) return;  // one upload at a time: their blocks would mix on the line
  job_ = std::make_unique<UploadJob>(workspace_.flash(), workspace_.memoryMap(), workspace_.pages(), workspace_.link(),
                                     std::move(commands));
  setRunning(true);
  carryOut(job_->start());
}

void UploadController::uploadAll() {
  if (!workspace_.link().linkOpen) return;
  std::vector<UploadCommand> ticked;
  for (UploadCommand command : kUploadAllOrder) {
    const size_t line = static_cast<size_t>(&infoOf(command) - kUploadCommands.data());
    if (tab_.uploadChecks[line]->isChecked()) ticked.push_back(command);
  }
  if (!ticked.empty()) run(std::move(ticked));
}

void UploadController::replyHandled() {
  if (job_ && !pause_.isActive()) carryOut(job_->onReply());
}

void UploadController::linkClosed() {
  if (!job_) return;
  pause_.stop();
  // The commands after this one still start, and each stops at its first wait.
  carryOut(job_->onLinkClosed());
}

void UploadController::carryOut(const UploadSteps& steps) {
  for (const UploadStep& s : steps) {
    switch (s.kind) {
      case UploadStep::Kind::Write:
        comm_.write(s.text);
        break;
      case UploadStep::Kind::Progress:
        tab_.label13->setText(QString::fromUtf8(s.text));
        tab_.label13->adjustSize();
        if (s.value >= 0) tab_.pb1->setValue(s.value);
        break;
      case UploadStep::Kind::Log:
        console_.addLogLine(s.text);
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
    setRunning(false);
  }
}

void UploadController::setRunning(bool running) {
  // While an upload runs, nothing else may go out on the line.
  console_.setTransferButtonsEnabled(!running && workspace_.link().linkOpen && comm_.isOpen());
  tab_.button22->setEnabled(!running);
}

}  // namespace tarnic
