/*
 * Lays out the font tab for one edition and returns pointers to its controls. The profile steers
 * this in two ways: its places give coordinates that differ between editions, and its flags decide
 * which controls exist. Controls an edition lacks stay nullptr, or an empty vector, because the
 * struct is value-initialised before anything is built. fontEditorFields then names the widgets to
 * switch together when a slot is opened or closed.
 */
#include "window/tab_fonts.h"

#include <QVBoxLayout>

#include "fonts/glyph_rasterizer.h"
#include "text/translation.h"
#include "window/form_builder.h"
#include "window/widgets/button_group.h"
#include "window/widgets/string_grid.h"

namespace tarnic {

using namespace form;

FontsTab buildFontsTab(QWidget* page, const ImageList& images, const EditionProfile& profile) {
  // profile.places must be set, as it is dereferenced at once.
  const FontsPlaces& at = profile.places->fonts;
  FontsTab t{};
  QFrame* panel5 = panel(page, "Panel5");
  QFrame* panel6 = panel(page, "Panel6");
  align(page, Qt::Vertical, {{panel5, at.slotPanelHeight}, {panel6, 0}});

  auto* top = flush(new QVBoxLayout(panel5));
  if (profile.hasSlotButtons) {
    // Wider than the form's 118: the open slot's button shows its mark beside the caption,
    // and the eight still fit the row.
    constexpr int kSlotButtonWidth = 124;
    // Eight buttons of 124 take 992 pixels, which leaves 12 in the 1004 wide window of TForm3; a
    // wider button has to be checked against that.
    t.slotButtons =
        placed(new ButtonGroup(ButtonGroup::Flow::Row, kSlotButtonWidth, false, images, panel5), "ButtonGroup1");
    t.slotButtons->setFrameStyle(QFrame::NoFrame);
    t.slotButtons->setFixedHeight(32);
    top->addWidget(t.slotButtons);
    // Takes up the height left in the panel, so the row of buttons stays at the top.
    top->addStretch(1);
    for (const char* caption :
         {TR_NOOP("form", "设置24点阵汉字"), TR_NOOP("form", "设置24点阵字符"), TR_NOOP("form", "设置32点阵汉字"),
          TR_NOOP("form", "设置32点阵字符"), TR_NOOP("form", "设置48点阵汉字"), TR_NOOP("form", "设置48点阵字符"),
          TR_NOOP("form", "设置64点阵汉字"), TR_NOOP("form", "设置64点阵字符")}) {
      // The room beside the button's mark.
      const QString shown = fitting(formTextVariants(caption), t.slotButtons->font(), kSlotButtonWidth - 38);
      // A caption has 124 - 38 = 86 pixels. The variant that fits is measured with the group's
      // font, and the full text goes along for the case that a shorter one was taken.
      t.slotButtons->addButton(shown, fullWhenShortened(formTextVariants(caption), shown));
    }
  }

  // The font slot table: without slot buttons it is shown and a click on its row opens a
  // slot; with them it is kept out of sight behind them.
  t.slotGrid = placed(new StringGrid(12, 17, panel5), "sg2", {360, 48, 635, 144});
  QFont gridFont(text("微软雅黑"));
  // A pixel size, unlike a point size, does not grow with the screen's DPI, so the text keeps
  // fitting the fixed 18 pixel rows.
  gridFont.setPixelSize(12);
  t.slotGrid->setFont(gridFont);
  // 17 repeats the row count given to the grid above, so change both. At 18 pixels each the rows
  // need 306, more than the 144 of the grid's initial rectangle.
  for (int row = 0; row < 17; ++row) t.slotGrid->setRowHeight(row, 18);
  if (profile.hasSlotButtons) {
    // The grid is created in either case, so slotGrid is not nullptr even where the buttons
    // replace it; hidden, it also stays out of the layout.
    t.slotGrid->hide();
  } else {
    top->addWidget(t.slotGrid);
  }

  QGroupBox* groupBox2 = group(panel6, "GroupBox2", at.editorGroup, TR_NOOP("form", "字体编辑"));
  label(groupBox2, "Label5", {16, 32}, TR_NOOP("form", "字体："));
  t.faceChooser = combo(groupBox2, "zt", {58, 29, 148, 21}, {}, kDefaultFace);
  t.faceSample = label(groupBox2, "showfont", {16, 56}, TR_NOOP("form", "字体演示"));
  QFont sample(text(kDefaultFace));
  sample.setPixelSize(21);
  sample.setBold(true);
  t.faceSample->setFont(sample);
  // The label was placed by position alone, before it got the larger font, so it now gets an
  // explicit box of 88 by 21 for the 21 pixel sample.
  t.faceSample->setGeometry(16, 56, 88, 21);
  label(groupBox2, "Label6", {16, 101}, TR_NOOP("form", "大小： 高"));
  t.fontHeight = edit(groupBox2, "zh", {74, 96, 40, 21}, "24");
  QLabel* widthLabel = label(groupBox2, "Label24", {132, 101}, TR_NOOP("form", "宽："));
  t.fontWidth = edit(groupBox2, "zw", {154, 96, 41, 21}, "24");
  // The caption starts at 132 and the field at 154, which leaves 22 pixels; a longer translation
  // would not fit between them.
  keepLeftOf(widthLabel, t.fontWidth);
  label(groupBox2, "Label7", {16, 128}, TR_NOOP("form", "点阵："));
  t.dotSize = combo(groupBox2, "cb1", {64, 123, 65, 21}, {"24", "32", "48", "64"}, "24");
  t.dotSize->setEnabled(false);  // a slot's dot size comes from its row alone
  label(groupBox2, "Label8", {16, 160}, TR_NOOP("form", "类型："));
  t.fixedWidth = radio(groupBox2, "rb1", {58, 160}, TR_NOOP("form", "汉字"));
  // Both radio buttons have groupBox2 as parent, so Qt keeps them exclusive: checking one from
  // code clears the other, even while they are disabled for the user.
  t.fixedWidth->setChecked(true);
  t.fixedWidth->setEnabled(false);
  t.proportional = radio(groupBox2, "rb2", {120, at.proportionalTop}, TR_NOOP("form", "英文字母"));
  t.proportional->setEnabled(false);
  label(groupBox2, "Label9", {16, 192}, TR_NOOP("form", "偏差：X"));
  t.xOffset = edit(groupBox2, "xp", {64, 191, 41, 21}, "0");
  label(groupBox2, "Label10", {120, 192}, TR_NOOP("form", "Y："));
  t.yOffset = edit(groupBox2, "yp", {144, 192, 51, 21}, "0");
  label(groupBox2, "Label11", {21, 215}, TR_NOOP("form", "汉字及字符："));
  t.characters = memo(groupBox2, "Memo3", {21, 234, 185, 89}, {QString()});
  t.cancelSlot = button(groupBox2, "Button3", {16, at.cancelSlotTop, 75, 25}, TR_NOOP("form", "取消"));
  t.storeSlot = button(groupBox2, "Button4", {at.storeSlot, QSize{75, 25}}, TR_NOOP("form", "设置"));

  t.workBitmapView = image(panel6, "Image1", at.workBitmap);
  QGroupBox* groupBox3 = group(panel6, "GroupBox3", at.testGroup, TR_NOOP("form", "测试："));
  label(groupBox3, "Label12", at.testLabel, TR_NOOP("form", "测试汉字："));
  t.testText = edit(groupBox3, "Edit2", at.testText, "薄");
  t.render = button(groupBox3, "run", {130, 24, 75, 25}, "RUN");
  // Kept as an object though hidden, so code that uses t.render needs no null test.
  t.render->hide();
  t.testPosition = button(groupBox3, "Button2", at.testPosition, TR_NOOP("form", "测试位置"));
  t.drawPreview = button(groupBox3, "draw", {128, 55, 75, 25}, "draw");
  t.drawPreview->hide();
  t.produceExtracted = button(panel6, "Button10", at.produceExtracted, TR_NOOP("form", "生产所有抽取式汉字数据"));
  t.jobProgress = label(panel6, "jobProgress", at.jobProgress, "");
  // The label starts empty, so its text cannot give it a useful width; this reserves room for the
  // count.
  t.jobProgress->setFixedWidth(115);
  if (at.widthLogCaptionInLines) {
    t.widthLog = memo(panel6, "Memo2", at.widthLog,
                      lines({TR_NOOP("form", "当前字"), TR_NOOP("form", "宽（含"), TR_NOOP("form", "测试"),
                             TR_NOOP("form", "）：")}));
    // The caption is already broken into four short lines for this layout; without wrapping, those
    // breaks stand as given.
    t.widthLog->setLineWrapMode(QPlainTextEdit::NoWrap);
  } else {
    t.widthLog = memo(panel6, "Memo2", at.widthLog, lines({TR_NOOP("form", "当前字宽（含测试）：")}));
  }
  if (!profile.hasFullFonts) {
    // Both branches set produceAscii, so it is valid with or without full fonts. In this one
    // fullFontButtons stays empty and the three build fields stay nullptr.
    t.produceAscii = button(panel6, "Button18", {17, 486, 201, 25}, TR_NOOP("form", "生产8X16 ASC 点阵"));
  } else {
    QGroupBox* groupBox7 =
        group(panel6, "GroupBox7", {232, 240, 225, 212}, TR_NOOP("form", "大点阵全字库生产点阵数据"));
    // Wider than the form's 110: the row has room, and the host's fonts need it.
    t.produceAscii = button(groupBox7, "Button18", {3, 28, 130, 25}, TR_NOOP("form", "生产8X16 ASC 点阵"));
    struct FullFontButton {
      const char* name;
      QRect place;
      const char* caption;
    };
    // The order here becomes the order of fullFontButtons: five plain sizes, then three GBK ones,
    // so index 5 is bgbk16. Inserting a row in the middle shifts the indices after it.
    constexpr FullFontButton kFullFontButtons[] = {
        {"bgb12", {3, 59, 97, 25}, TR_NOOP("form", "生产12点阵字体")},
        {"bgb16", {4, 90, 97, 25}, TR_NOOP("form", "生产16点阵字体")},
        {"bgb24", {4, 120, 97, 25}, TR_NOOP("form", "生产24点阵字体")},
        {"bgb32", {4, 152, 97, 25}, TR_NOOP("form", "生产32点阵字体")},
        {"bgb48", {3, 184, 97, 25}, TR_NOOP("form", "生产48点阵字体")},
        {"bgbk16", {107, 90, 115, 25}, TR_NOOP("form", "生产16点阵GBK字体")},
        {"bgbk24", {107, 121, 115, 25}, TR_NOOP("form", "生产24点阵GBK字体")},
        {"bgbk32", {107, 152, 115, 25}, TR_NOOP("form", "生产32点阵GBK字体")},
    };
    for (const FullFontButton& b : kFullFontButtons) {
      QPushButton* fullFont = button(groupBox7, b.name, b.place, b.caption);
      fullFont->setEnabled(false);  // the font editor enables those the memory settings allow
      t.fullFontButtons.push_back(fullFont);
    }
    // Below the full fonts, where the form has room.
    t.buildAll = button(panel6, "BuildAll", {232, 460, 161, 25}, TR_NOOP("form", "生产全部数据"));
    t.buildProgress = label(panel6, "buildProgress", {398, 465}, "");
    t.buildProgress->setFixedWidth(260);
    t.buildLog = memo(panel6, "buildLog", {232, 490, 736, 120}, {});
    t.buildLog->setReadOnly(true);
    // A long line then scrolls sideways instead of wrapping, so a region keeps to one line.
    t.buildLog->setLineWrapMode(QPlainTextEdit::NoWrap);
  }

  t.nudgeUp = button(panel6, "Button5", at.nudgeUp, TR_NOOP("form", "上"));
  t.nudgeDown = button(panel6, "Button6", at.nudgeDown, TR_NOOP("form", "下"));
  t.preview = image(panel6, "Image2", at.preview);
  t.nudgeLeft = button(panel6, "Button8", at.nudgeLeft, TR_NOOP("form", "左"));
  t.nudgeRight = button(panel6, "Button9", at.nudgeRight, TR_NOOP("form", "右"));
  if (profile.hasSmallFontButtons) {
    // Shown, as the only way the window makes the 12- and 16-dot fonts.
    t.startSmallFont12 = button(panel6, "Button12", {7, 401, 200, 25}, TR_NOOP("form", "开始设置12点阵数据"));
    t.startSmallFont16 = button(panel6, "Button23", {7, 427, 201, 25}, TR_NOOP("form", "开始设置16点阵数据"));
  }
  if (profile.hasDesigner) {
    // Sits right under the small-font buttons, the lower of which ends at 427 + 25 = 452. The
    // place is the same when those buttons are absent.
    t.collectPageCharacters = button(panel6, "CollectPageChars", {7, 453, 201, 25}, TR_NOOP("form", "收集页面字符"));
    t.collectPageCharacters->setEnabled(false);  // with the slot editor
  }
  return t;
}

// Gives seven fields, and an eighth where the collect button exists; the test keeps nullptr out of
// the list, so callers can use the entries directly. The dot size and the two type buttons are
// left out, so enabling this list does not unlock them.
std::vector<QWidget*> fontEditorFields(const FontsTab& t) {
  std::vector<QWidget*> fields{t.faceChooser, t.fontHeight, t.fontWidth, t.xOffset,
                               t.yOffset,     t.characters, t.storeSlot};
  if (t.collectPageCharacters) fields.push_back(t.collectPageCharacters);
  return fields;
}

}  // namespace tarnic
