#pragma once
// The serial port delivers through an event loop, and Qt's event loop needs an application
// object: a plain core one is enough, and only the commands that talk to a port make it.

#include <QCoreApplication>
#include <memory>

namespace tarnic::cli {

// An application object for this command, unless the process has one already.
inline std::unique_ptr<QCoreApplication> ensureCoreApplication() {
  if (QCoreApplication::instance()) return nullptr;
  static int argc = 1;
  static char name[] = "tarnic-cli";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QCoreApplication>(argc, argv);
}

}  // namespace tarnic::cli
