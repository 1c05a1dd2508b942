/*
 * Draws the 8×16 ASCII font through a FreeType library of its own, and fills a flash image with it
 * after two full font jobs. Those jobs share one bitmap and one production state, so each runs to
 * its end before the next is built.
 */
#include "fonts/factory_fonts.h"

#include "fonts/face_file.h"
#include "text/utf8_path.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "fonts/full_font_job.h"
#include "text/errors.h"
#include "text/translation.h"

namespace tarnic {
namespace {

constexpr int kCellWidth = 8, kCellHeight = 16, kBaseline = 12, kPixelSize = 13;

// Only sets bits, so the caller passes a zeroed 16-byte cell. Pixel x = 3, y = 10 becomes bit 2 of
// byte 7; ink outside the cell is cut off, as it would land in another column or past the array.
void drawGlyph(FT_Face face, unsigned long codepoint, uint8_t* glyph) {
  if (codepoint == 0) return;
  if (FT_Load_Char(face, codepoint, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) return;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  for (unsigned row = 0; row < bm.rows; ++row) {
    for (unsigned col = 0; col < bm.width; ++col) {
      if (!(bm.buffer[row * unsigned(bm.pitch) + col / 8] & (0x80 >> (col % 8)))) continue;
      const int x = slot->bitmap_left + int(col);
      // bitmap_top counts upwards from the baseline, rows count downwards: a top of 9 puts the
      // first row at y = 3.
      const int y = kBaseline - slot->bitmap_top + int(row);
      if (x < 0 || x >= kCellWidth || y < 0 || y >= kCellHeight) continue;
      glyph[x * 2 + y / 8] |= uint8_t(1 << (y % 8));
    }
  }
}

}  // namespace

std::array<uint8_t, kAsciiAreaBytes> drawAscii16(const std::filesystem::path& fontFile) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library)) throw Error("FreeType cannot be initialised");
  FT_Face face = nullptr;
  if (openFaceFile(library, utf8Of(fontFile), 0, &face)) {
    FT_Done_FreeType(library);
    throw FileError(withArgs(translate("fonts", "%1：无法作为字体打开"), {fontFile.string()}));
  }
  FT_Set_Pixel_Sizes(face, 0, kPixelSize);
  std::array<uint8_t, kAsciiAreaBytes> font{};
  for (uint64_t at = 0; at < font.size(); at += kAsciiGlyphBytes) {
    const int code = kAsciiFirstCode + int(at / kAsciiGlyphBytes);
    const unsigned long codepoint = code == 0x80 ? 0x20AC : (code < 0x7F ? unsigned(code) : 0);
    std::array<uint8_t, kAsciiGlyphBytes> glyph{};
    drawGlyph(face, codepoint, glyph.data());
    // The area ends in mid-glyph: at offset 1552 just 8 of the 16 bytes are copied.
    std::copy_n(glyph.begin(), std::min<uint64_t>(glyph.size(), font.size() - at), font.begin() + long(at));
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return font;
}

void writeFactoryFonts(FlashImage& flash, FontLibrary& fonts) {
  MemoryMap map;
  WorkBitmap bitmap;
  ProductionState production;
  FontJobState state;
  for (const FullFontSet* set : {findFullFontSet("gb2312-12"), findFullFontSet("gb2312-16")}) {
    GlyphRequest looks;
    looks.face = kFactoryFace;
    looks.height = set->dotSize;
    FullFontJob job({fonts, bitmap, production, flash, state}, *set, fullFontRegion(*set, map, flash), looks);
    job.run();
  }
  const std::vector<std::string> ascii = fonts.filesOf(kFactoryAsciiFace);
  // Checked after both jobs have run, so a throw here does not undo what they wrote.
  if (ascii.empty()) throw Error(withArgs(translate("fonts", "没有为“%1”安装的字体"), {kFactoryAsciiFace}));
  flash.write(kAsciiAreaStart, drawAscii16(ascii.front()));
}

}  // namespace tarnic
