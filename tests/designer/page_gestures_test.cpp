#include <gtest/gtest.h>

#include "designer/page_designer.h"
#include "designer/snapping.h"
#include "text/cp936.h"

namespace tarnic {
namespace {

// A move changes exactly the position arguments of each kind of command, and a text's
// right limit only when it has one.
TEST(PageGestures, AMoveChangesThePositionsOfEachKindOfCommand) {
  FlashImage flash;
  Tcmd cmd(flash);
  struct Case {
    const char* line;
    const char* moved;  // by (+3, +5)
  };
  const Case cases[] = {
      {"DS12(0,0,'ab',1)", "DS12(3,5,'ab',1,0)"},
      {"DS16(10,20,'ab',1,100)", "DS16(13,25,'ab',1,103)"},
      {"BS16(0,0,219,4,'ab',1)", "BS16(3,5,222,4,'ab',1)"},
      {"PS24(1,10,10,'ab',2)", "PS24(1,13,15,'ab',2,0)"},
      {"PS(7,8,1)", "PS(10,13,1)"},
      {"PL(0,0,100,50,1)", "PL(3,5,103,55,1)"},
      {"BOX(1,2,30,40,5)", "BOX(4,7,33,45,5)"},
      {"BOXF(1,2,30,40,5)", "BOXF(4,7,33,45,5)"},
      {"CIR(100,100,50,1)", "CIR(103,105,50,1)"},
      {"CIRF(100,100,50,1)", "CIRF(103,105,50,1)"},
      {"PIC(0,0,1)", "PIC(3,5,1)"},
      {"ICON(0,0,10,11,1,0);", "ICON(3,5,10,11,1,0)"},
      {"BPIC(1,0,0,1)", "BPIC(1,3,5,1)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(movedLine(cmd, c.line, 3, 5).value_or("nothing"), c.moved) << c.line;
  }
  for (const char* still : {"CLS(0)", "SBC(1)", "SCC(1,65535)", "XYZ(1,2)", "PS12(1,0,0,'a',1)"}) {
    EXPECT_FALSE(movedLine(cmd, still, 3, 5)) << still;
  }
}

TEST(PageGestures, AMoveStopsWhereAValueWouldLeaveWhatTheReaderTakes) {
  FlashImage flash;
  Tcmd cmd(flash);
  // The item keeps its shape: the move stops at 0 for all its corners together.
  EXPECT_EQ(*movedLine(cmd, "BOX(2,3,10,20,1)", -5, -1), "BOX(0,2,8,19,1)");
  EXPECT_EQ(*movedLine(cmd, "PL(99990,5,99998,5,1)", 20, 0), "PL(99991,5,99999,5,1)");
}

// Quotes and backslashes are escaped, so that the line reads back as the text it held.
TEST(PageGestures, ARewrittenTextReadsBackAsItWas) {
  FlashImage flash;
  Tcmd cmd(flash);
  const std::string line = *withText(cmd, "DS16(0,0,'x',1)", "it's a\\b");
  EXPECT_EQ(line, "DS16(0,0,'it\\'s a\\\\b',1,0)");
  EXPECT_EQ(textOf(cmd, line), "it's a\\b");
  EXPECT_EQ(textOf(cmd, *movedLine(cmd, line, 1, 1)), "it's a\\b");
  // A double-byte character whose second byte is a backslash stays whole.
  const std::string shi = utf8ToCp936("乗");
  ASSERT_EQ(shi[1], '\\');
  EXPECT_EQ(textOf(cmd, *withText(cmd, "DS16(0,0,'x',1)", shi)), shi);
  EXPECT_FALSE(withText(cmd, "BOX(0,0,1,1,1)", "a"));
  // The reader holds 103 bytes of a string, its closing quote included.
  const std::string longest(kLongestText, '\''), tooLong(kLongestText + 1, 'x');
  const std::string full = *withText(cmd, "DS16(0,0,'x',1)", longest);
  EXPECT_EQ(textOf(cmd, full), longest);
  EXPECT_EQ(cmd.loadParameters(full).rows.at(3).value, "1");  // the colour still read after it
  EXPECT_FALSE(withText(cmd, "DS16(0,0,'x',1)", tooLong));
}

TEST(PageGestures, HandlesChangeExactlyTheSizeArguments) {
  FlashImage flash;
  Tcmd cmd(flash);
  struct Case {
    const char* line;
    HandleKind handle;
    int x, y;
    const char* resized;
  };
  const Case cases[] = {
      {"BOX(10,20,30,40,1)", HandleKind::TopLeft, 5, 6, "BOX(5,6,30,40,1)"},
      {"BOX(10,20,30,40,1)", HandleKind::Top, 5, 6, "BOX(10,6,30,40,1)"},
      {"BOX(10,20,30,40,1)", HandleKind::TopRight, 50, 6, "BOX(10,6,50,40,1)"},
      {"BOX(10,20,30,40,1)", HandleKind::Right, 50, 6, "BOX(10,20,50,40,1)"},
      {"BOXF(10,20,30,40,1)", HandleKind::BottomRight, 50, 60, "BOXF(10,20,50,60,1)"},
      {"BOXF(10,20,30,40,1)", HandleKind::Bottom, 50, 60, "BOXF(10,20,30,60,1)"},
      {"BOXF(10,20,30,40,1)", HandleKind::BottomLeft, 0, 60, "BOXF(0,20,30,60,1)"},
      {"BOXF(10,20,30,40,1)", HandleKind::Left, 0, 60, "BOXF(0,20,30,40,1)"},
      {"CIR(100,100,50,1)", HandleKind::Radius, 103, 104, "CIR(100,100,5,1)"},
      {"CIRF(100,100,50,1)", HandleKind::Radius, 0, 0, "CIRF(100,100,141,1)"},
      {"PL(0,0,100,50,1)", HandleKind::LineStart, 7, 8, "PL(7,8,100,50,1)"},
      {"PL(0,0,100,50,1)", HandleKind::LineEnd, 7, 8, "PL(0,0,7,8,1)"},
      {"BOX(10,20,30,40,1)", HandleKind::TopLeft, -5, 100000, "BOX(0,99999,30,40,1)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resizedLine(cmd, c.line, c.handle, c.x, c.y).value_or("nothing"), c.resized) << c.line;
  }
  EXPECT_FALSE(resizedLine(cmd, "PIC(0,0,1)", HandleKind::TopLeft, 1, 1));
  EXPECT_FALSE(resizedLine(cmd, "PL(0,0,1,1,1)", HandleKind::Radius, 1, 1));
  EXPECT_EQ(handlesOf(cmd, "CIR(10,20,5,1)").front().x, 15);
  EXPECT_EQ(handlesOf(cmd, "BOX(0,0,10,20,1)").size(), 8u);
  EXPECT_TRUE(handlesOf(cmd, "DS16(0,0,'a',1)").empty());
}

TEST(PageGestures, EdgesAndCentresSnapWithinReach) {
  // Another box at x 40 … 60 on a 100 × 50 screen.
  const SnapTargets targets = snapTargets({PixelBox{40, 10, 60, 20}}, 100, 50);
  // The right edge 3 short of the other's left: pulled on, with a guide there.
  Snap s = snapBoxX(PixelBox{35, 0, 37, 5}, targets, 4);
  EXPECT_EQ(s.pull, 3);
  EXPECT_EQ(s.guide, 40);
  // The centre 2 off the screen's centre (50).
  s = snapBoxX(PixelBox{22, 0, 74, 5}, targets, 4);
  EXPECT_EQ(s.pull, 2);
  EXPECT_EQ(s.guide, 50);
  // Out of reach: nothing.
  s = snapBoxY(PixelBox{0, 30, 10, 35}, targets, 4);
  EXPECT_EQ(s.pull, 0);
  EXPECT_FALSE(s.guide);
}

// The screen knows which entry drew each pixel: the last one, and none after a clear.
TEST(PageHitTest, APixelBelongsToTheLastEntryThatDrewIt) {
  FlashImage flash;
  PageDesigner designer(flash);
  designer.importScript("CLS(0);BOXF(0,0,50,50,1);BOX(10,10,20,20,2);DS12(100,0,'A',3);CLS(1);PS(5,5,2);SBC(2);");
  designer.drawList();
  EXPECT_EQ(designer.entryAt(5, 5), 5);     // the point, drawn after the clear
  EXPECT_EQ(designer.entryAt(15, 15), -1);  // the second clear left no one's drawing there
  designer.importScript("CLS(0);BOXF(0,0,50,50,1);BOX(10,10,20,20,2);DS12(100,0,'A',3)");
  designer.drawList();
  EXPECT_EQ(designer.entryAt(0, 0), 1);
  EXPECT_EQ(designer.entryAt(10, 15), 2);  // the outline over the fill
  EXPECT_EQ(designer.entryAt(15, 15), 1);  // inside the outline: the fill
  EXPECT_EQ(designer.entryAt(100, 3), 3);  // the background of a text cell is the text's
  EXPECT_EQ(designer.entryAt(60, 60), -1);
  EXPECT_EQ(designer.entryAt(-1, 0), -1);
  EXPECT_EQ(designer.entryBox(1), (PixelBox{0, 0, 50, 50}));
  EXPECT_EQ(designer.entryBox(2), (PixelBox{10, 10, 21, 21}));
  EXPECT_EQ(designer.entryBox(3), (PixelBox{100, 3, 106, 16}));
  EXPECT_TRUE(designer.entryBox(0).empty());

  // A page that does not clear the screen draws over what was there: that is no one's.
  designer.importScript("BOXF(0,0,50,50,1);BOXF(100,0,150,50,2);PS(200,200,3)");
  designer.drawList();
  designer.selectEntry(1);
  designer.deleteSelected();
  designer.drawList();
  EXPECT_EQ(designer.entryAt(120, 20), -1);
  EXPECT_EQ(designer.entryAt(200, 200), 1);
}

TEST(PageEdits, DeleteDuplicatePasteAndOrder) {
  FlashImage flash;
  PageDesigner designer(flash);
  designer.importScript("CLS(0);BOX(0,0,10,10,1);PS(1,1,2)");
  EXPECT_FALSE(designer.deleteSelected());  // nothing selected
  designer.selectEntry(1);
  EXPECT_TRUE(designer.duplicateSelected());
  EXPECT_EQ(designer.entries(),
            (std::vector<std::string>{"CLS(0)", "BOX(0,0,10,10,1)", "BOX(8,8,18,18,1)", "PS(1,1,2)"}));
  EXPECT_EQ(designer.selectedEntry(), 2);
  EXPECT_TRUE(designer.bringSelectedForward());
  EXPECT_EQ(designer.entries()[3], "BOX(8,8,18,18,1)");
  EXPECT_FALSE(designer.bringSelectedForward());  // already the last
  EXPECT_TRUE(designer.deleteSelected());
  EXPECT_EQ(designer.selectedEntry(), -1);
  designer.selectEntry(0);
  EXPECT_FALSE(designer.sendSelectedBackward());  // already the first
  // Only lines of commands the designer offers are pasted, each moved by 8.
  EXPECT_TRUE(designer.paste("hello;PS(0,0,3);\r\nCBOX(1,1);CLS(2)"));
  EXPECT_EQ(designer.entries(),
            (std::vector<std::string>{"CLS(0)", "PS(8,8,3)", "CLS(2)", "BOX(0,0,10,10,1)", "PS(1,1,2)"}));
  EXPECT_EQ(designer.selectedEntry(), 2);
  EXPECT_FALSE(designer.paste("some text"));
}

}  // namespace
}  // namespace tarnic
