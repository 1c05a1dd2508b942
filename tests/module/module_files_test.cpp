#include <gtest/gtest.h>

#include <filesystem>

#include "module/baud_pacing.h"
#include "module/module_flash_file.h"
#include "support/temp_dir.h"
#include "text/errors.h"

namespace tarnic {
namespace {

TEST(ModuleFlashFile, LoadsAShortFileFromTheStartAndRefusesALongOne) {
  test::TempDir dir;
  test::writeFile(dir / "short", {0x01, 0x02});
  FlashImage flash;
  loadModuleFlash(dir / "short", flash);
  EXPECT_EQ(flash.at(ByteOffset{1}), 0x02);
  EXPECT_EQ(flash.at(ByteOffset{2}), 0xFF);

  test::writeFile(dir / "long", std::vector<uint8_t>(kFlashBytes + 1, 0x00));
  EXPECT_THROW(loadModuleFlash(dir / "long", flash), FileError);
  EXPECT_EQ(flash.at(ByteOffset{0}), 0x01) << "nothing loaded";
  EXPECT_THROW(loadModuleFlash(dir / "missing", flash), FileError);
}

TEST(ModuleFlashFile, ASaveThatFailsLeavesTheOldFileWhole) {
  test::TempDir dir;
  FlashImage flash;
  flash.set(ByteOffset{kFlashBytes - 1}, 0x42);
  saveModuleFlash(dir / "flash.bin", flash);
  EXPECT_EQ(test::readFile(dir / "flash.bin").size(), kFlashBytes);
  EXPECT_EQ(test::readFile(dir / "flash.bin").back(), 0x42);

  // The rename at the end fails where a folder stands at the name: the temporary file goes
  // and nothing else changes.
  std::filesystem::create_directory(dir / "taken");
  EXPECT_THROW(saveModuleFlash(dir / "taken", flash), FileError);
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 2u) << "flash.bin and the folder, no temporary file";
  EXPECT_THROW(saveModuleFlash(dir / "no-such-folder" / "flash.bin", flash), FileError);
}

TEST(BaudPacing, BytesArriveAfterTheBytesBeforeThemAtTenBitsEach) {
  using namespace std::chrono;
  BaudPacing pacing(115200);
  const BaudPacing::Clock::time_point start{seconds(100)};
  // 16 bytes at 115200 baud: 160 bit times.
  EXPECT_EQ(pacing.arrived(16, start) - start, nanoseconds(16ull * 10 * 1'000'000'000 / 115200));
  // Read at once after: they queue behind the first ones.
  EXPECT_EQ(pacing.arrived(16, start) - start, 2 * nanoseconds(16ull * 10 * 1'000'000'000 / 115200));
  // Read after a quiet second: the line was free, they take their own time only.
  const auto later = start + seconds(1);
  EXPECT_EQ(pacing.arrived(1, later) - later, nanoseconds(10ull * 1'000'000'000 / 115200));
}

}  // namespace
}  // namespace tarnic
