#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "window/message_presenter.h"
#include "window/quit_on_signal.h"
#include "window/unit3.h"

namespace {

// --screenshot DIR: one PNG of each tab into DIR, then the window closes the normal way.
void takeScreenshots(tarnic::TForm3& window, const QString& folder) {
  QTimer::singleShot(200, &window, [&window, folder] {
    std::filesystem::create_directories(folder.toStdString());
    QTabWidget* tabs = window.pageControl();
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      const QString file = QString("%1/tab%2.png").arg(folder).arg(i + 1);
      if (!window.grab().save(file)) std::fprintf(stderr, "tarnic: cannot write %s\n", qPrintable(file));
    }
    tabs->setCurrentIndex(0);
    window.close();
  });
}

}  // namespace

// The workspace is the working directory, as it always has been for this tool.
int main(int argc, char** argv) {
  QString screenshotFolder;
  if (argc == 3 && std::strcmp(argv[1], "--screenshot") == 0) {
    screenshotFolder = QString::fromLocal8Bit(argv[2]);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
      qputenv("QT_QPA_PLATFORM", "offscreen");
    }
  }
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName("Tarnic");
  tarnic::quitOnTerminationSignals();
  tarnic::DialogMessagePresenter presenter;
  tarnic::TForm3 window(std::filesystem::current_path(), presenter);
  presenter.setParent(&window);
  // An unusable workspace has been reported; the program ends once start-up is over.
  if (!window.started()) return 1;
  window.show();
  if (!screenshotFolder.isEmpty()) takeScreenshots(window, screenshotFolder);
  return app.exec();
}
