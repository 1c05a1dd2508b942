#include "window/widgets/image_list.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tarnic {
namespace {

// A small right-pointing arrow in dark blue, drawn here so that no image file is needed.
QIcon selectionMark() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath arrow;
  arrow.moveTo(4, 3);
  arrow.lineTo(12, 8);
  arrow.lineTo(4, 13);
  arrow.closeSubpath();
  p.fillPath(arrow, QColor(0, 70, 160));
  return QIcon(pixmap);
}

}  // namespace

ImageList::ImageList(QObject* parent) : QObject(parent) {
  setObjectName("ImageList1");
  icons_.push_back(selectionMark());
}

QIcon ImageList::icon(int index) const {
  return index >= 0 && index < count() ? icons_[static_cast<size_t>(index)] : QIcon();
}

}  // namespace tarnic
