/*
 * Builds the widgets of the serial console page in one pass and returns their pointers in a
 * struct, taking from the profile the places that differ between editions. The port and the
 * uploads stand in the left column, the receive log and the sending controls in the middle, the
 * page list on the right. Controls tied to the receive delay, the tick boxes or the designer stay
 * null when the profile lacks that feature, so users of the struct must test them. Apart from the
 * port box's tool tip, no signal is connected here.
 */
#include "window/tab_console.h"

#include <QAbstractItemView>

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "text/translation.h"
#include "window/form_builder.h"
#include "window/widgets/string_grid.h"

namespace tarnic {

using namespace form;

namespace {

// Each upload button's place is the edition's (FormPlaces).
struct UploadLine {
  const char* button;
  // Object name of the tick box. The remembered settings store ticked boxes by object name, so
  // after a renaming the saved tick is no longer found.
  const char* check;
  int checkTop;
};

// In the order of kUploadCommands.
constexpr UploadLine kUploadLines[] = {
    {"eup1", "ev1", 28},  {"up1", "v1", 52},    {"up2", "v2", 76},    {"up6", "v6", 100},   {"up3", "v3", 124},
    {"up4", "v4", 148},   {"up5", "v5", 172},   {"eup2", "ev2", 197}, {"eup3", "ev3", 220}, {"eup4", "ev4", 244},
    {"eup5", "ev5", 268}, {"eup6", "ev6", 292}, {"eup7", "ev7", 316},
};

}  // namespace

// `profile.places` is dereferenced at once and must not be null. The widgets belong to the page
// through Qt's parent chain, so the returned pointers are good only while the page lives.
ConsoleTab buildConsoleTab(QWidget* page, const EditionProfile& profile) {
  const ConsolePlaces& at = profile.places->console;
  // The braces set every pointer to null first; a branch skipped below then leaves a null that can
  // be tested, not an undefined value.
  ConsoleTab t{};
  t.page = page;
  QFrame* panel1 = panel(page, "Panel1");
  QFrame* panel3 = panel(page, "Panel3");
  QFrame* panel2 = panel(page, "Panel2");
  // Wider than the form's 193 and 169, so that the port box shows a whole device path
  // ("/dev/ttyUSB0"); the receive log gives up the room.
  align(page, Qt::Horizontal, {{panel1, at.panel1Width}, {panel3, 0}, {panel2, 288}});

  QGroupBox* groupBox1 = group(panel1, "GroupBox1", at.portGroup, TR_NOOP("form", "串口选择"));
  label(groupBox1, "Label1", {11, 19}, TR_NOOP("form", "选择串口："));
  t.portChooser = placed(new QComboBox(groupBox1), "cbcomm", {77, 16, 108, 21});
  t.portChooser->view()->setTextElideMode(Qt::ElideNone);
  // Editable, so that a device missing from the list can be typed; NoInsert below keeps Enter from
  // adding the typed text as a new item.
  t.portChooser->setEditable(true);
  t.portChooser->setInsertPolicy(QComboBox::NoInsert);
  // The list shows every path whole, however long.
  t.portChooser->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
  // The lambda copies the widget's pointer instead of referring to `t`, a local that ends with
  // this function while the signal goes on firing.
  QObject::connect(t.portChooser, &QComboBox::currentTextChanged, t.portChooser,
                   [chooser = t.portChooser](const QString& port) { chooser->setToolTip(port); });
  label(groupBox1, "Label17", {12, 48}, TR_NOOP("form", "波特率："));
  t.baudRate = combo(groupBox1, "btl", {77, 43, 75, 21},
                     {"2400", "4800", "9600", "19200", "38400", "57600", "115200", "256000"}, "");
  // Counted from 0, index 6 is "115200"; a rate inserted before it would silently change the
  // default.
  t.baudRate->setCurrentIndex(6);
  if (profile.hasReceiveDelay) {
    label(groupBox1, "Label31", {12, 77}, TR_NOOP("form", "延时:(ms)"));
    t.receiveDelay = edit(groupBox1, "ysz", {74, 72, 78, 21}, "3");
  }
  t.portToggle = button(groupBox1, "Button1", {77, at.portToggleTop, 75, 25}, TR_NOOP("form", "打开串口"));

  QGroupBox* groupBox4 = group(panel1, "GroupBox4", at.uploadGroup, TR_NOOP("form", "数据上传"));
  // The two tables are matched by index alone. This catches a row added to only one of them, but
  // not two rows swapped.
  static_assert(std::size(kUploadLines) == kUploadCommands.size());
  for (size_t i = 0; i < kUploadCommands.size(); ++i) {
    const UploadLine& line = kUploadLines[i];
    // Each pass adds exactly one entry to both lists, null when the edition lacks the command, so
    // index i keeps meaning kUploadCommands[i].
    if (std::ranges::find(profile.uploadCommands, kUploadCommands[i].command) == profile.uploadCommands.end()) {
      t.uploadButtons.push_back(nullptr);
      t.uploadChecks.push_back(nullptr);
      continue;
    }
    QPushButton* b = button(groupBox4, line.button, at.uploadButtons[i], kUploadCommands[i].caption);
    b->setEnabled(false);  // until the port is open
    t.uploadButtons.push_back(b);
    t.uploadChecks.push_back(profile.hasUploadChecks ? check(groupBox4, line.check, {8, line.checkTop, 12, 17}, "")
                                                     : nullptr);
  }
  t.uploadProgressText = label(groupBox4, "Label13", at.uploadProgressText, "");
  t.uploadProgressText->resize(140, 15);
  t.uploadProgress = placed(new QProgressBar(groupBox4), "pb1", at.uploadProgress);
  t.uploadProgress->setValue(0);
  t.uploadProgress->setTextVisible(false);
  t.uploadAll = button(panel1, "Button22", at.uploadAll,
                       profile.hasUploadChecks ? TR_NOOP("form", "选中项全部上传") : TR_NOOP("form", "全部上传"));
  t.uploadAll->raise();
  if (profile.hasUploadChecks) {
    t.changedOnly = check(panel1, "ChangedOnly", {38, 536, 136, 17}, TR_NOOP("form", "只传改动"));
    t.changedOnly->setToolTip(
        form::formText(TR_NOOP("form", "只发送模块上与工作映像不同的扇区；上次中断的上传从断处接着传")));
    t.changedOnly->raise();
    t.eraseBlank = check(panel1, "EraseBlank", {38, 555, 136, 17}, TR_NOOP("form", "擦除空白扇区"));
    t.eraseBlank->setToolTip(form::formText(
        TR_NOOP("form", "映像中空白的扇区也发送首块，让模块擦除其中的旧数据（用过的模块全部上传时勾选）")));
    t.eraseBlank->raise();
  }

  auto* right = new QVBoxLayout(panel2);
  right->setContentsMargins(1, 1, 1, 1);
  t.pageList = placed(new StringGrid(2, 2, panel2), "sg1");
  t.pageList->setKeysChoose(true);  // the arrow keys and Page Up/Down choose pages too
  right->addWidget(t.pageList);

  // The empty rectangles of the two editors do not matter: align below stacks them with Panel4 and
  // sets their sizes.
  t.receiveLog = memo(panel3, "rxmemo", {}, lines({TR_NOOP("form", "串口命令接收区")}));
  t.sendArea = memo(panel3, "gscript", {},
                    lines({TR_NOOP("form", "DS12(0,0,'串口命令发送区，可以在此书写GPU命令，发送到屏',15);")}));
  t.sendArea->setVerticalScrollBarPolicy(at.sendAreaScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  QFrame* panel4 = panel(panel3, "Panel4");
  align(panel3, Qt::Vertical, {{t.receiveLog, 256}, {t.sendArea, 0}, {panel4, 113}});

  label(panel4, "Label2", {15, 20}, TR_NOOP("form", "批界面序号："));
  t.pageNumber = label(panel4, "Label3", {92, 20}, "");  // the form's 81 covered the caption's end
  t.pageNumber->resize(46, 15);                          // room for "128", and for "描述：" in the host's fonts
  QLabel* descriptionLabel = label(panel4, "Label4", {at.descriptionLabelLeft, 20}, TR_NOOP("form", "描述："));
  t.pageDescription = edit(panel4, "Edit1", at.pageDescription, "");
  keepLeftOf(descriptionLabel, t.pageDescription);
  t.storePage = button(panel4, "Button7", {at.storePageLeft, 56, 75, 25}, TR_NOOP("form", "存入列表"));
  if (profile.hasDesigner) {
    // This button ends at 56 + 25 = 81 and the export button at 84 + 25 = 109, which just fits the
    // 113 given to Panel4 above.
    t.enterDesigner = button(panel4, "Button21", {144, 56, 105, 25}, TR_NOOP("form", "进入模拟界面设计"));
    // Below it, where the panel has room.
    t.exportC = button(panel4, "ExportC", {144, 84, 105, 25}, TR_NOOP("form", "导出C代码"));
    t.exportC->setToolTip(form::formText(
        TR_NOOP("form", "把存储的页面、pic/ 的图片与 src/strings.txt 的文字写成单片机固件用的 C 源文件")));
  }
  t.sendLines = button(panel4, "Bsend", at.sendLines, TR_NOOP("form", "发送指令"));
  t.sendLines->setEnabled(false);
  // Hidden, not null: code that enables or connects this button needs no test, unlike the
  // designer's buttons.
  if (!profile.sendsWaitForAnswer) t.sendLines->hide();  // the script then goes whole only
  t.sendWhole = button(panel4, "bsend2", at.sendWhole, TR_NOOP("form", "整体发送"));
  t.sendWhole->setEnabled(false);
  // Beside the sends, where each edition has room.
  t.uploadLog = button(panel4, "UploadLog", at.uploadLog, TR_NOOP("form", "上传记录"));
  t.uploadLog->setToolTip(form::formText(TR_NOOP("form", "本次运行中每次上传的计划、警告与结果，可复制")));
  return t;
}

}  // namespace tarnic
