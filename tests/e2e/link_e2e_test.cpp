// The real serial class against a real pseudo-terminal: the test's own end of it, and the
// module emulator and the CLI as separate programs.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <algorithm>
#include <filesystem>

#include "designer/cmdwork.h"
#include "designer/page_script.h"
#include "flash/work_image_file.h"
#include "link/session_recording.h"
#include "link/upload_commands.h"
#include "module/pseudo_terminal.h"
#include "serial/tcomm.h"
#include "support/emulator_test.h"
#include "support/temp_dir.h"
#include "text/errors.h"

namespace tarnic {
namespace {

using test::waitFor;

std::string readMaster(int fd, size_t want) {
  std::string got;
  QElapsedTimer t;
  t.start();
  while (got.size() < want && t.elapsed() < 2000) {
    QCoreApplication::processEvents();  // lets the port write what it queued
    char buf[256];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0)
      got.append(buf, static_cast<size_t>(n));
    else
      ::usleep(1000);
  }
  return got;
}

class SerialOverPty : public ::testing::Test {
 protected:
  void SetUp() override {
    ::fcntl(pty.masterFd(), F_SETFL, O_NONBLOCK);
    comm.settings().commName = pty.devicePath();
    comm.start();
  }
  std::vector<QByteArray> deliveries(QSignalSpy& spy) {
    std::vector<QByteArray> out;
    for (const auto& args : spy) out.push_back(args[0].toByteArray());
    return out;
  }

  PseudoTerminal pty;
  TComm comm;
};

TEST_F(SerialOverPty, WritesReachTheModuleAndRepliesComeBack) {
  ASSERT_TRUE(comm.isOpen());
  EXPECT_TRUE(comm.write("CLS();\r"));
  EXPECT_FALSE(comm.write(""));
  EXPECT_EQ(readMaster(pty.masterFd(), 7), "CLS();\r");

  QSignalSpy received(&comm, &TComm::receivedData);
  ASSERT_EQ(::write(pty.masterFd(), "OK\r\n", 4), 4);
  ASSERT_TRUE(waitFor([&] { return received.count() == 1; }));
  EXPECT_EQ(received[0][0].toByteArray(), QByteArray("OK\r\n"));
}

TEST_F(SerialOverPty, APauseOfTheReadIntervalEndsADelivery) {
  QSignalSpy received(&comm, &TComm::receivedData);
  comm.setReadIntervalTimeout(30);
  ASSERT_EQ(::write(pty.masterFd(), "AB", 2), 2);
  ::usleep(120'000);  // longer than the interval, and nothing has run the event loop yet
  QCoreApplication::processEvents();
  ASSERT_TRUE(waitFor([&] { return received.count() == 1; }));
  ASSERT_EQ(::write(pty.masterFd(), "CD", 2), 2);
  ASSERT_TRUE(waitFor([&] { return received.count() == 2; }));
  EXPECT_EQ(deliveries(received), (std::vector<QByteArray>{"AB", "CD"}));

  // A longer interval takes both pieces as one delivery.
  received.clear();
  comm.setReadIntervalTimeout(1500);
  ASSERT_EQ(::write(pty.masterFd(), "EF", 2), 2);
  // The port has read EF and waits for the pause: nothing is delivered before it.
  ASSERT_TRUE(waitFor([&] { return comm.gatheredBytes() == 2; }));
  EXPECT_EQ(received.count(), 0);
  ASSERT_EQ(::write(pty.masterFd(), "GH", 2), 2);
  ASSERT_TRUE(waitFor([&] { return received.count() == 1; }));
  EXPECT_EQ(received[0][0].toByteArray(), QByteArray("EFGH"));
}

TEST_F(SerialOverPty, NoDeliveryIsLargerThan4096Bytes) {
  QSignalSpy received(&comm, &TComm::receivedData);
  const std::string big(10000, 'z');
  size_t written = 0;
  while (written < big.size()) {
    const ssize_t n = ::write(pty.masterFd(), big.data() + written, big.size() - written);
    if (n > 0) written += static_cast<size_t>(n);
    QCoreApplication::processEvents();
  }
  size_t total = 0;
  ASSERT_TRUE(waitFor([&] {
    total = 0;
    for (const QByteArray& d : deliveries(received)) total += static_cast<size_t>(d.size());
    return total == big.size();
  }));
  for (const QByteArray& d : deliveries(received)) EXPECT_LE(d.size(), 4096);
}

TEST_F(SerialOverPty, TheDeviceGoingAwayClosesThePortOnce) {
  QSignalSpy lost(&comm, &TComm::linkLost);
  pty.hangUp();
  ASSERT_TRUE(waitFor([&] { return lost.count() >= 1; }));
  // The first report closes the port, and a closed port reports nothing more: whatever the
  // device left queued is run now, and none of it is reported again.
  QCoreApplication::processEvents();
  EXPECT_EQ(lost.count(), 1);
  EXPECT_FALSE(comm.isOpen());
  EXPECT_FALSE(comm.write("x"));
}

TEST(SerialStart, FailuresSayWhatWentWrong) {
  TComm comm;
  comm.settings().commName = "/dev/tarnic-no-such-port";
  try {
    comm.start();
    FAIL() << "opened a port that does not exist";
  } catch (const Error& e) {
    // Then which port and the system's reason.
    EXPECT_TRUE(std::string(e.what()).starts_with("打开串口出错\r\n此串口不存在或被占用\r\n/dev/tarnic-no-such-port: "))
        << e.what();
  }
  PseudoTerminal pty;
  comm.settings().commName = pty.devicePath();
  comm.start();
  try {
    comm.start();
    FAIL() << "opened twice";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "此串口已经打开");
  }
}

// tarnic-module, started as a user would.
class Emulator : public test::EmulatorTest {};

TEST_F(Emulator, AnswersCommandsLogsThemAndEndsCleanly) {
  const auto log = dir / "module.log";
  const auto link = dir / "module.port";
  start({"--log", QString::fromStdString(log.string()), "--link", QString::fromStdString(link.string())});
  EXPECT_EQ(std::filesystem::read_symlink(link).string(), device);

  TComm comm;
  comm.settings().commName = link.string();  // the link serves as the port's name
  comm.start();
  QSignalSpy received(&comm, &TComm::receivedData);
  comm.write("CLS();DS12(0,0,'\xB2\xE2',1);\r");
  ASSERT_TRUE(waitFor([&] { return received.count() == 1; }));
  EXPECT_EQ(received[0][0].toByteArray(), QByteArray("OK\r\n"));

  process.terminate();
  ASSERT_TRUE(process.waitForFinished(3000));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 0);
  EXPECT_EQ(test::readFile(log),
            (std::vector<uint8_t>{'C', 'L', 'S', '(',  ')',  ';',  'D',  'S', '1', '2', '(', '0',
                                  ',', '0', ',', '\'', 0xB2, 0xE2, '\'', ',', '1', ')', ';', '\n'}));
  EXPECT_FALSE(std::filesystem::is_symlink(link));
}

TEST_F(Emulator, DrawsWhatItReceivesAsTheSimulatorDoes) {
  const auto png = dir / "screen.png";
  start({"--resolution", "64x32", "--screen-out", QString::fromStdString(png.string())});
  TComm comm;
  comm.settings().commName = device;
  comm.start();
  QSignalSpy received(&comm, &TComm::receivedData);
  const std::string line = "CLS(2);BOXF(0,0,4,4,1);CIR(40,16,10,3);DS12(8,8,'Hi',4);";
  comm.write(line + "\r");
  ASSERT_TRUE(waitFor([&] { return received.count() == 1; }));

  ::kill(pid_t(process.processId()), SIGUSR1);
  ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(png); }));
  FlashImage blank;
  Tcmd simulator(blank, 64, 32);
  drawList(simulator, importScript(line));
  QImage shown;
  ASSERT_TRUE(waitFor([&] { return shown.load(QString::fromStdString(png.string())); }));
  ASSERT_EQ(shown.size(), QSize(64, 32));
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 64; ++x) ASSERT_EQ(shown.pixel(x, y), simulator.simulator().pixel(x, y)) << x << "," << y;
  }

  std::filesystem::remove(png);
  process.terminate();
  ASSERT_TRUE(process.waitForFinished(3000));
  EXPECT_TRUE(std::filesystem::exists(png)) << "saved again at the end";
}

TEST_F(Emulator, TheEmulatorEndingLooksLikeAnUnpluggedAdapter) {
  start({"--timeout", "2"});
  TComm comm;
  comm.settings().commName = device;
  comm.start();
  QSignalSpy lost(&comm, &TComm::linkLost);
  ASSERT_TRUE(process.waitForFinished(4000));
  ASSERT_TRUE(waitFor([&] { return lost.count() == 1; }));
  EXPECT_FALSE(comm.isOpen());
}

TEST_F(Emulator, EndsPromptlyEvenWithAnswersNobodyRead) {
  start({});
  // A user that sends and never reads: far more answers pile up than the device holds.
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  const std::string returns(4096, '\r');
  for (int i = 0; i < 100; ++i) {
    [[maybe_unused]] auto n = ::write(fd, returns.data(), returns.size());
    ::usleep(2000);
  }
  ::kill(static_cast<pid_t>(process.processId()), SIGINT);
  ASSERT_TRUE(process.waitForFinished(3000));
  EXPECT_EQ(process.exitCode(), 0);
  ::close(fd);
}

TEST_F(Emulator, LeavesAFileItWasToLinkOverAlone) {
  const auto path = dir / "precious";
  test::writeFile(path, {'k', 'e', 'e', 'p'});
  process.start(TARNIC_MODULE, {"--link", QString::fromStdString(path.string())});
  ASSERT_TRUE(process.waitForFinished(3000));
  EXPECT_EQ(process.exitCode(), 1);
  EXPECT_TRUE(process.readAllStandardError().contains("not a link"));
  EXPECT_EQ(test::readFile(path), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
}

TEST_F(Emulator, TheCliSendsAWholeCommandAndPrintsTheAnswer) {
  const auto recording = dir / "session.txt";
  start({"--record", QString::fromStdString(recording.string())});
  // An earlier user of the port, still there, sent three lines and reads none of the
  // answers: they wait on the line, and are not the next one's answer.
  const int earlier = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(earlier, 0);
  ASSERT_EQ(::write(earlier, "A\rB\rC\r", 6), 6);
  // The module's own recording shows when it has answered all three.
  auto answers = [&] {
    const std::vector<uint8_t> bytes = test::readFile(recording);
    std::string answered;
    try {
      for (const RecordedChunk& c : readRecording(std::string(bytes.begin(), bytes.end()), recording.string())) {
        if (c.from == ChunkFrom::Module) answered += c.bytes;
      }
    } catch (const RecordingError&) {
      return -1L;  // a line the module is writing now
    }
    return long(std::count(answered.begin(), answered.end(), '\n'));
  };
  ASSERT_TRUE(waitFor([&] { return answers() == 3; }));
  QProcess cli;
  cli.start(TARNIC_CLI, {"send", "--port", QString::fromStdString(device), " CLS(); ", "DS12(0,0,'测试',1);"});
  ASSERT_TRUE(cli.waitForFinished(5000));
  ::close(earlier);
  EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
  EXPECT_EQ(cli.readAllStandardOutput().toStdString(), "OK\r\n");

  cli.start(TARNIC_CLI, {"send", "--port", "/dev/tarnic-no-such-port", "CLS();"});
  ASSERT_TRUE(cli.waitForFinished(5000));
  EXPECT_EQ(cli.exitCode(), 1);
  EXPECT_TRUE(cli.readAllStandardError().contains("此串口不存在或被占用"));

  PseudoTerminal silent;  // nobody answers on this one
  cli.start(TARNIC_CLI, {"send", "--port", QString::fromStdString(silent.devicePath()), "--timeout", "0.3", "CLS();"});
  ASSERT_TRUE(cli.waitForFinished(5000));
  EXPECT_EQ(cli.exitCode(), 1);
  EXPECT_TRUE(cli.readAllStandardError().contains("没有应答")) << cli.readAllStandardError().toStdString();
}

TEST_F(Emulator, AnUploadStopsWithAnErrorWhenThePortGoesAway) {
  const auto ws = dir / "ws";
  std::filesystem::create_directories(ws / "work");
  start({"--baud", "9600", "--timeout", "2"});  // slow, and gone after two seconds
  QProcess cli;
  const QString workspace = QString::fromStdString(ws.string());
  // Enough data that the upload outlasts the module.
  test::writeFile(dir / "blob", std::vector<uint8_t>(64 * 1024, 0x5A));
  cli.start(TARNIC_CLI, {"--workspace", workspace, "image", "write", "--at", "80",
                         QString::fromStdString((dir / "blob").string())});
  ASSERT_TRUE(cli.waitForFinished(10000));
  ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
  cli.start(TARNIC_CLI, {"--workspace", workspace, "upload", "--port", QString::fromStdString(device), "font12"});
  ASSERT_TRUE(cli.waitForFinished(20000));
  EXPECT_EQ(cli.exitCode(), 1);
  EXPECT_TRUE(cli.readAllStandardError().contains("断开了"));

  cli.start(TARNIC_CLI, {"--workspace", workspace, "upload", "--port", "/dev/tarnic-no-such-port", "font12"});
  ASSERT_TRUE(cli.waitForFinished(10000));
  EXPECT_EQ(cli.exitCode(), 1);
  cli.start(TARNIC_CLI, {"--workspace", workspace, "upload", "--port", QString::fromStdString(device), "fonts99"});
  ASSERT_TRUE(cli.waitForFinished(10000));
  EXPECT_EQ(cli.exitCode(), 2);
  EXPECT_TRUE(cli.readAllStandardError().contains("未知的上传"));
}

TEST_F(Emulator, AnUploadOfEveryCommandLeavesTheModulesFlashEqualToTheImage) {
  const auto ws = dir / "ws";
  std::filesystem::create_directories(ws / "src");
  auto cli = [&](QStringList args) {
    QProcess p;
    p.start(TARNIC_CLI, QStringList{"--workspace", QString::fromStdString(ws.string())} + args);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput().toStdString();
  };
  // A workspace with something in every region: a layout with full fonts, and bytes here
  // and there, some in a sector's last block only.
  cli({"memory", "--picture-size", "1048576", "--fonts", "gb24,gb32,gbk16,gbk32"});
  std::vector<uint8_t> blob(3000);
  for (size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<uint8_t>(i * 13 + 1);
  test::writeFile(dir / "blob", blob);
  for (const char* page :
       {"32", "80", "844", "848", "1872", "1900", "4096", "4109", "8192", "10496", "14592", "17568", "32756"}) {
    cli({"image", "write", "--at", page, QString::fromStdString((dir / "blob").string())});
  }
  test::writeFile(ws / "src/Page128.str", {'1', '2', '8', '\r', '\n', 'd', '\r', '\n', 'C', 'L', 'S', '(', ')', ';'});

  // The module's flash starts full of old data (all bits cleared), so a sector that is not
  // erased before it is programmed shows.
  const auto flashIn = dir / "old.flash", flashOut = dir / "module.flash";
  test::writeFile(flashIn, std::vector<uint8_t>(kFlashBytes, 0x00));
  start({"--fail-rate", "0.1", "--seed", "7", "--fail-blocks", "80", "--flash-in",
         QString::fromStdString(flashIn.string()), "--flash-out", QString::fromStdString(flashOut.string())});
  QStringList upload{"upload", "--port", QString::fromStdString(device)};
  for (const auto& info : kUploadCommands) upload << QString::fromUtf8(info.key.data(), info.key.size());
  const std::string out = cli(upload);
  EXPECT_NE(out.find("传输出错,Retry..."), std::string::npos);

  process.terminate();
  ASSERT_TRUE(process.waitForFinished(5000));
  FlashImage image;
  loadWorkImage(ws / "work/sdata.tmp", image);
  const auto module = test::readFile(flashOut);
  ASSERT_EQ(module.size(), kFlashBytes);
  // Every sector in use, from the configuration on, is in the module as in the image.
  // Blank sectors are never sent: there the module still holds its old bytes.
  int sectorsInUse = 0;
  for (uint64_t sector = 0x1000; sector < kFlashBytes; sector += kSectorBytes) {
    const auto bytes = image.read(ByteOffset{sector}, kSectorBytes - (sector + kSectorBytes == kFlashBytes));
    if (std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0xFF; })) {
      ASSERT_EQ(module[sector], 0x00) << "blank sector 0x" << std::hex << sector << " was sent";
      continue;
    }
    ++sectorsInUse;
    for (uint64_t i = sector; i < sector + bytes.size(); ++i) {
      ASSERT_EQ(module[i], image.at(ByteOffset{i})) << "flash byte 0x" << std::hex << i;
    }
  }
  EXPECT_GE(sectorsInUse, 15);
  EXPECT_EQ(module[0xE0000 + 127 * 1024], 'C');  // the script of page 128 arrived
}

}  // namespace
}  // namespace tarnic

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
