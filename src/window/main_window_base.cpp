#include "window/main_window_base.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QTabWidget>

#include "serial/tcomm.h"
#include "text/errors.h"
#include "window/build_controller.h"
#include "window/colour_calculator.h"
#include "window/error_handler.h"
#include "window/form_builder.h"
#include "window/job_runner.h"
#include "window/picture_controller.h"
#include "window/remembered_settings.h"
#include "window/status_line.h"
#include "window/widget_text.h"
#include "window/widgets/button_group.h"
#include "window/widgets/colour_chooser.h"
#include "window/widgets/image_list.h"
#include "window/widgets/string_grid.h"
#include "window/window_language.h"
#include "window/workspace_choice.h"
#include "window/workspace_menu.h"
#include "window/workspace_session.h"

namespace tarnic {
namespace {

// An upload sends what the flash holds while a job is still writing it, and a job would
// change the flash under an upload: one waits for the other.
constexpr const char* kUploadRunning = TR_NOOP("window", "正在上传，请等上传结束后再生产数据");
constexpr const char* kJobRunning = TR_NOOP("window", "正在生产数据，请等生产结束后再上传");

}  // namespace

MainWindowBase::MainWindowBase(std::filesystem::path workspaceRoot, MessagePresenter& presenter, Edition edition,
                               std::unique_ptr<SerialLink> link, QWidget* parent)
    : QMainWindow(parent),
      workspace_(std::move(workspaceRoot)),
      presenter_(presenter),
      profile_(editionProfile(edition)) {
  setObjectName("TForm3");
  QFont font("Tahoma");
  font.setPixelSize(11);
  setFont(font);
  // Group box captions sit on the frame's top line, as on the form.
  setStyleSheet(
      "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
      "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 7px; padding: 0 2px; }");
  move(0, 0);
  imageList1_ = new ImageList(this);
  givenLink_ = std::move(link);
  comm1_ = givenLink_ ? givenLink_.get() : new TComm(this);
  colorDialog1_ = new ColorDialogChooser(this);
  colourChooser_ = colorDialog1_;
}

MainWindowBase::~MainWindowBase() {
  saveRememberedSettings(*this, console_);
  // A job still running writes into the workspace, which goes before the window's children.
  if (jobs_) jobs_->abandon();
  finishWorkspace(workspace_, presenter_);
  // The link goes before the controllers that it calls back.
  comm1_->onReceived = nullptr;
  comm1_->onLost = nullptr;
}

void MainWindowBase::setColourChooser(ColourChooser* chooser) { colourChooser_ = chooser ? chooser : colorDialog1_; }

QTabWidget* MainWindowBase::makePageControl() {
  pageControl1_ = form::placed(new QTabWidget(this), "PageControl1");
  setCentralWidget(pageControl1_);
  return pageControl1_;
}

QWidget* MainWindowBase::addTab(const char* name, const char* caption) {
  auto* page = form::placed(new QWidget, name);
  pageControl1_->addTab(page, form::formText(caption));
  return page;
}

void MainWindowBase::setUp(const PortSource& systemPorts) {
  const QString here = folderText(workspace_.root());
  addWorkspaceMenu(*pageControl1_, workspace_.root(), rememberedWorkspaces(), presenter_,
                   [this, here] { return askForWorkspaceFolder(this, here); });
  addLanguageSwitch(*pageControl1_, presenter_);
  // The form's caption, and the folder the window works in.
  setWindowTitle(QString("%1 - %2").arg(windowTitle(), here));
  pageControl1_->setCurrentIndex(0);
  console1_ = new ConsoleController(workspace_, console_, *comm1_, presenter_, profile_, this);
  upload1_ = new UploadController(workspace_, console_, *comm1_, *console1_, profile_, this);
  fontEditor_ = new FontEditor(workspace_, fonts_, settings_, presenter_, profile_, this);
  // What would move a running job's write positions or end its production mode waits: the
  // slots (buttons, or the grid's rows without them), the test render, the jobs and
  // storing a memory allocation.
  std::vector<QWidget*> blocked{fonts_.slotButtons ? static_cast<QWidget*>(fonts_.slotButtons) : fonts_.slotGrid,
                                fonts_.testPosition,
                                fonts_.nudgeUp,
                                fonts_.nudgeDown,
                                fonts_.nudgeLeft,
                                fonts_.nudgeRight,
                                fonts_.render,
                                fonts_.produceExtracted,
                                fonts_.produceAscii,
                                pictures_.convertOne,
                                pictures_.produceAll};
  if (settings_.storeAllocation) blocked.push_back(settings_.storeAllocation);
  if (fonts_.buildAll) blocked.push_back(fonts_.buildAll);
  jobs_ = new JobRunner(presenter_, blocked, this);
  fontEditor_->setJobRunner(jobs_);
  pictures1_ = new PictureController(workspace_, pictures_, *jobs_, presenter_, profile_, this);
  if (fonts_.buildAll) build1_ = new BuildController(workspace_, fonts_, *jobs_, fontEditor_->fonts(), this);
  connectHandlers();

  // The order matters: later steps read what earlier ones set up.
  console1_->listPorts(systemPorts);
  fontEditor_->fillFaceList();
  started_ = startWorkspace(workspace_, presenter_);
  console1_->showPages();
  console_.pageNumber->clear();
  console_.uploadProgressText->clear();
  console_.pageDescription->clear();
  console1_->rememberShownPage();
  restoreRememberedSettings(*this, console_);
  fontEditor_->setEditorEnabled(false);
  fontEditor_->showSlots();
}

void MainWindowBase::connectHandlers() {
  ConsoleController* c = console1_;
  connect(console_.portChooser, &QComboBox::currentTextChanged, this,
          [this](const QString& name) { comm1_->settings().commName = name.toStdString(); });
  connect(console_.portToggle, &QPushButton::clicked, this, guarded(presenter_, [c] { c->toggle(); }));
  connect(console_.uploadLog, &QPushButton::clicked, this, [this] { upload1_->showUploadLog(this); });
  comm1_->onReceived = [c](std::string_view bytes) {
    c->receive(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  };
  comm1_->onLost = [c](const std::string& reason) { c->linkLost(QString::fromStdString(reason)); };
  connect(console_.pageList, &StringGrid::cellChosen, c, [c](int, int row) { c->choosePage(row); });
  connect(console_.storePage, &QPushButton::clicked, this, guarded(presenter_, [c] { c->storePage(); }));

  UploadController* u = upload1_;
  connect(c, &ConsoleController::replyHandled, u, &UploadController::replyHandled);
  connect(c, &ConsoleController::linkClosed, u, &UploadController::linkClosed);
  if (profile_.sendsWaitForAnswer) {
    // The firmware answers each line: the sends wait for it, as uploads do.
    connect(console_.sendLines, &QPushButton::clicked, this, guarded(presenter_, [u] { u->sendLines(); }));
    connect(console_.sendWhole, &QPushButton::clicked, this, guarded(presenter_, [u] { u->sendWholeAndWait(); }));
  } else {
    connect(console_.sendWhole, &QPushButton::clicked, this, guarded(presenter_, [c] { c->sendWhole(); }));
  }
  for (size_t i = 0; i < kUploadCommands.size(); ++i) {
    if (!console_.uploadButtons[i]) continue;
    const UploadCommand command = kUploadCommands[i].command;
    connect(console_.uploadButtons[i], &QPushButton::clicked, this, guarded(presenter_, [this, u, command] {
              if (jobs_->running()) throw Error(translate("window", kJobRunning));
              u->run({command});
            }));
  }
  connect(console_.uploadAll, &QPushButton::clicked, this, guarded(presenter_, [this, u] {
            if (!workspace_.link().linkOpen) {
              // With the port closed nothing is sent; the status line says why.
              sayInStatusLine(console_.uploadAll, qtr("window", "串口未打开：请先打开串口，再上传"));
              return;
            }
            if (jobs_->running()) throw Error(translate("window", kJobRunning));
            u->uploadAll();
          }));

  connectProduction();
  connect(settings_.convertColour, &QPushButton::clicked, this,
          guarded(presenter_, [this] { convertColour(settings_); }));
  connect(settings_.pickColour, &QPushButton::clicked, this,
          guarded(presenter_, [this] { pickColour(settings_, *colourChooser_, lastPickedColour_); }));
}

void MainWindowBase::connectProduction() {
  FontEditor* f = fontEditor_;
  if (fonts_.slotButtons) {
    connect(fonts_.slotButtons, &ButtonGroup::buttonClicked, this,
            [this, f](int index) { guarded(presenter_, [f, index] { f->openSlot(index); })(); });
  } else {
    connect(fonts_.slotGrid, &StringGrid::cellChosen, this,
            [this, f](int, int row) { guarded(presenter_, [f, row] { f->openSlotRow(row); })(); });
  }
  connect(fonts_.storeSlot, &QPushButton::clicked, this, guarded(presenter_, [f] { f->store(); }));
  connect(fonts_.cancelSlot, &QPushButton::clicked, this, guarded(presenter_, [f] { f->cancel(); }));
  connect(fonts_.testPosition, &QPushButton::clicked, this, guarded(presenter_, [f] { f->testPosition(); }));
  connect(fonts_.nudgeUp, &QPushButton::clicked, this, guarded(presenter_, [f] { f->nudge(0, -1); }));
  connect(fonts_.nudgeDown, &QPushButton::clicked, this, guarded(presenter_, [f] { f->nudge(0, 1); }));
  connect(fonts_.nudgeLeft, &QPushButton::clicked, this, guarded(presenter_, [f] { f->nudge(-1, 0); }));
  connect(fonts_.nudgeRight, &QPushButton::clicked, this, guarded(presenter_, [f] { f->nudge(1, 0); }));
  if (fonts_.startSmallFont12) {
    connect(fonts_.startSmallFont12, &QPushButton::clicked, this, [f] { f->startSmallFont("12"); });
  }
  if (fonts_.startSmallFont16) {
    connect(fonts_.startSmallFont16, &QPushButton::clicked, this, [f] { f->startSmallFont("16"); });
  }
  if (fonts_.collectPageCharacters) {
    connect(fonts_.collectPageCharacters, &QPushButton::clicked, this,
            guarded(presenter_, [f] { f->collectPageCharacters(); }));
  }
  connect(fonts_.render, &QPushButton::clicked, this, guarded(presenter_, [f] { f->renderGlyph(); }));
  connect(fonts_.drawPreview, &QPushButton::clicked, this, [f] { f->drawGlyphPreview(); });
  auto unlessUploading = [this](auto action) {
    return guarded(presenter_, [this, action] {
      if (upload1_->uploading()) throw Error(translate("window", kUploadRunning));
      action();
    });
  };
  connect(fonts_.produceExtracted, &QPushButton::clicked, this, unlessUploading([f] { f->produceExtractedFonts(); }));
  for (size_t i = 0; i < fonts_.fullFontButtons.size(); ++i) {
    connect(fonts_.fullFontButtons[i], &QPushButton::clicked, this, unlessUploading([f, i] { f->produceFullFont(i); }));
  }
  PictureController* p = pictures1_;
  connect(pictures_.convertOne, &QPushButton::clicked, this, guarded(presenter_, [p] { p->convertOne(); }));
  connect(pictures_.produceAll, &QPushButton::clicked, this, unlessUploading([p] { p->produceAll(); }));
  connect(fonts_.produceAscii, &QPushButton::clicked, this, unlessUploading([f] { f->produceAscii(); }));
  if (BuildController* b = build1_) {
    connect(fonts_.buildAll, &QPushButton::clicked, this, unlessUploading([b] { b->buildAll(); }));
  }
  // The full-font buttons follow the memory settings' ticks at once.
  for (QCheckBox* tick : settings_.fullFonts) {
    if (tick) connect(tick, &QCheckBox::toggled, f, &FontEditor::offerFullFonts);
  }
  connect(jobs_, &JobRunner::started, f, &FontEditor::offerFullFonts);
  connect(jobs_, &JobRunner::ended, f, &FontEditor::offerFullFonts);
  // Only the user's choice or typing shows the sample, not the start-up's own setting.
  connect(fonts_.faceChooser, &QComboBox::textActivated, this, [f] { f->showFaceSample(); });
  connect(fonts_.faceChooser->lineEdit(), &QLineEdit::textEdited, this, [f] { f->showFaceSample(); });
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
