#pragma once
// A group of buttons of which one at a time is marked with the selection icon
// (ButtonGroup1, cmdlist). Buttons either fill the width one below the other or stand in
// a row at a fixed width; the one below the other may be reordered by dragging a button
// onto another's place.

#include <QListWidget>

class QMouseEvent;

namespace tarnic {

class ImageList;

class ButtonGroup : public QListWidget {
  Q_OBJECT

 public:
  enum class Flow { FullWidthColumn, Row };
  ButtonGroup(Flow flow, int buttonWidth, bool reorderable, const ImageList& images, QWidget* parent = nullptr);

  void addButton(const QString& caption, const QString& toolTip = {});
  void removeButton(int index);
  void clearButtons();
  int buttonCount() const { return count(); }
  QString caption(int index) const;
  void setCaption(int index, const QString& caption);

  // The marked button, or -1. Marking follows a button when it is dragged elsewhere.
  int itemIndex() const;
  void setItemIndex(int index);

 signals:
  void buttonClicked(int index);
  // A button was dragged from `from` to `to`; the others moved up or down one place.
  void buttonMoved(int from, int to);

 private:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

  const ImageList& images_;
  const bool reorderable_;
  QListWidgetItem* marked_ = nullptr;
  QListWidgetItem* pressed_ = nullptr;
  QPoint pressedAt_;
  bool dragging_ = false;
};

}  // namespace tarnic
