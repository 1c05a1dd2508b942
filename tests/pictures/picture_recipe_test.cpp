// The recipe's pictures section: how each picture's colours are reduced and what a PNG's
// clear pixels lie on; every fault named with the file, the line and the reason.

#include <gtest/gtest.h>

#include "pictures/picture_recipe.h"

namespace tarnic {
namespace {

TEST(PictureRecipe, EachPictureTakesItsOwnReductionOrTheSectionsOrTruncation) {
  EXPECT_EQ(PictureRecipe{}.looks(4), PictureLooks{});
  const PictureRecipe recipe = PictureRecipe::parse(
      "\xEF\xBB\xBF[gb2312-16]\nface = A\nheight = 16\n[pictures]\n# photos\nbackground = fF8000\n"
      "reduction = round\npicture 4 = floyd-steinberg\npicture 512=ordered\n[gb2312-24]\nreduction = x\n",
      "src/flash.recipe");
  EXPECT_EQ(recipe.looks(4), (PictureLooks{ColourReduction::FloydSteinberg, 0xFF8000}));
  EXPECT_EQ(recipe.looks(512).reduction, ColourReduction::Ordered);
  EXPECT_EQ(recipe.looks(5), (PictureLooks{ColourReduction::Round, 0xFF8000}));
  // The fonts' sections are theirs: nothing of them is read here, not even a line that
  // does not read, which the fonts refuse.
  EXPECT_EQ(PictureRecipe::parse("[gb2312-16]\nface = A\n", "r").looks(1), PictureLooks{});
  EXPECT_EQ(PictureRecipe::parse("face = A\n[gb2312-16\nheight 16\n[pictures]\nreduction = round\n", "r").looks(1),
            PictureLooks{ColourReduction::Round});
}

TEST(PictureRecipe, RefusesWhatItCannotUseWithTheFileTheLineAndTheReason) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"[pictures]\nreduction = dither\n",
       "src/flash.recipe:2: “dither”不是颜色的缩减方式（有 truncate、round、ordered、floyd-steinberg）"},
      {"[pictures]\nbackground = #000000\n",
       "src/flash.recipe:2: “background”是六位十六进制数 RRGGBB，不能是“#000000”"},
      {"[pictures]\nbackground = 00000\n", "src/flash.recipe:2: “background”是六位十六进制数 RRGGBB，不能是“00000”"},
      {"[pictures]\npicture 0 = round\n", "src/flash.recipe:2: “0”不是1到512的图片编号"},
      {"[pictures]\npicture 513 = round\n", "src/flash.recipe:2: “513”不是1到512的图片编号"},
      {"[pictures]\npicture 04 = round\n", "src/flash.recipe:2: “04”不是1到512的图片编号"},
      {"[pictures]\npicture 4 = round\n\npicture 4 = ordered\n", "src/flash.recipe:4: “picture 4”在这一段中出现了两次"},
      {"[pictures]\ncolour = red\n",
       "src/flash.recipe:2: 未知的键“colour”（[pictures] 的键有 background、reduction、picture N）"},
      {"[pictures]\n[pictures]\n", "src/flash.recipe:2: [pictures] 在这里第二次出现（第一次在第1行）"},
      {"[pictures]\n[gb2312-16\n", "src/flash.recipe:2: 段名以“]”结尾"},
      {"[pictures]\nreduction round\n", "src/flash.recipe:2: 不是设置（键 = 值）：“reduction round”"},
  };
  for (const auto& c : cases) {
    try {
      PictureRecipe::parse(c.text, "src/flash.recipe");
      ADD_FAILURE() << c.text;
    } catch (const PictureRecipeError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace tarnic
