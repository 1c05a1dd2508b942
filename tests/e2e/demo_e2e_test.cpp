// The demo workspace as a newcomer meets it: built with tarnic-cli, uploaded to the emulator,
// and page 1 sent as "整体发送" sends it; and the emulator's maker's fonts.

#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <filesystem>

#include "flash/ascii_area.h"
#include "fonts/factory_fonts.h"
#include "link/page_table.h"
#include "support/emulator_test.h"
#include "text/bytes.h"
#include "text/cp936.h"
#include "text/file_io.h"

namespace tarnic {
namespace {

class DemoOnTheEmulator : public test::EmulatorTest {
 protected:
  // Blocks until the command exits, so calls made in a row run strictly in order. The checks are
  // EXPECTs: a wrong status is recorded with the command's stderr, but the test goes on. Only
  // stdout is returned.
  std::string cli(const std::filesystem::path& ws, QStringList args, int status = 0) {
    QProcess p;
    p.start(TARNIC_CLI, QStringList{"--workspace", QString::fromStdString(ws.string())} + args);
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), status) << args.join(' ').toStdString() << ": " << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput().toStdString();
  }
};

TEST_F(DemoOnTheEmulator, TheBuiltDemoUploadedToTheModuleShowsPageOneWithItsText) {
  const auto ws = dir / "demo";
  // The commands below get this copy as their workspace, not the demo directory itself.
  std::filesystem::copy(TARNIC_DEMO, ws, std::filesystem::copy_options::recursive);
  cli(ws, {"memory", "--picture-size", "1048576"});
  cli(ws, {"build"});

  const auto png = dir / "screen.png";
  start({"--screen-out", QString::fromStdString(png.string())});
  // The local hides the fixture's member of the same name, so the initializer needs this-> to
  // reach the member.
  const QString device = QString::fromStdString(this->device);
  cli(ws, {"upload", "--port", device, "config", "font12", "font16", "ascii16", "fonts", "pages", "pictures"});
  PageTable pages;
  ASSERT_TRUE(pages.load(ws / "src").empty());
  QStringList send{"send", "--port", device};
  // Each script line becomes an argument of its own, turned from CP936 into UTF-8 because
  // QString::fromStdString reads UTF-8.
  for (const std::string& line : splitLines(scriptToText(pages.row(1).script))) {
    send << QString::fromStdString(cp936ToUtf8(line));
  }
  // Returns only once the CLI has exited, so the signal that follows cannot overtake the sending.
  cli(ws, send);
  ::kill(pid_t(process.processId()), SIGUSR1);
  QImage shown;
  // The signal does not wait for the picture to be written. Loading is tried again for up to five
  // seconds, as load() fails while the file is missing or cannot be decoded yet.
  ASSERT_TRUE(test::waitFor([&] { return shown.load(QString::fromStdString(png.string())); }, 5000));

  // As the designer draws page 1 over the built image ...
  cli(ws, {"render", "--page", "1", "-o", QString::fromStdString((dir / "page1.png").string())});
  const QImage expected(QString::fromStdString((dir / "page1.png").string()));
  ASSERT_EQ(shown.size(), expected.size());
  // QImage's comparison also looks at the pixel format, so both sides are brought to one format
  // first.
  EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
  // ... and not as over an erased flash, where every character is a block.
  const auto blank = dir / "blank";
  std::filesystem::create_directories(blank / "src");
  std::filesystem::copy_file(ws / "src" / "Page1.str", blank / "src" / "Page1.str");
  cli(blank, {"render", "--page", "1", "-o", QString::fromStdString((dir / "blank.png").string())});
  // Without this check the equality above could also hold if both pictures lacked their glyphs.
  EXPECT_NE(shown.convertToFormat(QImage::Format_RGB32),
            QImage(QString::fromStdString((dir / "blank.png").string())).convertToFormat(QImage::Format_RGB32));
}

TEST_F(DemoOnTheEmulator, TheMakersFontsAreTheFontJobsOwn) {
  const auto flashOut = dir / "module.flash";
  start({"--factory-fonts", "--flash-out", QString::fromStdString(flashOut.string())});
  // The flash file is read only after the module has exited.
  process.terminate();
  ASSERT_TRUE(process.waitForFinished(10000));
  const std::string flash = readExistingFile(flashOut);
  // std::equal below gets no end for the file's bytes, so a short file has to stop the test here.
  ASSERT_EQ(flash.size(), kFlashBytes);

  FlashImage expected;
  FontLibrary fonts;
  writeFactoryFonts(expected, fonts);
  const auto bytes = expected.all();
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), reinterpret_cast<const uint8_t*>(flash.data())));
  // Something was drawn: the 12- and 16-dot areas and the ASCII "A" hold ink.
  auto inked = [&](uint64_t from, uint64_t count) {
    // One byte other than 0x00 and 0xFF is enough: a range that is all cleared, all erased or a
    // mix of just these two does not count as ink.
    return std::any_of(bytes.begin() + long(from), bytes.begin() + long(from + count),
                       [](uint8_t b) { return b != 0 && b != 0xFF; });
  };
  EXPECT_TRUE(
      inked(fixed::kFont12Area.firstByte().value, PageRange{fixed::kFont12Area, fixed::kFont16Area}.byteCount()));
  EXPECT_TRUE(
      inked(fixed::kFont16Area.firstByte().value, PageRange{fixed::kFont16Area, fixed::kAscii16Area}.byteCount()));
  EXPECT_TRUE(inked(asciiGlyph('A')->value, kAsciiGlyphBytes));
}

}  // namespace
}  // namespace tarnic
