#pragma once
// Strict decimal numbers as users type them: digits only, no sign, no spaces.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarnic {

// The value of `text`, or nothing when it is empty, holds anything but the digits 0-9,
// or exceeds `max`.
std::optional<uint64_t> parseDecimal(std::string_view text, uint64_t max = UINT64_MAX);

}  // namespace tarnic
