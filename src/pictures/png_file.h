#pragma once
// PNG files of every colour type and bit depth (grey, grey with alpha, palette, RGB, RGBA;
// 1 to 16 bits; interlaced or not) read as 8-bit RGB. The module has no transparency: a
// pixel's alpha lays it over the background colour the recipe sets. And a picture written
// as PNG, for the preview of what the module will show.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "pictures/picture_conversion.h"

namespace tarnic {

// Width and height from the header alone, so that a picture too large is refused before it
// is decoded. Throws FileError for a file that is no PNG or whose header does not read.
Picture pngSize(std::string_view bytes, const std::string& name);

// The pixels, row after row, alpha laid over `background` (0xRRGGBB). Throws FileError.
std::vector<uint8_t> decodePng(std::string_view bytes, const std::string& name, uint32_t background);

// Writes RGB rows as a PNG file. Throws FileError when it cannot be written.
void writePng(const std::filesystem::path& file, const Picture& picture);

}  // namespace tarnic
