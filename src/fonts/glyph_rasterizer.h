#pragma once
// One character of an installed font, drawn into the 100 × 100 monochrome work bitmap at
// the place and size the font editor gives, sampled inside a window of the glyph's width
// and height and packed into the glyph encoding: columns left to right, H / 8 bytes a
// column top to bottom, bit 0 the top row of each byte, 1 = ink.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "flash/flash_image.h"
#include "flash/production_state.h"
#include "fonts/font_library.h"

namespace tarnic {

class WorkBitmap {
 public:
  static constexpr int kSize = 100;
  bool ink(int x, int y) const {  // a pixel outside the bitmap is paper
    return x >= 0 && y >= 0 && x < kSize && y < kSize && pixels_[size_t(y * kSize + x)];
  }
  void set(int x, int y, bool ink) {
    if (x >= 0 && y >= 0 && x < kSize && y < kSize) {
      pixels_[size_t(y * kSize + x)] = ink;
      if (ink) grow(x, y);
    }
  }
  // Without a bounds check: for loops that have clipped to the bitmap already.
  bool inkInside(int x, int y) const { return pixels_[size_t(y * kSize + x)]; }
  // Also without noting the ink for the next clear: the caller notes its extent once.
  void setInside(int x, int y) { pixels_[size_t(y * kSize + x)] = true; }
  void noteInkUpTo(int x, int y) { grow(std::min(x, kSize - 1), std::min(y, kSize - 1)); }
  // Sets pixels x0 … x1 − 1 of row y, clipped to the bitmap.
  void fillRow(int y, int x0, int x1, bool ink) {
    if (y < 0 || y >= kSize) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, kSize);
    if (x0 >= x1) return;
    std::fill(pixels_.begin() + y * kSize + x0, pixels_.begin() + y * kSize + x1, ink);
    if (ink) grow(x1 - 1, y);
  }
  // Paper from (1, 1) to the far corner; row 0 and column 0 keep what they hold. Only the
  // part that ink has reached since the last clear needs it: a glyph is a small corner of
  // the bitmap, and the font jobs clear it thousands of times.
  void clearInside() {
    for (int y = 1; y < inkRows_; ++y) std::fill_n(pixels_.begin() + y * kSize + 1, inkColumns_ - 1, false);
    inkRows_ = inkColumns_ = 1;
  }

 private:
  void grow(int x, int y) {
    inkColumns_ = std::max(inkColumns_, x + 1);
    inkRows_ = std::max(inkRows_, y + 1);
  }

  std::array<bool, kSize * kSize> pixels_{};
  int inkColumns_ = 1;  // ink lies only left of this column and above this row
  int inkRows_ = 1;
};

// How a space is drawn: half the font's height wide (and added to every extracted slot), or
// as any other character of its type (the V3 firmware's fonts).
enum class SpaceRule { HalfWidthAndAdded, AsAnyCharacter };

// The face a font is drawn in unless told otherwise: the window's first choice, the CLI's
// --face and a new slot's, and the face of the fonts a module has from its maker.
inline constexpr const char* kDefaultFace = "宋体";

struct GlyphRequest {
  std::string face = kDefaultFace;  // UTF-8
  int dotSize = 24;
  int height = 24;  // > 0: the character cell height; < 0: the em height
  int width = 0;    // the average character width, proportional type only; 0: the face's own
  int x = 0;
  int y = 0;
  bool proportional = false;
  // A full font's glyphs all have the dot size's width, so that each has its fixed place,
  // whatever the type (which still decides whether the font width applies).
  bool fixedWindow = false;
  SpaceRule spaces = SpaceRule::HalfWidthAndAdded;
  std::string text;  // code page 936
};

struct GlyphRender {
  int width = 0;           // W: the columns sampled
  int height = 0;          // H: the rows sampled
  int advance = 0;         // the text's measured advance width
  int cellHeight = 0;      // and cell height
  FT_Face face = nullptr;  // the face of the first character drawn
};

// Draws, frames, samples and packs one render; the write cursor goes on by W × H / 8 and the
// bytes are stored there only in production mode, never past the end of the image.
GlyphRender renderGlyph(FontLibrary& fonts, const GlyphRequest& request, WorkBitmap& bitmap,
                        ProductionState& production, FlashImage& flash);

// The two halves of a render, for jobs that decide where the bytes go once they know how
// many there are. Throws InputError for sizes no work bitmap can frame.
GlyphRender drawGlyph(FontLibrary& fonts, const GlyphRequest& request, WorkBitmap& bitmap);
// The W × H / 8 bytes of the sample window, appended to `out`.
void packGlyph(const WorkBitmap& bitmap, const GlyphRender& render, std::vector<uint8_t>& out);

// What the large preview shows: every pixel of the framed window as a square of the cell
// pitch, ink and frame black, paper light grey, on black. ARGB, row after row.
inline constexpr int kPreviewWidth = 449;
inline constexpr int kPreviewHeight = 411;
int previewPitch(int glyphHeight, int previewWidth = kPreviewWidth);
std::vector<uint32_t> glyphPreview(const WorkBitmap& bitmap, int glyphWidth, int glyphHeight,
                                   int previewWidth = kPreviewWidth, int previewHeight = kPreviewHeight);

}  // namespace tarnic
