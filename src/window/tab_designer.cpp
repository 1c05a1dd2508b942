/*
 * Builds the page on which a screen layout is designed and returns its widgets in a struct. The
 * catalogue of commands fills the left column and the list of commands the right one; between them
 * the simulated screen sits above the editors of a single command. Some widgets lie in layouts and
 * others at fixed rectangles, so a change of size has to be checked against its neighbours. No
 * signal is connected here, and the import button, the refresh button, the parameter list and the
 * trace start hidden.
 */
#include "window/tab_designer.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "text/translation.h"
#include "window/form_builder.h"
#include "window/widgets/button_group.h"
#include "window/widgets/category_buttons.h"
#include "window/widgets/lcd_screen.h"
#include "window/widgets/value_list_editor.h"

namespace tarnic {

using namespace form;

namespace {

// The table holds source texts marked by TR_NOOP, and the lambda turns them into the window's
// language as it runs, so the language must be chosen before this is called.
std::vector<ButtonCategory> commandCategories() {
  auto category = [](const char* caption, QColor colour, bool collapsed, std::initializer_list<const char*> items) {
    // Each entry in its shortest form, which fits the column; the whole in its tool tip.
    QStringList shown, whole;
    // Both lists gain one entry per item, so the same index in `shown` and `whole` means the same
    // command.
    for (const char* item : items) {
      shown << shortest(formTextVariants(item));
      whole << formText(item);
    }
    // The caption is passed on in its shortest form only; the full wording goes along for the
    // items alone.
    return ButtonCategory{shortest(formTextVariants(caption)), colour, collapsed, shown, whole};
  };
  // The flag after the colour says whether a category starts collapsed. An empty item list, as for
  // the menu and touch commands, still yields a category, with its caption and two empty lists.
  return {
      category(TR_NOOP("form", "基本绘图指令"), {234, 255, 235}, false,
               {TR_NOOP("form", "清屏:CLS"), TR_NOOP("form", "画点:PS"), TR_NOOP("form", "画线:PL"),
                TR_NOOP("form", "空心方框:BOX"), TR_NOOP("form", "实心方框:BOXF"), TR_NOOP("form", "画园:CIR"),
                TR_NOOP("form", "画实心园:CIRF"), TR_NOOP("form", "圆角方框:CBOX(暂不支持)"),
                TR_NOOP("form", "圆角实心方框:CBOF(暂不支持)")}),
      category(
          TR_NOOP("form", "汉字显示指令"), {234, 234, 255}, false,
          {TR_NOOP("form", "12点阵显示:DS12"), TR_NOOP("form", "16点阵显示:DS16"), TR_NOOP("form", "24点阵显示:DS24"),
           TR_NOOP("form", "32点阵显示:DS32"), TR_NOOP("form", "48点阵显示:DS48"), TR_NOOP("form", "64点阵显示:DS64"),
           TR_NOOP("form", "12段落显示:BS12"), TR_NOOP("form", "16段落显示:BS16"), TR_NOOP("form", "24段落显示:BS24")}),
      category(TR_NOOP("form", "颜色相关指令"), {234, 255, 255}, true,
               {TR_NOOP("form", "设置索引色:SCC"), TR_NOOP("form", "设置背景色:SBC")}),
      category(TR_NOOP("form", "图形与汉字叠加"), {255, 234, 255}, true,
               {TR_NOOP("form", "显示图片:PIC"), TR_NOOP("form", "显示图标:ICON"), TR_NOOP("form", "显示背景图:BPIC"),
                TR_NOOP("form", "叠加16点阵汉字:PS16"), TR_NOOP("form", "叠加24点阵汉字:PS24"),
                TR_NOOP("form", "叠加32点阵汉字:PS32"), TR_NOOP("form", "叠加48点阵汉字:PS48"),
                TR_NOOP("form", "叠加64点阵汉字:PS64")}),
      category(TR_NOOP("form", "曲线相关指令"), {255, 235, 234}, true,
               {TR_NOOP("form", "曲线控件设置:DQX(暂不支持)"), TR_NOOP("form", "刷新曲线:RQX(暂不支持)"),
                TR_NOOP("form", "送一个数据点:Qn(暂不支持)"), TR_NOOP("form", "推移一个数据点:Sn(暂不支持)")}),
      category(TR_NOOP("form", "菜单相关指令"), {255, 234, 255}, false, {}),
      category(TR_NOOP("form", "触摸相关指令"), {234, 234, 255}, false, {}),
      category(TR_NOOP("form", "系统相关指令"), {255, 255, 234}, true,
               {TR_NOOP("form", "传回序列号:INF(暂不支持)"), TR_NOOP("form", "显示序列号:SNF(暂不支持)"),
                TR_NOOP("form", "设置原点:SXY(暂不支持)")}),
  };
}

}  // namespace

// The page owns the widgets through Qt's parent chain, so the returned pointers must not be used
// once it is gone.
DesignerTab buildDesignerTab(QWidget* page, const ImageList& images) {
  DesignerTab t{};
  t.page = page;
  QFrame* panel7 = panel(page, "Panel7");
  QFrame* panel8 = panel(page, "Panel8");
  align(page, Qt::Horizontal, {{panel7, 177}, {panel8, 0}});

  auto* left = new QVBoxLayout(panel7);
  left->setContentsMargins(1, 1, 1, 1);
  t.commandCatalogue = placed(new CategoryButtons(panel7), "CategoryButtons2");
  t.commandCatalogue->setCategories(commandCategories());
  left->addWidget(t.commandCatalogue);

  QFrame* panel10 = panel(panel8, "Panel10");
  // The group boxes in Panel11 reach to x = 8 + 361 = 369 and the parameter editor at the right
  // edge takes 213. That makes 582, so a minimum of 591 keeps them apart; below 582 they would
  // overlap.
  panel10->setMinimumWidth(591);
  QFrame* panel9 = panel(panel8, "Panel9");
  align(panel8, Qt::Horizontal, {{panel10, 0}, {panel9, 226}});

  auto* listBox = new QVBoxLayout(panel9);
  listBox->setContentsMargins(3, 3, 3, 3);
  t.commandList = placed(new ButtonGroup(ButtonGroup::Flow::FullWidthColumn, 0, true, images, panel9), "cmdlist");
  // A click on an entry takes the focus from the editors, so that they count as left.
  t.commandList->setFocusPolicy(Qt::ClickFocus);
  listBox->addWidget(t.commandList);

  t.screenPanel = panel(panel10, "Panel12");
  // The selector names the object on purpose: a plain QFrame rule would also reach child frames,
  // and a QLabel such as the readout is a QFrame too. If the panel is renamed, the rule no longer
  // applies.
  t.screenPanel->setStyleSheet("QFrame#Panel12 { background: rgb(160,160,164); }");
  QFrame* panel11 = panel(panel10, "Panel11");
  align(panel10, Qt::Vertical, {{t.screenPanel, 0}, {panel11, 284}});

  t.parameters = placed(new ValueListEditor(panel11), "ve");
  auto* veRow = flush(new QHBoxLayout(panel11));
  // The stretch pushes the editor to the right edge. The two group boxes below are not in this
  // layout and keep their fixed rectangles.
  veRow->addStretch(1);
  t.parameters->setFixedWidth(213);
  veRow->addWidget(t.parameters);

  QGroupBox* groupBox8 = group(panel11, "GroupBox8", {4, 205, 365, 70}, TR_NOOP("form", "页面基本属性"));
  label(groupBox8, "Label30", {16, 24}, TR_NOOP("form", "分辨率："));
  t.resolution = combo(groupBox8, "fbl", {70, 16, 107, 21},
                       {"220X176", "320X240", "400X240", "480X272", "480X320", "854X480"}, "320X240");
  // Its rectangle, 15 to 64 across and 19 to 44 down, contains the label's corner at 16, 24, so
  // showing this button would need another place for it.
  t.importScript = button(groupBox8, "Button11", {15, 19, 49, 25}, TR_NOOP("form", "导入命令"));
  t.importScript->hide();
  t.refreshCommand = button(groupBox8, "Button20", {183, 16, 25, 25}, TR_NOOP("form", "刷新"));
  t.refreshCommand->hide();
  t.drawCommands = button(groupBox8, "Button19", {206, 14, 75, 25}, TR_NOOP("form", "执行命令"));
  t.endDesign = button(groupBox8, "Button13", {287, 13, 75, 25}, TR_NOOP("form", "结束设计"));
  label(groupBox8, "zoomLabel", {16, 48}, TR_NOOP("form", "缩放："));
  t.zoom = placed(new QComboBox(groupBox8), "zoom", {70, 42, 107, 21});
  // Entries 0 to 3 read the same in every language and only entry 4 is translated, so code that
  // reads the choice should go by index rather than by text.
  t.zoom->addItems({"1×", "2×", "3×", "4×", formText(TR_NOOP("form", "适合窗口"))});
  t.zoom->setCurrentIndex(0);
  t.syncToModule = check(groupBox8, "syncToModule", {206, 44, 156, 21}, TR_NOOP("form", "同步到模块"));
  t.syncToModule->setToolTip(
      formText(TR_NOOP("form", "勾选且串口打开时，每次修改后把页面整体发送到模块（每200毫秒最多一次）")));

  QGroupBox* groupBox9 = group(panel11, "GroupBox9", {8, 8, 361, 191}, TR_NOOP("form", "当前语句："));
  t.commandText = edit(groupBox9, "cmdedit", {3, 16, 355, 21}, "");
  // The parameter list created below is a later sibling and therefore stacks above this help. Both
  // end at 33 + 158 = 121 + 70 = 191, the height of the group, so the list covers the last 70 rows
  // while shown.
  t.syntaxHelp = memo(groupBox9, "cmdms", {3, 33, 355, 158}, lines({TR_NOOP("form", "语法描述：")}));
  t.syntaxHelp->setReadOnly(true);
  t.syntaxHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Over the foot of the help, while the selected command has a colour or a picture.
  t.parameterHelp = placed(new QListWidget(groupBox9), "parameterHelp", {3, 121, 355, 70});
  t.parameterHelp->setViewMode(QListView::IconMode);
  t.parameterHelp->setFlow(QListView::LeftToRight);
  t.parameterHelp->setWrapping(true);
  t.parameterHelp->setResizeMode(QListView::Adjust);
  // Icon mode by default lets the user drag items about; Static keeps them in their places.
  t.parameterHelp->setMovement(QListView::Static);
  t.parameterHelp->setSpacing(1);
  t.parameterHelp->hide();

  t.trace = memo(t.screenPanel, "Memo6", {}, lines({"Memo6"}));
  t.trace->setFixedWidth(185);
  t.trace->hide();  // a trace for the developer, never shown
  // A hidden widget takes no room in a layout, so the trace costs the panel nothing. The screen
  // and the readout stay outside this layout and are placed by rectangle.
  auto* traceColumn = flush(new QHBoxLayout(t.screenPanel));
  traceColumn->addStretch(1);
  traceColumn->addWidget(t.trace);
  // The 320 by 240 rectangle matches the "320X240" given to the resolution box above; a new
  // default has to change both.
  t.screen = placed(new LcdScreen(t.screenPanel), "lcd", {130, 99, 320, 240});
  t.readout = placed(new QLabel(t.screenPanel), "lcdReadout", {2, 0, 585, 16});
  t.readout->setStyleSheet("QLabel#lcdReadout { color: white; }");
  // The label is created after the screen and so lies above it. Mouse events pass through to
  // whatever is beneath, so a screen reaching into the top 16 rows still gets its moves and
  // clicks.
  t.readout->setAttribute(Qt::WA_TransparentForMouseEvents);
  return t;
}

}  // namespace tarnic
