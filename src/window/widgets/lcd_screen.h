#pragma once
// lcd: the simulated screen, painted from the simulator's own image, so that it survives tab
// switches, resizes and anything drawn over it; shown at a zoom, pixel for pixel (nearest
// neighbour). Over the image, never into it, it draws what the designer marks: the selected
// item's frame and handles, and the guide lines of a snap. It tells where the mouse acts in
// the module's pixels. Its context menu saves the image as a PNG file.

#include <QAction>
#include <QFrame>
#include <optional>
#include <vector>

#include "designer/gd.h"

namespace tarnic {

class LcdScreen : public QFrame {
  Q_OBJECT

 public:
  explicit LcdScreen(QWidget* parent = nullptr);

  // The screen to paint; it must outlive this widget or be replaced first.
  void setScreen(const Tgd* screen);
  QAction* saveAction() const { return save_; }

  // Screen pixels per module pixel; the widget takes the screen's size times it.
  void setZoom(double zoom);
  double zoom() const { return zoom_; }
  // Follows the screen's size at the zoom.
  void fitToScreen();

  // What the designer marks over the image, in module pixels.
  struct Marks {
    std::optional<PixelBox> selection;
    std::vector<QPoint> handles;
    std::vector<int> guideXs, guideYs;
    bool operator==(const Marks&) const = default;
  };
  void setMarks(Marks marks);
  const Marks& marks() const { return marks_; }

  // The module pixel under a point of the widget, and the widget's rectangle of a box.
  QPoint modulePoint(QPointF at) const;
  QRect widgetRect(const PixelBox& box) const;
  QPoint widgetPoint(QPoint modulePixel) const;
  // How near, in screen pixels, the mouse must be to take a handle.
  static constexpr int kHandleReach = 5;

 signals:
  void saveRequested();
  // The mouse, in module pixels; `at` is the pixel under it.
  void pressed(QPoint at, Qt::KeyboardModifiers modifiers);
  void dragged(QPoint at, Qt::KeyboardModifiers modifiers);
  void released(QPoint at, Qt::KeyboardModifiers modifiers);
  void doubleClicked(QPoint at);
  void hovered(QPoint at);
  void mouseLeft();
  // Ctrl and the wheel: one step in (+1) or out (-1).
  void zoomStepped(int step);
  void keyPressed(int key, Qt::KeyboardModifiers modifiers);
  void contextMenuWanted(QPoint at, QPoint globalPos);
  // The button was still down when the screen lost the mouse or the focus (a message box).
  void dragBroken();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  const Tgd* screen_ = nullptr;
  QAction* save_;
  double zoom_ = 1;
  Marks marks_;
  bool pressed_ = false;
};

}  // namespace tarnic
