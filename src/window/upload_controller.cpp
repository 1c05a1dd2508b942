#include "window/upload_controller.h"

#include <QDateTime>
#include <algorithm>

#include <cstdio>

#include "link/send_job.h"
#include "link/serial_link.h"
#include "window/console_controller.h"
#include "window/error_handler.h"
#include "window/form_builder.h"
#include "window/status_line.h"
#include "window/widget_text.h"
#include "window/work_gate.h"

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
    showOverallProgress();
  });
  connect(&runner_, &QtLinkJobRunner::logLine, this, [this](const QString& line, UploadStep::Line role, int) {
    console_.addLogLine(line.toStdString());
    if (uploading_) addToUploadLog(line);
    // Which region goes now, and how the upload ended, stay in sight at the foot too.
    if (role == UploadStep::Line::RegionStarts) regionLine_ = line;
    if (role == UploadStep::Line::Summary) regionLine_.clear();
    if (role != UploadStep::Line::Plain) sayInStatusLine(tab_.uploadAll, line);
  });
  waitClock_.setInterval(1000);
  connect(&waitClock_, &QTimer::timeout, this, [this] { showWaiting(); });
  connect(&runner_, &QtLinkJobRunner::finished, this, [this] {
    waitClock_.stop();
    if (session_ && uploading_) {
      if (const auto failure = session_->finish()) note(*failure);
    }
    setRunning(false);
    emit ended();
  });
}

void UploadController::connectTab(ConsoleController& console, const WorkGate& gate, QWidget* window) {
  connect(&console, &ConsoleController::replyHandled, this, &UploadController::replyHandled);
  connect(&console, &ConsoleController::linkClosed, this, &UploadController::linkClosed);
  connect(tab_.uploadLog, &QPushButton::clicked, this, [this, window] { showUploadLog(window); });
  if (profile_.sendsWaitForAnswer) {
    // The firmware answers each line: the sends wait for it, as uploads do.
    gate.onClick(tab_.sendLines, this, [this] { sendLines(); });
    gate.onClick(tab_.sendWhole, this, [this] { sendWholeAndWait(); });
  }
  for (size_t i = 0; i < kUploadCommands.size(); ++i) {
    if (!tab_.uploadButtons[i]) continue;
    const UploadCommand command = kUploadCommands[i].command;
    gate.onClick(tab_.uploadButtons[i], this, [this, command] { run({command}); });
  }
  connect(tab_.uploadAll, &QPushButton::clicked, this, guarded(gate.presenter(), [this, &gate] {
            if (!workspace_.link().linkOpen) {
              // With the port closed nothing is sent; the status line says why.
              sayInStatusLine(tab_.uploadAll, qtr("window", "串口未打开：请先打开串口，再上传"));
              return;
            }
            gate.checkFree(tab_.uploadAll);
            uploadAll();
          }));
}

void UploadController::run(std::vector<UploadCommand> commands, bool changedOnly, bool eraseBlank) {
  if (runner_.running()) return;
  // The pages alone, with one that does not fit its record: refused before anything is
  // written or sent.
  if (commands == std::vector<UploadCommand>{UploadCommand::Pages}) checkPageScripts(workspace_.pages());
  log_.begin(qtr("window", "%1  %2（%3波特）")
                 .arg(QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss"),
                      QString::fromStdString(comm_.settings().commName))
                 .arg(comm_.settings().baudRate));
  auto session = std::make_unique<UploadSession>(
      workspace_, comm_.settings().commName, std::move(commands),
      UploadOptions{.changedOnly = changedOnly, .eraseBlank = eraseBlank, .protocol = profile_.uploadProtocol});
  // A full upload writes the record anew anyway: what was wrong with it matters only when
  // what changed is sent.
  if (const auto& finding = session->recordFinding(); finding && changedOnly) {
    if (finding->kind == RecordFinding::Kind::OtherLayout) {
      note(withArgs(translate("window", "%1：记录属于另一种内存分配，其中的扇区都当作未知，重新发送或擦除"),
                    {finding->file.string()}));
    } else {
      note(withArgs(translate("window", "%1：记录不可用，本次全部发送"), {finding->detail}));
    }
  }
  for (const std::string& font : session->fontsNeverSent())
    note(withArgs(translate("window", "注意：配置里的全字库%1从未上传到此模块，请一并上传"), {font}));
  // Before anything goes: per command what will go and how long it takes at this speed.
  const LineTiming line{comm_.settings().baudRate, comm_.settings().readIntervalTimeout};
  for (const PlannedCommand& planned : session->plan().commands) {
    if (!planned.refused.empty()) continue;  // said as its turn comes
    char kib[32], seconds[32];
    std::snprintf(kib, sizeof kib, "%.1f", double(planned.bytes) / 1024);
    std::snprintf(seconds, sizeof seconds, "%.0f", secondsAt(planned.bytes, planned.blocks, line));
    note(withArgs(translate("window", "计划：%1：%2个扇区，%3块，%4KB，约%5秒"),
                  {translate("form", infoOf(planned.command).caption), std::to_string(planned.sectors),
                   std::to_string(planned.blocks), kib, seconds}));
  }
  session_ = std::move(session);
  auto job = session_->start(workspace_.link());
  regionLine_.clear();
  shownPercent_ = -1;
  lastAnswer_ = std::chrono::steady_clock::now();
  waitClock_.start();
  uploading_ = true;
  runJob(std::move(job));
}

// At the foot: the region going, how far the whole run is and the time left at the rate
// measured so far.
void UploadController::showOverallProgress() {
  if (!uploading_ || !session_ || regionLine_.isEmpty()) return;
  const UploadProgress progress = session_->progress();
  if (progress.planned <= 0) return;
  const int percent = progress.percent(false);
  if (percent == shownPercent_) return;
  shownPercent_ = percent;
  QString text = regionLine_ + qtr("window", "：共%1%").arg(percent);
  if (progress.secondsLeft) text += qtr("window", "，还需约%1秒").arg(qRound(*progress.secondsLeft));
  sayInStatusLine(tab_.uploadAll, text);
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
  if (chosen.empty()) {
    sayInStatusLine(tab_.uploadAll,
                    qtr("window", "没有勾选要上传的项：请先勾选，再按“%1”").arg(form::wholeCaption(tab_.uploadAll)));
    return;
  }
  const bool pages = std::find(chosen.begin(), chosen.end(), UploadCommand::Pages) != chosen.end();
  if (pages && pageCheck_ && !pageCheck_()) return;
  run(std::move(chosen), tab_.changedOnly && tab_.changedOnly->isChecked(),
      tab_.eraseBlank && tab_.eraseBlank->isChecked());
}

void UploadController::replyHandled() {
  lastAnswer_ = std::chrono::steady_clock::now();
  runner_.replyHandled();
}

// The window waits for a silent module as long as the port is open; it says for how long.
void UploadController::showWaiting() {
  if (!uploading() || !workspace_.link().linkOpen) return;
  const auto waited =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - lastAnswer_).count();
  if (waited >= 2) {
    sayInStatusLine(tab_.uploadAll, qtr("window", "等待模块应答：已等%1秒（关闭串口可停止上传）").arg(waited));
    shownPercent_ = -1;  // the progress is shown again once the module answers
  }
}

void UploadController::linkClosed() { runner_.linkClosed(); }

void UploadController::note(const std::string& utf8) {
  console_.addLogLine(utf8);
  addToUploadLog(QString::fromStdString(utf8));
}

void UploadController::addToUploadLog(const QString& line) {
  log_.add(line);
  if (logWindow_ && logWindow_->isVisible()) logWindow_->refresh();
}

void UploadController::showUploadLog(QWidget* parent) {
  if (!logWindow_) logWindow_ = new UploadLogWindow(log_, parent);
  logWindow_->refresh();
  logWindow_->show();
  logWindow_->raise();
  logWindow_->activateWindow();
}

void UploadController::setRunning(bool running) {
  // While an upload runs, nothing else may go out on the line.
  console_.setTransferButtonsEnabled(!running && workspace_.link().linkOpen && comm_.isOpen());
  tab_.uploadAll->setEnabled(!running);
}

}  // namespace tarnic
