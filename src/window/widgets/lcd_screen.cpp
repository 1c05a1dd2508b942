/*
 * Paints the simulator's image at zoom_ and turns Qt's mouse, wheel and key events into signals,
 * with mouse positions given in module pixels. modulePoint() converts positions on the way in;
 * widgetRect() and widgetPoint() place the selection frame and handles on the way out. pressed_
 * ties a left-button drag together: a press sets it, and a release or a loss of focus clears it,
 * so a drag ends in released() or dragBroken(), not both.
 */
#include "window/widgets/lcd_screen.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "window/widget_text.h"

namespace tarnic {

LcdScreen::LcdScreen(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::NoFrame);
  setAutoFillBackground(false);
  // Without tracking, Qt sends moves only while a button is down, and hovered() would stay silent
  // the rest of the time.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  save_ = new QAction(qtr("window", "保存为PNG图片…"), this);
  save_->setObjectName("saveScreenPng");
  addAction(save_);
  connect(save_, &QAction::triggered, this, &LcdScreen::saveRequested);
}

void LcdScreen::setScreen(const Tgd* screen) {
  screen_ = screen;
  update();
}

void LcdScreen::setZoom(double zoom) {
  // Zero, negative and NaN zooms fall back to 1, which keeps the divisions in modulePoint()
  // defined.
  zoom_ = zoom > 0 ? zoom : 1;
  fitToScreen();
}

void LcdScreen::fitToScreen() {
  if (screen_) resize(int(std::lround(screen_->width() * zoom_)), int(std::lround(screen_->height() * zoom_)));
  update();
}

void LcdScreen::setMarks(Marks marks) {
  if (marks == marks_) return;
  marks_ = std::move(marks);
  update();
}

QPoint LcdScreen::modulePoint(QPointF at) const {
  // Floor, not truncation: at zoom 2 a point at -1 gives -0.5 and so pixel -1, where truncation
  // would give pixel 0. Points outside the screen are not clamped.
  return {int(std::floor(at.x() / zoom_)), int(std::floor(at.y() / zoom_))};
}

QRect LcdScreen::widgetRect(const PixelBox& box) const {
  const int left = int(std::lround(box.left * zoom_)), top = int(std::lround(box.top * zoom_));
  // Each edge is rounded by itself, so boxes that share an edge meet without a gap. QRect's second
  // corner is inclusive, hence the -1: at zoom 1.5, left 1 and right 3 become 2 and 5, covering
  // columns 2 to 4.
  return QRect(QPoint(left, top),
               QPoint(int(std::lround(box.right * zoom_)) - 1, int(std::lround(box.bottom * zoom_)) - 1));
}

QPoint LcdScreen::widgetPoint(QPoint modulePixel) const {
  // The added half aims at the pixel's centre: at zoom 4, pixel 3 spans 12 to 15 and gives 14.
  return {int(std::floor((modulePixel.x() + 0.5) * zoom_)), int(std::floor((modulePixel.y() + 0.5) * zoom_))};
}

void LcdScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  if (!screen_) return;
  // The simulator's pixels as they stand, without a copy: painting happens between
  // drawings, never during one.
  const QImage image(reinterpret_cast<const uchar*>(screen_->screen().data()), screen_->width(), screen_->height(),
                     screen_->width() * 4, QImage::Format_RGB32);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (zoom_ == 1) {
    p.drawImage(0, 0, image);
  } else {
    p.drawImage(QRectF(0, 0, screen_->width() * zoom_, screen_->height() * zoom_), image);
  }
  // The marks: a dashed frame just outside the selected item, so that its own pixels stay
  // in view, hollow handles, and the guides across the whole screen.
  if (marks_.selection && !marks_.selection->empty()) {
    const QRect frame = widgetRect(*marks_.selection).adjusted(-1, -1, 1, 1);
    p.setPen(QPen(QColor(255, 255, 255), 1, Qt::SolidLine));
    p.drawRect(frame);
    // The dashes go over the solid white line, so their gaps show white and the frame stands out
    // on dark and blue images alike.
    p.setPen(QPen(QColor(0, 120, 215), 1, Qt::DashLine));
    p.drawRect(frame);
  }
  for (const QPoint& h : marks_.handles) {
    const QPoint c = widgetPoint(h);
    const QRect square(c.x() - 3, c.y() - 3, 7, 7);
    p.setPen(QPen(QColor(0, 120, 215), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(square);
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(square.adjusted(1, 1, -1, -1));
  }
  p.setPen(QPen(QColor(255, 0, 255), 1, Qt::DashLine));
  for (int x : marks_.guideXs) {
    const int wx = int(std::lround(x * zoom_));
    p.drawLine(wx, 0, wx, height());
  }
  for (int y : marks_.guideYs) {
    const int wy = int(std::lround(y * zoom_));
    p.drawLine(0, wy, width(), wy);
  }
}

// Tab and Shift+Tab walk the page's items, the arrows move the selected one and Escape lets it
// go, while the screen has the focus: taken here before the focus chain takes Tab.
bool LcdScreen::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int k = key->key();
    if (k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Escape || (k >= Qt::Key_Left && k <= Qt::Key_Down)) {
      emit keyPressed(k, key->modifiers());
      return true;
    }
  }
  return QFrame::event(event);
}

void LcdScreen::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (event->button() != Qt::LeftButton) return;
  // Set before the signal: if a slot opens a message box, focusOutEvent() already sees the drag
  // and breaks it off.
  pressed_ = true;
  emit pressed(modulePoint(event->position()), event->modifiers());
}

void LcdScreen::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = modulePoint(event->position());
  emit hovered(at);
  if (pressed_ && (event->buttons() & Qt::LeftButton)) emit dragged(at, event->modifiers());
}

void LcdScreen::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  emit released(modulePoint(event->position()), event->modifiers());
}

void LcdScreen::mouseDoubleClickEvent(QMouseEvent* event) {
  // pressed_ is not set here, so the release that follows the double click emits nothing.
  if (event->button() == Qt::LeftButton) emit doubleClicked(modulePoint(event->position()));
}

void LcdScreen::leaveEvent(QEvent*) { emit mouseLeft(); }

void LcdScreen::focusOutEvent(QFocusEvent* event) {
  QFrame::focusOutEvent(event);
  if (pressed_) {
    pressed_ = false;
    emit dragBroken();
  }
}

void LcdScreen::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier) || event->angleDelta().y() == 0) {
    // An ignored event goes on to the parent widget, which can scroll by it.
    event->ignore();
    return;
  }
  emit zoomStepped(event->angleDelta().y() > 0 ? 1 : -1);
  event->accept();
}

void LcdScreen::contextMenuEvent(QContextMenuEvent* event) {
  emit contextMenuWanted(modulePoint(event->pos()), event->globalPos());
}

}  // namespace tarnic
