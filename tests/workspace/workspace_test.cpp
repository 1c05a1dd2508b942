/*
 * Runs a Workspace on a temporary folder and checks what its start and its end do to the files
 * there. Opening loads work/sdata.tmp into the flash image held in memory, and shutting down
 * writes that image back and creates the folders. What must outlast a run is checked on disk or
 * through a second Workspace on the same folder, built after the first has gone out of scope.
 * Other tests put an unusable file, a directory or links at those paths before the start or the
 * shutdown.
 */
#include <gtest/gtest.h>

#include "flash/messages.h"
#include "flash/work_image_file.h"
#include "support/temp_dir.h"
#include "workspace/workspace.h"

namespace tarnic {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

TEST(Workspace, FirstStartIsBlankAndShutDownCreatesTheFoldersItNeeds) {
  TempDir dir;  // no work, no src
  {
    Workspace ws(dir.path());
    const StartupReport report = ws.open();
    EXPECT_TRUE(report.problems.empty());
    EXPECT_FALSE(report.endRequested);
    EXPECT_EQ(report.image.outcome, WorkImageLoad::Outcome::Missing);
    for (size_t i = 0; i < kConfiguredBoundaries; ++i) {
      EXPECT_EQ(ws.memoryMap()[static_cast<Boundary>(i)], Page{32768});
    }
    EXPECT_FALSE(ws.shownAllocation().pictureSizeItem);
    EXPECT_EQ(ws.shownAllocation().fonts, (std::array<bool, kFullFonts>{}));
    // A byte that differs from the blank 0xFF, so the second run can tell a loaded image from a
    // fresh one.
    ws.flash().set(ByteOffset{0x100000}, 0x42);
    ws.close();
    EXPECT_TRUE(ws.shutDown().ok());
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir / "src"));
  EXPECT_EQ(std::filesystem::file_size(dir / "work" / "sdata.tmp"), kFlashBytes);

  Workspace again(dir.path());
  // The open has to come before the flash is read, since it is what brings the saved bytes in.
  EXPECT_EQ(again.open().image.outcome, WorkImageLoad::Outcome::Loaded);
  EXPECT_EQ(again.flash().at(ByteOffset{0x100000}), 0x42);
}

TEST(Workspace, AStoredLayoutIsShownAtTheNextStart) {
  TempDir dir;
  {
    Workspace ws(dir.path());
    ws.open();
    // Size item 2 ends the pictures at page 8192, and the two chosen fonts together take 5280
    // pages more, which gives 13472. A font that is not chosen takes no pages, so its end equals
    // the one before it.
    const Allocation a = ws.storeAllocation({2, {true, false, false, true, false, false}});
    EXPECT_TRUE(a.fits);
    EXPECT_EQ(ws.memoryMap()[Boundary::Gbk16End], Page{13472});  // in force at once
    ws.shutDown();
  }
  Workspace ws(dir.path());
  ws.open();
  // The layout travels inside the flash image itself, so saving the image is enough to bring it
  // back.
  const ConfigReading record = readConfigRecord(ws.flash());
  EXPECT_TRUE(record.valid);
  EXPECT_EQ(record.layout[Boundary::Gbk32End], Page{13472});
  EXPECT_EQ(ws.memoryMap()[Boundary::PictureEnd], Page{8192});
  EXPECT_EQ(ws.shownAllocation().pictureSizeItem, 2u);
  EXPECT_EQ(ws.shownAllocation().fonts, (std::array<bool, kFullFonts>{true, false, false, true, false, false}));
}

TEST(Workspace, ARefusedLayoutChangesNothing) {
  TempDir dir;
  Workspace ws(dir.path());
  ws.open();
  ws.storeAllocation({2, {}});
  // Copied out as a baseline that a later write to the flash cannot change.
  const auto record = std::vector<uint8_t>(ws.flash().read(ByteOffset{0x1000}, 128).begin(),
                                           ws.flash().read(ByteOffset{0x1000}, 128).end());
  const Allocation refused = ws.storeAllocation({13, {true, false, false, false, false, false}});
  EXPECT_FALSE(refused.fits);
  // The total is reported even on refusal: 8454144 is 65536 bytes more than the 8388608 of 8 MiB.
  EXPECT_EQ(refused.totalBytes, 8454144u);
  EXPECT_EQ(ws.memoryMap()[Boundary::PictureEnd], Page{8192});
  EXPECT_EQ(ws.memoryMap()[Boundary::Gb24End], Page{8192});
  const auto after = ws.flash().read(ByteOffset{0x1000}, 128);
  EXPECT_TRUE(std::equal(record.begin(), record.end(), after.begin()));
}

TEST(Workspace, AnUnusableWorkImageEndsTheProgramAndIsNeverOverwritten) {
  struct Case {
    const char* what;
    bool tooLong;
  } cases[] = {{"longer than 8 MiB", true}, {"unreadable", false}};
  for (const Case& c : cases) {
    TempDir dir;
    const auto image = dir / "work" / "sdata.tmp";
    if (c.tooLong) {
      writeFile(image, std::vector<uint8_t>(kFlashBytes + 1, 0x33));
    } else {
      std::filesystem::create_directories(image);  // cannot be read as a file, whoever we are
    }

    Workspace ws(dir.path());
    const StartupReport report = ws.open();
    EXPECT_TRUE(report.endRequested) << c.what;
    // Fatal, because the next check indexes the first problem.
    ASSERT_EQ(report.problems.size(), 1u) << c.what;
    if (c.tooLong) {
      EXPECT_EQ(report.problems[0], messages::kWorkImageTooLong);
    }
    EXPECT_EQ(ws.flash().at(ByteOffset{0}), 0xFF) << c.what;
    // With saving off, the shutdown below still succeeds but must leave the path as it was.
    EXPECT_FALSE(ws.savesWorkImage()) << c.what;

    ws.close();
    EXPECT_TRUE(ws.shutDown().ok()) << c.what;
    if (c.tooLong) {
      EXPECT_EQ(std::filesystem::file_size(image), kFlashBytes + 1);
      EXPECT_EQ(readFile(image).front(), 0x33);
    } else {
      EXPECT_TRUE(std::filesystem::is_directory(image));
    }
  }
}

TEST(Workspace, AFolderThatCannotBeCreatedIsReportedAndTheOtherStepsStillRun) {
  TempDir dir;
  Workspace ws(dir.path());
  ASSERT_TRUE(ws.open().problems.empty());
  // This works only because opening did not create the work folder. The shutdown then fails at the
  // folder and again at the image inside it, in that order.
  writeFile(dir / "work", {0});  // a file appears where the folder belongs
  const ShutdownReport report = ws.shutDown();
  ASSERT_EQ(report.failures.size(), 2u);  // the folder and the image
  EXPECT_NE(report.failures[1].find("sdata.tmp"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "src"));
}

TEST(Workspace, TheLastByteOfAFullLengthImageSurvivesARun) {
  struct Case {
    uint64_t length;
    // A file one byte short has its 0xC3 at the last but one offset, and the missing final byte is
    // saved as 0x00, not as the blank 0xFF.
    uint8_t trailerAfterSave;
  } cases[] = {{kFlashBytes, 0xC3}, {kFlashBytes - 1, 0x00}, {0, 0x00}};
  for (const Case& c : cases) {
    TempDir dir;
    std::vector<uint8_t> bytes(c.length, 0x00);
    // Calling back() on an empty vector is undefined, hence the guard for length 0.
    if (!bytes.empty()) bytes.back() = 0xC3;
    writeFile(dir / "work" / "sdata.tmp", bytes);
    Workspace ws(dir.path());
    ws.open();
    ASSERT_TRUE(ws.shutDown().ok());
    const auto saved = readFile(dir / "work" / "sdata.tmp");
    ASSERT_EQ(saved.size(), kFlashBytes);
    EXPECT_EQ(saved.back(), c.trailerAfterSave) << c.length;
  }
}

TEST(Workspace, AWorkImageReachedThroughLinksIsSavedWhereTheyLeadAndTheLinksStay) {
  TempDir dir;
  // work/sdata.tmp -> ../images/current.img -> release-2.img, the last relative to its folder.
  std::filesystem::create_directories(dir / "work");
  std::filesystem::create_directories(dir / "images");
  writeFile(dir / "images" / "release-2.img", std::vector<uint8_t>(kFlashBytes, 0xFF));
  std::error_code linked;
  // The first link doubles as the probe for link support; the second is made without an error code
  // and would throw.
  std::filesystem::create_symlink("release-2.img", dir / "images" / "current.img", linked);
  // Windows lets only administrators and developer mode make links.
  if (linked) GTEST_SKIP() << "no symbolic links here: " << linked.message();
  std::filesystem::create_symlink("../images/current.img", dir / "work" / "sdata.tmp");
  {
    Workspace ws(dir.path());
    ASSERT_EQ(ws.open().image.outcome, WorkImageLoad::Outcome::Loaded);
    ws.flash().set(ByteOffset{0x2000}, 0x5A);
    ws.close();
    ASSERT_TRUE(ws.shutDown().ok());
  }
  // A save that replaced the path itself would leave a regular file here.
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "work" / "sdata.tmp"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "images" / "current.img"));
  FlashImage saved;
  loadWorkImage(dir / "images" / "release-2.img", saved);
  EXPECT_EQ(saved.at(ByteOffset{0x2000}), 0x5A);
  // Nothing was left beside the link or the file.
  size_t files = 0;
  // Links are skipped, so only release-2.img counts; a leftover temporary file would make it 2.
  for (const auto& entry : std::filesystem::directory_iterator(dir / "images")) files += !entry.is_symlink();
  EXPECT_EQ(files, 1u);
}

TEST(Workspace, CloseEndsEveryWait) {
  // Never opened and given no folder: close has to work on such a workspace too.
  Workspace ws;
  ws.link().replyState = 0;
  ws.link().linkOpen = true;
  ws.close();
  EXPECT_EQ(ws.link().replyState, 1);
  EXPECT_FALSE(ws.link().linkOpen);
}

}  // namespace
}  // namespace tarnic
