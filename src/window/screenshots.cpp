#include "window/screenshots.h"

#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "window/main_window_base.h"

namespace tarnic {

QString screenshotFolder(int argc, char** argv) {
  if (argc != 3 || std::strcmp(argv[1], "--screenshot") != 0) return {};
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  return QString::fromLocal8Bit(argv[2]);
}

void takeScreenshots(MainWindowBase& window, const QString& folder, const char* program) {
  QTimer::singleShot(200, &window, [&window, folder, program] {
    std::filesystem::create_directories(folder.toStdString());
    QTabWidget* tabs = window.pageControl();
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      const QString file = QString("%1/tab%2.png").arg(folder).arg(i + 1);
      if (!window.grab().save(file)) std::fprintf(stderr, "%s: cannot write %s\n", program, qPrintable(file));
    }
    tabs->setCurrentIndex(0);
    window.close();
  });
}

}  // namespace tarnic
