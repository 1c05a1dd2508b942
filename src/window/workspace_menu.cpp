/*
 * Puts a tool button in the corner of the window's tabs, with a menu that leads to another
 * workspace. Both kinds of menu entry, the folder chooser and the recent folders, end in
 * openOther, which checks the folder, asks the user, and only then closes the window for a
 * restart. The menu's handlers hold the tabs and the presenter by reference, so both must outlive
 * the button.
 */
#include "window/workspace_menu.h"

#include <QDir>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

#include "window/corner_buttons.h"
#include "window/message_presenter.h"
#include "window/program_restart.h"
#include "window/widget_text.h"
#include "window/workspace_choice.h"

namespace tarnic {
namespace {

QString shortName(const QString& folder) {
  constexpr int kMost = 24;
  const QString name = QDir(folder).dirName();
  if (name.isEmpty()) return folder;  // the root
  // The ellipsis counts towards the limit: a name of 30 characters becomes 23 plus the ellipsis,
  // 24 in all.
  return name.size() > kMost ? name.left(kMost - 1) + QChar(0x2026) : name;
}

void openOther(QTabWidget& tabs, MessagePresenter& presenter, const QString& folder) {
  if (folder.isEmpty()) return;
  if (!QDir(folder).exists()) {
    presenter.show(MessagePresenter::Kind::Error, qtr("window", "工作区文件夹不存在：%1").arg(folder));
    return;
  }
  if (!presenter.ask(qtr("window", "Tarnic 先保存这个工作区，再在 %1 重新启动。现在换工作区吗？").arg(folder))) return;
  closeToRestart(tabs, folderPath(folder));
}

}  // namespace

void addWorkspaceMenu(QTabWidget& tabs, const std::filesystem::path& current, const QStringList& recent,
                      MessagePresenter& presenter, std::function<QString()> chooseFolder) {
  const QString here = folderText(current);
  auto* button = new QToolButton(&tabs);
  button->setObjectName("WorkspaceMenu");
  button->setText(shortName(here));
  button->setToolTip(qtr("window", "工作区：%1").arg(here));
  button->setPopupMode(QToolButton::InstantPopup);
  button->setAutoRaise(true);
  auto* menu = new QMenu(button);
  QAction* open = menu->addAction(qtr("window", "打开文件夹..."));
  open->setObjectName("OpenWorkspace");
  QObject::connect(open, &QAction::triggered, button,
                   [&tabs, &presenter, chooseFolder] { openOther(tabs, presenter, chooseFolder()); });
  int n = 0;
  for (const QString& folder : recent) {
    // QDir compares folders rather than spellings. A skipped folder leaves n alone, so the shown
    // entries are numbered from 1 without gaps.
    if (QDir(folder) == QDir(here)) continue;
    if (n == 0) menu->addSection(qtr("window", "最近的工作区"));
    QAction* action = menu->addAction(folder);
    action->setObjectName(QString("RecentWorkspace_%1").arg(++n));
    QObject::connect(action, &QAction::triggered, button,
                     [&tabs, &presenter, folder] { openOther(tabs, presenter, folder); });
  }
  button->setMenu(menu);
  cornerButtons(tabs).addWidget(button);
}

}  // namespace tarnic
