/*
 * Pins down which texts the two number parsers accept, using tables of input and expected result.
 * A refused text gives an empty optional, which keeps it apart from a parsed zero.
 */
#include <gtest/gtest.h>

#include "text/numbers.h"

#include <climits>

namespace tarnic {
namespace {

// The limit itself is accepted and one more is refused. The last row is UINT64_MAX + 1, which
// would wrap to 0 if the overflow went unnoticed.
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

// INT_MIN has a magnitude one larger than INT_MAX, so 2147483648 is valid only behind a minus
// sign.
TEST(ParseWholeNumber, TakesASignAndTheWholeRangeOfInt) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"0", 0},
      {"-3", -3},
      {"+12", 12},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"2147483648", {}},
      {"-", {}},
      {"", {}},
      {" 1", {}},
      {"1 ", {}},
      {"--1", {}},
      {"1.5", {}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(parseWholeNumber(text), expected) << '"' << text << '"';
}

}  // namespace
}  // namespace tarnic
