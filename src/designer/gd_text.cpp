// Text and pictures on the simulated screen, read from the fonts and pictures in the flash.

#include "designer/gd.h"
#include "designer/small_font.h"

namespace tarnic {
namespace {

constexpr int64_t kConfigRecord = 0x1000;
constexpr int64_t kFontIndex = 0x2000;
constexpr int64_t kIndexTableBytes = 0x800;
constexpr int kIndexEntries = 512;
constexpr int64_t kPictureIndex = 0x4000;
constexpr int64_t kFont12 = 0x5000;
constexpr int64_t kAscii16 = 0x75000;
constexpr int64_t kGlyphData = 0x76000;
// Only the first 127 bytes of a text are drawn.
constexpr size_t kTextBytes = 127;

int bytesPerColumn(int size) { return size == 12 ? 2 : size / 8; }
int rowsOf(int size) { return size == 12 ? 12 : size; }
int tableOf(int size) { return size == 24 ? 0 : size == 32 ? 1 : size == 48 ? 2 : 3; }

// The glyph of (lead, trail) in a full font, or -1 when the code lies outside the font's
// range: such a character is drawn blank rather than from whatever lies beside the font.
int64_t fullFontGlyph(int64_t startByte, bool gbk, int lead, int trail, int64_t glyphBytes) {
  if (gbk) {
    if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail > 0xFE) return -1;
    return startByte + (int64_t(lead - 0x81) * 191 + (trail - 0x40)) * glyphBytes;
  }
  if (lead < 0xA1 || lead > 0xF7 || trail < 0xA1 || trail > 0xFE) return -1;
  return startByte + (int64_t(lead - 0xA1) * 94 + (trail - 0xA1)) * glyphBytes;
}

}  // namespace

void Tgd::readFontConfig() {
  fonts_ = FontConfig{};
  auto byte = [this](int64_t i) { return flashByte(kConfigRecord + i); };
  if (byte(0) != 0xAE || byte(1) != 0x5F || byte(126) != 0x5E || byte(127) != 0xAF) return;
  auto word = [&byte](int64_t i) { return uint32_t(byte(i)) << 8 | byte(i + 1); };
  const uint32_t w2 = word(2), w4 = word(4), w6 = word(6), w8 = word(8), w10 = word(10), w12 = word(12), w14 = word(14);
  fonts_.full24 = w4 == w2 ? 0 : w2;
  fonts_.full32 = w6 == w4 ? 0 : w4;
  fonts_.full48 = w8 == w6 ? 0 : w6;
  if (w10 != 0xFFFF && w8 < w10) fonts_.start16 = w8, fonts_.gbk16 = true;
  if (w12 != 0xFFFF && w10 < w12) fonts_.full24 = w10, fonts_.gbk24 = true;
  if (w14 != 0xFFFF && w12 < w14) fonts_.full32 = w12, fonts_.gbk32 = true;
}

uint8_t Tgd::flashByte(int64_t address) const {
  return address >= 0 && address < int64_t(kFlashBytes) ? flash_.all()[size_t(address)] : 0xFF;
}

// The glyph buffer takes the bytes from `address`; a byte past the image's end is a clear dot.
void Tgd::loadBytes(int64_t address, size_t count) {
  glyph_.assign(count, 0);
  for (size_t i = 0; i < count; ++i) {
    const int64_t at = address + int64_t(i);
    if (at >= 0 && at < int64_t(kFlashBytes)) glyph_[i] = flash_.all()[size_t(at)];
  }
}

int64_t Tgd::findEntry(int table, int lead, int trail) const {
  const int64_t first = kFontIndex + int64_t(table) * kIndexTableBytes;
  for (int e = 0; e < kIndexEntries; ++e) {
    const int64_t at = first + 4 * e;
    const uint8_t b0 = flashByte(at);
    if (b0 == 0xFF) return -1;
    if (flashByte(at + 1) == trail && (lead == 0 || b0 == lead)) return at;
  }
  return -1;
}

int64_t Tgd::findGlyph(int table, int lead, int trail) const {
  const int64_t entry = findEntry(table, lead, trail);
  if (entry < 0) return 0;
  return kGlyphData + 8 * (int64_t(flashByte(entry + 2)) << 8 | flashByte(entry + 3));
}

int64_t Tgd::loadGlyph(int size, int lead, int trail) {
  // A code outside its font's range is found, but blank.
  auto fromLayout = [this](int64_t address, size_t count) -> int64_t {
    if (address < 0) {
      blankGlyph(count);
      return 1;
    }
    loadBytes(address, count);
    return address;
  };
  if (size == 12 && lead != 0) return fromLayout(fullFontGlyph(kFont12, false, lead, trail, 24), 24);
  if (size == 16) {
    if (lead != 0) {
      return fromLayout(fullFontGlyph(int64_t(fonts_.start16) * 256, fonts_.gbk16, lead, trail, 32), 32);
    }
    characterWidth = 8;
    return fromLayout(trail >= 0x20 && trail <= 0x80 ? kAscii16 + (trail - 0x20) * 16 : -1, 16);
  }
  const int64_t doubleBytes = int64_t(size) * size / 8;
  if (lead != 0) {
    const uint32_t full = size == 24 ? fonts_.full24 : size == 32 ? fonts_.full32 : size == 48 ? fonts_.full48 : 0;
    const bool gbk = (size == 24 && fonts_.gbk24) || (size == 32 && fonts_.gbk32);
    if (full != 0) {
      return fromLayout(fullFontGlyph(int64_t(full) * 256, gbk, lead, trail, doubleBytes), size_t(doubleBytes));
    }
  }
  if (size != 24 && size != 32 && size != 48 && size != 64) return 0;
  const int64_t entry = findEntry(tableOf(size), lead, trail);
  if (entry < 0) return 0;
  const int64_t address = kGlyphData + 8 * (int64_t(flashByte(entry + 2)) << 8 | flashByte(entry + 3));
  int64_t bytes = doubleBytes;
  if (lead == 0) {
    characterWidth = flashByte(entry) == 0 ? size / 2 : flashByte(entry);
    bytes = characterWidth * (size / 8);
  }
  loadBytes(address, size_t(bytes));
  return address;
}

int Tgd::glyphColumns(int size, int lead) {
  if (lead != 0) return size;
  if (characterWidth == 0) characterWidth = size / 2;
  return int(std::min<int64_t>(characterWidth, 255));
}

// The loaded glyph at the pen: set bits in the colour, clear ones in the background colour.
void Tgd::drawGlyphColumns(int size, int64_t columns) {
  const uint32_t ink = paletteColour(colourNumber), paper = paletteColour(backgroundColour);
  const int perColumn = bytesPerColumn(size), rows = rowsOf(size);
  for (int64_t i = 0; i < columns; ++i) {
    for (int row = 0; row < rows; ++row) {
      const size_t at = size_t(i) * size_t(perColumn) + size_t(row / 8);
      const bool set = at < glyph_.size() && (glyph_[at] >> (row % 8) & 1);
      setPixel(x + i, y + row, set ? ink : paper);
    }
  }
}

void Tgd::drawGlyph(int size, int lead, int trail) {
  if (loadGlyph(size, lead, trail) == 0) {
    loadGlyph(16, lead, trail);
    size = 16;
  }
  int64_t columns = glyphColumns(size, lead);
  if (rightLimit > 0 && rightLimit < x + columns) columns = rightLimit - x;
  drawGlyphColumns(size, columns);
}

void Tgd::drawSmallChar(int64_t px, int64_t py, int64_t c, int code) {
  const uint32_t ink = paletteColour(c), paper = paletteColour(backgroundColour);
  // A code outside the table is a blank cell.
  static constexpr std::array<uint8_t, 5> kBlank{};
  const auto& columns =
      code >= kSmallFontFirst && code <= kSmallFontLast ? kSmallFont[size_t(code - kSmallFontFirst)] : kBlank;
  for (int k = 0; k < 5; ++k) {
    setPixel(px + k, py, paper);
    for (int bit = 0; bit < 8; ++bit) setPixel(px + k, py + 1 + bit, (columns[size_t(k)] >> bit & 1) ? ink : paper);
    for (int row = 9; row <= 12; ++row) setPixel(px + k, py + row, paper);
  }
  for (int row = 0; row < 12; ++row) setPixel(px + 5, py + row, paper);
}

void Tgd::drawText(int size) {
  for (size_t i = 0; i < text.size();) {
    const uint8_t b = uint8_t(text[i]);
    if (b == 0) break;
    if (b >= 0x80) {
      const uint8_t trail = i + 1 < text.size() ? uint8_t(text[i + 1]) : 0;
      drawGlyph(size, b, trail);
      x += size;
      i += 2;
    } else if (size == 12) {
      drawSmallChar(x, y + 3, colourNumber, b);
      characterWidth = 6;
      x += 6;
      i += 1;
    } else {
      drawGlyph(size, 0, b);
      x += characterWidth;
      i += 1;
    }
    if ((rightLimit > 0 && rightLimit < x) || i >= kTextBytes) break;
  }
  rightLimit = 0;
}

void Tgd::drawParagraph(int size, int64_t right, int64_t gap) {
  const int64_t left = x;
  auto newLine = [&] {
    x = left;
    y += size + gap;
  };
  for (size_t i = 0; i < text.size();) {
    const uint8_t b = uint8_t(text[i]);
    if (b >= 0x80) {
      if (x >= right - size) newLine();
      const uint8_t trail = i + 1 < text.size() ? uint8_t(text[i + 1]) : 0;
      drawGlyph(size, b, trail);
      x += size;
      i += 2;
    } else {
      if (x >= right - size / 2) newLine();
      if (size == 12) {
        drawSmallChar(x, y + 3, colourNumber, b);
        x += 6;
      } else {
        drawGlyph(size, 0, b);
        x += characterWidth;
      }
      i += 1;
    }
    if (i >= text.size() || text[i] == 0 || i >= kTextBytes) break;
  }
}

void Tgd::drawOverlayText(int size, int slot) {
  for (size_t i = 0; i < text.size();) {
    const uint8_t b = uint8_t(text[i]);
    if (b == 0) break;
    if (b >= 0x80) {
      const uint8_t trail = i + 1 < text.size() ? uint8_t(text[i + 1]) : 0;
      drawOverlayGlyph(size, slot, b, trail);
      x += size;
      i += 2;
    } else {
      drawOverlayGlyph(size, slot, 0, b);
      x += characterWidth;
      i += 1;
    }
    if ((rightLimit > 0 && rightLimit < x) || i >= kTextBytes) break;
  }
  rightLimit = 0;
}

Tgd::PictureEntry Tgd::pictureEntry(int64_t n) const {
  const int64_t at = kPictureIndex + 8 * n;
  auto byte = [&](int64_t i) { return int64_t(flashByte(at + i)); };
  return {byte(0) << 8 | byte(1), byte(2) << 8 | byte(3), byte(5) << 16 | byte(6) << 8 | byte(7)};
}

bool Tgd::pictureWord(int64_t address, uint16_t& word) const {
  if (address < 0 || address + 1 >= int64_t(kFlashBytes)) return false;
  word = uint16_t(flash_.all()[size_t(address)] << 8 | flash_.all()[size_t(address + 1)]);
  return true;
}

// A background slot's value; anything but a number the reader could have given counts as
// 0, an undefined slot.
int64_t Tgd::slotValue(const std::string& key) const {
  try {
    const int64_t value = backgroundSlots.getInt(key);
    return value >= 0 && value <= 99999 ? value : 0;
  } catch (const InputError&) {
    return 0;
  }
}

void Tgd::drawOverlayGlyph(int size, int slot, int lead, int trail) {
  const std::string key = "BP" + std::to_string(slot);
  const int64_t n = slotValue(key + "_PN");
  if (n == 0) {
    drawGlyph(size, lead, trail);
    return;
  }
  const PictureEntry picture = pictureEntry(n);
  if (!picture.drawable()) return;
  const int64_t py = slotValue(key + "_Y"), px = slotValue(key + "_X");
  int drawnSize = size;
  if (loadGlyph(drawnSize, lead, trail) == 0) {
    loadGlyph(16, lead, trail);
    drawnSize = 16;
  }
  int64_t columns = glyphColumns(drawnSize, lead);
  if (y < py || x < px || x + columns >= px + picture.width || y + drawnSize > py + picture.height) {
    drawGlyph(size, lead, trail);
    return;
  }
  if (rightLimit > 0 && rightLimit < x + columns) columns = rightLimit - x;
  const uint32_t ink = paletteColour(colourNumber);
  const int perColumn = bytesPerColumn(drawnSize), rows = rowsOf(drawnSize);
  for (int64_t i = 0; i < columns; ++i) {
    const int64_t columnStart = picture.address + 2 * ((x + i - px) * picture.height + (y - py));
    for (int row = 0; row < rows; ++row) {
      const size_t at = size_t(i) * size_t(perColumn) + size_t(row / 8);
      if (at < glyph_.size() && (glyph_[at] >> (row % 8) & 1)) {
        setPixel(x + i, y + row, ink);
      } else if (uint16_t word; pictureWord(columnStart + 2 * row, word)) {
        setPixel(x + i, y + row, gpuToColor(word));
      }
    }
  }
}

void Tgd::drawPicture(int64_t n) {
  const PictureEntry picture = pictureEntry(n);
  if (!picture.drawable()) return;
  // Only the columns and rows that land on the screen are walked.
  const int64_t firstColumn = std::max<int64_t>(0, -x), endColumn = std::min(picture.width, width_ - x);
  const int64_t firstRow = std::max<int64_t>(0, -y), endRow = std::min(picture.height, height_ - y);
  for (int64_t c = firstColumn; c < endColumn; ++c) {
    for (int64_t r = firstRow; r < endRow; ++r) {
      uint16_t word;
      if (pictureWord(picture.address + 2 * (c * picture.height + r), word)) setPixel(x + c, y + r, gpuToColor(word));
    }
  }
}

void Tgd::drawIcon(int64_t ix, int64_t iy, int64_t n, int64_t columns, int64_t rows, int64_t number) {
  if (columns == 0 || rows == 0) {
    throw DrawError("ICON(" + std::to_string(ix) + "," + std::to_string(iy) + "," + std::to_string(n) + "," +
                    std::to_string(columns) + "," + std::to_string(rows) + "," + std::to_string(number) +
                    ")：图标的横向和纵向个数不能为0");
  }
  const PictureEntry picture = pictureEntry(n);
  const int64_t iconRow = number / columns, iconColumn = number % columns;
  const int64_t iconWidth = picture.width / columns, iconHeight = picture.height / rows;
  if (!picture.drawable()) return;
  const int64_t firstI = std::max<int64_t>(0, -ix), endI = std::min(iconWidth, width_ - ix);
  const int64_t firstJ = std::max<int64_t>(0, -iy), endJ = std::min(iconHeight, height_ - iy);
  for (int64_t i = firstI; i < endI; ++i) {
    for (int64_t j = firstJ; j < endJ; ++j) {
      uint16_t word;
      const int64_t at =
          picture.address + 2 * ((iconWidth * iconColumn + i) * picture.height + iconHeight * iconRow + j);
      if (pictureWord(at, word)) setPixel(ix + i, iy + j, gpuToColor(word));
    }
  }
}

void Tgd::recordBackground(int slot, int64_t n) {
  const std::string key = "BP" + std::to_string(slot);
  backgroundSlots.putInt(key + "_X", x);
  backgroundSlots.putInt(key + "_Y", y);
  backgroundSlots.putInt(key + "_PN", n);
  drawPicture(n);
}

}  // namespace tarnic
