// Writes the demo workspace's pictures: drawn by this program, so they are free to ship.
//   make-demo-pictures FOLDER
// 1.jpg: colour bars at 320 × 240; 2.jpg: a hue and brightness field at 480 × 272;
// 3.jpg: a grey-scale ramp with a frame at 128 × 64.

#include <turbojpeg.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace {

struct Rgb {
  uint8_t r, g, b;
};

// Asks `pixel` for every point, row by row from the top left, then compresses the finished buffer
// in memory and writes it out in one piece.
bool write(const std::filesystem::path& file, int w, int h, const std::function<Rgb(int, int)>& pixel, bool grey) {
  std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Rgb c = pixel(x, y);
      // Rows are packed without padding, three bytes a pixel: at width 320, point (2, 1) starts at
      // byte (320 + 2) * 3 = 966. The encoder is given the same pitch, w * 3.
      uint8_t* p = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
      p[0] = c.r, p[1] = c.g, p[2] = c.b;
    }
  }
  tjhandle encoder = tjInitCompress();
  // A null buffer lets the encoder allocate the output itself, which is why tjFree must release
  // it.
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const bool ok =
      tjCompress2(encoder, rgb.data(), w, w * 3, h, TJPF_RGB, &out, &size, grey ? TJSAMP_GRAY : TJSAMP_444, 92, 0) == 0;
  if (ok) std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(out), std::streamsize(size));
  tjFree(out);
  tjDestroy(encoder);
  return ok;
}

// Blends between neighbouring primary and secondary colours. For h = 3.25 and v = 0.5, q is 0.75,
// so green is 95 and blue 127 after truncation.
Rgb hue(double h, double v) {  // h in [0, 6), v in [0, 1]
  const double f = h - std::floor(h);
  const double q = 1 - f;
  double r = 0, g = 0, b = 0;
  switch (int(h) % 6) {
    case 0:
      r = 1, g = f;
      break;
    case 1:
      r = q, g = 1;
      break;
    case 2:
      g = 1, b = f;
      break;
    case 3:
      g = q, b = 1;
      break;
    case 4:
      r = f, b = 1;
      break;
    default:
      r = 1, b = q;
      break;
  }
  return {uint8_t(r * v * 255), uint8_t(g * v * 255), uint8_t(b * v * 255)};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-demo-pictures FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  // Eight bars of 40 pixels fill 320, so x / 40 runs from 0 to 7. Being static, the table can be
  // used in the lambda without a capture.
  static const Rgb kBars[] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                              {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};
  // The pictures are made in order and the first failure skips the rest. In the second, x = 479
  // gives a hue of 5.9875, still below 6, and the bottom row keeps a brightness of about 0.1.
  const bool ok =
      write(
          folder / "1.jpg", 320, 240, [](int x, int) { return kBars[x / 40]; }, false) &&
      write(
          folder / "2.jpg", 480, 272, [](int x, int y) { return hue(x * 6.0 / 480, 1 - y / 300.0); }, false) &&
      write(
          folder / "3.jpg", 128, 64,
          [](int x, int y) {
            const bool frame = x < 2 || y < 2 || x > 125 || y > 61;
            // Inside the frame x is at most 125, so the ramp ends at 250, fits a byte and stays
            // darker than the frame.
            const uint8_t v = frame ? 255 : uint8_t(x * 2);
            return Rgb{v, v, v};
          },
          true);
  if (!ok) std::fprintf(stderr, "make-demo-pictures: cannot write into %s\n", argv[1]);
  return ok ? 0 : 1;
}
