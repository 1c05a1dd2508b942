#include "window/v3_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>

#include "window/workspace_session.h"

namespace tarnic {
V3Form::V3Form(std::filesystem::path workspaceRoot, MessagePresenter& presenter, QWidget* parent)
    : QMainWindow(parent), workspace_(std::move(workspaceRoot)), presenter_(presenter) {
  setObjectName("TForm3");
  setWindowTitle(QString::fromUtf8("Tarnic V3.0 B1229(仅应用于V3.0以上版本的串口屏)"));
  resize(1253, 771);
  move(0, 0);

  overview_ = new QPlainTextEdit(this);
  overview_->setReadOnly(true);
  setCentralWidget(overview_);

  started_ = startWorkspace(workspace_, presenter_);
  showWorkspace();
}

V3Form::~V3Form() { finishWorkspace(workspace_, presenter_); }

void V3Form::closeEvent(QCloseEvent* event) {
  workspace_.close();
  event->accept();
}

void V3Form::showWorkspace() {
  QString text;
  const MemoryMap& map = workspace_.memoryMap();
  for (const NamedPage& b : kFixedBoundaries) {
    text += QString("%1 %2\n").arg(QString::fromUtf8(b.name.data(), b.name.size())).arg(b.page.value);
  }
  for (size_t i = 0; i < kConfiguredBoundaries; ++i) {
    text += QString("%1 %2\n")
                .arg(QString::fromUtf8(kBoundaryNames[i].data(), kBoundaryNames[i].size()))
                .arg(map[static_cast<Boundary>(i)].value);
  }
  overview_->setPlainText(text);
}

}  // namespace tarnic
