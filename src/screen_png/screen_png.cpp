/*
 * Wraps the screen's pixel buffer as a QImage and saves it as a PNG.
 */
#include "screen_png/screen_png.h"

#include "text/errors.h"
#include "text/translation.h"

namespace tarnic {

QImage screenImage(const Tgd& screen) {
  // This QImage only borrows the screen's pixels; copy() gives the result its own, so it may
  // outlive the screen.
  return QImage(reinterpret_cast<const uchar*>(screen.screen().data()), screen.width(), screen.height(),
                screen.width() * 4, QImage::Format_RGB32)
      .copy();
}

void saveScreenPng(const Tgd& screen, const std::string& file) {
  if (!screenImage(screen).save(QString::fromStdString(file), "PNG"))
    throw FileError(withArgs(translate("files", "无法写入 %1"), {file}));
}

}  // namespace tarnic
