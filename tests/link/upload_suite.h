#pragma once
// One upload suite for every module behind the serial link: the emulator's core in this
// process (tests/link/upload_suite_test.cpp) and the tarnic-module program on a
// pseudo-terminal through the real port (tests/e2e/upload_suite_e2e_test.cpp). A bench
// runs an upload job of the given commands over a module with the given faults and returns
// what the module holds and received.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "flash/flash_image.h"
#include "link/upload_commands.h"
#include "module/module_emulator.h"

namespace tarnic::test {

struct BenchRun {
  std::unique_ptr<FlashImage> moduleFlash;  // the module's whole flash afterwards
  std::vector<std::string> blockCommands;   // the block commands it received, in order
  std::vector<std::string> logLines;        // the upload's lines for the receive log
  bool finished = false;
};

inline void fillPages(FlashImage& flash, uint32_t fromPage, uint32_t pages) {
  auto bytes = flash.writable(Page{fromPage}.firstByte(), uint64_t{pages} * kPageBytes);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + fromPage);
}

inline bool samePages(const FlashImage& a, const FlashImage& b, PageRange r) {
  const auto x = a.pages(r), y = b.pages(r);
  return std::equal(x.begin(), x.end(), y.begin(), y.end());
}

template <typename Bench>
class UploadSuite : public ::testing::Test {
 protected:
  Bench bench;
};

TYPED_TEST_SUITE_P(UploadSuite);

// Used sectors go whole from their first block; blank blocks after it do not; the module's
// flash then equals the image over what was sent.
TYPED_TEST_P(UploadSuite, SendsWhatIsUsedAndTheModuleHoldsTheImage) {
  FlashImage flash;
  fillPages(flash, 80, 4);    // the 12-dot font's first sector, first block only
  fillPages(flash, 108, 4);   // its second sector, last block only
  fillPages(flash, 1872, 7);  // the ASCII font, two blocks
  MemoryMap map;
  PageTable pages;
  const BenchRun r = this->bench.run(flash, map, pages, {UploadCommand::Font12, UploadCommand::Ascii16}, {});
  EXPECT_TRUE(r.finished);
  EXPECT_EQ(r.blockCommands,
            (std::vector<std::string>{"BUP(80,128)", "BUP(96,128)", "BUP(108,128)", "BUP(1872,128)", "BUP(1876,128)"}));
  // Each command says that it starts and how far the run is; the end says what was sent.
  ASSERT_EQ(r.logLines.size(), 3u);
  EXPECT_EQ(r.logLines[0], "正在上传12点阵字库（1/2）");
  EXPECT_EQ(r.logLines[1], "正在上传16点阵ASC（2/2）");
  EXPECT_EQ(r.logLines[2].rfind("上传完成：2/2项，发送5块，用时", 0), 0u) << r.logLines[2];
  ASSERT_TRUE(r.moduleFlash);
  EXPECT_TRUE(samePages(flash, *r.moduleFlash, {Page{80}, Page{112}}));
  EXPECT_TRUE(samePages(flash, *r.moduleFlash, {Page{1872}, Page{1888}}));
}

// A transfer error goes two sectors back (here: the range's start), is logged once, and the
// module ends up holding the image all the same.
TYPED_TEST_P(UploadSuite, RecoversFromATransferError) {
  FlashImage flash;
  fillPages(flash, 4096, 64);
  MemoryMap map;
  PageTable pages;
  const BenchRun r = this->bench.run(flash, map, pages, {UploadCommand::Pictures}, ModuleFaults{{4100}, 0, 1});
  EXPECT_TRUE(r.finished);
  ASSERT_EQ(r.logLines.size(), 3u);
  EXPECT_EQ(r.logLines[1], "传输出错,Retry...");
  // 16 blocks, and the two from the range's start to the failed one again.
  EXPECT_EQ(r.logLines[2].rfind("上传完成：1/1项，发送18块，用时", 0), 0u) << r.logLines[2];
  const auto again = std::count(r.blockCommands.begin(), r.blockCommands.end(), "BUP(4100,128)");
  EXPECT_EQ(again, 2);
  ASSERT_TRUE(r.moduleFlash);
  EXPECT_TRUE(samePages(flash, *r.moduleFlash, {Page{4096}, Page{4160}}));
}

// The page records arrive as the page upload writes them.
TYPED_TEST_P(UploadSuite, PagesArriveAsTheirRecords) {
  FlashImage flash;
  MemoryMap map;
  PageTable pages;
  pages.store(2, "", "CLS(0);");
  const BenchRun r = this->bench.run(flash, map, pages, {UploadCommand::Pages}, {});
  EXPECT_TRUE(r.finished);
  ASSERT_TRUE(r.moduleFlash);
  EXPECT_EQ(readPageRecord(*r.moduleFlash, 2), "CLS(0);");
  EXPECT_TRUE(samePages(flash, *r.moduleFlash, {fixed::kPageScriptArea, fixed::kPictureArea}));
}

REGISTER_TYPED_TEST_SUITE_P(UploadSuite, SendsWhatIsUsedAndTheModuleHoldsTheImage, RecoversFromATransferError,
                            PagesArriveAsTheirRecords);

}  // namespace tarnic::test
