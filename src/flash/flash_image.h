#pragma once
// The complete 8 MiB copy of the module's flash. Every access is bounds-checked: no
// input, however malformed, reads or writes outside it.

#include <cstdint>
#include <memory>
#include <span>

#include "flash/flash_units.h"

namespace tarnic {

class FlashImage {
 public:
  static constexpr uint8_t kErased = 0xFF;

  FlashImage();  // all bytes erased
  FlashImage(const FlashImage&) = delete;
  FlashImage& operator=(const FlashImage&) = delete;

  void erase();

  // Single bytes; throw FlashBoundsError outside the image.
  uint8_t at(ByteOffset offset) const;
  void set(ByteOffset offset, uint8_t value);

  // `count` bytes from `offset`; throw FlashBoundsError unless all of them lie inside.
  std::span<const uint8_t> read(ByteOffset offset, uint64_t count) const;
  std::span<uint8_t> writable(ByteOffset offset, uint64_t count);
  void write(ByteOffset offset, std::span<const uint8_t> bytes);

  // The part of `range` that lies inside the image (empty when none does).
  std::span<const uint8_t> pages(PageRange range) const;
  // Whether every byte of that part is erased.
  bool isBlank(PageRange range) const;

  // Big-endian values.
  uint16_t u16(ByteOffset offset) const;
  void setU16(ByteOffset offset, uint16_t value);
  uint32_t u24(ByteOffset offset) const;
  void setU24(ByteOffset offset, uint32_t value);

  std::span<const uint8_t> all() const { return {bytes_.get(), kFlashBytes}; }
  std::span<uint8_t> all() { return {bytes_.get(), kFlashBytes}; }

 private:
  std::unique_ptr<uint8_t[]> bytes_;
};

}  // namespace tarnic
