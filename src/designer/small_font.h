#pragma once
// The module's built-in 5 × 7 font for single-byte characters at 12 dots.

#include <array>
#include <cstdint>

namespace tarnic {

inline constexpr int kSmallFontFirst = 0x20;
inline constexpr int kSmallFontLast = 0x7E;
extern const std::array<std::array<uint8_t, 5>, 95> kSmallFont;

}  // namespace tarnic
