/*
 * Checks the 128-byte configuration record at 0x1000 and the memory map built from the values it
 * holds. Records are laid down byte by byte for the reading tests, so that reading is judged apart
 * from the writer, and a later test writes one and reads it back. A record counts only when its
 * two leading and two closing marker bytes are right; otherwise the default layout applies. The
 * map tests then show how the seven end pages become regions, and that an end below its start
 * gives an empty one.
 */
#include <gtest/gtest.h>

#include <array>

#include "flash/config_record.h"

namespace tarnic {
namespace {

// Writes a record byte by byte, as another program or the module might have left it.
void putRecord(FlashImage& flash, std::array<uint16_t, 7> values, uint8_t m126 = 0x5E, uint8_t m127 = 0xAF) {
  flash.set(ByteOffset{0x1000}, 0xAE);
  flash.set(ByteOffset{0x1001}, 0x5F);
  for (size_t i = 0; i < 7; ++i) {
    // Value i takes two bytes at 0x1002 + 2 * i, high byte first: 8192 is stored as 0x20 0x00, and
    // the seventh value ends at 0x100F.
    flash.set(ByteOffset{0x1002 + 2 * i}, static_cast<uint8_t>(values[i] >> 8));
    flash.set(ByteOffset{0x1003 + 2 * i}, static_cast<uint8_t>(values[i]));
  }
  flash.set(ByteOffset{0x107E}, m126);
  flash.set(ByteOffset{0x107F}, m127);
}

// Turns the end pages into plain numbers, which can be compared as a whole with the tables below.
std::array<uint32_t, 7> values(const ConfigReading& r) {
  std::array<uint32_t, 7> v{};
  for (size_t i = 0; i < 7; ++i) v[i] = r.layout.ends[i].value;
  return v;
}

// In the last three values 0xFFFF means the same as the value before, after that one has been
// resolved itself. With 20000 followed by three 0xFFFF, all three become 20000. In the third case
// only the first of them is replaced, by 8192, while 15000 and 16000 stay. Nothing else is
// corrected, not even values that fall.
TEST(ConfigRecord, ReadsTheSevenValuesWithTheGbkSameAsPreviousRule) {
  struct Case {
    const char* what;
    std::array<uint16_t, 7> stored;
    std::array<uint32_t, 7> expected;
  } cases[] = {
      {"plain layout",
       {8192, 10496, 10496, 10496, 13472, 13472, 13472},
       {8192, 10496, 10496, 10496, 13472, 13472, 13472}},
      {"GBK values all 0xFFFF",
       {8192, 10496, 14592, 20000, 0xFFFF, 0xFFFF, 0xFFFF},
       {8192, 10496, 14592, 20000, 20000, 20000, 20000}},
      {"only Gbk16End 0xFFFF",
       {8192, 8192, 8192, 8192, 0xFFFF, 15000, 16000},
       {8192, 8192, 8192, 8192, 8192, 15000, 16000}},
      {"0xFFFF before the GBK values is used as it stands",
       {0xFFFF, 0xFFFF, 9000, 9000, 9000, 9000, 9000},
       {65535, 65535, 9000, 9000, 9000, 9000, 9000}},
      {"falling values and PictureEnd below 4096 are used unchanged",
       {1000, 500, 40000, 3, 2, 1, 0},
       {1000, 500, 40000, 3, 2, 1, 0}},
  };
  for (const Case& c : cases) {
    FlashImage flash;
    putRecord(flash, c.stored);
    const ConfigReading r = readConfigRecord(flash);
    EXPECT_TRUE(r.valid) << c.what;
    EXPECT_EQ(values(r), c.expected) << c.what;
  }
}

TEST(ConfigRecord, AnyWrongMarkerLeavesTheDefaults) {
  // The last default is 0, unlike the other six.
  const std::array<uint32_t, 7> defaults{32768, 32768, 32768, 32768, 32768, 32768, 0};
  for (uint64_t markerOffset : {0x1000, 0x1001, 0x107E, 0x107F}) {
    FlashImage flash;
    putRecord(flash, {8192, 8192, 8192, 8192, 8192, 8192, 8192});
    // One marker at a time is spoilt in an otherwise valid record, so each of the four is shown to
    // matter by itself.
    flash.set(ByteOffset{markerOffset}, 0x00);
    const ConfigReading r = readConfigRecord(flash);
    EXPECT_FALSE(r.valid) << markerOffset;
    EXPECT_EQ(values(r), defaults) << markerOffset;
  }
  // An erased image holds 0xFF where the markers belong, so it has no valid record.
  EXPECT_FALSE(readConfigRecord(FlashImage()).valid);
}

TEST(ConfigRecord, WriteSetsMarkersAndValuesAndKeepsTheBytesBetween) {
  FlashImage flash;
  // Every byte between the values and the closing markers gets the low byte of its address, 0x10
  // at 0x1010, so any byte the writer touches there would show.
  for (uint64_t i = 0x1010; i < 0x107E; ++i) flash.set(ByteOffset{i}, static_cast<uint8_t>(i));
  Layout layout;
  // 32768 is 0x8000 and still fits the 16-bit field. 13472 is 0x34A0, seen twice in the expected
  // head.
  const uint32_t v[7] = {8192, 10496, 10496, 10496, 13472, 13472, 32768};
  for (size_t i = 0; i < 7; ++i) layout.ends[i] = Page{v[i]};

  writeConfigRecord(flash, layout);

  const auto record = flash.read(ByteOffset{0x1000}, 128);
  const uint8_t head[16] = {0xAE, 0x5F, 0x20, 0x00, 0x29, 0x00, 0x29, 0x00,
                            0x29, 0x00, 0x34, 0xA0, 0x34, 0xA0, 0x80, 0x00};
  for (size_t i = 0; i < 16; ++i) EXPECT_EQ(record[i], head[i]) << i;
  for (size_t i = 16; i < 126; ++i) ASSERT_EQ(record[i], static_cast<uint8_t>(0x1000 + i)) << i;
  EXPECT_EQ(record[126], 0x5E);
  EXPECT_EQ(record[127], 0xAF);
  EXPECT_EQ(flash.at(ByteOffset{0x1080}), 0xFF);  // nothing past the record

  const ConfigReading back = readConfigRecord(flash);
  EXPECT_TRUE(back.valid);
  EXPECT_EQ(back.layout, layout);
}

// A range includes its first page and excludes its last, so each region starts where the one
// before it ends.
TEST(MemoryMap, RegionsFollowTheFixedAndConfiguredBoundaries) {
  MemoryMap map;
  EXPECT_EQ(map.region(Region::ConfigArea), (PageRange{Page{16}, Page{32}}));
  EXPECT_EQ(map.region(Region::Ascii16Area), (PageRange{Page{1872}, Page{1888}}));
  EXPECT_EQ(map.region(Region::PageScriptArea), (PageRange{Page{3584}, Page{4096}}));
  // Defaults: PictureArea reaches the end and every full font is absent.
  EXPECT_EQ(map.region(Region::PictureArea), (PageRange{Page{4096}, Page{32768}}));
  for (Region r : {Region::FullGb24, Region::FullGb32, Region::FullGb48, Region::FullGbk16, Region::FullGbk24,
                   Region::FullGbk32}) {
    EXPECT_TRUE(map.region(r).empty());
  }

  Layout layout;
  // The seventh value, 99, is deliberately out of line with the others: the last region must come
  // out the same whatever it says.
  const uint32_t v[7] = {8192, 10496, 10496, 10496, 13472, 13472, 99};
  for (size_t i = 0; i < 7; ++i) layout.ends[i] = Page{v[i]};
  map.configure(layout);
  // Pages 4096 to 8192 are 4096 pages of 256 bytes, 1048576 bytes in all.
  EXPECT_EQ(map.region(Region::PictureArea).byteCount(), 1048576u);
  EXPECT_EQ(map.region(Region::FullGb24), (PageRange{Page{8192}, Page{10496}}));
  // Its end equals the end before it, 10496, which is how a layout says that a font is absent.
  EXPECT_TRUE(map.region(Region::FullGb32).empty());
  EXPECT_EQ(map.region(Region::FullGbk16), (PageRange{Page{10496}, Page{13472}}));
  // The map does not keep Gbk32End: the GBK 32-dot region runs to the end of the image.
  EXPECT_EQ(map.region(Region::FullGbk32), (PageRange{Page{13472}, Page{32768}}));

  layout.ends[0] = Page{3000};  // below PictureArea's start: an empty region, not a huge one
  map.configure(layout);
  EXPECT_TRUE(map.region(Region::PictureArea).empty());
  EXPECT_EQ(map.region(Region::PictureArea).byteCount(), 0u);
}

}  // namespace
}  // namespace tarnic
