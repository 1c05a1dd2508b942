// Faults at shut-down, through the window as the user ends it: a work folder that cannot be
// written and a disk that fills up. The error is shown, every other file is written, and the
// work image of the last run survives whole.

#include <sys/resource.h>
#include <QtTest>
#include <csignal>

#include "flash/work_image_file.h"
#include "fonts/font_slots.h"
#include "support/no_permission_override.h"
#include "support/window_test.h"

namespace tarnic {

class ShutDownFaultsTest : public test::WindowTest {
  Q_OBJECT

  static constexpr ByteOffset kMarked{0x123456};

  // A run that leaves a work image with 0x11 at the marked byte, then a window with new
  // work: 0x22 there and a page stored.
  void afterAFirstRun() {
    openOnFreshFolder();
    window_->workspace().flash().set(kMarked, 0x11);
    window_.reset();
    openWindow();
    window_->workspace().flash().set(kMarked, 0x22);
    window_->workspace().pages().store(4, "four", "CLS(4);");
    window_->workspace().fontSlots().row(2)[kCharacters] = "xyz";
  }
  void theLastImageSurvivedAndThePagesWereWritten() {
    FlashImage image;
    const WorkImageLoad load = loadWorkImage(*dir_ / kWorkImagePath, image);
    QCOMPARE(load.length, uint64_t{kFlashBytes});
    QCOMPARE(image.at(kMarked), uint8_t{0x11});
    const auto page = test::readFile(*dir_ / "src/Page4.str");
    QVERIFY(std::string(page.begin(), page.end()).find("CLS(4);") != std::string::npos);
    const auto slot = test::readFile(*dir_ / "src/Font2.str");
    QVERIFY(std::string(slot.begin(), slot.end()).find("xyz") != std::string::npos);
    for (const auto& entry : std::filesystem::directory_iterator(*dir_ / "work")) {
      QVERIFY2(entry.path().filename() == "sdata.tmp", qPrintable(QString::fromStdString(entry.path().string())));
    }
  }

 private slots:
  void cleanup() { closeAll(); }

  void aWorkFolderThatCannotBeWritten() {
    afterAFirstRun();
    namespace fs = std::filesystem;
    fs::permissions(*dir_ / "work", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    {
      test::NoPermissionOverride asAUser;
      window_.reset();
    }
    fs::permissions(*dir_ / "work", fs::perms::owner_write, fs::perm_options::add);
    QCOMPARE(presenter_.messages.size(), 1);
    QVERIFY2(presenter_.messages[0].contains("sdata.tmp"), qPrintable(presenter_.messages[0]));
    theLastImageSurvivedAndThePagesWereWritten();
  }

  void aDiskThatFillsUpWhileTheImageIsWritten() {
    afterAFirstRun();
    // The disk takes 1 MiB more of any file, as a nearly full one would.
    struct FileSizeLimit {
      rlimit before{};
      void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
      explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before);
        rlimit full = before;
        full.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &full);
      }
      ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, handler);
      }
    };
    {
      FileSizeLimit full(1 << 20);
      window_.reset();
    }
    QCOMPARE(presenter_.messages.size(), 1);
    QVERIFY2(presenter_.messages[0].contains("sdata.tmp"), qPrintable(presenter_.messages[0]));
    theLastImageSurvivedAndThePagesWereWritten();
  }
};

}  // namespace tarnic

QTEST_MAIN(tarnic::ShutDownFaultsTest)
#include "shut_down_faults_test.moc"
