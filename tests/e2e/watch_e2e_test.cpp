// tarnic-cli watch against tarnic-module: files saved the way editors save them reach the
// module's screen, and only what they changed goes over the line.

#include <gtest/gtest.h>
#include <signal.h>

#include <QImage>
#include <QProcess>
#include <filesystem>
#include <fstream>
#include <regex>

#include "flash/memory_map.h"
#include "flash/work_image_file.h"
#include "module/pseudo_terminal.h"
#include "production/module_record.h"
#include "production/sha256.h"
#include "support/jpeg_writer.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"
#include "text/bytes.h"
#include "text/file_io.h"
#include "workspace/workspace.h"

namespace tarnic {
namespace {

namespace fs = std::filesystem;
using test::waitFor;

class Watching : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(TARNIC_DEMO, ws, fs::copy_options::recursive);
    cli({"memory", "--picture-size", "1048576"});
    cli({"build"});
  }
  void TearDown() override {
    for (QProcess* p : {&watch, &module}) {
      if (p->state() != QProcess::NotRunning) {
        p->terminate();
        p->waitForFinished(5000);
      }
    }
  }

  std::string cli(const QStringList& args, int status = 0) {
    QProcess p;
    p.start(TARNIC_CLI, QStringList{"--workspace", QString::fromStdString(ws.string()), "--lang", "zh"} + args);
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), status) << args.join(' ').toStdString() << ": " << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput().toStdString();
  }

  // The module with everything of the workspace, then the watch on it.
  void startBoth(QStringList moduleArgs = {}) {
    startModule(moduleArgs);
    if (moduleArgs.isEmpty())
      cli({"upload", "--port", port, "config", "font12", "font16", "ascii16", "fonts", "pages", "pictures"});
    startWatch({"--port", port});
  }
  void startModule(QStringList moduleArgs = {}) {
    module.start(TARNIC_MODULE, QStringList{"--link", port, "--log", QString::fromStdString(log.string()),
                                            "--screen-out", QString::fromStdString(screen.string()), "--flash-out",
                                            QString::fromStdString(flashOut.string())} +
                                    moduleArgs);
    ASSERT_TRUE(module.waitForStarted());
    ASSERT_TRUE(module.waitForReadyRead(10000));
  }
  void startWatch(const QStringList& args) {
    watch.start(TARNIC_CLI,
                QStringList{"--workspace", QString::fromStdString(ws.string()), "--lang", "zh", "watch"} + args);
    ASSERT_TRUE(waitFor([&] { return out().find("监视") != std::string::npos; }, 10000)) << err();
  }

  std::string out() {
    out_ += watch.readAllStandardOutput().toStdString();
    return out_;
  }
  std::string err() {
    err_ += watch.readAllStandardError().toStdString();
    return err_;
  }
  // The cycle lines so far.
  size_t cycles() {
    const std::string o = out();
    return size_t(std::count(o.begin(), o.end(), '\n')) - 1;
  }
  std::string lastLine() {
    const std::vector<std::string> lines = splitLines(out());
    return lines.empty() ? "" : lines.back();
  }
  void waitForCycle(size_t n) {
    ASSERT_TRUE(waitFor([&] { return cycles() >= n; }, 60000)) << out() << err();
  }

  // As an editor saves: a temporary file beside it, renamed over it.
  void save(const std::string& file, const std::string& bytes) {
    const fs::path path = ws / file, temporary = ws / (file + ".swp");
    std::ofstream(temporary, std::ios::binary) << bytes;
    fs::rename(temporary, path);
  }
  std::string pageWith(const std::string& from, const std::string& to) {
    std::string page = readExistingFile(ws / "src/Page2.str");
    const size_t at = page.find(from);
    EXPECT_NE(at, std::string::npos);
    return page.replace(at, from.size(), to);
  }

  // The block pages the module has been sent, in order.
  std::vector<uint32_t> blocksSent() {
    std::vector<uint32_t> pages;
    std::ifstream in(log);
    const std::regex block(R"(BUP\(([0-9]+),128\))");
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      if (std::regex_search(line, m, block)) pages.push_back(uint32_t(std::stoul(m[1])));
    }
    return pages;
  }

  MemoryMap map() {
    Workspace w(ws);
    w.open();
    return w.memoryMap();
  }

  test::TempDir dir;
  fs::path ws = dir / "ws", log = dir / "module.log", screen = dir / "screen.png", flashOut = dir / "module.flash";
  QString port = QString::fromStdString((dir / "port").string());
  QProcess module, watch;
  std::string out_, err_;
};

TEST_F(Watching, APageSavedByAnEditorIsShownAndOnlyItsRecordsSectorGoes) {
  startBoth();
  const size_t before = blocksSent().size();
  save("src/Page2.str", pageWith("CLS(0)", "CLS(2)"));
  waitForCycle(1);
  EXPECT_NE(lastLine().find("src/Page2.str：生成 pages；发送1个扇区"), std::string::npos) << lastLine();
  EXPECT_NE(lastLine().find("显示第2页"), std::string::npos) << lastLine();

  // Every block went to the sector that holds page 2's record.
  const std::vector<uint32_t> all = blocksSent();
  const uint32_t record = map().region(Region::PageScriptArea).start.value + kPageRecordBytes / 256;
  ASSERT_GT(all.size(), before);
  for (size_t i = before; i < all.size(); ++i) EXPECT_EQ(all[i] / 16, record / 16) << "block page " << all[i];

  // The module shows what the designer draws of the saved page.
  fs::remove(screen);
  ::kill(pid_t(module.processId()), SIGUSR1);
  QImage shown;
  ASSERT_TRUE(waitFor([&] { return shown.load(QString::fromStdString(screen.string())); }, 5000));
  cli({"render", "--page", "2", "-o", QString::fromStdString((dir / "page2.png").string())});
  const QImage expected(QString::fromStdString((dir / "page2.png").string()));
  EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
}

TEST_F(Watching, AReplacedPictureSendsOnlyThePictures) {
  startBoth();
  const size_t before = blocksSent().size();
  // The last picture, of the same size, in other colours.
  const fs::path temporary = dir / "3.jpg";
  QImage old(QString::fromStdString((ws / "pic/3.jpg").string()));
  test::writeJpeg(temporary, old.width(), old.height(), [](int x, int y) {
    return test::Rgb{uint8_t(x), uint8_t(y), 200};
  });
  save("pic/3.jpg", readExistingFile(temporary));
  waitForCycle(1);
  EXPECT_NE(lastLine().find("pic/3.jpg：生成 pictures；发送"), std::string::npos) << lastLine();
  const MemoryMap m = map();
  const PageRange index = m.region(Region::PictureIndexArea), area = m.region(Region::PictureArea);
  const std::vector<uint32_t> all = blocksSent();
  ASSERT_GT(all.size(), before);
  for (size_t i = before; i < all.size(); ++i) {
    const bool inPictures = (all[i] >= index.start.value && all[i] < index.end.value) ||
                            (all[i] >= area.start.value && all[i] < area.end.value);
    EXPECT_TRUE(inPictures) << "block page " << all[i];
  }
}

TEST_F(Watching, ASyntaxErrorIsNamedWithItsLineAndSendsNothingTillTheNextGoodSave) {
  startBoth();
  const size_t before = blocksSent().size();
  const std::string good = pageWith("CLS(0)", "CLS(5)");
  save("src/Page2.str", pageWith("CLS(0)", "CLS(0"));
  waitForCycle(1);
  EXPECT_NE(err().find("src/Page2.str:3: 第1行 CLS(0：缺少结尾的“)”"), std::string::npos) << err();
  EXPECT_NE(lastLine().find("1处错误"), std::string::npos) << lastLine();
  EXPECT_EQ(blocksSent().size(), before);
  ASSERT_EQ(watch.state(), QProcess::Running);

  save("src/Page2.str", good);
  waitForCycle(2);
  EXPECT_NE(lastLine().find("生成 pages"), std::string::npos) << lastLine();
  EXPECT_NE(lastLine().find("显示第2页"), std::string::npos) << lastLine();
  EXPECT_GT(blocksSent().size(), before);
}

// The module gone ends a cycle with a message; watching goes on, and once the module is
// back the next cycle sends what the failed one could not.
TEST_F(Watching, AModuleThatWentAwayIsFoundAgainByTheNextCycle) {
  startBoth();
  module.terminate();
  ASSERT_TRUE(module.waitForFinished(5000));
  save("src/Page2.str", pageWith("CLS(0)", "CLS(2)"));
  waitForCycle(1);
  EXPECT_NE(lastLine().find("失败："), std::string::npos) << lastLine();
  ASSERT_EQ(watch.state(), QProcess::Running);

  fs::rename(flashOut, dir / "first.flash");
  startModule({"--flash-in", QString::fromStdString((dir / "first.flash").string())});
  const size_t before = blocksSent().size();
  // A change of the ASCII font alone: the pages that did not go, go with it.
  std::string ascii = readExistingFile(ws / "work/asc");
  ascii[100] = char(~ascii[100]);
  save("work/asc", ascii);
  waitForCycle(2);
  EXPECT_EQ(lastLine().find("失败"), std::string::npos) << lastLine();
  EXPECT_NE(lastLine().find("生成 ascii；"), std::string::npos) << lastLine();
  EXPECT_NE(lastLine().find("显示第2页"), std::string::npos) << lastLine();
  const std::vector<uint32_t> all = blocksSent();
  const uint32_t record = map().region(Region::PageScriptArea).start.value + kPageRecordBytes / 256;
  EXPECT_TRUE(std::find(all.begin() + long(before), all.end(), record) != all.end());
}

// A record that cannot be written ends the cycle with a message; once it can, the next
// cycle goes through.
TEST_F(Watching, ARecordThatCannotBeWrittenEndsTheCycleAndWatchingGoesOn) {
  startBoth();
  const fs::path record = ModuleRecord::fileOf(ws, port.toStdString());
  ASSERT_TRUE(fs::exists(record));
  fs::remove(record);
  fs::create_directory(record);  // where the record's file must go
  save("src/Page2.str", pageWith("CLS(0)", "CLS(2)"));
  waitForCycle(1);
  EXPECT_NE(lastLine().find("失败："), std::string::npos) << lastLine();
  ASSERT_EQ(watch.state(), QProcess::Running);

  fs::remove(record);
  save("src/Page2.str", pageWith("CLS(2)", "CLS(3)"));
  waitForCycle(2);
  EXPECT_EQ(lastLine().find("失败"), std::string::npos) << lastLine();
  EXPECT_NE(lastLine().find("显示第2页"), std::string::npos) << lastLine();
  EXPECT_TRUE(fs::is_regular_file(record));
}

// A port that takes the bytes and never answers: the cycle gives up after --timeout.
TEST_F(Watching, ASilentModuleEndsTheCycleAfterTheTimeout) {
  PseudoTerminal silent;
  startWatch({"--port", QString::fromStdString(silent.devicePath()), "--timeout", "1"});
  save("src/Page2.str", pageWith("CLS(0)", "CLS(2)"));
  waitForCycle(1);
  EXPECT_NE(lastLine().find("在1秒内没有应答"), std::string::npos) << lastLine();
  ASSERT_EQ(watch.state(), QProcess::Running);
}

// Ctrl+C in the middle of an upload: the watch ends at a block, and every piece its record
// vouches for is in the module's flash as the record says.
TEST_F(Watching, CtrlCMidUploadLeavesARecordThatVouchesOnlyForWhatTheModuleHolds) {
  startBoth({"--baud", "115200"});
  const fs::path temporary = dir / "1.jpg";
  test::writeJpeg(temporary, 320, 240, [](int x, int y) { return test::Rgb{uint8_t(x * y), uint8_t(y), uint8_t(x)}; });
  save("pic/1.jpg", readExistingFile(temporary));
  ASSERT_TRUE(waitFor([&] { return blocksSent().size() >= 20; }, 60000));
  ::kill(pid_t(watch.processId()), SIGINT);
  ASSERT_TRUE(watch.waitForFinished(10000));
  EXPECT_EQ(watch.exitCode(), 0) << err();
  EXPECT_NE(out().find("被 Ctrl+C 中止"), std::string::npos) << out();
  EXPECT_NE(out().find("监视结束"), std::string::npos) << out();
  module.terminate();
  ASSERT_TRUE(module.waitForFinished(5000));

  const std::string flash = readExistingFile(flashOut);
  ASSERT_EQ(flash.size(), kFlashBytes);
  size_t vouched = 0;
  const std::regex piece(R"(^([0-9]+)-([0-9]+) ([0-9a-f]{64})$)");
  for (const auto& entry : fs::directory_iterator(ws / "work")) {
    if (entry.path().extension() != ".record") continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      if (!std::regex_match(line, m, piece)) continue;
      const size_t start = std::stoul(m[1]) * 256, end = std::stoul(m[2]) * 256;
      EXPECT_EQ(Sha256().add(std::string_view(flash).substr(start, end - start)).hex(), m[3].str()) << line;
      ++vouched;
    }
  }
  EXPECT_GT(vouched, 0u);
}

}  // namespace
}  // namespace tarnic
