#pragma once
// What every window test has: a fresh workspace folder, the messages the user would have
// seen, the window (of either edition) on that folder, and its controls by objectName.

#include <QPushButton>
#include <QStatusBar>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "support/in_process_module.h"
#include "support/recording_presenter.h"
#include "support/temp_dir.h"
#include "window/unit3.h"
#include "window/v3_form.h"

namespace tarnic::test {

template <typename Window>
class BasicWindowTest : public QObject {
 protected:
  // A fresh folder, no messages yet, and the window on it; `extraPorts` go into
  // TARNIC_PORTS as the user would put them.
  void openOnFreshFolder(const std::string& extraPorts = {}) {
    if (extraPorts.empty()) {
      qunsetenv("TARNIC_PORTS");
    } else {
      qputenv("TARNIC_PORTS", QByteArray::fromStdString(extraPorts));
    }
    dir_ = std::make_unique<TempDir>();
    presenter_.messages.clear();
    openWindow();
  }
  // The window first: its shut-down writes into the folder.
  void closeAll() {
    window_.reset();
    dir_.reset();
  }
  // The window on the test's folder; the system's serial ports are `systemPorts_`, and its
  // serial link is `linkModule_`'s when the test has one (the test keeps it alive).
  void openWindow() {
    window_ = std::make_unique<Window>(
        dir_->path(), presenter_, [this] { return systemPorts_; }, linkModule_ ? linkModule_->link() : nullptr);
    QVERIFY(window_->started());
  }
  template <typename W = QWidget>
  W* find(const char* name) {
    W* w = window_->template findChild<W*>(QString::fromLatin1(name));
    if (!w) qFatal("no control %s", name);
    return w;
  }
  void click(const char* name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
  // What the status line at the foot of the window says.
  QString status() { return window_->statusBar()->currentMessage(); }

  std::unique_ptr<TempDir> dir_;
  RecordingPresenter presenter_;
  std::unique_ptr<Window> window_;
  std::vector<std::string> systemPorts_;
  InProcessModule* linkModule_ = nullptr;
};

using WindowTest = BasicWindowTest<TForm3>;

}  // namespace tarnic::test
