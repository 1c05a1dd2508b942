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

#include "window/edition.h"

namespace tarnic {

class StringGrid;

struct ConsoleTab {
  QComboBox* cbcomm;
  QComboBox* btl;
  QLineEdit* ysz;  // V3: none
  QPushButton* button1;
  // The upload buttons of "数据上传" in the order of kUploadCommands, each with its check
  // box; nullptr where an edition has none (the V3 edition has six buttons and no boxes).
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
  QPushButton* button21;  // V3: none
  QPushButton* bsend;
  QPushButton* bsend2;
};

ConsoleTab buildConsoleTab(QWidget* page, Edition edition);

}  // namespace tarnic
