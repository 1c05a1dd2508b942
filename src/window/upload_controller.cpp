#include "window/upload_controller.h"

#include <algorithm>

#include "link/send_job.h"
#include "link/serial_link.h"
#include "window/console_controller.h"
#include "window/status_line.h"
#include "window/widget_text.h"

namespace tarnic {

UploadController::UploadController(Workspace& workspace, ConsoleTab& tab, SerialLink& comm, ConsoleController& console,
                                   const EditionProfile& profile, QObject* parent)
    : QObject(parent),
      workspace_(workspace),
      tab_(tab),
      comm_(comm),
      console_(console),
      profile_(profile),
      runner_(comm) {
  connect(&runner_, &QtLinkJobRunner::progress, this, [this](const QString& text, int percent) {
    tab_.uploadProgressText->setText(text);
    tab_.uploadProgressText->adjustSize();
    if (percent >= 0) tab_.uploadProgress->setValue(percent);
  });
  connect(&runner_, &QtLinkJobRunner::logLine, this, [this](const QString& line) {
    console_.addLogLine(line.toStdString());
    // Which region goes now, and how the upload ended, stay in sight at the foot too.
    if (isUploadProgressLine(line.toStdString())) sayInStatusLine(tab_.uploadAll, line);
  });
  connect(&runner_, &QtLinkJobRunner::finished, this, [this] { setRunning(false); });
}

void UploadController::run(std::vector<UploadCommand> commands) {
  if (runner_.running()) return;
  auto job = std::make_unique<UploadJob>(workspace_.flash(), workspace_.memoryMap(), workspace_.pages(),
                                         workspace_.link(), std::move(commands), profile_.uploadProtocol);
  uploading_ = true;
  runJob(std::move(job));
}

void UploadController::runJob(std::unique_ptr<LinkJob> job) {
  setRunning(true);
  runner_.run(std::move(job));
}

void UploadController::sendLines() {
  if (runner_.running()) return;
  uploading_ = false;
  runJob(std::make_unique<SendJob>(workspace_.link(), linesToSend(cp936Text(tab_.sendArea->toPlainText()))));
}

void UploadController::sendWholeAndWait() {
  if (runner_.running()) return;
  std::vector<SendLine> whole{wholeToSend(cp936Text(tab_.sendArea->toPlainText()))};
  uploading_ = false;
  runJob(std::make_unique<SendJob>(workspace_.link(), std::move(whole)));
}

void UploadController::uploadAll() {
  if (!workspace_.link().linkOpen) return;
  std::vector<UploadCommand> chosen;
  for (UploadCommand command : profile_.uploadCommands) {
    const size_t line = static_cast<size_t>(&infoOf(command) - kUploadCommands.data());
    if (!profile_.hasUploadChecks || tab_.uploadChecks[line]->isChecked()) chosen.push_back(command);
  }
  if (chosen.empty()) return;
  const bool pages = std::find(chosen.begin(), chosen.end(), UploadCommand::Pages) != chosen.end();
  if (pages && pageCheck_ && !pageCheck_()) return;
  run(std::move(chosen));
}

void UploadController::replyHandled() { runner_.replyHandled(); }

void UploadController::linkClosed() { runner_.linkClosed(); }

void UploadController::setRunning(bool running) {
  // While an upload runs, nothing else may go out on the line.
  console_.setTransferButtonsEnabled(!running && workspace_.link().linkOpen && comm_.isOpen());
  tab_.uploadAll->setEnabled(!running);
}

}  // namespace tarnic
