#pragma once
// The upload buttons at work: starts upload jobs and shows their progress in the progress
// text and bar and their lines in the receive log. While one runs, nothing else is sent.

#include <QObject>
#include <vector>

#include "link/upload_commands.h"
#include "link/upload_runner.h"
#include "window/message_presenter.h"
#include "window/tab_console.h"
#include "workspace/workspace.h"

namespace tarnic {

class ConsoleController;
class TComm;

class UploadController : public QObject {
  Q_OBJECT

 public:
  UploadController(Workspace& workspace, ConsoleTab& tab, TComm& comm, ConsoleController& console,
                   QObject* parent = nullptr);

  // Runs the commands one after another. Throws InputError, before anything is sent, when
  // a page's script does not fit its record.
  void run(std::vector<UploadCommand> commands);
  // "选中项全部上传": the ticked commands in their fixed order, while the port is open.
  void uploadAll();
  bool running() const { return runner_.running(); }

  void replyHandled();
  void linkClosed();

 private:
  void setRunning(bool running);

  Workspace& workspace_;
  ConsoleTab& tab_;
  TComm& comm_;
  ConsoleController& console_;
  UploadRunner runner_;
};

}  // namespace tarnic
