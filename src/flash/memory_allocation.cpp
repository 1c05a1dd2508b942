#include "flash/memory_allocation.h"

namespace tarnic {

Allocation computeAllocation(const AllocationChoice& choice) {
  const uint32_t pictureBytes =
      choice.pictureSizeItem ? kPictureSizes.at(*choice.pictureSizeItem) : kDefaultPictureSize;
  Allocation a{};
  Page end{fixed::kPictureArea.value + pictureBytes / kPageBytes};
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
  const int64_t pictureBytes = (int64_t{layout[Boundary::PictureEnd].value} - fixed::kPictureArea.value) * kPageBytes;
  for (size_t i = 0; i < kPictureSizes.size(); ++i) {
    if (kPictureSizes[i] == pictureBytes) choice.pictureSizeItem = i;
  }
  for (size_t f = 0; f < kFullFonts; ++f) {
    choice.fonts[f] = layout.ends[f + 1] > layout.ends[f];
  }
  return choice;
}

}  // namespace tarnic
