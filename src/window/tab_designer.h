#pragma once
// Tab 2 "界面设计": the command catalogue, the command list, the editor of one command and
// the simulated screen.

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tarnic {

class ButtonGroup;
class CategoryButtons;
class ImageList;
class LcdScreen;
class ValueListEditor;

struct DesignerTab {
  CategoryButtons* categoryButtons2;
  ButtonGroup* cmdlist;
  ValueListEditor* ve;
  QComboBox* fbl;
  QPushButton* button11;
  QPushButton* button20;
  QPushButton* button19;
  QPushButton* button13;
  QLineEdit* cmdedit;
  QPlainTextEdit* cmdms;
  QFrame* panel12;
  QPlainTextEdit* memo6;
  LcdScreen* lcd;
};

DesignerTab buildDesignerTab(QWidget* page, const ImageList& images);

}  // namespace tarnic
