#include "fonts/glyph_rasterizer.h"

#include FT_TRUETYPE_TABLES_H

#include <cmath>

#include "text/cp936.h"

namespace tarnic {
namespace {

// The last place at which a glyph of up to 100 bytes still fits the image.
constexpr uint64_t kLastCursor = kFlashBytes - 100;

struct Scaled {
  int ascent = 0;      // cell top above the baseline
  int cellHeight = 0;  // ascent plus descent, internal leading included
};

// Sizes a face the way the platform does: a positive height is the cell height, the
// usWinAscent + usWinDescent of the OS/2 table; a negative one the em height; the width
// the average character width, xAvgCharWidth.
Scaled setSize(FT_Face face, int height, int width) {
  if (!FT_IS_SCALABLE(face)) {
    // A bitmap face: the strike nearest the height asked for.
    int best = 0;
    for (int i = 1; i < face->num_fixed_sizes; ++i) {
      if (std::abs(face->available_sizes[i].height - std::abs(height)) <
          std::abs(face->available_sizes[best].height - std::abs(height))) {
        best = i;
      }
    }
    if (face->num_fixed_sizes > 0) FT_Select_Size(face, best);
    const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    return {ascent, ascent - static_cast<int>(face->size->metrics.descender >> 6)};
  }
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  double ascent = face->ascender, descent = -face->descender;
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    ascent = os2->usWinAscent;
    descent = os2->usWinDescent;
  }
  const double units = face->units_per_EM;
  const double perUnitY = height > 0 ? height / (ascent + descent) : height < 0 ? -height / units : 16 / units;
  const double average = os2 && os2->version != 0xFFFF && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : units / 2;
  const double perUnitX = width != 0 ? std::abs(width) / average : perUnitY;
  FT_Set_Char_Size(face, static_cast<FT_F26Dot6>(std::lround(perUnitX * units * 64)),
                   static_cast<FT_F26Dot6>(std::lround(perUnitY * units * 64)), 72, 72);
  return {static_cast<int>(std::lround(ascent * perUnitY)),
          static_cast<int>(std::lround((ascent + descent) * perUnitY))};
}

// Without the font's own hinting: with it, the monochrome rasterizer drops whole
// horizontal strokes of some CJK faces.
constexpr FT_Int32 kLoadFlags = FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_NO_HINTING;

}  // namespace

GlyphRender renderGlyph(FontLibrary& fonts, const GlyphRequest& request, WorkBitmap& bitmap,
                        ProductionState& production, FlashImage& flash) {
  if (production.writeCursor.value >= kFlashBytes) production.writeCursor = ByteOffset{kLastCursor};

  GlyphRender r;
  r.width = request.dotSize;
  r.height = request.dotSize == 12 ? 16 : request.dotSize;

  // Paper inside the frame; row 0 and column 0 keep what they had until the frame is drawn.
  for (int y = 1; y < WorkBitmap::kSize; ++y) {
    for (int x = 1; x < WorkBitmap::kSize; ++x) bitmap.set(x, y, false);
  }

  const std::u32string text = utf8ToCodePoints(cp936ToUtf8(request.text));
  const int left = request.x + 1, top = request.y + 1;
  // Measure first: the cell behind the text is painted paper, as the platform draws text.
  struct Placed {
    FT_Face face;
    char32_t c;
  };
  std::vector<Placed> glyphs;
  Scaled cell;
  for (char32_t c : text) {
    FT_Face face = fonts.faceFor(request.face, c);
    cell = setSize(face, request.height, request.proportional ? request.width : 0);
    r.cellHeight = std::max(r.cellHeight, cell.cellHeight);
    if (FT_Load_Char(face, c, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
      r.advance += static_cast<int>((face->glyph->advance.x + 32) >> 6);
    }
    glyphs.push_back({face, c});
  }
  for (int y = top; y < top + r.cellHeight; ++y) {
    for (int x = left; x < left + r.advance; ++x) bitmap.set(x, y, false);
  }
  int pen = left;
  for (const Placed& g : glyphs) {
    const Scaled s = setSize(g.face, request.height, request.proportional ? request.width : 0);
    if (FT_Load_Char(g.face, g.c, kLoadFlags) != 0) continue;
    const FT_GlyphSlot slot = g.face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    const int baseline = top + s.ascent;
    for (unsigned row = 0; row < bm.rows; ++row) {
      for (unsigned col = 0; col < bm.width; ++col) {
        const bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO
                            ? (bm.buffer[row * bm.pitch + col / 8] & (0x80 >> (col % 8)))
                            : bm.buffer[row * bm.pitch + col] >= 128;
        if (on) bitmap.set(pen + slot->bitmap_left + int(col), baseline - slot->bitmap_top + int(row), true);
      }
    }
    pen += static_cast<int>((slot->advance.x + 32) >> 6);
  }

  if (request.proportional) r.width = r.advance;
  if (request.text == " ") r.width = r.height / 2;

  // The frame around the sample window.
  for (int y = 0; y <= r.height + 1; ++y) {
    bitmap.set(0, y, true);
    bitmap.set(r.width + 1, y, true);
  }
  for (int x = 0; x <= r.width + 1; ++x) {
    bitmap.set(x, 0, true);
    bitmap.set(x, r.height + 1, true);
  }

  for (int x = 1; x <= r.width; ++x) {
    uint8_t byte = 0;
    int bits = 0;
    for (int y = 1; y <= r.height; ++y) {
      byte = static_cast<uint8_t>(byte >> 1 | (bitmap.ink(x, y) ? 0x80 : 0));
      if (++bits < 8) continue;
      if (production.on && production.writeCursor.value < kFlashBytes) flash.set(production.writeCursor, byte);
      ++production.writeCursor.value;
      byte = 0;
      bits = 0;
    }
  }
  return r;
}

int previewPitch(int glyphHeight, int previewWidth) { return previewWidth / (glyphHeight + 1) - 1; }

std::vector<uint32_t> glyphPreview(const WorkBitmap& bitmap, int glyphWidth, int glyphHeight, int previewWidth,
                                   int previewHeight) {
  std::vector<uint32_t> image(size_t(previewWidth) * size_t(previewHeight), 0xFF000000);
  const int c = previewPitch(glyphHeight, previewWidth);
  for (int x = 0; x <= glyphWidth + 1; ++x) {
    for (int y = 0; y <= glyphHeight + 1; ++y) {
      const uint32_t colour = bitmap.ink(x, y) ? 0xFF000000 : 0xFFCCCCCC;
      for (int py = y * c + 1; py < y * c + c - 1 && py < previewHeight; ++py) {
        for (int px = x * c + 1; px < x * c + c - 1 && px < previewWidth; ++px) {
          if (px >= 0 && py >= 0) image[size_t(py) * size_t(previewWidth) + size_t(px)] = colour;
        }
      }
    }
  }
  return image;
}

}  // namespace tarnic
