/*
 * Checks the 8 MiB flash image: erased bytes are 0xFF, single accesses outside the image throw,
 * page ranges are cut to fit instead, and multi-byte values are stored high byte first. Each test
 * works on its own new image.
 */
#include <gtest/gtest.h>

#include <vector>

#include "flash/flash_image.h"
#include "text/errors.h"

namespace tarnic {
namespace {

TEST(FlashImage, StartsErasedAndEraseRestoresIt) {
  FlashImage flash;
  EXPECT_EQ(flash.all().size(), 8u * 1024 * 1024);
  for (uint8_t b : flash.all()) ASSERT_EQ(b, 0xFF);
  flash.set(ByteOffset{5}, 0);
  flash.erase();
  EXPECT_EQ(flash.at(ByteOffset{5}), 0xFF);
}

TEST(FlashImage, RefusesEveryAccessOutsideTheImage) {
  FlashImage flash;
  const std::vector<uint8_t> two{1, 2};
  // 0x7FFFFF is the last valid byte. The 0 stored here is what the final check looks for after the
  // refused write of 1 and 2, whose first byte would have fitted.
  EXPECT_NO_THROW(flash.set(ByteOffset{0x7FFFFF}, 0));
  EXPECT_THROW(flash.at(ByteOffset{0x800000}), FlashBoundsError);
  EXPECT_THROW(flash.set(ByteOffset{0x800000}, 0), FlashBoundsError);
  EXPECT_THROW(flash.write(ByteOffset{0x7FFFFF}, two), FlashBoundsError);
  // In this call and the next, offset plus length wraps around in 64 bits, to 1 and to 0, so a
  // plain check of the sum would let them through.
  EXPECT_THROW(flash.read(ByteOffset{UINT64_MAX}, 2), FlashBoundsError);
  EXPECT_THROW(flash.read(ByteOffset{1}, UINT64_MAX), FlashBoundsError);
  EXPECT_THROW(flash.setU16(ByteOffset{0x7FFFFF}, 0), FlashBoundsError);
  // A refused write leaves the image as it was.
  EXPECT_EQ(flash.at(ByteOffset{0x7FFFFF}), 0);
}

TEST(FlashImage, PageRangesAreClampedToTheImage) {
  FlashImage flash;
  EXPECT_EQ(flash.pages({Page{16}, Page{32}}).size(), 4096u);
  // Only pages 32760 to 32767 exist, which leaves 8 pages of the range.
  EXPECT_EQ(flash.pages({Page{32760}, Page{65535}}).size(), 8u * 256);
  EXPECT_TRUE(flash.pages({Page{40000}, Page{65535}}).empty());
  EXPECT_TRUE(flash.pages({Page{100}, Page{50}}).empty());  // a falling range is empty
}

TEST(FlashImage, MultiByteValuesAreBigEndian) {
  FlashImage flash;
  flash.setU16(ByteOffset{0x1002}, 0x2000);
  flash.setU24(ByteOffset{0x4005}, 0x100000);
  EXPECT_EQ(flash.at(ByteOffset{0x1002}), 0x20);
  EXPECT_EQ(flash.at(ByteOffset{0x1003}), 0x00);
  EXPECT_EQ(flash.at(ByteOffset{0x4005}), 0x10);
  EXPECT_EQ(flash.at(ByteOffset{0x4007}), 0x00);
  EXPECT_EQ(flash.u16(ByteOffset{0x1002}), 0x2000);
  EXPECT_EQ(flash.u24(ByteOffset{0x4005}), 0x100000u);
}

}  // namespace
}  // namespace tarnic
