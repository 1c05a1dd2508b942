/*
 * Drives the V3 edition's window through its widgets and checks what sets it apart from the full
 * edition: fewer controls, no warning after a large picture walk, and a plain advance width in the
 * render log. Most tests run without a serial port; the last one replaces the window with one
 * linked to an in-process module and plays the module's answers by hand. One test passes a single
 * work folder from V3Form to TForm3 and back, relying on each window saving when it is destroyed.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

#include "serial/tcomm.h"
#include "support/jpeg_writer.h"
#include "support/window_test.h"
#include "text/cp936.h"
#include "window/job_runner.h"
#include "window/widgets/string_grid.h"

namespace tarnic {

using test::u;

class V3WindowTest : public test::BasicWindowTest<V3Form> {
  Q_OBJECT

  std::unique_ptr<test::InProcessModule> module_;

  // visualRect gives viewport coordinates, and an item view takes its mouse events on the
  // viewport, so the click goes there and not to the grid itself.
  void clickRow(int row) {
    auto* grid = find<StringGrid>("sg2");
    const QRect cell = grid->visualRect(grid->model()->index(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  }
  QString rxmemo() { return find<QPlainTextEdit>("rxmemo")->toPlainText(); }
 private slots:
  void init() { openOnFreshFolder(); }
  // The window goes first, while the module it may be linked to still exists; linkModule_ is a
  // plain pointer and is cleared before its owner lets go.
  void cleanup() {
    closeAll();
    linkModule_ = nullptr;
    module_.reset();
  }

  void fourTabsAStatusBarAndNothingOfTheFullEdition() {
    // The form's caption, and the folder it works in.
    QCOMPARE(window_->windowTitle(), u("Tarnic V3.0 B1229(仅应用于V3.0以上版本的串口屏)") + " - " +
                                         QString::fromStdString(dir_->path().string()));
    QTabWidget* tabs = window_->pageControl();
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
    QCOMPARE(captions, (QStringList{u("串口命令"), u("字体点阵"), u("图形处理"), u("帮助与说明")}));
    QVERIFY(find<QStatusBar>("StatusBar1")->currentMessage().isEmpty());
    // Looked up by object name, so a widget that exists but is merely hidden would fail here as
    // well.
    for (const char* absent :
         {"TabSheet5", "lcd", "cmdlist", "Button21", "ButtonGroup1", "GroupBox6", "GroupBox7", "ysz", "eup1", "eup5",
          "ev1", "v1", "bgb12", "bgbk16", "bgbk24", "bgbk32", "gbk16", "Button12", "Button23"}) {
      QVERIFY2(!window_->findChild<QWidget*>(absent), absent);
    }
    QCOMPARE(find<QPushButton>("Button22")->text(), u("全部上传"));
    QVERIFY(find<QPushButton>("Button22")->isEnabled());
    // isHidden tells whether the widget itself was hidden, so it also works on a tab that is not
    // in front, where isVisible would be false.
    QVERIFY(!find("Bsend")->isHidden());
    QVERIFY(!find("Bsend")->isEnabled());
    QVERIFY(!find("sg2")->isHidden());
    QCOMPARE(find<QComboBox>("cbcomm")->count(), 0);  // no placeholder for a machine without ports
    QCOMPARE(window_->comm().settings().readIntervalTimeout, 100u);
    QVERIFY(!window_->comm().settings().outxXonXoffFlow);
  }

  void withoutPortsOpeningFailsAndThePortStaysShownClosed() {
    const QString caption = find<QPushButton>("Button1")->text();
    click("Button1");
    QCOMPARE(presenter_.messages, QStringList{u(comm_messages::kMissingOrBusy)});
    QCOMPARE(find<QPushButton>("Button1")->text(), caption);
    QVERIFY(!window_->workspace().link().linkOpen);
    QVERIFY(!find("Bsend")->isEnabled());
    click("Button1");  // and tried again, fails again
    QCOMPARE(presenter_.messages.size(), 2);
  }

  // One slot is edited at a time. While row 2 is open, a click on row 3 only brings a message: the
  // current slot, the typed height and the row's mark stay as they were. Storing or cancelling
  // releases the row, so the later clicks add no second message.
  void aSecondSlotRowWaitsUntilTheFirstIsStoredOrCancelled() {
    clickRow(2);
    QVERIFY(find("zh")->isEnabled());
    find<QLineEdit>("zh")->setText("30");
    clickRow(3);
    QCOMPARE(presenter_.messages, QStringList{u("您正在编辑字体信息，请保存当前字体信息后再编辑其他字体!")});
    QCOMPARE(window_->workspace().fontJob().currentSlot, 2);
    QCOMPARE(find<QLineEdit>("zh")->text(), QString("30"));
    // Column first, then row: this is column 9 of the row being edited.
    QCOMPARE(find<StringGrid>("sg2")->cell(9, 2), u("编辑中"));

    click("Button4");  // "设置"
    QCOMPARE(window_->workspace().fontSlots().row(2)[kFontHeight], "30");
    clickRow(12);  // no slot there
    QVERIFY(!find("zh")->isEnabled());
    clickRow(4);
    click("Button3");  // "取消" closes it too
    clickRow(3);
    QCOMPARE(window_->workspace().fontJob().currentSlot, 3);
    QCOMPARE(presenter_.messages.size(), 1);

    // A test render logs its advance width alone, and the log is never cut.
    for (int i = 0; i < 205; ++i) click("Button2");
    const QStringList memo2 = find<QPlainTextEdit>("Memo2")->toPlainText().split('\n', Qt::SkipEmptyParts);
    // 205 renders at one line each, and one line more.
    QCOMPARE(memo2.size(), 206);
    QVERIFY(QRegularExpression("^[0-9]+$").match(memo2.last()).hasMatch());
  }

  void uploadAllWithThePortClosedDoesNothing() {
    // Page 80 starts at byte 80 * 256 = 20480. With data there, a blank image cannot be the reason
    // that nothing is sent.
    window_->workspace().flash().set(Page{80}.firstByte(), 0x12);
    click("Button22");
    QVERIFY(presenter_.messages.isEmpty());
    QVERIFY(find("Button22")->isEnabled());
    QCOMPARE(find<QLabel>("Label13")->text(), QString());
    QVERIFY(!window_->comm().isOpen());
  }

  void theReceiveLogKeepsEverything() {
    QString expected = find<QPlainTextEdit>("rxmemo")->toPlainText();
    for (int i = 0; i < 100; ++i) {
      // Each chunk is 61 characters and a line end: 7 becomes sixty dots and "7". The log shows it
      // without the carriage return, so 100 chunks add 6200 characters.
      const QByteArray chunk = QByteArray::number(i).rightJustified(61, '.') + "\r\n";
      // Fed straight into the receive handler, so no open port is needed.
      window_->comm().onReceived(std::string_view(chunk.constData(), size_t(chunk.size())));
      expected += QString::fromLatin1(chunk).remove('\r');
    }
    QCOMPARE(rxmemo(), expected);
    QCOMPARE(window_->workspace().link().replyState, int(kReplyArrived));
  }

  void thePictureWalkEndsWithoutWarnings() {
    std::filesystem::create_directories(dir_->path() / "pic");
    test::writeFlatJpeg(dir_->path() / "pic" / "1.jpg", 1024, 1024, {255, 255, 255});  // past 2 MiB
    click("Button15");
    QTRY_VERIFY(!window_->jobs().running());
    QVERIFY(presenter_.messages.isEmpty());
    // Picture 1's entry is at 0x4000 + 8, its start address 5 bytes in. From 0x100000 the
    // picture's 1024 * 1024 * 2 bytes run to 0x300000, well past the 2 MiB mark at 0x200000.
    QCOMPARE(window_->workspace().flash().u24(ByteOffset{0x4000 + 8 + 5}), 0x100000u);
  }

  // The V3 firmware's fonts: a space is drawn as any other character of its type, and no
  // slot gets one it does not list.
  void aSpaceIsDrawnAsAnyCharacterAndAddedToNoSlot() {
    find<QLineEdit>("Edit2")->setText(" ");
    click("Button2");
    QCOMPARE(window_->workspace().fontJob().glyphWidth, 24);

    // Every slot is emptied first, so the one character set below is all that the fonts may
    // contain.
    for (int n = 1; n <= kSlotCount; ++n) window_->workspace().fontSlots().row(n)[kCharacters].clear();
    window_->workspace().fontSlots().row(1)[kCharacters] = utf8ToCp936("啊");
    click("Button10");
    // Given a minute, since QTRY_VERIFY by itself gives up after five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!window_->jobs().running(), 60000);
    // In CP936 the character is B0 A1, so 0xB0 is its lead byte. The 0xFF at 0x2004 is still
    // erased flash: no space was added behind it.
    QCOMPARE(window_->workspace().flash().at(ByteOffset{0x2000}), uint8_t{0xB0});
    QCOMPARE(window_->workspace().flash().at(ByteOffset{0x2004}), uint8_t{0xFF});
    QVERIFY(presenter_.messages.isEmpty());
  }

  void eitherProgramOpensTheOthersWorkspace() {
    auto change = [](Workspace& ws, const char* script, const char* characters, uint8_t byte) {
      ws.pages().store(5, "five", script);
      ws.fontSlots().row(3)[kCharacters] = characters;
      ws.flash().set(ByteOffset{0x123456}, byte);
    };
    // A failed QCOMPARE returns from this lambda only; the failure is recorded, but the calling
    // test runs on.
    auto holds = [](Workspace& ws, const char* script, const char* characters, uint8_t byte) {
      QCOMPARE(ws.pages().row(5).script, std::string(script));
      QCOMPARE(ws.pages().row(5).description, std::string("five"));
      QCOMPARE(ws.fontSlots().row(3)[kCharacters], std::string(characters));
      QCOMPARE(ws.flash().at(ByteOffset{0x123456}), byte);
    };
    change(window_->workspace(), "CLS(1);", "ABC", 0x5A);
    window_.reset();  // tarnic-v3 ends and saves

    auto noPorts = [] { return std::vector<std::string>{}; };
    auto full = std::make_unique<TForm3>(dir_->path(), presenter_, noPorts);
    holds(full->workspace(), "CLS(1);", "ABC", 0x5A);
    // All three values differ from the first set, so the last check passes only if V3 reads what
    // the full edition saved.
    change(full->workspace(), "CLS(2);", "XYZ", 0xA5);
    full.reset();  // tarnic ends and saves

    openWindow();
    holds(window_->workspace(), "CLS(2);", "XYZ", 0xA5);
    QVERIFY(presenter_.messages.isEmpty());
  }

  // Lines go out one at a time, each ended by a carriage return, and the next leaves only after an
  // answer. Bsend stays disabled until the last answer is in. takeWritten hands over what was
  // written since the previous call, so each comparison sees just the newest line.
  void linesWaitForAnAnswerEachAndAClosedPortEndsTheWait() {
    // A module that answers nothing by itself: the test answers each line.
    window_.reset();
    module_ = std::make_unique<test::InProcessModule>();
    module_->silent = true;
    linkModule_ = module_.get();
    qputenv("TARNIC_PORTS", test::InProcessModule::kPortName);
    openWindow();
    click("Button1");
    QVERIFY(window_->comm().isOpen());
    find<QPlainTextEdit>("gscript")->setPlainText("CLS(0);\nPS(1,1,1);\nPS(2,2,2);");
    click("Bsend");
    QCOMPARE(module_->takeWritten(), std::string("CLS(0);\r"));
    QVERIFY(!find("Bsend")->isEnabled());  // nothing else goes out meanwhile
    QVERIFY(!find("up1")->isEnabled());
    module_->answer("OK\r\n");
    QCOMPARE(module_->takeWritten(), std::string("PS(1,1,1);\r"));
    module_->answer("OK\r\n");
    QCOMPARE(module_->takeWritten(), std::string("PS(2,2,2);\r"));
    QVERIFY(!find("Bsend")->isEnabled());  // the last line waits for its answer too
    module_->answer("OK\r\n");
    // Polled, because the button may come back only after the event loop has run.
    QTRY_VERIFY(find("Bsend")->isEnabled());
    QVERIFY(rxmemo().contains("send:CLS(0);\nOK\nsend:PS(1,1,1);\nOK\nsend:PS(2,2,2);\nOK"));

    click("Bsend");
    QCOMPARE(module_->takeWritten(), std::string("CLS(0);\r"));
    click("Button1");  // closed: no answer can come
    QVERIFY(!find("Bsend")->isEnabled());
    click("Button1");
    QVERIFY(find("Bsend")->isEnabled());
    // Empty output shows that opening the port again does not resume the interrupted send.
    QCOMPARE(module_->takeWritten(), std::string());  // the rest of the lines were dropped

    // The wait has ended: a send starts again from the first line, and meanwhile a job may
    // run, since a send does not read the flash.
    click("Bsend");
    QCOMPARE(module_->takeWritten(), std::string("CLS(0);\r"));
    click("Button15");
    QVERIFY(window_->jobs().running());
    QVERIFY(presenter_.messages.isEmpty());
    // The sent line is still unanswered here, so the job ends without waiting for the send.
    QTRY_VERIFY(!window_->jobs().running());
  }
};

}  // namespace tarnic

// Q_OBJECT is used in a .cpp, so the moc output is included below, after the class it refers to.
QTEST_MAIN(tarnic::V3WindowTest)
#include "v3_window_test.moc"
