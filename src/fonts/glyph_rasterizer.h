#pragma once
// One character of an installed font, drawn into the 100 × 100 monochrome work bitmap at
// the place and size the font editor gives, sampled inside a window of the glyph's width
// and height and packed into the glyph encoding: columns left to right, H / 8 bytes a
// column top to bottom, bit 0 the top row of each byte, 1 = ink.

#include <array>
#include <string>

#include "fonts/font_library.h"
#include "workspace/flash_image.h"
#include "workspace/production_state.h"

namespace tarnic {

class WorkBitmap {
 public:
  static constexpr int kSize = 100;
  bool ink(int x, int y) const {  // a pixel outside the bitmap is paper
    return x >= 0 && y >= 0 && x < kSize && y < kSize && pixels_[size_t(y * kSize + x)];
  }
  void set(int x, int y, bool ink) {
    if (x >= 0 && y >= 0 && x < kSize && y < kSize) pixels_[size_t(y * kSize + x)] = ink;
  }

 private:
  std::array<bool, kSize * kSize> pixels_{};
};

struct GlyphRequest {
  std::string face = "宋体";  // UTF-8
  int dotSize = 24;
  int height = 24;  // > 0: the character cell height; < 0: the em height
  int width = 0;    // the average character width, proportional type only; 0: the face's own
  int x = 0;
  int y = 0;
  bool proportional = false;
  std::string text;  // code page 936
};

struct GlyphRender {
  int width = 0;       // W: the columns sampled
  int height = 0;      // H: the rows sampled
  int advance = 0;     // the text's measured advance width
  int cellHeight = 0;  // and cell height
};

// Draws, frames, samples and packs one render; the write cursor goes on by W × H / 8 and the
// bytes are stored there only in production mode, never past the end of the image.
GlyphRender renderGlyph(FontLibrary& fonts, const GlyphRequest& request, WorkBitmap& bitmap,
                        ProductionState& production, FlashImage& flash);

// What the large preview shows: every pixel of the framed window as a square of the cell
// pitch, ink and frame black, paper light grey, on black. ARGB, row after row.
inline constexpr int kPreviewWidth = 449;
inline constexpr int kPreviewHeight = 411;
int previewPitch(int glyphHeight, int previewWidth = kPreviewWidth);
std::vector<uint32_t> glyphPreview(const WorkBitmap& bitmap, int glyphWidth, int glyphHeight,
                                   int previewWidth = kPreviewWidth, int previewHeight = kPreviewHeight);

}  // namespace tarnic
