/*
 * Picks the screenshot folder out of the command line, and later saves each tab of the open window
 * as a numbered picture from a timer callback before closing the window.
 */
#include "window/screenshots.h"

#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "text/errors.h"
#include "text/language_choice.h"
#include "window/main_window_base.h"
#include "window/workspace_choice.h"

namespace tarnic {

QString screenshotFolder(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    takeLanguageOption(args);  // the pictures may be taken in either language
  } catch (const InputError&) {
    return {};
  }
  if (args.size() != 2 || args[0] != "--screenshot") return {};
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  return QString::fromLocal8Bit(args[1].c_str());
}

void takeScreenshots(MainWindowBase& window, const QString& folder, const char* program) {
  // The window is the timer's context object, so the callback is dropped if the window dies within
  // the 200 ms. `program` is captured as a bare pointer and must outlive the wait.
  QTimer::singleShot(200, &window, [&window, folder, program] {
    std::filesystem::create_directories(folderPath(folder));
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
