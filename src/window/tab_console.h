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

#include "window/edition_profile.h"

namespace tarnic {

class StringGrid;

struct ConsoleTab {
  QComboBox* portChooser;   // cbcomm
  QComboBox* baudRate;      // btl
  QLineEdit* receiveDelay;  // ysz; nullptr without "延时:(ms)"
  QPushButton* portToggle;  // Button1 "打开串口"
  // The upload buttons of "数据上传" in the order of kUploadCommands, each with its check
  // box; nullptr where an edition has none (the V3 edition has six buttons and no boxes).
  std::vector<QPushButton*> uploadButtons;
  std::vector<QCheckBox*> uploadChecks;
  QLabel* uploadProgressText;    // Label13
  QProgressBar* uploadProgress;  // pb1
  QPushButton* uploadAll;        // Button22
  // "只传改动" below it, where the uploads have check boxes: only what the module lacks goes.
  QCheckBox* changedOnly = nullptr;
  QCheckBox* eraseBlank = nullptr;
  StringGrid* pageList;            // sg1
  QPlainTextEdit* receiveLog;      // rxmemo
  QPlainTextEdit* sendArea;        // gscript
  QLabel* pageNumber;              // Label3
  QLineEdit* pageDescription;      // Edit1
  QPushButton* storePage;          // Button7 "存入列表"
  QPushButton* enterDesigner;      // Button21 "进入模拟界面设计"; nullptr without the designer
  QPushButton* sendLines;          // Bsend "发送指令"
  QPushButton* sendWhole;          // bsend2 "整体发送"
  QPushButton* uploadLog;          // UploadLog "上传记录": every upload's plan, warnings and summary
  QPushButton* exportC = nullptr;  // ExportC "导出C代码"; nullptr without the designer
  QWidget* page;                   // the tab itself, in the window's tab widget
};

ConsoleTab buildConsoleTab(QWidget* page, const EditionProfile& profile);

}  // namespace tarnic
