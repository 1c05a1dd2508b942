/*
 * Parses digits against a limit; the signed form strips one sign and leaves the rest to
 * parseDecimal.
 */
#include "text/numbers.h"

#include <climits>

namespace tarnic {

std::optional<uint64_t> parseDecimal(std::string_view text, uint64_t max) {
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    // Checked before multiplying, so nothing overflows: with max 255 and value 25, digit 5 passes
    // (250 / 10 = 25) and 6 does not (249 / 10 = 24).
    if (digit > max || value > (max - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

std::optional<int> parseWholeNumber(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  // INT_MIN lies one further from zero than INT_MAX.
  const uint64_t most = negative ? uint64_t{INT_MAX} + 1 : uint64_t{INT_MAX};
  const std::optional<uint64_t> magnitude = parseDecimal(text, most);
  if (!magnitude) return std::nullopt;
  return negative ? static_cast<int>(-static_cast<int64_t>(*magnitude)) : static_cast<int>(*magnitude);
}

}  // namespace tarnic
