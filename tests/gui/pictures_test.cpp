/*
 * Drives the picture controls of a window over a fresh folder of numbered picture files, and
 * checks what is shown, logged and written to the flash image. Button14 previews the one picture
 * whose number stands in Edit3, while Button15 starts a job that walks the folder and fills the
 * flash. Each test puts its files in place before the click, and reads what a walk produced once
 * the job has stopped.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <fstream>

#include "pictures/picture_messages.h"
#include "support/jpeg_writer.h"
#include "support/picture_writer.h"
#include "support/window_test.h"
#include "window/job_runner.h"

namespace tarnic {

using test::u;

// Qt Test runs the private slots as tests, with init before and cleanup after each one, so the
// helpers stay outside that section.
class PicturesTest : public test::WindowTest {
  Q_OBJECT

  std::filesystem::path pic(int n) { return dir_->path() / "pic" / (std::to_string(n) + ".jpg"); }
  // The memo starts out holding the line "picmemo", so one converted picture makes three lines:
  // that one, the load line and the done line.
  QStringList memoLines() { return find<QPlainTextEdit>("picmemo")->toPlainText().split('\n', Qt::SkipEmptyParts); }
  // Counts the bytes at 0xFF; a count equal to kFlashBytes means that nothing has been written.
  int64_t erasedBytes() {
    const auto all = window_->workspace().flash().all();
    return std::count(all.begin(), all.end(), uint8_t{0xFF});
  }

 private slots:
  void init() {
    openOnFreshFolder();
    std::filesystem::create_directories(dir_->path() / "pic");
  }
  void cleanup() { closeAll(); }

  void onePictureIsAPreviewOnly() {
    test::writeFlatJpeg(pic(7), 320, 240, {255, 0, 0});
    find<QLineEdit>("Edit3")->setText("7");
    click("Button14");
    QCOMPARE(memoLines(), (QStringList{"picmemo", u("调入：7.jpg (宽:320  高:240)"), u("处理完成！")}));
    QCOMPARE(find<QLabel>("Image3")->pixmap().size(), QSize(320, 240));
    QCOMPARE(erasedBytes(), int64_t{kFlashBytes});

    find<QLineEdit>("Edit3")->setText("8");
    click("Button14");
    QCOMPARE(presenter_.messages.size(), 1);
    QVERIFY(presenter_.messages[0].contains("8.jpg"));
    QCOMPARE(memoLines().size(), 3);  // nothing logged for a file that is missing

    find<QLineEdit>("Edit3")->setText("seven");  // no number: said so, not looked for as a file
    click("Button14");
    QCOMPARE(presenter_.messages.last(), u("图片编号：'seven' is not a valid integer value"));
    QCOMPARE(memoLines().size(), 3);
  }

  void theWalkConvertsEveryPictureAndWarns() {
    test::writeFlatJpeg(pic(1), 1024, 512, {255, 255, 255});
    test::writeFlatJpeg(pic(3), 2, 2, {0, 0, 0});
    // Turns bgb16 on first, so that finding it disabled during the walk proves that the walk did
    // it.
    find<QPushButton>("Button23")->click();  // the 16-dot font offered
    QVERIFY(find("bgb16")->isEnabled());
    click("Button15");
    QVERIFY(!find("bgb16")->isEnabled());
    QVERIFY(window_->jobs().running());
    for (const char* name : {"Button14", "Button15", "Button2", "Button10", "saveMEMtype"}) {
      QVERIFY2(!find(name)->isEnabled(), name);
    }
    // QTRY_VERIFY keeps the event loop turning while it polls, where a plain QVERIFY would look
    // just once.
    QTRY_VERIFY(!window_->jobs().running());

    // There is no picture 2: the walk passes over the gap, logs nothing for it and leaves Edit3 at
    // the last picture found.
    QCOMPARE(memoLines(), (QStringList{"picmemo", u("调入：1.jpg (宽:1024  高:512)"), u("处理完成！"),
                                       u("调入：3.jpg (宽:2  高:2)"), u("处理完成！")}));
    QCOMPARE(find<QLineEdit>("Edit3")->text(), QString("3"));
    QCOMPARE(presenter_.messages, QStringList{QString::fromUtf8(messages::kPicturesPast2M)});
    // Picture 3 has its entry at 0x4000 + 3 * 8 = 0x4018, and the three bytes from 0x401D must
    // hold 0x200000, which is 2 MiB.
    QCOMPARE(window_->workspace().flash().u24(ByteOffset{0x4000 + 3 * 8 + 5}), 0x200000u);
    QVERIFY(!window_->workspace().production().on);
    for (const char* name : {"Button14", "Button15", "Button2", "Button10", "saveMEMtype", "bgb16"}) {
      QVERIFY2(find(name)->isEnabled(), name);
    }
  }

  void aFileTurnedToGarbageBetweenTwoWalksEndsTheSecondWithAMessageAndNoLoss() {
    test::writeFlatJpeg(pic(1), 1024, 512, {255, 255, 255});
    test::writeFlatJpeg(pic(2), 64, 32, {0, 0, 255});
    click("Button15");
    QTRY_VERIFY(!window_->jobs().running());
    // Drops what the first walk reported, so that the count below covers the second walk alone.
    presenter_.messages.clear();
    const auto walked = window_->workspace().flash().all();
    // An own copy, since it is compared again after the window it came from is destroyed.
    const std::vector<uint8_t> image(walked.begin(), walked.end());

    test::writeFile(pic(2), {'x'});
    click("Button15");
    QTRY_VERIFY(!window_->jobs().running());
    QCOMPARE(presenter_.messages.size(), 1);
    QVERIFY(presenter_.messages[0].contains("2.jpg: "));
    QVERIFY(!window_->workspace().production().on);
    QVERIFY(find("Button14")->isEnabled());
    const auto after = window_->workspace().flash().all();
    QVERIFY(std::equal(after.begin(), after.end(), image.begin()));  // both pictures still there

    window_.reset();  // and so does the saved work image
    openWindow();
    const auto reopened = window_->workspace().flash().all();
    // The end() - 1 leaves the last byte of the image out of this comparison.
    QVERIFY(std::equal(reopened.begin(), reopened.end() - 1, image.begin()));
  }

  void theModulesViewStandsBeneathThePictureWithTheReductionTheRecipeSays() {
    // A gradient in a PNG, dithered by the recipe's word for picture 4.
    std::vector<uint16_t> samples;
    // Red climbs with x: 0 at x = 0, 128 at x = 100 and 255 at x = 199.
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 200; ++x) samples.insert(samples.end(), {uint16_t(x * 255 / 199), 90, 200});
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // click.
    std::ofstream(dir_->path() / "pic" / "4.png", std::ios::binary) << test::encodePng(200, 40, samples, {});
    std::filesystem::create_directories(dir_->path() / "src");
    std::ofstream(dir_->path() / "src" / "flash.recipe") << "[pictures]\npicture 4 = floyd-steinberg\n";
    find<QLineEdit>("Edit3")->setText("4");
    click("Button14");
    QCOMPARE(memoLines(), (QStringList{"picmemo", u("调入：4.png (宽:200  高:40)"), u("处理完成！")}));
    const QImage source = find<QLabel>("Image3")->pixmap().toImage();
    const QImage shown = find<QLabel>("ModuleView")->pixmap().toImage();
    QCOMPARE(shown.size(), QSize(200, 40));
    // The module's colours: blue 200 lies between the levels it shows as 198 and 206.
    for (int x = 0; x < 8; ++x) QVERIFY(qBlue(shown.pixel(x, 10)) == 198 || qBlue(shown.pixel(x, 10)) == 206);
    // Dithering may leave a single pixel as it was, so a change in either of two neighbours is
    // enough.
    QVERIFY(source.pixel(100, 5) != shown.pixel(100, 5) || source.pixel(101, 5) != shown.pixel(101, 5));
    QVERIFY(find<QLabel>("ReductionLabel")->text().startsWith(u("模块显示（floyd-steinberg，PSNR ")));

    // A recipe that does not read is said so, and nothing is converted.
    std::ofstream(dir_->path() / "src" / "flash.recipe") << "[pictures]\nreduction = dither\n";
    // The window stays open between the two clicks, so the new recipe has to be picked up by the
    // click itself.
    click("Button14");
    QCOMPARE(presenter_.messages.size(), 1);
    QVERIFY(presenter_.messages[0].contains("src/flash.recipe:2:"));
    QCOMPARE(memoLines().size(), 3);
  }
};

}  // namespace tarnic

QTEST_MAIN(tarnic::PicturesTest)
#include "pictures_test.moc"
