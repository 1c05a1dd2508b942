/*
 * Sets up and tears down the main window in two phases. The constructor makes what needs no tabs:
 * the look, the serial link and the colour dialog. An edition then builds its page control and
 * tabs, after which setUp creates the controllers, null until then, joins them through one gate
 * and one job runner, and runs the start-up steps. Closing can be refused while a page has
 * unstored edits. The destructor stops a running job before the workspace it writes to is
 * destroyed.
 */
#include "window/main_window_base.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QStatusBar>
#include <QTabWidget>

#include "serial/tcomm.h"
#include "text/errors.h"
#include "window/build_controller.h"
#include "window/colour_calculator.h"
#include "window/error_handler.h"
#include "window/firmware_export.h"
#include "window/form_builder.h"
#include "window/job_runner.h"
#include "window/picture_controller.h"
#include "window/remembered_settings.h"
#include "window/settings_controller.h"
#include "window/status_line.h"
#include "window/widget_text.h"
#include "window/widgets/button_group.h"
#include "window/widgets/colour_chooser.h"
#include "window/widgets/image_list.h"
#include "window/widgets/string_grid.h"
#include "window/window_language.h"
#include "window/work_gate.h"
#include "window/workspace_choice.h"
#include "window/workspace_menu.h"
#include "window/workspace_session.h"

namespace tarnic {
MainWindowBase::MainWindowBase(std::filesystem::path workspaceRoot, MessagePresenter& presenter, Edition edition,
                               std::unique_ptr<SerialLink> link, QWidget* parent)
    : QMainWindow(parent),
      workspace_(std::move(workspaceRoot)),
      presenter_(presenter),
      profile_(editionProfile(edition)) {
  setObjectName("TForm3");
  QFont font("Tahoma");
  // Pixels rather than points, so the text keeps its size whatever the point density of the
  // screen.
  font.setPixelSize(11);
  setFont(font);
  // Group box captions sit on the frame's top line, as on the form.
  setStyleSheet(
      "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
      "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 7px; padding: 0 2px; }");
  move(0, 0);
  imageList1_ = new ImageList(this);
  givenLink_ = std::move(link);
  // comm1_ only points. A given link is owned by givenLink_ and dies with the members; a TComm is
  // a child of the window and dies later, with the other children.
  comm1_ = givenLink_ ? givenLink_.get() : new TComm(this);
  colorDialog1_ = new ColorDialogChooser(this);
  colourChooser_ = colorDialog1_;
}

MainWindowBase::~MainWindowBase() {
  // The tab widgets are children of the window and are deleted only by the base destructor, so
  // their values can still be read here.
  saveRememberedSettings(*this, console_);
  // A job still running writes into the workspace, which goes before the window's children.
  if (jobs_) jobs_->abandon();
  finishWorkspace(workspace_, presenter_);
  // The link goes before the controllers that it calls back.
  comm1_->onReceived = nullptr;
  comm1_->onLost = nullptr;
}

void MainWindowBase::setColourChooser(ColourChooser* chooser) {
  colourChooser_ = chooser ? chooser : colorDialog1_;
  // Before setUp there is no settings controller; the choice is kept in colourChooser_ and handed
  // over when setUp makes one.
  if (settings1_) settings1_->setColourChooser(*colourChooser_);
}

// Comes before addTab and setUp, which both use pageControl1_ without testing it.
QTabWidget* MainWindowBase::makePageControl() {
  pageControl1_ = form::placed(new QTabWidget(this), "PageControl1");
  setCentralWidget(pageControl1_);
  return pageControl1_;
}

void MainWindowBase::makeStatusBar() {
  auto* statusBar1 = form::placed(new QStatusBar(this), "StatusBar1");
  statusBar1->setFixedHeight(19);
  statusBar1->setSizeGripEnabled(false);
  setStatusBar(statusBar1);
}

QWidget* MainWindowBase::addTab(const char* name, const char* caption) {
  // Made without a parent: the tab widget takes ownership when the page is added.
  auto* page = form::placed(new QWidget, name);
  pageControl1_->addTab(page, form::formText(caption));
  return page;
}

// Expects the edition to have filled the tab structs already, since the controllers take their
// widgets from them.
void MainWindowBase::setUp(const PortSource& systemPorts) {
  const QString here = folderText(workspace_.root());
  addWorkspaceMenu(*pageControl1_, workspace_.root(), rememberedWorkspaces(), presenter_,
                   [this, here] { return askForWorkspaceFolder(this, here); });
  addLanguageSwitch(*pageControl1_, presenter_);
  // The form's caption, and the folder the window works in.
  setWindowTitle(QString("%1 - %2").arg(windowTitle(), here));
  pageControl1_->setCurrentWidget(console_.page);
  console1_ = new ConsoleController(workspace_, console_, *comm1_, presenter_, profile_, this);
  upload1_ = new UploadController(workspace_, console_, *comm1_, *console1_, profile_, this);
  fontEditor_ = new FontEditor(workspace_, fonts_, settings_, presenter_, profile_, this);
  // The gate reaches jobs_ through this because the runner does not exist yet: it is made next,
  // from the gate's own list of controls. Until then jobs_ is null, so the gate must not be asked
  // about running jobs between the two statements.
  gate_ = std::make_unique<WorkGate>(
      presenter_, controlWaits(console_, fonts_, pictures_, settings_), [this] { return jobs_->running(); },
      [this] { return upload1_->uploading(); });
  jobs_ = new JobRunner(presenter_, gate_->disabledWhileJob(), this);
  fontEditor_->setJobRunner(jobs_);
  pictures1_ = new PictureController(workspace_, pictures_, *jobs_, presenter_, profile_, this);
  // An edition without these controls leaves their pointers null; then no controller is made, and
  // firmwareExport() returns nullptr.
  if (fonts_.buildAll) build1_ = new BuildController(workspace_, fonts_, *jobs_, fontEditor_->fonts(), this);
  if (console_.exportC) firmware1_ = new FirmwareExportController(workspace_, *console_.exportC, presenter_, this);
  settings1_ = new SettingsController(workspace_, settings_, presenter_, *colourChooser_, this);
  // Each controller connects its own tab.
  console1_->connectTab(*gate_);
  upload1_->connectTab(*console1_, *gate_, this);
  fontEditor_->connectTab(*gate_, *jobs_);
  pictures1_->connectTab(*gate_);
  if (build1_) build1_->connectTab(*gate_);
  settings1_->connectTab(*gate_);

  // The order matters: later steps read what earlier ones set up.
  console1_->listPorts(systemPorts);
  fontEditor_->fillFaceList();
  // A false result is only recorded for started(); the steps below run either way.
  started_ = startWorkspace(workspace_, presenter_);
  console1_->showPages();
  console_.pageNumber->clear();
  console_.uploadProgressText->clear();
  console_.pageDescription->clear();
  console1_->rememberShownPage();
  restoreRememberedSettings(*this, console_);
  fontEditor_->setEditorEnabled(false);
  fontEditor_->showSlots();
  settings1_->showStored();
}

void MainWindowBase::closeEvent(QCloseEvent* event) {
  // Text typed into a page in the send area or the description and not stored would be lost
  // without a word: the user stores it, lets it go, or stays.
  if (console1_ && console1_->showsAPage() && console1_->hasUnstoredEdits()) {
    switch (presenter_.choose(qtr("window", "发送区或描述中的修改还没有存入列表。关闭前要存入吗？"),
                              qtr("window", "存入并关闭"), qtr("window", "放弃修改并关闭"), qtr("window", "不关闭"))) {
      case MessagePresenter::Answer::First:
        console1_->storePage();
        break;
      case MessagePresenter::Answer::Second:
        break;
      case MessagePresenter::Answer::Neither:
        // Leaves before the workspace is closed, so the window goes on working with the edits
        // still in its fields.
        event->ignore();
        return;
    }
  }
  // Ends every wait in progress.
  workspace_.close();
  upload1_->linkClosed();
  event->accept();
}

}  // namespace tarnic
