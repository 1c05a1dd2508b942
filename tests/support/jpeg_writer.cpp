/*
 * Turns a per-pixel colour function into a JPEG held in memory, which the two file writers then
 * put on disk. The encoder fills a packed RGB buffer and hands it to TurboJPEG. A flat picture
 * takes the same path, with a function that ignores its coordinates.
 */
#include "support/jpeg_writer.h"

#include <turbojpeg.h>

#include <fstream>
#include <stdexcept>
#include <vector>

namespace tarnic::test {

std::string encodeJpeg(int width, int height, const std::function<Rgb(int x, int y)>& pixel, JpegOptions options) {
  std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb c = pixel(x, y);
      // Rows follow one another without padding: in a picture 4 wide, pixel (1, 2) starts at byte
      // (2 * 4 + 1) * 3 = 27.
      uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
    }
  }
  tjhandle encoder = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const int flags = TJFLAG_ACCURATEDCT | (options.progressive ? TJFLAG_PROGRESSIVE : 0);
  // With a null buffer TurboJPEG allocates the output itself, so it has to go back through tjFree.
  // 4:4:4 keeps colour at full resolution, so neighbouring pixels do not share it.
  const int rc = tjCompress2(encoder, rgb.data(), width, width * 3, height, TJPF_RGB, &out, &size,
                             options.grey ? TJSAMP_GRAY : TJSAMP_444, options.quality, flags);
  // The message belongs to the encoder, so it is copied before tjDestroy; throwing waits until
  // both resources are released.
  const std::string error = rc != 0 ? tjGetErrorStr2(encoder) : "";
  std::string bytes(reinterpret_cast<const char*>(out), size);
  tjFree(out);
  tjDestroy(encoder);
  if (rc != 0) throw std::runtime_error("cannot encode a test JPEG: " + error);
  return bytes;
}

void writeJpeg(const std::filesystem::path& file, int width, int height, const std::function<Rgb(int x, int y)>& pixel,
               JpegOptions options) {
  std::ofstream(file, std::ios::binary) << encodeJpeg(width, height, pixel, options);
}

void writeFlatJpeg(const std::filesystem::path& file, int width, int height, Rgb colour) {
  writeJpeg(file, width, height, [colour](int, int) { return colour; });
}

}  // namespace tarnic::test
