#include "window/unit3.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>

#include "window/workspace_session.h"

namespace tarnic {
namespace {

struct EditionLook {
  const char* caption;
  QSize clientSize;
};

EditionLook lookOf(Edition edition) {
  if (edition == Edition::V3) {
    return {"Tarnic V3.0 B1229(仅应用于V3.0以上版本的串口屏)", {1253, 771}};
  }
  return {"Tarnic V4.2 B1020(GBK需应用于V4.0以上版本的串口屏,最大支持8M存储器)", {1004, 699}};
}

}  // namespace

TForm3::TForm3(Edition edition, std::filesystem::path workspaceRoot, MessagePresenter& presenter, QWidget* parent)
    : QMainWindow(parent), workspace_(std::move(workspaceRoot)), presenter_(presenter) {
  setObjectName("TForm3");
  const EditionLook look = lookOf(edition);
  setWindowTitle(QString::fromUtf8(look.caption));
  resize(look.clientSize);
  move(0, 0);

  overview_ = new QPlainTextEdit(this);
  overview_->setReadOnly(true);
  setCentralWidget(overview_);

  started_ = startWorkspace(workspace_, presenter_);
  showWorkspace();
}

TForm3::~TForm3() { finishWorkspace(workspace_, presenter_); }

void TForm3::closeEvent(QCloseEvent* event) {
  workspace_.close();
  event->accept();
}

void TForm3::showWorkspace() {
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
