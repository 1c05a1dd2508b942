#include <gtest/gtest.h>

#include "fonts/glyph_rasterizer.h"

#include FT_TRUETYPE_TABLES_H

#include "support/temp_dir.h"
#include "text/cp936.h"
#include "text/errors.h"

namespace tarnic {
namespace {

class Rasterizer : public ::testing::Test {
 protected:
  void SetUp() override { fonts.useFile("Fixture", TARNIC_FIXTURE_FONT); }

  GlyphRender render(GlyphRequest r) { return renderGlyph(fonts, r, bitmap, production, flash); }
  std::vector<uint8_t> stored(uint64_t from, uint64_t count) {
    const auto b = flash.read(ByteOffset{from}, count);
    return {b.begin(), b.end()};
  }
  static GlyphRequest fixture(int dot, const char* text, bool proportional = false) {
    GlyphRequest r;
    r.face = "Fixture";
    r.dotSize = dot;
    r.height = 16;
    r.proportional = proportional;
    r.text = text;
    return r;
  }
  // The bands of rows that hold ink, top to bottom, within the sample window.
  int inkBands(const GlyphRender& g) const {
    int bands = 0;
    bool before = false;
    for (int y = 1; y <= g.height; ++y) {
      bool any = false;
      for (int x = 1; x <= g.width; ++x) any = any || bitmap.ink(x, y);
      bands += any && !before;
      before = any;
    }
    return bands;
  }

  FontLibrary fonts;
  WorkBitmap bitmap;
  std::vector<int> mono;
  ProductionState production{true, ByteOffset{0}};
  FlashImage flash;
};

TEST_F(Rasterizer, PacksColumnsTopToBottomWithTheTopRowInBitZero) {
  // 12 dots: a window of 12 columns × 16 rows; ink in rows 13–16 is bits 4–7 of each
  // column's second byte.
  const GlyphRender g = render(fixture(12, "B"));
  EXPECT_EQ(g.width, 12);
  EXPECT_EQ(g.height, 16);
  std::vector<uint8_t> expected;
  for (int x = 0; x < 12; ++x) expected.insert(expected.end(), {0x00, 0xF0});
  EXPECT_EQ(stored(0, 24), expected);
  EXPECT_EQ(production.writeCursor.value, 24u);

  // The frame stands around the window; the pixels of the frame are ink.
  EXPECT_TRUE(bitmap.ink(0, 0) && bitmap.ink(13, 17) && bitmap.ink(13, 5) && bitmap.ink(6, 17));
}

// A face file in a folder whose name the ANSI code page cannot hold (a Windows user's own
// fonts lie under the user's name) draws as the same file anywhere else.
TEST_F(Rasterizer, AFaceInAFolderWithAChineseNameDrawsAsAnywhere) {
  test::TempDir dir;
  const std::filesystem::path folder = dir.path() / std::filesystem::path(u8"用户的字体");
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(TARNIC_FIXTURE_FONT, folder / "fixture.bdf");
  fonts.useFile("Elsewhere", folder / "fixture.bdf");
  render(fixture(12, "B"));
  const std::vector<uint8_t> here = stored(0, 24);
  GlyphRequest elsewhere = fixture(12, "B");
  elsewhere.face = "Elsewhere";
  render(elsewhere);
  EXPECT_EQ(stored(24, 24), here);
}

TEST_F(Rasterizer, AGreyStrikeGivesTheSameBits) {
  fonts.useFile("Grey", TARNIC_FIXTURE_FONT_GREY);
  GlyphRequest r = fixture(12, "B");
  r.face = "Grey";
  render(r);
  std::vector<uint8_t> expected;
  for (int x = 0; x < 12; ++x) expected.insert(expected.end(), {0x00, 0xF0});
  EXPECT_EQ(stored(0, 24), expected);
}

TEST_F(Rasterizer, MonoAndGreyStrikesAgreeAtEveryShiftAndClip) {
  // The one-bit rows are read a byte at a time, skipping blank bytes; the grey ones a pixel
  // at a time. Shifted left past the bitmap's edge (a cut not on a byte boundary) or right
  // past its far edge, both must give the same bits.
  fonts.useFile("Grey", TARNIC_FIXTURE_FONT_GREY);
  for (int x : {-1, -3, -7, -8, -9, -11, 0, 2, 5, 85, 88, 91}) {
    for (const char* face : {"Fixture", "Grey"}) {
      GlyphRequest r = fixture(24, "B");
      r.face = face;
      r.x = x;
      drawGlyph(fonts, r, bitmap);
      std::vector<int> ink;
      for (int y = 0; y < WorkBitmap::kSize; ++y) {
        for (int col = 0; col < WorkBitmap::kSize; ++col) ink.push_back(bitmap.ink(col, y));
      }
      if (face == std::string("Fixture")) {
        mono = ink;
      } else {
        EXPECT_EQ(ink, mono) << "x " << x;
      }
    }
  }
}

TEST_F(Rasterizer, WhatCannotBeDrawnIsRefusedOrLeftBlank) {
  struct Case {
    const char* what;
    int dot, height, width, x;
  } refused[] = {
      {"dot size 0", 0, 16, 0, 0},
      {"dot size -1", -1, 16, 0, 0},
      {"dot size 100000", 100000, 16, 0, 0},
      {"height 2e9", 24, 2000000000, 0, 0},
      {"height INT_MIN", 24, INT32_MIN, 0, 0},
      {"width 100000", 24, 24, 100000, 0},
      {"offset INT_MAX", 24, 24, 0, INT32_MAX},
  };
  for (const Case& c : refused) {
    GlyphRequest r = fixture(16, "B");
    r.dotSize = c.dot;
    r.height = c.height;
    r.width = c.width;
    r.x = c.x;
    r.proportional = c.width != 0;
    EXPECT_THROW(render(r), InputError) << c.what;
  }
  EXPECT_EQ(previewPitch(-1), 0);

  // Bytes that code page 936 does not define draw nothing.
  GlyphRequest undefined;
  undefined.text = "\xD7\xFA";
  const GlyphRender g = render(undefined);
  for (int y = 1; y <= g.height; ++y) {
    for (int x = 1; x <= g.width; ++x) ASSERT_FALSE(bitmap.ink(x, y)) << x << "," << y;
  }
  EXPECT_EQ(g.cellHeight, 24);  // the font still has its cell
}

TEST_F(Rasterizer, OffsetsMoveTheCharacterAndInkOutsideTheWindowIsLost) {
  render(fixture(16, "L"));
  EXPECT_EQ(stored(0, 2), (std::vector<uint8_t>{0xFF, 0xFF}));
  production.writeCursor = ByteOffset{0};
  GlyphRequest left = fixture(16, "L");
  left.x = -1;  // the line moves into the frame's column
  render(left);
  EXPECT_EQ(stored(0, 32), std::vector<uint8_t>(32, 0x00));
  production.writeCursor = ByteOffset{0};
  GlyphRequest down = fixture(16, "L");
  down.y = 3;  // three rows lower: the bottom three rows fall out
  render(down);
  EXPECT_EQ(stored(0, 2), (std::vector<uint8_t>{0xF8, 0xFF}));
}

TEST_F(Rasterizer, WidthsOfSpacesEmptyTextAndProportionalCharacters) {
  struct Case {
    const char* what;
    int dot;
    const char* text;
    bool proportional;
    int width;
    uint64_t bytes;
    SpaceRule spaces = SpaceRule::HalfWidthAndAdded;
  } cases[] = {
      {"a space at 24 dots", 24, " ", false, 12, 36},
      {"a space as any character: D columns", 24, " ", false, 24, 72, SpaceRule::AsAnyCharacter},
      {"a proportional space at 24 dots", 24, " ", true, 12, 36},
      {"a space at 12 dots", 12, " ", false, 8, 16},
      {"empty text, fixed width: D columns of paper", 24, "", false, 24, 72},
      {"empty text, proportional: nothing", 24, "", true, 0, 0},
      {"proportional W: its advance", 16, "W", true, 14, 28},
  };
  for (const Case& c : cases) {
    flash.erase();
    production.writeCursor = ByteOffset{0};
    GlyphRequest request = fixture(c.dot, c.text, c.proportional);
    request.spaces = c.spaces;
    const GlyphRender g = render(request);
    EXPECT_EQ(g.width, c.width) << c.what;
    EXPECT_EQ(production.writeCursor.value, c.bytes) << c.what;
    if (c.bytes > 0 && std::string(c.text) != "W") {
      EXPECT_EQ(stored(0, c.bytes), std::vector<uint8_t>(c.bytes, 0)) << c.what;
    }
  }
}

TEST_F(Rasterizer, StoresOnlyInProductionAndNeverPastTheImage) {
  production.on = false;
  render(fixture(24, "B"));
  EXPECT_EQ(production.writeCursor.value, 72u);  // the cursor still goes on
  EXPECT_EQ(flash.at(ByteOffset{2}), 0xFF);

  production = {true, ByteOffset{0x800000}};
  render(fixture(24, "B"));  // brought back to 8 MiB − 100 first
  EXPECT_EQ(production.writeCursor.value, 0x7FFF9Cu + 72);
  EXPECT_EQ(flash.at(ByteOffset{0x7FFF9C}), 0x00);
  EXPECT_EQ(flash.at(ByteOffset{0x7FFF9C + 72}), 0xFF);

  production = {true, ByteOffset{0x7FFF9C}};
  EXPECT_NO_THROW(render(fixture(64, "L")));  // 512 bytes: the last 100 of the image, and no more
  EXPECT_EQ(flash.at(ByteOffset{0x7FFFFF}), 0x00);
  EXPECT_EQ(production.writeCursor.value, 0x7FFF9Cu + 512);
}

TEST_F(Rasterizer, TheFilesOfAFaceAreItsOwnAndThoseOfTheFacesThatDrawWhatItLacks) {
  EXPECT_EQ(fonts.filesOf("Fixture", U"BL"), std::vector<std::string>{TARNIC_FIXTURE_FONT});
  // The fixture has no Chinese: another face draws 中, and its file comes second, once.
  const std::vector<std::string> files = fonts.filesOf("Fixture", U"中B文L中");
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0], TARNIC_FIXTURE_FONT);
  FT_Face chinese = fonts.faceFor("Fixture", U'中');
  FT_Library library;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face fallback = nullptr;
  ASSERT_EQ(FT_New_Face(library, files[1].c_str(), chinese->face_index, &fallback), 0) << files[1];
  EXPECT_EQ(FontLibrary::familyOf(fallback), FontLibrary::familyOf(chinese));
  EXPECT_NE(FT_Get_Char_Index(fallback, U'中'), 0u);
  FT_Done_Face(fallback);
  FT_Done_FreeType(library);
}

TEST_F(Rasterizer, CellHeightIsTheRequestedHeightOnTheChineseFaces) {
  for (const char* face : {"宋体", "黑体"}) {
    for (int h : {12, 16, 24, 32, 48, 64}) {
      GlyphRequest r;
      r.face = face;
      r.dotSize = h < 16 ? 12 : h;
      r.height = h;
      r.text = utf8ToCp936("薄");
      const GlyphRender g = render(r);
      EXPECT_EQ(g.cellHeight, h) << face << " " << h;
      // The em that the cell height gives: h × unitsPerEm / (usWinAscent + usWinDescent).
      FT_Face f = fonts.faceFor(face, U'薄');
      const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
      ASSERT_TRUE(os2);
      const double em = double(h) * f->units_per_EM / (os2->usWinAscent + os2->usWinDescent);
      EXPECT_NEAR(f->size->metrics.y_ppem, em, 1.0) << face << " " << h;
      EXPECT_LT(em, h) << face;  // the cell holds the internal leading too
    }
    // A negative height is the em itself.
    GlyphRequest emHeight;
    emHeight.face = face;
    emHeight.height = -24;
    emHeight.text = utf8ToCp936("薄");
    EXPECT_GT(render(emHeight).cellHeight, 24) << face;
    EXPECT_EQ(fonts.faceFor(face, U'薄')->size->metrics.y_ppem, 24) << face;
  }
  // The Chinese faces have Latin letters of one width; a proportional face tells W from i.
  {
    GlyphRequest w;
    w.face = "DejaVu Sans";
    w.dotSize = 24;
    w.height = 24;
    w.width = 12;
    w.proportional = true;
    w.text = "W";
    const int wide = render(w).width;
    w.text = "i";
    EXPECT_GT(wide, render(w).width);
    EXPECT_EQ(production.writeCursor.value % 3, 0u);  // its advance × 3 bytes
  }
}

TEST_F(Rasterizer, HorizontalStrokesSurviveAtEveryDotSize) {
  for (const char* face : {"宋体", "黑体"}) {
    for (int dot : {12, 16, 24, 32, 48, 64}) {
      GlyphRequest r;
      r.face = face;
      r.dotSize = dot;
      r.height = dot;
      r.text = utf8ToCp936("一");
      EXPECT_EQ(inkBands(render(r)), 1) << face << " 一 " << dot;
      r.text = utf8ToCp936("三");
      EXPECT_EQ(inkBands(render(r)), 3) << face << " 三 " << dot;
    }
  }
  // 薄 at 24 dots in the Hei face: its horizontal strokes, as long runs of ink.
  GlyphRequest r;
  r.face = "黑体";
  r.text = utf8ToCp936("薄");
  const GlyphRender g = render(r);
  int strokeRows = 0;
  for (int y = 1; y <= g.height; ++y) {
    int run = 0, longest = 0;
    for (int x = 1; x <= g.width; ++x) longest = std::max(longest, run = bitmap.ink(x, y) ? run + 1 : 0);
    strokeRows += longest >= 7;
  }
  EXPECT_GE(strokeRows, 6);
}

TEST(GlyphPreview, PitchFollowsTheHeight) {
  const std::pair<int, int> cases[] = {{16, 25}, {24, 16}, {32, 12}, {48, 8}, {64, 5}};
  for (auto [height, pitch] : cases) EXPECT_EQ(previewPitch(height), pitch) << height;

  WorkBitmap bitmap;
  bitmap.set(0, 0, true);
  const auto image = glyphPreview(bitmap, 64, 64);
  EXPECT_EQ(image[0], 0xFF000000u);                    // the grid is black
  EXPECT_EQ(image[size_t(1 * 449 + 1)], 0xFF000000u);  // the frame pixel: a black square
  EXPECT_EQ(image[size_t(1 * 449 + 6)], 0xFFCCCCCCu);  // paper: grey, 3 × 3 squares at pitch 5
  EXPECT_EQ(image[size_t(1 * 449 + 9)], 0xFF000000u);  // the gap between squares
}

}  // namespace
}  // namespace tarnic
