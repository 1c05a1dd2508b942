// The C export of the demo compiled as firmware is compiled (the system's C compilers, C99,
// every warning an error), and a harness that sends each page through the export's function:
// its bytes are the page's record in the work image and CR, and written to tarnic-module
// they draw what tarnic-cli render draws of the page.

#include <gtest/gtest.h>
#include <signal.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "flash/page_record.h"
#include "flash/work_image_file.h"
#include "link/page_table.h"
#include "support/emulator_test.h"
#include "text/file_io.h"

namespace tarnic {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHarness = R"(#include <stdio.h>
#include <stdlib.h>
#include "demo.h"
static void put(const unsigned char *bytes, size_t length, void *context) {
  fwrite(bytes, 1, length, (FILE *)context);
}
int main(int argc, char **argv) {
  if (argc != 2) return 2;
  return tarnic_send_page(atoi(argv[1]), put, stdout) == 0 ? 0 : 1;
}
)";

class CExport : public test::EmulatorTest {
 protected:
  // The exit status; what it printed on stdout and stderr into `out` and `err`.
  int run(const QString& program, const QStringList& args, std::string* out = nullptr, std::string* err = nullptr) {
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(120000)) << program.toStdString();
    if (out) *out = p.readAllStandardOutput().toStdString();
    if (err) *err = p.readAllStandardError().toStdString();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }
  int cli(const QStringList& args, std::string* out = nullptr) {
    return run(TARNIC_CLI, QStringList{"--workspace", QString::fromStdString(ws.string()), "--lang", "zh"} + args, out);
  }

  fs::path ws = dir / "ws", firmware = dir / "firmware";
};

TEST_F(CExport, TheDemoCompiledAsFirmwareSendsItsPagesAsTheModuleDrawsThem) {
  fs::copy(TARNIC_DEMO, ws, fs::copy_options::recursive);
  std::ofstream(ws / "src/strings.txt") << "menu_title = 主菜单\n";
  ASSERT_EQ(cli({"build"}), 0);
  const QString out = QString::fromStdString(firmware.string());
  ASSERT_EQ(cli({"export", "c", "--prefix", "tarnic", out}), 0);
  fs::rename(firmware / "tarnic.h", firmware / "demo.h");
  fs::rename(firmware / "tarnic.c", firmware / "demo.c");
  // The header's own name is what the source includes.
  std::string source = readExistingFile(firmware / "demo.c");
  source.replace(source.find("\"tarnic.h\""), 10, "\"demo.h\"");
  std::ofstream(firmware / "demo.c", std::ios::binary) << source;
  std::ofstream(firmware / "harness.c") << kHarness;

  QStringList compilers;
  for (const char* cc : {"cc", "gcc", "clang"}) {
    if (!QStandardPaths::findExecutable(cc).isEmpty()) compilers << cc;
  }
  ASSERT_FALSE(compilers.isEmpty()) << "no C compiler";
  const QString harness = QString::fromStdString((firmware / "harness").string());
  for (const QString& cc : compilers) {
    std::string warnings;
    EXPECT_EQ(run(cc,
                  {"-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror", "-o", harness,
                   QString::fromStdString((firmware / "harness.c").string()),
                   QString::fromStdString((firmware / "demo.c").string())},
                  nullptr, &warnings),
              0)
        << cc.toStdString() << ": " << warnings;
    EXPECT_EQ(warnings, "") << cc.toStdString();
  }

  // A C++ program (an Arduino sketch, say) links the export's C functions.
  if (!QStandardPaths::findExecutable("g++").isEmpty()) {
    const QString object = QString::fromStdString((firmware / "demo.o").string());
    EXPECT_EQ(run("cc", {"-std=c99", "-c", "-o", object, QString::fromStdString((firmware / "demo.c").string())}), 0);
    std::string warnings;
    EXPECT_EQ(run("g++",
                  {"-x", "c++", "-Wall", "-Wextra", "-pedantic", "-Werror", "-o", harness + "-cpp",
                   QString::fromStdString((firmware / "harness.c").string()), "-x", "none", object},
                  nullptr, &warnings),
              0)
        << warnings;
  }

  FlashImage image;
  loadWorkImage(ws / "work/sdata.tmp", image);
  start({"--screen-out", QString::fromStdString((dir / "screen.png").string())});
  ASSERT_EQ(cli({"upload", "--port", QString::fromStdString(device), "config", "font12", "font16", "ascii16", "fonts",
                 "pictures"}),
            0);
  for (int n : {1, 2, 3}) {
    SCOPED_TRACE("page " + std::to_string(n));
    std::string sent;
    ASSERT_EQ(run(harness, {QString::number(n)}, &sent), 0);
    const std::string record = readPageRecord(image, n);
    EXPECT_EQ(sent, record + "\r");

    fs::remove(dir / "screen.png");
    std::ofstream(device, std::ios::binary) << sent;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(pid_t(process.processId()), SIGUSR1);
    QImage shown;
    ASSERT_TRUE(test::waitFor([&] { return shown.load(QString::fromStdString((dir / "screen.png").string())); }, 5000));
    const QString expected = QString::fromStdString((dir / ("page" + std::to_string(n) + ".png")).string());
    ASSERT_EQ(cli({"render", "--page", QString::number(n), "-o", expected}), 0);
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), QImage(expected).convertToFormat(QImage::Format_RGB32));
  }
  EXPECT_EQ(run(harness, {"99"}), 1);

  // --check: the files as written pass, a changed page does not.
  ASSERT_EQ(cli({"export", "c", out}), 0);
  EXPECT_EQ(cli({"export", "c", "--check", out}), 0);
  std::string page = readExistingFile(ws / "src/Page3.str");
  page.replace(page.find("PIC(14,190,3)"), 13, "PIC(14,191,3)");
  std::ofstream(ws / "src/Page3.str", std::ios::binary) << page;
  std::string said;
  EXPECT_EQ(cli({"export", "c", "--check", out}, &said), 1);
  EXPECT_NE(said.find("tarnic.c：与导出的不同"), std::string::npos) << said;
}

}  // namespace
}  // namespace tarnic
