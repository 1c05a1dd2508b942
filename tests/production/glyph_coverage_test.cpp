#include <gtest/gtest.h>

#include "flash/ascii_area.h"
#include "flash/config_record.h"
#include "flash/font_index.h"
#include "flash/full_font.h"
#include "production/glyph_coverage.h"
#include "production/slot_fill.h"
#include "support/temp_dir.h"
#include "text/cp936.h"
#include "text/errors.h"

namespace tarnic {
namespace {

// A flash whose record holds GB2312 full fonts of 24 and 48 dots, and whose 32-dot index
// holds 中 and a proportional 'A'.
class Coverage : public ::testing::Test {
 protected:
  Coverage() {
    Layout layout;
    const std::array<uint16_t, 7> ends{8192, 10496, 10496, 19712, 19712, 19712, 19712};
    for (size_t i = 0; i < ends.size(); ++i) layout.ends[i] = Page{ends[i]};
    writeConfigRecord(flash, layout);
    inkAt(*fullFontGlyph(Page{8192}.firstByte(), false, 24, 0xD6, 0xD0), fullFontGlyphBytes(24));  // 中 at 24
    inkAt(*fullFontGlyph(fixed::kFont16Area.firstByte(), false, 16, 0xB9, 0xFA), 32);              // 国 at 16
    FontIndexEntry{0xD6, 0xD0, 0}.write(flash, indexTableStart(1));
    FontIndexEntry{16, 'A', 16}.write(flash, ByteOffset{indexTableStart(1).value + 4});
    inkAt(kGlyphDataStart, 128);
    inkAt(ByteOffset{kGlyphDataStart.value + 128}, 64);
  }
  void inkAt(ByteOffset at, uint64_t count) { flash.write(at, std::vector<uint8_t>(count, 0x18)); }
  CoverageReport cover(const char* utf8Script, int width = 320) {
    pages.store(1, "", utf8ToCp936(utf8Script));
    return coverPages(flash, pages, std::vector<int>{1}, width, 240);
  }
  const CharacterCoverage* find(const CoverageReport& r, int size, const char* utf8) {
    for (const CharacterCoverage& c : r.characters) {
      if (c.size == size && c.character == utf8ToCp936(utf8)) return &c;
    }
    return nullptr;
  }

  FlashImage flash;
  PageTable pages;
};

TEST_F(Coverage, EachCharacterIsTracedToTheGlyphTheScreenDraws) {
  const CoverageReport r = cover(
      "CLS(0);DS32(0,0,'中国人AB',1);DS24(0,40,'中国',1);DS16(0,80,'国人',1);DS12(0,100,'a\x7f',1);"
      "PS48(1,0,120,'中',1)");
  struct Case {
    int size;
    const char* character;
    GlyphSource source;
    bool blank;
    bool erased;
    bool missing;
  } cases[] = {
      {32, "中", GlyphSource::Extracted, false, false, false},  // in the 32-dot index
      {32, "A", GlyphSource::Extracted, false, false, false},   // a proportional entry
      {32, "国", GlyphSource::Fallback16, false, false, true},  // only in the 16-dot font
      {32, "人", GlyphSource::Fallback16, false, true, true},   // missing everywhere
      {32, "B", GlyphSource::Fallback16, false, true, true},    // nor in the ASCII font (erased)
      {24, "中", GlyphSource::FullFont, false, false, false},   // the 24-dot full font
      {24, "国", GlyphSource::FullFont, false, true, true},     // its bytes erased
      {16, "国", GlyphSource::Font16, false, false, false},    {16, "人", GlyphSource::Font16, false, true, true},
      {12, "a", GlyphSource::SmallFont, false, false, false},   // the module's own small font
      {12, "\x7f", GlyphSource::SmallFont, true, false, true},  // outside it
      {48, "中", GlyphSource::FullFont, false, true, true},     // overlay text goes the same way
  };
  for (const Case& c : cases) {
    const CharacterCoverage* found = find(r, c.size, c.character);
    ASSERT_NE(found, nullptr) << c.size << " " << c.character;
    EXPECT_EQ(found->source, c.source) << c.size << " " << c.character;
    EXPECT_EQ(found->blank, c.blank) << c.size << " " << c.character;
    EXPECT_EQ(found->erased, c.erased) << c.size << " " << c.character;
    EXPECT_EQ(found->missing(), c.missing) << c.size << " " << c.character;
  }
  EXPECT_EQ(r.characters.size(), std::size(cases)) << "each character of a size once";
  EXPECT_EQ(find(r, 32, "人")->uses, (std::vector<CommandUse>{{1, utf8ToCp936("DS32(0,0,'中国人AB',1)")}}));
  EXPECT_EQ(r.characters.front().size, 12) << "by size, smallest first";
}

TEST_F(Coverage, AGlyphWithoutADotIsBlankUnlessItIsASpace) {
  // An ASCII font file of one glyph leaves zeros behind it; so does a rasterizer that found
  // nothing for a character. A space draws nothing and is no loss.
  flash.write(kAsciiAreaStart, std::vector<uint8_t>(kAsciiAreaBytes, 0));
  flash.write(*fullFontGlyph(fixed::kFont16Area.firstByte(), false, 16, 0xC8, 0xCB), std::vector<uint8_t>(32, 0));
  flash.write(*fullFontGlyph(fixed::kFont16Area.firstByte(), false, 16, 0xA1, 0xA1), std::vector<uint8_t>(32, 0));
  inkAt(*asciiGlyph('C'), kAsciiGlyphBytes);
  const CoverageReport r = cover("DS16(0,0,'A C人　',1);DS32(0,20,'B',1)");
  struct Case {
    int size;
    const char* character;
    GlyphSource source;
    bool blank;
  } cases[] = {
      {16, "A", GlyphSource::Ascii16, true},  {16, " ", GlyphSource::Ascii16, false},
      {16, "C", GlyphSource::Ascii16, false}, {16, "人", GlyphSource::Font16, true},
      {16, "　", GlyphSource::Font16, false}, {32, "B", GlyphSource::Fallback16, true},
  };
  for (const Case& c : cases) {
    const CharacterCoverage* found = find(r, c.size, c.character);
    ASSERT_NE(found, nullptr) << c.size << " " << c.character;
    EXPECT_EQ(found->source, c.source) << c.size << " " << c.character;
    EXPECT_EQ(found->blank, c.blank) << c.size << " " << c.character;
    EXPECT_FALSE(found->erased) << c.size << " " << c.character;
  }
  EXPECT_EQ(r.missing().size(), 3u);
}

TEST_F(Coverage, ReportsLongPagesMissingPicturesAndTextPastTheEdge) {
  PictureEntry{10, 10, int64_t(kGlyphDataStart.value)}.write(flash, 3);
  CoverageReport r = cover("CLS(0);PIC(0,0,3);PIC(0,0,4);ICON(0,0,5,1,1,0);BPIC(1,0,0,6);DS32(300,0,'中',1)");
  ASSERT_EQ(r.missingPictures.size(), 3u);
  EXPECT_EQ(r.missingPictures[0].picture, 4);
  EXPECT_EQ(r.missingPictures[2].picture, 6);
  ASSERT_EQ(r.overflows.size(), 1u);
  EXPECT_EQ(r.overflows[0].right, 332);
  EXPECT_FALSE(r.clean());

  // A right limit keeps text inside; a command the screen cannot draw ends the page there,
  // and a malformed one is read as the designer reads it: an open quote swallows the rest.
  r = cover("DS32(300,0,'中',1,310);ICON(0,0,3,0,1,0);DS32(0,0,'X',1)");
  EXPECT_TRUE(r.overflows.empty());
  EXPECT_EQ(find(r, 32, "X"), nullptr);
  r = cover("DS32(0,0,'中");
  EXPECT_TRUE(r.characters.empty());

  pages.store(2, "", std::string(kLongestPageScript + 1, ';'));
  r = coverPages(flash, pages);
  ASSERT_EQ(r.longPages.size(), 1u);
  EXPECT_EQ(r.longPages[0].page, 2);
}

TEST(SlotFill, TakesWhatThePagesMissBySizeAndTypeInFirstUseOrder) {
  FlashImage flash;
  PageTable pages;
  pages.store(1, "", utf8ToCp936("DS24(0,0,'欢迎Ab欢',1);DS32(0,0,'好',1);DS16(0,0,'好',1)"));
  pages.store(2, "", utf8ToCp936("DS24(0,0,'迎新 X',1)"));
  FontSlotTable slots;
  slots.row(1)[kCharacters] = utf8ToCp936("新");
  const CoverageReport r = coverPages(flash, pages);
  EXPECT_EQ(cp936ToUtf8(charactersToAdd(r, slots, 1)), "欢迎");
  EXPECT_EQ(cp936ToUtf8(charactersToAdd(r, slots, 2)), "AbX") << "no space: extraction adds it";
  EXPECT_EQ(cp936ToUtf8(charactersToAdd(r, slots, 3)), "好");
  EXPECT_EQ(slotFor(slots, 16, true), std::nullopt);
  slots.row(2)[kNominalWidth] = slots.row(2)[kDotSize];  // both 24-dot slots fixed-width
  EXPECT_EQ(slotFor(slots, 24, false), std::nullopt);
  EXPECT_EQ(charactersToAdd(r, slots, 2), "");
}

TEST_F(Coverage, NoSlotTakesWhatAFullFontOfTheSizeDraws) {
  // The 24-dot full font shows 国 blank: the index is not looked at, so a slot would not help.
  const CoverageReport r = cover("DS24(0,0,'国',1);DS32(0,0,'国',1)");
  EXPECT_EQ(charactersToAdd(r, FontSlotTable{}, 1), "");
  EXPECT_EQ(cp936ToUtf8(charactersToAdd(r, FontSlotTable{}, 3)), "国");
}

TEST(SlotFill, AdditionsThatWouldPushOutGlyphsThatFitTodayAreLeftOut) {
  // Slots 3, 5 and 7 hold 512 characters each: the glyph data area already cuts slot 7
  // short. Ten 24-dot characters more (720 bytes), extracted first, would cut it shorter.
  FontSlotTable slots;
  std::string many;
  for (int i = 0; i < kIndexEntries; ++i) many += {char(0xB0 + i / 94), char(0xA1 + i % 94)};
  for (int n : {3, 5, 7}) slots.row(n)[kCharacters] = many;
  CoverageReport report;
  for (int i = 0; i < 10; ++i) {
    report.characters.push_back(
        {24, {char(0xC0), char(0xA1 + i)}, GlyphSource::Fallback16, false, false, {{1, "DS24"}}});
  }
  FontLibrary fonts;
  const SlotFill fill = planSlotFill(report, slots, fonts);
  EXPECT_FALSE(fill.any());
  ASSERT_EQ(fill.leftOut.size(), 1u);
  EXPECT_EQ(fill.leftOut[0].rfind("24点阵：字形数据区", 0), 0u) << fill.leftOut[0];
}

TEST(SlotFill, ASlotFileThatCannotBeWrittenLeavesEverySlotAsItWas) {
  test::TempDir dir;
  Workspace w(dir.path());
  w.open();
  w.saveFontSlots();
  const auto font1 = test::readFile(dir / "src" / "Font1.str");
  std::filesystem::remove(dir / "src" / "Font2.str");
  std::filesystem::create_directory(dir / "src" / "Font2.str");  // cannot be replaced by a file
  SlotFill fill;
  fill.added[0] = utf8ToCp936("欢");
  fill.added[1] = "A";
  EXPECT_THROW(storeSlotFill(w, fill), FileError);
  EXPECT_EQ(w.fontSlots().row(1)[kCharacters], FontSlotTable::defaultRow(1)[kCharacters]);
  EXPECT_EQ(test::readFile(dir / "src" / "Font1.str"), font1);
}

}  // namespace
}  // namespace tarnic
