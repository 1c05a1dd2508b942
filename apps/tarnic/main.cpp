#include <QApplication>
#include <cstdio>
#include <filesystem>

#include "language/language.h"
#include "text/errors.h"
#include "window/message_presenter.h"
#include "window/program_options.h"
#include "window/quit_on_signal.h"
#include "window/screenshots.h"
#include "window/unit3.h"
#include "window/window_language.h"

// The workspace is the working directory, as it always has been for this tool.
int main(int argc, char** argv) {
  if (const auto status = tarnic::answerHelpOrVersion(argc, argv, "tarnic")) return *status;
  const QString screenshots = tarnic::screenshotFolder(argc, argv);
  QApplication app(argc, argv);
  // The port, the baud rate, the uploads ticked and the geometry are kept per user (not
  // from or for the pictures of --screenshot, which show the form as it is).
  if (screenshots.isEmpty()) QApplication::setOrganizationName("Tarnic");
  QApplication::setApplicationDisplayName("Tarnic");
  tarnic::quitOnTerminationSignals();
  try {
    tarnic::useLanguage(tarnic::startLanguage(argc, argv));
  } catch (const tarnic::Error& e) {
    std::fprintf(stderr, "%s: %s\n", "tarnic", e.what());
    return 2;
  }
  const int status = [&] {
    tarnic::DialogMessagePresenter presenter;
    tarnic::TForm3 window(std::filesystem::current_path(), presenter);
    presenter.setParent(&window);
    // An unusable workspace has been reported; the program ends once start-up is over.
    if (!window.started()) return 1;
    window.show();
    if (!screenshots.isEmpty()) tarnic::takeScreenshots(window, screenshots, "tarnic");
    return app.exec();
  }();
  // The window is gone and the workspace saved: a language switch starts the program again.
  tarnic::restartIfAsked(argc, argv);
  return status;
}
