// The byte formats of the regions' entries, checked against bytes worked out by hand from
// the layout, so that a writer and a reader that drift apart together are still caught.

#include <gtest/gtest.h>

#include <vector>

#include "flash/ascii_area.h"
#include "flash/font_index.h"
#include "flash/full_font.h"
#include "flash/page_record.h"
#include "flash/picture_entry.h"

namespace tarnic {
namespace {

// Hands back the raw bytes, so that the expected values are held against the stored form and not
// against what the matching reader makes of it.
std::vector<uint8_t> bytesAt(const FlashImage& flash, uint64_t at, uint64_t count) {
  const auto b = flash.read(ByteOffset{at}, count);
  return {b.begin(), b.end()};
}

TEST(RegionFormats, FontIndexEntriesLieInTheirTableAndNameTheirGlyph) {
  FlashImage flash;
  // 中 (D6 D0) as the second entry of the 32-dot table, its glyph at unit 2.
  FontIndexEntry{0x00, 'A', 0}.write(flash, indexTableStart(1));
  const ByteOffset second{indexTableStart(1).value + kIndexEntryBytes};
  // Units are 8-byte steps from 0x76000, so 0x76010 is unit 2, stored high byte first as 00 02.
  // The entry itself lies at 0x2800 + 4.
  FontIndexEntry{0xD6, 0xD0, FontIndexEntry::unitOf(ByteOffset{0x76010})}.write(flash, second);
  EXPECT_EQ(bytesAt(flash, 0x2804, 4), (std::vector<uint8_t>{0xD6, 0xD0, 0x00, 0x02}));

  // The position is an optional result: the searches further down that must fail leave it out.
  ByteOffset at;
  const auto found = findIndexEntry(flash, 1, 0xD6, 0xD0, &at);
  ASSERT_TRUE(found);
  EXPECT_EQ(at.value, 0x2804u);
  EXPECT_EQ(found->glyph().value, 0x76010u);
  EXPECT_FALSE(findIndexEntry(flash, 1, 0, 'B')) << "the first erased entry ends the table";
  EXPECT_FALSE(findIndexEntry(flash, 0, 0xD6, 0xD0)) << "another size's table";
  EXPECT_EQ(indexTableOf(64), 3);
  EXPECT_FALSE(indexTableOf(16));
}

// A glyph lies at base + position * glyph size. GB2312 counts 94 trail bytes to a lead from A1A1,
// so B0A1 is position (0xB0 - 0xA1) * 94 = 1410. GBK counts 191 trails (40 to FE) to a lead from
// 8140. ASCII starts at 0x20, which makes 'A' position 33.
TEST(RegionFormats, FullFontGlyphsAndAsciiGlyphsByArithmetic) {
  struct Case {
    const char* what;
    std::optional<ByteOffset> got;
    std::optional<uint64_t> expected;
  } cases[] = {
      {"GB2312 16 dots, 啊 (B0A1)", fullFontGlyph(ByteOffset{0x35000}, false, 16, 0xB0, 0xA1),
       0x35000 + (15 * 94) * 32},
      {"GB2312 12 dots take 24 bytes", fullFontGlyph(ByteOffset{0x5000}, false, 12, 0xA1, 0xA2), 0x5000 + 24},
      {"GBK 24 dots, 丂 (8140)", fullFontGlyph(ByteOffset{0x200000}, true, 24, 0x81, 0x40), 0x200000},
      {"GBK last code", fullFontGlyph(ByteOffset{0}, true, 32, 0xFE, 0xFE), uint64_t(126 * 191 - 1) * 128},
      {"GB2312 lead below the set", fullFontGlyph(ByteOffset{0}, false, 16, 0xA0, 0xA1), std::nullopt},
      {"GB2312 trail past the set", fullFontGlyph(ByteOffset{0}, false, 16, 0xB0, 0xFF), std::nullopt},
      {"ASCII A", asciiGlyph('A'), 0x75000 + 33 * 16},
      {"ASCII 0x80 is the last", asciiGlyph(0x80), 0x75000 + 96 * 16},
      {"ASCII control code", asciiGlyph(0x1F), std::nullopt},
  };
  for (const Case& c : cases) {
    // Stops the test when only one side has a value, which also keeps *c.expected from reading an
    // empty optional.
    ASSERT_EQ(c.got.has_value(), c.expected.has_value()) << c.what;
    if (c.got) {
      EXPECT_EQ(c.got->value, *c.expected) << c.what;
    }
  }
}

TEST(RegionFormats, PictureEntriesAndTheirColumnMajorPixels) {
  FlashImage flash;
  // Entry 7 lies at 0x4000 + 7 * 8 = 0x4038: width 320 (01 40), height 240 (00 F0), then a
  // four-byte address, all high byte first.
  PictureEntry{320, 240, 0x100000}.write(flash, 7);
  EXPECT_EQ(bytesAt(flash, 0x4038, 8), (std::vector<uint8_t>{0x01, 0x40, 0x00, 0xF0, 0x00, 0x10, 0x00, 0x00}));
  const PictureEntry read = PictureEntry::read(flash, 7);
  EXPECT_EQ(read.width, 320);
  EXPECT_EQ(read.height, 240);
  // A column holds 240 pixels of two bytes, so x = 1, y = 2 is pixel 242, 484 bytes into the
  // picture.
  EXPECT_EQ(read.pixel(1, 2), 0x100000 + 2 * (240 + 2));

  writePixel(flash, ByteOffset{uint64_t(read.pixel(1, 2))}, 0xF800);
  uint16_t word = 0;
  ASSERT_TRUE(readPixel(flash, read.pixel(1, 2), word));
  EXPECT_EQ(word, 0xF800);
  EXPECT_EQ(flash.at(ByteOffset{uint64_t(read.pixel(1, 2))}), 0xF8) << "high byte first";

  EXPECT_FALSE(PictureEntry::read(flash, 8).drawable()) << "an erased entry";
  EXPECT_FALSE(PictureEntry::read(flash, int64_t(1) << 40).drawable()) << "far past the index";
  EXPECT_FALSE(readPixel(flash, kFlashBytes - 1, word)) << "a word that would end past the image";
}

TEST(RegionFormats, PageRecordsEndWithZeroAndEmptyPagesAreErased) {
  FlashImage flash;
  // A leftover byte goes in first, so that the write is seen to replace what the record held.
  flash.set(pageRecordStart(2), 0x12);
  writePageRecord(flash, 2, "CLS(0);");
  EXPECT_EQ(pageRecordStart(2).value, 0xE0400u);
  EXPECT_EQ(bytesAt(flash, 0xE0400, 8), (std::vector<uint8_t>{'C', 'L', 'S', '(', '0', ')', ';', 0x00}));
  EXPECT_EQ(readPageRecord(flash, 2), "CLS(0);");

  writePageRecord(flash, 2, "");
  EXPECT_EQ(bytesAt(flash, 0xE0400, kPageRecordBytes), std::vector<uint8_t>(kPageRecordBytes, 0xFF));
  EXPECT_EQ(readPageRecord(flash, 2), "");

  // The longest script leaves room for its closing zero and no more. It goes into the highest
  // record number, where a wrong start address would show as well.
  const std::string longest(kLongestPageScript, 'x');
  writePageRecord(flash, kPageRecords, longest);
  EXPECT_EQ(readPageRecord(flash, kPageRecords), longest);
  EXPECT_EQ(flash.at(ByteOffset{pageRecordStart(kPageRecords).value + kLongestPageScript}), 0x00);
}

}  // namespace
}  // namespace tarnic
