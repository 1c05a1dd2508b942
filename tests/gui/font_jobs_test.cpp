/*
 * Starts the window's production jobs, from one font to the whole flash image, and checks the
 * window during the run and the results after it. A job goes on after the click that starts it
 * returns, so a test can look at progress and disabled controls first; flash contents and the
 * final status are read after waitForTheJob. Jobs take their input from the workspace: the slot
 * rows, the editor fields and files under src, work and pic. Failures reach the recording
 * presenter as text, so an empty message list stands for a run without complaints.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include "fonts/full_font_recipe.h"
#include "support/jpeg_writer.h"
#include "support/temp_dir.h"
#include "support/window_test.h"
#include "text/cp936.h"
#include "window/job_runner.h"
#include "window/widgets/button_group.h"
#include "window/widgets/string_grid.h"

namespace tarnic {

using test::u;

class FontJobsTest : public test::WindowTest {
  Q_OBJECT

  JobRunner& runner() { return window_->jobs(); }
  uint8_t flashAt(uint64_t at) { return window_->workspace().flash().at(ByteOffset{at}); }
  // QTRY keeps processing events while it waits, so the window goes on updating and timers fire. A
  // job still running after 60 seconds fails the test.
  void waitForTheJob() { QTRY_VERIFY_WITH_TIMEOUT(!runner().running(), 60000); }

  // What a running job keeps from the user.
  static constexpr const char* kBlocked[] = {"ButtonGroup1", "Button2",  "Button5",  "Button6",  "Button8",
                                             "Button9",      "Button10", "Button18", "Button14", "Button15"};

 private slots:
  void init() { openOnFreshFolder(); }
  void cleanup() { closeAll(); }

  void aFullFontRunsWithTheWindowLiveAndWhatWouldMoveItDisabled() {
    find<QPushButton>("Button23")->click();  // "开始设置16点阵数据"
    find<QLineEdit>("zh")->setText("16");
    int ticks = 0;
    QTimer other;
    // A timer of the test's own, unrelated to the job: it ticks only if the event loop gets its
    // turn during the run.
    connect(&other, &QTimer::timeout, [&ticks] { ++ticks; });
    other.start(5);

    click("bgb16");
    QVERIFY(runner().running());
    QVERIFY(window_->workspace().production().on);
    for (const char* name : kBlocked) QVERIFY2(!find(name)->isEnabled(), name);
    QVERIFY(!find("bgb16")->isEnabled());
    // Waits until the count has left zero: "0 / 8178" is turned down, "1 / 8178" passes.
    QTRY_VERIFY(find<QLabel>("jobProgress")->text().endsWith(" / 8178") &&
                !find<QLabel>("jobProgress")->text().startsWith("0 "));
    waitForTheJob();

    QVERIFY2(ticks > 0, "the event loop ran while the job did");
    QCOMPARE(find<QLabel>("jobProgress")->text(), QString("8178 / 8178"));
    QCOMPARE(status(), u("生产16点阵字体完成：8178个字符"));
    for (const char* name : kBlocked) QVERIFY2(find(name)->isEnabled(), name);
    QVERIFY(find("bgb16")->isEnabled());
    QVERIFY(!window_->workspace().production().on);
    // The codes run up to F7FE: 87 lead bytes, A1 to F7, with 94 characters each make the 8178.
    QCOMPARE(find<QLineEdit>("Edit2")->text(), u("齄"));  // F7FE, the last glyph
    // A 16x16 glyph takes 32 bytes, so 8178 of them fill 0x3FE40 bytes; a cursor at 0x74E40 after
    // the last one puts the first at 0x35000.
    QCOMPARE(window_->workspace().production().writeCursor.value, uint64_t{0x74E40});
    QVERIFY(presenter_.messages.isEmpty());
    // The recipe keeps how the region was made, as the editor showed it.
    const auto recorded = FullFontRecipe::load(dir_->path()).looks(*findFullFontSet("gb2312-16"));
    QVERIFY(recorded);
    QCOMPARE(recorded->face, find<QComboBox>("zt")->currentText().toStdString());
    QCOMPARE(recorded->height, find<QLineEdit>("zh")->text().toInt());
  }

  void theSmallFontButtonsAreShownAndOfferTheirFontOnly() {
    for (const char* name : {"Button12", "Button23"}) QVERIFY2(!find(name)->isHidden(), name);
    QVERIFY(!find("bgb12")->isEnabled());
    click("Button12");
    QVERIFY(find("bgb12")->isEnabled());
    QVERIFY(!find("bgb16")->isEnabled());
    click("Button23");
    QVERIFY(find("bgb16")->isEnabled());
    QVERIFY(!find("bgb12")->isEnabled());
  }

  void theExtractedFontsShowEachSlotInTheEditor() {
    openSlot(0);
    find<QPlainTextEdit>("Memo3")->setPlainText(u("啊"));  // not yet stored
    find<QLineEdit>("zh")->setText("25");
    QStringList heights;
    // Connected after 25 is set, so the list holds the changes made by the job and not the test's
    // own.
    connect(find<QLineEdit>("zh"), &QLineEdit::textChanged, [&heights](const QString& h) { heights << h; });

    click("Button10");
    waitForTheJob();

    // textChanged fires only when the text differs, so eight slots give four entries: 24 comes
    // with slot 2, 32 with slot 3, and a slot as high as the one before it adds nothing.
    QCOMPARE(heights, (QStringList{"24", "32", "48", "64"}));  // slot 1 shows its stored 25 still
    QCOMPARE(window_->workspace().fontJob().currentSlot, 8);
    QCOMPARE(find<QLineEdit>("zw")->text(), QString("64"));
    for (int row = 1; row <= 8; ++row) QCOMPARE(find<StringGrid>("sg2")->cell(9, row), QString());
    // The open slot was stored first, so its character is in the font.
    QCOMPARE(flashAt(0x2000), uint8_t{0xB0});
    QCOMPARE(flashAt(0x2001), uint8_t{0xA1});
    QVERIFY(presenter_.messages.isEmpty());
  }

  // This edition's space: half the dot size wide in a test render, and added to every
  // extracted slot.
  void aSpaceIsHalfWideAndAddedToEachSlot() {
    find<QLineEdit>("Edit2")->setText(" ");
    click("Button2");
    QCOMPARE(window_->workspace().fontJob().glyphWidth, 12);

    for (int n = 1; n <= kSlotCount; ++n) window_->workspace().fontSlots().row(n)[kCharacters].clear();
    window_->workspace().fontSlots().row(1)[kCharacters] = utf8ToCp936("啊");
    click("Button10");
    waitForTheJob();
    QCOMPARE(flashAt(0x2000), uint8_t{0xB0});
    // Entries here are five bytes apart: 啊 at 0x2000, the added space at 0x2005.
    QCOMPARE(flashAt(0x2005), uint8_t{' '});
    QVERIFY(presenter_.messages.isEmpty());
  }

  void aBadNumberEndsTheJobAndGivesTheWindowBack() {
    window_->workspace().fontSlots().row(1)[kCharacters] = utf8ToCp936("啊");
    window_->workspace().fontSlots().row(1)[kXOffset].assign(1, 'x');
    click("Button10");
    waitForTheJob();
    QCOMPARE(presenter_.messages.size(), 1);
    QCOMPARE(presenter_.messages[0], u("slot 1, X偏差：'x' is not a valid integer value"));
    QVERIFY(!window_->workspace().production().on);
    for (const char* name : kBlocked) QVERIFY2(find(name)->isEnabled(), name);
  }

  // A missing face does not stop the job: the glyph is made with a substitute, and one message
  // names the slot, its glyph count and the missing face.
  void aFaceThatIsNotInstalledIsNamedAtTheEndWithTheFaceUsed() {
    window_->workspace().fontSlots().row(1)[kCharacters] = utf8ToCp936("啊");
    window_->workspace().fontSlots().row(1)[kFace] = "NoSuchFace";
    click("Button10");
    waitForTheJob();
    QCOMPARE(presenter_.messages.size(), 1);
    QVERIFY2(presenter_.messages[0].contains(u("字体槽1：1个字形，字体")), qPrintable(presenter_.messages[0]));
    QVERIFY(presenter_.messages[0].contains(u("没有安装“NoSuchFace”")));
  }

  void theWholeImageIsBuiltWithTheWindowLiveAsTheCommandLineBuildsIt() {
    const std::filesystem::path ws = dir_->path();
    // With one full font in the recipe the build has six regions: config, gb2312-12, ascii,
    // extracted fonts, pictures and pages. The recipe, the files and the slot character set up
    // here give the middle four something to work on.
    const std::string recipe = "[gb2312-12]\nface = WenQuanYi Zen Hei\nheight = 12\n";
    test::writeFile(ws / "src" / "flash.recipe", std::vector<uint8_t>(recipe.begin(), recipe.end()));
    test::writeFile(ws / "work" / "asc", std::vector<uint8_t>(1560, 0x3C));
    std::filesystem::create_directories(ws / "pic");
    test::writeFlatJpeg(ws / "pic" / "1.jpg", 16, 8, {0, 255, 0});
    window_->workspace().fontSlots().row(1)[kCharacters] = utf8ToCp936("啊");
    QStringList progress;
    QTimer watch;
    // Samples the label about once a millisecond and keeps changes of text. Short-lived texts can
    // be missed, so the check below looks for one matching entry and not a full sequence.
    connect(&watch, &QTimer::timeout, [this, &progress] {
      const QString text = find<QLabel>("buildProgress")->text();
      if (progress.isEmpty() || progress.last() != text) progress << text;
    });
    watch.start(1);

    click("BuildAll");
    QVERIFY(runner().running());
    for (const char* name : kBlocked) QVERIFY2(!find(name)->isEnabled(), name);
    QVERIFY(!find("BuildAll")->isEnabled());
    waitForTheJob();
    // The handler looks up a label in the window, so the timer stops before the window is
    // destroyed below.
    watch.stop();

    QVERIFY2(presenter_.messages.isEmpty(), qPrintable(presenter_.messages.join('\n')));
    QVERIFY(find("BuildAll")->isEnabled());
    QCOMPARE(find<QLabel>("buildProgress")->text(), QString("6 / 6"));
    QCOMPARE(status(), u("生产全部数据完成：生产6个区域，0个未变"));
    QVERIFY2(progress.indexOf(QRegularExpression("^\\d / 6  gb2312-12 \\d+ / 8178$")) >= 0,
             qPrintable(progress.join('|')));
    const QStringList made = find<QPlainTextEdit>("buildLog")->toPlainText().trimmed().split('\n');
    QCOMPARE(made.size(), 6);
    for (const QString& line : made) QVERIFY2(line.contains(u("：已生成，用时")), qPrintable(line));
    QVERIFY(made.contains(QRegularExpression(u("^pictures：已生成，用时.*：1张图片$"))));

    click("BuildAll");
    waitForTheJob();
    // The whole text is compared, so the log must start afresh: the lines of the first build are
    // gone.
    QCOMPARE(find<QPlainTextEdit>("buildLog")->toPlainText(),
             u("config：未变\ngb2312-12：未变\nascii：未变\nextracted fonts：未变\npictures：未变\npages：未变\n"));

    // The window saves its image as it closes; the command line finds nothing to make then.
    window_.reset();
    QProcess cli;
    cli.start(TARNIC_CLI, {"--workspace", QString::fromStdString(ws.string()), "build"});
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 0);
    const QString out = QString::fromUtf8(cli.readAllStandardOutput());
    QCOMPARE(out.count(u("：未变\n")), 6);
  }

  // The page in the designer is drawn again when a font job ends: a glyph just made is no
  // longer listed as missing.
  void theDesignerFollowsTheEndOfAFontJob() {
    find<QPlainTextEdit>("gscript")->setPlainText(u("DS16(0,0,'要',1);"));
    click("Button21");
    QVERIFY2(find<QPlainTextEdit>("cmdms")->toPlainText().contains(u("16点阵：要")),
             qPrintable(find<QPlainTextEdit>("cmdms")->toPlainText()));
    find<QPushButton>("Button23")->click();  // "开始设置16点阵数据"
    find<QLineEdit>("zh")->setText("16");
    find<QPushButton>("bgb16")->click();
    QVERIFY2(runner().running(), qPrintable(presenter_.messages.join('\n') + status()));
    waitForTheJob();
    QVERIFY2(!find<QPlainTextEdit>("cmdms")->toPlainText().contains(u("缺字")),
             qPrintable(find<QPlainTextEdit>("cmdms")->toPlainText()));
  }

  // The height is on the third line of the file, hence the 3 in the message. The recipe is turned
  // down before a job starts, so the runner is idle right after the click and no manifest is
  // written.
  void aBuildWithARecipeItCannotUseSaysWhyAndChangesNothing() {
    const std::string recipe = "[gb2312-12]\nface = WenQuanYi Zen Hei\nheight = twelve\n";
    test::writeFile(dir_->path() / "src" / "flash.recipe", std::vector<uint8_t>(recipe.begin(), recipe.end()));
    click("BuildAll");
    QVERIFY(!runner().running());
    QCOMPARE(presenter_.messages.size(), 1);
    QVERIFY2(presenter_.messages[0].contains(u("src/flash.recipe:3: “height”不是整数")),
             qPrintable(presenter_.messages[0]));
    QVERIFY(!std::filesystem::exists(dir_->path() / "work" / "build.manifest"));
    QCOMPARE(status(), u("生产全部数据没有进行：映像保持原样"));  // not an earlier run's success
  }

  void closingTheWindowMidJobStillSaves() {
    find<QPushButton>("Button23")->click();
    click("bgb16");
    QVERIFY(runner().running());
    // A few milliseconds of event loop let the job get under way before the window is destroyed
    // around it.
    QTest::qWait(5);
    window_.reset();
    QVERIFY(std::filesystem::exists(dir_->path() / "work/sdata.tmp"));
    QVERIFY(presenter_.messages.isEmpty());
  }

  void theAsciiFontComesFromWorkAsc() {
    click("Button18");
    QCOMPARE(presenter_.messages.size(), 1);
    // The file is named; the system's reason comes in the language of its locale.
    QVERIFY2(presenter_.messages[0].startsWith(QString::fromStdString((dir_->path() / "work/asc").string())),
             qPrintable(presenter_.messages[0]));
    // The region keeps its 0xFF: a file that cannot be read must not change the flash.
    QCOMPARE(flashAt(0x75000), uint8_t{0xFF});

    std::vector<uint8_t> asc(1560, 0x00);
    // Sixteen bytes a character, starting at the space: 'A' is 65 - 32 = 33, and 33 x 16 = 528 =
    // 0x210. The region begins at 0x75000, so the byte turns up at 0x75210.
    asc[0x210] = 0x5A;  // the first byte of 'A'
    test::writeFile(dir_->path() / "work/asc", asc);
    click("Button18");
    QCOMPARE(flashAt(0x75210), uint8_t{0x5A});
    QCOMPARE(flashAt(0x75000), uint8_t{0x00});
    QCOMPARE(status(), u("生产8X16 ASC 点阵完成：97个字符"));
  }

 private:
  void openSlot(int index) { emit find<ButtonGroup>("ButtonGroup1")->buttonClicked(index); }
};

}  // namespace tarnic

QTEST_MAIN(tarnic::FontJobsTest)
#include "font_jobs_test.moc"
