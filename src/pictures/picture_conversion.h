#pragma once
// The user's picture files (JPEG, PNG, BMP) as the module shows pictures: an entry in the
// picture index and the pixels in PictureArea, in the format of flash/picture_entry.h.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "flash/flash_image.h"
#include "flash/memory_map.h"
#include "flash/picture_entry.h"
#include "flash/production_state.h"
#include "pictures/picture.h"
#include "pictures/picture_recipe.h"

namespace tarnic {

inline constexpr int kRefusedPictureSide = 1500;  // a picture this wide or high is refused
inline constexpr int kLastPictureNumber = 512;

// Where converted pictures go: the flash while production mode is on, never at or past
// `pictureEnd` (PictureEnd × 256).
struct PictureTarget {
  ProductionState& production;
  FlashImage& flash;
  uint64_t pictureEnd;
};

// PictureEnd × 256: where the picture space ends, as configured.
inline uint64_t pictureEndOf(const MemoryMap& map) { return map.region(Region::PictureArea).end.firstByte().value; }

// "调入：7.jpg (宽:320  高:240)", the file named as it is ("调入：4.png …").
std::string loadedLine(std::string_view fileName, int width, int height);

// Converts the file of picture `numberText` in `folder` (N.jpg, N.png or N.bmp), adding its
// lines to `log` (UTF-8), its colours reduced as `recipe` says. Outside production mode it
// only reads. Throws FileError for a file that is missing or does not read (nothing logged),
// InputError for two files of the number, and for a number that is not one (after the
// size line).
Picture convertPicture(const std::filesystem::path& folder, std::string_view numberText, PictureTarget target,
                       std::vector<std::string>& log, const PictureRecipe& recipe = {});

// The pixels of an RGB picture, column by column from the write cursor: stored while both
// bytes lie below the end, the cursor held at the end once the area is full.
void storePixels(const Picture& picture, PictureTarget target, ColourReduction reduction = ColourReduction::Truncate);

}  // namespace tarnic
