#include <QApplication>
#include <QtTest>

#include "support/temp_dir.h"
#include "window/unit3.h"

namespace tarnic {

// Records the messages that a user would have seen in message boxes.
class RecordingPresenter : public MessagePresenter {
 public:
  void show(Kind, const QString& text) override { messages << text; }
  QStringList messages;
};

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void startsBlankAndSavesTheWorkspaceWhenDestroyed() {
    test::TempDir dir;
    RecordingPresenter presenter;
    {
      TForm3 window(Edition::Full, dir.path(), presenter);
      QVERIFY(window.started());
      QCOMPARE(window.windowTitle(),
               QString::fromUtf8("Tarnic V4.2 B1020(GBK需应用于V4.0以上版本的串口屏,最大支持8M存储器)"));
      QCOMPARE(window.size(), QSize(1004, 699));
      window.workspace().flash().set(ByteOffset{7}, 0x01);
      window.show();
      window.close();
    }
    QVERIFY(presenter.messages.isEmpty());
    QCOMPARE(std::filesystem::file_size(dir / "work" / "sdata.tmp"), uint64_t{8 * 1024 * 1024});

    TForm3 again(Edition::V3, dir.path(), presenter);
    QCOMPARE(again.workspace().flash().at(ByteOffset{7}), uint8_t{0x01});
    QCOMPARE(again.size(), QSize(1253, 771));
  }

  void anOverLongWorkImageIsReportedAndLeftAsItIs() {
    test::TempDir dir;
    const auto image = dir / "work" / "sdata.tmp";
    test::writeFile(image, std::vector<uint8_t>(8 * 1024 * 1024 + 1, 0x33));
    RecordingPresenter presenter;
    {
      TForm3 window(Edition::Full, dir.path(), presenter);
      QVERIFY(!window.started());
    }
    QCOMPARE(presenter.messages, QStringList{QString::fromUtf8("文件长度非法！")});
    QCOMPARE(std::filesystem::file_size(image), uint64_t{8 * 1024 * 1024 + 1});
  }

  void aFailedSaveIsShownToTheUser() {
    test::TempDir dir;
    RecordingPresenter presenter;
    {
      TForm3 window(Edition::Full, dir.path(), presenter);
      QVERIFY(window.started());
      test::writeFile(dir / "work", {0});  // a file appears where the folder belongs
    }
    QCOMPARE(presenter.messages.size(), 2);
    QVERIFY(presenter.messages[1].contains("Cannot write the work image"));
  }
};

}  // namespace tarnic

QTEST_MAIN(tarnic::MainWindowTest)
#include "main_window_test.moc"
