#include "window/upload_controller.h"

#include "link/tcomm.h"
#include "window/console_controller.h"

namespace tarnic {

UploadController::UploadController(Workspace& workspace, ConsoleTab& tab, TComm& comm, ConsoleController& console,
                                   QObject* parent)
    : QObject(parent), workspace_(workspace), tab_(tab), comm_(comm), console_(console), runner_(comm) {
  connect(&runner_, &UploadRunner::progress, this, [this](const QString& text, int percent) {
    tab_.label13->setText(text);
    tab_.label13->adjustSize();
    if (percent >= 0) tab_.pb1->setValue(percent);
  });
  connect(&runner_, &UploadRunner::logLine, this,
          [this](const QString& line) { console_.addLogLine(line.toStdString()); });
  connect(&runner_, &UploadRunner::finished, this, [this] { setRunning(false); });
}

void UploadController::run(std::vector<UploadCommand> commands) {
  if (runner_.running()) return;
  auto job = std::make_unique<UploadJob>(workspace_.flash(), workspace_.memoryMap(), workspace_.pages(),
                                         workspace_.link(), std::move(commands));
  setRunning(true);
  runner_.run(std::move(job));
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

void UploadController::replyHandled() { runner_.replyHandled(); }

void UploadController::linkClosed() { runner_.linkClosed(); }

void UploadController::setRunning(bool running) {
  // While an upload runs, nothing else may go out on the line.
  console_.setTransferButtonsEnabled(!running && workspace_.link().linkOpen && comm_.isOpen());
  tab_.button22->setEnabled(!running);
}

}  // namespace tarnic
