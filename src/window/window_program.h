#pragma once
// The main of a window program, the same for both editions: help and version, screenshots,
// the language, the workspace folder (named, current, or chosen when asked), the window on
// it, and a restart when the language or workspace menu asked for one.

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "language/language.h"
#include "text/errors.h"
#include "window/message_presenter.h"
#include "window/program_options.h"
#include "window/program_restart.h"
#include "window/quit_on_signal.h"
#include "window/screenshots.h"
#include "window/window_language.h"
#include "window/workspace_choice.h"

namespace tarnic {

template <typename Window>
int runWindowProgram(int argc, char** argv, const char* program, const char* displayName) {
  if (const auto status = answerHelpOrVersion(argc, argv, program)) return *status;
  const QString screenshots = screenshotFolder(argc, argv);
  QApplication app(argc, argv);
  // The port, the baud rate, the uploads ticked, the geometry and the language are kept per
  // user (not from or for the pictures of --screenshot, which show the form as it is).
  if (screenshots.isEmpty()) QApplication::setOrganizationName("Tarnic");
  QApplication::setApplicationDisplayName(displayName);
  quitOnTerminationSignals();
  std::filesystem::path folder = std::filesystem::current_path();
  try {
    useLanguage(startLanguage(argc, argv));
    std::vector<std::string> args(argv + 1, argv + argc);
    const WorkspaceArgument argument = takeWorkspaceArgument(args);
    // The pictures show the form wherever they are taken; the user is asked nothing.
    if (screenshots.isEmpty()) {
      DialogStartQuestion question;
      const auto chosen = chooseWorkspaceFolder(argument, folder, rememberedWorkspaces().value(0), question);
      if (!chosen) return 0;
      folder = *chosen;
    }
    // Files the user names by a relative path are found in the workspace.
    std::filesystem::current_path(folder);
  } catch (const std::exception& e) {  // a bad argument, or a folder that cannot be entered
    std::fprintf(stderr, "%s: %s\n", program, e.what());
    return 2;
  }
  const int status = [&] {
    DialogMessagePresenter presenter;
    Window window(folder, presenter);
    presenter.setParent(&window);
    // An unusable workspace has been reported; the program ends once start-up is over.
    if (!window.started()) return 1;
    if (screenshots.isEmpty()) rememberWorkspace(folder);
    window.show();
    if (!screenshots.isEmpty()) takeScreenshots(window, screenshots, program);
    return app.exec();
  }();
  // The window is gone and the workspace saved: a language switch starts the program again.
  restartIfAsked(argc, argv);
  return status;
}

}  // namespace tarnic
