#include "window/program_restart.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTabWidget>
#include <cstdio>
#include <string>
#include <vector>

#include "text/errors.h"
#include "text/language_choice.h"
#include "window/workspace_choice.h"

namespace tarnic {
namespace {

bool restartAsked = false;
std::optional<std::filesystem::path> nextWorkspace;

}  // namespace

void askForRestart(std::optional<std::filesystem::path> workspace) {
  restartAsked = true;
  nextWorkspace = std::move(workspace);
}

void cancelRestart() {
  restartAsked = false;
  nextWorkspace.reset();
}

void closeToRestart(QTabWidget& tabs, std::optional<std::filesystem::path> workspace) {
  askForRestart(std::move(workspace));
  if (!tabs.window()->close()) cancelRestart();
}

void restartIfAsked(int argc, char** argv) {
  if (!restartAsked) return;
  std::vector<std::string> args(argv + 1, argv + argc);
  QString folder = QDir::currentPath();
  try {
    takeLanguageOption(args);
    if (nextWorkspace) {
      takeWorkspaceArgument(args);
      folder = QString::fromStdU16String(nextWorkspace->u16string());
    }
  } catch (const InputError&) {
    // These arguments were read once already at the start.
  }
  QStringList arguments;
  for (const std::string& a : args) arguments << QString::fromLocal8Bit(a.c_str());
  if (nextWorkspace) arguments << "--workspace" << folder;
  if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments, folder)) {
    std::fprintf(stderr, "%s: could not start again; start it yourself\n",
                 qPrintable(QCoreApplication::applicationName()));
  }
}

}  // namespace tarnic
