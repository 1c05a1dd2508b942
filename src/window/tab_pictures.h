#pragma once
// Tab 4 "图形处理": picture conversion.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "window/edition_profile.h"

namespace tarnic {

struct PicturesTab {
  QLabel* picture;           // Image3
  QPlainTextEdit* log;       // picmemo
  QLineEdit* pictureNumber;  // Edit3
  QPushButton* convertOne;   // Button14 "图片处理"
  QPushButton* produceAll;   // Button15 "生产全部图片的数据"
};

PicturesTab buildPicturesTab(QWidget* page, const EditionProfile& profile);

}  // namespace tarnic
