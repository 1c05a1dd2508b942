#pragma once
// The user's JPEG files as the module shows pictures: for picture N an 8-byte entry at
// 0x4000 + 8 × N (width, height, 0, the 24-bit address of the first pixel, big-endian)
// and its pixels in PictureArea, column by column, each a GPU colour high byte first.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/flash_image.h"
#include "workspace/memory_map.h"
#include "workspace/production_state.h"

namespace tarnic {

inline constexpr uint64_t kPictureIndexStart = 0x4000;
inline constexpr uint64_t kPictureIndexEnd = 0x5000;
inline constexpr uint64_t kPictureAreaStart = 0x100000;
inline constexpr int kRefusedPictureSide = 1500;  // a picture this wide or high is refused
inline constexpr int kLastPictureNumber = 512;
// The last number whose entry lies inside the PictureIndexArea.
inline constexpr int kLastIndexedPicture = int((kPictureIndexEnd - kPictureIndexStart) / 8) - 1;

// A picture as the window shows it: RGB rows; no pixels when it was refused.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

// Where converted pictures go: the flash while production mode is on, never at or past
// `pictureEnd` (PictureEnd × 256).
struct PictureTarget {
  ProductionState& production;
  FlashImage& flash;
  uint64_t pictureEnd;
};

// PictureEnd × 256: where the picture space ends, as configured.
inline uint64_t pictureEndOf(const MemoryMap& map) { return map.region(Region::PictureArea).end.firstByte().value; }

// "调入：7.jpg (宽:320  高:240)"
std::string loadedLine(std::string_view numberText, int width, int height);

// Converts the file `folder`/`numberText`.jpg, adding its lines to `log` (UTF-8). Outside
// production mode it only reads. Throws FileError for a file that is missing or not a
// JPEG (nothing logged), InputError for a number that is not one (after the size line).
Picture convertPicture(const std::filesystem::path& folder, std::string_view numberText, PictureTarget target,
                       std::vector<std::string>& log);

// The pixels of an RGB picture, column by column from the write cursor: stored while both
// bytes lie below the end, the cursor held at the end once the area is full.
void storePixels(const Picture& picture, PictureTarget target);

}  // namespace tarnic
