#pragma once
// The upload buttons at work: starts upload jobs and shows their progress in the progress
// text and bar and their lines in the receive log. The sends that wait for the module's
// answer as uploads do (where the profile has them) run here too. While one runs, nothing
// else is sent.

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "link/upload_commands.h"
#include "production/upload_session.h"
#include "serial/qt_link_job_runner.h"
#include "window/edition_profile.h"
#include "window/message_presenter.h"
#include "window/tab_console.h"
#include "window/upload_log.h"
#include "workspace/workspace.h"

namespace tarnic {

class ConsoleController;
class SerialLink;
class WorkGate;

class UploadController : public QObject {
  Q_OBJECT

 public:
  UploadController(Workspace& workspace, ConsoleTab& tab, SerialLink& comm, ConsoleController& console,
                   const EditionProfile& profile, QObject* parent = nullptr);

  // Runs the commands one after another. Throws InputError, before anything is sent, when
  // the pages alone go and a page's script does not fit its record. The log says first what
  // will go; the port's record (work/module-PORT.record) learns what the module took, and
  // with `changedOnly` only what the module lacks goes; with `eraseBlank` the sectors that
  // are blank in the image are erased too.
  void run(std::vector<UploadCommand> commands, bool changedOnly = false, bool eraseBlank = false);
  // While the port is open, the profile's upload commands in their order: with check boxes
  // ("选中项全部上传") the ticked ones only; without ("全部上传") all of them, always.
  void uploadAll();
  // Where sends wait for the answer: "发送指令", the send area line by line, and "整体发送",
  // the whole of it; each line waits for the module's answer before the next goes.
  void sendLines();
  void sendWholeAndWait();
  // An upload is running (not a send), which sends what the flash holds.
  bool uploading() const { return runner_.running() && uploading_; }
  // An upload or a send that waits for its answers has the line.
  bool lineBusy() const { return runner_.running(); }

  // Asked before an upload of the ticked items that includes the pages; false stops it.
  void setPageCheck(std::function<bool()> check) { pageCheck_ = std::move(check); }
  // Connects the tab's upload buttons, the upload log's and the sends that wait, and the
  // console's news of the link, to this; the log opens over `window`.
  void connectTab(ConsoleController& console, const WorkGate& gate, QWidget* window);

  void replyHandled();
  void linkClosed();

  // Every upload's own lines of this run, and its window (opened by "上传记录").
  const UploadLog& uploadLog() const { return log_; }
  void showUploadLog(QWidget* parent);

 signals:
  // An upload or a send has ended, however it ended.
  void ended();

 private:
  void setRunning(bool running);
  void showOverallProgress();
  void showWaiting();
  void runJob(std::unique_ptr<LinkJob> job);
  // A line of the upload: in the receive log and the upload log.
  void note(const std::string& utf8);
  void addToUploadLog(const QString& line);

  Workspace& workspace_;
  ConsoleTab& tab_;
  SerialLink& comm_;
  ConsoleController& console_;
  const EditionProfile& profile_;
  QtLinkJobRunner runner_;
  bool uploading_ = false;
  std::function<bool()> pageCheck_;
  std::unique_ptr<UploadSession> session_;  // of the upload running, or the last one
  QString regionLine_;                      // "正在…" of the region going
  int shownPercent_ = -1;
  std::chrono::steady_clock::time_point lastAnswer_;
  QTimer waitClock_;
  UploadLog log_;
  UploadLogWindow* logWindow_ = nullptr;
};

}  // namespace tarnic
