#pragma once
// How a picture's 8-bit colours become the module's RGB565: by dropping the low bits (the
// rule pictures have always been converted by), by rounding to the nearest, or by dithering,
// which trades bands on gradients for a fine pattern: ordered (a 4 × 4 Bayer matrix) or by
// error diffusion (Floyd–Steinberg). The same picture gives the same colours every time.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "pictures/picture.h"

namespace tarnic {

enum class ColourReduction { Truncate, Round, Ordered, FloydSteinberg };

// "truncate", "round", "ordered", "floyd-steinberg"; nothing for another name.
std::optional<ColourReduction> reductionNamed(std::string_view name);
std::string_view reductionName(ColourReduction reduction);

// The picture's colours as the module will show them, row after row.
std::vector<uint16_t> reducedColours(const Picture& picture, ColourReduction reduction);

// The 8-bit red, green and blue a module shows for an RGB565 colour: each component's bits
// repeated into the low bits, so that 0 stays 0 and the largest value gives 255.
void shownRgb(uint16_t colour, uint8_t rgb[3]);

// The picture as the module will show it: its colours as reducedColours gives them, back in
// 8-bit RGB.
Picture shownPicture(const Picture& picture, const std::vector<uint16_t>& colours);

// The peak signal-to-noise ratio in dB of `shown` (as reducedColours gives it) against the
// picture's own colours; infinity for a picture shown exactly.
double psnr(const Picture& picture, const std::vector<uint16_t>& shown);

}  // namespace tarnic
