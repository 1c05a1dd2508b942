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
  QLineEdit* edit4;
  QPushButton* button17;
  QLineEdit* edit5;
  QLabel* hexcolor;
  QFrame* pcolor;
  QPushButton* button16;
  QComboBox* sPIC;
  // mHZ24, mHZ32, mHZ48, gbk16, gbk24, gbk32: the full fonts in flash order.
  std::array<QCheckBox*, kFullFonts> fullFonts;
  QPushButton* saveMEMtype;
  QLabel* tlong;
};

SettingsTab buildSettingsTab(QWidget* page);
// The V3 edition's "帮助与说明": the colour calculator alone; the allocation's controls are
// nullptr.
SettingsTab buildHelpTab(QWidget* page);

}  // namespace tarnic
