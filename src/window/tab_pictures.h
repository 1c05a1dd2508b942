#pragma once
// Tab 4 "图形处理": picture conversion, and under the picture the same picture as the module
// will show it, with the way its colours are reduced.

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
  QLabel* moduleView;        // the picture in the module's colours
  QLabel* reduction;         // "模块显示（…）：" the reduction in use and the PSNR
};

PicturesTab buildPicturesTab(QWidget* page, const EditionProfile& profile);

}  // namespace tarnic
