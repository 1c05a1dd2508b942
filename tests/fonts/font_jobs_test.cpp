/*
 * Runs the font jobs against a flash image in memory and checks the bytes they leave, the shared
 * production state and the report lines. The fixture holds everything a job works on; its run
 * helpers build a job, run it to the end and return the report, after which the tests read entries
 * and glyphs at fixed addresses. Expected glyphs are drawn afresh by the same drawing and packing
 * functions, so what is tested is choice and placement, not the look of a font. The last tests
 * copy a ready-made ASCII font file through a buffer that outlives each call.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "flash/config_record.h"
#include "fonts/ascii_font.h"
#include "fonts/extracted_font_job.h"
#include "fonts/full_font_job.h"
#include "support/temp_dir.h"
#include "text/cp936.h"
#include "text/errors.h"

namespace tarnic {
namespace {

// Each test gets a new fixture, so the image starts erased and the slots hold their defaults. Jobs
// work on these members through the context, which lets a test inspect them afterwards or run a
// second job over the first one's results.
class FontJobs : public ::testing::Test {
 protected:
  FontJobContext context() { return {fonts, bitmap, production, flash, state}; }
  std::vector<uint8_t> bytes(uint64_t from, uint64_t count) const {
    const auto b = flash.read(ByteOffset{from}, count);
    return {b.begin(), b.end()};
  }
  // Erased flash reads 0xFF while a blank glyph is 0x00, so the two can be told apart.
  bool erased(uint64_t from, uint64_t count) const { return bytes(from, count) == std::vector<uint8_t>(count, 0xFF); }
  // The glyph a single render of `text` gives with the same looks.
  std::vector<uint8_t> glyphOf(GlyphRequest request, const char* utf8) {
    request.text = utf8ToCp936(utf8);
    // A separate bitmap leaves the one the jobs draw in as it was.
    WorkBitmap scratch;
    std::vector<uint8_t> out;
    packGlyph(scratch, drawGlyph(fonts, request, scratch), out);
    return out;
  }
  std::vector<std::string> runFull(const char* name, PageRange region, GlyphRequest looks = {}) {
    FullFontJob job(context(), *findFullFontSet(name), region, looks);
    job.run();
    return job.report();
  }
  std::vector<std::string> runExtracted(SpaceRule spaces = SpaceRule::HalfWidthAndAdded) {
    ExtractedFontJob job(context(), slots, {}, spaces);
    job.run();
    return job.report();
  }
  // Slots hold CP936 bytes, so the UTF-8 literals are converted first. Slots are numbered from 1.
  void setCharacters(int slot, const char* utf8) { slots.row(slot)[kCharacters] = utf8ToCp936(utf8); }
  // A new table has a space in each slot, which would add entries of its own. Even after clearing,
  // a proportional slot yields one space under HalfWidthAndAdded.
  void clearAllSlots() {
    for (int n = 1; n <= kSlotCount; ++n) setCharacters(n, "");
  }
  // The raw entry: a two-byte code, or a column width and a character in a proportional slot, then
  // the glyph's unit number, high byte first.
  std::array<uint8_t, 4> entry(uint64_t at) const {
    return {flash.at(ByteOffset{at}), flash.at(ByteOffset{at + 1}), flash.at(ByteOffset{at + 2}),
            flash.at(ByteOffset{at + 3})};
  }

  FontLibrary fonts;
  WorkBitmap bitmap;
  ProductionState production;
  FlashImage flash;
  FontJobState state;
  FontSlotTable slots;
  MemoryMap map;
};

// The set has 87 leads (A1 to F7) of 94 codes, 8,178 glyphs. At 24 bytes each they take 0x2FEB0
// bytes, so the 12-dot font runs from 0x5000 to 0x34EB0.
TEST_F(FontJobs, Gb2312FontsFillTheirFixedAreasByCodePosition) {
  struct Case {
    const char* set;
    Region region;
    uint64_t b0a1;     // where the glyph of 啊 (B0A1) starts
    uint64_t lastEnd;  // where the glyph of F7FE ends
  } cases[] = {
      {"gb2312-12", Region::Font12Area, 0x5000 + 15 * 94 * 24, 0x34EB0},
      {"gb2312-16", Region::Font16Area, 0x35000 + 15 * 94 * 32, 0x74E40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    const FullFontSet& set = *findFullFontSet(c.set);
    GlyphRequest looks;
    looks.height = set.dotSize;
    const auto report = runFull(c.set, map.region(c.region), looks);
    // Filled in only now: the job takes the dot size from its set, while glyphOf has nothing but
    // the request to go by.
    looks.dotSize = set.dotSize;
    EXPECT_EQ(bytes(c.b0a1, uint64_t(set.bytesPerGlyph())), glyphOf(looks, "啊"));
    EXPECT_EQ(production.writeCursor.value, c.lastEnd);
    EXPECT_FALSE(production.on);
    EXPECT_TRUE(erased(c.lastEnd, map.region(c.region).endByte().value - c.lastEnd)) << "the rest of the area";
    ASSERT_EQ(report.size(), 1u);
    EXPECT_NE(report[0].find("写入8178个字形"), std::string::npos) << report[0];
  }
}

TEST_F(FontJobs, GbkRegionTooShortKeepsTheGlyphsThatDoNotFitOutOfTheNextRegion) {
  // The GBK 16-dot region as the memory settings reserve it: 2,976 pages, 23,808 glyphs.
  Layout layout;
  // Each end is also the start of the next region, so a repeated value makes an empty one. GBK 16
  // gets pages 4096 to 7071.
  layout.ends = {Page{4096},        Page{4096},        Page{4096},       Page{4096},
                 Page{4096 + 2976}, Page{4096 + 2976}, Page{4096 + 2976}};
  map.configure(layout);
  const PageRange region = map.region(Region::FullGbk16);
  // Zeros rather than 0xFF, so that an erase running past the region's end would show too.
  flash.write(region.endByte(), std::vector<uint8_t>(64, 0x00));  // the next region's first bytes

  GlyphRequest looks;
  looks.height = 16;
  const auto report = runFull("gbk-16", region, looks);

  const uint64_t start = region.firstByte().value;
  looks.dotSize = 16;
  EXPECT_EQ(bytes(start, 32), glyphOf(looks, "丂")) << "8140 is the region's first glyph";
  EXPECT_EQ(bytes(start + 0x3F * 32, 32), std::vector<uint8_t>(32, 0x00)) << "817F is undefined: a blank glyph";
  EXPECT_EQ(bytes(region.endByte().value, 64), std::vector<uint8_t>(64, 0x00)) << "the next region is untouched";
  EXPECT_EQ(production.writeCursor.value, region.endByte().value);
  ASSERT_EQ(report.size(), 2u);
  // 23,808 is 124 * 191 + 124, so the first glyph left out has lead 0x81 + 124 = FD and trail 0x40
  // + 124 = BC. Of the 24,066 codes, 258 remain.
  EXPECT_NE(report[1].find("从编码FDBC起的258个字形超出区域"), std::string::npos) << report[1];
}

TEST_F(FontJobs, AFullFontWithoutItsRegionWritesNothing) {
  // Ticked in the memory settings but not stored: the region is empty at the image's end.
  const auto report = runFull("gb2312-24", fullFontRegion(*findFullFontSet("gb2312-24"), map, flash));
  // Counting 0xFF over the whole image catches a stray write wherever it lands.
  EXPECT_EQ(flash.all().size(), std::count(flash.all().begin(), flash.all().end(), uint8_t{0xFF}));
  ASSERT_EQ(report.size(), 2u);
  EXPECT_NE(report[1].find("从编码A1A1起的8178个字形超出区域"), std::string::npos) << report[1];
}

// The start comes from the memory map in both cases; only the end depends on the record in flash.
// The image has 8 MiB / 256 = 32768 pages.
TEST_F(FontJobs, TheGbk32RegionEndsWhereTheConfigRecordSays) {
  Layout layout;
  layout.ends = {Page{20000}, Page{20000}, Page{20000}, Page{20000}, Page{20000}, Page{20000}, Page{31888}};
  map.configure(layout);
  const FullFontSet& gbk32 = *findFullFontSet("gbk-32");
  EXPECT_EQ(fullFontRegion(gbk32, map, flash), (PageRange{Page{20000}, Page{32768}})) << "no record: the image's end";
  writeConfigRecord(flash, layout);
  EXPECT_EQ(fullFontRegion(gbk32, map, flash), (PageRange{Page{20000}, Page{31888}}));
}

// A 24 x 24 glyph takes 72 bytes, nine 8-byte units, so the second starts at 9 and the third at 18
// (0x12). The 12-column space has 36 bytes, padded to 40, which puts the next glyph at unit 23
// (0x17).
TEST_F(FontJobs, ExtractedFontsWriteEntriesAndAlignedGlyphs) {
  clearAllSlots();
  setCharacters(1, "啊阿");
  setCharacters(2, "");  // its appended space alone
  runExtracted();

  using Entry = std::array<uint8_t, 4>;
  EXPECT_EQ(entry(0x2000), (Entry{0xB0, 0xA1, 0x00, 0x00}));
  EXPECT_EQ(entry(0x2004), (Entry{0xB0, 0xA2, 0x00, 0x09}));
  EXPECT_EQ(entry(0x2008), (Entry{0x0C, 0x20, 0x00, 0x12})) << "the 12-column space of slot 2";
  EXPECT_EQ(flash.at(ByteOffset{0x200C}), 0xFF) << "the list ends";
  EXPECT_EQ(entry(0x2800), (Entry{0x10, 0x20, 0x00, 0x17})) << "slot 4's space starts the 32-dot block at 0x760B8";
  EXPECT_EQ(state.currentSlot, 8);
  EXPECT_EQ(state.glyphWidth, 32);
  EXPECT_FALSE(production.on);
  for (int n = 1; n <= kSlotCount; ++n) EXPECT_EQ(slots.row(n)[kState], "") << "slot " << n;
}

// A fixed-width slot takes the two-byte characters and passes over AB and the space; a
// proportional slot does the reverse. Repeats count once, in order of first appearance, and both
// slots add to the same 24-dot table.
TEST_F(FontJobs, EachSlotTakesItsOwnTypeOnceAndASecondRunLeavesNothingStale) {
  clearAllSlots();
  setCharacters(1, "啊啊啊啊啊AB 阿吖");
  setCharacters(2, "啊xx");
  runExtracted();
  EXPECT_EQ(entry(0x2000)[1], 0xA1);
  EXPECT_EQ(entry(0x2004)[1], 0xA2);
  EXPECT_EQ(entry(0x2008)[1], 0xB9) << "吖 (DFB9)";
  EXPECT_EQ(entry(0x200C)[1], 'x') << "the proportional slot passes 啊 over";
  EXPECT_EQ(entry(0x2010)[1], ' ');
  EXPECT_EQ(flash.at(ByteOffset{0x2014}), 0xFF);

  // This list has two entries where the last had five, so stale ones would lie right behind it.
  setCharacters(1, "阿");
  setCharacters(2, "");
  runExtracted();
  EXPECT_EQ(entry(0x2000)[1], 0xA2);
  EXPECT_EQ(entry(0x2004)[1], ' ');
  EXPECT_EQ(flash.at(ByteOffset{0x2008}), 0xFF) << "no entry of the longer run behind the new list";
  EXPECT_TRUE(erased(production.writeCursor.value, 0xE0000 - production.writeCursor.value));
}

TEST_F(FontJobs, WithoutTheAddedSpaceASlotTakesOnlyItsOwnCharacters) {
  clearAllSlots();
  setCharacters(2, "abba");
  setCharacters(4, "x y");
  slots.row(4)[kFontHeight] = "40";  // half of it would be 20
  std::vector<int> seen;
  // A start is noted as the slot number and an end as its negative, so one list shows both and
  // their order.
  ExtractedFontJob job(
      context(), slots, [&](int slot, bool starting) { seen.push_back(starting ? slot : -slot); },
      SpaceRule::AsAnyCharacter);
  job.run();
  EXPECT_EQ(entry(0x2000)[1], 'a');
  EXPECT_EQ(entry(0x2004)[1], 'b');
  EXPECT_EQ(flash.at(ByteOffset{0x2008}), 0xFF) << "no space of its own";
  EXPECT_EQ(entry(0x2804)[1], ' ');
  // Slot 4's space is measured as any proportional character, not given half the height.
  const SlotRow& four = slots.row(4);
  // Rebuilds slot 4's looks from its row, to measure the space independently of the job.
  GlyphRequest looks;
  looks.face = cp936ToUtf8(four[kFace]);
  looks.dotSize = std::stoi(four[kDotSize]);
  looks.proportional = true;
  looks.height = std::stoi(four[kFontHeight]);
  looks.width = std::stoi(four[kFontWidth]);
  looks.text = " ";
  WorkBitmap scratch;
  const int advance = drawGlyph(fonts, looks, scratch).advance;
  // Makes sure the font can tell the two rules apart: with an advance of exactly 20 the next check
  // would pass under either.
  EXPECT_NE(advance, looks.height / 2);
  EXPECT_EQ(entry(0x2804)[0], advance);
  // Every slot still comes and goes in order, the empty ones too.
  EXPECT_EQ(seen, (std::vector<int>{1, -1, 2, -2, 3, -3, 4, -4, 5, -5, 6, -6, 7, -7, 8, -8}));
  for (int n = 1; n <= kSlotCount; ++n) EXPECT_EQ(slots.row(n)[kState], "") << "slot " << n;

  // The tables still hold the entries of the run above, so even a job with no characters has to
  // erase them.
  clearAllSlots();
  runExtracted(SpaceRule::AsAnyCharacter);  // nothing at all to draw
  EXPECT_EQ(flash.at(ByteOffset{0x2000}), 0xFF);
  EXPECT_FALSE(production.on);
}

// A missing face is replaced and noted, which makes the job noteworthy, but nothing counts as left
// out because the character was drawn.
TEST_F(FontJobs, ASlotNamingAFaceThatIsNotInstalledIsDrawnInAChineseFaceAndSaysWhich) {
  clearAllSlots();
  setCharacters(1, "啊");
  slots.row(1)[kFace] = "NoSuchFace";
  setCharacters(3, "啊");
  ExtractedFontJob job(context(), slots);
  job.run();
  const std::vector<uint8_t> glyph = bytes(0x76000, 72);
  EXPECT_NE(glyph, std::vector<uint8_t>(72, 0)) << "the character is drawn, not left blank";
  EXPECT_TRUE(job.noteworthy());
  EXPECT_FALSE(job.leftSomethingOut());
  const std::string& slot1 = job.report().at(0);
  EXPECT_NE(slot1.find("没有安装“NoSuchFace”"), std::string::npos) << slot1;
  EXPECT_NE(slot1.find("，字体"), std::string::npos) << slot1;
  EXPECT_EQ(job.report().at(2).find("not installed"), std::string::npos) << "宋体 stands for an installed face";
}

// Slot 1 alone fills block 0, so slot 2's added space gets no entry and slot 3 starts at unit 512
// * 9 = 0x1200. The first three sizes use 512 * (72 + 128 + 288) = 249,856 of the area's 434,176
// bytes, which leaves room for at most 360 glyphs of 512 bytes.
TEST_F(FontJobs, OverfullIndexBlocksAndGlyphAreaWriteNothingOutsideTheirAreas) {
  // 520 different characters in each fixed-width slot: more than a block's 512 entries, and
  // at 24 + 32 + 48 + 64 dots more glyph bytes than the glyph data area holds.
  std::string many;
  // Codes run on from B0A1 with 94 to a lead, so i = 94 gives B1A1.
  for (int i = 0; i < 520; ++i) many += {char(0xB0 + i / 94), char(0xA1 + i % 94)};
  clearAllSlots();
  for (int n : {1, 3, 5, 7}) slots.row(n)[kCharacters] = many;
  // Sentinels just past each area.
  flash.write(ByteOffset{0x4000}, std::vector<uint8_t>(16, 0x00));
  flash.write(ByteOffset{0xE0000}, std::vector<uint8_t>(16, 0x00));

  const auto report = runExtracted();

  EXPECT_EQ(bytes(0x4000, 16), std::vector<uint8_t>(16, 0x00));
  EXPECT_EQ(bytes(0xE0000, 16), std::vector<uint8_t>(16, 0x00));
  EXPECT_EQ(entry(0x2000 + 511 * 4)[0], uint8_t(many[2 * 511])) << "block 0 full";
  EXPECT_EQ(entry(0x2800), (std::array<uint8_t, 4>{0xB0, 0xA1, 0x12, 0x00})) << "block 1 starts with slot 3";
  EXPECT_LE(production.writeCursor.value, 0xE0000u);
  // The glyph area runs out before this block does, so the list may end early at an erased entry.
  for (uint64_t at = 0x3800; at < 0x4000 && flash.at(ByteOffset{at}) != 0xFF; at += 4) {
    const uint64_t glyph = 0x76000 + uint64_t(flash.u16(ByteOffset{at + 2})) * 8;
    EXPECT_LE(glyph + 512, 0xE0000u) << "every 64-dot entry names a whole glyph inside the area";
  }
  const std::string all = [&] {
    std::string s;
    for (const std::string& line : report) s += line + "\n";
    return s;
  }();
  // The 512 characters that fit take 1,024 bytes, so the substring is the 8 that do not.
  EXPECT_NE(all.find("24点阵：索引只能容纳512项；未写入：" + cp936ToUtf8(many.substr(1024))), std::string::npos) << all;
  EXPECT_NE(all.find("字形数据区已满；未写入："), std::string::npos) << all;
}

// The number is read during the run, once slot 1 is written, so the constructor succeeds and the
// error comes from run. The shared state must be put back even then.
TEST_F(FontJobs, ABadNumberStopsTheJobWithProductionModeOff) {
  clearAllSlots();
  setCharacters(1, "啊");
  slots.row(3)[kFontHeight] = "3x";
  setCharacters(3, "阿");
  ExtractedFontJob job(context(), slots);
  EXPECT_THROW(job.run(), InputError);
  EXPECT_FALSE(production.on);
  EXPECT_TRUE(job.ended());
  EXPECT_EQ(entry(0x2000)[1], 0xA1) << "what was written before stays";
  for (int n = 1; n <= kSlotCount; ++n) EXPECT_EQ(slots.row(n)[kState], "") << "slot " << n;
}

// Between two steps other code may move the shared cursor and index position. The job has to go on
// from its own, so the second entry still lands at 0x2004 with unit 9.
TEST_F(FontJobs, NothingElseMovesARunningJobsWritePositions) {
  clearAllSlots();
  setCharacters(1, "啊阿");
  ExtractedFontJob job(context(), slots);
  job.step(std::chrono::nanoseconds(0));
  production.writeCursor = ByteOffset{0};  // as a test render would
  state.indexWritePos = 0;
  job.run();
  EXPECT_EQ(entry(0x2004), (std::array<uint8_t, 4>{0xB0, 0xA2, 0x00, 0x09}));
  EXPECT_TRUE(erased(0, 0x1000)) << "nothing at the start of the image";
}

// The constructor already turns production mode on. After that step returns true while work
// remains and false once it has ended, however often it is called again.
TEST_F(FontJobs, StepsReportProgressAndEndOnce) {
  FullFontJob job(context(), *findFullFontSet("gb2312-12"), map.region(Region::Font12Area), {});
  EXPECT_TRUE(production.on);
  EXPECT_TRUE(job.step(std::chrono::nanoseconds(0)));
  EXPECT_EQ(job.done(), 1) << "at least one character a slice";
  EXPECT_EQ(job.total(), 8178);
  while (job.step(std::chrono::milliseconds(5))) {
  }
  EXPECT_EQ(job.done(), 8178);
  EXPECT_FALSE(job.step(std::chrono::milliseconds(5)));
}

class AsciiFont : public FontJobs {
 protected:
  // Opening for output empties an existing file, so a shorter text leaves nothing of the longer
  // one behind. Binary mode keeps the bytes as given.
  void writeFile(const std::string& bytes) { std::ofstream(dir.path() / "asc", std::ios::binary) << bytes; }
  test::TempDir dir;
};

// At most 1,560 bytes are taken, and the result is the number read. The whole buffer goes to flash
// each time, so after the ten-byte file byte 10 still comes from the first one.
TEST_F(AsciiFont, CopiesTheFileAndAShortFileKeepsTheRestOfTheBuffer) {
  std::string file(1600, '\x11');
  // Glyphs start at 0x20 with 16 bytes each, so 'A' begins 33 * 16 = 0x210 bytes in.
  for (int i = 0; i < 16; ++i) file[size_t((0x41 - 0x20) * 16 + i)] = char(i);
  writeFile(file);
  EXPECT_EQ(produceAscii16(dir.path() / "asc", state.asciiBuffer, flash), 1560u);
  std::vector<uint8_t> letterA(16);
  for (int i = 0; i < 16; ++i) letterA[size_t(i)] = uint8_t(i);
  EXPECT_EQ(bytes(0x75210, 16), letterA);
  EXPECT_TRUE(erased(0x75000 + 1560, 0x76000 - 0x75000 - 1560));

  writeFile(std::string(10, '\x22'));
  EXPECT_EQ(produceAscii16(dir.path() / "asc", state.asciiBuffer, flash), 10u);
  EXPECT_EQ(bytes(0x75000, 11),
            (std::vector<uint8_t>{0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x11}));
}

// The buffer begins as zeros, which is what follows the single byte read. A file that cannot be
// read must raise the error before the buffer or the image changes.
TEST_F(AsciiFont, AShortFirstFileLeavesZerosAndAMissingFileChangesNothing) {
  writeFile("\x7F");
  produceAscii16(dir.path() / "asc", state.asciiBuffer, flash);
  EXPECT_EQ(bytes(0x75000, 3), (std::vector<uint8_t>{0x7F, 0x00, 0x00}));

  const auto before = bytes(0x75000, 1560);
  const auto buffer = state.asciiBuffer;
  try {
    produceAscii16(dir.path() / "missing", state.asciiBuffer, flash);
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
  }
  EXPECT_THROW(produceAscii16(dir.path(), state.asciiBuffer, flash), FileError) << "a folder";
  EXPECT_EQ(bytes(0x75000, 1560), before);
  EXPECT_EQ(state.asciiBuffer, buffer);
}

}  // namespace
}  // namespace tarnic
