#include <gtest/gtest.h>

#include <random>

#include "text/cp936.h"
#include "text/cp936_table.h"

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

// Where the C library has no code page 936 converter, our own table converts: byte for byte
// as the converter does, over every double-byte code, every character, and invalid input.
TEST(Cp936Table, ConvertsAsTheCLibraryDoes) {
  for (unsigned first = 0; first < 256; ++first) {
    const std::string one(1, char(first));
    ASSERT_EQ(cp936table::toUtf8(one), cp936ToUtf8(one)) << first;
    ASSERT_EQ(cp936table::fromUtf8(one), utf8ToCp936(one)) << first;
    ASSERT_EQ(cp936table::validUtf8Length(one), validUtf8Length(one)) << first;
    for (unsigned second = 0; second < 256; ++second) {
      const std::string two{char(first), char(second)};
      ASSERT_EQ(cp936table::toUtf8(two), cp936ToUtf8(two)) << first << " " << second;
      ASSERT_EQ(cp936table::fromUtf8(two), utf8ToCp936(two)) << first << " " << second;
      ASSERT_EQ(cp936table::validUtf8Length(two), validUtf8Length(two)) << first << " " << second;
    }
  }
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string utf8;
    if (c < 0x80) {
      utf8 = {char(c)};
    } else if (c < 0x800) {
      utf8 = {char(0xC0 | c >> 6), char(0x80 | (c & 0x3F))};
    } else if (c < 0x10000) {
      utf8 = {char(0xE0 | c >> 12), char(0x80 | (c >> 6 & 0x3F)), char(0x80 | (c & 0x3F))};
    } else {
      utf8 = {char(0xF0 | c >> 18), char(0x80 | (c >> 12 & 0x3F)), char(0x80 | (c >> 6 & 0x3F)),
              char(0x80 | (c & 0x3F))};
    }
    ASSERT_EQ(cp936table::fromUtf8(utf8), utf8ToCp936(utf8)) << std::hex << uint32_t(c);
  }
  // Longer runs of bytes that are leads, trails, continuations and ASCII, mixed.
  const std::string alphabet =
      "A\x7F\x80\x81\x9F\xA1\xB0\xC0\xC2\xD7\xE0\xE4\xED\xEF\xF0\xF4\xF5\xFE\xFF\x40\x7E\xA0\xBF\x8F\x90";
  std::mt19937 random(936);
  for (int i = 0; i < 200000; ++i) {
    std::string s(1 + random() % 7, ' ');
    for (char& b : s) b = alphabet[random() % alphabet.size()];
    ASSERT_EQ(cp936table::toUtf8(s), cp936ToUtf8(s)) << i;
    ASSERT_EQ(cp936table::fromUtf8(s), utf8ToCp936(s)) << i;
    ASSERT_EQ(cp936table::validUtf8Length(s), validUtf8Length(s)) << i;
  }
}

}  // namespace
}  // namespace tarnic
