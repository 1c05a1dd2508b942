/*
 * Turns a typed hexadecimal colour into the 16-bit colour and writes colours back as text, leaving
 * the packing to gpuColour.
 */
#include "pictures/gpu_colour.h"

#include <cstdio>

#include "text/bytes.h"
#include "text/errors.h"

namespace tarnic {

uint16_t gpuColourFromHex(std::string_view text) {
  uint32_t value = 0;
  bool valid = !text.empty() && text.size() <= 6;
  for (char c : text) {
    const int d = hexDigitValue(c);
    if (d < 0) valid = false;
    // A bad digit counts as 0 until the throw below. "F800" becomes 0x00F800, so green is 0xF8 and
    // the result 0x07C0.
    value = value << 4 | static_cast<uint32_t>(d < 0 ? 0 : d);
  }
  if (!valid) throw InputError("'" + std::string(text) + "' is not a valid hexadecimal colour (RRGGBB)");
  return gpuColour(static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value));
}

std::string gpuColourHexCaption(uint16_t colour) {
  char caption[16];
  std::snprintf(caption, sizeof caption, "(0x%04X)", colour);
  return caption;
}

std::string hexColourText(uint8_t red, uint8_t green, uint8_t blue) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", red, green, blue);
  return text;
}

}  // namespace tarnic
