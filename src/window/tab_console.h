#pragma once
// Tab 1 "串口命令": port, uploads, page list, receive log and send area.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <vector>

namespace tarnic {

class StringGrid;

struct ConsoleTab {
  QComboBox* cbcomm;
  QComboBox* btl;
  QLineEdit* ysz;
  QPushButton* button1;
  // The 13 upload buttons of "数据上传" top to bottom, each with its check box.
  std::vector<QPushButton*> uploadButtons;
  std::vector<QCheckBox*> uploadChecks;
  QLabel* label13;
  QProgressBar* pb1;
  QPushButton* button22;
  StringGrid* sg1;
  QPlainTextEdit* rxmemo;
  QPlainTextEdit* gscript;
  QLabel* label3;
  QLineEdit* edit1;
  QPushButton* button7;
  QPushButton* button21;
  QPushButton* bsend;
  QPushButton* bsend2;
};

ConsoleTab buildConsoleTab(QWidget* page);

}  // namespace tarnic
