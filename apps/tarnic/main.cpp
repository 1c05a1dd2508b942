#include <QApplication>
#include <filesystem>

#include "window/message_presenter.h"
#include "window/program_options.h"
#include "window/quit_on_signal.h"
#include "window/screenshots.h"
#include "window/unit3.h"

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
  tarnic::DialogMessagePresenter presenter;
  tarnic::TForm3 window(std::filesystem::current_path(), presenter);
  presenter.setParent(&window);
  // An unusable workspace has been reported; the program ends once start-up is over.
  if (!window.started()) return 1;
  window.show();
  if (!screenshots.isEmpty()) tarnic::takeScreenshots(window, screenshots, "tarnic");
  return app.exec();
}
