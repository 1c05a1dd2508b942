/*
 * Drives the main window through its controls, which are looked up by object name, and checks what
 * they show and what remains in the work folder. Qt Test runs init before and cleanup after each
 * test function, so a test starts on a window of its own in a fresh folder. What the window would
 * tell the user lands in the recording presenter's message list, which tests clear before a step
 * whose messages they count. Tests of what outlives a window destroy it first and then open
 * another on the same folder, because shutting down is what writes the work image.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "support/recording_presenter.h"
#include "support/temp_dir.h"
#include "support/window_test.h"
#include "text/file_io.h"
#include "window/firmware_export.h"
#include "window/unit3.h"
#include "window/widgets/button_group.h"
#include "window/widgets/category_buttons.h"
#include "window/widgets/colour_chooser.h"

namespace tarnic {

using test::RecordingPresenter;
using test::u;

// Answers the colour chooser as a user would have, and remembers where it started.
class ScriptedChooser : public ColourChooser {
 public:
  // The starting colour is noted before answering, so a cancelled call is recorded as well.
  std::optional<QColor> choose(const QColor& initial) override {
    startedOn << initial;
    return answer;
  }
  // Empty means that the user cancelled. The value stays set between calls, so a test must change
  // it for the next click.
  std::optional<QColor> answer;
  // One colour per call, in call order. Comparing the whole list therefore checks how often the
  // chooser was opened as well as where it started.
  QList<QColor> startedOn;
};

// A machine without serial ports.
std::vector<std::string> noPorts() { return {}; }

class MainWindowTest : public test::WindowTest {
  Q_OBJECT

 private slots:
  void init() { openOnFreshFolder(); }
  void cleanup() { closeAll(); }

  // The search goes through all descendants of the window and accepts any QObject, so a name
  // counts whatever the class of its control. Renaming a control breaks this test and the lookups
  // by that name elsewhere.
  void everyControlOfTheFormExists() {
    const char* names[] = {"PageControl1", "TabSheet1",    "TabSheet5",
                           "TabSheet2",    "TabSheet3",    "TabSheet4",
                           "Comm1",        "ColorDialog1", "ImageList1",
                           "Panel1",       "Panel2",       "Panel3",
                           "GroupBox1",    "Label1",       "cbcomm",
                           "Label17",      "btl",          "Label31",
                           "ysz",          "Button1",      "GroupBox4",
                           "eup1",         "ev1",          "up1",
                           "v1",           "up2",          "v2",
                           "up6",          "v6",           "up3",
                           "v3",           "up4",          "v4",
                           "up5",          "v5",           "eup2",
                           "ev2",          "eup3",         "ev3",
                           "eup4",         "ev4",          "eup5",
                           "ev5",          "eup6",         "ev6",
                           "eup7",         "ev7",          "Label13",
                           "pb1",          "Button22",     "sg1",
                           "rxmemo",       "gscript",      "Panel4",
                           "Label2",       "Label3",       "Label4",
                           "Edit1",        "Button7",      "Button21",
                           "Bsend",        "bsend2",       "Panel7",
                           "Panel8",       "Panel9",       "Panel10",
                           "Panel11",      "Panel12",      "CategoryButtons2",
                           "cmdlist",      "ve",           "GroupBox8",
                           "Label30",      "fbl",          "Button11",
                           "Button20",     "Button19",     "Button13",
                           "GroupBox9",    "cmdedit",      "cmdms",
                           "Memo6",        "lcd",          "Panel5",
                           "Panel6",       "ButtonGroup1", "sg2",
                           "GroupBox2",    "Label5",       "zt",
                           "showfont",     "Label6",       "zh",
                           "Label24",      "zw",           "Label7",
                           "cb1",          "Label8",       "rb1",
                           "rb2",          "Label9",       "xp",
                           "Label10",      "yp",           "Label11",
                           "Memo3",        "Button3",      "Button4",
                           "Image1",       "GroupBox3",    "Label12",
                           "Edit2",        "run",          "Button2",
                           "draw",         "Button10",     "Memo2",
                           "GroupBox7",    "Button18",     "bgb12",
                           "bgb16",        "bgb24",        "bgb32",
                           "bgb48",        "bgbk16",       "bgbk24",
                           "bgbk32",       "Button5",      "Button6",
                           "Image2",       "Button8",      "Button9",
                           "Button12",     "Button23",     "Image3",
                           "picmemo",      "Label14",      "Edit3",
                           "Button14",     "Button15",     "GroupBox5",
                           "Label15",      "Edit4",        "Button17",
                           "Label16",      "Edit5",        "hexcolor",
                           "pcolor",       "Button16",     "GroupBox6",
                           "Label19",      "Label20",      "mPIC",
                           "sPIC",         "mHZ24",        "Label18",
                           "mHZ32",        "Label21",      "mHZ48",
                           "Label22",      "gbk16",        "Label26",
                           "gbk24",        "Label28",      "gbk32",
                           "Label29",      "saveMEMtype",  "Label23",
                           "tlong",        "Label25",      "Memo4"};
    // Missing names are collected rather than checked one by one, so a single failure lists them
    // all.
    QStringList missing;
    for (const char* name : names) {
      if (!window_->findChild<QObject*>(QString::fromLatin1(name))) missing << name;
    }
    QCOMPARE(missing, QStringList());
  }

  // Fixes the state before any user action. The name passed to QVERIFY2 in the loops tells which
  // control failed.
  void theWindowStartsAsTheFormSays() {
    // The form's caption, and the folder it works in.
    QCOMPARE(window_->windowTitle(), u("Tarnic V4.2 B1020(GBK需应用于V4.0以上版本的串口屏,最大支持8M存储器)") + " - " +
                                         QString::fromStdString(dir_->path().string()));
    QCOMPARE(window_->size(), QSize(1004, 699));
    QTabWidget* tabs = window_->pageControl();
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
    QCOMPARE(captions, QStringList({u("串口命令"), u("界面设计"), u("字体点阵"), u("图形处理"), u("系统设置")}));
    QCOMPARE(tabs->currentIndex(), 0);

    for (const char* name : {"eup1", "up1", "up2", "up6", "up3", "up4", "up5", "eup2", "eup3", "eup4", "eup5", "eup6",
                             "eup7", "bsend2", "Bsend"}) {
      QVERIFY2(!find(name)->isEnabled(), name);
    }
    QVERIFY(find("Button22")->isEnabled());
    for (const char* name :
         {"zt", "zh", "zw", "cb1", "rb1", "rb2", "xp", "yp", "Memo3", "Button4", "bgb12", "bgbk32"}) {
      QVERIFY2(!find(name)->isEnabled(), name);
    }
    QVERIFY(find<QRadioButton>("rb1")->isChecked());
    // isHidden is true only for a control that was itself hidden. A control on a tab that is not
    // selected is invisible without being hidden, so testing isVisible here would prove nothing.
    for (const char* name : {"Bsend", "Button11", "Button20", "Memo6", "sg2", "run", "draw"}) {
      QVERIFY2(find(name)->isHidden(), name);
    }
    // Shown, unlike the form: the window's only way to the 12- and 16-dot fonts.
    for (const char* name : {"Button12", "Button23"}) QVERIFY2(!find(name)->isHidden(), name);
    QCOMPARE(find<QComboBox>("cbcomm")->currentText(), u("无串口"));
    QCOMPARE(find<QComboBox>("btl")->currentText(), u("115200"));
    QCOMPARE(find<QComboBox>("fbl")->currentText(), u("320X240"));
    QCOMPARE(find<QComboBox>("zt")->currentText(), u("宋体"));
    QCOMPARE(find<QLineEdit>("Edit2")->text(), u("薄"));
    QCOMPARE(find<QLabel>("tlong")->text(), u("---------"));
    // This initial caption ends in a full-width bracket, while the captions written by a
    // conversion end in an ASCII one, as in "(0xF800)". The two literals must not be unified.
    QCOMPARE(find<QLabel>("hexcolor")->text(), u("(0x0000）"));

    auto* sizes = find<QComboBox>("sPIC");
    QCOMPARE(sizes->count(), 14);
    QCOMPARE(sizes->itemText(0), u("458752"));
    // Apart from the first item, the text follows from the index: item 2 is 2 * 524288 = 1048576,
    // the size selected at the start, and item 13 is 6815744.
    for (int i = 1; i < 14; ++i) QCOMPARE(sizes->itemText(i).toInt(), 524288 * i);
    QCOMPARE(sizes->currentText(), u("1048576"));
    QVERIFY(find<QCheckBox>("mPIC")->isChecked());
    QVERIFY(!find<QCheckBox>("mPIC")->isEnabled());

    auto* slotButtons = find<ButtonGroup>("ButtonGroup1");
    QCOMPARE(slotButtons->buttonCount(), 8);
    QCOMPARE(slotButtons->caption(7), u("设置64点阵字符"));
    // -1 means that no button is selected.
    QCOMPARE(slotButtons->itemIndex(), -1);
  }

  void categoriesFoldAndUnfold() {
    auto* categories = find<CategoryButtons>("CategoryButtons2");
    QCOMPARE(categories->categoryCount(), 8);
    // Indexed by category. Category 0 starts unfolded, which the fold and unfold below rely on.
    const bool collapsed[] = {false, false, true, true, true, false, false, true};
    for (int i = 0; i < 8; ++i) QCOMPARE(categories->isCollapsed(i), collapsed[i]);
    QCOMPARE(categories->button(3, 1)->text(), u("显示图标:ICON"));
    QVERIFY(!categories->button(5, 0));  // a category without buttons

    QSignalSpy clicked(categories, &CategoryButtons::buttonClicked);
    categories->setCollapsed(0, true);
    QVERIFY(categories->isCollapsed(0));
    categories->setCollapsed(0, false);
    // The button to be clicked must be on screen, so its category is unfolded again and the window
    // shown before the click.
    window_->show();
    QTest::mouseClick(categories->button(0, 2), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    // The third argument of the signal carries the text of the button, here button 2 of category
    // 0.
    QCOMPARE(clicked[0][2].toString(), u("画线:PL"));
  }

  // The cases run in order on one window and build on each other: the refused third one must fall
  // back to the layout stored by the second. The second totals exactly 8388608 bytes (8 MiB) and
  // is still accepted, so that total is within the limit.
  void memoryAllocationThroughTheWidgets() {
    struct Case {
      const char* size;  // an item to select, or nullptr for none
      // Object names of the boxes to tick, separated by spaces. Boxes not named are unticked, so
      // nothing carries over from the previous case.
      const char* ticked;
      // The expected total in bytes. Pictures come after the first 1048576 bytes and ticked fonts
      // add to that: 1048576 + 1048576 with no font gives 2097152.
      const char* tlong;
      bool stored;
    } cases[] = {
        {nullptr, "", "2097152", true},
        {"6291456", "mHZ32", "8388608", true},
        {"6815744", "mHZ24", "8388608", false},  // refused: the stored layout's total again
        {"1048576", "mHZ24 gbk16", "3448832", true},
    };
    auto* sizes = find<QComboBox>("sPIC");
    for (const Case& c : cases) {
      presenter_.messages.clear();
      // Read before the click, so that a refused layout can be shown to have left the stored map
      // alone.
      const Page pictureEndBefore = window_->workspace().memoryMap()[Boundary::PictureEnd];
      // Without a size the selection is cleared and the number is only typed below, which covers
      // reading the size from the text when no item is selected.
      sizes->setCurrentIndex(c.size ? sizes->findText(c.size) : -1);
      sizes->setEditText(c.size ? c.size : "1048576");
      for (const char* box : {"mHZ24", "mHZ32", "mHZ48", "gbk16", "gbk24", "gbk32"}) {
        find<QCheckBox>(box)->setChecked(QString(c.ticked).split(' ').contains(box));
      }
      click("saveMEMtype");
      QCOMPARE(find<QLabel>("tlong")->text(), QString(c.tlong));
      QCOMPARE(presenter_.messages.size(), 1);
      if (c.stored) {
        QVERIFY(presenter_.messages[0].startsWith(u("配置更改成功")));
      } else {
        QCOMPARE(presenter_.messages[0], u("超长，请重新设置"));
        QCOMPARE(window_->workspace().memoryMap()[Boundary::PictureEnd], pictureEndBefore);
        // The group shows the stored layout again: its size and its ticks.
        QCOMPARE(sizes->currentText(), u("6291456"));
        QVERIFY(find<QCheckBox>("mHZ32")->isChecked());
        QVERIFY(!find<QCheckBox>("mHZ24")->isChecked());
      }
    }

    // The last layout stored is shown again by the next window on the same workspace.
    window_.reset();
    // The old window is destroyed before this one opens, so the values checked below can only come
    // from what was stored.
    openWindow();
    QCOMPARE(find<QComboBox>("sPIC")->currentIndex(), 2);
    QCOMPARE(find<QComboBox>("sPIC")->currentText(), u("1048576"));
    QStringList ticked;
    for (const char* box : {"mHZ24", "mHZ32", "mHZ48", "gbk16", "gbk24", "gbk32"}) {
      if (find<QCheckBox>(box)->isChecked()) ticked << box;
    }
    // The order is that of the loop above, not the order in which the boxes were ticked.
    QCOMPARE(ticked, QStringList({"mHZ24", "gbk16"}));
    QCOMPARE(find<QLabel>("tlong")->text(), u("3448832"));  // the stored total, after a restart
  }

  void aTypedPictureSizeIsUsedAndOneThatIsNoNumberIsRefused() {
    auto* sizes = find<QComboBox>("sPIC");
    // Item 13 is far from the size typed next. If the old selection were used instead of the text,
    // the total would be 1048576 + 6815744 = 7864320, not 1507328.
    sizes->setCurrentIndex(13);
    sizes->setEditText("458752");  // typed over the selection: no item is selected now
    click("saveMEMtype");
    QCOMPARE(find<QLabel>("tlong")->text(), u("1507328"));  // 4096 pages, then 458752 bytes

    // A page is 256 bytes, so 2000000 bytes are 7812.5 pages and round up to 7813, or 2000128
    // bytes. With the 1048576 bytes before them the total is 3048704, and the reopened window
    // shows the rounded size.
    sizes->setEditText("2000000");  // not in the list: used as typed, in whole pages
    click("saveMEMtype");
    QCOMPARE(find<QLabel>("tlong")->text(), u("3048704"));
    window_.reset();
    openWindow();
    QCOMPARE(find<QComboBox>("sPIC")->currentText(), u("2000128"));

    presenter_.messages.clear();
    find<QComboBox>("sPIC")->setEditText("1.5M");
    click("saveMEMtype");
    QCOMPARE(presenter_.messages.size(), 1);
    QVERIFY2(presenter_.messages[0].contains(u("图片空间大小：\"1.5M\"不是字节数")),
             qPrintable(presenter_.messages[0]));
    // The refused text leaves the total of the last accepted layout in place.
    QCOMPARE(find<QLabel>("tlong")->text(), u("3048704"));
  }

  // saveMEMtype is not clicked here: the tick alone has to enable and disable the button, before
  // any layout is stored.
  void theFullFontButtonsFollowTheTicksAtOnce() {
    click("Button12");  // an editor open at 24 dots would do as well; 12 offers bgb12 only
    find<QComboBox>("cb1")->setEditText("24");
    find<QCheckBox>("mHZ24")->setChecked(true);
    QVERIFY(find("bgb24")->isEnabled());
    find<QCheckBox>("mHZ24")->setChecked(false);
    QVERIFY(!find("bgb24")->isEnabled());
  }

  // The result keeps the top 5, 6 and 5 bits of red, green and blue. For ff8040 these are 31, 32
  // and 8, so 31 * 2048 + 32 * 32 + 8 = 64520, or 0xFC08. Low bits are cut off, not rounded, which
  // is why 070307 gives 0. Short input counts as the low digits: FF is pure blue.
  void colourCalculator() {
    struct Case {
      const char* hex;
      const char* decimal;
      const char* caption;
    } cases[] = {
        {"FF0000", "63488", "(0xF800)"}, {"00FF00", "2016", "(0x07E0)"},  {"0000FF", "31", "(0x001F)"},
        {"FFFFFF", "65535", "(0xFFFF)"}, {"000000", "0", "(0x0000)"},     {"070307", "0", "(0x0000)"},
        {"FF", "31", "(0x001F)"},        {"ff8040", "64520", "(0xFC08)"},
    };
    // The last case matters beyond its own check: the refused inputs below expect its 64520 to be
    // still on display, so a case added at the end changes what they must compare with.
    for (const Case& c : cases) {
      find<QLineEdit>("Edit4")->setText(c.hex);
      click("Button16");
      QCOMPARE(find<QLineEdit>("Edit5")->text(), QString(c.decimal));
      QCOMPARE(find<QLabel>("hexcolor")->text(), QString(c.caption));
    }
    QVERIFY(presenter_.messages.isEmpty());

    // Empty text, letters that are not hexadecimal, a space inside and a seventh digit are each
    // refused with exactly one message.
    for (const char* bad : {"", "XYZ", "GG0000", "12 34", "1234567"}) {
      presenter_.messages.clear();
      find<QLineEdit>("Edit4")->setText(bad);
      click("Button16");
      QCOMPARE(presenter_.messages.size(), 1);
      QCOMPARE(find<QLineEdit>("Edit5")->text(), u("64520"));  // the last good conversion stays
      QCOMPARE(find<QLabel>("hexcolor")->text(), u("(0xFC08)"));
    }
  }

  void colourChooserFillsTheTextButDoesNotConvert() {
    ScriptedChooser chooser;
    window_->setColourChooser(&chooser);
    // A marker that no conversion of the chosen colour would produce. If it survives the click,
    // choosing a colour did not convert it.
    find<QLineEdit>("Edit5")->setText("123");

    chooser.answer = QColor(0, 255, 0);
    click("Button17");
    QCOMPARE(find<QLineEdit>("Edit4")->text(), u("00FF00"));
    QCOMPARE(find("pcolor")->palette().color(QPalette::Window), QColor(0, 255, 0));
    QCOMPARE(find<QLineEdit>("Edit5")->text(), u("123"));

    chooser.answer.reset();  // cancelled
    click("Button17");
    QCOMPARE(find<QLineEdit>("Edit4")->text(), u("00FF00"));
    // The first call started on black and the second on the colour chosen before it, so the
    // chooser reopens where the user left off.
    QCOMPARE(chooser.startedOn, QList<QColor>({QColor(Qt::black), QColor(0, 255, 0)}));
    // The window holds a pointer to a local object and outlives this function, so the pointer is
    // withdrawn before the chooser goes out of scope.
    window_->setColourChooser(nullptr);
  }

  void theFirmwareExportGoesToTheChosenFolderWhichIsRemembered() {
    // The page's number and title come back in the exported header: page 1, "Main menu", becomes
    // TARNIC_PAGE_MAIN_MENU with the value 1.
    window_->workspace().pages().store(1, "Main menu", "CLS(0);");
    const auto folder = *dir_ / "firmware";
    QStringList offered;
    // Stands in for the folder dialog. It receives the folder to start from, and both captured
    // variables must live until the last click on the button.
    window_->firmwareExport()->setFolderChooser([&](const QString& from) {
      offered << from;
      return QString::fromStdString(folder.string());
    });
    auto* button = window_->findChild<QPushButton*>("ExportC");
    QVERIFY(button && !button->isHidden());
    button->click();
    QCOMPARE(presenter_.messages,
             QStringList{u("已把 tarnic.h 与 tarnic.c 写到 %1").arg(QString::fromStdString(folder.string()))});
    QVERIFY(readExistingFile(folder / "tarnic.h").find("#define TARNIC_PAGE_MAIN_MENU 1") != std::string::npos);
    button->click();
    QCOMPARE(offered.size(), 2);
    // Only the second offer is checked: it must be the folder chosen the first time.
    QCOMPARE(offered[1], QString::fromStdString(folder.string()));

    // A string table that cannot be read is said with its file and line; nothing is written.
    test::writeFile(*dir_ / "src/strings.txt", {'x', '\n'});
    // The header from the earlier exports is removed first. Otherwise its presence after the
    // failed export would say nothing about whether that export wrote it.
    std::filesystem::remove(folder / "tarnic.h");
    presenter_.messages.clear();
    button->click();
    QCOMPARE(presenter_.messages.size(), 1);
    QVERIFY2(presenter_.messages[0].startsWith("src/strings.txt:1: "), qPrintable(presenter_.messages[0]));
    QVERIFY(!std::filesystem::exists(folder / "tarnic.h"));
  }

  void aSecondStartFindsWhatTheFirstShutDownWrote() {
    // One changed byte is enough to tell a saved image from a new one, as the second window must
    // read it back.
    window_->workspace().flash().set(ByteOffset{7}, 0x01);
    window_->close();
    window_.reset();
    QVERIFY(presenter_.messages.isEmpty());
    // The file has the full 8 MiB although a single byte was set.
    QCOMPARE(std::filesystem::file_size(*dir_ / "work/sdata.tmp"), uint64_t{8 * 1024 * 1024});
    QVERIFY(std::filesystem::is_directory(*dir_ / "src"));
    openWindow();
    QCOMPARE(window_->workspace().flash().at(ByteOffset{7}), uint8_t{0x01});
  }

  void anOverLongWorkImageIsReportedAndLeftAsItIs() {
    // The window is shut down before the image is planted, because its shutdown writes the work
    // image and would replace the planted file.
    window_.reset();
    const auto image = *dir_ / "work/sdata.tmp";
    // One byte over 8 MiB, the smallest length that is too long.
    test::writeFile(image, std::vector<uint8_t>(8 * 1024 * 1024 + 1, 0x33));
    presenter_.messages.clear();
    window_ = std::make_unique<TForm3>(dir_->path(), presenter_, noPorts);
    QVERIFY(!window_->started());
    // The window that failed to start is destroyed before the checks, so they also cover its
    // shutdown: it must add no second message and must not touch the file.
    window_.reset();
    QCOMPARE(presenter_.messages, QStringList{u("文件长度非法！")});
    QCOMPARE(std::filesystem::file_size(image), uint64_t{8 * 1024 * 1024 + 1});
  }

  void aFailedSaveIsShownAndTheOtherStepsStillRun() {
    // With a plain file in place of the folder, the image cannot be written at shutdown. This
    // makes the save fail without depending on access rights.
    std::filesystem::remove_all(*dir_ / "work");
    test::writeFile(*dir_ / "work", {0});  // a file appears where the folder belongs
    window_.reset();
    // Two messages are expected, and the one about the work image comes second.
    QCOMPARE(presenter_.messages.size(), 2);
    QVERIFY(presenter_.messages[1].contains(u("无法写入工作映像")));
    QVERIFY(std::filesystem::is_directory(*dir_ / "src"));
  }
};

}  // namespace tarnic

// QTEST_MAIN supplies main and the application object that widgets need. The moc include after it
// is required because a class with Q_OBJECT is defined in this source file rather than in a
// header.
QTEST_MAIN(tarnic::MainWindowTest)
#include "main_window_test.moc"
