#include <gtest/gtest.h>

#include "flash/work_image_file.h"
#include "support/temp_dir.h"
#include "text/errors.h"

namespace tarnic {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

// A pattern that differs from byte to byte and from chunk to chunk, so that a byte or a
// block put in the wrong place shows.
void fillPattern(FlashImage& flash) {
  auto all = flash.all();
  for (uint64_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint8_t>(i * 131 + (i >> 12) * 7 + (i >> 20));
}

TEST(WorkImageFile, SaveWritesReversedMaskedBytesAndLoadRestoresThem) {
  TempDir dir;
  const auto file = dir / "sdata.tmp";
  FlashImage flash;
  fillPattern(flash);
  saveWorkImage(file, flash, 0x00);

  const auto bytes = readFile(file);
  ASSERT_EQ(bytes.size(), kFlashBytes);
  for (uint64_t j = 0; j < kFlashBytes - 1; ++j) {
    ASSERT_EQ(bytes[j], flash.at(ByteOffset{0x7FFFFE - j}) ^ kWorkImageMask) << j;
  }
  EXPECT_EQ(bytes[0x7FFFFF], 0x00);  // no image data, only the trailer

  FlashImage loaded;
  const WorkImageLoad result = loadWorkImage(file, loaded);
  EXPECT_EQ(result.outcome, WorkImageLoad::Outcome::Loaded);
  EXPECT_EQ(result.trailer, 0x00);
  flash.set(ByteOffset{0x7FFFFF}, 0xFF);  // the last flash byte is never stored
  EXPECT_TRUE(std::equal(flash.all().begin(), flash.all().end(), loaded.all().begin()));
}

TEST(WorkImageFile, AShortFileFillsTheImageFromItsEnd) {
  for (uint64_t n : {0, 1, 2, 5, 4096, 256 * 1024 + 10}) {
    TempDir dir;
    std::vector<uint8_t> bytes(n);
    for (uint64_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
    writeFile(dir / "sdata.tmp", bytes);

    FlashImage flash;
    const WorkImageLoad result = loadWorkImage(dir / "sdata.tmp", flash);
    EXPECT_EQ(result.outcome, WorkImageLoad::Outcome::Loaded) << n;
    EXPECT_FALSE(result.trailer) << n;
    for (uint64_t k = 0; k + 1 < n; ++k) {
      ASSERT_EQ(flash.at(ByteOffset{k}), bytes[n - 2 - k] ^ kWorkImageMask) << n << " " << k;
    }
    const uint64_t firstBlank = n == 0 ? 0 : n - 1;
    for (uint64_t k = firstBlank; k < kFlashBytes; ++k) ASSERT_EQ(flash.at(ByteOffset{k}), 0xFF) << n << " " << k;
  }
}

TEST(WorkImageFile, LengthLimitIsExactlyEightMebibytes) {
  TempDir dir;
  std::vector<uint8_t> bytes(kFlashBytes, 0x00);
  bytes.back() = 0xC3;
  writeFile(dir / "full", bytes);
  FlashImage flash;
  const WorkImageLoad full = loadWorkImage(dir / "full", flash);
  EXPECT_EQ(full.outcome, WorkImageLoad::Outcome::Loaded);
  EXPECT_EQ(full.trailer, 0xC3);
  EXPECT_EQ(flash.at(ByteOffset{0}), kWorkImageMask);
  EXPECT_EQ(flash.at(ByteOffset{0x7FFFFF}), 0xFF);

  bytes.push_back(0x00);
  writeFile(dir / "long", bytes);
  FlashImage untouched;
  const WorkImageLoad tooLong = loadWorkImage(dir / "long", untouched);
  EXPECT_EQ(tooLong.outcome, WorkImageLoad::Outcome::TooLong);
  EXPECT_EQ(tooLong.length, kFlashBytes + 1);
  EXPECT_EQ(untouched.at(ByteOffset{0}), 0xFF);
}

TEST(WorkImageFile, MissingFileIsNotAnErrorButAnUnreadableOneIs) {
  TempDir dir;
  FlashImage flash;
  EXPECT_EQ(loadWorkImage(dir / "none", flash).outcome, WorkImageLoad::Outcome::Missing);
  std::filesystem::create_directory(dir / "folder");
  EXPECT_THROW(loadWorkImage(dir / "folder", flash), FileError);
}

TEST(WorkImageFile, SaveReplacesTheOldFileKeepingItsPermissions) {
  TempDir dir;
  writeFile(dir / "sdata.tmp", std::vector<uint8_t>(100, 0x11));
  // Windows keeps a file's security through ReplaceFileW; it has no such mode bits to check.
#ifndef _WIN32
  std::filesystem::permissions(dir / "sdata.tmp", std::filesystem::perms(0640));
#endif

  FlashImage flash;
  saveWorkImage(dir / "sdata.tmp", flash, 0x77);
  const auto bytes = readFile(dir / "sdata.tmp");
  ASSERT_EQ(bytes.size(), kFlashBytes);
  EXPECT_EQ(bytes[0], 0xFF ^ kWorkImageMask);
  EXPECT_EQ(bytes[kFlashBytes - 1], 0x77);
#ifndef _WIN32
  EXPECT_EQ(std::filesystem::status(dir / "sdata.tmp").permissions(), std::filesystem::perms(0640));
#endif
}

TEST(WorkImageFile, AFailedSaveLeavesNoTraceAndReportsIt) {
  TempDir dir;
  FlashImage flash;
  EXPECT_THROW(saveWorkImage(dir / "missing" / "sdata.tmp", flash, 0), FileError);

  // A folder in the file's place cannot be replaced: the error is reported, the folder
  // and its contents stay, and no temporary file is left behind.
  writeFile(dir / "sdata.tmp" / "keep", {1, 2, 3});
  EXPECT_THROW(saveWorkImage(dir / "sdata.tmp", flash, 0), FileError);
  EXPECT_EQ(readFile(dir / "sdata.tmp" / "keep"), (std::vector<uint8_t>{1, 2, 3}));
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1u);
}

#ifdef _WIN32
// A work image the user made read-only (its file attribute) is not replaced on Windows: the
// save fails with the system's reason, and the file and its folder stay as they were.
TEST(WorkImageFile, AReadOnlyImageIsKeptAndTheSystemSaysWhy) {
  TempDir dir;
  writeFile(dir / "sdata.tmp", std::vector<uint8_t>(100, 0x11));
  std::filesystem::permissions(
      dir / "sdata.tmp",
      std::filesystem::perms::owner_write | std::filesystem::perms::group_write | std::filesystem::perms::others_write,
      std::filesystem::perm_options::remove);
  FlashImage flash;
  try {
    saveWorkImage(dir / "sdata.tmp", flash, 0);
    ADD_FAILURE() << "a read-only image was replaced";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("sdata.tmp"), std::string::npos) << e.what();
  }
  std::filesystem::permissions(dir / "sdata.tmp", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  EXPECT_EQ(readFile(dir / "sdata.tmp"), std::vector<uint8_t>(100, 0x11));
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1u);
}
#endif

}  // namespace
}  // namespace tarnic
