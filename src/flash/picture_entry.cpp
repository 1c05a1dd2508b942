/*
 * Converts picture index entries between big-endian flash bytes and numbers, reading leniently for
 * any picture number but writing through the image's bounds-checked setters.
 */
#include "flash/picture_entry.h"

namespace tarnic {
namespace {

int64_t byteOrErased(std::span<const uint8_t> image, int64_t address) {
  return address >= 0 && address < int64_t(image.size()) ? image[size_t(address)] : FlashImage::kErased;
}

}  // namespace

PictureEntry PictureEntry::read(const FlashImage& flash, int64_t number) { return read(flash.all(), number); }

PictureEntry PictureEntry::read(std::span<const uint8_t> image, int64_t number) {
  // That far from the index every byte lies outside the image.
  if (number < -int64_t(kFlashBytes) || number > int64_t(kFlashBytes)) return {0xFFFF, 0xFFFF, 0xFFFFFF};
  // The range check above keeps this product from overflowing. Picture 2 starts at 16384 + 16 =
  // 16400.
  const int64_t at = int64_t(kPictureIndexStart.value) + int64_t(kPictureEntryBytes) * number;
  auto byte = [&](int64_t i) { return byteOrErased(image, at + i); };
  // Byte 4 is skipped. An erased entry gives address 0xFFFFFF, beyond 8 MiB, so drawable() is
  // false.
  return {byte(0) << 8 | byte(1), byte(2) << 8 | byte(3), byte(5) << 16 | byte(6) << 8 | byte(7)};
}

void PictureEntry::write(FlashImage& flash, int number) const {
  const ByteOffset at{kPictureIndexStart.value + kPictureEntryBytes * uint64_t(number)};
  // Only the low 16 bits are kept: 65536 would be stored as 0.
  flash.setU16(at, uint16_t(width));
  flash.setU16(ByteOffset{at.value + 2}, uint16_t(height));
  flash.set(ByteOffset{at.value + 4}, 0);
  flash.setU24(ByteOffset{at.value + 5}, uint32_t(address));
}

}  // namespace tarnic
