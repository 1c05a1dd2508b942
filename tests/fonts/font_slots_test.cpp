/*
 * Checks how a slot's twelve text columns are filled from a file, written out and read back, and
 * what is decided from them: whether the slot is fixed-width and which full-font buttons are
 * offered.
 */
#include <gtest/gtest.h>

#include "fonts/font_slots.h"
#include "support/temp_dir.h"

namespace tarnic {
namespace {

TEST(FontSlots, DefaultsAreInPlaceAsIfReadFromFiles) {
  FontSlotTable slots;
  EXPECT_EQ(slots.row(8)[kFontWidth], "64");  // not 32
  EXPECT_EQ(slots.row(8)[kNominalWidth], "32");
  EXPECT_EQ(slots.row(2)[kFontWidth], "12");
  for (int n = 1; n <= 8; ++n) {
    EXPECT_EQ(slots.row(n)[kCharacters], " ") << n;
    EXPECT_EQ(slots.row(n)[kState], "") << n;
    EXPECT_EQ(slots.row(n)[kFace], "\xCB\xCE\xCC\xE5") << n;  // 宋体
    // The nominal width decides this, not the font width: slot 8 has a font width of 64 but a
    // nominal width of 32, and is proportional.
    EXPECT_EQ(isFixedWidth(slots.row(n)), n % 2 == 1) << n;
  }
}

TEST(FontSlots, FileLinesFillColumnsInOrder) {
  const SlotRow thirteen =
      slotRowFromFile("1\r\n24\r\n24\r\nabc\r\nF\r\n24\r\n24\r\n0\r\n0\r\nX\r\na\r\nb\r\nextra\r\n");
  EXPECT_EQ(thirteen[kCharacters], "abc");
  EXPECT_EQ(thirteen[kState], "");  // emptied after reading
  EXPECT_EQ(thirteen[11], "b");     // the thirteenth line is ignored
  // Nine lines leave the last three columns as "", unlike a line that is present but empty.
  // Writing the row back still gives twelve lines.
  const SlotRow nine = slotRowFromFile("1\r\n24\r\n24\r\n\r\nF\r\n24\r\n24\r\n0\r\n0\r\n");
  EXPECT_EQ(nine[kCharacters], " ");  // an empty line reads as a space
  EXPECT_EQ(nine[9], "");
  EXPECT_EQ(nine[10], "");
  EXPECT_EQ(nine[11], "");
  EXPECT_EQ(slotFileOf(nine), "1\r\n24\r\n24\r\n \r\nF\r\n24\r\n24\r\n0\r\n0\r\n\r\n\r\n\r\n");
}

TEST(FontSlots, SaveAndLoadAndAHandEditedWidthMakesAFixedSlot) {
  test::TempDir dir;
  FontSlotTable slots;
  slots.row(6)[kNominalWidth] = "48";  // as if edited by hand: 宽 = 高
  slots.save(dir.path());
  FontSlotTable again;
  EXPECT_TRUE(again.load(dir.path()).empty());
  EXPECT_TRUE(isFixedWidth(again.row(6)));
  // Whether saved empty or as a space, the line is present in the file, so it reads back as a
  // space.
  EXPECT_EQ(again.row(1)[10], " ");
}

TEST(FontSlots, FullFontButtonsFollowTheDotSizeAndTheAllocation) {
  using B = std::array<bool, 8>;  // bgb12 bgb16 bgb24 bgb32 bgb48 bgbk16 bgbk24 bgbk32
  // The first tick is GB2312 24. The 12- and 16-dot GB2312 fonts are offered with no tick at all,
  // while the others need both a matching dot size and their tick.
  const std::array<bool, 6> none{}, all{true, true, true, true, true, true}, gb24only{true};
  struct Case {
    const char* dot;
    std::array<bool, 6> ticked;
    B offered;
  } cases[] = {
      {"12", none, {true, false, false, false, false, false, false, false}},
      {"16", none, {false, true, false, false, false, false, false, false}},
      {"16", all, {false, true, false, false, false, true, false, false}},
      {"24", gb24only, {false, false, true, false, false, false, false, false}},
      {"24", all, {false, false, true, false, false, false, true, false}},
      {"32", all, {false, false, false, true, false, false, false, true}},
      {"48", all, {false, false, false, false, true, false, false, false}},
      {"64", all, {}},
      {"024", all, {}},  // compared as text
  };
  for (const Case& c : cases) EXPECT_EQ(fullFontButtonsOffered(c.dot, c.ticked), c.offered) << c.dot;
}

}  // namespace
}  // namespace tarnic
