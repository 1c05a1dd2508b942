#include <gtest/gtest.h>

#include "text/numbers.h"

namespace tarnic {
namespace {

TEST(ParseDecimal, AcceptsOnlyPlainDigitsWithinTheLimit) {
  struct Case {
    const char* text;
    uint64_t max;
    std::optional<uint64_t> expected;
  } cases[] = {
      {"0", 10, 0},
      {"32768", 32768, 32768},
      {"32769", 32768, std::nullopt},
      {"007", 10, 7},
      {"5", 5, 5},
      {"7", 5, std::nullopt},  // a limit below 9
      {"", 10, std::nullopt},
      {"-1", 10, std::nullopt},
      {"+1", 10, std::nullopt},
      {" 1", 10, std::nullopt},
      {"1x", 10, std::nullopt},
      {"18446744073709551615", UINT64_MAX, UINT64_MAX},
      {"18446744073709551616", UINT64_MAX, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseDecimal(c.text, c.max), c.expected) << '"' << c.text << '"';
}

}  // namespace
}  // namespace tarnic
