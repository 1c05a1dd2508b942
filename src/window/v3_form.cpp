/*
 * Builds the V3 window on the shared base: the constructor names the edition, buildForm() creates
 * the tabs and stores what their builders return in members inherited from the base, and setUp()
 * then receives the port list.
 */
#include "window/v3_form.h"

#include "window/form_builder.h"

namespace tarnic {

V3Form::V3Form(std::filesystem::path workspaceRoot, MessagePresenter& presenter, PortSource systemPorts,
               std::unique_ptr<SerialLink> link, QWidget* parent)
    : MainWindowBase(std::move(workspaceRoot), presenter, Edition::V3, std::move(link), parent) {
  buildForm();
  setUp(systemPorts);
}

void V3Form::buildForm() {
  setWindowTitle(form::formText(TR_NOOP("form", "Tarnic V3.0 B1229(仅应用于V3.0以上版本的串口屏)")));
  resize(1253, 771);
  // Nothing is ever written to it.
  makeStatusBar();
  makePageControl();
  console_ = buildConsoleTab(addTab("TabSheet1", TR_NOOP("form", "串口命令")), profile());
  // The image list is dereferenced here, so it must exist before this tab is built.
  fonts_ = buildFontsTab(addTab("TabSheet2", TR_NOOP("form", "字体点阵")), *imageList1_, profile());
  pictures_ = buildPicturesTab(addTab("TabSheet3", TR_NOOP("form", "图形处理")), profile());
  settings_ = buildHelpTab(addTab("TabSheet4", TR_NOOP("form", "帮助与说明")));
}

}  // namespace tarnic
