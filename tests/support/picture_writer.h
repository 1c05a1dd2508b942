#pragma once
// PNG, BMP and CMYK JPEG files for tests and benchmarks, written by the tests themselves, so
// that each kind of file a user may have is at hand without sample files.

#include <cstdint>
#include <string>
#include <vector>

namespace tarnic::test {

struct PngOptions {
  int colourType = 2;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
  int bitDepth = 8;
  bool interlaced = false;              // Adam7
  std::vector<uint8_t> palette{};       // RGB triples, for colour type 3
  std::vector<uint8_t> transparency{};  // the tRNS chunk's bytes, as written
};

// `samples` holds each pixel's samples row after row (values up to 2^bitDepth − 1); the
// rows are packed, filtered with "none" and stored without compression.
std::string encodePng(int width, int height, const std::vector<uint16_t>& samples, const PngOptions& options);

// A BMP of `width` × `height` (negative: top-down) at `bits` a pixel, with `palette` (RGB
// triples) and the rows of pixels packed as the file packs them (each padded here).
std::string encodeBmp(int width, int height, int bits, uint32_t compression, const std::vector<uint8_t>& palette,
                      const std::vector<std::string>& rows, const std::vector<uint32_t>& masks = {});

struct CmykJpegOptions {
  bool adobe = true;  // with Adobe's marker, whose CMYK is stored inverted
  bool ycck = false;  // stored as YCCK rather than CMYK
};

// A JPEG of four samples a pixel, given row after row as the file stores them
// (support/cmyk_jpeg_writer.cpp, through libjpeg).
std::string encodeCmykJpeg(int width, int height, const std::vector<uint8_t>& cmyk, CmykJpegOptions options);

}  // namespace tarnic::test
