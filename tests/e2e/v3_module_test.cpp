// tarnic-v3's window against tarnic-module, started as a user would, over a pseudo-terminal:
// the plain upload and the sends that wait for the module's answers.

#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include "support/window_test.h"

namespace tarnic {

using test::u;

// Each test starts the module, works the window's own buttons, and then stops the module to read
// its log and flash. Waiting for a button to be enabled again is how the tests know that a send
// has ended.
class V3ModuleTest : public test::BasicWindowTest<V3Form> {
  Q_OBJECT

  void startModule(QStringList args = {}) {
    // The log and flash paths are added after the options of the test itself.
    args << "--log" << QString::fromStdString(log_.string()) << "--flash-out"
         << QString::fromStdString(flashOut_.string());
    module_.start(TARNIC_MODULE, args);
    QVERIFY(module_.waitForStarted());
    QVERIFY(module_.waitForReadyRead(3000));
    const std::string device = QString::fromUtf8(module_.readLine()).trimmed().toStdString();
    // The window is opened only now because it needs the device path the module has just printed.
    // Button1 then opens the port.
    openOnFreshFolder(device);
    click("Button1");
    QVERIFY(window_->comm().isOpen());
  }
  // Ends the module, which writes its flash and has logged every line it received.
  QList<QByteArray> stopModule() {
    module_.terminate();
    // An empty list stands for a module that did not end or left no log, so the caller's
    // comparison fails instead of reading a partial file.
    if (!module_.waitForFinished(5000)) return {};
    QFile log(QString::fromStdString(log_.string()));
    if (!log.open(QIODevice::ReadOnly)) return {};
    return log.readAll().split('\n');
  }
  static QList<QByteArray> blockCommands(const QList<QByteArray>& lines) {
    QList<QByteArray> out;
    for (const QByteArray& line : lines) {
      if (line.startsWith("BUP(")) out << line;
    }
    return out;
  }
  // Fills whole pages with a pattern that depends on the page number: page 848 starts with 80 and
  // page 32 with 32. Regions swapped on the way would therefore show in the module's flash.
  void use(uint32_t page, uint32_t pages) {
    auto bytes = window_->workspace().flash().writable(Page{page}.firstByte(), uint64_t{pages} * 256);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + page);
  }
  QString rxmemo() { return find<QPlainTextEdit>("rxmemo")->toPlainText(); }

  std::unique_ptr<test::TempDir> moduleDir_;
  std::filesystem::path log_, flashOut_;
  QProcess module_;

 private slots:
  void init() {
    moduleDir_ = std::make_unique<test::TempDir>();
    log_ = *moduleDir_ / "module.log";
    flashOut_ = *moduleDir_ / "module.flash";
  }
  void cleanup() {
    // The window goes first, while its port is still there. A module left over from a test that
    // failed midway is killed next, and the folder it writes to is removed last.
    closeAll();
    if (module_.state() != QProcess::NotRunning) {
      module_.kill();
      module_.waitForFinished(3000);
    }
    moduleDir_.reset();
  }

  void uploadAllSendsItsSixRegionsInOrderAndTheModuleHoldsThem() {
    startModule();
    // The GB2312 12-dot font stays blank: its upload sends no block.
    for (uint32_t page : {848u, 32u, 1888u, 64u, 4096u, 1872u}) use(page, 1);
    // The script goes into the page table, not through use(), and accounts for the block at page
    // 3584 expected below.
    window_->workspace().pages().store(1, "", "CLS();");
    click("Button22");
    QVERIFY(!find("Button22")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(find("Button22")->isEnabled(), 30000);
    QCOMPARE(find<QLabel>("Label13")->text(), QString());
    QVERIFY(presenter_.messages.isEmpty());

    const QList<QByteArray> blocks = blockCommands(stopModule());
    // Each region used holds less than one block of 4 pages, so each gives a single command. The
    // order is that of the upload, not of the page numbers.
    QCOMPARE(blocks, (QList<QByteArray>{"BUP(848,128)", "BUP(32,128)", "BUP(1888,128)", "BUP(3584,128)", "BUP(64,128)",
                                        "BUP(4096,128)", "BUP(1872,128)"}));
    QFile flash(QString::fromStdString(flashOut_.string()));
    QVERIFY(flash.open(QIODevice::ReadOnly));
    const QByteArray module = flash.readAll();
    const auto image = window_->workspace().flash().all();
    QCOMPARE(module.size(), qsizetype(image.size()));
    // The whole images are compared, so a byte written outside the uploaded regions would fail as
    // well.
    QVERIFY(std::equal(image.begin(), image.end(), reinterpret_cast<const uint8_t*>(module.constData())));
  }

  // Eight pages make two blocks, at 80 and 84. The module reports an error for block 80, yet the
  // window goes straight on to 84: the log holds neither a second 80 nor a retry message.
  void aTransferErrorAnswerIsTakenAsAnyOtherAndNothingIsSentAgain() {
    startModule({"--fail-blocks", "80"});
    use(80, 8);
    click("up1");
    QTRY_VERIFY_WITH_TIMEOUT(find("up1")->isEnabled(), 10000);
    QCOMPARE(blockCommands(stopModule()), (QList<QByteArray>{"BUP(80,128)", "BUP(84,128)"}));
    QVERIFY(rxmemo().contains("OKOK"));
    QVERIFY(!rxmemo().contains(u("传输出错,Retry...")));
  }

  void eachLineWaitsForItsAnswerAndALongTextGoesWithoutAWarning() {
    startModule();
    find<QPlainTextEdit>("gscript")->setPlainText("CLS(0);\nPS(1,1,1);\nPS(2,2,2);");
    click("Bsend");
    QTRY_VERIFY_WITH_TIMEOUT(find("Bsend")->isEnabled(), 5000);
    // Each answer comes a read interval after its line: a line sent before it would stand
    // before the answer in the log.
    QVERIFY2(rxmemo().contains("send:CLS(0);\nOK\nsend:PS(1,1,1);\nOK\nsend:PS(2,2,2);\nOK"), qPrintable(rxmemo()));

    QString lines;
    // All 120 lines go out as one: the log holds them joined without line breaks, 120 times 12
    // characters, or 1440 in a single line.
    for (int i = 0; i < 120; ++i) lines += "PS(10,10,1);\n";
    find<QPlainTextEdit>("gscript")->setPlainText(lines);
    click("bsend2");
    QVERIFY(!find("bsend2")->isEnabled());  // it waits for the answer
    QTRY_VERIFY_WITH_TIMEOUT(find("bsend2")->isEnabled(), 5000);
    QVERIFY(presenter_.messages.isEmpty());
    const QList<QByteArray> received = stopModule();
    QVERIFY(received.contains(QByteArray("PS(10,10,1);").repeated(120)));
  }
};

}  // namespace tarnic

// Provides main() with a Qt application and runs the private slots. The .moc include after it is
// needed because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tarnic::V3ModuleTest)
#include "v3_module_test.moc"
