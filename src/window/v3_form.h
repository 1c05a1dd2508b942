#pragma once
// The window of tarnic-v3, for modules with the V3 firmware: four tabs ("串口命令",
// "字体点阵", "图形处理", "帮助与说明") and a status bar, without the page designer, the full
// fonts, the configuration upload and the memory allocation.

#include "serial/tcomm.h"
#include "window/main_window_base.h"

class QStatusBar;

namespace tarnic {

class V3Form : public MainWindowBase {
  Q_OBJECT

 public:
  // `presenter` shows every message of the window and must outlive it.
  // `systemPorts` lists the serial ports that the system knows of, and `link` stands in for
  // the serial port (tests give their own of each).
  V3Form(std::filesystem::path workspaceRoot, MessagePresenter& presenter, PortSource systemPorts = systemSerialPorts,
         std::unique_ptr<SerialLink> link = nullptr, QWidget* parent = nullptr);

 private:
  void buildForm();
};

}  // namespace tarnic
