/*
 * Checks the two layers behind page editing: how Tcmd turns a command line into help and argument
 * rows and back again, and how PageDesigner keeps a list of such lines with a selection, an
 * editing focus and a screen. Literals here are UTF-8 while the code under test works in CP936, so
 * text with Chinese in it is converted on the way in and back before it is compared. The designer
 * tests share a fixture that also collects the lines the designer traces. Several of them depend
 * on call order, since importing or selecting changes which later edits are accepted.
 */
#include <gtest/gtest.h>

#include "designer/page_designer.h"
#include "text/cp936.h"

namespace tarnic {
namespace {

// Converts element by element, so a failed comparison prints readable UTF-8 instead of CP936
// bytes.
std::vector<std::string> utf8(const std::vector<std::string>& cp936) {
  std::vector<std::string> out;
  for (const std::string& s : cp936) out.push_back(cp936ToUtf8(s));
  return out;
}

TEST(ParameterEditor, LoadsTheHelpAndTheArgumentsOfALine) {
  FlashImage flash;
  Tcmd cmd(flash);
  const Parameters ds12 = cmd.loadParameters(utf8ToCp936("DS12(0,0,'要显示的字符串',1)"));
  EXPECT_EQ(utf8(ds12.help), (std::vector<std::string>{
                                 "语法描述:", "显示12点阵汉字:DS12(x1,y1,str,c,lx);参数:", "x1:左上角x坐标",
                                 "y1:左上角y坐标", "str:要显示的字符串", "c:颜色号", "lx:限制的右边框X位置,可省"}));
  std::vector<std::string> rows;
  for (const ParameterRow& r : ds12.rows) rows.push_back(r.key + "=" + cp936ToUtf8(r.value));
  // The string comes without its quotes, and lx, which the line leaves out, still gets a row with
  // the value 0.
  EXPECT_EQ(rows, (std::vector<std::string>{"x1=0", "y1=0", "str=要显示的字符串", "c=1", "lx=0"}));

  // A description stops at its first blank.
  EXPECT_EQ(cmd.loadParameters("SCC(1,65535)").help.at(3), "color:0~65535");
  // Row 4 is the fifth argument; its six digits 123456 are cut to the first five.
  EXPECT_EQ(cmd.loadParameters("BOX(1,2,3,4,123456)").rows.at(4).value, "12345");

  const Parameters unknown = cmd.loadParameters("XYZ(1,2)");
  // An unknown command still gets the two headings, but nothing under them.
  EXPECT_EQ(utf8(unknown.help), (std::vector<std::string>{"语法描述:", "参数:"}));
  EXPECT_TRUE(unknown.rows.empty());
}

TEST(ParameterEditor, StoresALineFromTheValues) {
  FlashImage flash;
  Tcmd cmd(flash);
  // In these cases the line supplies just the command; the stored arguments come from the values,
  // matched by position. CLS(3) with one empty value therefore loses its 3 and its brackets.
  struct Case {
    const char* line;
    std::vector<std::string> values;
    const char* stored;
  } cases[] = {
      // The optional lx is written out.
      {"DS12(0,0,'要显示的字符串',1)", {"0", "0", "要显示的字符串", "1", "0"}, "DS12(0,0,'要显示的字符串',1,0)"},
      {"BOX(10,20,30,40,5)", {"10", "", "30", "40", "5"}, "BOX(10,0,30,40,5)"},   // an empty coordinate is 0
      {"BOX(10,20,30,40,5)", {"10", "20", "30", "40", ""}, "BOX(10,20,30,40,)"},  // an empty int stays empty
      {"CLS(3)", {""}, "CLS"},
      {"SCC(1,65535)", {"", "31"}, "SCC(31)"},                                    // an empty int first adds no comma
      {"DS16(0,0,'a',1)", {"0", "0", "it's", "1", "0"}, "DS16(0,0,'it's',1,0)"},  // nothing escaped
      {"BOX(1,2,3,4,5)", {"7"}, "BOX(7,0,0,0,)"},                                 // missing values count as empty
      {"XYZ(1,2)", {"9"}, "XYZ"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> values;
    for (const std::string& v : c.values) values.push_back(utf8ToCp936(v));
    EXPECT_EQ(cp936ToUtf8(cmd.storeParameters(utf8ToCp936(c.line), values)), c.stored) << c.line;
  }
}

class Designer : public ::testing::Test {
 protected:
  FlashImage flash;
  std::vector<std::string> traced;
  // Must stay below flash and traced: members are built in declaration order and destroyed in
  // reverse, and the designer is given the flash and a callback that appends to traced.
  PageDesigner designer{flash, [this](const std::string& line) { traced.push_back(cp936ToUtf8(line)); }};
};

TEST_F(Designer, PickingACommandAddsItsDefaultSelectedAndTheListDrawsIt) {
  // A label marked as unsupported is refused and adds no entry, though it is still traced, as the
  // last check shows.
  EXPECT_FALSE(designer.pickCommand(utf8ToCp936("圆角方框:CBOX(暂不支持)")));
  EXPECT_FALSE(designer.pickCommand(utf8ToCp936("送一个数据点:Qn(暂不支持)")));
  EXPECT_TRUE(designer.entries().empty());

  ASSERT_TRUE(designer.pickCommand(utf8ToCp936("画点:PS")));
  EXPECT_EQ(designer.entries(), std::vector<std::string>{"PS(0,0,1)"});
  EXPECT_EQ(designer.selectedEntry(), 0);
  designer.drawList();
  EXPECT_EQ(designer.screen().pixel(0, 0), designer.screen().paletteColour(1));
  // The neighbouring pixel stays opaque black, so the drawn point is exactly one pixel.
  EXPECT_EQ(designer.screen().pixel(1, 0), 0xFF000000u);

  ASSERT_TRUE(designer.pickCommand(utf8ToCp936("显示图标:ICON")));
  // Each entry ends in a semicolon and the last one gets a second.
  EXPECT_EQ(designer.scriptLines(), (std::vector<std::string>{"PS(0,0,1);", "ICON(0,0,10,11,1,0);;"}));
  // A refused pick traces its label alone; an accepted one also traces the index of the new entry.
  EXPECT_EQ(traced, (std::vector<std::string>{"圆角方框:CBOX(暂不支持)", "送一个数据点:Qn(暂不支持)", "画点:PS",
                                              "use：0", "显示图标:ICON", "use：1"}));
}

TEST_F(Designer, EditsChangeOnlyTheSelectedEntryAndOnlyFromTheEditorInFocus) {
  designer.importScript("CLS(0);BOX(10,20,30,40,5);");
  EXPECT_EQ(designer.selectedEntry(), -1);
  designer.editFocus = EditFocus::CommandText;
  EXPECT_FALSE(designer.editCommandText("CLS(7)")) << "no entry is selected after an import";

  designer.selectEntry(1);
  // Selecting drops the focus set above, so refilling the editors with the new entry cannot be
  // taken for typing.
  EXPECT_EQ(designer.editFocus, EditFocus::None);
  EXPECT_FALSE(designer.editCommandText("CLS(7)")) << "a refill is not an edit";
  EXPECT_FALSE(designer.editParameters({"1", "2", "3", "4", "5"}));

  designer.editFocus = EditFocus::Parameters;
  EXPECT_FALSE(designer.editCommandText("CLS(7)"));
  EXPECT_EQ(designer.editParameters({"10", "", "30", "40", "5"}), "BOX(10,0,30,40,5)");
  designer.editFocus = EditFocus::CommandText;
  EXPECT_TRUE(designer.editCommandText("PS(1,1,1)"));
  EXPECT_EQ(designer.entries(), (std::vector<std::string>{"CLS(0)", "PS(1,1,1)"}));
  // Replacing BOX by PS through the text also reloads the rows: five arguments become three.
  EXPECT_EQ(designer.parameters().rows.size(), 3u);
}

TEST_F(Designer, TheSelectionStaysWithItsEntryWhenEntriesMove) {
  // The target is the index the entry has after the move. With {2, 0, 3, 1}, A goes from 0 to 3,
  // the list becomes B C D A, and the selected C slides from 2 to 1.
  struct Case {
    int selected, from, to, after;
  } cases[] = {{1, 1, 3, 3}, {2, 0, 3, 1}, {1, 3, 0, 2}, {0, 2, 3, 0}, {3, 3, 3, 3}};
  for (const Case& c : cases) {
    designer.importScript("A;B;C;D;");
    designer.selectEntry(c.selected);
    const std::string line = designer.entries()[size_t(c.selected)];
    designer.moveEntry(c.from, c.to);
    EXPECT_EQ(designer.selectedEntry(), c.after) << c.from << "->" << c.to;
    EXPECT_EQ(designer.entries()[size_t(c.after)], line);
  }
  const std::vector<std::string> before = designer.entries();
  designer.moveEntry(0, 4);  // past the end: nothing moves
  EXPECT_EQ(designer.entries(), before);
  // Four entries end at index 3, so 4 clears the selection.
  designer.selectEntry(4);
  EXPECT_EQ(designer.selectedEntry(), -1);
}

TEST_F(Designer, TheResolutionComesFromTheChosenItemAndClearsTheScreenToColour0) {
  designer.cmd().execute("SCC(0,65535)");
  designer.setResolution("854X480");
  // The far corner is checked because it exists only at the new size; it shows colour 0 as SCC has
  // just redefined it.
  EXPECT_EQ(designer.screen().pixel(853, 479), Tgd::gpuToColor(65535));
  EXPECT_EQ(designer.screen().width(), 854);
  EXPECT_EQ(designer.screen().height(), 480);
  // Without a chosen item the size falls back to 320 by 240.
  designer.setResolution(std::nullopt);
  EXPECT_EQ(designer.screen().width(), 320);
  EXPECT_EQ(designer.screen().height(), 240);
  EXPECT_EQ(traced, (std::vector<std::string>{"854", "480", "320", "240"}));
  EXPECT_THROW(designer.setResolution("big"), InputError);
}

}  // namespace
}  // namespace tarnic
