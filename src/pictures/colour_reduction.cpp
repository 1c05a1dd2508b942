#include "pictures/colour_reduction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "pictures/gpu_colour.h"

namespace tarnic {
namespace {

constexpr std::array<std::string_view, 4> kNames{"truncate", "round", "ordered", "floyd-steinberg"};

// The bits each component keeps: red 5, green 6, blue 5.
constexpr std::array<int, 3> kBits{5, 6, 5};

uint16_t pack(const std::array<int, 3>& levels) { return uint16_t(levels[0] << 11 | levels[1] << 5 | levels[2]); }

// The 8-bit value a module shows for `level` of a component kept in `bits` bits.
int shownOf(int level, int bits) { return (level << (8 - bits)) | (level >> (2 * bits - 8)); }

// For one component kept in `bits` bits: the value the module shows for each level, and the
// level whose shown value is nearest to each 8-bit value (the lower one of two as near).
struct Levels {
  explicit Levels(int bits) {
    const int most = (1 << bits) - 1;
    for (int level = 0; level <= most; ++level) shown[size_t(level)] = shownOf(level, bits);
    int level = 0;
    for (int value = 0; value < 256; ++value) {
      while (level < most && std::abs(shown[size_t(level) + 1] - value) < std::abs(shown[size_t(level)] - value))
        ++level;
      nearest[size_t(value)] = uint8_t(level);
      shown16[size_t(value)] = 16 * shown[size_t(level)];
    }
  }
  // The level nearest to a value in sixteenths, which may lie outside 0 … 255.
  int nearestTo(int sixteenths) const { return nearest[size_t(std::clamp((sixteenths + 8) >> 4, 0, 255))]; }

  std::array<int, 64> shown{};
  std::array<uint8_t, 256> nearest{};
  std::array<int, 256> shown16{};  // 16 × the shown value of the level nearest to each value
};

const std::array<Levels, 3>& levelsOfComponents() {
  static const std::array<Levels, 3> levels{Levels(kBits[0]), Levels(kBits[1]), Levels(kBits[2])};
  return levels;
}

// The Bayer matrix of 4 × 4, its thresholds 0 … 15.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// The error of each pixel goes to its neighbours right and below (7, 3, 5, 1 sixteenths),
// row after row from the left, in 256ths: sixteenths of the sixteenths a value is reckoned
// in. One row of errors, where the row below takes the place of this one's as it is passed
// (its slot 0 stands left of the picture and is thrown away). The three components go side
// by side, each with its own carried error, so that each waits on its own neighbour only.
struct Diffusion {
  int right = 0;     // to the next pixel: 7 × the error
  int previous = 0;  // the last pixel's error, whose 1 goes below this one

  // The level of `value` at column x; `errors` holds the component's slots, 3 apart.
  int step(const Levels& l, int value, int* errors, size_t x) {
    int* here = errors + 3 * (x + 1);
    const int carried = *here + right;
    const int wanted = 16 * value + ((carried + 8) >> 4);
    // (wanted + 8) >> 4, from the carried error at once rather than after `wanted`.
    const size_t nearest = size_t(std::clamp((carried + 256 * value + 136) >> 8, 0, 255));
    const int error = wanted - l.shown16[nearest];
    right = 7 * error;
    here[-3] += 3 * error;
    *here = 5 * error + previous;
    previous = error;
    return l.nearest[nearest];
  }
};

void floydSteinberg(const Picture& picture, const std::array<Levels, 3>& levels, std::vector<uint16_t>& out) {
  const size_t w = size_t(picture.width), h = size_t(picture.height);
  std::vector<int> errors(3 * (w + 1), 0);
  for (size_t y = 0; y < h; ++y) {
    const uint8_t* row = picture.rgb.data() + 3 * w * y;
    uint16_t* reduced = out.data() + w * y;
    Diffusion red, green, blue;
    for (size_t x = 0; x < w; ++x) {
      const int r = red.step(levels[0], row[3 * x], errors.data(), x);
      const int g = green.step(levels[1], row[3 * x + 1], errors.data() + 1, x);
      const int b = blue.step(levels[2], row[3 * x + 2], errors.data() + 2, x);
      reduced[x] = uint16_t(r << 11 | g << 5 | b);
    }
    std::fill_n(errors.begin(), 3, 0);
  }
}

}  // namespace

std::optional<ColourReduction> reductionNamed(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return ColourReduction(i);
  }
  return std::nullopt;
}

std::string_view reductionName(ColourReduction reduction) { return kNames[size_t(reduction)]; }

void shownRgb(uint16_t colour, uint8_t rgb[3]) {
  rgb[0] = uint8_t(shownOf(colour >> 11, 5));
  rgb[1] = uint8_t(shownOf((colour >> 5) & 0x3F, 6));
  rgb[2] = uint8_t(shownOf(colour & 0x1F, 5));
}

std::vector<uint16_t> reducedColours(const Picture& picture, ColourReduction reduction) {
  const size_t w = size_t(picture.width), h = size_t(picture.height);
  std::vector<uint16_t> out(w * h);
  const uint8_t* rgb = picture.rgb.data();
  const std::array<Levels, 3>& levels = levelsOfComponents();
  // Values are reckoned in sixteenths, so that the dithering is the same on every machine.
  switch (reduction) {
    case ColourReduction::Truncate:
      for (size_t i = 0; i < w * h; ++i) out[i] = gpuColour(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
      break;
    case ColourReduction::Round:
      for (size_t i = 0; i < w * h; ++i) {
        const uint8_t* p = rgb + 3 * i;
        out[i] = pack({levels[0].nearest[p[0]], levels[1].nearest[p[1]], levels[2].nearest[p[2]]});
      }
      break;
    case ColourReduction::Ordered: {
      // Each threshold moves a value by −½ … +½ of the steps between a component's levels.
      int offsets[4][4][3];
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
          for (size_t c = 0; c < 3; ++c)
            offsets[y][x][c] = (2 * kBayer[y][x] + 1 - 16) * 255 / (2 * ((1 << kBits[c]) - 1));
      for (size_t y = 0; y < h; ++y) {
        for (size_t x = 0; x < w; ++x) {
          const size_t i = y * w + x;
          const int* offset = offsets[y % 4][x % 4];
          std::array<int, 3> l;
          for (size_t c = 0; c < 3; ++c) l[c] = levels[c].nearestTo(16 * rgb[3 * i + c] + offset[c]);
          out[i] = pack(l);
        }
      }
      break;
    }
    case ColourReduction::FloydSteinberg:
      floydSteinberg(picture, levels, out);
      break;
  }
  return out;
}

Picture shownPicture(const Picture& picture, const std::vector<uint16_t>& colours) {
  Picture shown{picture.width, picture.height, std::vector<uint8_t>(3 * colours.size())};
  for (size_t i = 0; i < colours.size(); ++i) shownRgb(colours[i], shown.rgb.data() + 3 * i);
  return shown;
}

double psnr(const Picture& picture, const std::vector<uint16_t>& shown) {
  double squares = 0;
  const size_t pixels = shown.size();
  for (size_t i = 0; i < pixels; ++i) {
    uint8_t rgb[3];
    shownRgb(shown[i], rgb);
    for (size_t c = 0; c < 3; ++c) {
      const double d = double(picture.rgb[3 * i + c]) - rgb[c];
      squares += d * d;
    }
  }
  if (squares == 0) return std::numeric_limits<double>::infinity();
  const double mean = squares / double(3 * pixels);
  return 10 * std::log10(255.0 * 255.0 / mean);
}

}  // namespace tarnic
