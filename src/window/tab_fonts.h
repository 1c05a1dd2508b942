#pragma once
// Tab 3 "字体点阵": the font slots, the font editor, the previews and the font jobs.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "window/edition_profile.h"

namespace tarnic {

class ButtonGroup;
class ImageList;
class StringGrid;

// Without slot buttons (the grid is shown and chosen from), full fonts or small-font buttons,
// those fields are nullptr or empty.
struct FontsTab {
  ButtonGroup* slotButtons;  // ButtonGroup1
  StringGrid* slotGrid;      // sg2
  // The editor of one slot.
  QComboBox* faceChooser;      // zt
  QLabel* faceSample;          // showfont
  QLineEdit* fontHeight;       // zh
  QLineEdit* fontWidth;        // zw
  QComboBox* dotSize;          // cb1
  QRadioButton* fixedWidth;    // rb1 "汉字"
  QRadioButton* proportional;  // rb2 "英文字母"
  QLineEdit* xOffset;          // xp
  QLineEdit* yOffset;          // yp
  QPlainTextEdit* characters;  // Memo3
  QPushButton* cancelSlot;     // Button3 "取消"
  QPushButton* storeSlot;      // Button4 "设置"
  // The test render.
  QLabel* workBitmapView;     // Image1
  QLineEdit* testText;        // Edit2
  QPushButton* render;        // run "RUN", hidden
  QPushButton* testPosition;  // Button2 "测试位置"
  QPushButton* drawPreview;   // draw, hidden
  // The jobs.
  QPushButton* produceExtracted;  // Button10 "生产所有抽取式汉字数据"
  QLabel* jobProgress;            // "n / total" of the running job
  QPlainTextEdit* widthLog;       // Memo2 "当前字宽"
  QPushButton* produceAscii;      // Button18 "生产8X16 ASC 点阵"
  // bgb12, bgb16, bgb24, bgb32, bgb48, bgbk16, bgbk24, bgbk32
  std::vector<QPushButton*> fullFontButtons;
  // The whole image from the workspace's sources (full edition).
  QPushButton* buildAll = nullptr;     // BuildAll "生产全部数据"
  QLabel* buildProgress = nullptr;     // regions done / all, and the current region's count
  QPlainTextEdit* buildLog = nullptr;  // one line per region
  // The nudges of the test render's offsets, round the large preview.
  QPushButton* nudgeUp;           // Button5 "上"
  QPushButton* nudgeDown;         // Button6 "下"
  QLabel* preview;                // Image2
  QPushButton* nudgeLeft;         // Button8 "左"
  QPushButton* nudgeRight;        // Button9 "右"
  QPushButton* startSmallFont12;  // Button12 "开始设置12点阵数据"
  QPushButton* startSmallFont16;  // Button23 "开始设置16点阵数据"
  // "收集页面字符": the characters the pages draw at the open slot's size that it lacks; only
  // where the window draws pages.
  QPushButton* collectPageCharacters = nullptr;
};

FontsTab buildFontsTab(QWidget* page, const ImageList& images, const EditionProfile& profile);

// The editor's fields that only an opened slot enables.
std::vector<QWidget*> fontEditorFields(const FontsTab& t);

}  // namespace tarnic
