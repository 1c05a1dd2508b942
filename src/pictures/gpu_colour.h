#pragma once
// The module's 16-bit colour (RGB565: red in bits 15-11, green 10-5, blue 4-0), made from
// 8-bit components by dropping their low bits, never by rounding.

#include <cstdint>
#include <string>
#include <string_view>

namespace tarnic {

constexpr uint16_t gpuColour(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<uint16_t>((red >> 3) << 11 | (green >> 2) << 5 | (blue >> 3));
}

// The GPU colour of a colour typed as hexadecimal RRGGBB, read from the right: the last
// two digits are blue, and missing leading digits count as 0. Throws InputError for a
// text that is empty, holds anything but hexadecimal digits, or has more than six.
uint16_t gpuColourFromHex(std::string_view text);

// "(0x" + four upper-case hexadecimal digits + ")".
std::string gpuColourHexCaption(uint16_t colour);

// Six upper-case hexadecimal digits RRGGBB.
std::string hexColourText(uint8_t red, uint8_t green, uint8_t blue);

}  // namespace tarnic
