#pragma once
// Tab 4 "图形处理": picture conversion.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "window/edition.h"

namespace tarnic {

struct PicturesTab {
  QLabel* image3;
  QPlainTextEdit* picmemo;
  QLineEdit* edit3;
  QPushButton* button14;
  QPushButton* button15;
};

PicturesTab buildPicturesTab(QWidget* page, Edition edition);

}  // namespace tarnic
