/*
 * Checks the arithmetic that turns a picture size and a set of full fonts into the seven end
 * pages, and the way back from a stored layout to the choice. Pictures start at page 4096 and each
 * chosen font is added after them, so every end builds on the one before. A layout too long for
 * the image is still computed in full and only marked as not fitting.
 */
#include <gtest/gtest.h>

#include "flash/memory_allocation.h"

namespace tarnic {
namespace {

// Positions in the list of picture sizes, each named after the size in bytes found there.
constexpr size_t kItem1048576 = 2, kItem6291456 = 12, kItem6815744 = 13;
using Fonts = std::array<bool, kFullFonts>;
// The flags follow the order of the ends after the first: flag 0 moves ends[1], and flag 3 moves
// ends[4].
constexpr Fonts kNone{};
constexpr Fonts kGb24{true, false, false, false, false, false};
constexpr Fonts kGb32{false, true, false, false, false, false};
constexpr Fonts kGb24Gbk16{true, false, false, true, false, false};

std::array<uint32_t, 7> values(const Layout& l) {
  std::array<uint32_t, 7> v{};
  for (size_t i = 0; i < 7; ++i) v[i] = l.ends[i].value;
  return v;
}

TEST(MemoryAllocation, ComputesBoundariesAndTotalLength) {
  // The fourth case traced: 1048576 bytes are 4096 pages, so pictures end at 8192. The 24-dot font
  // adds 2304 pages, giving 10496, and the GBK font 2976, giving 13472. The total counts from page
  // 0: 13472 * 256 = 3448832. The image ends at page 32768, which the second case reaches exactly.
  struct Case {
    const char* what;
    AllocationChoice choice;
    std::array<uint32_t, 7> layout;
    uint64_t tlong;
    bool fits;
  } cases[] = {
      {"defaults", {std::nullopt, kNone}, {8192, 8192, 8192, 8192, 8192, 8192, 8192}, 2097152, true},
      {"exactly the whole image",
       {kItem6291456, kGb32},
       {28672, 28672, 32768, 32768, 32768, 32768, 32768},
       8388608,
       true},
      {"one page set too long",
       {kItem6815744, kGb24},
       {30720, 33024, 33024, 33024, 33024, 33024, 33024},
       8454144,
       false},
      {"24-dot GB2312 and 16-dot GBK",
       {kItem1048576, kGb24Gbk16},
       {8192, 10496, 10496, 10496, 13472, 13472, 13472},
       3448832,
       true},
      {"smallest pictures, every font",
       {0, {true, true, true, true, true, true}},
       {5888, 8192, 12288, 21504, 24480, 31168, 43056},
       11022336,
       false},
  };
  for (const Case& c : cases) {
    const Allocation a = computeAllocation(c.choice);
    EXPECT_EQ(values(a.layout), c.layout) << c.what;
    EXPECT_EQ(a.totalBytes, c.tlong) << c.what;
    EXPECT_EQ(a.fits, c.fits) << c.what;
  }
}

// Goes through every listed size, including ones that do not fit with a font, since the way back
// needs only the ends.
TEST(MemoryAllocation, AStoredLayoutShowsTheChoiceThatMadeIt) {
  for (size_t item = 0; item < kPictureSizes.size(); ++item) {
    for (const Fonts& fonts : {kNone, kGb24, kGb32, kGb24Gbk16}) {
      const AllocationChoice choice{item, fonts};
      const AllocationChoice shown = choiceFromLayout(computeAllocation(choice).layout);
      EXPECT_EQ(shown.pictureSizeItem, choice.pictureSizeItem);
      EXPECT_EQ(shown.fonts, choice.fonts);
    }
  }
}

TEST(MemoryAllocation, ALayoutOutsideTheListSelectsNoSizeButKeepsItsBytes) {
  Layout defaults;  // what the map holds without a valid record
  defaults.ends.fill(Page{32768});
  defaults.ends[6] = Page{0};
  const AllocationChoice shown = choiceFromLayout(defaults);
  EXPECT_FALSE(shown.pictureSizeItem);
  EXPECT_EQ(shown.fonts, kNone);

  Layout odd = computeAllocation({kItem1048576, kGb24}).layout;
  // One page more than the listed size: no list entry matches, but 8193 - 4096 = 4097 pages can
  // still be shown in bytes.
  odd.ends[0] = Page{8193};
  EXPECT_FALSE(choiceFromLayout(odd).pictureSizeItem);
  EXPECT_EQ(choiceFromLayout(odd).pictureBytes, 4097u * 256);
  odd.ends[0] = Page{100};  // below PictureArea
  EXPECT_FALSE(choiceFromLayout(odd).pictureSizeItem);
  EXPECT_FALSE(choiceFromLayout(odd).pictureBytes);
}

TEST(MemoryAllocation, ASizeOfTheUsersOwnIsUsedInWholePages) {
  AllocationChoice typed{std::nullopt, kGb24, 1000000};  // 3906.25 pages: 3907
  const Allocation a = computeAllocation(typed);
  EXPECT_EQ(a.layout.ends[0], Page{4096 + 3907});
  // The way back gives the rounded size, 1000192 bytes, and not the 1000000 typed.
  EXPECT_EQ(choiceFromLayout(a.layout).pictureBytes, 3907u * 256);
  // 8 MiB of pictures would fill the whole image, and the 4096 pages before them come on top.
  EXPECT_FALSE(computeAllocation({std::nullopt, kNone, 8u << 20}).fits);
}

}  // namespace
}  // namespace tarnic
