#pragma once
// The least a font job must do for each character, as the baseline of the font benchmarks:
// load and render the glyph with FreeType and sample it into the glyph encoding's columns.

#include <string>
#include <vector>

#include "fonts/font_library.h"

namespace tarnic::bench {

class BareFreeType {
 public:
  BareFreeType(FontLibrary& fonts, const char* face, char32_t sample, int dot)
      : face_(fonts.faceFor(face, sample)),
        ascent_(fonts.size(face_, dot, 0).ascent),
        dot_(dot),
        rows_(dot == 12 ? 16 : dot),
        out_(size_t(dot) * size_t(rows_) / 8) {}

  const std::vector<uint8_t>& render(char32_t c) {
    FT_Load_Char(face_, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_NO_HINTING);
    const FT_GlyphSlot g = face_->glyph;
    const FT_Bitmap& bm = g->bitmap;
    std::fill(out_.begin(), out_.end(), 0);
    for (int x = 0; x < dot_; ++x) {
      for (int y = 0; y < rows_; ++y) {
        const int bx = x - g->bitmap_left, by = y - (ascent_ - g->bitmap_top);
        if (bx < 0 || by < 0 || bx >= int(bm.width) || by >= int(bm.rows)) continue;
        if (bm.buffer[by * bm.pitch + bx / 8] & (0x80 >> (bx % 8)))
          out_[size_t(x * rows_ / 8 + y / 8)] |= uint8_t(1 << (y % 8));
      }
    }
    return out_;
  }

 private:
  FT_Face face_;
  int ascent_;
  int dot_, rows_;
  std::vector<uint8_t> out_;
};

}  // namespace tarnic::bench
