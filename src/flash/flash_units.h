#pragma once
// Flash addresses come in two units that must not be mixed up: pages (what region bounds,
// the ConfigRecord and the block command speak) and byte offsets (what the image holds).

#include <compare>
#include <cstdint>

namespace tarnic {

inline constexpr uint32_t kPageBytes = 256;
inline constexpr uint32_t kSectorBytes = 4096;
inline constexpr uint32_t kBlockBytes = 1024;
inline constexpr uint32_t kFlashBytes = 8 * 1024 * 1024;
inline constexpr uint32_t kFlashPages = kFlashBytes / kPageBytes;
// Where the flash of the smaller modules (2 and 4 MiB) ends.
inline constexpr uint32_t kFlash2MiBBytes = 2 * 1024 * 1024;
inline constexpr uint32_t kFlash4MiBBytes = 4 * 1024 * 1024;

struct ByteOffset {
  uint64_t value = 0;
  friend constexpr auto operator<=>(ByteOffset, ByteOffset) = default;
};

// A flash page number. Configured boundaries are stored as 16-bit values and used as
// they stand, so a page may lie past the end of the image; accessors clamp or refuse.
struct Page {
  uint32_t value = 0;
  constexpr ByteOffset firstByte() const { return {uint64_t{value} * kPageBytes}; }
  friend constexpr auto operator<=>(Page, Page) = default;
};

// The half-open page range [start, end). A range whose end is not above its start is empty.
struct PageRange {
  Page start;
  Page end;

  constexpr bool empty() const { return end.value <= start.value; }
  constexpr uint32_t pageCount() const { return empty() ? 0 : end.value - start.value; }
  constexpr uint64_t byteCount() const { return uint64_t{pageCount()} * kPageBytes; }
  constexpr ByteOffset firstByte() const { return start.firstByte(); }
  constexpr ByteOffset endByte() const { return {firstByte().value + byteCount()}; }
  friend constexpr bool operator==(PageRange, PageRange) = default;
};

}  // namespace tarnic
