// Uploads that send only what changed, carry on after a cut, give up on a silent module
// and go to several modules at once: tarnic-cli against tarnic-module processes.

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <filesystem>
#include <fstream>
#include <random>

#include "flash/work_image_file.h"
#include "link/session_recording.h"
#include "module/pseudo_terminal.h"
#include "support/emulator_test.h"
#include "support/temp_dir.h"

namespace tarnic {
namespace {

using test::waitFor;

// What a finished tarnic-cli run leaves behind. The tests look for results in out, and for errors,
// warnings and progress in err.
struct CliRun {
  int status;
  std::string out, err;
};

// Gives each test its own temporary folder with a workspace whose picture area is already filled,
// and runs the command line tool and the modules as real processes. A module takes its starting
// flash from one file and leaves its final flash in another, so tests chain modules by passing
// one's output file to the next.
class ChangedUpload : public ::testing::Test {
 protected:
  ChangedUpload() {
    std::filesystem::create_directories(ws / "work");
    // Data in 24 sectors of the picture area, every block of them in use.
    std::vector<uint8_t> blob(24 * 4096);
    // As 31 is odd, any 256 bytes in a row hold every value once. No block is therefore all 0xFF,
    // which would make it count as blank.
    for (size_t i = 0; i < blob.size(); ++i) blob[i] = uint8_t(i * 31 + 7);
    test::writeFile(dir / "blob", blob);
    // Positions count pages of 256 bytes, so 4096 is byte 0x100000. A sector is 16 pages, and the
    // 24 sectors fill pages 4096 to 4479.
    EXPECT_EQ(cli({"image", "write", "--at", "4096", (dir / "blob").string()}).status, 0);
  }
  // A failed ASSERT leaves a test before its stop() calls, so modules still running are ended
  // here.
  ~ChangedUpload() override {
    for (auto& m : modules) {
      if (m->state() != QProcess::NotRunning) {
        m->terminate();
        m->waitForFinished(3000);
      }
    }
  }

  // Runs the tool to its end, always with the fixture's workspace first. Running past the limit of
  // ms milliseconds is recorded as a failure, but the function still returns what it has.
  CliRun cli(const std::vector<std::string>& args, int ms = 60000) {
    QStringList list{"--workspace", QString::fromStdString(ws.string())};
    for (const std::string& a : args) list << QString::fromStdString(a);
    QProcess p;
    p.start(TARNIC_CLI, list);
    EXPECT_TRUE(p.waitForFinished(ms));
    return {p.exitCode(), p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
  }

  // A module on the stable path `link`, its flash from `in` (erased when empty) to `out`.
  QProcess& module(const std::string& link, const std::string& in, const std::string& out, QStringList more = {}) {
    // Holding the processes by pointer keeps returned references valid: a later call may move the
    // vector's elements, but not the QProcess they point to.
    auto& m = modules.emplace_back(std::make_unique<QProcess>());
    QStringList args{"--link", QString::fromStdString(link), "--flash-out", QString::fromStdString(out)};
    if (!in.empty()) args << "--flash-in" << QString::fromStdString(in);
    m->start(TARNIC_MODULE, args + more);
    EXPECT_TRUE(m->waitForStarted());
    // A started process need not be ready yet, so this waits for the module's first output before
    // the test uses its link.
    EXPECT_TRUE(m->waitForReadyRead(10000));
    return *m;
  }
  // Waits for the process to end, not just for the signal to be sent. The tests read a module's
  // output files, or hand them to the next module, only after this.
  static void stop(QProcess& m) {
    m.terminate();
    EXPECT_TRUE(m.waitForFinished(5000));
  }

  // Every sector in use holds in the module's flash what it holds in the image.
  void expectTheModuleHoldsTheImage(const std::filesystem::path& flashOut) {
    FlashImage image;
    loadWorkImage(ws / "work/sdata.tmp", image);
    const auto module = test::readFile(flashOut);
    // Guards the indexing below. A failed ASSERT here leaves just this helper, and the calling
    // test goes on.
    ASSERT_EQ(module.size(), kFlashBytes);
    // Covers bytes 1048576 to 1146879, which are the 24 sectors of 4096 bytes the constructor
    // wrote.
    for (uint64_t at = 4096 * 256; at < (4096 + 24 * 16) * 256; ++at) {
      ASSERT_EQ(module[at], image.at(ByteOffset{at})) << "flash byte 0x" << std::hex << at;
    }
  }

  // The order matters: ws is built from dir, and modules, declared last, is destroyed first,
  // before the folder its processes use.
  test::TempDir dir;
  std::filesystem::path ws = dir / "ws";
  std::vector<std::unique_ptr<QProcess>> modules;
};

TEST_F(ChangedUpload, AnUploadCutAtARandomBlockCarriesOnWhereItStopped) {
  const std::string port = (dir / "port").string(), log = (dir / "module.log").string();
  // The picture area makes 96 blocks, so a cut between 3 and 80 falls after the upload has begun
  // and well before it is done.
  const int cutAt = std::uniform_int_distribution<int>(3, 80)(*std::make_unique<std::random_device>());
  // Prints the random number with any failure, so that the same cut can be tried again.
  SCOPED_TRACE("cut after block command " + std::to_string(cutAt));
  QProcess& first =
      module(port, "", (dir / "first.flash").string(), {"--baud", "115200", "--log", QString::fromStdString(log)});
  // Started directly because cli() would block until the upload ended, and the cut has to come
  // while it runs.
  QProcess upload;
  upload.start(TARNIC_CLI, {"--workspace", QString::fromStdString(ws.string()), "upload", "--changed", "--port",
                            QString::fromStdString(port), "pictures"});
  // The cable goes once the module has taken `cutAt` block commands.
  auto blocksTaken = [&] {
    // Reads the whole log again at each poll. A log that does not exist yet cannot be opened and
    // counts as zero blocks.
    std::ifstream in(log);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find("BUP(") != std::string::npos;
    return n;
  };
  // This is a lower bound: the module may take more blocks between the poll and the stop.
  ASSERT_TRUE(waitFor([&] { return blocksTaken() >= cutAt; }, 30000));
  stop(first);
  ASSERT_TRUE(upload.waitForFinished(20000));
  EXPECT_EQ(upload.exitCode(), 1);
  EXPECT_NE(upload.readAllStandardError().toStdString().find("断开了"), std::string::npos);

  // The second process starts from the flash the first one left and uses the same path, as if one
  // module had been plugged in again.
  QProcess& second = module(port, (dir / "first.flash").string(), (dir / "second.flash").string());
  const CliRun resumed = cli({"upload", "--changed", "--port", port, "pictures"});
  ASSERT_EQ(resumed.status, 0) << resumed.err;
  // After a cut within the first eight blocks, which is two sectors, the test does not insist that
  // a segment was skipped.
  if (cutAt > 8) {
    EXPECT_NE(resumed.out.find("段未变未发"), std::string::npos) << resumed.out;
  }
  // Once the resumed upload is complete, a plan against the same port must find nothing left to
  // send.
  EXPECT_EQ(
      cli({"upload", "--plan", "--changed", "--port", port, "pictures"}).out.find("全部：0块") != std::string::npos,
      true);
  stop(second);
  expectTheModuleHoldsTheImage(dir / "second.flash");
}

// Sectors that became blank are erased even when the module reports an error at the very
// block that erases them; and a module used before ends equal to the image with --erase-blank.
TEST_F(ChangedUpload, WhatBecameBlankIsErasedThroughErrorsAndEraseBlankCleansAUsedModule) {
  const std::string port = (dir / "port").string();
  QProcess& first = module(port, "", (dir / "first.flash").string());
  ASSERT_EQ(cli({"upload", "--port", port, "pictures"}).status, 0);
  stop(first);
  // Erased flash reads 0xFF, so writing that value makes these six sectors blank in the image.
  test::writeFile(dir / "blank", std::vector<uint8_t>(6 * 4096, 0xFF));
  // Page 4176 is 80 pages past 4096, and 80 / 16 gives sector 5.
  ASSERT_EQ(cli({"image", "write", "--at", "4176", (dir / "blank").string()}).status, 0);  // sectors 5 to 10

  // Starts from the flash with the old data and reports errors at pages 4176 and 4208, the first
  // blocks of sectors 5 and 7. That accounts for the two resends expected below.
  QProcess& failing =
      module(port, (dir / "first.flash").string(), (dir / "second.flash").string(), {"--fail-blocks", "4176,4208"});
  const CliRun changed = cli({"upload", "--changed", "--port", port, "pictures"});
  ASSERT_EQ(changed.status, 0) << changed.err;
  EXPECT_NE(changed.out.find("重发2次"), std::string::npos) << changed.out;
  EXPECT_NE(cli({"upload", "--plan", "--changed", "--port", port, "pictures"}).out.find("全部：0块"),
            std::string::npos);
  stop(failing);
  expectTheModuleHoldsTheImage(dir / "second.flash");

  // The module of another workspace, full of old data: a full upload leaves the blank
  // sectors as they were, unless told to erase them.
  for (const bool eraseBlank : {false, true}) {
    const std::string out = (dir / (eraseBlank ? "erased.flash" : "kept.flash")).string();
    // first.flash still holds the old data in sectors 5 to 10, because the failing module wrote
    // its result to second.flash. Both rounds can therefore start from it.
    QProcess& used = module(port, (dir / "first.flash").string(), out);
    std::vector<std::string> args{"upload", "--port", port, "pictures"};
    // Goes in right after the word upload, ahead of the port and the region.
    if (eraseBlank) args.insert(args.begin() + 1, "--erase-blank");
    ASSERT_EQ(cli(args).status, 0);
    stop(used);
    if (eraseBlank) {
      expectTheModuleHoldsTheImage(out);
    } else {
      // Page 4176 is 20480 bytes into the blob, where the pattern gives 20480 * 31 + 7, or 7 in
      // the low byte. That old value is not 0xFF, so an erase would show.
      EXPECT_NE(test::readFile(out)[4176 * 256], 0xFF) << "the blank rule leaves the old data";
    }
  }
}

TEST_F(ChangedUpload, SeveralModulesAtOnceEachGetTheImageAndASummary) {
  const std::string a = (dir / "a").string(), b = (dir / "b").string();
  QProcess& first = module(a, "", (dir / "a.flash").string());
  QProcess& second = module(b, "", (dir / "b.flash").string());
  const CliRun r = cli({"upload", "--port", a, "--port", b, "pictures"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The 24 sectors go out as four blocks of 1024 bytes each, 96 in all. Each summary starts with
  // its port, which tells the modules apart.
  EXPECT_NE(r.out.find(a + ": 上传完成：1/1项，发送96块"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(b + ": 上传完成：1/1项，发送96块"), std::string::npos) << r.out;
  stop(first);
  stop(second);
  expectTheModuleHoldsTheImage(dir / "a.flash");
  expectTheModuleHoldsTheImage(dir / "b.flash");

  // One port that does not open: the other still gets its upload, and the run fails naming it.
  QProcess& third = module(a, (dir / "a.flash").string(), (dir / "a2.flash").string());
  // The port that cannot open is named first, so this also checks that its failure does not keep
  // the later one from its upload.
  const CliRun partly = cli({"upload", "--port", (dir / "nowhere").string(), "--port", a, "--forget", "pictures"});
  EXPECT_EQ(partly.status, 1);
  EXPECT_NE(partly.err.find("上传失败：" + (dir / "nowhere").string()), std::string::npos) << partly.err;
  EXPECT_NE(partly.out.find(a + ": 上传完成"), std::string::npos) << partly.out;
  stop(third);
}

// Away from a terminal the progress names each region as it starts, even when one ends at
// once (nothing changed in it) and the next starts before any line is shown.
TEST_F(ChangedUpload, EachRegionIsNamedAsItStarts) {
  const std::string port = (dir / "port").string();
  QProcess& m = module(port, "", (dir / "m.flash").string());
  // Sends both regions in full, leaving the --changed run below nothing to send in either of them.
  ASSERT_EQ(cli({"upload", "--port", port, "config", "pictures"}).status, 0);
  const CliRun r = cli({"upload", "--changed", "--port", port, "config", "pictures"});
  ASSERT_EQ(r.status, 0) << r.err;
  const size_t config = r.err.find("上传配置信息（1/2） ");
  const size_t pictures = r.err.find("上传图形信息（2/2） ");
  // Both positions are checked before they are compared: npos is the largest size_t, so a missing
  // second name would otherwise pass as coming later.
  ASSERT_NE(config, std::string::npos) << r.err;
  ASSERT_NE(pictures, std::string::npos) << r.err;
  EXPECT_LT(config, pictures) << r.err;
  stop(m);
}

// Sniff draws over the workspace's flash: it opens the workspace, and a missing one ends it.
TEST_F(ChangedUpload, SniffNeedsItsWorkspace) {
  const std::string missing = (dir / "missing").string();
  // cli() has already passed the fixture's workspace, and the error names this later one, so the
  // last --workspace counts. The ten-second limit makes the test fail if sniff starts and keeps
  // running.
  const CliRun r = cli({"--workspace", missing, "sniff", "--host", "a", "--module", "b"}, 10000);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("工作区文件夹 " + missing + " 不存在"), std::string::npos) << r.err;
}

TEST_F(ChangedUpload, TheConfigurationWarnsOfFullFontsTheModuleWasNeverSent) {
  // Puts the full gb24 font into the configuration without sending the font itself to any module.
  ASSERT_EQ(cli({"memory", "--fonts", "gb24"}).status, 0);
  const std::string port = (dir / "port").string();
  QProcess& m = module(port, "", (dir / "m.flash").string());
  // The missing font is only a warning: the upload still succeeds with status 0.
  CliRun r = cli({"upload", "--port", port, "config"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("注意：配置里的全字库从未上传到 " + port + " 上的模块：请一并上传 gb24"), std::string::npos)
      << r.err;
  // Sending the font in the same run as the configuration is enough to silence the warning.
  r = cli({"upload", "--port", port, "config", "gb24"});
  EXPECT_EQ(r.err.find("注意"), std::string::npos) << r.err;
  stop(m);
}

TEST_F(ChangedUpload, SendAndUploadRecordTheirSessions) {
  const std::string port = (dir / "port").string();
  QProcess& m = module(port, "", (dir / "m.flash").string());
  ASSERT_EQ(cli({"send", "--port", port, "--record", (dir / "send.rec").string(), "CLS(0);"}).status, 0);
  const auto sendText = test::readFile(dir / "send.rec");
  std::string line, answer;
  // Joins the bytes of each side, so the result does not depend on how the serial traffic was
  // split into chunks.
  for (const RecordedChunk& chunk : readRecording(std::string(sendText.begin(), sendText.end()), "send.rec")) {
    (chunk.from == ChunkFrom::Host ? line : answer) += chunk.bytes;
  }
  EXPECT_EQ(line, "CLS(0);\r");
  EXPECT_EQ(answer, "OK\r\n");
  ASSERT_EQ(cli({"upload", "--port", port, "--record", (dir / "upload.rec").string(), "pictures"}).status, 0);
  const auto uploadText = test::readFile(dir / "upload.rec");
  const auto chunks = readRecording(std::string(uploadText.begin(), uploadText.end()), "upload.rec");
  std::string sent;
  for (const RecordedChunk& chunk : chunks) {
    if (chunk.from == ChunkFrom::Host) sent += chunk.bytes;
  }
  // The command is 13 characters and a carriage return, 14 bytes in all.
  EXPECT_EQ(sent.substr(0, 14), "BUP(4096,128)\r");
  // The start pages run in steps of 4 from 4096 to 4476, always four digits, so each command is 14
  // bytes long. With 1024 bytes of data per block that makes 96 * 1038 = 99648 bytes from the
  // host.
  EXPECT_EQ(sent.size(), 96u * (14 + 1024));
  stop(m);
}

TEST_F(ChangedUpload, ARecordedUploadReplayedToAFreshModuleGivesTheSameFlashAndAnswers) {
  const std::string a = (dir / "a").string(), b = (dir / "b").string();
  QProcess& first = module(a, "", (dir / "a.flash").string());
  ASSERT_EQ(cli({"upload", "--port", a, "--record", (dir / "upload.rec").string(), "pictures"}).status, 0);
  stop(first);
  QProcess& second = module(b, "", (dir / "b.flash").string());
  const CliRun r = cli({"replay", (dir / "upload.rec").string(), "--port", b, "--speed", "4"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  // Two answers for each of the 96 blocks make 192.
  EXPECT_NE(r.out.find("录下192个应答，现在192个，不同0处"), std::string::npos) << r.out;
  // A session that began ten minutes into the recording goes at once.
  const std::string late = "600000 > CLS(0);\\r\n600004 < OK\\r\\n\n";
  // The doubled backslashes put a backslash and a letter into the file, since a recording spells
  // control bytes as escapes.
  test::writeFile(dir / "late.rec", std::vector<uint8_t>(late.begin(), late.end()));
  // The 15-second limit is far below the recorded ten minutes, so a replay that waited out the
  // initial gap would fail.
  const CliRun lateRun = cli({"replay", (dir / "late.rec").string(), "--port", b}, 15000);
  EXPECT_NE(lateRun.out.find("录下1个应答，现在1个，不同0处"), std::string::npos) << lateRun.out;
  stop(second);
  // Compares the complete flash files, not just the picture area; both modules began erased.
  EXPECT_EQ(test::readFile(dir / "a.flash"), test::readFile(dir / "b.flash"));

  // A recording with a malformed line names it and sends nothing.
  test::writeFile(dir / "bad.rec", {'0', ' ', '>', ' ', 'C', '\n', 'x', '\n'});
  const CliRun bad = cli({"replay", (dir / "bad.rec").string(), "--port", b});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("bad.rec:2: 不是“MILLISECONDS > BYTES”"), std::string::npos) << bad.err;
}

TEST_F(ChangedUpload, AReplayToTheScreenDrawsEachPageAsRenderDoes) {
  const std::string rec =
      "# tarnic serial recording\n0 > CLS(0);BOXF(0,0,50,50,2);\\r\n7 < OK\\r\n"
      "40 > CLS(1);DS16(0,0,'ab',3);\\r\n";
  test::writeFile(dir / "pages.rec", std::vector<uint8_t>(rec.begin(), rec.end()));
  const CliRun r = cli({"replay", (dir / "pages.rec").string(), "--render", (dir / "shots").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto index = test::readFile(dir / "shots" / "index.txt");
  EXPECT_EQ(std::string(index.begin(), index.end()), "0001.png 40 ms, line 4\n0002.png 40 ms, line 4\n");
  // Repeats just the second page. It starts with CLS, so nothing from the first page should show
  // through in the replay.
  const std::string script = "CLS(1);DS16(0,0,'ab',3);";
  test::writeFile(dir / "page2.txt", std::vector<uint8_t>(script.begin(), script.end()));
  ASSERT_EQ(cli({"render", "--script", (dir / "page2.txt").string(), "-o", (dir / "render.png").string()}).status, 0);
  EXPECT_EQ(QImage(QString::fromStdString((dir / "shots" / "0002.png").string())),
            QImage(QString::fromStdString((dir / "render.png").string())));
  // The first page has to look different, otherwise the match above could come from a replay that
  // draws the same picture each time.
  EXPECT_NE(QImage(QString::fromStdString((dir / "shots" / "0001.png").string())),
            QImage(QString::fromStdString((dir / "render.png").string())));
}

// A command the module cannot draw ends its line on the module, and so in a replay: the box
// after the missing icon shows on neither.
TEST_F(ChangedUpload, AReplayShowsWhatTheModuleShowed) {
  const std::string rec = "# tarnic serial recording\n0 > CLS(0);ICON(0,0,1,0,1,0);BOXF(0,0,100,100,1);\\r\n";
  test::writeFile(dir / "icon.rec", std::vector<uint8_t>(rec.begin(), rec.end()));
  const std::string port = (dir / "port").string();
  QProcess& m = module(port, "", (dir / "m.flash").string(),
                       {"--screen-out", QString::fromStdString((dir / "module.png").string())});
  ASSERT_EQ(cli({"replay", (dir / "icon.rec").string(), "--port", port}).status, 0);
  // The picture from --screen-out is read only after the module has ended.
  stop(m);
  const CliRun r = cli({"replay", (dir / "icon.rec").string(), "--render", (dir / "shots").string()});
  // A line cut short does not fail the replay: the status stays 0 and the command at fault is
  // named on standard error.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("ICON(0,0,1,0,1,0)"), std::string::npos) << "the command that ended the line: " << r.err;
  const QImage module(QString::fromStdString((dir / "module.png").string()));
  // Two QImages that failed to load compare equal, so the comparison below means something only if
  // this one loaded.
  ASSERT_FALSE(module.isNull());
  EXPECT_EQ(QImage(QString::fromStdString((dir / "shots" / "0001.png").string())), module);
  // The pixel lies inside the 100 by 100 box, and 0xFFFF0000 is opaque red in the ARGB form that
  // pixel() returns.
  EXPECT_NE(module.pixel(50, 50), 0xFFFF0000u) << "no red box";
}

TEST_F(ChangedUpload, ASilentModuleEndsTheUploadAfterTheTimeoutNamingTheBlock) {
  // A terminal that opens like a port but has nothing behind it to answer.
  PseudoTerminal silent;
  // The tool should give up after one second; the 20-second limit only catches a run that hangs.
  // The block named in the error is the first of the picture area, since no answer ever lets the
  // upload move on.
  const CliRun r = cli({"upload", "--timeout", "1", "--port", silent.devicePath(), "pictures"}, 20000);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("模块在1秒内没有应答数据块 BUP(4096,128)"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace tarnic
