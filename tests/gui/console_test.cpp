/*
 * Drives the serial console through its widgets and checks three things against each other: what
 * the window shows, the link state behind it, and the bytes at the far end of the port. Each test
 * starts on a fresh folder with a new pseudo-terminal; clicks and typed text go in by widget name,
 * and the terminal's master end reads what was sent or writes what a module would answer. Answers
 * come in through the event loop, so checks on them wait with QTRY macros. Tests about start-up
 * destroy the window, change its surroundings and open it again, because the next window has to
 * find them in place.
 */
#include <fcntl.h>
#include <unistd.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>
#include <memory>

#include "module/pseudo_terminal.h"
#include "support/recording_presenter.h"
#include "support/temp_dir.h"
#include "support/window_test.h"
#include "window/unit3.h"
#include "window/widgets/string_grid.h"

namespace tarnic {

using test::RecordingPresenter;
using test::u;

// The tab "串口命令" with a pseudo-terminal in place of the module.
class ConsoleTest : public test::WindowTest {
  Q_OBJECT

  std::unique_ptr<PseudoTerminal> module_;
  // Folds the states of all the listed buttons into one answer. A mixture aborts the run, so false
  // means that every one of them is disabled, not merely that one is.
  bool transferButtonsEnabled() {
    bool all = true, none = true;
    for (const char* name :
         {"eup1", "up1", "up2", "up6", "up3", "up4", "up5", "eup2", "eup3", "eup4", "eup5", "eup6", "eup7", "bsend2"}) {
      const bool on = find(name)->isEnabled();
      all = all && on;
      none = none && !on;
    }
    if (!all && !none) qFatal("the transfer buttons disagree");
    return all;
  }
  // What the module has received, once `want` bytes are there or 3 s have passed.
  std::string readModule(size_t want) {
    std::string got;
    QDeadlineTimer deadline(3000);
    // May return fewer bytes than wanted when the time runs out, or more, as one read takes up to
    // 2048. Callers compare the whole result, so surplus bytes already there fail the test too.
    while (got.size() < want && !deadline.hasExpired()) {
      char buf[2048];
      const ssize_t n = ::read(module_->masterFd(), buf, sizeof buf);
      if (n > 0) {
        got.append(buf, static_cast<size_t>(n));
      } else {
        // Nothing to read yet: the wait runs the event loop, so that the window, which lives in
        // this same thread, can go on working.
        QTest::qWait(5);
      }
    }
    return got;
  }

 private slots:
  void init() {
    // The terminal comes first because the window is opened with its device path. Its master end
    // is made non-blocking, or a read with no data would hang the thread and the 3 s deadline
    // would never be looked at.
    module_ = std::make_unique<PseudoTerminal>();
    ::fcntl(module_->masterFd(), F_SETFL, O_NONBLOCK);
    // One test object serves all the slots, so a port list set by an earlier test would otherwise
    // still be here.
    systemPorts_ = {};
    openOnFreshFolder(module_->devicePath());
  }
  void cleanup() {
    // The window goes before the terminal; the other way round, a port still open would see its
    // far end vanish during the clean-up.
    closeAll();
    module_.reset();
  }

  void thePortListHoldsTheSystemsPortsThenTarnicPorts() {
    window_.reset();
    systemPorts_ = {"COM2", "com10"};
    openWindow();
    auto* ports = find<QComboBox>("cbcomm");
    QCOMPARE(ports->count(), 3);
    // The system's ports are ordered without regard to case and character by character: "com10"
    // precedes "COM2" because '1' is less than '2'. Ordering by number, or by case, would put
    // "COM2" first. The terminal's port follows them unsorted.
    QCOMPARE(ports->itemText(0), u("com10"));
    QCOMPARE(ports->itemText(1), u("COM2"));
    QCOMPARE(ports->itemText(2), QString::fromStdString(module_->devicePath()));
    // Nothing was chosen by hand: the first entry of the list is the port in force from the start.
    QCOMPARE(window_->comm().settings().commName, std::string("com10"));
    ports->setEditText("/dev/ttyUSB7");  // typed: the next start uses it
    QCOMPARE(window_->comm().settings().commName, std::string("/dev/ttyUSB7"));
  }

  void withNoPortTheToggleDoesNothing() {
    window_.reset();
    // Removed while no window exists, so that the next one finds neither system ports nor this
    // variable and shows a placeholder as its first entry.
    qunsetenv("TARNIC_PORTS");
    openWindow();
    QCOMPARE(find<QComboBox>("cbcomm")->itemText(0), u("无串口"));
    click("Button1");
    QCOMPARE(find<QPushButton>("Button1")->text(), u("打开串口"));
    QVERIFY(!window_->workspace().link().linkOpen);
    QVERIFY(!transferButtonsEnabled());
  }

  void theToggleOpensAndClosesThePort() {
    QCOMPARE(find<QPushButton>("Button1")->text(), u("打开串口"));
    click("Button1");
    QVERIFY(presenter_.messages.isEmpty());
    QCOMPARE(find<QPushButton>("Button1")->text(), u("关闭"));
    QVERIFY(window_->workspace().link().linkOpen);
    QVERIFY(window_->comm().isOpen());
    QVERIFY(transferButtonsEnabled());
    QCOMPARE(window_->comm().settings().readIntervalTimeout, 3u);
    QVERIFY2(status().startsWith(u("已打开串口")), qPrintable(status()));

    find<QLineEdit>("ysz")->setText("25");                      // read on closing too
    find<QLabel>("Label13")->setText(u("写入中...(135/255)"));  // as an upload cut short leaves it
    find<QProgressBar>("pb1")->setValue(52);
    click("Button1");
    // The caption has three values: this one after a port has been closed, a longer one before the
    // first successful opening, and a third while the port is open. Other tests tell by it whether
    // an opening ever succeeded.
    QCOMPARE(find<QPushButton>("Button1")->text(), u("打开"));
    QVERIFY2(status().startsWith(u("已关闭串口")), qPrintable(status()));
    QCOMPARE(find<QLabel>("Label13")->text(), u("写入中...(135/255)"));  // kept while closed
    QVERIFY(!window_->comm().isOpen());
    QVERIFY(!transferButtonsEnabled());
    QCOMPARE(window_->comm().settings().readIntervalTimeout, 25u);

    find<QLineEdit>("ysz")->setText("");  // an empty delay keeps the one in force
    click("Button1");
    QCOMPARE(window_->comm().settings().readIntervalTimeout, 25u);
    QVERIFY(find<QLabel>("Label13")->text().isEmpty());  // opened again: nothing stale
    QCOMPARE(find<QProgressBar>("pb1")->value(), 0);
  }

  // Each step mends the previous fault, so that the next one is reached: the delay, then the baud
  // rate, then the port itself.
  void badNumbersAndAFailedStart() {
    find<QLineEdit>("ysz")->setText("3ms");
    click("Button1");
    QCOMPARE(presenter_.messages, QStringList{u("延时:(ms)：'3ms' is not a valid integer value")});
    QCOMPARE(find<QPushButton>("Button1")->text(), u("打开串口"));  // stopped before anything changed

    find<QLineEdit>("ysz")->setText("3");
    find<QComboBox>("btl")->setEditText("fast");
    click("Button1");
    QCOMPARE(presenter_.messages.last(), u("波特率：'fast' is not a valid integer value"));
    // A failed start leaves the port shown closed, ready to be opened again.
    QCOMPARE(find<QPushButton>("Button1")->text(), u("打开串口"));
    QVERIFY(!transferButtonsEnabled());
    QVERIFY(!window_->workspace().link().linkOpen);

    // Back to a listed baud rate, so that the opening gets as far as the missing port.
    find<QComboBox>("btl")->setCurrentIndex(6);
    find<QComboBox>("cbcomm")->setEditText("/dev/tarnic-no-such-port");
    click("Button1");
    // Just the beginning is compared; the reason after the path and colon is left open.
    QVERIFY2(
        presenter_.messages.last().startsWith(u("打开串口出错\r\n此串口不存在或被占用\r\n/dev/tarnic-no-such-port: ")),
        qPrintable(presenter_.messages.last()));
    QVERIFY(!transferButtonsEnabled());
    QCOMPARE(find<QPushButton>("Button1")->text(), u("打开串口"));
    QVERIFY(!window_->workspace().link().linkOpen);
  }

  void sendWholeAndTheAnswer() {
    click("Button1");
    find<QPlainTextEdit>("gscript")->setPlainText(u("  CLS(); \nDS12(0,0,'测试',1);\n"));
    // Set to 1 beforehand, so that the 0 after the click shows that sending resets it.
    window_->workspace().link().replyState = 1;
    click("bsend2");
    QCOMPARE(window_->workspace().link().replyState, 0);
    // The script goes out as one line, without its line breaks and the spaces around its lines: 6
    // bytes of CLS();, 19 of DS12 with two bytes for each Chinese character, and the closing \r
    // make 26.
    QCOMPARE(readModule(26), std::string("CLS();DS12(0,0,'\xB2\xE2\xCA\xD4',1);\r"));
    // The log spells the line ending as the literal text #13#10, while the bytes read above end in
    // \r.
    QVERIFY(find<QPlainTextEdit>("rxmemo")->toPlainText().endsWith(u("send:CLS();DS12(0,0,'测试',1);#13#10\n")));

    // The answer, its last character cut in two by a pause longer than the delay.
    QCOMPARE(::write(module_->masterFd(), "OK \xB2", 4), 4);
    QTRY_COMPARE(window_->workspace().link().replyState, 1);
    // State 1 shows that the first four bytes have been taken in. Writing the rest sooner could
    // join both writes into one chunk, and the character would never be split.
    QTest::qWait(20);
    QCOMPARE(::write(module_->masterFd(), "\xE2\r\n", 3), 3);
    QTRY_VERIFY(find<QPlainTextEdit>("rxmemo")->toPlainText().endsWith(u("OK 测\n")));
    QVERIFY(presenter_.messages.isEmpty());

    // 1030 characters and the closing \r make the 1031 bytes expected below.
    find<QPlainTextEdit>("gscript")->setPlainText(QString(1030, 'a'));
    click("bsend2");
    QCOMPARE(presenter_.messages, QStringList{u("命令已经超出串口屏缓冲区，后面的指令可能无法正确执行!")});
    QCOMPARE(readModule(1031).size(), size_t{1031});  // sent all the same
  }

  void binaryGarbageFromTheModuleIsShownAsItCan() {
    click("Button1");
    // The length is taken with sizeof because the first byte is zero. 'Z' follows 0x7F, which is
    // no second byte in code page 936, so the lead byte 0x81 cannot swallow it.
    const char garbage[] = {'\0', '\x1b', '\xff', '\x80', '\x81', '\x7f', 'Z', '\xfe'};
    QCOMPARE(::write(module_->masterFd(), garbage, sizeof garbage), ssize_t(sizeof garbage));
    QTRY_COMPARE(window_->workspace().link().replyState, 1);
    QVERIFY(find<QPlainTextEdit>("rxmemo")->toPlainText().contains('Z'));
    click("Button1");  // the lead byte left at the end is shown when the port closes
    QVERIFY(find<QPlainTextEdit>("rxmemo")->toPlainText().endsWith(QChar(0xFFFD)));
  }

  void anUnpluggedAdapterClosesTheLink() {
    click("Button1");
    LinkState& link = window_->workspace().link();
    link.replyState = 0;  // as while an upload waits for the module
    link.uploadPage = Page{4096};
    module_->hangUp();
    QTRY_COMPARE(find<QPushButton>("Button1")->text(), u("打开"));
    QVERIFY(!window_->workspace().link().linkOpen);
    QVERIFY(!transferButtonsEnabled());
    QVERIFY(find<QPlainTextEdit>("rxmemo")->toPlainText().contains(u("串口已断开")));
    QCOMPARE(link.replyState, 1);  // every wait ends
    // Page 0 stands for no upload in progress.
    QCOMPARE(link.uploadPage, Page{0});
  }

  void duringAnUploadOkokIsATransferErrorAndStillLogged() {
    click("Button1");
    LinkState& link = window_->workspace().link();
    link.uploadPage = Page{4096};
    QCOMPARE(::write(module_->masterFd(), "OK", 2), 2);
    QTRY_COMPARE(link.replyState, 1);
    // Put back by hand so that the next change is visible. The second "OK" joins the first, still
    // in the reply buffer, to make "OKOK" across two chunks: state 2 instead of 1, and the buffer
    // is emptied.
    link.replyState = 0;
    QCOMPARE(::write(module_->masterFd(), "OK", 2), 2);
    QTRY_COMPARE(link.replyState, 2);
    QVERIFY(link.replyBuffer.empty());
    QVERIFY(find<QPlainTextEdit>("rxmemo")->toPlainText().endsWith(u("OKOK")));
  }

  void anotherPortChosenWhileOpenWaitsForTheNextOpen() {
    click("Button1");
    find<QComboBox>("cbcomm")->setEditText("/dev/tarnic-no-such-port");
    QVERIFY(window_->comm().isOpen());
    find<QPlainTextEdit>("gscript")->setPlainText("CLS();");
    click("bsend2");
    QCOMPARE(readModule(7), std::string("CLS();\r"));  // still the port that was opened
    // The first click closes the old port; the second opens the one named in the list by then, and
    // fails.
    click("Button1");
    click("Button1");
    QVERIFY2(
        presenter_.messages.last().startsWith(u("打开串口出错\r\n此串口不存在或被占用\r\n/dev/tarnic-no-such-port: ")),
        qPrintable(presenter_.messages.last()));
  }

  void thePortTheBaudRateTheDelayAndTheTicksAreKeptBetweenRuns() {
    QStandardPaths::setTestModeEnabled(true);  // the user's own settings stay untouched
    // A QSettings made without arguments finds its place by the organization name, so the name is
    // set before the clearing and before the window opens. It is emptied at the end for the tests
    // that follow.
    QCoreApplication::setOrganizationName("TarnicTest");
    QSettings().clear();
    window_.reset();
    systemPorts_ = {"/dev/ttyS0", "/dev/ttyUSB7"};
    openWindow();
    find<QComboBox>("cbcomm")->setCurrentIndex(find<QComboBox>("cbcomm")->findText("/dev/ttyUSB7"));
    find<QComboBox>("btl")->setCurrentIndex(find<QComboBox>("btl")->findText("9600"));
    find<QLineEdit>("ysz")->setText("25");
    find<QCheckBox>("v1")->setChecked(true);
    find<QCheckBox>("ev5")->setChecked(true);
    find<QCheckBox>("ChangedOnly")->setChecked(true);
    find<QCheckBox>("EraseBlank")->setChecked(true);
    window_->resize(1100, 760);
    window_.reset();

    openWindow();
    QCOMPARE(find<QComboBox>("cbcomm")->currentText(), u("/dev/ttyUSB7"));
    QCOMPARE(find<QComboBox>("btl")->currentText(), u("9600"));
    QCOMPARE(find<QLineEdit>("ysz")->text(), u("25"));
    QVERIFY(find<QCheckBox>("v1")->isChecked() && find<QCheckBox>("ev5")->isChecked());
    QVERIFY(!find<QCheckBox>("v2")->isChecked());
    QVERIFY(find<QCheckBox>("ChangedOnly")->isChecked());
    QVERIFY2(!find<QCheckBox>("EraseBlank")->isChecked(), "erasing the module's old data is asked for each time");
    QCOMPARE(window_->size(), QSize(1100, 760));
    QCOMPARE(window_->comm().settings().commName, std::string("/dev/ttyUSB7"));

    QSettings().clear();
    QCoreApplication::setOrganizationName(QString());
  }

  void choosingAnotherPageAsksBeforeEditsAreLostAndTheKeysChooseToo() {
    auto* grid = find<StringGrid>("sg1");
    // Stored straight into the workspace, so that page 3 has a text of its own to show when it is
    // chosen.
    window_->workspace().pages().store(3, "three", "CLS(3);");
    // The signal carries the column first, then the row; the row is the page number.
    emit grid->cellChosen(0, 2);  // nothing edited since the start: no question
    QVERIFY(presenter_.questions.isEmpty());

    find<QPlainTextEdit>("gscript")->setPlainText(u("CLS(9);"));
    presenter_.answer = false;
    emit grid->cellChosen(0, 3);
    // The questions add up over the whole test: one refused, one accepted, one refused for the
    // description. The count then stays at 3 to the end, which proves that the later moves asked
    // nothing.
    QCOMPARE(presenter_.questions.size(), 1);
    QCOMPARE(find<QPlainTextEdit>("gscript")->toPlainText(), u("CLS(9);"));  // kept
    QCOMPARE(find<QLabel>("Label3")->text(), u("2"));
    presenter_.answer = true;
    emit grid->cellChosen(0, 3);
    QCOMPARE(presenter_.questions.size(), 2);
    QCOMPARE(find<QLabel>("Label3")->text(), u("3"));
    QCOMPARE(find<QPlainTextEdit>("gscript")->toPlainText(), u("CLS(3);"));

    // A description edited counts too; one typed back as it was does not.
    find<QLineEdit>("Edit1")->setText(u("new"));
    presenter_.answer = false;
    emit grid->cellChosen(0, 4);
    QCOMPARE(presenter_.questions.size(), 3);
    QCOMPARE(find<QLabel>("Label3")->text(), u("3"));
    find<QLineEdit>("Edit1")->setText(u("three"));
    emit grid->cellChosen(0, 4);
    QCOMPARE(presenter_.questions.size(), 3);
    QCOMPARE(find<QLabel>("Label3")->text(), u("4"));

    // Stored edits are not asked about; the keys choose as clicks do.
    find<QPlainTextEdit>("gscript")->setPlainText(u("CLS(4);"));
    click("Button7");
    // Row first here, unlike the signal: row 4, so that Down leads to page 5.
    grid->setCurrentCell(4, 1);
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(find<QLabel>("Label3")->text(), u("5"));
    QTest::keyClick(grid, Qt::Key_Up);
    QCOMPARE(find<QLabel>("Label3")->text(), u("4"));
    window_->show();  // a page is as many rows as the list shows
    QTest::keyClick(grid, Qt::Key_PageDown);
    // How far a page reaches depends on the window's height, so the label is compared with the row
    // reached, not with a fixed number.
    QVERIFY(grid->currentRow() > 5);
    QCOMPARE(find<QLabel>("Label3")->text(), QString::number(grid->currentRow()));
    QCOMPARE(presenter_.questions.size(), 3);
  }

  // Closing with a page's edits not stored asks: store and close, let them go, or stay.
  void closingWithEditsNotStoredAsksFirst() {
    auto* grid = find<StringGrid>("sg1");
    window_->show();
    QVERIFY(window_->close());  // nothing edited: no question
    QVERIFY(presenter_.choices.isEmpty());
    window_->show();
    emit grid->cellChosen(0, 3);
    find<QPlainTextEdit>("gscript")->setPlainText(u("CLS(9);"));
    // Neither means stay: close() returns false, and the window and the edited text remain. First,
    // further down, stores the page and closes.
    presenter_.choice = MessagePresenter::Answer::Neither;
    QVERIFY(!window_->close());
    QCOMPARE(presenter_.choices.size(), 1);
    QVERIFY(window_->isVisible());
    QCOMPARE(find<QPlainTextEdit>("gscript")->toPlainText(), u("CLS(9);"));
    presenter_.choice = MessagePresenter::Answer::First;
    QVERIFY(window_->close());
    QCOMPARE(presenter_.choices.size(), 2);
    QCOMPARE(window_->workspace().pages().row(3).script, std::string("CLS(9);"));
  }

  void choosingAndStoringAPage() {
    auto* grid = find<StringGrid>("sg1");
    // A header row and 128 pages.
    QCOMPARE(grid->rowCount(), 129);
    QCOMPARE(grid->cell(2, 0), u("内容"));
    QCOMPARE(grid->cell(0, 128), u("128"));

    emit grid->cellChosen(1, 5);
    QCOMPARE(find<QLabel>("Label3")->text(), u("5"));
    find<QLineEdit>("Edit1")->setText(u("主页"));
    find<QPlainTextEdit>("gscript")->setPlainText(u(" CLS(); \n\tDS12(0,0,'页',1);\nPS(1,1,2);"));
    click("Button7");
    QVERIFY(presenter_.messages.isEmpty());
    QCOMPARE(status(), u("已存入第5页"));
    QCOMPARE(find<QPlainTextEdit>("gscript")->toPlainText(), u("CLS();\nDS12(0,0,'页',1);\nPS(1,1,2);"));
    QCOMPARE(grid->cell(1, 5), u("主页"));
    // The file holds number, description and script, each ended by \r\n, in code page 936. Line
    // breaks inside the script become |R|A, which keeps it on one line.
    const auto file = test::readFile(*dir_ / "src/Page5.str");
    QCOMPARE(std::string(file.begin(), file.end()),
             std::string("5\r\n\xD6\xF7\xD2\xB3\r\nCLS();|R|ADS12(0,0,'\xD2\xB3',1);|R|APS(1,1,2);\r\n"));
    QVERIFY(std::filesystem::exists(*dir_ / "src/Page128.str"));

    // Going to another page and back makes the editor load the stored row; otherwise the text
    // could simply be what was typed.
    emit grid->cellChosen(0, 6);
    emit grid->cellChosen(2, 5);
    QCOMPARE(find<QPlainTextEdit>("gscript")->toPlainText(), u("CLS();\nDS12(0,0,'页',1);\nPS(1,1,2);"));

    // The next window finds the page in its file.
    window_.reset();
    openWindow();
    QCOMPARE(find<StringGrid>("sg1")->cell(2, 5), u("CLS();|R|ADS12(0,0,'页',1);|R|APS(1,1,2);"));
  }

  void storingWithNoPageChosenTrimsAndWritesEveryFile() {
    find<QPlainTextEdit>("gscript")->setPlainText(u("  CLS();  \n"));
    click("Button7");
    QVERIFY(presenter_.messages.isEmpty());
    QCOMPARE(status(), u("没有选中页面：请先在页面列表中选择一页，再存入列表"));  // the text went nowhere
    QCOMPARE(find<QPlainTextEdit>("gscript")->toPlainText(), u("CLS();\n"));
    for (int n = 1; n <= 128; ++n) {
      const auto file = test::readFile(*dir_ / ("src/Page" + std::to_string(n) + ".str"));
      // Number, empty description, empty script: the editor's text got into no page, though all
      // 128 files were written.
      QCOMPARE(std::string(file.begin(), file.end()), std::to_string(n) + "\r\n\r\n\r\n");
    }

    // A final line break is kept through storing and choosing.
    emit find<StringGrid>("sg1")->cellChosen(0, 2);
    find<QPlainTextEdit>("gscript")->setPlainText(u("CLS();\n"));
    click("Button7");
    // The final break stays as a trailing |R|A, so the text comes back with it.
    QCOMPARE(find<StringGrid>("sg1")->cell(2, 2), u("CLS();|R|A"));
    emit find<StringGrid>("sg1")->cellChosen(0, 2);
    QCOMPARE(find<QPlainTextEdit>("gscript")->toPlainText(), u("CLS();\n"));
  }

  void aDelayBeyondTheParsersRangeIsRefused() {
    // 2^31, one more than a signed 32-bit integer can hold.
    find<QLineEdit>("ysz")->setText("2147483648");
    click("Button1");
    QCOMPARE(presenter_.messages.size(), 1);
    QCOMPARE(find<QPushButton>("Button1")->text(), u("打开串口"));
  }

  void storingWithABadPageLabelChangesNothing() {
    emit find<StringGrid>("sg1")->cellChosen(0, 0);  // the header row: its label is no number
    QCOMPARE(find<QLabel>("Label3")->text(), u("批界面序号"));
    // The page number is read from the label before any file is written, so a label that is no
    // number ends in a message and not even page 1 appears on disk.
    click("Button7");
    QCOMPARE(presenter_.messages.size(), 1);
    QVERIFY(!std::filesystem::exists(*dir_ / "src/Page1.str"));
  }
};

}  // namespace tarnic

// Makes a main that runs the private slots on one object, with init and cleanup around each test.
// The moc file is included below because a class with Q_OBJECT is defined in this source file
// rather than in a header.
QTEST_MAIN(tarnic::ConsoleTest)
#include "console_test.moc"
