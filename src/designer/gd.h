#pragma once
// Tgd: the simulated screen of the module. It draws GPU commands as the module would: the
// primitives in colours of a 64-entry palette, and text and pictures from the fonts and
// pictures that stand in the flash image. The screen is an image held here, so it survives
// whatever the front end does with its window; nothing is ever written outside it, and
// nothing is read outside the flash image.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "designer/hashtable.h"
#include "flash/config_record.h"
#include "flash/flash_image.h"
#include "flash/picture_entry.h"
#include "text/errors.h"

namespace tarnic {

// A drawing command that cannot be carried out; the list being drawn stops at it.
class DrawError : public InputError {
 public:
  using InputError::InputError;
};

// A screen size as "WIDTHxHEIGHT" (or "X"), each 1 … 4096; nothing for anything else.
std::optional<std::pair<int, int>> parseResolution(std::string_view text);

class Tgd {
 public:
  explicit Tgd(const FlashImage& flash, int width = 320, int height = 240);

  // The screen: ARGB pixels (0xFFRRGGBB), row after row; black when made.
  void setResolution(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint32_t>& screen() const { return screen_; }
  uint32_t pixel(int x, int y) const { return screen_[size_t(y) * size_t(width_) + size_t(x)]; }

  // RGB565 to a screen colour: the GPU bits at the top of each component.
  static uint32_t gpuToColor(uint32_t value);

  // Where the double-byte fonts of each size lie, from the ConfigRecord.
  void readFontConfig();
  const FontLayout& fontConfig() const { return fonts_; }
  // Colour numbers count modulo 64: the palette has 64 entries.
  void setPaletteEntry(int64_t number, uint32_t gpuColour) { palette_[size_t(number & 63)] = gpuToColor(gpuColour); }
  uint32_t paletteColour(int64_t number) const { return palette_[size_t(number & 63)]; }

  // What the executor sets before it calls a drawing operation.
  int64_t x = 0, y = 0, x2 = 0, y2 = 0;
  int64_t colourNumber = 0;
  int64_t backgroundColour = 0;  // of the clear dots of text
  int64_t rightLimit = 0;        // text is cut at this x; 0: no limit
  int64_t characterWidth = 0;    // of the single-byte character loaded last
  std::string text;              // code page 936
  THashTable backgroundSlots;    // BPn_X, BPn_Y, BPn_PN for the slots BPIC defined

  void clearScreen(int64_t c);
  void drawPoint();
  void drawLine();
  void drawBox();
  void fillBox();
  void drawCircle(int64_t cx, int64_t cy, int64_t r, int64_t c);
  void fillCircle(int64_t cx, int64_t cy, int64_t r, int64_t c);

  void drawText(int size);
  void drawParagraph(int size, int64_t right, int64_t gap);
  void drawOverlayText(int size, int slot);
  void drawPicture(int64_t n);
  void drawIcon(int64_t x, int64_t y, int64_t n, int64_t columns, int64_t rows, int64_t number);
  void recordBackground(int slot, int64_t n);

  // The glyph of a character (lead 0 for a single-byte one) into the glyph buffer: its
  // address, or 0 when a glyph index table does not hold it.
  int64_t loadGlyph(int size, int lead, int trail);
  int64_t findGlyph(int table, int lead, int trail) const;
  void drawGlyph(int size, int lead, int trail);
  void drawOverlayGlyph(int size, int slot, int lead, int trail);
  void drawSmallChar(int64_t x, int64_t y, int64_t c, int code);

 private:
  int64_t slotValue(const std::string& key) const;
  void setPixel(int64_t x, int64_t y, uint32_t colour) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) screen_[size_t(y) * size_t(width_) + size_t(x)] = colour;
  }
  void lineTo(int64_t& fromX, int64_t& fromY, int64_t toX, int64_t toY, uint32_t colour);
  void loadBytes(ByteOffset address, size_t count);
  void blankGlyph(size_t count) { glyph_.assign(count, 0); }
  int glyphColumns(int size, int lead);
  void drawGlyphColumns(int size, int64_t columns);

  const FlashImage& flash_;
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> screen_;
  std::array<uint32_t, 64> palette_{};
  FontLayout fonts_;
  std::vector<uint8_t> glyph_;
};

}  // namespace tarnic
