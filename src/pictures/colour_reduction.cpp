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

// The level nearest to an 8-bit value, over the values the module shows.
int nearestLevel(double value, int bits) {
  const int most = (1 << bits) - 1;
  int level = int(std::lround(value * most / 255.0));
  level = std::clamp(level, 0, most);
  // The shown values are not evenly spaced by a hair: take the neighbour when it is nearer.
  for (int other : {level - 1, level + 1}) {
    if (other < 0 || other > most) continue;
    if (std::abs(shownOf(other, bits) - value) < std::abs(shownOf(level, bits) - value)) level = other;
  }
  return level;
}

// The Bayer matrix of 4 × 4, its thresholds 0 … 15.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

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
  switch (reduction) {
    case ColourReduction::Truncate:
      for (size_t i = 0; i < w * h; ++i) out[i] = gpuColour(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
      break;
    case ColourReduction::Round:
      for (size_t i = 0; i < w * h; ++i) {
        std::array<int, 3> levels;
        for (int c = 0; c < 3; ++c) levels[size_t(c)] = nearestLevel(rgb[3 * i + size_t(c)], kBits[size_t(c)]);
        out[i] = pack(levels);
      }
      break;
    case ColourReduction::Ordered:
      for (size_t y = 0; y < h; ++y) {
        for (size_t x = 0; x < w; ++x) {
          const size_t i = y * w + x;
          // A threshold of -0.5 … +0.5 steps of the component's levels.
          const double threshold = (kBayer[y % 4][x % 4] + 0.5) / 16.0 - 0.5;
          std::array<int, 3> levels;
          for (int c = 0; c < 3; ++c) {
            const double step = 255.0 / ((1 << kBits[size_t(c)]) - 1);
            levels[size_t(c)] = nearestLevel(rgb[3 * i + size_t(c)] + threshold * step, kBits[size_t(c)]);
          }
          out[i] = pack(levels);
        }
      }
      break;
    case ColourReduction::FloydSteinberg: {
      // The error of each pixel goes to its neighbours right and below (7, 3, 5, 1 sixteenths),
      // row after row from the left: two rows of the error are kept.
      std::vector<double> here(3 * (w + 2), 0.0), below(3 * (w + 2), 0.0);
      for (size_t y = 0; y < h; ++y) {
        std::fill(below.begin(), below.end(), 0.0);
        for (size_t x = 0; x < w; ++x) {
          const size_t i = y * w + x;
          std::array<int, 3> levels;
          for (size_t c = 0; c < 3; ++c) {
            const double wanted = rgb[3 * i + c] + here[3 * (x + 1) + c];
            const int level = nearestLevel(std::clamp(wanted, 0.0, 255.0), kBits[c]);
            levels[c] = level;
            const double error = wanted - shownOf(level, kBits[c]);
            here[3 * (x + 2) + c] += error * 7 / 16;
            below[3 * x + c] += error * 3 / 16;
            below[3 * (x + 1) + c] += error * 5 / 16;
            below[3 * (x + 2) + c] += error * 1 / 16;
          }
          out[i] = pack(levels);
        }
        std::swap(here, below);
      }
      break;
    }
  }
  return out;
}

Picture shownPicture(const Picture& picture, ColourReduction reduction) {
  const std::vector<uint16_t> colours = reducedColours(picture, reduction);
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
