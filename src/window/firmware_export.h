#pragma once
// "导出C代码": the firmware's C sources of the workspace (tarnic-cli export c) written into a
// folder the user chooses, which the window remembers for this workspace.

#include <QObject>
#include <QString>
#include <functional>

#include "window/message_presenter.h"
#include "workspace/workspace.h"

class QPushButton;

namespace tarnic {

class FirmwareExportController : public QObject {
  Q_OBJECT

 public:
  FirmwareExportController(Workspace& workspace, QPushButton& button, MessagePresenter& presenter,
                           QObject* parent = nullptr);

  // How the folder is chosen, starting from `from`; empty for none. A folder dialog unless
  // a test sets another.
  void setFolderChooser(std::function<QString(const QString& from)> chooser) { choose_ = std::move(chooser); }
  // Writes the export into `folder`, says where, and remembers the folder. Throws InputError
  // and FileError.
  void exportTo(const QString& folder);
  // The folder chosen last for this workspace, or the workspace's own folder.
  QString lastFolder() const;

 private:
  void chooseAndExport();

  Workspace& workspace_;
  MessagePresenter& presenter_;
  std::function<QString(const QString&)> choose_;
  QString chosen_;  // this run's choice, when settings are not kept
};

}  // namespace tarnic
