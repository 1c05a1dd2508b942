/*
 * Exports the workspace as C code into a folder the user picks, then remembers that folder as the
 * next starting point. A click runs inside guarded, so a standard exception from loading,
 * generating or writing ends the export and appears as a message.
 */
#include "window/firmware_export.h"

#include <QFileDialog>
#include <QPushButton>
#include <QSettings>

#include "production/c_export.h"
#include "production/string_table.h"
#include "text/file_io.h"
#include "text/translation.h"
#include "text/utf8_path.h"
#include "window/error_handler.h"
#include "window/remembered_settings.h"
#include "window/widget_text.h"
#include "window/workspace_choice.h"

namespace tarnic {
namespace {

// Remembered for each workspace: the firmware of one is not the firmware of another.
QString settingsKey(const Workspace& w) {
  // The path is made absolute and its dot segments are collapsed, so the key does not depend on
  // the current directory. QSettings treats '/' as a group separator, hence the '|':
  // C:/work/../data gives firmwareExport/C:|data.
  return "firmwareExport/" +
         QString::fromStdU32String(std::filesystem::absolute(w.root()).lexically_normal().generic_u32string())
             .replace('/', '|');
}

}  // namespace

FirmwareExportController::FirmwareExportController(Workspace& workspace, QPushButton& button,
                                                   MessagePresenter& presenter, QObject* parent)
    : QObject(parent), workspace_(workspace), presenter_(presenter) {
  choose_ = [&button](const QString& from) {
    return QFileDialog::getExistingDirectory(button.window(), qtr("window", "导出C代码到文件夹"), from);
  };
  connect(&button, &QPushButton::clicked, this, guarded(presenter_, [this] { chooseAndExport(); }));
}

// The last export of this run wins, then the stored setting, then the workspace's own folder.
QString FirmwareExportController::lastFolder() const {
  if (!chosen_.isEmpty()) return chosen_;
  if (keepsUserSettings()) {
    const QString remembered = QSettings().value(settingsKey(workspace_)).toString();
    if (!remembered.isEmpty()) return remembered;
  }
  return folderText(std::filesystem::absolute(workspace_.root()));
}

void FirmwareExportController::chooseAndExport() {
  const QString folder = choose_(lastFolder());
  // A cancelled dialog gives an empty string: nothing is written or remembered.
  if (!folder.isEmpty()) exportTo(folder);
}

void FirmwareExportController::exportTo(const QString& folder) {
  const CExport e = exportC(workspace_, loadStringTable(workspace_.root()), kDefaultCPrefix);
  writeCExport(e, folderPath(folder));
  // Reached only when the write has not thrown, so a failed export leaves the earlier folder
  // remembered.
  chosen_ = folder;
  if (keepsUserSettings()) QSettings().setValue(settingsKey(workspace_), folder);
  presenter_.show(MessagePresenter::Kind::Information,
                  qtr("window", "已把 %1 与 %2 写到 %3")
                      .arg(QString::fromStdString(e.headerName), QString::fromStdString(e.sourceName), folder));
}

}  // namespace tarnic
