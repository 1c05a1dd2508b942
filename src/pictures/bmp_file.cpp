/*
 * Decodes an uncompressed or bit-field BMP into RGB bytes, top row first. decodeBmp checks the
 * headers, the palette and the size of the pixel data before it makes the picture, then converts
 * row by row. What it cannot read is thrown as an InputError that starts with the given name.
 */
#include "pictures/bmp_file.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "text/errors.h"
#include "text/translation.h"

namespace tarnic {
namespace {

// Little-endian, built from the highest byte down: the bytes 34 12 give 0x1234. It checks no
// bounds, so callers test the size first.
uint32_t le(std::string_view b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | uint8_t(b[at + size_t(i)]);
  return v;
}

// The 8-bit value of a bit field's part of `pixel`.
uint8_t fieldValue(uint32_t pixel, uint32_t mask) {
  // A mask of zero has no set bit, and the search below would not end properly.
  if (!mask) return 0;
  int shift = 0;
  while (!(mask >> shift & 1)) ++shift;
  // The field's largest value, scaled to 255. For the mask 0x07E0 the shift is 5 and most is 63,
  // so a field of 32 gives 32 * 255 / 63 = 129.
  const uint32_t most = mask >> shift;
  return uint8_t(uint64_t((pixel & mask) >> shift) * 255 / most);
}

}  // namespace

Picture decodeBmp(std::string_view b, const std::string& name) {
  auto refuse = [&](const std::string& why) { return InputError(name + ": " + why); };
  if (b.size() < 26 || b.substr(0, 2) != "BM") throw refuse(translate("pictures", "不是 BMP 文件"));
  const uint32_t pixelsAt = le(b, 10, 4), headerSize = le(b, 14, 4);
  // Past this test there are at least 54 bytes, which covers the fixed header fields read below.
  if (headerSize < 40 || b.size() < 14 + size_t(headerSize))
    throw refuse(translate("pictures", "这种 BMP（OS/2 的头）不能读取"));
  const int32_t width = int32_t(le(b, 18, 4)), rawHeight = int32_t(le(b, 22, 4));
  const uint32_t bits = le(b, 28, 2), compression = le(b, 30, 4);
  const bool topDown = rawHeight < 0;
  // In 64 bits, since the lowest 32-bit height has no positive counterpart in 32.
  const int64_t height = topDown ? -int64_t(rawHeight) : rawHeight;
  if (width <= 0 || height <= 0) throw refuse(translate("pictures", "宽度或高度为0"));
  if (width >= kRefusedPictureSide || height >= kRefusedPictureSide)  // refused by its size, as a JPEG is
    return Picture{width, int(std::min<int64_t>(height, INT32_MAX)), {}};
  // Bit fields: in the header from its version 4 on, else after the 40 bytes.
  uint32_t masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
  if (compression == 3) {
    if (b.size() < 14 + 40 + 12) throw refuse(translate("pictures", "BMP 文件不完整"));
    for (int i = 0; i < 3; ++i) masks[i] = le(b, 54 + size_t(4 * i), 4);
  } else if (compression != 0) {
    throw refuse(withArgs(translate("pictures", "压缩的 BMP（方式 %1）不能读取，请存为不压缩的"),
                          {std::to_string(compression)}));
  }
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32 && !(bits == 16 && compression == 3))
    throw refuse(withArgs(translate("pictures", "每个像素%1位的 BMP 不能读取"), {std::to_string(bits)}));

  // The palette, after the header: four bytes a colour (blue, green, red, unused).
  std::vector<uint8_t> palette;
  if (bits <= 8) {
    uint32_t colours = le(b, 46, 4);
    // Zero stands for the full palette: 256 colours at 8 bits.
    if (colours == 0 || colours > (1u << bits)) colours = 1u << bits;
    const size_t at = 14 + headerSize;
    if (b.size() < at + 4 * colours) throw refuse(translate("pictures", "BMP 文件不完整"));
    for (uint32_t i = 0; i < colours; ++i) {
      palette.insert(palette.end(), {uint8_t(b[at + 4 * i + 2]), uint8_t(b[at + 4 * i + 1]), uint8_t(b[at + 4 * i])});
    }
  }
  // Rows are padded to four bytes: 5 pixels of 24 bits need 15 and take 16.
  const size_t rowBytes = (size_t(width) * bits + 31) / 32 * 4;
  // The offset is tested first, so the subtraction cannot wrap.
  if (pixelsAt > b.size() || b.size() - pixelsAt < rowBytes * size_t(height))
    throw refuse(translate("pictures", "BMP 文件不完整"));

  Picture p{width, int(height), std::vector<uint8_t>(size_t(width) * size_t(height) * 3)};
  for (int64_t y = 0; y < height; ++y) {
    const size_t row = pixelsAt + rowBytes * size_t(topDown ? y : height - 1 - y);
    uint8_t* out = p.rgb.data() + size_t(y) * size_t(width) * 3;
    for (int32_t x = 0; x < width; ++x, out += 3) {
      if (bits <= 8) {
        const size_t bit = size_t(x) * bits;
        // The leftmost pixel is in the high bits. At 4 bits, x = 2 starts at bit 8 and shifts byte
        // 1 by 4; x = 3 shifts it by 0.
        const uint32_t index = (uint8_t(b[row + bit / 8]) >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        // A palette may hold fewer colours than the bits can number.
        if (3 * size_t(index) + 2 >= palette.size()) throw refuse(translate("pictures", "BMP 的像素不在调色板中"));
        out[0] = palette[3 * index], out[1] = palette[3 * index + 1], out[2] = palette[3 * index + 2];
      } else if (compression == 3) {
        const uint32_t pixel = le(b, row + size_t(x) * bits / 8, int(bits / 8));
        out[0] = fieldValue(pixel, masks[0]), out[1] = fieldValue(pixel, masks[1]),
        out[2] = fieldValue(pixel, masks[2]);
      } else {
        const size_t at = row + size_t(x) * (bits / 8);
        out[0] = uint8_t(b[at + 2]), out[1] = uint8_t(b[at + 1]), out[2] = uint8_t(b[at]);
      }
    }
  }
  return p;
}

}  // namespace tarnic
