#pragma once
// Tab 2 "界面设计": the command catalogue, the command list, the editor of one command and
// the simulated screen.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tarnic {

class ButtonGroup;
class CategoryButtons;
class ImageList;
class LcdScreen;
class ValueListEditor;

struct DesignerTab {
  CategoryButtons* commandCatalogue;  // CategoryButtons2
  ButtonGroup* commandList;           // cmdlist
  ValueListEditor* parameters;        // ve
  QComboBox* resolution;              // fbl
  QPushButton* importScript;          // Button11 "导入命令", hidden
  QPushButton* refreshCommand;        // Button20 "刷新", hidden
  QPushButton* drawCommands;          // Button19 "执行命令"
  QPushButton* endDesign;             // Button13 "结束设计"
  QLineEdit* commandText;             // cmdedit
  QPlainTextEdit* syntaxHelp;         // cmdms
  QFrame* screenPanel;                // Panel12
  QPlainTextEdit* trace;              // Memo6, never shown
  LcdScreen* screen;                  // lcd
  QComboBox* zoom;                    // the screen's zoom: 1× … 4× and fit
  QCheckBox* syncToModule;            // "同步到模块"
  QLabel* readout;                    // the selection's place and the pixel under the mouse
  QListWidget* parameterHelp;         // the palette or the pictures, for the parameter's value
  QWidget* page;                      // the tab itself, in the window's tab widget
};

DesignerTab buildDesignerTab(QWidget* page, const ImageList& images);

}  // namespace tarnic
