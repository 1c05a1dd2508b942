#pragma once
// lcd: the simulated screen, shown 1:1 and painted from the simulator's own image, so that
// it survives tab switches, resizes and anything drawn over it. Its context menu saves that
// image as a PNG file.

#include <QAction>
#include <QFrame>

namespace tarnic {

class Tgd;

class LcdScreen : public QFrame {
  Q_OBJECT

 public:
  explicit LcdScreen(QWidget* parent = nullptr);

  // The screen to paint; it must outlive this widget or be replaced first.
  void setScreen(const Tgd* screen);
  QAction* saveAction() const { return save_; }

 signals:
  void saveRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Tgd* screen_ = nullptr;
  QAction* save_;
};

}  // namespace tarnic
