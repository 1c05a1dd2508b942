/*
 * Paints the simulator's pixels straight from its memory at the widget's top left corner, and
 * passes the context menu's save action on as a signal. The widget keeps only a pointer, so a new
 * drawing appears with the next repaint, and a null screen paints plain black.
 */
#include "window/widgets/lcd_screen.h"

#include <QPainter>

#include "designer/gd.h"
#include "window/widget_text.h"

namespace tarnic {

LcdScreen::LcdScreen(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::NoFrame);
  setAutoFillBackground(false);
  save_ = new QAction(qtr("window", "保存为PNG图片…"), this);
  save_->setObjectName("saveScreenPng");
  addAction(save_);
  // Under this policy Qt builds the context menu from the widget's own actions, so the addAction
  // above is what puts the entry there.
  setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(save_, &QAction::triggered, this, &LcdScreen::saveRequested);
}

void LcdScreen::setScreen(const Tgd* screen) {
  screen_ = screen;
  update();
}

void LcdScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!screen_) {
    p.fillRect(rect(), Qt::black);
    return;
  }
  // The simulator's pixels as they stand, without a copy: painting happens between
  // drawings, never during one.
  const QImage image(reinterpret_cast<const uchar*>(screen_->screen().data()), screen_->width(), screen_->height(),
                     screen_->width() * 4, QImage::Format_RGB32);
  p.fillRect(rect(), Qt::black);
  p.drawImage(0, 0, image);
}

}  // namespace tarnic
