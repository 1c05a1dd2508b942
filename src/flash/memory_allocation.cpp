/*
 * Turns a choice of picture size and fonts into seven running page boundaries, and a stored layout
 * back into a choice. A font left out repeats the boundary before it, which is how the way back
 * tells that it is absent.
 */
#include "flash/memory_allocation.h"

#include <algorithm>

namespace tarnic {

Allocation computeAllocation(const AllocationChoice& choice) {
  const uint64_t pictureBytes = choice.pictureBytes      ? *choice.pictureBytes
                                : choice.pictureSizeItem ? kPictureSizes.at(*choice.pictureSizeItem)
                                                         : kDefaultPictureSize;
  Allocation a{};
  // Past the image's end it is refused below; the page count stays within the page type.
  const uint64_t pages = std::min<uint64_t>((pictureBytes + kPageBytes - 1) / kPageBytes, kFlashPages);
  // The default 1048576 bytes are 4096 pages, so PictureEnd is 8192; ticking gb24 alone puts the
  // other six values at 10496.
  Page end{uint32_t(fixed::kPictureArea.value + pages)};
  a.layout.ends[0] = end;
  for (size_t f = 0; f < kFullFonts; ++f) {
    if (choice.fonts[f]) end.value += kFullFontInfo[f].pages;
    a.layout.ends[f + 1] = end;
  }
  a.totalBytes = end.firstByte().value;
  a.fits = end <= fixed::kFlashEnd;
  return a;
}

AllocationChoice choiceFromLayout(const Layout& layout) {
  AllocationChoice choice;
  // Signed 64-bit, so a boundary below page 4096 gives a negative size, which matches no item and
  // is not kept.
  const int64_t pictureBytes = (int64_t{layout[Boundary::PictureEnd].value} - fixed::kPictureArea.value) * kPageBytes;
  for (size_t i = 0; i < kPictureSizes.size(); ++i) {
    if (kPictureSizes[i] == pictureBytes) choice.pictureSizeItem = i;
  }
  if (!choice.pictureSizeItem && pictureBytes > 0 && pictureBytes <= int64_t{kFlashBytes}) {
    choice.pictureBytes = uint32_t(pictureBytes);
  }
  for (size_t f = 0; f < kFullFonts; ++f) {
    choice.fonts[f] = layout.ends[f + 1] > layout.ends[f];
  }
  return choice;
}

}  // namespace tarnic
