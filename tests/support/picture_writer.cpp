/*
 * Builds PNG and BMP files byte by byte in memory, without an image library. For a PNG, samples
 * are gathered into rows, packed to the bit depth, wrapped in an uncompressed zlib stream and
 * framed as chunks; for a BMP, the headers, masks and palette go before the padded rows. Nothing
 * checks the input, so the caller must give samples or rows that match the size and format.
 */
#include "support/picture_writer.h"

#include <algorithm>

namespace tarnic::test {
namespace {

void bigEndian(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += char(v >> shift & 0xFF);
}

void littleEndian(std::string& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b += char(v >> (8 * i) & 0xFF);
}

// Works bit by bit with the reflected CRC-32 polynomial; starting from all ones and inverting at
// the end are both part of the checksum PNG readers expect.
uint32_t crc32(std::string_view bytes) {
  uint32_t crc = 0xFFFFFFFF;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = crc & 1 ? 0xEDB88320 ^ (crc >> 1) : crc >> 1;
  }
  return ~crc;
}

// The length counts the data alone, but the CRC covers the type as well, so an empty IEND has
// length 0 and still a CRC over its four letters.
void chunk(std::string& png, const char* type, const std::string& data) {
  bigEndian(png, uint32_t(data.size()));
  const std::string body = type + data;
  png += body;
  bigEndian(png, crc32(body));
}

// The rows of one (sub-)image, packed at `bits` a sample, each after its filter byte 0.
std::string packedRows(const std::vector<std::vector<uint16_t>>& rows, int bits) {
  std::string out;
  for (const auto& row : rows) {
    out += '\0';
    if (bits == 16) {
      for (uint16_t s : row) out += {char(s >> 8), char(s & 0xFF)};
      continue;
    }
    uint32_t acc = 0;
    int filled = 0;
    for (uint16_t s : row) {
      // The first sample ends up in the highest bits: at 2 bits, 1, 2, 3, 0 become 0x6C. A sample
      // too large for `bits` would spill into its neighbour.
      acc = acc << bits | s;
      filled += bits;
      if (filled == 8) out += char(acc), acc = 0, filled = 0;
    }
    // A row ends on a whole byte, filled with zero bits on the right: 1, 0, 1 at one bit each give
    // 0xA0.
    if (filled) out += char(acc << (8 - filled));
  }
  return out;
}

// zlib's stream of stored blocks.
std::string storedZlib(const std::string& data) {
  std::string out = "\x78\x01";
  size_t at = 0;
  // A block's length has 16 bits, so 70000 bytes become blocks of 65535 and 4465, the second
  // marked last. Testing at the end gives empty data its one final block too.
  do {
    const size_t n = std::min<size_t>(65535, data.size() - at);
    const bool last = at + n == data.size();
    out += char(last ? 1 : 0);
    littleEndian(out, uint32_t(n), 2);
    littleEndian(out, uint32_t(~n & 0xFFFF), 2);
    out += data.substr(at, n);
    at += n;
  } while (at < data.size());
  // Adler-32 of the data before wrapping, stored high byte first, unlike the block lengths.
  uint32_t a = 1, b = 0;
  for (unsigned char c : data) a = (a + c) % 65521, b = (b + a) % 65521;
  bigEndian(out, b << 16 | a);
  return out;
}

}  // namespace

std::string encodePng(int width, int height, const std::vector<uint16_t>& samples, const PngOptions& o) {
  const int channels = o.colourType == 0 || o.colourType == 3 ? 1 : o.colourType == 4 ? 2 : o.colourType == 2 ? 3 : 4;
  auto pixelRow = [&](int y, int x0, int step) {
    std::vector<uint16_t> row;
    for (int x = x0; x < width; x += step)
      for (int c = 0; c < channels; ++c)
        row.push_back(samples[(size_t(y) * size_t(width) + size_t(x)) * size_t(channels) + size_t(c)]);
    return row;
  };
  std::string data;
  if (!o.interlaced) {
    std::vector<std::vector<uint16_t>> rows;
    for (int y = 0; y < height; ++y) rows.push_back(pixelRow(y, 0, 1));
    data = packedRows(rows, o.bitDepth);
  } else {
    // Adam7's seven passes: start column and row, and the steps between them.
    const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    for (const auto& p : passes) {
      // A pass without pixels must add nothing, not even filter bytes; a 1 × 1 picture has only
      // the first pass.
      if (p[0] >= width || p[1] >= height) continue;
      std::vector<std::vector<uint16_t>> rows;
      for (int y = p[1]; y < height; y += p[3]) rows.push_back(pixelRow(y, p[0], p[2]));
      data += packedRows(rows, o.bitDepth);
    }
  }
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  bigEndian(header, uint32_t(width));
  bigEndian(header, uint32_t(height));
  header += {char(o.bitDepth), char(o.colourType), 0, 0, char(o.interlaced ? 1 : 0)};
  chunk(png, "IHDR", header);
  // PNG wants the palette before the transparency, and both before the pixel data.
  if (!o.palette.empty()) chunk(png, "PLTE", std::string(o.palette.begin(), o.palette.end()));
  if (!o.transparency.empty()) chunk(png, "tRNS", std::string(o.transparency.begin(), o.transparency.end()));
  chunk(png, "IDAT", storedZlib(data));
  chunk(png, "IEND", "");
  return png;
}

std::string encodeBmp(int width, int height, int bits, uint32_t compression, const std::vector<uint8_t>& palette,
                      const std::vector<std::string>& rows, const std::vector<uint32_t>& masks) {
  std::string header, body;
  const size_t colours = palette.size() / 3;
  const size_t pixelsAt = 14 + 40 + masks.size() * 4 + colours * 4;
  for (const std::string& row : rows) {
    body += row;
    // The outer remainder keeps full rows unpadded: 6 bytes gain 2, 8 gain none.
    body.append((4 - row.size() % 4) % 4, '\0');
  }
  header = "BM";
  littleEndian(header, uint32_t(pixelsAt + body.size()), 4);
  littleEndian(header, 0, 4);
  littleEndian(header, uint32_t(pixelsAt), 4);
  littleEndian(header, 40, 4);
  littleEndian(header, uint32_t(width), 4);
  // A negative height keeps its two's complement bits: -2 is written as FE FF FF FF.
  littleEndian(header, uint32_t(height), 4);
  littleEndian(header, 1, 2);
  littleEndian(header, uint32_t(bits), 2);
  littleEndian(header, compression, 4);
  littleEndian(header, uint32_t(body.size()), 4);
  littleEndian(header, 2835, 4);
  littleEndian(header, 2835, 4);
  littleEndian(header, uint32_t(colours), 4);
  littleEndian(header, 0, 4);
  for (uint32_t m : masks) littleEndian(header, m, 4);
  // BMP stores blue first and a fourth zero byte, so the RGB triple 1, 2, 3 becomes 3, 2, 1, 0.
  for (size_t i = 0; i < colours; ++i)
    header += {char(palette[3 * i + 2]), char(palette[3 * i + 1]), char(palette[3 * i]), 0};
  return header + body;
}

}  // namespace tarnic::test
