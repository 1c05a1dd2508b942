#pragma once
// The workspace button at the right of the window's tabs: it shows the workspace folder's
// name (the whole path in its tool tip) and opens a menu with "打开文件夹..." and the
// workspaces used lately. Choosing another asks first; then the window closes, saving this
// workspace as usual, and the program starts again in the one chosen.

#include <QStringList>
#include <filesystem>
#include <functional>

class QTabWidget;

namespace tarnic {

class MessagePresenter;

// The button (objectName "WorkspaceMenu") with the actions "OpenWorkspace" and
// "RecentWorkspace_N" for each of `recent` but `current`. `chooseFolder` asks for a folder
// (empty: cancelled).
void addWorkspaceMenu(QTabWidget& tabs, const std::filesystem::path& current, const QStringList& recent,
                      MessagePresenter& presenter, std::function<QString()> chooseFolder);

}  // namespace tarnic
