#include <gtest/gtest.h>

#include "text/cp936_stream.h"

namespace tarnic {
namespace {

TEST(Cp936StreamDecoder, ACharacterSplitBetweenPiecesIsShownWhole) {
  Cp936StreamDecoder d;
  EXPECT_EQ(d.decode("OK\xB2"), "OK");  // lead byte of 测 kept
  EXPECT_EQ(d.decode("\xE2\xCA"), "测");
  EXPECT_EQ(d.decode("\xD4\r\n"), "试\r\n");
  EXPECT_EQ(d.decode(""), "");
  EXPECT_EQ(d.decode("\xFF"
                     "a\x81 "),
            "\xEF\xBF\xBD"
            "a\xEF\xBF\xBD ");  // never a character, a bad trail
}

}  // namespace
}  // namespace tarnic
