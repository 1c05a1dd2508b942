#pragma once
// The window of the V3 edition. It owns the workspace for its whole life: start-up runs
// when it is created, the close steps when the user closes it, shut-down when it is
// destroyed. Until its own form is built it shows the memory map.

#include <QMainWindow>
#include <memory>

#include "window/message_presenter.h"
#include "workspace/workspace.h"

class QPlainTextEdit;

namespace tarnic {

class V3Form : public QMainWindow {
  Q_OBJECT

 public:
  // `presenter` must outlive the window; it shows start-up and shut-down problems too.
  V3Form(std::filesystem::path workspaceRoot, MessagePresenter& presenter, QWidget* parent = nullptr);
  ~V3Form() override;

  Workspace& workspace() { return workspace_; }
  // False when start-up found the workspace unusable and the program is ending.
  bool started() const { return started_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void showWorkspace();

  Workspace workspace_;
  MessagePresenter& presenter_;
  QPlainTextEdit* overview_ = nullptr;
  bool started_ = false;
};

}  // namespace tarnic
