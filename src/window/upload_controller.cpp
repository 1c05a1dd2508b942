#include "window/upload_controller.h"

#include <QDateTime>
#include <algorithm>

#include <cstdio>

#include "link/send_job.h"
#include "link/serial_link.h"
#include "production/upload_plan.h"
#include "window/console_controller.h"
#include "window/form_builder.h"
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
    showOverallProgress();
  });
  connect(&runner_, &QtLinkJobRunner::logLine, this, [this](const QString& line) {
    console_.addLogLine(line.toStdString());
    if (uploading_) addToUploadLog(line);
    // Which region goes now, and how the upload ended, stay in sight at the foot too.
    if (isUploadProgressLine(line.toStdString())) {
      regionLine_ = line;
      sayInStatusLine(tab_.uploadAll, line);
    }
  });
  waitClock_.setInterval(1000);
  connect(&waitClock_, &QTimer::timeout, this, [this] { showWaiting(); });
  connect(&runner_, &QtLinkJobRunner::finished, this, [this] {
    waitClock_.stop();
    job_ = nullptr;
    if (record_ && uploading_) {
      record_->flush();
      if (const auto failure = record_->stopReason()) note(*failure);
    }
    setRunning(false);
    emit ended();
  });
}

void UploadController::run(std::vector<UploadCommand> commands, bool changedOnly, bool eraseBlank) {
  if (runner_.running()) return;
  Workspace& w = workspace_;
  auto job =
      std::make_unique<UploadJob>(w.flash(), w.memoryMap(), w.pages(), w.link(), commands, profile_.uploadProtocol);
  // What the module on this port holds; a record that cannot be read is set aside, and
  // everything goes. The plain protocol takes any answer as taken, so it proves nothing
  // and keeps no record.
  record_.reset();
  log_.begin(qtr("window", "%1  %2（%3波特）")
                 .arg(QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss"),
                      QString::fromStdString(comm_.settings().commName))
                 .arg(comm_.settings().baudRate));
  const bool recorded = profile_.uploadProtocol == UploadProtocol::Checked;
  if (recorded) record_ = std::make_unique<ModuleRecord>(w.flash(), w.memoryMap(), changedOnly);
  const auto file = ModuleRecord::fileOf(w.root(), comm_.settings().commName);
  if (record_) {
    try {
      record_->load(file);
      if (record_->otherLayout() && changedOnly) {
        note(withArgs(translate("window", "%1：记录属于另一种内存分配，其中的扇区都当作未知，重新发送或擦除"),
                      {file.string()}));
      }
    } catch (const InputError& e) {
      // A full upload writes it anew anyway.
      if (changedOnly) note(withArgs(translate("window", "%1：记录不可用，本次全部发送"), {e.what()}));
    }
  }
  if (record_ && std::find(commands.begin(), commands.end(), UploadCommand::Config) != commands.end()) {
    for (const std::string& font : fullFontsNeverSent(*record_, w.memoryMap(), w.shownAllocation().fonts, commands)) {
      note(withArgs(translate("window", "注意：配置里的全字库%1从未上传到此模块，请一并上传"), {font}));
    }
  }
  // Before anything goes: per command what will go and how long it takes at this speed.
  const LineTiming line{comm_.settings().baudRate, comm_.settings().readIntervalTimeout};
  const UploadPlan plan = planUpload(w.flash(), w.memoryMap(), w.pages(), commands, record_.get(), eraseBlank);
  for (const PlannedCommand& planned : plan.commands) {
    if (!planned.refused.empty()) continue;  // said as its turn comes
    char kib[32], seconds[32];
    std::snprintf(kib, sizeof kib, "%.1f", double(planned.bytes) / 1024);
    std::snprintf(seconds, sizeof seconds, "%.0f", secondsAt(planned.bytes, planned.blocks, line));
    note(withArgs(translate("window", "计划：%1：%2个扇区，%3块，%4KB，约%5秒"),
                  {translate("form", infoOf(planned.command).caption), std::to_string(planned.sectors),
                   std::to_string(planned.blocks), kib, seconds}));
  }
  plannedBlocks_ = plan.blocks();
  if (record_) {
    record_->keepIn(file);
    // A full upload writes the record anew: a module swapped on the port is then known again.
    if (!changedOnly) record_->startAnew();
    job->setBook(record_.get());
  }
  job->setResyncFirst(changedOnly && record_);
  job->setEraseBlank(eraseBlank);
  job_ = job.get();
  started_ = std::chrono::steady_clock::now();
  regionLine_.clear();
  shownPercent_ = -1;
  lastAnswer_ = started_;
  waitClock_.start();
  uploading_ = true;
  runJob(std::move(job));
}

// At the foot: the region going, how far the whole run is and the time left at the rate
// measured so far.
void UploadController::showOverallProgress() {
  if (!uploading_ || !job_ || plannedBlocks_ <= 0 || !regionLine_.startsWith(QString::fromStdString(uploadGoingLine())))
    return;
  const int64_t sent = std::min(job_->blocksSoFar(), plannedBlocks_);
  const int percent = int(sent * 100 / plannedBlocks_);
  if (percent == shownPercent_) return;
  shownPercent_ = percent;
  QString text = regionLine_ + qtr("window", "：共%1%").arg(percent);
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  if (const auto left = secondsLeft(sent, plannedBlocks_, took))
    text += qtr("window", "，还需约%1秒").arg(qRound(*left));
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
