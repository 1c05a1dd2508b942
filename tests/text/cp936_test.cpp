#include <gtest/gtest.h>

#include "text/cp936.h"

namespace tarnic {
namespace {

struct Pair {
  const char* utf8;
  const char* cp936;
};

TEST(Cp936, ConvertsBothWays) {
  const Pair cases[] = {
      {"", ""},
      {"DS12(0,0,'abc',1)", "DS12(0,0,'abc',1)"},
      {"宋体", "\xCB\xCE\xCC\xE5"},
      {"要显示的字符串", "\xD2\xAA\xCF\xD4\xCA\xBE\xB5\xC4\xD7\xD6\xB7\xFB\xB4\xAE"},
      {"文件长度非法！", "\xCE\xC4\xBC\xFE\xB3\xA4\xB6\xC8\xB7\xC7\xB7\xA8\xA3\xA1"},
      {"丂", "\x81\x40"},  // first GBK position beyond GB2312
  };
  for (const Pair& c : cases) {
    EXPECT_EQ(utf8ToCp936(c.utf8), c.cp936) << c.utf8;
    EXPECT_EQ(cp936ToUtf8(c.cp936), c.utf8) << c.utf8;
  }
}

TEST(Cp936, InvalidBytesBecomeReplacementCharacters) {
  const Pair cases[] = {
      {"A\xEF\xBF\xBD", "A\xB0"},                // lead byte cut off at the end
      {"\xEF\xBF\xBD ", "\x81 "},                // lead byte with a bad trail: the trail still shows
      {"\xEF\xBF\xBD\xEF\xBF\xBD", "\xFF\xFF"},  // never a character
      {"x\xEF\xBF\xBDy", "x\xFFy"},
  };
  for (const Pair& c : cases) EXPECT_EQ(cp936ToUtf8(c.cp936), c.utf8);
}

TEST(Cp936, DoubleByteCodesDecodeAsAWhole) {
  EXPECT_EQ(cp936DoubleByte(0xB0, 0xA1), U'啊');
  EXPECT_EQ(cp936DoubleByte(0x81, 0x40), U'丂');
  EXPECT_EQ(cp936DoubleByte(0x81, 0x7F), U'\uFFFD') << "not the trail byte as a character";
  EXPECT_EQ(cp936DoubleByte(0xAA, 0xA1), U'\uFFFD') << "the user-defined area";
  EXPECT_EQ(cp936DoubleByte(0xFE, 0x50), U'\uFFFD') << "FE50 is not a letter P";
}

TEST(Cp936, UnencodableCharactersBecomeQuestionMarks) {
  EXPECT_EQ(utf8ToCp936("a😀b"), "a?b");
  EXPECT_EQ(utf8ToCp936("a\xFF"
                        "b"),
            "a?b");                         // not UTF-8 at all
  EXPECT_EQ(utf8ToCp936("\xE5\xAE"), "?");  // cut-off sequence
  EXPECT_EQ(utf8ToCp936("€"), "\x80");      // the code page's one single-byte extra
}

TEST(Cp936, LongTextSurvivesBufferBoundaries) {
  std::string utf8, cp936;
  for (int i = 0; i < 2000; ++i) {
    utf8 += "体a";
    cp936 +=
        "\xCC\xE5"
        "a";
  }
  EXPECT_EQ(utf8ToCp936(utf8), cp936);
  EXPECT_EQ(cp936ToUtf8(cp936), utf8);
}

}  // namespace
}  // namespace tarnic
