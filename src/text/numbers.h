#pragma once
// Strict decimal numbers as users type them: no spaces, and a sign only where a value may
// be negative.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarnic {

// The value of `text`, or nothing when it is empty, holds anything but the digits 0-9,
// or exceeds `max`.
std::optional<uint64_t> parseDecimal(std::string_view text, uint64_t max = UINT64_MAX);

// A whole number that may be negative: an optional "+" or "-", then digits; nothing when
// the text is anything else or lies outside the range of int.
std::optional<int> parseWholeNumber(std::string_view text);

}  // namespace tarnic
