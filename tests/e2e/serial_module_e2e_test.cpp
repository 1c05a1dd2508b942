// tarnic-module on a serial device, as the module of a real microcontroller: the test plays
// the microcontroller on one end of a pseudo-terminal pair, the emulator serves the other.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <QProcess>

#include "flash/flash_image.h"
#include "link/block_upload.h"
#include "link/session_recording.h"
#include "module/pseudo_terminal.h"
#include "support/emulator_test.h"
#include "support/temp_dir.h"

namespace tarnic {
namespace {

using test::waitFor;

// Polls the descriptor until at least `want` bytes are in or 5 seconds pass, then returns whatever
// came. A timeout is not reported here: the short string makes the caller's comparison fail and
// shows what did arrive. The descriptor has to be non-blocking, or a read with nothing waiting
// would hang past the deadline.
std::string readAnswer(int fd, size_t want) {
  std::string got;
  waitFor(
      [&] {
        char buf[256];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // With nothing waiting, read() gives -1, which is passed over until the next poll. One
        // read may take more than `want`, so surplus bytes after an "OK\r\n" end up in the result
        // and fail the comparison too.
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
  // The program prints the path of its device as its first line, and the test writes nothing
  // before it has seen that line.
  ASSERT_TRUE(module.waitForReadyRead(10000));
  EXPECT_EQ(module.readLine().trimmed().toStdString(), mcu.devicePath());

  // Two commands share one line ended by "\r", and the module answers per line, so 4 bytes of
  // answer are expected and not 8.
  const std::string page = "CLS(0);BOXF(10,10,60,40,2);\r";
  ASSERT_EQ(::write(mcu.masterFd(), page.data(), page.size()), ssize_t(page.size()));
  EXPECT_EQ(readAnswer(mcu.masterFd(), 4), "OK\r\n");

  // The microcontroller's adapter is pulled out: the emulator says so, fails, and keeps
  // its screen and flash.
  mcu.hangUp();
  // The picture, the flash file and the recording are read only after the process has ended, when
  // they are complete.
  ASSERT_TRUE(module.waitForFinished(10000));
  EXPECT_EQ(module.exitCode(), 1);
  EXPECT_NE(module.readAllStandardError().toStdString().find("went away"), std::string::npos);
  const QImage screen(png);
  ASSERT_FALSE(screen.isNull());
  // The point (20,20) lies inside the box that starts at (10,10). The point (5,5) checked next
  // lies outside it and still has the CLS(0) background.
  EXPECT_EQ(screen.pixel(20, 20), 0xFF00FC00u) << "colour 2 of the palette";
  EXPECT_EQ(screen.pixel(5, 5), 0xFF000000u);
  EXPECT_TRUE(std::filesystem::exists(dir / "module.flash"));

  // The session as recorded: what the microcontroller sent and what the module answered.
  const auto bytes = test::readFile(dir / "session.rec");
  // A recording may split one message over several chunks, so the chunks are joined per side
  // before they are compared.
  std::string sent, answered;
  for (const RecordedChunk& chunk : readRecording(std::string(bytes.begin(), bytes.end()), "session.rec")) {
    (chunk.from == ChunkFrom::Host ? sent : answered) += chunk.bytes;
  }
  EXPECT_EQ(sent, page);
  EXPECT_EQ(answered, "OK\r\n");
}

// The test plays the microcontroller on one pseudo-terminal pair; tarnic-cli sniff sits
// between it and tarnic-module; 1 MiB of blocks goes through, and both ends and the
// recording hold it byte for byte.
TEST(SerialModule, SniffForwardsBothWaysRecordsAndDrawsWhatTheHostSent) {
  test::TempDir dir;
  PseudoTerminal mcu;
  ::fcntl(mcu.masterFd(), F_SETFL, ::fcntl(mcu.masterFd(), F_GETFL) | O_NONBLOCK);
  QProcess module;
  // Without --serial the module makes a pseudo-terminal of its own, and the path it prints is what
  // sniff gets as --module.
  module.start(TARNIC_MODULE, {"--flash-out", QString::fromStdString((dir / "module.flash").string())});
  ASSERT_TRUE(module.waitForStarted());
  ASSERT_TRUE(module.waitForReadyRead(10000));
  const QString moduleDevice = module.readLine().trimmed();
  std::filesystem::create_directories(dir / "ws");
  QProcess sniff;
  sniff.start(TARNIC_CLI, {"--workspace", QString::fromStdString((dir / "ws").string()), "sniff", "--host",
                           QString::fromStdString(mcu.devicePath()), "--module", moduleDevice, "--record",
                           QString::fromStdString((dir / "sniff.rec").string()), "--render",
                           QString::fromStdString((dir / "shots").string())});
  ASSERT_TRUE(sniff.waitForStarted());
  // The hint about Ctrl+C is the sign that sniff is running. Reading standard error also empties
  // it, so the message printed on a failed exit code below holds only what came later.
  ASSERT_TRUE(waitFor([&] { return sniff.readAllStandardError().contains("Ctrl+C"); }, 10000));

  std::string sent;
  // Sends one message and waits for its answer before returning, so no two messages are under way
  // at once. `sent` collects everything written, for the comparison with the recording. A failed
  // ASSERT leaves only this lambda, not the test.
  auto say = [&](const std::string& bytes) {
    ASSERT_EQ(::write(mcu.masterFd(), bytes.data(), bytes.size()), ssize_t(bytes.size()));
    sent += bytes;
    EXPECT_EQ(readAnswer(mcu.masterFd(), 4), "OK\r\n");
  };
  say("CLS(0);BOXF(0,0,50,50,2);\r");
  FlashImage image;
  // The span points into `image`, so filling it below also fills what blockPayload() reads. The
  // region is 4096 pages of 256 bytes, starting at page 4096.
  auto bytes = image.writable(Page{4096}.firstByte(), 1024 * 1024);
  // 131 is odd, so i * 131 runs through all 256 byte values before repeating, and i / 4096 shifts
  // the pattern by one every 16 pages. Byte 0 is 0 and byte 4096 is 1, so data stored 4096 bytes
  // away from its place would not match.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 131 + i / 4096);
  // A block covers 4 pages, so 4096 pages take 1024 rounds. Each round gets two answers, one to
  // the command and one to the payload.
  for (uint32_t page = 4096; page < 4096 + 4096; page += 4) {
    say(blockCommand(Page{page}));
    say(blockPayload(image, Page{page}));
  }
  // Sniff has to end before the module does: a module that goes away first makes sniff exit with
  // 1, as the next test shows.
  sniff.terminate();  // as Ctrl+C
  ASSERT_TRUE(sniff.waitForFinished(10000));
  EXPECT_EQ(sniff.exitCode(), 0) << sniff.readAllStandardError().toStdString();
  module.terminate();
  ASSERT_TRUE(module.waitForFinished(10000));

  const auto flash = test::readFile(dir / "module.flash");
  ASSERT_EQ(flash.size(), kFlashBytes);
  // Page 4096 starts at byte 4096 * 256 = 1048576 of the saved file.
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), flash.begin() + 4096 * 256)) << "the module took every byte";
  const auto rec = test::readFile(dir / "sniff.rec");
  std::string recorded, answers;
  for (const RecordedChunk& chunk : readRecording(std::string(rec.begin(), rec.end()), "sniff.rec")) {
    (chunk.from == ChunkFrom::Host ? recorded : answers) += chunk.bytes;
  }
  // Compared inside EXPECT_TRUE so that a failure does not print two strings of more than a
  // megabyte.
  EXPECT_TRUE(recorded == sent) << "the recording holds what the host sent";
  // One answer for the drawing line and two for each of the 1024 blocks, 4 bytes each: 8196 bytes.
  EXPECT_EQ(answers.size(), 4u * (1 + 2 * 1024));
  const QImage shot(QString::fromStdString((dir / "shots" / "0001.png").string()));
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(shot.pixel(20, 20), 0xFF00FC00u);
}

// The host's end is only written to in this test, so it stays in blocking mode.
TEST(SerialModule, SniffEndsWhenAPortGoesAwayAndKeepsWhatItRecorded) {
  test::TempDir dir;
  PseudoTerminal mcu;
  QProcess module;
  module.start(TARNIC_MODULE, {});
  ASSERT_TRUE(module.waitForStarted());
  ASSERT_TRUE(module.waitForReadyRead(10000));
  const QString moduleDevice = module.readLine().trimmed();
  QProcess sniff;
  sniff.start(TARNIC_CLI, {"--workspace", QString::fromStdString(dir.path().string()), "sniff", "--host",
                           QString::fromStdString(mcu.devicePath()), "--module", moduleDevice, "--record",
                           QString::fromStdString((dir / "sniff.rec").string())});
  ASSERT_TRUE(sniff.waitForStarted());
  ASSERT_TRUE(waitFor([&] { return sniff.readAllStandardError().contains("Ctrl+C"); }, 10000));
  ASSERT_EQ(::write(mcu.masterFd(), "CLS(0);\r", 8), 8);
  // The recording grows on disk while sniff still runs. Waiting for it here makes sure the line
  // was recorded before the module goes away.
  ASSERT_TRUE(waitFor([&] { return test::readFile(dir / "sniff.rec").size() > 40; }, 5000));
  module.terminate();  // the module's adapter pulled out
  ASSERT_TRUE(sniff.waitForFinished(10000));
  EXPECT_EQ(sniff.exitCode(), 1);
  // The message has to name the module's side and its device, so that the user can tell which of
  // the two ports was lost. The exit code is 1 here, against 0 after an ordinary terminate.
  EXPECT_NE(sniff.readAllStandardError().toStdString().find("模块一方的串口 " + moduleDevice.toStdString() + " 断开了"),
            std::string::npos);
  const auto rec = test::readFile(dir / "sniff.rec");
  EXPECT_EQ(readRecording(std::string(rec.begin(), rec.end()), "sniff.rec").front().bytes, "CLS(0);\r");
}

// Both refusals must end the program by itself with exit code 1 and name the offending value on
// standard error. One QProcess serves both runs, which works because the first has finished before
// the second starts.
TEST(SerialModule, ADeviceThatCannotBeOpenedOrABaudRateNoLineOffersIsRefused) {
  QProcess module;
  module.start(TARNIC_MODULE, {"--serial", "/dev/tarnic-no-such-device"});
  ASSERT_TRUE(module.waitForFinished(10000));
  EXPECT_EQ(module.exitCode(), 1);
  EXPECT_NE(
      module.readAllStandardError().toStdString().find("cannot open the serial device /dev/tarnic-no-such-device"),
      std::string::npos);
  // This device does exist, which leaves the baud rate as the reason for the refusal.
  PseudoTerminal pty;
  module.start(TARNIC_MODULE, {"--serial", QString::fromStdString(pty.devicePath()), "--baud", "12345"});
  ASSERT_TRUE(module.waitForFinished(10000));
  EXPECT_EQ(module.exitCode(), 1);
  EXPECT_NE(module.readAllStandardError().toStdString().find("--baud 12345"), std::string::npos);
}

}  // namespace
}  // namespace tarnic
