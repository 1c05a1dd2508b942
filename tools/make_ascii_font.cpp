// Makes the 8×16 ASCII font file (work/asc) from a monospaced outline font: the
// characters 0x20 … 0x80 and the first 8 bytes of 0x81, 16 bytes each in the glyph
// encoding (8 columns left to right, 2 bytes per column top to bottom, bit 0 the top row
// of each byte, 1 = ink). 0x7F and 0x81 stay blank; 0x80 is the euro sign, as code page
// 936 has it.
//
// usage: make-ascii-font FONT_FILE OUTPUT

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdio>
#include <fstream>

namespace {

constexpr int kWidth = 8, kHeight = 16, kBaseline = 12, kPixelSize = 13;
constexpr int kFirst = 0x20, kFileBytes = 1560;

using Glyph = std::array<uint8_t, kWidth * kHeight / 8>;

Glyph render(FT_Face face, unsigned long codepoint) {
  Glyph glyph{};
  if (codepoint == 0) return glyph;
  if (FT_Load_Char(face, codepoint, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) return glyph;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  for (unsigned row = 0; row < bm.rows; ++row) {
    for (unsigned col = 0; col < bm.width; ++col) {
      if (!(bm.buffer[row * bm.pitch + col / 8] & (0x80 >> (col % 8)))) continue;
      const int x = slot->bitmap_left + static_cast<int>(col);
      const int y = kBaseline - slot->bitmap_top + static_cast<int>(row);
      if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) continue;
      glyph[x * 2 + y / 8] |= static_cast<uint8_t>(1 << (y % 8));
    }
  }
  return glyph;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make-ascii-font FONT_FILE OUTPUT\n");
    return 2;
  }
  FT_Library library;
  FT_Face face;
  if (FT_Init_FreeType(&library) || FT_New_Face(library, argv[1], 0, &face)) {
    std::fprintf(stderr, "make-ascii-font: cannot open the font %s\n", argv[1]);
    return 1;
  }
  FT_Set_Pixel_Sizes(face, 0, kPixelSize);

  std::array<char, kFileBytes> file{};
  for (int c = kFirst; c * 16 - kFirst * 16 < kFileBytes; ++c) {
    const unsigned long codepoint = c == 0x80 ? 0x20AC : (c < 0x7F ? c : 0);
    const Glyph g = render(face, codepoint);
    for (size_t i = 0; i < g.size() && (c - kFirst) * 16 + i < file.size(); ++i) file[(c - kFirst) * 16 + i] = g[i];
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(file.data(), file.size());
  if (!out) {
    std::fprintf(stderr, "make-ascii-font: cannot write %s\n", argv[2]);
    return 1;
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return 0;
}
