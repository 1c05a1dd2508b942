#include "window/unit3.h"

#include <QTabWidget>

#include "window/error_handler.h"
#include "window/form_builder.h"
#include "window/glyph_check.h"
#include "window/job_runner.h"
#include "window/memory_settings.h"
#include "window/page_designer_controller.h"

namespace tarnic {

TForm3::TForm3(std::filesystem::path workspaceRoot, MessagePresenter& presenter, PortSource systemPorts,
               std::unique_ptr<SerialLink> link, QWidget* parent)
    : MainWindowBase(std::move(workspaceRoot), presenter, Edition::Full, std::move(link), parent) {
  buildForm();
  setUp(systemPorts);
  // The command object and its simulated screen read the font layout from the loaded image.
  pageDesigner_ = new PageDesignerController(workspace_.flash(), designer_, console_, *pageControl(), presenter_,
                                             workspace_.root() / "pic", this);
  // "同步到模块" sends as "整体发送" does, while the port is open and free.
  pageDesigner_->liveSync().setSender([this](const std::string& script) { console().sendScript(script); },
                                      [this] { return workspace_.link().linkOpen && !uploads().lineBusy(); });
  connectGlyphChecks(workspace_, pageDesigner_->designer().screen(), fontEditor(), uploads(), presenter_);
  // The page on the simulated screen and its missing glyphs follow every font job and upload.
  connect(&jobs(), &JobRunner::ended, pageDesigner_, &PageDesignerController::drawAgain);
  connect(&uploads(), &UploadController::ended, pageDesigner_, &PageDesignerController::drawAgain);
}

void TForm3::buildForm() {
  setWindowTitle(
      form::formText(TR_NOOP("form", "Tarnic V4.2 B1020(GBK需应用于V4.0以上版本的串口屏,最大支持8M存储器)")));
  // The form's size; the status line that says how work ended takes the foot of it.
  resize(1004, 699);
  makeStatusBar();
  makePageControl();
  console_ = buildConsoleTab(addTab("TabSheet1", TR_NOOP("form", "串口命令")), profile());
  designer_ = buildDesignerTab(addTab("TabSheet5", TR_NOOP("form", "界面设计")), *imageList1_);
  fonts_ = buildFontsTab(addTab("TabSheet2", TR_NOOP("form", "字体点阵")), *imageList1_, profile());
  pictures_ = buildPicturesTab(addTab("TabSheet3", TR_NOOP("form", "图形处理")), profile());
  settings_ = buildSettingsTab(addTab("TabSheet4", TR_NOOP("form", "系统设置")));
}

}  // namespace tarnic
