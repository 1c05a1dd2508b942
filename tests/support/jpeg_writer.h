#pragma once
// JPEG files for tests and benchmarks, encoded by the tests themselves.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace tarnic::test {

struct Rgb {
  uint8_t r, g, b;
};

struct JpegOptions {
  int quality = 100;
  bool grey = false;
  bool progressive = false;
};

// A picture of `width` × `height` whose pixel (x, y) is `pixel(x, y)`.
std::string encodeJpeg(int width, int height, const std::function<Rgb(int x, int y)>& pixel, JpegOptions options = {});
void writeJpeg(const std::filesystem::path& file, int width, int height, const std::function<Rgb(int x, int y)>& pixel,
               JpegOptions options = {});
// A picture of one colour.
void writeFlatJpeg(const std::filesystem::path& file, int width, int height, Rgb colour);

}  // namespace tarnic::test
