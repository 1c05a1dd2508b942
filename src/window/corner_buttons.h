#pragma once
// The small buttons at the right of the window's tabs (the workspace and the language), in
// one row.

#include <QHBoxLayout>
#include <QTabWidget>

namespace tarnic {

inline QHBoxLayout& cornerButtons(QTabWidget& tabs) {
  QWidget* corner = tabs.cornerWidget(Qt::TopRightCorner);
  if (!corner) {
    corner = new QWidget(&tabs);
    corner->setObjectName("CornerButtons");
    auto* row = new QHBoxLayout(corner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    tabs.setCornerWidget(corner, Qt::TopRightCorner);
  }
  return *static_cast<QHBoxLayout*>(corner->layout());
}

}  // namespace tarnic
