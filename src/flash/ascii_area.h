#pragma once
// The 8×16 ASCII font: 16 bytes a character from code 0x20 on, at the start of the
// Ascii16Area.

#include <cstdint>
#include <optional>

#include "flash/memory_map.h"

namespace tarnic {

inline constexpr ByteOffset kAsciiAreaStart = fixed::kAscii16Area.firstByte();
// What the ASCII font file fills: the glyphs of codes 0x20 to 0x80 and a little more.
inline constexpr uint64_t kAsciiAreaBytes = 1560;
inline constexpr uint64_t kAsciiGlyphBytes = 16;
inline constexpr int kAsciiFirstCode = 0x20;
inline constexpr int kAsciiLastCode = 0x80;

// Where the glyph of a single-byte code lies; nothing for a code the module does not draw
// from the area.
constexpr std::optional<ByteOffset> asciiGlyph(int code) {
  if (code < kAsciiFirstCode || code > kAsciiLastCode) return std::nullopt;
  return ByteOffset{kAsciiAreaStart.value + uint64_t(code - kAsciiFirstCode) * kAsciiGlyphBytes};
}

}  // namespace tarnic
