// How colours are reduced to the module's RGB565: the rule pictures have always had, the
// nearest colour, and two ways of dithering that show a gradient truer than either.

#include <gtest/gtest.h>

#include <cmath>

#include "pictures/colour_reduction.h"
#include "pictures/gpu_colour.h"

namespace tarnic {
namespace {

Picture gradient(int width, int height) {
  Picture p{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint8_t v = uint8_t(x * 255 / (width - 1));
      p.rgb.insert(p.rgb.end(), {v, uint8_t(255 - v), uint8_t((x + y) % 256)});
    }
  }
  return p;
}

// A picture averaged over blocks of 4 × 4, as an eye at arm's length sees a fine pattern.
Picture seenFromAfar(const Picture& p) {
  Picture far{p.width / 4, p.height / 4, {}};
  for (int by = 0; by < far.height; ++by)
    for (int bx = 0; bx < far.width; ++bx)
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int y = 0; y < 4; ++y)
          for (int x = 0; x < 4; ++x) sum += p.rgb[size_t(3 * ((4 * by + y) * p.width + 4 * bx + x) + c)];
        far.rgb.push_back(uint8_t((sum + 8) / 16));
      }
  return far;
}

// The PSNR of the far view of what the module shows against the far view of the picture.
double psnrFromAfar(const Picture& p, ColourReduction r) {
  const Picture far = seenFromAfar(p), shownFar = seenFromAfar(shownPicture(p, reducedColours(p, r)));
  double squares = 0;
  for (size_t i = 0; i < far.rgb.size(); ++i) squares += std::pow(double(far.rgb[i]) - shownFar.rgb[i], 2);
  return 10 * std::log10(255.0 * 255.0 * double(far.rgb.size()) / squares);
}

TEST(ColourReduction, NamesAndTheRuleOfOld) {
  for (const auto r :
       {ColourReduction::Truncate, ColourReduction::Round, ColourReduction::Ordered, ColourReduction::FloydSteinberg}) {
    EXPECT_EQ(reductionNamed(reductionName(r)), r);
  }
  EXPECT_FALSE(reductionNamed("dither"));
  const Picture p = gradient(64, 4);
  const auto truncated = reducedColours(p, ColourReduction::Truncate);
  for (size_t i = 0; i < truncated.size(); ++i)
    EXPECT_EQ(truncated[i], gpuColour(p.rgb[3 * i], p.rgb[3 * i + 1], p.rgb[3 * i + 2]));
}

TEST(ColourReduction, RoundingTakesTheNearestShownColour) {
  const struct {
    uint8_t r, g, b;
    uint16_t rounded;
  } cases[] = {
      {0, 0, 0, 0x0000},
      {255, 255, 255, 0xFFFF},
      {7, 3, 7, 0x0000 | 1 << 11 | 1 << 5 | 1},  // truncation would give black
      {3, 1, 3, 0x0000},
      {132, 130, 132, uint16_t(16 << 11 | 32 << 5 | 16)},
  };
  for (const auto& c : cases) {
    const Picture p{1, 1, {c.r, c.g, c.b}};
    EXPECT_EQ(reducedColours(p, ColourReduction::Round)[0], c.rounded) << int(c.r) << " " << int(c.g);
  }
  uint8_t rgb[3];
  shownRgb(0xFFFF, rgb);
  EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 3 * 255);
  shownRgb(uint16_t(16 << 11 | 32 << 5 | 16), rgb);
  EXPECT_EQ(rgb[0], 132);
  EXPECT_EQ(rgb[1], 130);
}

TEST(ColourReduction, DitheringIsTheSameEachTimeAndTruerOnAGradient) {
  const Picture p = gradient(320, 48);
  const double truncated = psnr(p, reducedColours(p, ColourReduction::Truncate));
  const double rounded = psnr(p, reducedColours(p, ColourReduction::Round));
  EXPECT_GT(rounded, truncated);
  // The same colours each time, on every machine: the digests of the colours a release made.
  const struct {
    ColourReduction r;
    uint64_t digest;
  } dithers[] = {{ColourReduction::Ordered, 7535491545983944873u},
                 {ColourReduction::FloydSteinberg, 14322937926495763608u}};
  for (const auto& d : dithers) {
    const auto first = reducedColours(p, d.r);
    EXPECT_EQ(reducedColours(p, d.r), first) << reductionName(d.r);
    uint64_t digest = 14695981039346656037u;  // FNV-1a over the colours
    for (uint16_t c : first) digest = (digest ^ c) * 1099511628211u;
    EXPECT_EQ(digest, d.digest) << reductionName(d.r);
  }
  EXPECT_GT(psnr(p, reducedColours(p, ColourReduction::FloydSteinberg)), truncated);
  // Ordered dithering's pattern costs about what truncation's bands cost pixel by pixel, but
  // seen from arm's length both dithers show the gradient far truer than bands.
  for (const auto r : {ColourReduction::Ordered, ColourReduction::FloydSteinberg})
    EXPECT_GT(psnrFromAfar(p, r), psnrFromAfar(p, ColourReduction::Truncate) + 3) << reductionName(r);
  // A colour the module shows exactly is shown so, however it is reduced.
  const Picture exact{2, 2, std::vector<uint8_t>(12, 0)};
  for (const auto r : {ColourReduction::Round, ColourReduction::Ordered, ColourReduction::FloydSteinberg})
    EXPECT_EQ(reducedColours(exact, r), std::vector<uint16_t>(4, 0)) << reductionName(r);
}

}  // namespace
}  // namespace tarnic
