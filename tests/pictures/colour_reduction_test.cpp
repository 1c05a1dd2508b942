// How colours are reduced to the module's RGB565: the rule pictures have always had, the
// nearest colour, and two ways of dithering that show a gradient truer than either.

#include <gtest/gtest.h>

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
  for (const auto r : {ColourReduction::Ordered, ColourReduction::FloydSteinberg}) {
    const auto first = reducedColours(p, r);
    EXPECT_EQ(reducedColours(p, r), first) << reductionName(r);
  }
  EXPECT_GT(psnr(p, reducedColours(p, ColourReduction::FloydSteinberg)), truncated);
  // A colour the module shows exactly is shown so, however it is reduced.
  const Picture exact{2, 2, std::vector<uint8_t>(12, 0)};
  for (const auto r : {ColourReduction::Round, ColourReduction::Ordered, ColourReduction::FloydSteinberg})
    EXPECT_EQ(reducedColours(exact, r), std::vector<uint16_t>(4, 0)) << reductionName(r);
}

}  // namespace
}  // namespace tarnic
