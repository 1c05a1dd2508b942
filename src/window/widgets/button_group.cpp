#include "window/widgets/button_group.h"

#include "window/widgets/image_list.h"

namespace tarnic {

ButtonGroup::ButtonGroup(Flow flow, int buttonWidth, bool reorderable, const ImageList& images, QWidget* parent)
    : QListWidget(parent), images_(images) {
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
  if (reorderable) {
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
  }
  // Items drawn as buttons: a raised face with a frame.
  setStyleSheet(
      "QListWidget { background: palette(window); border: none; }"
      "QListWidget::item { background: palette(button); border: 1px solid palette(mid); border-radius: 2px;"
      " margin: 1px; padding: 2px; }"
      "QListWidget::item:hover { background: palette(light); }");
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { emit buttonClicked(row(item)); });
}

void ButtonGroup::addButton(const QString& caption) {
  auto* item = new QListWidgetItem(caption, this);
  item->setSizeHint({gridSize().isValid() ? gridSize().width() - 2 : 0, 24});
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
}

void ButtonGroup::removeButton(int index) {
  QListWidgetItem* item = takeItem(index);
  if (item == marked_) marked_ = nullptr;
  delete item;
}

void ButtonGroup::clearButtons() {
  marked_ = nullptr;
  clear();
}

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
