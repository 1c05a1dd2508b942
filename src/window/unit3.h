#pragma once
// TForm3, the main window of tarnic: five tabs, the page designer and the memory allocation
// on top of what both editions share.

#include "serial/tcomm.h"
#include "window/main_window_base.h"
#include "window/tab_designer.h"

namespace tarnic {

class PageDesignerController;

class TForm3 : public MainWindowBase {
  Q_OBJECT

 public:
  // `presenter` shows every message of the window and must outlive it.
  // `systemPorts` lists the serial ports that the system knows of, and `link` stands in for
  // the serial port (tests give their own of each).
  TForm3(std::filesystem::path workspaceRoot, MessagePresenter& presenter, PortSource systemPorts = systemSerialPorts,
         std::unique_ptr<SerialLink> link = nullptr, QWidget* parent = nullptr);

  PageDesignerController& pageDesigner() { return *pageDesigner_; }

 private:
  void buildForm();

  DesignerTab designer_{};
  PageDesignerController* pageDesigner_ = nullptr;
};

}  // namespace tarnic
