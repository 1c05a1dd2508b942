#include "fonts/glyph_rasterizer.h"

#include "fonts/glyph_limits.h"

#include <cmath>

#include "text/cp936.h"
#include "text/errors.h"
#include "text/translation.h"

namespace tarnic {
namespace {

// The last place at which a glyph of up to 100 bytes still fits the image.
constexpr uint64_t kLastCursor = kFlashBytes - 100;

// Whether pixel `col` of a rendered row is ink, whatever depth the renderer gave: the mono
// target gives one bit, but an embedded strike may come in 2, 4 or 8 bits of grey.
bool inkAt(const FT_Bitmap& bm, const uint8_t* line, int col) {
  switch (bm.pixel_mode) {
    case FT_PIXEL_MODE_MONO:
      return (line[col >> 3] & (0x80 >> (col & 7))) != 0;
    case FT_PIXEL_MODE_GRAY2:
      return ((line[col >> 2] >> (6 - 2 * (col & 3))) & 3) >= 2;
    case FT_PIXEL_MODE_GRAY4:
      return ((line[col >> 1] >> (4 - 4 * (col & 1))) & 15) >= 8;
    case FT_PIXEL_MODE_GRAY:
      return line[col] >= 128;
    default:
      return false;
  }
}

// Without the font's own hinting: with it, the monochrome rasterizer drops whole
// horizontal strokes of some CJK faces.
constexpr FT_Int32 kLoadFlags = FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_NO_HINTING;

}  // namespace

// Sizes a hand-edited slot file may hold, which no 100-pixel work bitmap can frame or no
// font can be drawn at: refused with a message rather than a freeze or a crash.
void checkRequest(const GlyphRequest& r) {
  auto within = [](int v, int most) { return v >= -most && v <= most; };
  if (r.dotSize < 1 || r.dotSize > WorkBitmap::kSize - 2) {
    throw InputError(withArgs(translate("fonts", "点阵大小%1超出工作位图（1至98）"), {std::to_string(r.dotSize)}));
  }
  if (!within(r.height, kLargestFontPixels) || !within(r.width, kLargestFontPixels)) {
    throw InputError(translate("fonts", "字体的高与宽必须在-1000与1000像素之间"));
  }
  if (!within(r.x, kLargestOffset) || !within(r.y, kLargestOffset)) {
    throw InputError(translate("fonts", "偏差必须在-10000与10000像素之间"));
  }
}

GlyphRender drawGlyph(FontLibrary& fonts, const GlyphRequest& request, WorkBitmap& bitmap) {
  checkRequest(request);

  GlyphRender r;
  r.width = request.dotSize;
  r.height = request.dotSize == 12 ? 16 : request.dotSize;

  // Paper inside the frame; row 0 and column 0 keep what they had until the frame is drawn.
  bitmap.clearInside();

  const std::u32string text = utf8ToCodePoints(cp936ToUtf8(request.text));
  const int left = request.x + 1, top = request.y + 1;
  const int width = request.proportional ? request.width : 0;
  // Each character is rendered once and kept until the cell behind the text, measured by
  // them, has been painted paper, as the platform draws text.
  struct Rendered {
    int left, top;  // the bitmap's place relative to the pen and the cell's top
    int pen;
    FT_Bitmap bitmap;
    std::vector<uint8_t> pixels;
  };
  std::vector<Rendered> glyphs;
  glyphs.reserve(text.size());
  for (char32_t c : text) {
    // A byte sequence that code page 936 does not define is drawn as nothing at all.
    if (c == U'\uFFFD') continue;
    FT_Face face = fonts.faceFor(request.face, c);
    if (!r.face) r.face = face;
    const FontLibrary::Cell cell = fonts.size(face, request.height, width);
    r.cellHeight = std::max(r.cellHeight, cell.cellHeight);
    if (FT_Load_Char(face, c, kLoadFlags) != 0) continue;
    const FT_GlyphSlot slot = face->glyph;
    Rendered g{slot->bitmap_left, cell.ascent - slot->bitmap_top, r.advance, slot->bitmap, {}};
    g.pixels.assign(slot->bitmap.buffer,
                    slot->bitmap.buffer + size_t(std::abs(slot->bitmap.pitch)) * slot->bitmap.rows);
    glyphs.push_back(std::move(g));
    r.advance += static_cast<int>((slot->advance.x + 32) >> 6);
  }
  if (r.cellHeight == 0) {
    // Nothing to draw, but the font still has its cell.
    r.cellHeight = fonts.size(fonts.faceFor(request.face, U' '), request.height, width).cellHeight;
  }
  for (int y = top; y < top + r.cellHeight; ++y) bitmap.fillRow(y, left, left + r.advance, false);
  for (const Rendered& g : glyphs) {
    const FT_Bitmap& bm = g.bitmap;
    const int pitch = std::abs(bm.pitch);
    const int x0 = left + g.pen + g.left, y0 = top + g.top;
    // The columns of the glyph that land inside the bitmap.
    const int firstCol = std::max(0, -x0), endCol = std::min<int>(int(bm.width), WorkBitmap::kSize - x0);
    for (unsigned row = 0; row < bm.rows; ++row) {
      const int y = y0 + int(row);
      if (y < 0 || y >= WorkBitmap::kSize) continue;
      const uint8_t* line = g.pixels.data() + size_t(row) * size_t(pitch);
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
        // The usual depth, read byte by byte: blank bytes of a row cost one test.
        for (int col = firstCol; col < endCol; ++col) {
          const uint8_t bits = line[col >> 3];
          if (bits == 0) {
            col |= 7;
            continue;
          }
          if (bits & (0x80 >> (col & 7))) bitmap.setInside(x0 + col, y);
        }
        continue;
      }
      for (int col = firstCol; col < endCol; ++col) {
        if (inkAt(bm, line, col)) bitmap.setInside(x0 + col, y);
      }
    }
    if (endCol > firstCol && bm.rows > 0) bitmap.noteInkUpTo(x0 + endCol - 1, y0 + int(bm.rows) - 1);
  }

  if (request.proportional && !request.fixedWindow) r.width = r.advance;
  if (request.text == " " && request.spaces == SpaceRule::HalfWidthAndAdded && !request.fixedWindow) {
    r.width = r.height / 2;
  }

  // The frame around the sample window.
  for (int y = 0; y <= r.height + 1; ++y) {
    bitmap.set(0, y, true);
    bitmap.set(r.width + 1, y, true);
  }
  for (int x = 0; x <= r.width + 1; ++x) {
    bitmap.set(x, 0, true);
    bitmap.set(x, r.height + 1, true);
  }

  return r;
}

void packGlyph(const WorkBitmap& bitmap, const GlyphRender& r, std::vector<uint8_t>& out) {
  // Eight rows make a byte, the top one in bit 0; rows left over (none at any dot size)
  // are dropped, and pixels outside the bitmap are paper.
  const int lastRowInside = std::min(r.height, WorkBitmap::kSize - 1);
  const size_t bands = size_t(std::max(r.height, 0) / 8);
  out.reserve(out.size() + size_t(std::max(r.width, 0)) * bands);
  for (int x = 1; x <= r.width; ++x) {
    const bool columnInside = x < WorkBitmap::kSize;
    for (int y = 1; y + 7 <= r.height; y += 8) {
      uint8_t byte = 0;
      if (columnInside && y + 7 <= lastRowInside) {
        for (int bit = 0; bit < 8; ++bit) byte |= uint8_t(bitmap.inkInside(x, y + bit) << bit);
      } else {
        for (int bit = 0; bit < 8; ++bit) {
          const int row = y + bit;
          if (columnInside && row <= lastRowInside && bitmap.inkInside(x, row)) byte |= uint8_t(1 << bit);
        }
      }
      out.push_back(byte);
    }
  }
}

GlyphRender renderGlyph(FontLibrary& fonts, const GlyphRequest& request, WorkBitmap& bitmap,
                        ProductionState& production, FlashImage& flash) {
  checkRequest(request);
  if (production.writeCursor.value >= kFlashBytes) production.writeCursor = ByteOffset{kLastCursor};
  const GlyphRender r = drawGlyph(fonts, request, bitmap);
  std::vector<uint8_t> bytes;
  packGlyph(bitmap, r, bytes);
  for (uint8_t byte : bytes) {
    if (production.on && production.writeCursor.value < kFlashBytes) flash.set(production.writeCursor, byte);
    ++production.writeCursor.value;
  }
  return r;
}

int previewPitch(int glyphHeight, int previewWidth) {
  return glyphHeight >= 0 ? previewWidth / (glyphHeight + 1) - 1 : 0;
}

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
