#include "window/widgets/button_group.h"

#include "window/widgets/image_list.h"

#include <QApplication>
#include <QMouseEvent>
#include <utility>

namespace tarnic {

ButtonGroup::ButtonGroup(Flow flow, int buttonWidth, bool reorderable, const ImageList& images, QWidget* parent)
    : QListWidget(parent), images_(images), reorderable_(reorderable) {
  setIconSize({16, 16});
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::NoFocus);
  setUniformItemSizes(true);
  if (flow == Flow::Row) {
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setGridSize({buttonWidth, 26});
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  // Items drawn as buttons: a raised face with a frame.
  setStyleSheet(
      "QListWidget { background: palette(window); border: none; }"
      "QListWidget::item { background: palette(button); border: 1px solid palette(mid); border-radius: 2px;"
      " margin: 1px; padding: 2px 0px; }"
      "QListWidget::item:hover { background: palette(light); }");
  // However a button leaves the list, the mark must not point at it any more: one by one, or
  // all at once (clear() resets the model, telling of no rows removed).
  connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int first, int last) {
    const int marked = itemIndex();
    if (marked >= first && marked <= last) marked_ = nullptr;
  });
  connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] { marked_ = nullptr; });
}

// A press and release on one button is a click; a press, a move and a release elsewhere
// moves the pressed button to where it was released.
void ButtonGroup::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton ? itemAt(event->position().toPoint()) : nullptr;
  pressedAt_ = event->position().toPoint();
  dragging_ = false;
}

void ButtonGroup::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_ || !reorderable_) return;
  if ((event->position().toPoint() - pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
    dragging_ = true;
    setCursor(Qt::ClosedHandCursor);
  }
}

void ButtonGroup::mouseReleaseEvent(QMouseEvent* event) {
  QListWidgetItem* pressed = std::exchange(pressed_, nullptr);
  unsetCursor();
  if (!pressed) return;
  QListWidgetItem* target = itemAt(event->position().toPoint());
  if (!std::exchange(dragging_, false)) {
    if (target == pressed) emit buttonClicked(row(pressed));
    return;
  }
  const int to = target ? row(target) : count() - 1;  // below the last button: to the end
  const int from = row(pressed);
  if (to == from) return;
  const bool wasMarked = pressed == marked_;
  QListWidgetItem* moved = takeItem(from);
  insertItem(to, moved);
  if (wasMarked) marked_ = moved;  // the mark goes with the button
  emit buttonMoved(from, to);
}

void ButtonGroup::addButton(const QString& caption, const QString& toolTip) {
  auto* item = new QListWidgetItem(caption, this);
  item->setToolTip(toolTip);
  item->setSizeHint({gridSize().isValid() ? gridSize().width() - 2 : 0, 24});
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
}

void ButtonGroup::removeButton(int index) {
  QListWidgetItem* item = takeItem(index);
  if (item == marked_) marked_ = nullptr;
  delete item;
}

void ButtonGroup::clearButtons() { clear(); }

QString ButtonGroup::caption(int index) const {
  const QListWidgetItem* it = item(index);
  return it ? it->text() : QString();
}

void ButtonGroup::setCaption(int index, const QString& caption) {
  if (QListWidgetItem* it = item(index)) it->setText(caption);
}

int ButtonGroup::itemIndex() const { return marked_ ? row(marked_) : -1; }

void ButtonGroup::setItemIndex(int index) {
  if (marked_) marked_->setIcon(QIcon());
  marked_ = item(index);
  if (marked_) marked_->setIcon(images_.icon(ImageList::kSelectionMark));
}

}  // namespace tarnic
