#pragma once
// Picture N: an 8-byte entry at the start of the PictureIndexArea + 8 × N (width, height,
// a zero byte, the 24-bit byte address of its first pixel; big-endian), and its pixels
// column by column from that address, each a GPU colour (RGB565) high byte first.

#include <cstdint>
#include <span>

#include "flash/flash_image.h"
#include "flash/memory_map.h"
#include "text/big_endian.h"

namespace tarnic {

inline constexpr ByteOffset kPictureIndexStart = fixed::kPictureIndexArea.firstByte();
inline constexpr ByteOffset kPictureIndexEnd = fixed::kFont12Area.firstByte();
inline constexpr ByteOffset kPictureAreaStart = fixed::kPictureArea.firstByte();
inline constexpr uint64_t kPictureEntryBytes = 8;
// The last number whose entry lies inside the PictureIndexArea.
inline constexpr int kLastIndexedPicture =
    int((kPictureIndexEnd.value - kPictureIndexStart.value) / kPictureEntryBytes) - 1;

struct PictureEntry {
  int64_t width = 0;
  int64_t height = 0;
  int64_t address = 0;  // of the first pixel

  // An entry of erased bytes points past the image: no picture there.
  bool drawable() const { return address < int64_t(kFlashBytes); }
  // The byte address of the pixel in `column`, `row`.
  int64_t pixel(int64_t column, int64_t row) const { return address + 2 * (column * height + row); }

  // The entry of any picture number; bytes outside the image read as erased, as the module
  // reads them.
  static PictureEntry read(const FlashImage& flash, int64_t number);
  // The same from a copy of the whole image's bytes.
  static PictureEntry read(std::span<const uint8_t> image, int64_t number);
  // `number` 0 … kLastIndexedPicture.
  void write(FlashImage& flash, int number) const;
};

// The pixel word at `address`, high byte first; false past the image's end. Inline: the
// simulated screen reads every pixel of every picture it draws through it.
inline bool readPixel(const FlashImage& flash, int64_t address, uint16_t& word) {
  if (address < 0 || address + 1 >= int64_t(kFlashBytes)) return false;
  word = big_endian::readU16(flash.all().subspan(size_t(address)).first<2>());
  return true;
}
inline void writePixel(FlashImage& flash, ByteOffset at, uint16_t colour) { flash.setU16(at, colour); }
// Pixel `row` of a column whose bytes are `column`, which must hold it.
inline void writePixel(std::span<uint8_t> column, size_t row, uint16_t colour) {
  big_endian::writeU16(column.subspan(2 * row).first<2>(), colour);
}

}  // namespace tarnic
