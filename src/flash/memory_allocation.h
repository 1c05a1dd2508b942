#pragma once
// The user's division of the flash above page 4096: PictureArea of a chosen size, then
// any of six full fonts in a fixed order, each of a fixed size.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "flash/memory_map.h"

namespace tarnic {

// The sizes of PictureArea that the user may choose, in bytes, in list order.
inline constexpr std::array<uint32_t, 14> kPictureSizes{458752,  524288,  1048576, 1572864, 2097152, 2621440, 3145728,
                                                        3670016, 4194304, 4718592, 5242880, 5767168, 6291456, 6815744};
inline constexpr uint32_t kDefaultPictureSize = 1048576;  // when no size is selected

inline constexpr size_t kFullFonts = 6;

struct FullFontInfo {
  std::string_view key;  // as the CLI names it
  uint32_t pages;
};

// In the order in which they follow PictureArea; the n-th ends at layout value n + 1.
inline constexpr std::array<FullFontInfo, kFullFonts> kFullFontInfo{{
    {"gb24", 2304},
    {"gb32", 4096},
    {"gb48", 9216},
    {"gbk16", 2976},
    {"gbk24", 6688},
    {"gbk32", 11888},
}};

struct AllocationChoice {
  std::optional<size_t> pictureSizeItem;  // index into kPictureSizes; none selected
  std::array<bool, kFullFonts> fonts{};
  // A size of the user's own, in bytes, in place of an item (rounded up to whole pages).
  std::optional<uint32_t> pictureBytes{};
};

struct Allocation {
  Layout layout;        // all seven values
  uint64_t totalBytes;  // what `tlong` shows: Gbk32End × 256
  bool fits;            // Gbk32End within the 8 MiB image
};

Allocation computeAllocation(const AllocationChoice& choice);

// The choice that a stored layout stands for, as shown at start-up: the size item whose
// value matches (or, when no item does, the size in bytes) and a tick for each font whose
// region is not empty.
AllocationChoice choiceFromLayout(const Layout& layout);

}  // namespace tarnic
