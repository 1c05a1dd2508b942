/*
 * Builds the settings tab, or its reduced help variant, around one shared colour calculator. Both
 * builders value-initialise a SettingsTab and let buildColourCalculator fill in the colour fields;
 * buildSettingsTab then adds the memory allocation group. The full fonts come from a table whose
 * index is also the index in SettingsTab::fullFonts.
 */
#include "window/tab_settings.h"

#include "text/translation.h"
#include "window/form_builder.h"

namespace tarnic {

using namespace form;

namespace {

// height must leave room for the convert button, which ends at 102 + 25 = 127; the callers pass
// 137 and 153.
void buildColourCalculator(QWidget* page, SettingsTab& t, int height) {
  QGroupBox* groupBox5 = group(page, "GroupBox5", {16, 32, 209, height}, TR_NOOP("form", "颜色计算"));
  label(groupBox5, "Label15", {16, 27}, TR_NOOP("form", "16进制值："));
  t.hexColour = edit(groupBox5, "Edit4", {88, 24, 73, 21}, "FF0000");
  t.pickColour = button(groupBox5, "Button17", {167, 22, 33, 25}, TR_NOOP("form", "颜色"));
  QLabel* gpuLabel = label(groupBox5, "Label16", {16, 54}, TR_NOOP("form", "GPU颜色值："));
  t.gpuColour = edit(groupBox5, "Edit5", {88, 51, 73, 21}, "");
  keepLeftOf(gpuLabel, t.gpuColour);
  t.gpuColourHex = label(groupBox5, "hexcolor", {88, 78}, TR_NOOP("form", "(0x0000）"));
  t.pickedColour = placed(new QFrame(groupBox5), "pcolor", {144, 80, 49, 41});
  t.pickedColour->setFrameStyle(QFrame::Panel | QFrame::Raised);
  // Makes Qt fill the frame from its palette, so a colour set in the palette becomes visible as
  // the swatch.
  t.pickedColour->setAutoFillBackground(true);
  t.convertColour = button(groupBox5, "Button16", {48, 102, 75, 25}, TR_NOOP("form", "转换"));
}

}  // namespace

// The entries of fullFonts are nullptr here as well, so code shared with the full settings tab has
// to test them before use.
SettingsTab buildHelpTab(QWidget* page) {
  SettingsTab t{};
  buildColourCalculator(page, t, 137);
  return t;
}

SettingsTab buildSettingsTab(QWidget* page) {
  SettingsTab t{};
  buildColourCalculator(page, t, 153);

  QGroupBox* groupBox6 = group(page, "GroupBox6", {288, 32, 305, 425}, TR_NOOP("form", "内存分配："));
  label(groupBox6, "Label19", {40, 22}, TR_NOOP("form", "区域："));
  label(groupBox6, "Label20", {144, 24}, TR_NOOP("form", "长度：（单位：字节）"));
  // Not stored in the struct, since its state is fixed.
  QCheckBox* mPIC = check(groupBox6, "mPIC", {16, 50, 97, 17}, TR_NOOP("form", "图形存储区"));
  mPIC->setChecked(true);  // PictureArea is always there
  mPIC->setEnabled(false);
  QStringList sizes;
  for (uint32_t s : kPictureSizes) sizes << QString::number(s);
  // The default is written like the list entries, as plain decimal bytes, so the texts can match.
  t.pictureSize = combo(groupBox6, "sPIC", {176, 48, 105, 21}, sizes, "1048576");

  struct FullFontLine {
    const char* check;
    int top;
    const char* caption;
    const char* sizeLabel;
    const char* size;
  };
  // The sizes are display text, decimal and then hexadecimal after the $: 589824 is 0x90000.
  // Nothing computes them, so they have to be edited by hand if an area's length changes. A row
  // too many fails to compile, but a missing one compiles and leaves null strings.
  constexpr FullFontLine kFullFontLines[kFullFonts] = {
      {"mHZ24", 77, TR_NOOP("form", "24点阵GB2312全字库"), "Label18", "589824($90000)"},
      {"mHZ32", 106, TR_NOOP("form", "32点阵GB2312全字库"), "Label21", "1048576($100000)"},
      {"mHZ48", 136, TR_NOOP("form", "48点阵GB2312全字库"), "Label22", "2359296($240000)"},
      {"gbk16", 165, TR_NOOP("form", "16点阵GBK全字库"), "Label26", "761856($BA000)"},
      {"gbk24", 194, TR_NOOP("form", "24点阵GBK全字库"), "Label28", "1712128($1A2000)"},
      {"gbk32", 225, TR_NOOP("form", "32点阵GBK全字库"), "Label29", "3043328($2E7000)"},
  };
  for (size_t i = 0; i < kFullFonts; ++i) {
    const FullFontLine& line = kFullFontLines[i];
    t.fullFonts[i] = check(groupBox6, line.check, {16, line.top, 129, 17}, line.caption);
    label(groupBox6, line.sizeLabel, {176, line.top + 1}, line.size);
  }
  t.storeAllocation = button(groupBox6, "saveMEMtype", {168, 259, 105, 25}, TR_NOOP("form", "计算长度且存储"));
  label(groupBox6, "Label23", {16, 264}, TR_NOOP("form", "总长度："));
  t.totalLength = label(groupBox6, "tlong", {80, 264}, "---------");
  label(groupBox6, "Label25", {16, 304}, TR_NOOP("form", "对照表："));
  QPlainTextEdit* memo4 = memo(groupBox6, "Memo4", {16, 323, 257, 67},
                               lines({TR_NOOP("form", "2M存储器（25Q16），总长度：2097152"),
                                      TR_NOOP("form", "4M存储器（25Q32），总长度：4194304"),
                                      TR_NOOP("form", "8M存储器（25Q64），总长度：8338608")}));
  // A fixed reference text that takes no input, so no pointer to it is returned.
  memo4->setEnabled(false);
  return t;
}

}  // namespace tarnic
