#pragma once
// The tarnic-module program for a test, started with its arguments in a folder of its own
// (files it writes are named relative to it) and ended as a user ends it, which saves its
// flash. On Linux it is a process of the test's own on a pseudo-terminal; the Windows tests
// cannot start the Linux emulator, so tests/windows/module_host.sh starts it for them on the
// pseudo-terminal that Wine's COM port leads to, asked through files in a folder they share.

#include <QStringList>
#include <filesystem>
#include <string>

#ifdef _WIN32
#include <QThread>
#include <chrono>
#include <fstream>
#else
#include <QProcess>
#endif

#include "support/temp_dir.h"

namespace tarnic::test {

#ifdef _WIN32
class ModuleProcess {
 public:
  // TARNIC_MODULE_HOST: the launcher's folder; TARNIC_MODULE_PORT: the COM port it serves.
  ModuleProcess() : folder_(qEnvironmentVariable("TARNIC_MODULE_HOST").toStdWString()) {}
  ~ModuleProcess() { stop(); }
  const std::filesystem::path& folder() const { return folder_; }

  // The port to open, or empty when the launcher did not answer.
  std::string start(const QStringList& args) {
    std::filesystem::remove(folder_ / "stopped");
    {
      std::ofstream out(folder_ / "start.new", std::ios::binary);  // "\n" line ends for bash
      for (const QString& a : args) out << a.toStdString() << '\n';
    }
    std::filesystem::rename(folder_ / "start.new", folder_ / "start");
    if (!waitForFile("ready")) return {};
    running_ = true;
    return qEnvironmentVariable("TARNIC_MODULE_PORT").toStdString();
  }
  // Ends the emulator and waits until it has saved what it saves; false when it did not end.
  bool stop() {
    if (!running_) return true;
    running_ = false;
    std::ofstream(folder_ / "stop").close();
    return waitForFile("stopped");
  }

 private:
  bool waitForFile(const char* name) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(folder_ / name)) {
      if (std::chrono::steady_clock::now() > until) return false;
      QThread::msleep(20);
    }
    return true;
  }
  std::filesystem::path folder_;
  bool running_ = false;
};
#else
class ModuleProcess {
 public:
  ~ModuleProcess() { stop(); }
  const std::filesystem::path& folder() const { return dir_.path(); }

  std::string start(const QStringList& args) {
    process_.setWorkingDirectory(QString::fromStdString(dir_.path().string()));
    process_.start(TARNIC_MODULE, args);
    if (!process_.waitForStarted() || !process_.waitForReadyRead(3000)) return {};
    return QString::fromUtf8(process_.readLine()).trimmed().toStdString();
  }
  bool stop() {
    if (process_.state() == QProcess::NotRunning) return true;
    process_.terminate();  // the emulator saves its flash as it ends
    return process_.waitForFinished(5000);
  }

 private:
  TempDir dir_;
  QProcess process_;
};
#endif

}  // namespace tarnic::test
