#pragma once
// End-to-end tests: tarnic-module started as a user would start it, on a pseudo-terminal of
// its own, and the event loop run while a test waits.

#include <gtest/gtest.h>

#include <QProcess>
#include <string>

#include "support/temp_dir.h"
#include "support/wait_for.h"

namespace tarnic::test {

class EmulatorTest : public ::testing::Test {
 protected:
  // Starts the emulator with `args`; `device` is then the path it printed first.
  void start(QStringList args) {
    process.start(TARNIC_MODULE, args);
    ASSERT_TRUE(process.waitForStarted());
    ASSERT_TRUE(process.waitForReadyRead(10000));
    device = QString::fromUtf8(process.readLine()).trimmed().toStdString();
    ASSERT_FALSE(device.empty());
  }
  void TearDown() override {
    if (process.state() != QProcess::NotRunning) {
      process.terminate();
      process.waitForFinished(3000);
    }
  }
  QProcess process;
  std::string device;
  TempDir dir;
};

}  // namespace tarnic::test
