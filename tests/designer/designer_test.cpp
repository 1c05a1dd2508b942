/*
 * Checks the drawing simulator from the text of a command down to single pixels, along with the
 * tables it reads from flash. Tests write glyph bits, index tables and picture entries into a
 * FlashImage at fixed byte addresses, then send scripts through importScript and drawList to a
 * Tcmd and inspect the screen of its simulator. Within a Screen test one Tcmd serves all the
 * fixture's runs, so palette, background colour and background slots carry over from one script to
 * the next; scripts that need a black screen begin with CLS(0). The remaining tests cover the hash
 * table, the font configuration, the glyph index, resolutions and script import.
 */
#include <gtest/gtest.h>

#include "designer/cmdwork.h"
#include "designer/hashtable.h"
#include "designer/page_designer.h"
#include "designer/page_script.h"
#include "flash/config_record.h"
#include "flash/font_index.h"
#include "text/cp936.h"

namespace tarnic {
namespace {

// Pixels are 0xAARRGGBB. Each 5-6-5 field is shifted up to the top of its byte and the low bits
// stay 0, so full red is F8 and full green FC, not FF.
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kRed = 0xFFF80000;    // colour 1, F800
constexpr uint32_t kGreen = 0xFF00FC00;  // colour 2, 07E0
constexpr uint32_t kBlue = 0xFF0000F8;   // colour 3, 001F

std::vector<std::string> utf8(const std::vector<std::string>& cp936) {
  std::vector<std::string> out;
  for (const std::string& s : cp936) out.push_back(cp936ToUtf8(s));
  return out;
}

TEST(Catalogue, HoldsTheCommandsByExactName) {
  // The catalogue may hold commands that are not offered, so these are filtered out first. The
  // comparison covers order as well as names.
  std::vector<std::string> offered;
  for (const GpuCommand& command : Tcmd::catalogue()) {
    if (command.offered()) offered.push_back(command.name);
  }
  EXPECT_EQ(offered, (std::vector<std::string>{"DS12", "DS16", "DS24", "DS32", "DS48", "DS64", "CLS",  "BS12", "BS16",
                                               "BS24", "PIC",  "BOX",  "BOXF", "CIR",  "CIRF", "SCC",  "SBC",  "PS",
                                               "PL",   "ICON", "BPIC", "PS16", "PS24", "PS32", "PS48", "PS64"}));
  ASSERT_NE(Tcmd::findCommand("DS12"), nullptr);
  EXPECT_EQ(cp936ToUtf8(Tcmd::findCommand("DS12")->syntax), "显示12点阵汉字:DS12(x1,y1,str,c,lx);");
  ASSERT_NE(Tcmd::findCommand("SCC"), nullptr);
  EXPECT_EQ(utf8(Tcmd::findCommand("SCC")->parameters),
            (std::vector<std::string>{"c:int:颜色号", "color:int:0~65535 64K颜色值"}));
  ASSERT_NE(Tcmd::findCommand("ICON"), nullptr);
  EXPECT_EQ(Tcmd::findCommand("ICON")->defaultLine, "ICON(0,0,10,11,1,0);");
  EXPECT_EQ(Tcmd::findCommand("ds12"), nullptr) << "names are case-sensitive";
  EXPECT_EQ(Tcmd::findCommand("CBOX"), nullptr);
  EXPECT_EQ(Tcmd::findCommand("BS32"), nullptr) << "paragraphs only up to 24 dots";

  // Every parameter has a type the reader knows, and every default line draws.
  FlashImage flash;
  Tcmd cmd(flash);
  for (const GpuCommand& command : Tcmd::catalogue()) {
    if (!command.offered()) continue;
    EXPECT_EQ(cmd.loadParameters(command.defaultLine).rows.size(), command.parameters.size()) << command.name;
    EXPECT_NO_THROW(cmd.execute(command.defaultLine)) << command.name;
  }
}

TEST(HashTable, KeepsOneValueForEachKey) {
  THashTable t;
  // An absent key reads as 0, the same as a stored 0, while a text that is not a number throws.
  EXPECT_EQ(t.getInt("absent"), 0);
  t.put("k", "1");
  t.putInt("k", -42);
  EXPECT_EQ(t.size(), 1u);
  EXPECT_EQ(t.getInt("k"), -42);
  t.put("text", "x");
  EXPECT_THROW(t.getInt("text"), InputError);
}

TEST(Reader, ReadsNumbersAndStringsByPosition) {
  FlashImage flash;
  Tcmd cmd(flash);
  EXPECT_EQ(Tcmd::commandName("DS12(0,0,'a',1)"), "DS12");
  EXPECT_EQ(Tcmd::commandName("CLS;"), "CLS");
  EXPECT_EQ(Tcmd::commandName("CLS (0)"), "CLS ");

  struct Case {
    const char* line;
    std::vector<int32_t> numbers;
  } numbers[] = {
      {"BOX(1,2,3,4,123456)", {1, 2, 3, 4, 12345, 0}},  // the sixth digit is the separator
      {"BOX( 1,2)", {0, 1, 2}},                         // a blank is an empty number
      {"BOX(-5,7)", {0, 5, 7}},                         // no sign
      {"BOX(1)", {1, 0, 0}},                            // the end of the text reads 0
  };
  for (const Case& c : numbers) {
    // Positions count from 1. For BOX( the name has 3 characters, so reading starts at 5, the
    // first character after the parenthesis.
    cmd.startReading(c.line, int64_t(Tcmd::commandName(c.line).size()) + 2);
    for (int32_t expected : c.numbers) EXPECT_EQ(cmd.readNumber(), expected) << c.line;
  }

  struct StringCase {
    const char* line;
    const char* string;
    // What readNumber gives right after the string. The 7 shows that readString also passes the
    // comma behind the closing quote; a comma left over would read as an empty number, 0.
    int32_t after;
  } strings[] = {
      {R"(DS16('a\'b\\c',7))", R"(a'b\c)", 7},
      {"DS16('it's',7)", "it", 0},  // an unescaped quote ends the string early
      {"DS16('abc", "abc", 0},
  };
  for (const StringCase& c : strings) {
    // Position 6 is the opening quote, which readString itself steps over.
    cmd.startReading(c.line, 6);
    cmd.readString();
    EXPECT_EQ(cmd.stringArgument(), c.string) << c.line;
    EXPECT_EQ(cmd.readNumber(), c.after) << c.line;
  }
  cmd.startReading("DS16('" + std::string(130, 'x') + "',1)", 6);
  cmd.readString();
  // Longer strings are cut at 103 bytes without an error.
  EXPECT_EQ(cmd.stringArgument().size(), 103u);
}

class Screen : public ::testing::Test {
 protected:
  // The test literals are UTF-8, but glyphs are looked up by their code page 936 bytes, so the
  // script is converted before it is cut into commands.
  void run(const char* script) { drawList(cmd, importScript(utf8ToCp936(script))); }
  uint32_t at(int x, int y) const { return cmd.simulator().pixel(x, y); }
  int64_t count(uint32_t colour) const {
    const auto& s = cmd.simulator().screen();
    return std::count(s.begin(), s.end(), colour);
  }
  // Picture n of w × h at `address`: pixel (c, r) = 0x8000 | (c × h + r).
  void putPicture(int n, int w, int h, uint64_t address) {
    // Picture entries are 8 bytes each from 0x4000: width, height, one byte, then a 24-bit
    // address. Entry 5 starts at 0x4028 and its address at 0x402D.
    flash.setU16(ByteOffset{0x4000 + 8 * uint64_t(n)}, uint16_t(w));
    flash.setU16(ByteOffset{0x4000 + 8 * uint64_t(n) + 2}, uint16_t(h));
    flash.set(ByteOffset{0x4000 + 8 * uint64_t(n) + 4}, 0);
    flash.setU24(ByteOffset{0x4000 + 8 * uint64_t(n) + 5}, uint32_t(address));
    for (int c = 0; c < w; ++c) {
      for (int r = 0; r < h; ++r) flash.setU16(ByteOffset{address + 2 * uint64_t(c * h + r)}, word(c, r, h));
    }
  }
  // Bit 15 keeps a picture word from being 0, the black of a cleared screen. The low 15 bits tell
  // the pixels of a picture apart up to 32768 of them, so a wrong row or column shows up as a
  // wrong colour.
  static uint16_t word(int c, int r, int h) { return uint16_t(0x8000 | ((c * h + r) & 0x7FFF)); }

  // Must stay declared before cmd, which is constructed from it.
  FlashImage flash;
  Tcmd cmd{flash};
};

TEST_F(Screen, PrimitivesArePixelExact) {
  run("CLS(2)");
  EXPECT_EQ(count(kGreen), 320 * 240);

  // A count of -1 skips the check of the total. BOX includes both corners, so 10 to 20 is an
  // outline of 11 by 11 with 4 × 10 = 40 dots; BOXF and PL leave out the far end, giving 10 × 10 =
  // 100 and 10.
  struct Case {
    const char* script;
    std::vector<std::pair<int, int>> red;
    std::vector<std::pair<int, int>> black;
    int64_t reds;
  } cases[] = {
      {"BOX(10,10,20,20,1)", {{10, 10}, {20, 20}, {10, 20}, {20, 10}, {15, 10}}, {{15, 15}, {21, 20}}, 40},
      {"BOXF(10,10,20,20,1)", {{10, 10}, {19, 19}}, {{20, 20}, {20, 10}, {10, 20}}, 100},
      {"PL(0,0,10,0,1)", {{0, 0}, {9, 0}}, {{10, 0}}, 10},
      {"CIR(50,50,0,1)", {{50, 50}}, {}, 1},
      {"CIR(50,50,5,1)", {{55, 50}, {45, 50}, {50, 55}, {50, 45}}, {{50, 50}}, -1},
      {"CIRF(50,50,5,1)", {{50, 50}, {54, 50}, {45, 50}}, {{55, 50}, {50, 55}}, -1},
      {"PS(5,5,1);cls(0);CLS (0)", {{5, 5}}, {}, 1},
  };
  // In the last case neither cls nor "CLS " with its blank matches a command name, so both are
  // passed over and the dot stays.
  for (const Case& c : cases) {
    run("CLS(0)");
    run(c.script);
    for (auto [x, y] : c.red) EXPECT_EQ(at(x, y), kRed) << c.script << " at " << x << "," << y;
    for (auto [x, y] : c.black) EXPECT_EQ(at(x, y), kBlack) << c.script << " at " << x << "," << y;
    if (c.reds >= 0) {
      EXPECT_EQ(count(kRed), c.reds) << c.script;
    }
  }
  cmd.execute("CLS(2);BOX(0,0,9,9,1)");  // one line: only its first command
  EXPECT_EQ(count(kGreen), 320 * 240);

  run("SCC(1,31);PS(5,5,1)");
  EXPECT_EQ(at(5, 5), kBlue);
  // 65537 is 0x10001, whose low 16 bits are 1: the lowest blue bit, shown as 08. The next script
  // reaches colour 1 again through 65 - 64 and sets it back to F800.
  run("SCC(1,65537);PS(6,6,1)");
  EXPECT_EQ(at(6, 6), 0xFF000008u) << "only the low 16 bits count";
  run("SCC(65,63488);PS(7,7,1)");
  EXPECT_EQ(at(7, 7), kRed) << "colour numbers count modulo 64";
}

TEST_F(Screen, TextOnAFreshImageShowsTheErasedGlyphsAndFallsBack) {
  // An erased glyph has all its bits set and so draws as a solid block. The second character
  // covers columns 24 to 39.
  run("DS24(0,0,'中中',1)");
  EXPECT_EQ(at(0, 0), kRed);
  EXPECT_EQ(at(15, 15), kRed);
  EXPECT_EQ(at(16, 0), kBlack) << "the 24-dot glyph fell back to 16 dots";
  EXPECT_EQ(at(0, 16), kBlack);
  EXPECT_EQ(at(24, 0), kRed) << "but the pen moved by 24";
  EXPECT_EQ(at(40, 0), kBlack);

  // The limit is exclusive: B begins at column 8 and is cut after column 11.
  run("CLS(0);DS16(0,0,'AB',1,12)");
  EXPECT_EQ(at(11, 15), kRed);
  EXPECT_EQ(at(12, 0), kBlack) << "cut at the right limit";

  // Two characters of 16 dots fit into a width of 40 and a third does not. It goes to row 16 + 4 =
  // 20, the 4 being the gap between lines.
  run("CLS(0);BS16(0,0,40,4,'一二三',1)");
  EXPECT_EQ(at(31, 0), kRed);
  EXPECT_EQ(at(32, 0), kBlack);
  EXPECT_EQ(at(0, 20), kRed) << "三 on the next line";
  EXPECT_EQ(at(0, 19), kBlack);
}

TEST_F(Screen, SmallCharactersAndTheBackgroundColour) {
  run("CLS(0);SBC(3);DS12(0,0,'A',1)");
  EXPECT_EQ(at(2, 4), kRed) << "the top row of A";
  EXPECT_EQ(at(2, 3), kBlue);
  // The background cell is 6 columns wide, and its last column ends a row earlier than its first:
  // row 14 against row 15.
  EXPECT_EQ(at(0, 15), kBlue);
  EXPECT_EQ(at(0, 16), kBlack);
  EXPECT_EQ(at(5, 14), kBlue);
  EXPECT_EQ(at(5, 15), kBlack);
  EXPECT_EQ(at(6, 3), kBlack);

  // 103 characters of 6 dots take 618 columns, more than the default screen has, so it is widened
  // to make the cut visible. The background colour is still the one set above.
  cmd.setResolution(800, 40);
  run(("CLS(0);DS12(0,0,'" + std::string(130, 'A') + "',1)").c_str());
  EXPECT_EQ(at(103 * 6 - 1, 3), kBlue);
  EXPECT_EQ(at(103 * 6, 3), kBlack) << "103 characters";
  run("SBC(0)");
}

TEST_F(Screen, OverlayTextShowsTheBackgroundPicture) {
  // 中 (D6D0) in the 16-dot font: ink only in its first column.
  const uint64_t glyph = 0x35000 + ((0xD6 - 0xA1) * 94 + (0xD0 - 0xA1)) * 32;
  // 中 is glyph 53 × 94 + 47 = 5029, at 0x5C4A0. Glyphs are stored by columns, two bytes for 16
  // rows, so the first two bytes are the whole first column.
  flash.write(ByteOffset{glyph}, std::vector<uint8_t>(32, 0x00));
  flash.write(ByteOffset{glyph}, std::vector<uint8_t>{0xFF, 0xFF});
  putPicture(5, 19, 18, 0x100000);

  run("CLS(0);PS16(1,0,0,'中',1)");
  EXPECT_EQ(at(0, 0), kRed);
  EXPECT_EQ(at(1, 0), kBlack) << "no background defined: opaque";

  // Text at 12 over a picture at 10 covers the picture's columns and rows 2 to 17. With 19 columns
  // one is left over on the right, which the overlay needs; ending on the last of the 18 rows does
  // no harm.
  run("CLS(0);BPIC(2,10,10,5);PS16(2,12,12,'中',3)");
  EXPECT_EQ(at(12, 12), kBlue);
  EXPECT_EQ(at(13, 12), Tgd::gpuToColor(word(3, 2, 18))) << "the picture from its column 2, row 2";

  putPicture(5, 18, 18, 0x100000);
  run("CLS(0);BPIC(2,10,10,5);PS16(2,12,12,'中',3)");
  EXPECT_EQ(at(13, 12), kBlack) << "a cell ending on the picture's last column: opaque";
}

TEST_F(Screen, PicturesAndIcons) {
  putPicture(10, 160, 80, 0x100000);
  run("CLS(0);PIC(5,5,10)");
  EXPECT_EQ(at(5, 5), Tgd::gpuToColor(word(0, 0, 80)));
  EXPECT_EQ(at(164, 84), Tgd::gpuToColor(word(159, 79, 80)));
  EXPECT_EQ(at(165, 85), kBlack);

  // Four icons across and two down cut the 160 × 80 picture into cells of 40 × 40. Numbers start
  // at 0 and run along the rows, so icon 5 is column 1, row 1, from (40,40).
  run("CLS(0);ICON(0,0,10,4,2,5)");
  EXPECT_EQ(at(0, 0), Tgd::gpuToColor(word(40, 40, 80)));
  EXPECT_EQ(at(39, 39), Tgd::gpuToColor(word(79, 79, 80)));
  EXPECT_EQ(at(40, 0), kBlack);

  run("CLS(0);PIC(0,0,11)");
  EXPECT_EQ(count(kBlack), 320 * 240) << "an erased entry draws nothing";

  // A garbage entry: huge, and past the image's end. Nothing outside is read or written.
  flash.setU16(ByteOffset{0x4000 + 8 * 12}, 0xFFFF);
  flash.setU16(ByteOffset{0x4000 + 8 * 12 + 2}, 0xFFFF);
  // 0x7FFFF0 lies 16 bytes before the end at 0x800000, which leaves 8 words. They are erased and
  // so draw as 0xFFFF.
  flash.setU24(ByteOffset{0x4000 + 8 * 12 + 5}, 0x7FFFF0);
  run("CLS(0);PIC(0,0,12);ICON(0,0,12,1,1,99999)");
  EXPECT_EQ(count(Tgd::gpuToColor(0xFFFF)), 8) << "only the 8 words before the end: column 0, rows 0 to 7";
  EXPECT_EQ(at(0, 7), Tgd::gpuToColor(0xFFFF));

  // The fourth argument, the number of icons across, is 0, so no icon width can be worked out.
  EXPECT_THROW(run("CLS(0);ICON(0,0,10,0,2,5);CLS(2)"), DrawError);
  EXPECT_EQ(count(kGreen), 0) << "the list stops at the icon";
}

TEST_F(Screen, AGbk16FontFromTheConfigRecord) {
  Layout layout;
  layout.ends = {Page{8192},        Page{8192},        Page{8192},       Page{8192},
                 Page{8192 + 2976}, Page{8192 + 2976}, Page{8192 + 2976}};
  writeConfigRecord(flash, layout);
  // Page 8192 of 256 bytes is byte 0x200000. 丂 is 0x8140, the first glyph of the font, so its bits
  // start right there.
  const uint64_t glyph8140 = 8192ull * 256;
  flash.write(ByteOffset{glyph8140}, std::vector<uint8_t>(32, 0x00));
  flash.write(ByteOffset{glyph8140 + 2}, std::vector<uint8_t>{0xFF, 0xFF});  // ink in column 1

  // A new Tcmd is built now that the record is in flash; the fixture's own was constructed before
  // it existed.
  Tcmd gbk(flash);
  EXPECT_TRUE(gbk.simulator().fontConfig().gbk16);
  gbk.execute(utf8ToCp936("DS16(0,0,'丂',1)"));
  EXPECT_EQ(gbk.simulator().pixel(1, 0), kRed);
  EXPECT_EQ(gbk.simulator().pixel(0, 0), kBlack);
}

TEST(FontConfigRecord, NamesTheFullFontsAndTheirLayouts) {
  struct Case {
    const char* what;
    // Each end is also the start of the next font, so a font whose end equals the one before it is
    // absent. With 8192, 10496, 10496, 19712 the 24-dot font starts at 8192, the 32-dot one is
    // missing and the 48-dot one starts at 10496. Page 848 is 0x35000, the 16-dot font used when
    // there is no GBK one.
    std::array<uint16_t, 7> words;  // PictureEnd, Gb24End … Gbk32End
    bool valid;
    FontLayout expected;
  } cases[] = {
      {"no record", {}, false, {}},
      {"no full fonts", {8192, 8192, 8192, 8192, 8192, 8192, 8192}, true, {}},
      {"GB2312 24 and 48", {8192, 10496, 10496, 19712, 19712, 19712, 19712}, true, {848, false, 8192, 0, 10496}},
      {"all GBK", {8192, 8192, 8192, 8192, 11168, 17856, 29744}, true, {8192, true, 11168, 17856, 0, true, true}},
      {"GBK values unset", {8192, 10496, 10496, 10496, 0xFFFF, 0xFFFF, 0xFFFF}, true, {848, false, 8192, 0, 0}},
  };
  for (const Case& c : cases) {
    FlashImage flash;
    if (c.valid) {
      Layout layout;
      for (size_t i = 0; i < 7; ++i) layout.ends[i] = Page{c.words[i]};
      writeConfigRecord(flash, layout);
      // Stores the words once more, directly, so that the reader meets exactly these values,
      // 0xFFFF included, whatever the writer made of them.
      for (size_t i = 0; i < 7; ++i) flash.setU16(ByteOffset{0x1002 + 2 * i}, c.words[i]);
    }
    const FontLayout f = Tgd(flash).fontConfig();
    EXPECT_EQ(f.start16, c.expected.start16) << c.what;
    EXPECT_EQ(f.gbk16, c.expected.gbk16) << c.what;
    EXPECT_EQ(f.full24, c.expected.full24) << c.what;
    EXPECT_EQ(f.full32, c.expected.full32) << c.what;
    EXPECT_EQ(f.full48, c.expected.full48) << c.what;
    EXPECT_EQ(f.gbk24, c.expected.gbk24) << c.what;
    EXPECT_EQ(f.gbk32, c.expected.gbk32) << c.what;
  }
}

TEST(GlyphIndex, FindsTheFirstMatchAndTakesTheWidthOfSingleByteCharacters) {
  FlashImage flash;
  // The 24-dot table: 'A' of width 0, 中 twice (the first wins), then the end.
  flash.write(ByteOffset{0x2000}, std::vector<uint8_t>{0x00, 'A', 0x00, 0x01, 0xD6, 0xD0, 0x00, 0x02, 0xD6, 0xD0, 0x00,
                                                       0x03, 0xFF, 'B', 0x00, 0x04});
  Tgd g(flash);
  // An entry is two character bytes and a big-endian glyph number in units of 8 bytes, so 中
  // resolves to 0x76000 + 16. For a single-byte character the first byte is its width. A result of
  // 0 means not found.
  EXPECT_EQ(g.findGlyph(0, 0xD6, 0xD0), 0x76000 + 8 * 2);
  EXPECT_EQ(g.findGlyph(0, 0, 'A'), 0x76000 + 8);
  EXPECT_EQ(g.findGlyph(0, 0, 'B'), 0) << "the list ends at 0xFF";
  EXPECT_EQ(g.findGlyph(1, 0xD6, 0xD0), 0) << "an empty table";
  EXPECT_EQ(g.loadGlyph(24, 0, 'A'), 0x76000 + 8);
  EXPECT_EQ(g.lastCharacterWidth(), 12) << "width 0 counts as half the size";
}

TEST_F(Screen, ParagraphsWrapSingleByteCharactersAtHalfTheSizeAndSlotsCountModulo8) {
  run("CLS(0);BS16(0,0,20,0,'ABC',1)");  // C: x = 16 >= 20 - 8
  EXPECT_EQ(at(8, 0), kRed);
  EXPECT_EQ(at(16, 0), kBlack);
  EXPECT_EQ(at(0, 16), kRed) << "C on the next line";

  const uint64_t glyph = 0x35000 + ((0xD6 - 0xA1) * 94 + (0xD0 - 0xA1)) * 32;
  // Without any ink, each dot of the cell has to come from the picture.
  flash.write(ByteOffset{glyph}, std::vector<uint8_t>(32, 0x00));
  putPicture(5, 40, 40, 0x100000);
  run("CLS(0);BPIC(9,0,0,5);PS16(1,2,2,'中',3)");  // slot 9 is slot 1
  EXPECT_EQ(at(3, 3), Tgd::gpuToColor(word(3, 3, 40)));
}

TEST_F(Screen, BackgroundSlotsHoldOnlyWhatTheReaderCouldGive) {
  const uint64_t glyph = 0x35000 + ((0xD6 - 0xA1) * 94 + (0xD0 - 0xA1)) * 32;
  flash.write(ByteOffset{glyph}, std::vector<uint8_t>(32, 0x00));
  flash.write(ByteOffset{glyph}, std::vector<uint8_t>{0xFF, 0xFF});
  putPicture(5, 40, 40, 0x100000);
  Tgd& g = cmd.simulator();
  EXPECT_FALSE(g.backgroundSlot(2).defined());

  // Slot numbers wrap at 8 as well: 10 is slot 2.
  g.recordBackground(10, 3, 4, 5);
  EXPECT_EQ(g.backgroundSlot(2).x, 3);
  EXPECT_EQ(g.backgroundSlot(2).y, 4);
  EXPECT_EQ(g.backgroundSlot(2).picture, 5);
  EXPECT_EQ(&g.backgroundSlot(10), &g.backgroundSlot(2));
  EXPECT_FALSE(g.backgroundSlot(3).defined());

  // Coordinates no command line could give count as 0: the overlay takes the picture as
  // standing at (0, 0), wherever it was drawn.
  run("CLS(0)");
  // readNumber has no sign and stops at five digits, so a command can give 0 to 99999. Both
  // coordinates lie outside that and are stored as 0, though the drawing itself uses them as
  // passed.
  g.recordBackground(3, -1, 100000, 5);
  EXPECT_EQ(count(kBlack), 320 * 240) << "drawn where it was asked, off the screen";
  run("PS16(3,2,2,'中',1)");
  EXPECT_EQ(at(2, 2), kRed);
  EXPECT_EQ(at(3, 3), Tgd::gpuToColor(word(3, 3, 40)));

  // So does a picture number: the slot is undefined again, and overlay text on it opaque.
  g.recordBackground(3, 0, 0, 100000);
  EXPECT_FALSE(g.backgroundSlot(3).defined());
  run("CLS(0);PS16(3,2,2,'中',1)");
  EXPECT_EQ(at(2, 2), kRed);
  EXPECT_EQ(at(3, 3), kBlack);

  run("CLS(0)");
  EXPECT_EQ(g.backgroundSlot(2).picture, 5) << "clearing the screen keeps the slots";
}

TEST_F(Screen, AScreenStartedAfreshMeetsTheGlyphsOfAFreshOne) {
  // Collects the position and width of each character instead of pixels, so that characters which
  // leave no visible trace are compared too.
  auto glyphsOf = [this](Tcmd& on, const char* script) {
    std::vector<std::pair<int64_t, int64_t>> met;  // x and columns of each character
    on.simulator().setGlyphObserver([&met](const GlyphUse& use) { met.emplace_back(use.x, use.columns); });
    drawList(on, importScript(utf8ToCp936(script)));
    return met;
  };
  // A background slot on a picture that is not there hides overlay text; a 24-dot 'A' of
  // 5 dots sets the width the next character moves on by.
  FontIndexEntry{5, 'A', 0}.write(flash, indexTableStart(0));
  const char* before = "BPIC(1,0,0,1);SBC(3);DS24(0,0,'A',1)";
  const char* after = "PS24(1,0,0,'中',1);PS24(1,0,30,'AA',1)";
  Tcmd fresh(flash);
  const auto expected = glyphsOf(fresh, after);
  // Guards the comparison below: two empty lists would be equal even if nothing had been drawn.
  ASSERT_EQ(expected.size(), 3u);
  glyphsOf(cmd, before);
  // By now cmd holds a background slot, a background colour and a last character width of 5. Any
  // of these surviving could change what the second script meets.
  cmd.simulator().startAfresh();
  EXPECT_EQ(glyphsOf(cmd, after), expected);
}

TEST_F(Screen, Ps12DrawsOpaqueAsDs12AndIsNotOffered) {
  putPicture(5, 40, 40, 0x100000);
  run("CLS(0);SBC(3);BPIC(1,0,0,5);PS12(1,0,0,'AA',1)");
  EXPECT_EQ(at(2, 4), kRed) << "the top row of A";
  EXPECT_EQ(at(2, 3), kBlue) << "the background colour, not the picture";
  // The second A starts at column 6, so its top dot is at 6 + 2 = 8. The limit left out of the
  // command reads as 0.
  EXPECT_EQ(at(8, 4), kRed) << "a right limit left of the text is no limit";
  run("CLS(0);PS12(1,0,0,'AA',1,4)");
  EXPECT_EQ(at(2, 4), kRed);
  EXPECT_EQ(at(8, 4), kBlack) << "the text stops past the right limit";
  run("SBC(0)");

  // Execution knows PS12, but the parameter editor does not: it gets no rows, and storing returns
  // the bare name without the old arguments.
  EXPECT_TRUE(cmd.loadParameters("PS12(1,0,0,'A',1)").rows.empty());
  EXPECT_EQ(cmd.storeParameters("PS12(1,0,0,'A',1)", {"1"}), "PS12");
  PageDesigner designer(flash);
  EXPECT_FALSE(designer.pickCommand(utf8ToCp936("叠加:PS12")));
}

TEST(Resolution, ParsesWidthByHeight) {
  EXPECT_EQ(parseResolution("854x480"), (std::pair{854, 480}));
  EXPECT_EQ(parseResolution("320X240"), (std::pair{320, 240}));
  // The whole text has to be a size: 10x10x fails despite its valid beginning, and a zero or
  // oversized side fails as well.
  for (const char* bad : {"", "320", "0x10", "10x0", "4097x10", "x", "10x10x", "-1x5"}) {
    EXPECT_FALSE(parseResolution(bad)) << bad;
  }
}

TEST(PageScript, ImportCutsAtSemicolonsOutsideQuotes) {
  // Line breaks and the indentation after them vanish, so a command may span lines. The closing
  // semicolon is not kept, and pieces that are empty or blank give no command.
  struct Case {
    const char* script;
    std::vector<std::string> commands;
  } cases[] = {
      {"CLS(0);\r\nDS12(0,0,'a;b',1);", {"CLS(0)", "DS12(0,0,'a;b',1)"}},
      {"BOX(0,0,\r\n  9,9,1)", {"BOX(0,0,9,9,1)"}},
      {";\r\n ; ;\r\n\r\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(importScript(c.script), c.commands) << c.script;
}

}  // namespace
}  // namespace tarnic
