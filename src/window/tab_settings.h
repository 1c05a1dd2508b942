#pragma once
// Tab 5 "系统设置": the colour calculator and the memory allocation settings.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "flash/memory_allocation.h"

namespace tarnic {

struct SettingsTab {
  // The colour calculator.
  QLineEdit* hexColour;        // Edit4
  QPushButton* pickColour;     // Button17 "颜色"
  QLineEdit* gpuColour;        // Edit5
  QLabel* gpuColourHex;        // hexcolor
  QFrame* pickedColour;        // pcolor
  QPushButton* convertColour;  // Button16 "转换"
  // The memory allocation.
  QComboBox* pictureSize;  // sPIC
  // mHZ24, mHZ32, mHZ48, gbk16, gbk24, gbk32: the full fonts in flash order.
  std::array<QCheckBox*, kFullFonts> fullFonts;
  QPushButton* storeAllocation;  // saveMEMtype "计算长度且存储"
  QLabel* totalLength;           // tlong
};

SettingsTab buildSettingsTab(QWidget* page);
// The V3 edition's "帮助与说明": the colour calculator alone; the allocation's controls are
// nullptr.
SettingsTab buildHelpTab(QWidget* page);

}  // namespace tarnic
