#pragma once
// Tab 3 "字体点阵": the font slots, the font editor, the previews and the font jobs.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "window/edition.h"

namespace tarnic {

class ButtonGroup;
class ImageList;
class StringGrid;

// The V3 edition has no slot buttons (its grid is shown and chosen from), no full-font
// buttons and no small-font buttons: those are nullptr or empty there.
struct FontsTab {
  ButtonGroup* buttonGroup1;
  StringGrid* sg2;
  QComboBox* zt;
  QLabel* showfont;
  QLineEdit* zh;
  QLineEdit* zw;
  QComboBox* cb1;
  QRadioButton* rb1;
  QRadioButton* rb2;
  QLineEdit* xp;
  QLineEdit* yp;
  QPlainTextEdit* memo3;
  QPushButton* button3;
  QPushButton* button4;
  QLabel* image1;
  QLineEdit* edit2;
  QPushButton* run;
  QPushButton* button2;
  QPushButton* draw;
  QPushButton* button10;
  QLabel* jobProgress;  // "n / total" of the running job
  QPlainTextEdit* memo2;
  QPushButton* button18;
  // bgb12, bgb16, bgb24, bgb32, bgb48, bgbk16, bgbk24, bgbk32
  std::vector<QPushButton*> fullFontButtons;
  QPushButton* button5;
  QPushButton* button6;
  QLabel* image2;
  QPushButton* button8;
  QPushButton* button9;
  QPushButton* button12;
  QPushButton* button23;
};

FontsTab buildFontsTab(QWidget* page, const ImageList& images, Edition edition);

// The editor's fields that only an opened slot enables.
std::vector<QWidget*> fontEditorFields(const FontsTab& t);

}  // namespace tarnic
