#pragma once
// A line of a given speed carries a byte in ten bit times (start, eight data bits, stop).
// The emulator, paced, counts bytes as arrived only once such a line would have carried
// them, so that a sender sees the timing of a real module.

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace tarnic {

class BaudPacing {
 public:
  using Clock = std::chrono::steady_clock;

  explicit BaudPacing(uint64_t baud) : baud_(baud) {}

  // When `bytes` read at `now` count as arrived: after the bytes before them, and never
  // before the line could have carried them.
  Clock::time_point arrived(uint64_t bytes, Clock::time_point now) {
    lineFree_ = std::max(lineFree_, now) + std::chrono::nanoseconds(bytes * 10 * 1'000'000'000 / baud_);
    return lineFree_;
  }

 private:
  uint64_t baud_;
  Clock::time_point lineFree_{};
};

}  // namespace tarnic
