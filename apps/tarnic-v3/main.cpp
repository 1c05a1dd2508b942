#include <QApplication>
#include <cstdio>
#include <filesystem>

#include "language/language.h"
#include "text/errors.h"
#include "window/message_presenter.h"
#include "window/program_options.h"
#include "window/quit_on_signal.h"
#include "window/screenshots.h"
#include "window/v3_form.h"
#include "window/window_language.h"

// The workspace is the working directory, as it always has been for this tool.
int main(int argc, char** argv) {
  if (const auto status = tarnic::answerHelpOrVersion(argc, argv, "tarnic-v3")) return *status;
  const QString screenshots = tarnic::screenshotFolder(argc, argv);
  QApplication app(argc, argv);
  // The port, the baud rate, the uploads ticked and the geometry are kept per user (not
  // from or for the pictures of --screenshot, which show the form as it is).
  if (screenshots.isEmpty()) QApplication::setOrganizationName("Tarnic");
  QApplication::setApplicationDisplayName("Tarnic V3");
  tarnic::quitOnTerminationSignals();
  try {
    tarnic::useLanguage(tarnic::startLanguage(argc, argv));
  } catch (const tarnic::Error& e) {
    std::fprintf(stderr, "%s: %s\n", "tarnic-v3", e.what());
    return 2;
  }
  const int status = [&] {
    tarnic::DialogMessagePresenter presenter;
    tarnic::V3Form window(std::filesystem::current_path(), presenter);
    presenter.setParent(&window);
    // An unusable workspace has been reported; the program ends once start-up is over.
    if (!window.started()) return 1;
    window.show();
    if (!screenshots.isEmpty()) tarnic::takeScreenshots(window, screenshots, "tarnic-v3");
    return app.exec();
  }();
  // The window is gone and the workspace saved: a language switch starts the program again.
  tarnic::restartIfAsked(argc, argv);
  return status;
}
