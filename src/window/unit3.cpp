#include "window/unit3.h"

#include <QCloseEvent>
#include <QTabWidget>

#include "window/colour_calculator.h"
#include "window/error_handler.h"
#include "window/job_runner.h"
#include "window/picture_controller.h"
#include "window/form_builder.h"
#include "window/memory_settings.h"
#include "window/page_designer_controller.h"
#include "window/widgets/button_group.h"
#include "window/widgets/colour_chooser.h"
#include "window/widgets/image_list.h"
#include "window/widgets/string_grid.h"
#include "window/workspace_session.h"
#include "workspace/errors.h"

namespace tarnic {
namespace {

// An upload sends what the flash holds while a job is still writing it, and a job would
// change the flash under an upload: one waits for the other.
constexpr const char* kUploadRunning = "正在上传，请等上传结束后再生产数据";
constexpr const char* kJobRunning = "正在生产数据，请等生产结束后再上传";

}  // namespace

TForm3::TForm3(std::filesystem::path workspaceRoot, MessagePresenter& presenter, PortSource systemPorts,
               QWidget* parent)
    : QMainWindow(parent), workspace_(std::move(workspaceRoot)), presenter_(presenter) {
  buildForm();
  connectHandlers();
  startUp(systemPorts);
}

TForm3::~TForm3() {
  // A job still running writes into the workspace, which goes before the window's children.
  jobs_->abandon();
  finishWorkspace(workspace_, presenter_);
}

void TForm3::setColourChooser(ColourChooser* chooser) { colourChooser_ = chooser ? chooser : colorDialog1_; }

void TForm3::buildForm() {
  setObjectName("TForm3");
  setWindowTitle(form::text("Tarnic V4.2 B1020(GBK需应用于V4.0以上版本的串口屏,最大支持8M存储器)"));
  QFont font("Tahoma");
  font.setPixelSize(11);
  setFont(font);
  // Group box captions sit on the frame's top line, as on the form.
  setStyleSheet(
      "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
      "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 7px; padding: 0 2px; }");
  move(0, 0);
  resize(1004, 699);

  imageList1_ = new ImageList(this);
  comm1_ = new TComm(this);
  colorDialog1_ = new ColorDialogChooser(this);
  colourChooser_ = colorDialog1_;

  pageControl1_ = form::placed(new QTabWidget(this), "PageControl1");
  setCentralWidget(pageControl1_);
  auto sheet = [this](const char* name, const char* caption) {
    auto* page = form::placed(new QWidget, name);
    pageControl1_->addTab(page, form::text(caption));
    return page;
  };
  console_ = buildConsoleTab(sheet("TabSheet1", "串口命令"));
  designer_ = buildDesignerTab(sheet("TabSheet5", "界面设计"), *imageList1_);
  fonts_ = buildFontsTab(sheet("TabSheet2", "字体点阵"), *imageList1_);
  pictures_ = buildPicturesTab(sheet("TabSheet3", "图形处理"));
  settings_ = buildSettingsTab(sheet("TabSheet4", "系统设置"));
  pageControl1_->setCurrentIndex(0);
  console1_ = new ConsoleController(workspace_, console_, *comm1_, presenter_, this);
  upload1_ = new UploadController(workspace_, console_, *comm1_, *console1_, this);
  fontEditor_ = new FontEditor(workspace_, fonts_, settings_, presenter_, this);
  // What would move a running job's write positions or end its production mode waits.
  jobs_ = new JobRunner(presenter_,
                                {fonts_.buttonGroup1, fonts_.button2, fonts_.button5, fonts_.button6, fonts_.button8,
                                 fonts_.button9, fonts_.run, fonts_.button10, fonts_.button18, pictures_.button14,
                                 pictures_.button15, settings_.saveMEMtype},
                                this);
  fontEditor_->setJobRunner(jobs_);
  pictures1_ = new PictureController(workspace_, pictures_, *jobs_, presenter_, this);
}

void TForm3::connectHandlers() {
  ConsoleController* c = console1_;
  connect(console_.cbcomm, &QComboBox::currentTextChanged, this,
          [this](const QString& name) { comm1_->settings().commName = name.toStdString(); });
  connect(console_.button1, &QPushButton::clicked, this, guarded(presenter_, [c] { c->toggle(); }));
  connect(comm1_, &TComm::receivedData, c, &ConsoleController::receive);
  connect(comm1_, &TComm::linkLost, c, &ConsoleController::linkLost);
  connect(console_.sg1, &StringGrid::cellChosen, c, [c](int, int row) { c->choosePage(row); });
  connect(console_.button7, &QPushButton::clicked, this, guarded(presenter_, [c] { c->storePage(); }));
  connect(console_.bsend2, &QPushButton::clicked, this, guarded(presenter_, [c] { c->sendWhole(); }));

  UploadController* u = upload1_;
  connect(c, &ConsoleController::replyHandled, u, &UploadController::replyHandled);
  connect(c, &ConsoleController::linkClosed, u, &UploadController::linkClosed);
  for (size_t i = 0; i < kUploadCommands.size(); ++i) {
    const UploadCommand command = kUploadCommands[i].command;
    connect(console_.uploadButtons[i], &QPushButton::clicked, this, guarded(presenter_, [this, u, command] {
              if (jobs_->running()) throw Error(kJobRunning);
              u->run({command});
            }));
  }
  connect(console_.button22, &QPushButton::clicked, this, guarded(presenter_, [this, u] {
            if (jobs_->running()) throw Error(kJobRunning);
            u->uploadAll();
          }));

  FontEditor* f = fontEditor_;
  connect(fonts_.buttonGroup1, &ButtonGroup::buttonClicked, this,
          [this, f](int index) { guarded(presenter_, [f, index] { f->openSlot(index); })(); });
  connect(fonts_.button4, &QPushButton::clicked, this, guarded(presenter_, [f] { f->store(); }));
  connect(fonts_.button3, &QPushButton::clicked, this, guarded(presenter_, [f] { f->cancel(); }));
  connect(fonts_.button2, &QPushButton::clicked, this, guarded(presenter_, [f] { f->testPosition(); }));
  connect(fonts_.button5, &QPushButton::clicked, this, guarded(presenter_, [f] { f->nudge(0, -1); }));
  connect(fonts_.button6, &QPushButton::clicked, this, guarded(presenter_, [f] { f->nudge(0, 1); }));
  connect(fonts_.button8, &QPushButton::clicked, this, guarded(presenter_, [f] { f->nudge(-1, 0); }));
  connect(fonts_.button9, &QPushButton::clicked, this, guarded(presenter_, [f] { f->nudge(1, 0); }));
  connect(fonts_.button12, &QPushButton::clicked, this, [f] { f->startSmallFont("12"); });
  connect(fonts_.button23, &QPushButton::clicked, this, [f] { f->startSmallFont("16"); });
  connect(fonts_.run, &QPushButton::clicked, this, guarded(presenter_, [f] { f->renderGlyph(); }));
  connect(fonts_.draw, &QPushButton::clicked, this, [f] { f->drawGlyphPreview(); });
  auto unlessUploading = [this](auto action) {
    return guarded(presenter_, [this, action] {
      if (upload1_->running()) throw Error(kUploadRunning);
      action();
    });
  };
  connect(fonts_.button10, &QPushButton::clicked, this, unlessUploading([f] { f->produceExtractedFonts(); }));
  for (size_t i = 0; i < fonts_.fullFontButtons.size(); ++i) {
    connect(fonts_.fullFontButtons[i], &QPushButton::clicked, this, unlessUploading([f, i] { f->produceFullFont(i); }));
  }
  PictureController* p = pictures1_;
  connect(pictures_.button14, &QPushButton::clicked, this, guarded(presenter_, [p] { p->convertOne(); }));
  connect(pictures_.button15, &QPushButton::clicked, this, unlessUploading([p] { p->produceAll(); }));
  connect(fonts_.button18, &QPushButton::clicked, this, unlessUploading([f] { f->produceAscii(); }));
  connect(jobs_, &JobRunner::started, f, &FontEditor::offerFullFonts);
  connect(jobs_, &JobRunner::ended, f, &FontEditor::offerFullFonts);
  // Only the user's choice or typing shows the sample, not the start-up's own setting.
  connect(fonts_.zt, &QComboBox::textActivated, this, [f] { f->showFaceSample(); });
  connect(fonts_.zt->lineEdit(), &QLineEdit::textEdited, this, [f] { f->showFaceSample(); });
  connect(settings_.saveMEMtype, &QPushButton::clicked, this,
          guarded(presenter_, [this] { computeAndStoreAllocation(workspace_, settings_, presenter_); }));
  connect(settings_.button16, &QPushButton::clicked, this, guarded(presenter_, [this] { convertColour(settings_); }));
  connect(settings_.button17, &QPushButton::clicked, this,
          guarded(presenter_, [this] { pickColour(settings_, *colourChooser_, lastPickedColour_); }));
}

// The order matters: later steps read what earlier ones set up.
void TForm3::startUp(const PortSource& systemPorts) {
  console1_->listPorts(systemPorts);
  fontEditor_->fillFaceList();
  started_ = startWorkspace(workspace_, presenter_);
  console1_->showPages();

  console_.label3->clear();
  console_.label13->clear();
  console_.edit1->clear();
  fontEditor_->setEditorEnabled(false);
  fontEditor_->showSlots();
  // The command object and its simulated screen read the font layout from the loaded image.
  pageDesigner_ = new PageDesignerController(workspace_.flash(), designer_, console_, *pageControl1_, presenter_, this);

  showAllocationChoice(settings_, workspace_.shownAllocation());
}

void TForm3::closeEvent(QCloseEvent* event) {
  // Ends every wait in progress; the close itself is never refused or questioned.
  workspace_.close();
  upload1_->linkClosed();
  event->accept();
}

}  // namespace tarnic
