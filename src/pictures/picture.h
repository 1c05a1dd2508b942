#pragma once
// A picture in memory: 8-bit RGB rows.

#include <cstdint>
#include <vector>

namespace tarnic {

// A picture as the window shows it: RGB rows; no pixels when it was refused.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

}  // namespace tarnic
