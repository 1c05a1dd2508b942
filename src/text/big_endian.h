#pragma once
// Multi-byte values in the flash are big-endian (high byte first), as are those of the
// picture files' headers (PNG chunks, JPEG segments); every reader and writer of them goes
// through these.

#include <cstddef>
#include <cstdint>
#include <span>

namespace tarnic::big_endian {

inline uint16_t readU16(std::span<const uint8_t, 2> b) { return static_cast<uint16_t>(b[0] << 8 | b[1]); }

inline void writeU16(std::span<uint8_t, 2> b, uint16_t v) {
  b[0] = static_cast<uint8_t>(v >> 8);
  b[1] = static_cast<uint8_t>(v);
}

inline uint32_t readU24(std::span<const uint8_t, 3> b) {
  return static_cast<uint32_t>(b[0]) << 16 | static_cast<uint32_t>(b[1]) << 8 | b[2];
}

inline uint32_t readU32(std::span<const uint8_t, 4> b) {
  return static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 | static_cast<uint32_t>(b[2]) << 8 |
         b[3];
}

inline void writeU24(std::span<uint8_t, 3> b, uint32_t v) {
  b[0] = static_cast<uint8_t>(v >> 16);
  b[1] = static_cast<uint8_t>(v >> 8);
  b[2] = static_cast<uint8_t>(v);
}

}  // namespace tarnic::big_endian
