/*
 * Checks the upload of flash pages to a module, with ModuleEmulator at the other end of the link.
 * BlockUpload works in steps: start, onReply, onPauseEnded and onLinkClosed each return what the
 * caller must do next, and they share the reply state and buffer in LinkState with that caller.
 * UploadJob runs one upload after another, taking page ranges from the MemoryMap and scripts from
 * the PageTable. Most tests let drive run an upload against the emulator, then compare the
 * recorded blocks, log lines and flash contents. A page has 256 bytes, a block four pages and a
 * sector sixteen.
 */
#include <gtest/gtest.h>

#include "link/block_upload.h"
#include "support/temp_dir.h"
#include "text/errors.h"
#include "upload_harness.h"

namespace tarnic {
namespace {

using test::drive;

// Byte i gets i * 7 + fromPage, cut to eight bits: from page 80 the bytes run 80, 87, 94 and so
// on. The pattern repeats on each page, because 7 * 256 is a multiple of 256.
void fill(FlashImage& flash, uint32_t fromPage, uint32_t pages) {
  auto bytes = flash.writable(Page{fromPage}.firstByte(), uint64_t{pages} * kPageBytes);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + fromPage);
}

bool sameFlash(const FlashImage& a, const FlashImage& b, PageRange r) {
  const auto x = a.pages(r), y = b.pages(r);
  // Passing both ends makes ranges of different length unequal, where the three-iterator form
  // would read past the shorter one.
  return std::equal(x.begin(), x.end(), y.begin(), y.end());
}

TEST(BlockUpload, SendsWhatIsInUseInOrderAndRecoversFromErrors) {
  using P = std::vector<uint32_t>;
  struct Case {
    const char* what;
    uint32_t start;
    int64_t pages;
    std::vector<std::pair<uint32_t, uint32_t>> used;  // first page, count
    // Blocks, by first page, that the module answers with an error once each; hence one log line
    // and one pause are expected for each entry.
    std::set<uint32_t> failBlocks;
    // The first page of each block in the order sent, repeats included.
    P sent;
  } cases[] = {
      {"blank", 4096, 16, {}, {}, {}},
      {"a sector used only in its last block: the sector's first block goes too",
       4096,
       16,
       {{4108, 1}},
       {},
       {4096, 4108}},
      {"pages after the last whole block are not sent", 4096, 6, {{4096, 1}, {4100, 2}}, {}, {4096}},
      {"an error on the first block sends it again", 4096, 8, {{4096, 8}}, {4096}, {4096, 4096, 4100}},
      {"an error in the fifth sector goes back to the third",
       4096,
       96,
       {{4096 + 16, 4}, {4096 + 32, 4}, {4096 + 64, 4}},
       {4096 + 64},
       {4112, 4128, 4160, 4128, 4160}},
      {"an error on the second block of a range starts again at the range", 80, 16, {{80, 8}}, {84}, {80, 84, 80, 84}},
  };
  // In the fifth-sector case, sectors begin at 4096, 4112, 4128, 4144 and 4160. The first and
  // fourth are blank and skipped. The error at 4160 goes back two sectors to 4128, so 4128 and
  // 4160 are sent again. In the last case two sectors back from 84 would lie before the range, so
  // the upload restarts at its first page, 80.
  for (const Case& c : cases) {
    FlashImage flash;
    for (auto [first, count] : c.used) fill(flash, first, count);
    LinkState link;
    // The rate of 0 leaves the listed blocks as the only errors.
    ModuleEmulator module(ModuleFaults{c.failBlocks, 0, 1});
    BlockUpload upload(flash, link, Page{c.start}, c.pages);
    const auto r = drive(upload, link, module);
    EXPECT_EQ(r.blockPages, c.sent) << c.what;
    EXPECT_TRUE(r.finished) << c.what;
    EXPECT_EQ(r.logLines.size(), c.failBlocks.size()) << c.what;
    EXPECT_EQ(r.pauses, static_cast<int>(c.failBlocks.size())) << c.what;
    EXPECT_EQ(link.uploadPage, Page{0}) << c.what;
    // The integer division drops pages after the last whole block: 6 pages give 6 / 4 * 4 = 4.
    const PageRange whole{Page{c.start}, Page{c.start + static_cast<uint32_t>(c.pages / 4 * 4)}};
    // Skipped blocks must match too, which holds because both images start out erased.
    EXPECT_TRUE(sameFlash(flash, module.flash(), whole)) << c.what;
  }
}

TEST(BlockUpload, ThePlainProtocolTakesAnyAnswerAndNeverSendsABlockAgain) {
  FlashImage flash;
  fill(flash, 4096, 12);
  LinkState link;
  ModuleEmulator module(ModuleFaults{{4100}, 0, 1});  // "OKOK" for the second block
  BlockUpload upload(flash, link, Page{4096}, 16, UploadProtocol::Plain);
  const auto r = drive(upload, link, module);
  // The range has four blocks, but only 12 of its 16 pages are filled, so the blank one at 4108 is
  // skipped.
  EXPECT_EQ(r.blockPages, (std::vector<uint32_t>{4096, 4100, 4104}));
  EXPECT_TRUE(r.finished);
  EXPECT_TRUE(r.logLines.empty());
  EXPECT_TRUE(r.otherWrites.empty());
  EXPECT_EQ(r.pauses, 0);
  // The module did answer with an error, yet nothing was logged or repeated. The comparison below
  // therefore covers only the third block, which it took.
  EXPECT_EQ(module.counts().errorsAnswered, 1u);
  EXPECT_TRUE(sameFlash(flash, module.flash(), {Page{4104}, Page{4108}}));
}

TEST(BlockUpload, RecoveryLogsResynchronisesPausesAndEmptiesTheReplyBuffer) {
  FlashImage flash;
  fill(flash, 4096, 4);
  LinkState link;
  ModuleEmulator module(ModuleFaults{{4096}, 0, 1});
  BlockUpload upload(flash, link, Page{4096}, 4);
  const auto r = drive(upload, link, module);
  EXPECT_EQ(r.logLines, (std::vector<std::string>{"传输出错,Retry..."}));
  std::string resync;
  for (int i = 0; i < 30; ++i) resync += "NOPA";
  resync += "\r";
  // The same line of 30 times "NOPA" and a carriage return goes out ten times.
  EXPECT_EQ(r.otherWrites, std::vector<std::string>(10, resync));
  EXPECT_EQ(r.pauseMs, (std::vector<int>{300}));
}

// Plays the caller by hand instead of using drive. onReply takes its answer from LinkState, so
// replyState is set before each call: 1 lets the upload go on, 2 starts the recovery.
TEST(BlockUpload, DuringThePauseAnswersAreIgnoredAndAClosedLinkEndsIt) {
  FlashImage flash;
  fill(flash, 4096, 8);
  for (bool closeDuringPause : {false, true}) {
    LinkState link;
    link.linkOpen = true;
    BlockUpload upload(flash, link, Page{4096}, 8);
    upload.start();
    link.replyState = 1;
    upload.onReply();  // the payload goes
    link.replyBuffer = "xOKOK";
    link.replyState = 2;
    const UploadSteps recovery = upload.onReply();
    // Recovery ends in a Pause step, and the upload then waits for the caller to report
    // onPauseEnded.
    ASSERT_EQ(recovery.back().kind, UploadStep::Kind::Pause);
    link.replyState = 1;
    // This text also shows that the end of the pause empties the buffer, so a late answer is not
    // taken for the reply to the next command.
    link.replyBuffer = "late answer";
    EXPECT_TRUE(upload.onReply().empty());  // an answer during the pause moves nothing
    if (closeDuringPause) {
      link.linkOpen = false;
      const UploadSteps end = upload.onLinkClosed();
      ASSERT_EQ(end.size(), 1u);
      EXPECT_EQ(end[0].kind, UploadStep::Kind::Aborted);
      EXPECT_TRUE(upload.aborted());
    } else {
      const UploadSteps again = upload.onPauseEnded();
      EXPECT_TRUE(link.replyBuffer.empty());
      EXPECT_EQ(again.back().text, "BUP(4096,128)\r");  // the range's first block again
    }
  }
}

TEST(BlockUpload, AnAnswerAfterTheLinkClosedStillAborts) {
  FlashImage flash;
  fill(flash, 4096, 4);
  LinkState link;
  link.linkOpen = true;
  BlockUpload upload(flash, link, Page{4096}, 4);
  upload.start();
  // onLinkClosed is not called here: onReply must look at linkOpen itself and abort, even though
  // the answer was a good one.
  link.linkOpen = false;
  link.replyState = 1;
  EXPECT_EQ(upload.onReply().back().kind, UploadStep::Kind::Aborted);
}

TEST(BlockUpload, ProgressRunsOverEveryBlockAndClearsAtTheEnd) {
  FlashImage flash;
  LinkState link;
  ModuleEmulator module;
  BlockUpload upload(flash, link, Page{4096}, 16);
  const auto r = drive(upload, link, module);
  // Sixteen pages are four blocks, counted from 0 to 3, so the total shown is the index of the
  // last one. Blank blocks are counted although none is sent.
  EXPECT_EQ(r.progress, (std::vector<std::string>{"写入中...", "写入中...(0/3)", "写入中...(1/3)", "写入中...(2/3)",
                                                  "写入中...(3/3)", ""}));
  EXPECT_EQ(r.lastBar, 0);

  // With no pages the upload is over as soon as it starts and shows no progress; the negative
  // count below still shows its first text and then clears it.
  BlockUpload nothing(flash, link, Page{4096}, 0);
  EXPECT_TRUE(nothing.start().empty());
  EXPECT_TRUE(nothing.ended());
  BlockUpload falling(flash, link, Page{9000}, -300);  // a range whose end lies below its start
  const auto f = drive(falling, link, module);
  EXPECT_TRUE(f.blockPages.empty());
  EXPECT_EQ(f.progress, (std::vector<std::string>{"写入中...", ""}));
}

TEST(BlockUpload, ClosingTheLinkAbortsAndLeavesTheProgress) {
  FlashImage flash;
  fill(flash, 4096, 64);
  LinkState link;
  ModuleEmulator module;
  BlockUpload upload(flash, link, Page{4096}, 64);
  const auto r = drive(upload, link, module, 3);
  EXPECT_TRUE(r.aborted);
  EXPECT_FALSE(r.finished);
  EXPECT_EQ(r.blockPages.size(), 3u);
  // 64 pages are blocks 0 to 15. The third block sent has index 2, and its text stays on show
  // after the abort.
  EXPECT_EQ(r.progress.back(), "写入中...(2/15)");
}

// The offset starts again at 0 on each page, so page two's first byte is XORed with 0, not 256.
// The last check takes a block at 32766: the image ends at page 32768, so only 512 bytes lie
// inside it. Byte 600 is outside and counts as 0xFF; 600 % 256 is 88, and 0xFF ^ 88 is 167.
TEST(BlockUpload, ThePayloadIsXoredWithTheOffsetInItsPage) {
  FlashImage flash;
  // Only the first page is cleared. The second keeps its erased 0xFF, so one payload shows both
  // extremes.
  auto page = flash.writable(Page{4096}.firstByte(), 256);
  std::fill(page.begin(), page.end(), 0x00);
  const std::string payload = blockPayload(flash, Page{4096});
  ASSERT_EQ(payload.size(), 1024u);
  for (int k = 0; k < 256; ++k) {
    EXPECT_EQ(static_cast<uint8_t>(payload[k]), k);              // 0x00 sent as 0x00, 0x01, …, 0xFF
    EXPECT_EQ(static_cast<uint8_t>(payload[256 + k]), 255 - k);  // 0xFF sent as 0xFF, 0xFE, …, 0x00
  }
  EXPECT_EQ(blockCommand(Page{3584}), "BUP(3584,128)\r");
  EXPECT_EQ(resyncLine().size(), 121u);
  // A block that reaches past the image sends erased bytes for the part outside.
  EXPECT_EQ(static_cast<uint8_t>(blockPayload(flash, Page{32766})[600]), 0xFF ^ (600 % 256));
}

TEST(ModuleEmulator, ProgramsBlocksAsNorFlashDoes) {
  ModuleEmulator module;
  FlashImage image;
  fill(image, 32, 16);
  // Block at page 36 first, without its sector's first block: programming only clears bits.
  module.flash().set(Page{36}.firstByte(), 0x0F);
  // The image byte here is 1024 * 7 + 32 cut to eight bits, or 0x20. Over the 0x0F already in the
  // module it leaves 0x20 & 0x0F = 0x00.
  EXPECT_EQ(module.receive(blockCommand(Page{36})), "OK\r\n");
  EXPECT_EQ(module.receive(blockPayload(image, Page{36})), "OK\r\n");
  EXPECT_EQ(module.flash().at(Page{36}.firstByte()), image.at(Page{36}.firstByte()) & 0x0F);  // the missed erase shows
  // The sector's first block erases the whole sector before it is programmed.
  module.receive(blockCommand(Page{32}) + blockPayload(image, Page{32}));
  // The block at 32 covers pages 32 to 35 only, so page 36 is left erased until its own block is
  // sent again.
  EXPECT_EQ(module.flash().at(Page{36}.firstByte()), 0xFF);
  EXPECT_EQ(module.flash().at(Page{33}.firstByte()), image.at(Page{33}.firstByte()));

  // The command is still answered with OK; the refusal comes only after the 1,024 payload bytes.
  EXPECT_EQ(module.receive("BUP(40,999)\r" + std::string(1024, 'x')), "OK\r\nER\r\n");  // wrong key
  EXPECT_EQ(module.receive(resyncLine() + resyncLine()), "");                           // no answer to resync
  EXPECT_EQ(module.counts().blocksProgrammed, 2u);
  EXPECT_EQ(module.counts().blocksRefused, 1u);
}

TEST(UploadCommands, RangesComeFromTheMapWhenTheCommandRuns) {
  MemoryMap map;
  Layout layout;
  // The ends of seven areas that follow one another, so an end equal to the one before makes an
  // area without pages.
  const uint32_t v[7] = {8192, 10496, 10496, 19712, 22688, 22688, 22688};
  for (size_t i = 0; i < 7; ++i) layout.ends[i] = Page{v[i]};
  map.configure(layout);
  using R = std::vector<PageRange>;
  // The end page is not part of the range: r(16, 32) holds pages 16 to 31.
  auto r = [](uint32_t a, uint32_t b) { return PageRange{Page{a}, Page{b}}; };
  EXPECT_EQ(uploadRanges(UploadCommand::Config, map), (R{r(16, 32)}));
  // One command can cover several separate ranges, which are listed in the order they are sent.
  EXPECT_EQ(uploadRanges(UploadCommand::Fonts, map), (R{r(32, 64), r(1888, 3584)}));
  EXPECT_EQ(uploadRanges(UploadCommand::Pictures, map), (R{r(64, 80), r(4096, 8192)}));
  EXPECT_EQ(uploadRanges(UploadCommand::Gb24, map), (R{r(8192, 10496)}));
  EXPECT_EQ(uploadRanges(UploadCommand::Gb48, map), (R{r(10496, 32768)}));  // GBK fonts go too
  EXPECT_EQ(uploadRanges(UploadCommand::Gbk16, map), (R{r(19712, 22688)}));
  EXPECT_EQ(uploadRanges(UploadCommand::Gbk32, map), (R{r(22688, 32768)}));
}

TEST(UploadCommands, PageRecordsHoldTheScriptAndAZero) {
  FlashImage flash;
  // Each page has a record of 1,024 bytes, and page n starts at 0xE0000 + (n - 1) * 1024, hence 4
  // * 1024 for page 5.
  const ByteOffset record5{0xE0000 + 4 * 1024};
  flash.set(ByteOffset{record5.value + 100}, 0x42);  // beyond the zero: left as it was
  PageTable pages;
  // The line-break marker "|R|A" and the spaces around each line are dropped, which leaves the 16
  // bytes expected below, with the zero at offset 16.
  pages.store(5, "d", " CLS();|R|APS(1,1,2); ");
  pages.store(128, "", "DS12(0,0,'\xB2\xE2',1);");
  writePageScriptArea(flash, pages);
  const std::string expected = "CLS();PS(1,1,2);";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(flash.read(record5, expected.size()).data()), expected.size()),
            expected);
  EXPECT_EQ(flash.at(ByteOffset{record5.value + expected.size()}), 0x00);
  EXPECT_EQ(flash.at(ByteOffset{record5.value + 100}), 0x42);
  const auto empty = flash.read(ByteOffset{0xE0000}, 1024);  // page 1 has no script
  EXPECT_TRUE(std::all_of(empty.begin(), empty.end(), [](uint8_t b) { return b == 0xFF; }));

  // 1,023 bytes and the closing zero fill the record exactly; one more byte would leave no room
  // for the zero.
  pages.store(7, "", std::string(1023, 'a'));  // the longest that fits
  EXPECT_NO_THROW(writePageScriptArea(flash, pages));
  EXPECT_EQ(flash.at(ByteOffset{0xE0000 + 6 * 1024 + 1022}), 'a');
  pages.store(9, "", std::string(1024, 'b'));
  // Caught by hand because the message matters: it must name the page at fault.
  try {
    writePageScriptArea(flash, pages);
    FAIL() << "a script of 1,024 bytes was written";
  } catch (const InputError& e) {
    EXPECT_NE(std::string(e.what()).find("第9页"), std::string::npos);
  }
  EXPECT_EQ(flash.at(ByteOffset{0xE0000 + 8 * 1024}), 0xFF);  // nothing of it was written
}

TEST(UploadJob, RunsItsCommandsInOrderAndThePagesArrive) {
  FlashImage flash;
  fill(flash, 80, 4);    // 12-dot font
  fill(flash, 1872, 4);  // ASCII font
  fill(flash, 16, 1);    // configuration
  PageTable pages;
  pages.store(128, "", "CLS();");
  MemoryMap map;
  LinkState link;
  ModuleEmulator module;
  UploadJob job(flash, map, pages, link,
                {UploadCommand::Font12, UploadCommand::Pages, UploadCommand::Ascii16, UploadCommand::Config});
  const auto r = drive(job, link, module);
  // The record of page 128 starts at flash page 3584 + 127 * 4 = 4092. Its sector begins at 4080,
  // so that block goes first to erase it. The other commands follow in the order given, not by
  // address.
  EXPECT_EQ(r.blockPages, (std::vector<uint32_t>{80, 4080, 4092, 1872, 16}));
  EXPECT_TRUE(sameFlash(flash, module.flash(), {Page{3584}, Page{4096}}));
  EXPECT_EQ(module.flash().at(ByteOffset{0xE0000 + 127 * 1024 + 6}), 0x00);

  pages.store(3, "", std::string(2000, 'x'));
  // The script is checked when the job is built, before anything goes out. A job without the Pages
  // command is not held up by the same long script.
  EXPECT_THROW(UploadJob(flash, map, pages, link, {UploadCommand::Pages}), InputError);
  EXPECT_NO_THROW(UploadJob(flash, map, pages, link, {UploadCommand::Font12}));
}

TEST(UploadJob, LaterCommandsStillStartAfterAnAbortAndStopAtTheirFirstWait) {
  FlashImage flash;
  fill(flash, 80, 8);
  fill(flash, 848, 4);
  MemoryMap map;
  PageTable pages;
  LinkState link;
  ModuleEmulator module;
  UploadJob job(flash, map, pages, link, {UploadCommand::Font12, UploadCommand::Font16});
  // The link closes after one block, while the first command is still running.
  const auto r = drive(job, link, module, 1);
  EXPECT_TRUE(job.ended());
  EXPECT_EQ(r.blockPages, (std::vector<uint32_t>{80, 848}));  // the second command announced its first block
  EXPECT_TRUE(r.logLines.back().starts_with("上传中断：第1项，共2项，已发送"))
      << "the command it was cut in: " << r.logLines.back();
}

// Each error goes back two sectors: on a line that breaks a block in three, the upload
// would go back and forth for ever. It stops once the errors outnumber the blocks taken; a
// poor line that still gets through goes on to its end.
TEST(UploadJob, ALineSoBadThatTheUploadWouldNeverEndStopsItWithItsErrorRate) {
  // The two fonts make 256 + 192 = 448 blocks, so a run that gives up stays below 1,000 sends even
  // with its repeats.
  FlashImage flash;
  fill(flash, 848, 1024);  // the 16-dot font's 256 blocks
  fill(flash, 80, 768);
  MemoryMap map;
  PageTable pages;
  struct Case {
    double failRate;
    bool stops;
  } cases[] = {{0.3, true}, {0.05, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failRate);
    LinkState link;
    ModuleEmulator module(ModuleFaults{{}, c.failRate, 7});
    UploadJob job(flash, map, pages, link, {UploadCommand::Font12, UploadCommand::Font16});
    const auto r = drive(job, link, module);
    EXPECT_EQ(job.gaveUp(), c.stops);
    EXPECT_EQ(r.aborted, c.stops);
    // The error rate is in the last log line whether the job gives up or finishes.
    EXPECT_NE(r.logLines.back().find("出错率"), std::string::npos)
        << "the summary says the rate: " << r.logLines.back();
    if (c.stops) {
      EXPECT_LT(r.blockPages.size(), 1000u);
      EXPECT_NE(job.gaveUpLine().find("请降低波特率或换用更短的线缆"), std::string::npos) << job.gaveUpLine();
      EXPECT_TRUE(r.logLines.back().starts_with("上传中断：第1项，共2项，已发送")) << r.logLines.back();
    } else {
      EXPECT_TRUE(sameFlash(flash, module.flash(), {Page{80}, Page{1872}}));
    }
  }
}

}  // namespace
}  // namespace tarnic
