#pragma once
// The main of a window program, the same for both editions: help and version, screenshots,
// the language, the window on the workspace in the current folder, and a restart when the
// language menu asked for one.

#include <QApplication>
#include <cstdio>
#include <filesystem>

#include "language/language.h"
#include "text/errors.h"
#include "window/message_presenter.h"
#include "window/program_options.h"
#include "window/quit_on_signal.h"
#include "window/screenshots.h"
#include "window/window_language.h"

namespace tarnic {

// The workspace is the working directory, as it always has been for this tool.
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
  try {
    useLanguage(startLanguage(argc, argv));
  } catch (const Error& e) {
    std::fprintf(stderr, "%s: %s\n", program, e.what());
    return 2;
  }
  const int status = [&] {
    DialogMessagePresenter presenter;
    Window window(std::filesystem::current_path(), presenter);
    presenter.setParent(&window);
    // An unusable workspace has been reported; the program ends once start-up is over.
    if (!window.started()) return 1;
    window.show();
    if (!screenshots.isEmpty()) takeScreenshots(window, screenshots, program);
    return app.exec();
  }();
  // The window is gone and the workspace saved: a language switch starts the program again.
  restartIfAsked(argc, argv);
  return status;
}

}  // namespace tarnic
