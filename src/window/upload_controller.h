#pragma once
// The upload buttons at work: starts upload jobs and shows their progress in the progress
// text and bar and their lines in the receive log. The V3 edition's sends, which wait for
// the module's answer as uploads do, run here too. While one runs, nothing else is sent.

#include <QObject>
#include <vector>

#include "link/qt_link_job_runner.h"
#include "link/upload_commands.h"
#include "window/edition.h"
#include "window/message_presenter.h"
#include "window/tab_console.h"
#include "workspace/workspace.h"

namespace tarnic {

class ConsoleController;
class TComm;

class UploadController : public QObject {
  Q_OBJECT

 public:
  UploadController(Workspace& workspace, ConsoleTab& tab, TComm& comm, ConsoleController& console, Edition edition,
                   QObject* parent = nullptr);

  // Runs the commands one after another. Throws InputError, before anything is sent, when
  // a page's script does not fit its record.
  void run(std::vector<UploadCommand> commands);
  // "选中项全部上传": the ticked commands in their fixed order, while the port is open;
  // "全部上传" of the V3 edition: its six commands, always.
  void uploadAll();
  // V3: "发送指令", the send area line by line, and "整体发送", the whole of it; each line
  // waits for the module's answer before the next goes.
  void sendLines();
  void sendWholeAndWait();
  // An upload is running (not a send), which sends what the flash holds.
  bool uploading() const { return runner_.running() && uploading_; }

  void replyHandled();
  void linkClosed();

 private:
  void setRunning(bool running);
  void runJob(std::unique_ptr<LinkJob> job);

  Workspace& workspace_;
  ConsoleTab& tab_;
  TComm& comm_;
  ConsoleController& console_;
  const Edition edition_;
  QtLinkJobRunner runner_;
  bool uploading_ = false;
};

}  // namespace tarnic
