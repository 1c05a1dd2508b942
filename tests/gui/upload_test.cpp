#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "language/language.h"
#include "link/block_upload.h"
#include "module/module_emulator.h"
#include "support/recording_presenter.h"
#include "support/temp_dir.h"
#include "support/window_test.h"
#include "text/cp936.h"
#include "window/job_runner.h"
#include "window/unit3.h"
#include "window/upload_log.h"

namespace tarnic {

using test::RecordingPresenter;
using test::u;

class UploadTest : public test::WindowTest {
  Q_OBJECT

  std::unique_ptr<test::InProcessModule> module_;

  // A new module, on which the next window opens.
  void newModule(ModuleFaults faults = {}) {
    module_ = std::make_unique<test::InProcessModule>(std::move(faults));
    linkModule_ = module_.get();
    qputenv("TARNIC_PORTS", test::InProcessModule::kPortName);
  }

  void use(uint32_t page, uint32_t pages) {
    auto bytes = window_->workspace().flash().writable(Page{page}.firstByte(), uint64_t{pages} * 256);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);
  }

 private slots:
  void init() {
    newModule();
    openOnFreshFolder(test::InProcessModule::kPortName);
  }
  void cleanup() {
    useLanguage("zh");
    closeAll();
    linkModule_ = nullptr;
    module_.reset();
  }

  // The log lines and the status line of an upload follow the window's language.
  void anUploadSpeaksTheLanguageOfTheWindow() {
    useLanguage("en");
    closeAll();
    newModule();
    openOnFreshFolder(test::InProcessModule::kPortName);
    use(16, 1);
    for (const char* box : {"ev1", "v1"}) find<QCheckBox>(box)->setChecked(true);
    click("Button22");
    QCOMPARE(status(), QString("The port is not open: open it first, then upload."));
    click("Button1");
    click("Button22");
    QTRY_VERIFY(find("Button22")->isEnabled());
    const QString log = find<QPlainTextEdit>("rxmemo")->toPlainText();
    useLanguage("zh");
    QVERIFY2(log.contains("Now: Upload 12-dot font (1/2)") && log.contains("Now: Upload configuration (2/2)") &&
                 log.contains("Plan: Upload configuration: sectors: 1, blocks: 1"),
             qPrintable(log));
    QVERIFY2(status().startsWith("Upload finished: 2/2 items, blocks sent: 1, time: "), qPrintable(status()));
  }

  void uploadAllRunsTheTickedCommandsInTheirOrder() {
    use(16, 1);
    use(80, 1);
    use(1872, 1);
    for (const char* box : {"ev1", "v6", "v1"}) find<QCheckBox>(box)->setChecked(true);
    click("Button22");  // the port is closed: nothing happens, and the status line says why
    QVERIFY(find("Button22")->isEnabled());
    QCOMPARE(status(), u("串口未打开：请先打开串口，再上传"));

    click("Button1");
    for (const char* box : {"ev1", "v6", "v1"}) find<QCheckBox>(box)->setChecked(false);
    click("Button22");  // nothing ticked: nothing goes, and the status line says so
    QCOMPARE(status(), u("没有勾选要上传的项：请先勾选，再按“选中项全部上传”"));
    for (const char* box : {"ev1", "v6", "v1"}) find<QCheckBox>(box)->setChecked(true);
    click("Button22");
    QVERIFY(!find("Button22")->isEnabled());  // nothing else goes out while it runs
    QVERIFY(!find("bsend2")->isEnabled());
    QVERIFY(!find("up2")->isEnabled());
    QTRY_VERIFY(find("Button22")->isEnabled());
    QCOMPARE(module_->blocks, (std::vector<std::string>{"BUP(80,128)", "BUP(1872,128)", "BUP(16,128)"}));
    QCOMPARE(find<QLabel>("Label13")->text(), QString());
    QCOMPARE(find<QProgressBar>("pb1")->value(), 0);
    QVERIFY(find("bsend2")->isEnabled());
    QVERIFY(presenter_.messages.isEmpty());
    // The log said which region went and how far the run was; the end says what was sent.
    const QString log = find<QPlainTextEdit>("rxmemo")->toPlainText();
    QVERIFY2(log.contains(u("正在上传12点阵字库（1/3）")) && log.contains(u("正在上传16点阵ASC（2/3）")) &&
                 log.contains(u("正在上传配置信息（3/3）")),
             qPrintable(log));
    QVERIFY2(status().startsWith(u("上传完成：3/3项，发送3块，用时")), qPrintable(status()));
    QVERIFY(log.contains(status()));
    // The upload log keeps the plan, the progress and the summary, and "上传记录" shows it.
    const QString kept = window_->uploads().uploadLog().text();
    QVERIFY2(kept.contains(u("计划：上传配置信息：1个扇区")) && kept.contains(u("正在上传12点阵字库（1/3）")) &&
                 kept.contains(status()) && kept.contains(u("波特）")),
             qPrintable(kept));
    click("UploadLog");
    auto* shown = window_->findChild<QPlainTextEdit*>("UploadLogText");
    QVERIFY(shown && shown->isVisible());
    QCOMPARE(shown->toPlainText() + '\n', kept);
    // Lines that come while it is open are added below, and the window keeps what it showed.
    click("Button22");
    QTRY_VERIFY(find("Button22")->isEnabled());
    QCOMPARE(shown->toPlainText() + '\n', window_->uploads().uploadLog().text());
    QVERIFY(shown->toPlainText().startsWith(kept));
  }

  void uploadAllKnowsEveryCommandAndItsOrder() {
    Workspace& ws = window_->workspace();
    // Pictures of 458752 bytes and every full font but the GBK 32-dot one, which then runs
    // from the end of the GBK 24-dot font to the end of the image anyway.
    QVERIFY(ws.storeAllocation({0, {true, true, true, true, true, false}}).fits);
    for (uint32_t page : {80u, 848u, 32u, 1888u, 64u, 4096u, 1872u, 5888u, 8192u, 12288u, 21504u, 24480u, 31168u}) {
      use(page, 1);
    }
    ws.pages().store(1, "", "CLS();");
    for (const char* box : {"ev1", "v1", "v2", "v6", "v3", "v4", "v5", "ev2", "ev3", "ev4", "ev5", "ev6", "ev7"})
      find<QCheckBox>(box)->setChecked(true);
    click("Button1");
    click("Button22");
    QTRY_VERIFY_WITH_TIMEOUT(find("Button22")->isEnabled(), 10000);
    const std::vector<std::string> expected{
        "BUP(80,128)",    "BUP(848,128)",   "BUP(32,128)",    "BUP(1888,128)",  "BUP(3584,128)",  "BUP(64,128)",
        "BUP(4096,128)",  "BUP(1872,128)",  "BUP(16,128)",    "BUP(5888,128)",  "BUP(8192,128)",  "BUP(12288,128)",
        "BUP(21504,128)", "BUP(24480,128)", "BUP(31168,128)", "BUP(21504,128)", "BUP(24480,128)", "BUP(31168,128)"};
    QCOMPARE(module_->blocks, expected);  // the 48-dot font runs to the end, GBK fonts and all
  }

  void uploadsAndProductionJobsWaitForEachOther() {
    use(80, 768);
    module_->answerBlocks = 1;
    click("Button1");
    click("up1");
    QTRY_COMPARE(module_->blocks.size(), size_t{2});  // the upload waits for an answer
    click("Button15");
    QCOMPARE(presenter_.messages, QStringList{u("正在上传，请等上传结束后再生产数据")});
    QVERIFY(!window_->jobs().running());
    click("Button1");  // closing the port ends the upload

    click("Button1");
    click("Button15");  // the picture walk, over a folder without pictures
    QVERIFY(window_->jobs().running());
    click("up1");
    QCOMPARE(presenter_.messages.size(), 2);
    QCOMPARE(presenter_.messages[1], u("正在生产数据，请等生产结束后再上传"));
    QCOMPARE(module_->blocks.size(), size_t{2});
    QTRY_VERIFY(!window_->jobs().running());
  }

  void aTransferErrorIsLoggedAndTheUploadRecovers() {
    window_.reset();
    newModule(ModuleFaults{{80}, 0, 1});
    openWindow();
    use(80, 4);
    click("Button1");
    click("up1");
    QTRY_VERIFY_WITH_TIMEOUT(find("up1")->isEnabled(), 5000);
    QCOMPARE(module_->blocks, (std::vector<std::string>{"BUP(80,128)", "BUP(80,128)"}));
    QVERIFY(find<QPlainTextEdit>("rxmemo")->toPlainText().contains(u("传输出错,Retry...")));
  }

  void aSilentModuleKeepsTheUploadWaitingWithTheWindowLiveUntilThePortCloses() {
    use(80, 768);  // the whole 12-dot font area
    module_->answerBlocks = 3;
    click("Button1");
    click("up1");
    QTRY_COMPARE(module_->blocks.size(), size_t{4});  // the fourth goes unanswered
    module_->settle();                                // nothing is left to happen on the line
    QCOMPARE(module_->blocks.size(), size_t{4});
    // Meanwhile the window does what it is asked.
    find<QLineEdit>("Edit4")->setText("00FF00");
    click("Button16");
    QCOMPARE(find<QLineEdit>("Edit5")->text(), QString("2016"));
    window_->pageControl()->setCurrentIndex(2);
    window_->pageControl()->setCurrentIndex(0);
    click("Button1");
    QCOMPARE(find<QLabel>("Label13")->text(), u("写入中...(3/191)"));
    QCOMPARE(find<QProgressBar>("pb1")->value(), 1);
    QVERIFY(find("Button22")->isEnabled());
    QVERIFY(!find("up1")->isEnabled());
    QCOMPARE(window_->workspace().link().uploadPage, Page{0});
  }

  void theAdapterPulledOutDuringAnUploadEndsItAndTheWindowGoesOn() {
    use(80, 768);
    click("Button1");
    click("up1");
    QTRY_VERIFY(module_->blocks.size() >= 3);
    module_->hangUp();
    QTRY_COMPARE(find<QPushButton>("Button1")->text(), u("打开"));
    QVERIFY(find<QPlainTextEdit>("rxmemo")->toPlainText().contains(u("串口已断开")));
    QVERIFY(!find("up1")->isEnabled());
    QVERIFY(find("Button22")->isEnabled());
    QVERIFY(!window_->comm().isOpen());
    QCOMPARE(window_->workspace().link().uploadPage, Page{0});
    QVERIFY(find<QLabel>("Label13")->text().startsWith(u("写入中...(")));  // where it stopped
    QVERIFY2(status().startsWith(u("上传中断：第1项，共1项，已发送")), qPrintable(status()));
    // The window goes on: a page stored, a production job run.
    window_->workspace().pages().store(2, "two", "CLS(2);");
    click("Button15");
    QTRY_VERIFY(!window_->jobs().running());
    QVERIFY(presenter_.messages.isEmpty());
  }

  void anUploadAfterAFailedStartLeavesTheButtonsOff() {
    find<QComboBox>("cbcomm")->setEditText("/dev/tarnic-no-such-port");
    click("Button1");                         // fails: the port stays shown closed
    find<QCheckBox>("v1")->setChecked(true);  // a blank region: the upload ends at once
    click("Button22");
    QVERIFY(!find("up1")->isEnabled());
    QVERIFY(!find("bsend2")->isEnabled());
  }

  void aPageThatDoesNotFitIsRefusedBeforeAnythingIsSent() {
    window_->workspace().pages().store(17, "", std::string(1500, 'x'));
    click("Button1");
    click("up4");
    QCOMPARE(presenter_.messages.size(), 1);
    QVERIFY(presenter_.messages[0].contains(u("第17页")));
    module_->settle();
    QVERIFY(module_->lines.empty());
    QVERIFY(find("up4")->isEnabled());
    QCOMPARE(window_->workspace().pages().row(17).script, std::string(1500, 'x'));  // still there to shorten
  }

  void pagesWhoseCharactersLackTheirGlyphAskBeforeTheyGo() {
    window_->workspace().pages().store(3, "", utf8ToCp936("DS24(0,0,'欢迎',1);DS12(0,20,'ok',1)"));
    find<QCheckBox>("v4")->setChecked(true);
    click("Button1");
    presenter_.answer = false;
    click("Button22");
    QCOMPARE(presenter_.questions.size(), 1);
    QVERIFY2(presenter_.questions[0].contains(u("欢  24点阵  第3页\n迎  24点阵  第3页\n")),
             qPrintable(presenter_.questions[0]));
    module_->settle();
    QVERIFY(module_->blocks.empty());  // "no": nothing went

    presenter_.answer = true;
    click("Button22");
    QCOMPARE(presenter_.questions.size(), 2);
    QTRY_VERIFY(find("Button22")->isEnabled());
    QVERIFY(!module_->blocks.empty());
    QCOMPARE(module_->blocks.front(), std::string("BUP(3584,128)"));  // the pages went
  }

  // A run of a whole day's uploads keeps the newest lines; a window that looked away while the
  // oldest went shows what the log still holds, once.
  void theUploadLogDropsItsOldestLinesAndItsWindowFollows() {
    UploadLog log;
    log.begin("first");
    UploadLogWindow window(log, nullptr);
    auto* text = window.findChild<QPlainTextEdit*>("UploadLogText");
    QCOMPARE(text->toPlainText(), QString("first"));
    for (int i = 0; i < 200'000; ++i) log.add(QString::number(i));
    window.refresh();
    QCOMPARE(log.linesFrom(0).size(), size_t{200'000});
    QCOMPARE(log.linesFrom(0).front(), QString("0"));
    QCOMPARE(text->toPlainText() + '\n', log.text());
    log.add("last");
    window.refresh();
    QCOMPARE(text->toPlainText() + '\n', log.text());
    QVERIFY(text->toPlainText().startsWith("1\n2\n"));
  }

  void changedOnlySendsWhatTheModuleLacksAndSaysSoFirst() {
    Workspace& ws = window_->workspace();
    ws.pages().store(1, "", "CLS(0);");
    ws.pages().store(40, "", "CLS(1);");
    find<QCheckBox>("v4")->setChecked(true);
    click("Button1");
    click("Button22");
    QTRY_VERIFY(find("Button22")->isEnabled());
    QCOMPARE(module_->blocks, (std::vector<std::string>{"BUP(3584,128)", "BUP(3728,128)", "BUP(3740,128)"}));

    // Page 40 changed: only its sector goes, after a plan that says so.
    module_->blocks.clear();
    ws.pages().store(40, "", "CLS(2);");
    find<QCheckBox>("ChangedOnly")->setChecked(true);
    click("Button22");
    QTRY_VERIFY(find("Button22")->isEnabled());
    QCOMPARE(module_->blocks, (std::vector<std::string>{"BUP(3728,128)", "BUP(3740,128)"}));
    const QString log = find<QPlainTextEdit>("rxmemo")->toPlainText();
    QVERIFY2(log.contains(u("计划：上传页面信息：1个扇区，2块")), qPrintable(log));
    QVERIFY2(status().contains(u("段未变未发")), qPrintable(status()));

    // Page 40 emptied: a full upload with 擦除空白扇区 sends the first block of every sector,
    // so that the module erases what it held where the image is blank now.
    module_->blocks.clear();
    ws.pages().store(40, "", "");
    find<QCheckBox>("ChangedOnly")->setChecked(false);
    find<QCheckBox>("EraseBlank")->setChecked(true);
    click("Button22");
    QTRY_VERIFY(find("Button22")->isEnabled());
    QCOMPARE(module_->blocks.size(), size_t{32});
    QCOMPARE(module_->blocks[9], std::string("BUP(3728,128)"));
  }

  void closingTheWindowDuringAnUploadStillSavesEverything() {
    use(80, 768);
    module_->answerBlocks = 1;
    click("Button1");
    click("up1");
    QTRY_COMPARE(module_->blocks.size(), size_t{2});
    window_->close();
    window_.reset();
    QVERIFY(std::filesystem::exists(*dir_ / "work/sdata.tmp"));
    QVERIFY(std::filesystem::exists(*dir_ / "src/Page128.str"));
  }
};

}  // namespace tarnic

QTEST_MAIN(tarnic::UploadTest)
#include "upload_test.moc"
