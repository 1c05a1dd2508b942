#pragma once
// Tgd: the simulated screen of the module. It draws GPU commands as the module would: the
// primitives in colours of a 64-entry palette, and text and pictures from the fonts and
// pictures that stand in the flash image. The screen is an image held here, so it survives
// whatever the front end does with its window; nothing is ever written outside it, and
// nothing is read outside the flash image.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// A background picture that BPIC defined for overlay text: where it stands and which
// picture it is. Picture 0 is none: overlay text on an undefined slot is opaque.
struct BackgroundSlot {
  int64_t x = 0, y = 0;
  int64_t picture = 0;
  bool defined() const { return picture != 0; }
};

// Where the glyph of a character comes from, as the screen reads the flash.
enum class GlyphSource {
  SmallFont,  // the module's own 5 × 7 font: single-byte characters at 12 dots
  Font12,     // the 12-dot double-byte font
  Font16,     // the 16-dot double-byte font (GB2312 or GBK)
  Ascii16,    // the 8 × 16 single-byte font
  FullFont,   // a full font of the text's size that the allocation holds
  Extracted,  // an entry of the extracted fonts' index of the text's size
  Fallback16  // none of the text's size: the 16-dot glyph stands in
};

// One character of a text as the screen draws it.
struct GlyphUse {
  int size = 0;   // the text's dot size
  int lead = 0;   // 0 for a single-byte character
  int trail = 0;  // the character's (last) byte
  GlyphSource source = GlyphSource::SmallFont;
  bool blank = false;    // no glyph there: a code outside its font, or erased bytes
  int64_t x = 0, y = 0;  // where the character stands
  int64_t columns = 0;   // how wide it is drawn
};

// A rectangle of screen pixels, right and bottom edges excluded.
struct PixelBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const PixelBox&) const = default;
};

// No command of the list: what the screen was cleared to, or drawn outside any list.
inline constexpr int32_t kNoDrawer = -1;

// The simulated screen's size unless one is chosen, as the designer starts.
inline constexpr int kDefaultScreenWidth = 320;
inline constexpr int kDefaultScreenHeight = 240;
// The same as the command lines write it: "320x240".
std::string defaultResolution();
// A screen size as "WIDTHxHEIGHT" (or "X"), each 1 … 4096; nothing for anything else.
std::optional<std::pair<int, int>> parseResolution(std::string_view text);

class Tgd {
 public:
  explicit Tgd(const FlashImage& flash, int width = kDefaultScreenWidth, int height = kDefaultScreenHeight);

  // The screen: ARGB pixels (0xFFRRGGBB), row after row; black when made.
  void setResolution(int width, int height);
  // Everything but the screen as when made: the palette, the background colour and slots,
  // the last character's width, and the font layout read again from the flash.
  void startAfresh();
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint32_t>& screen() const { return screen_; }
  uint32_t pixel(int x, int y) const { return screen_[size_t(y) * size_t(width_) + size_t(x)]; }

  // With ink off, nothing is written to the screen, but every command is read and every
  // glyph is looked up as when drawing: what a page would show can be learnt quickly.
  void setInk(bool on) { ink_ = on; }
  // Called for each character of a text, as it is drawn.
  void setGlyphObserver(std::function<void(const GlyphUse&)> observer) { glyphObserver_ = std::move(observer); }

  // Which command of a list draws now (its index, or kNoDrawer): every pixel it sets is
  // marked as its own, and the box of all it set grows. A clear of the screen leaves no
  // pixel anyone's: the page starts anew there.
  void setDrawer(int32_t entry) { drawer_ = entry; }
  // Forgets every command's box and pixels, as a list starts to draw: what an earlier
  // drawing left on the screen is no one's.
  void forgetDrawers() {
    drawnBoxes_.clear();
    std::fill(owners_.begin(), owners_.end(), kNoDrawer);
  }
  // The command that set the pixel last since the screen was cleared, or kNoDrawer.
  int32_t drawerAt(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ ? owners_[size_t(y) * size_t(width_) + size_t(x)] : kNoDrawer;
  }
  // Every pixel that `entry` set while the list was drawn (also those drawn over later).
  PixelBox drawnBox(int32_t entry) const {
    return entry >= 0 && size_t(entry) < drawnBoxes_.size() ? drawnBoxes_[size_t(entry)] : PixelBox{};
  }
  // Called with the number of each picture that a command names but the flash lacks.
  void setMissingPictureObserver(std::function<void(int64_t picture)> observer) {
    missingPictureObserver_ = std::move(observer);
  }

  // RGB565 to a screen colour: the GPU bits at the top of each component.
  static uint32_t gpuToColor(uint32_t value);
  // The GPU colour of a screen colour, exact for every colour the screen shows.
  static uint16_t colorToGpu(uint32_t colour) {
    return uint16_t(((colour >> 19) & 0x1F) << 11 | ((colour >> 10) & 0x3F) << 5 | ((colour >> 3) & 0x1F));
  }

  // Where the double-byte fonts of each size lie, from the ConfigRecord.
  void readFontConfig();
  const FontLayout& fontConfig() const { return fonts_; }
  // Colour numbers count modulo 64: the palette has 64 entries.
  void setPaletteEntry(int64_t number, uint32_t gpuColour) { palette_[size_t(number & 63)] = gpuToColor(gpuColour); }
  uint32_t paletteColour(int64_t number) const { return palette_[size_t(number & 63)]; }

  // The colour of the clear dots of text, until it is set again.
  void setBackgroundColour(int64_t colour) { backgroundColour_ = colour; }
  int64_t backgroundColour() const { return backgroundColour_; }
  // The width of the single-byte character whose glyph was loaded last: text that follows
  // moves on by it.
  int64_t lastCharacterWidth() const { return characterWidth; }

  // The drawing operations. Coordinates are in pixels, colours are palette numbers; what
  // falls off the screen is not drawn.
  void clearScreen(int64_t colour);
  void drawPoint(int64_t x, int64_t y, int64_t colour);
  void drawLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t colour);
  void drawBox(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t colour);
  void fillBox(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t colour);
  void drawCircle(int64_t cx, int64_t cy, int64_t r, int64_t colour);
  void fillCircle(int64_t cx, int64_t cy, int64_t r, int64_t colour);

  // `text` in code page 936 from (x, y) on one line; a character is cut at `rightLimit`,
  // and the text stops past it (0: no limit).
  void drawText(int size, int64_t x, int64_t y, std::string_view text, int64_t colour, int64_t rightLimit = 0);
  // `text` from (x, y) in lines of `gap` pixels between them, wrapped before `right`.
  void drawParagraph(int size, int64_t x, int64_t y, int64_t right, int64_t gap, std::string_view text, int64_t colour);
  // As drawText, but where a character lies inside the picture of background slot `slot`
  // (short of its last column), its clear dots show that picture, not the background colour.
  void drawOverlayText(int size, int64_t slot, int64_t x, int64_t y, std::string_view text, int64_t colour,
                       int64_t rightLimit = 0);
  void drawPicture(int64_t x, int64_t y, int64_t n);
  void drawIcon(int64_t x, int64_t y, int64_t n, int64_t columns, int64_t rows, int64_t number);
  // Defines background slot `slot` as picture `n` at (x, y) and draws the picture.
  void recordBackground(int64_t slot, int64_t x, int64_t y, int64_t n);
  // Slot numbers count modulo 8: a page has eight background slots.
  const BackgroundSlot& backgroundSlot(int64_t slot) const { return backgroundSlots_[size_t(slot & 7)]; }

  // The glyph of a character (lead 0 for a single-byte one) into the glyph buffer: its
  // address, or 0 when a glyph index table does not hold it.
  int64_t loadGlyph(int size, int lead, int trail);
  int64_t findGlyph(int table, int lead, int trail) const;
  void drawSmallChar(int64_t x, int64_t y, int64_t colour, int code);

 private:
  // Where the next character of a text goes and how it is drawn, from the text
  // operation's arguments; it moves on as the characters are drawn.
  struct Pen {
    int64_t x = 0, y = 0;
    int64_t colour = 0;
    int64_t rightLimit = 0;  // 0: none
  };
  void drawGlyph(const Pen& pen, int size, int lead, int trail);
  // Loads the glyph of the text's size, or the 16-dot one in its place; the size loaded.
  int loadShownGlyph(int size, int lead, int trail);
  void observe(const Pen& pen, int size, int lead, int trail, int64_t columns) const;
  void observeSmallChar(const Pen& pen, int code);
  bool erased() const;  // the glyph buffer holds erased bytes only
  void drawOverlayGlyph(const Pen& pen, const BackgroundSlot& slot, int size, int lead, int trail);
  void setPixel(int64_t x, int64_t y, uint32_t colour) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
      const size_t at = size_t(y) * size_t(width_) + size_t(x);
      screen_[at] = colour;
      owners_[at] = drawer_;
      if (drawer_ >= 0) growDrawnBox(PixelBox{int(x), int(y), int(x) + 1, int(y) + 1});
    }
  }
  void growDrawnBox(const PixelBox& box);
  // A picture that is not there (an erased entry): said to the observer.
  bool pictureMissing(int64_t n, bool drawable) const {
    if (!drawable && missingPictureObserver_) missingPictureObserver_(n);
    return !drawable;
  }
  void lineTo(int64_t& fromX, int64_t& fromY, int64_t toX, int64_t toY, uint32_t colour);
  void loadBytes(ByteOffset address, size_t count);
  void blankGlyph(size_t count) { glyph_.assign(count, 0); }
  int glyphColumns(int size, int lead);
  void drawGlyphColumns(const Pen& pen, int size, int64_t columns);

  const FlashImage& flash_;
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> screen_;
  std::vector<int32_t> owners_;  // for each pixel, the command that set it last
  int32_t drawer_ = kNoDrawer;
  std::vector<PixelBox> drawnBoxes_;
  std::function<void(int64_t)> missingPictureObserver_;
  std::array<uint32_t, 64> palette_{};
  FontLayout fonts_;
  std::vector<uint8_t> glyph_;
  int64_t backgroundColour_ = 0;
  // Set by loadGlyph as it loads a single-byte glyph; it outlives the text that set it.
  int64_t characterWidth = 0;
  std::array<BackgroundSlot, 8> backgroundSlots_{};
  bool ink_ = true;
  std::function<void(const GlyphUse&)> glyphObserver_;
  // Where the glyph loaded last came from, and whether it holds none.
  GlyphSource glyphSource_ = GlyphSource::SmallFont;
  bool glyphBlank_ = false;
};

}  // namespace tarnic
