// Text and pictures on the simulated screen, read from the fonts and pictures in the flash.

#include "designer/gd.h"
#include "designer/small_font.h"

#include <algorithm>

#include "flash/ascii_area.h"
#include "flash/font_index.h"
#include "flash/full_font.h"
#include "text/translation.h"

namespace tarnic {
namespace {

// Only the first 127 bytes of a text are drawn.
constexpr size_t kTextBytes = 127;

// A column's dots are packed into whole bytes: 12 rows need 2 bytes with 4 bits spare, 24 rows
// need 3 and 48 rows need 6.
int bytesPerColumn(int size) { return size == 12 ? 2 : size / 8; }
int rowsOf(int size) { return size == 12 ? 12 : size; }

enum class FirstZero { Ends, IsDrawn };

// Walks a text's characters as the module does: a byte of 0x80 or more leads a double-byte
// character (a lead at the very end takes 0 as its second byte), a 0x00 byte ends the text
// (a paragraph draws one at its very start), and nothing past the first 127 bytes is drawn.
// `draw(lead, code)` gets 0 as the lead of a single-byte character and returns false to stop.
template <typename Draw>
void walkText(std::string_view text, FirstZero firstZero, Draw draw) {
  for (size_t i = 0; i < text.size();) {
    const uint8_t b = uint8_t(text[i]);
    if (b == 0 && (i > 0 || firstZero == FirstZero::Ends)) break;
    const bool doubleByte = b >= 0x80;
    const uint8_t code = doubleByte ? (i + 1 < text.size() ? uint8_t(text[i + 1]) : 0) : b;
    i += doubleByte ? 2 : 1;
    // The limit is tested after the character is drawn, so a lead byte at index 126 still takes
    // the byte at index 127 as its second.
    if (!draw(doubleByte ? b : 0, code) || i >= kTextBytes) break;
  }
}

}  // namespace

// The layout is kept in fonts_, so a changed ConfigRecord shows only after this is called again,
// as startAfresh does.
void Tgd::readFontConfig() { fonts_ = moduleFontLayout(readConfigValues(flash_)); }

// The glyph buffer takes the bytes from `address`; a byte past the image's end is a clear dot.
void Tgd::loadBytes(ByteOffset address, size_t count) {
  glyph_.assign(count, 0);
  // The address is compared first because the subtraction is unsigned and would wrap for an
  // address past the end. With 10 bytes left and a count of 32, 10 are copied and the other 22
  // stay 0.
  const uint64_t inside = address.value < kFlashBytes ? std::min<uint64_t>(count, kFlashBytes - address.value) : 0;
  if (inside > 0) {
    const auto bytes = flash_.read(address, inside);
    std::copy(bytes.begin(), bytes.end(), glyph_.begin());
  }
}

int64_t Tgd::findGlyph(int table, int lead, int trail) const {
  const auto entry = findIndexEntry(flash_, table, lead, trail);
  return entry ? int64_t(entry->glyph().value) : 0;
}

// The glyph comes from the fixed 12-dot font, the 16-dot fonts, a full font of the size or the
// extracted index, tried in that order. A return of 0 leaves the buffer, the source and
// characterWidth as the previous glyph set them, so the caller has to load something else before
// drawing.
int64_t Tgd::loadGlyph(int size, int lead, int trail) {
  // A code outside its font's range is found, but blank; so is a glyph of erased bytes.
  auto fromLayout = [this](GlyphSource source, std::optional<ByteOffset> address, uint64_t count) -> int64_t {
    glyphSource_ = source;
    if (!address) {
      blankGlyph(count);
      glyphBlank_ = true;
      // Any value but 0 counts as found, so loadShownGlyph draws the blank cell at the text's own
      // size and does not turn to the 16-dot font.
      return 1;
    }
    loadBytes(*address, count);
    glyphBlank_ = erased();
    return int64_t(address->value);
  };
  if (size == 12 && lead != 0) {
    return fromLayout(GlyphSource::Font12, fullFontGlyph(fixed::kFont12Area.firstByte(), false, 12, lead, trail),
                      fullFontGlyphBytes(12));
  }
  if (size == 16) {
    if (lead != 0) {
      return fromLayout(GlyphSource::Font16, fullFontGlyph(fonts_.start16.firstByte(), fonts_.gbk16, 16, lead, trail),
                        fullFontGlyphBytes(16));
    }
    characterWidth = 8;
    return fromLayout(GlyphSource::Ascii16, asciiGlyph(trail), kAsciiGlyphBytes);
  }
  if (lead != 0) {
    const Page full = size == 24 ? fonts_.full24 : size == 32 ? fonts_.full32 : size == 48 ? fonts_.full48 : Page{0};
    const bool gbk = (size == 24 && fonts_.gbk24) || (size == 32 && fonts_.gbk32);
    // A start page of 0 means that the layout has no full font of this size; the character is then
    // looked up in the extracted index below.
    if (full.value != 0) {
      return fromLayout(GlyphSource::FullFont, fullFontGlyph(full.firstByte(), gbk, size, lead, trail),
                        fullFontGlyphBytes(size));
    }
  }
  const std::optional<int> table = indexTableOf(size);
  if (!table) return 0;
  const auto entry = findIndexEntry(flash_, *table, lead, trail);
  if (!entry) return 0;
  uint64_t bytes = fullFontGlyphBytes(size);
  if (lead == 0) {
    // For a single-byte entry `first` is the width in columns, and 0 stands for half the size. At
    // size 24, a width of 10 loads 10 × 3 = 30 bytes, and a width of 0 becomes 12 columns and 36
    // bytes.
    characterWidth = entry->first == 0 ? size / 2 : entry->first;
    bytes = uint64_t(characterWidth) * uint64_t(size / 8);
  }
  loadBytes(entry->glyph(), bytes);
  glyphSource_ = GlyphSource::Extracted;
  glyphBlank_ = erased();
  return int64_t(entry->glyph().value);
}

bool Tgd::erased() const {
  // all_of is true for an empty range, so an empty buffer has to be ruled out first or it would
  // count as erased.
  return !glyph_.empty() &&
         std::all_of(glyph_.begin(), glyph_.end(), [](uint8_t b) { return b == FlashImage::kErased; });
}

int Tgd::loadShownGlyph(int size, int lead, int trail) {
  if (loadGlyph(size, lead, trail) != 0) return size;
  loadGlyph(16, lead, trail);
  // Set after the load, because loadGlyph has just put its own 16-dot source there. The blank flag
  // stays as that load found it.
  glyphSource_ = GlyphSource::Fallback16;
  return 16;
}

// Source and blankness are those of the glyph loaded last, so this has to run after a character's
// load and before the next one.
void Tgd::observe(const Pen& pen, int size, int lead, int trail, int64_t columns) const {
  if (glyphObserver_) glyphObserver_({size, lead, trail, glyphSource_, glyphBlank_, pen.x, pen.y, columns});
}

// For a single-byte character this relies on characterWidth, so its glyph must be loaded first.
// The 255 limit applies to the columns drawn; the callers move the pen by characterWidth itself.
int Tgd::glyphColumns(int size, int lead) {
  if (lead != 0) return size;
  if (characterWidth == 0) characterWidth = size / 2;
  return int(std::min<int64_t>(characterWidth, 255));
}

// The loaded glyph at the pen: set bits in the colour, clear ones in the background colour.
void Tgd::drawGlyphColumns(const Pen& pen, int size, int64_t columns) {
  if (!ink_) return;
  const uint32_t ink = paletteColour(pen.colour), paper = paletteColour(backgroundColour_);
  const int perColumn = bytesPerColumn(size), rows = rowsOf(size);
  for (int64_t i = 0; i < columns; ++i) {
    for (int row = 0; row < rows; ++row) {
      // Glyphs are stored column by column, with the top dot in the lowest bit. At 16 dots, column
      // 3, row 10 is bit 2 of byte 3 × 2 + 1 = 7. A dot past the end of the buffer is drawn as
      // clear.
      const size_t at = size_t(i) * size_t(perColumn) + size_t(row / 8);
      const bool set = at < glyph_.size() && (glyph_[at] >> (row % 8) & 1);
      setPixel(pen.x + i, pen.y + row, set ? ink : paper);
    }
  }
}

void Tgd::drawGlyph(const Pen& pen, int size, int lead, int trail) {
  const int shown = loadShownGlyph(size, lead, trail);
  int64_t columns = glyphColumns(shown, lead);
  // With the pen at 100 and a limit of 110, a 16-column glyph is cut to 10 columns. If the pen is
  // already past the limit the count is negative and nothing is drawn.
  if (pen.rightLimit > 0 && pen.rightLimit < pen.x + columns) columns = pen.rightLimit - pen.x;
  // The observer gets the text's size even where a 16-dot glyph is shown; GlyphSource::Fallback16
  // tells the two apart.
  observe(pen, size, lead, trail, columns);
  drawGlyphColumns(pen, shown, columns);
}

// Small characters do not pass through loadGlyph, so their source and blankness are set here
// before the report. The width of 6 is five glyph columns and one empty one.
void Tgd::observeSmallChar(const Pen& pen, int code) {
  glyphSource_ = GlyphSource::SmallFont;
  glyphBlank_ = code < kSmallFontFirst || code > kSmallFontLast;
  observe(pen, 12, 0, code, 6);
}

void Tgd::drawSmallChar(int64_t px, int64_t py, int64_t colour, int code) {
  if (!ink_) return;
  const uint32_t ink = paletteColour(colour), paper = paletteColour(backgroundColour_);
  // A code outside the table is a blank cell.
  static constexpr std::array<uint8_t, 5> kBlank{};
  const auto& columns =
      code >= kSmallFontFirst && code <= kSmallFontLast ? kSmallFont[size_t(code - kSmallFontFirst)] : kBlank;
  for (int k = 0; k < 5; ++k) {
    setPixel(px + k, py, paper);
    // Bit 0 is the top dot and lands one row below the top of the cell, under the row of
    // background just drawn.
    for (int bit = 0; bit < 8; ++bit) setPixel(px + k, py + 1 + bit, (columns[size_t(k)] >> bit & 1) ? ink : paper);
    for (int row = 9; row <= 12; ++row) setPixel(px + k, py + row, paper);
  }
  for (int row = 0; row < 12; ++row) setPixel(px + 5, py + row, paper);
}

void Tgd::drawText(int size, int64_t x, int64_t y, std::string_view text, int64_t colour, int64_t rightLimit) {
  Pen pen{x, y, colour, rightLimit};
  walkText(text, FirstZero::Ends, [&](int lead, int code) {
    if (lead != 0) {
      drawGlyph(pen, size, lead, code);
      // The pen moves by the text's size even when the 16-dot glyph stood in: at size 32, 16
      // columns are drawn and the pen moves 32.
      pen.x += size;
    } else if (size == 12) {
      observeSmallChar(pen, code);
      // With the cell 3 rows down, the glyph's dots fill rows y + 4 to y + 11, ending level with a
      // 12-dot double-byte glyph. Rows y to y + 2 are not touched.
      drawSmallChar(pen.x, pen.y + 3, pen.colour, code);
      // Recorded by hand, since no loadGlyph call sets it here; lastCharacterWidth then gives 6 to
      // text that follows.
      characterWidth = 6;
      pen.x += 6;
    } else {
      drawGlyph(pen, size, 0, code);
      pen.x += characterWidth;
    }
    return !(pen.rightLimit > 0 && pen.rightLimit < pen.x);
  });
}

void Tgd::drawParagraph(int size, int64_t x, int64_t y, int64_t right, int64_t gap, std::string_view text,
                        int64_t colour) {
  Pen pen{x, y, colour, 0};
  auto newLine = [&] {
    pen.x = x;
    pen.y += size + gap;
  };
  walkText(text, FirstZero::IsDrawn, [&](int lead, int code) {
    if (lead != 0) {
      // With `right` at 100 and size 16, a pen at 83 still fits and one at 84 wraps. The test is
      // made once per character, so an area narrower than a character still gets one on each line.
      if (pen.x >= right - size) newLine();
      drawGlyph(pen, size, lead, code);
      pen.x += size;
    } else {
      // Half the size stands for the width here, because the real width is known only once
      // drawGlyph has loaded the glyph.
      if (pen.x >= right - size / 2) newLine();
      if (size == 12) {
        observeSmallChar(pen, code);
        drawSmallChar(pen.x, pen.y + 3, pen.colour, code);
        pen.x += 6;
      } else {
        drawGlyph(pen, size, 0, code);
        pen.x += characterWidth;
      }
    }
    return true;
  });
}

void Tgd::drawOverlayText(int size, int64_t slot, int64_t x, int64_t y, std::string_view text, int64_t colour,
                          int64_t rightLimit) {
  const BackgroundSlot& background = backgroundSlot(slot);
  Pen pen{x, y, colour, rightLimit};
  walkText(text, FirstZero::Ends, [&](int lead, int code) {
    drawOverlayGlyph(pen, background, size, lead, code);
    // This has to follow the drawing, which loads the glyph and with it characterWidth. If the
    // slot's picture is missing nothing is loaded, and a single-byte character moves on by the
    // width left from before.
    pen.x += lead != 0 ? size : characterWidth;
    return !(pen.rightLimit > 0 && pen.rightLimit < pen.x);
  });
}

void Tgd::drawOverlayGlyph(const Pen& pen, const BackgroundSlot& slot, int size, int lead, int trail) {
  if (!slot.defined()) {
    drawGlyph(pen, size, lead, trail);
    return;
  }
  const PictureEntry picture = PictureEntry::read(flash_, slot.picture);
  // On a slot whose picture is missing the character is not drawn at all, and the observer is told
  // once for each character.
  if (pictureMissing(slot.picture, picture.drawable())) return;
  const int64_t px = slot.x, py = slot.y, x = pen.x, y = pen.y;
  const int drawnSize = loadShownGlyph(size, lead, trail);
  int64_t columns = glyphColumns(drawnSize, lead);
  // The picture must hold the whole uncut glyph, or the character is drawn opaque. For a picture
  // 100 wide at x = 0, a 16-column glyph at 84 fails and one at 83 passes; at the bottom, touching
  // the edge is still inside.
  if (y < py || x < px || x + columns >= px + picture.width || y + drawnSize > py + picture.height) {
    drawGlyph(pen, size, lead, trail);
    return;
  }
  if (pen.rightLimit > 0 && pen.rightLimit < x + columns) columns = pen.rightLimit - x;
  // Reported only on this path, since drawGlyph makes its own report on the others; each drawn
  // character is thus observed once.
  observe(pen, size, lead, trail, columns);
  if (!ink_) return;
  const uint32_t ink = paletteColour(pen.colour);
  const int perColumn = bytesPerColumn(drawnSize), rows = rowsOf(drawnSize);
  for (int64_t i = 0; i < columns; ++i) {
    for (int row = 0; row < rows; ++row) {
      const size_t at = size_t(i) * size_t(perColumn) + size_t(row / 8);
      // A clear dot takes the picture's pixel at the same screen position: with the picture at 10
      // and the character at 30, column 2 reads picture column 22. If that pixel cannot be read,
      // the screen keeps what it had.
      if (at < glyph_.size() && (glyph_[at] >> (row % 8) & 1)) {
        setPixel(x + i, y + row, ink);
      } else if (uint16_t word; readPixel(flash_, picture.pixel(x + i - px, y - py + row), word)) {
        setPixel(x + i, y + row, gpuToColor(word));
      }
    }
  }
}

void Tgd::drawPicture(int64_t x, int64_t y, int64_t n) {
  const PictureEntry picture = PictureEntry::read(flash_, n);
  // The picture is checked before the ink, so that a missing one is reported even when nothing is
  // to be drawn.
  if (pictureMissing(n, picture.drawable()) || !ink_) return;
  // Only the columns and rows that land on the screen are walked.
  const int64_t firstColumn = std::max<int64_t>(0, -x), endColumn = std::min(picture.width, width_ - x);
  // On a screen 240 high, a 20-row picture at y = -5 is walked from row 5 to 19, and at y = 230
  // from row 0 to 9. Wholly off the screen, the range is empty.
  const int64_t firstRow = std::max<int64_t>(0, -y), endRow = std::min(picture.height, height_ - y);
  for (int64_t c = firstColumn; c < endColumn; ++c) {
    for (int64_t r = firstRow; r < endRow; ++r) {
      uint16_t word;
      if (readPixel(flash_, picture.pixel(c, r), word)) setPixel(x + c, y + r, gpuToColor(word));
    }
  }
}

void Tgd::drawIcon(int64_t ix, int64_t iy, int64_t n, int64_t columns, int64_t rows, int64_t number) {
  // Checked before the divisions below, and before the picture and the ink, so the error comes up
  // even when nothing would be drawn.
  if (columns == 0 || rows == 0) {
    throw DrawError(withArgs(translate("designer", "ICON(%1,%2,%3,%4,%5,%6)：图标的横向和纵向个数不能为0"),
                             {std::to_string(ix), std::to_string(iy), std::to_string(n), std::to_string(columns),
                              std::to_string(rows), std::to_string(number)}));
  }
  const PictureEntry picture = PictureEntry::read(flash_, n);
  // Icons are numbered from 0, row by row: with 4 columns, number 6 is row 1, column 2.
  const int64_t iconRow = number / columns, iconColumn = number % columns;
  // The division rounds down: a picture 130 wide with 4 columns gives icons of 32, and its last 2
  // pixel columns belong to none.
  const int64_t iconWidth = picture.width / columns, iconHeight = picture.height / rows;
  if (pictureMissing(n, picture.drawable()) || !ink_) return;
  const int64_t firstI = std::max<int64_t>(0, -ix), endI = std::min(iconWidth, width_ - ix);
  const int64_t firstJ = std::max<int64_t>(0, -iy), endJ = std::min(iconHeight, height_ - iy);
  for (int64_t i = firstI; i < endI; ++i) {
    for (int64_t j = firstJ; j < endJ; ++j) {
      uint16_t word;
      if (readPixel(flash_, picture.pixel(iconWidth * iconColumn + i, iconHeight * iconRow + j), word))
        setPixel(ix + i, iy + j, gpuToColor(word));
    }
  }
}

void Tgd::recordBackground(int64_t slot, int64_t x, int64_t y, int64_t n) {
  // A value the command reader could not have given (it reads at most five digits and no
  // sign) counts as 0; as the picture, that leaves the slot undefined.
  auto readable = [](int64_t value) { return value >= 0 && value <= 99999 ? value : 0; };
  // The slot keeps the adjusted values while the picture is drawn at those given: x = -3 is stored
  // as 0 but drawn at -3. The slot stays defined even if the picture turns out to be missing.
  backgroundSlots_[size_t(slot & 7)] = {readable(x), readable(y), readable(n)};
  drawPicture(x, y, n);
}

}  // namespace tarnic
