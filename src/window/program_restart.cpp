#include "window/program_restart.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTabWidget>
#include <cstdio>
#include <string>
#include <vector>

#include "text/errors.h"
#include "text/language_choice.h"
#include "text/translation.h"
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
  // The program works in its workspace folder since it started, so the folder goes by its
  // whole path: a relative one from the first command line would no longer lead there.
  const std::filesystem::path workspace = nextWorkspace ? *nextWorkspace : std::filesystem::current_path();
  const QString folder = folderText(workspace);
  try {
    takeLanguageOption(args);
    takeWorkspaceArgument(args);
  } catch (const InputError&) {
    // These arguments were read once already at the start.
  }
  QStringList arguments;
  for (const std::string& a : args) arguments << QString::fromLocal8Bit(a.c_str());
  arguments << "--workspace" << folder;
  if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments, folder)) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 translate("window", "无法重新启动；请自己再启动一次").c_str());
  }
}

}  // namespace tarnic
