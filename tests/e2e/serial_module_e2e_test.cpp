// tarnic-module on a serial device, as the module of a real microcontroller: the test plays
// the microcontroller on one end of a pseudo-terminal pair, the emulator serves the other.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <QProcess>

#include "link/session_recording.h"
#include "module/pseudo_terminal.h"
#include "support/emulator_test.h"
#include "support/temp_dir.h"

namespace tarnic {
namespace {

using test::waitFor;

std::string readAnswer(int fd, size_t want) {
  std::string got;
  waitFor(
      [&] {
        char buf[256];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) got.append(buf, size_t(n));
        return got.size() >= want;
      },
      5000);
  return got;
}

TEST(SerialModule, AMicrocontrollerDrawsAPageOnTheEmulatorAndItsGoingAwayEndsIt) {
  test::TempDir dir;
  PseudoTerminal mcu;  // the test holds the microcontroller's end
  ::fcntl(mcu.masterFd(), F_SETFL, ::fcntl(mcu.masterFd(), F_GETFL) | O_NONBLOCK);
  const QString png = QString::fromStdString((dir / "screen.png").string());
  const QString flash = QString::fromStdString((dir / "module.flash").string());
  QProcess module;
  const QString recording = QString::fromStdString((dir / "session.rec").string());
  module.start(TARNIC_MODULE, {"--serial", QString::fromStdString(mcu.devicePath()), "--baud", "115200", "--screen-out",
                               png, "--flash-out", flash, "--record", recording});
  ASSERT_TRUE(module.waitForStarted());
  ASSERT_TRUE(module.waitForReadyRead(10000));
  EXPECT_EQ(module.readLine().trimmed().toStdString(), mcu.devicePath());

  const std::string page = "CLS(0);BOXF(10,10,60,40,2);\r";
  ASSERT_EQ(::write(mcu.masterFd(), page.data(), page.size()), ssize_t(page.size()));
  EXPECT_EQ(readAnswer(mcu.masterFd(), 4), "OK\r\n");

  // The microcontroller's adapter is pulled out: the emulator says so, fails, and keeps
  // its screen and flash.
  mcu.hangUp();
  ASSERT_TRUE(module.waitForFinished(10000));
  EXPECT_EQ(module.exitCode(), 1);
  EXPECT_NE(module.readAllStandardError().toStdString().find("went away"), std::string::npos);
  const QImage screen(png);
  ASSERT_FALSE(screen.isNull());
  EXPECT_EQ(screen.pixel(20, 20), 0xFF00FC00u) << "colour 2 of the palette";
  EXPECT_EQ(screen.pixel(5, 5), 0xFF000000u);
  EXPECT_TRUE(std::filesystem::exists(dir / "module.flash"));

  // The session as recorded: what the microcontroller sent and what the module answered.
  const auto bytes = test::readFile(dir / "session.rec");
  std::string sent, answered;
  for (const RecordedChunk& chunk : readRecording(std::string(bytes.begin(), bytes.end()), "session.rec")) {
    (chunk.from == ChunkFrom::Host ? sent : answered) += chunk.bytes;
  }
  EXPECT_EQ(sent, page);
  EXPECT_EQ(answered, "OK\r\n");
}

TEST(SerialModule, ADeviceThatCannotBeOpenedOrABaudRateNoLineOffersIsRefused) {
  QProcess module;
  module.start(TARNIC_MODULE, {"--serial", "/dev/tarnic-no-such-device"});
  ASSERT_TRUE(module.waitForFinished(10000));
  EXPECT_EQ(module.exitCode(), 1);
  EXPECT_NE(
      module.readAllStandardError().toStdString().find("cannot open the serial device /dev/tarnic-no-such-device"),
      std::string::npos);
  PseudoTerminal pty;
  module.start(TARNIC_MODULE, {"--serial", QString::fromStdString(pty.devicePath()), "--baud", "12345"});
  ASSERT_TRUE(module.waitForFinished(10000));
  EXPECT_EQ(module.exitCode(), 1);
  EXPECT_NE(module.readAllStandardError().toStdString().find("--baud 12345"), std::string::npos);
}

}  // namespace
}  // namespace tarnic
