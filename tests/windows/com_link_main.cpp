// The Windows tests of the real port against the Linux emulator (tests/windows/module_host.sh
// starts it for each run), with Qt's event loop that TComm delivers on.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
