#pragma once
// The upload buttons at work: runs an upload job and carries out its steps on the port,
// the progress text and bar, and the receive log. While it runs, nothing else is sent.

#include <QObject>
#include <QTimer>
#include <memory>
#include <vector>

#include "link/upload_commands.h"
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
  bool running() const { return job_ != nullptr; }

  void replyHandled();
  void linkClosed();

 private:
  void carryOut(const UploadSteps& steps);
  void setRunning(bool running);

  Workspace& workspace_;
  ConsoleTab& tab_;
  TComm& comm_;
  ConsoleController& console_;
  std::unique_ptr<UploadJob> job_;
  QTimer pause_;
};

}  // namespace tarnic
