/*
 * Exercises the font recipe as text: a string goes through parse, the looks are asked for by font
 * set, and recorded looks are compared with the exact text that comes out. The name given to parse
 * only has to show up in error messages, while the directory is where a face written as a file
 * path is looked for. Refusals are compared as whole messages, so changing the wording or line
 * numbering of an error means changing the table here. The last test takes the same route through
 * files on disk.
 */
#include <gtest/gtest.h>

#include "fonts/full_font_recipe.h"
#include "support/temp_dir.h"

namespace tarnic {
namespace {

// The lookup result is dereferenced unchecked, so the name must be one the table of sets holds.
const FullFontSet& set(std::string_view name) { return *findFullFontSet(name); }

// The second section is untidy on purpose: blanks inside the brackets and around values, CRLF
// ends, and a last line with no line end. Blanks inside a face name must survive the trimming.
TEST(FullFontRecipe, ReadsEachSetsLooksWithTheirDefaults) {
  test::TempDir dir;
  const FullFontRecipe recipe = FullFontRecipe::parse(
      "# the fonts of the product\n"
      "[gb2312-16]\n"
      "face = WenQuanYi Zen Hei\n"
      "height = 16\n"
      "\n"
      "[ gbk-24 ]\r\n"
      "  face=AR PL UMing CN  \r\n"
      "type = proportional\n"
      "height = -22\n"
      "width = 11\n"
      "x = -1\n"
      "y = 2",
      "src/flash.recipe", dir.path());
  // Only face and height were given, so the rest reads as fixed type, width 0 and offsets 0, 0.
  EXPECT_EQ(recipe.looks(set("gb2312-16")), (FullFontLooks{"WenQuanYi Zen Hei", false, 16, 0, 0, 0}));
  EXPECT_EQ(recipe.looks(set("gbk-24")), (FullFontLooks{"AR PL UMing CN", true, -22, 11, -1, 2}));
  // A set with no section gives no looks at all, rather than defaults.
  EXPECT_FALSE(recipe.looks(set("gb2312-12")));
}

TEST(FullFontRecipe, RefusesWhatItCannotUseWithTheFileTheLineAndTheReason) {
  using namespace std::string_view_literals;
  struct Case {
    // A view with its length, because two cases hold a NUL, where a plain C string would end.
    std::string_view text;
    const char* message;
  } cases[] = {
      {"[gb2312-14]\n", "src/flash.recipe:1: 未知的字库“gb2312-14”"},
      {"[gb2312-16\n", "src/flash.recipe:1: 段名以“]”结尾"},
      {"face = x\n", "src/flash.recipe:1: 第一个 [字库] 之前有设置"},
      {"[gbk-16]\nface = x\nheight = 16\ncolour = 3\n",
       "src/flash.recipe:4: 未知的键“colour”（键有 face、type、height、width、x、y）"},
      {"[gbk-16]\nface = x\nheight = sixteen\n", "src/flash.recipe:3: “height”不是整数：“sixteen”"},
      {"[gbk-16]\nface = x\nheight = 0\n", "src/flash.recipe:3: “height”不能是0"},
      {"[gbk-16]\nface = x\nheight = 16\nwidth = -1\n", "src/flash.recipe:4: “width”不是不小于0的整数：“-1”"},
      {"[gbk-16]\nface = x\nheight = 16\ntype = bold\n",
       "src/flash.recipe:4: “type”是 fixed 或 proportional，不能是“bold”"},
      {"[gbk-16]\nface = fonts/none.ttf\nheight = 16\n", "src/flash.recipe:2: 字体文件“fonts/none.ttf”不存在"},
      {"[gbk-16]\nface = x\nface = y\n", "src/flash.recipe:3: “face”在这一段中出现了两次"},
      {"[gbk-16]\nheight = 16\n", "src/flash.recipe:1: [gbk-16] 没有 face"},
      {"[gbk-16]\nface = x\n[gbk-24]\n", "src/flash.recipe:1: [gbk-16] 没有 height"},
      {"[gbk-16]\nface = x\nheight = 16\n[gbk-16]\n", "src/flash.recipe:4: [gbk-16] 在这里第二次出现（第一次在第1行）"},
      {"[gbk-16]\nface x\n", "src/flash.recipe:2: 不是设置（键 = 值）：“face x”"},
      // Sizes and offsets no glyph can be drawn with, which the font job would refuse with no line.
      {"[gbk-16]\nface = x\nheight = 4096\n", "src/flash.recipe:3: “height”必须在-1000与1000像素之间，不能是“4096”"},
      {"[gbk-16]\nface = x\nheight = -1001\n", "src/flash.recipe:3: “height”必须在-1000与1000像素之间，不能是“-1001”"},
      {"[gbk-16]\nface = x\nheight = 16\nwidth = 1001\n",
       "src/flash.recipe:4: “width”必须在0与1000像素之间，不能是“1001”"},
      {"[gbk-16]\nface = x\nheight = 16\nx = 10001\n",
       "src/flash.recipe:4: “x”必须在-10000与10000像素之间，不能是“10001”"},
      {"[gbk-16]\nface = x\nheight = 16\ny = -10001\n",
       "src/flash.recipe:4: “y”必须在-10000与10000像素之间，不能是“-10001”"},
      // Names end at a NUL: the first would draw with another face, the second with fonts/a.ttf.
      {"[gbk-16]\nheight = 16\nface = Sim\0Sun\n"sv, "src/flash.recipe:3: “face”含有 NUL 字节"},
      {"[gbk-16]\nface = fonts/a.ttf\0.otf\nheight = 16\n"sv, "src/flash.recipe:2: “face”含有 NUL 字节"},
  };
  test::TempDir dir;
  std::filesystem::create_directories(dir / "fonts");
  // This file must exist: cut at its NUL, the last case's face would name it, so the refusal can't
  // come from a missing file.
  test::writeFile(dir / "fonts" / "a.ttf", {1});
  for (const Case& c : cases) {
    // An accepted text is noted and the loop goes on; an exception of another type would leave the
    // test and skip the remaining cases.
    try {
      FullFontRecipe::parse(c.text, "src/flash.recipe", dir.path());
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const RecipeError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// The limits themselves are allowed; the refused cases above lie one step beyond, such as 1001 for
// a width or -10001 for y.
TEST(FullFontRecipe, ReadsTheLargestSizesAndOffsetsAGlyphIsDrawnWith) {
  test::TempDir dir;
  const FullFontRecipe recipe = FullFontRecipe::parse(
      "[gbk-16]\nface = x\ntype = proportional\nheight = -1000\nwidth = 1000\nx = -10000\ny = 10000\n"
      "[gbk-24]\nface = x\nheight = 1000\n",
      "src/flash.recipe", dir.path());
  EXPECT_EQ(recipe.looks(set("gbk-16")), (FullFontLooks{"x", true, -1000, 1000, -10000, 10000}));
  EXPECT_EQ(recipe.looks(set("gbk-24"))->height, 1000);
}

TEST(FullFontRecipe, AUtf8ByteOrderMarkIsReadOverAndSavedAgain) {
  test::TempDir dir;
  // Left in place, the mark's three bytes would stand before the bracket and hide the first
  // section header.
  FullFontRecipe recipe =
      FullFontRecipe::parse("\xEF\xBB\xBF[gbk-16]\nface = 宋体\nheight = 16\n", "src/flash.recipe", dir.path());
  EXPECT_EQ(recipe.looks(set("gbk-16")), (FullFontLooks{"宋体", false, 16, 0, 0, 0}));
  // A set with no section yet gets one at the end, after a blank line, with all six keys written
  // even where they equal the defaults.
  recipe.record(set("gbk-24"), {"A", false, 24, 0, 0, 0});
  EXPECT_EQ(recipe.text(),
            "\xEF\xBB\xBF[gbk-16]\nface = 宋体\nheight = 16\n"
            "\n[gbk-24]\nface = A\ntype = fixed\nheight = 24\nwidth = 0\nx = 0\ny = 0\n");
  EXPECT_EQ(FullFontRecipe::parse("\xEF\xBB\xBF# made by hand\n", "src/flash.recipe", dir.path()).text(),
            "\xEF\xBB\xBF# made by hand\n");
}

TEST(FullFontRecipe, RecordingReplacesOneSectionsSettingsAndKeepsEverythingElse) {
  test::TempDir dir;
  std::filesystem::create_directories(dir / "fonts");
  // One byte is enough: parsing accepts a face file that exists without needing a usable font in
  // it.
  test::writeFile(dir / "fonts" / "face.ttf", {1});
  FullFontRecipe recipe = FullFontRecipe::parse(
      "# made for the product\n[gbk-16]\n# the customer's face\nface = fonts/face.ttf\nheight = 16\n\n"
      "[pictures]\nreduction = ordered\npicture 4=round\n\n[gb2312-24]\nface = A\nheight = 24\n",
      "src/flash.recipe", dir.path());
  // The new settings go straight under the header in a fixed order, so the comment that stood
  // above the old face ends up below them.
  recipe.record(set("gbk-16"), {"B", true, 17, 9, 1, -1});
  recipe.record(set("gb2312-48"), {"C", false, 48, 0, 0, 0});
  EXPECT_EQ(recipe.text(),
            "# made for the product\n[gbk-16]\n"
            "face = B\ntype = proportional\nheight = 17\nwidth = 9\nx = 1\ny = -1\n"
            "# the customer's face\n\n"
            "[pictures]\nreduction = ordered\npicture 4=round\n\n"  // the pictures' section, as it stood
            "[gb2312-24]\nface = A\nheight = 24\n"
            "\n[gb2312-48]\nface = C\ntype = fixed\nheight = 48\nwidth = 0\nx = 0\ny = 0\n");
  // What it writes, it reads back the same.
  const FullFontRecipe again = FullFontRecipe::parse(recipe.text(), "src/flash.recipe", dir.path());
  // Going through every set also catches looks written under the wrong header, since sets without
  // a section must stay empty on both sides.
  for (const FullFontSet& s : kFullFontSets) EXPECT_EQ(again.looks(s), recipe.looks(s)) << s.name;
}

TEST(FullFontRecipe, AJobsLooksGoIntoTheWorkspacesRecipe) {
  test::TempDir dir;
  std::filesystem::create_directories(dir / "src");
  GlyphRequest looks;
  looks.face = "宋体";
  looks.height = 24;
  looks.width = 7;  // not proportional: the width does not apply
  recordFullFont(dir.path(), set("gb2312-24"), looks);
  EXPECT_EQ(FullFontRecipe::load(dir.path()).looks(set("gb2312-24")), (FullFontLooks{"宋体", false, 24, 0, 0, 0}));
  EXPECT_FALSE(FullFontRecipe::load(dir.path() / "none").looks(set("gb2312-24"))) << "no recipe: an empty one";
}

}  // namespace
}  // namespace tarnic
