// The module's screen through Qt: a PNG file, and a window that follows the screen.

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

#include "module_screen.h"
#include "screen_png/screen_png.h"
#include "text/errors.h"

namespace tarnic {

bool moduleScreenHasQt() { return true; }

void ModuleScreen::savePng(const std::string& file) {
  QImage image;
  {
    // The lock covers only taking the image. Encoding and writing the PNG come after its release,
    // so a slow disk does not hold up draw().
    const std::lock_guard lock(mutex_);
    image = screenImage(cmd_.simulator());
  }
  if (!image.save(QString::fromStdString(file), "PNG")) throw FileError("Cannot write " + file);
}

void ModuleScreen::showWindow(int argc, char** argv, const std::function<bool()>& stillRunning) {
  QApplication app(argc, argv);
  QLabel view;
  view.setWindowTitle("tarnic-module");
  view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto refresh = [&] {
    // Asked on each tick, so the window closes about 40 ms after the module stops.
    if (!stillRunning()) {
      app.quit();
      return;
    }
    const std::lock_guard lock(mutex_);
    view.setPixmap(QPixmap::fromImage(screenImage(cmd_.simulator())));
  };
  // Fills the label before it is shown, so the window opens at the screen's size. A quit() from
  // this call has no effect because exec() is not running yet; the first timer tick then ends the
  // loop.
  refresh();
  view.show();
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, &view, refresh);
  timer.start(40);
  app.exec();
}

}  // namespace tarnic
