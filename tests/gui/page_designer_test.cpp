/*
 * Drives the page designer tab with mouse and key events and checks the command list, the
 * parameter table, the edit line and the pixels of the simulated screen against each other. A test
 * usually starts with enterWith(), which turns the console script into list entries. It then
 * picks, clicks or types, and reads the result back from the widgets. An edit in the line or the
 * table goes to the selected entry, after which the page is redrawn from the whole list. Typing
 * depends on keyboard focus, so init() shows and activates the window first.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabWidget>
#include <QtTest>
#include <cstring>

#include "support/window_test.h"
#include "window/page_designer_controller.h"
#include "window/widgets/button_group.h"
#include "window/widgets/category_buttons.h"
#include "window/widgets/lcd_screen.h"
#include "window/widgets/value_list_editor.h"

namespace tarnic {

using test::u;

class PageDesignerTest : public test::WindowTest {
  Q_OBJECT

  PageDesigner& designer() { return window_->pageDesigner().designer(); }
  ButtonGroup* cmdlist() { return find<ButtonGroup>("cmdlist"); }
  ValueListEditor* ve() { return find<ValueListEditor>("ve"); }
  QLineEdit* cmdedit() { return find<QLineEdit>("cmdedit"); }
  QPlainTextEdit* gscript() { return find<QPlainTextEdit>("gscript"); }

  // Read from the list widget and not from the designer, so a list that was not refreshed shows up
  // as a failure.
  QStringList entries() {
    QStringList out;
    for (int i = 0; i < cmdlist()->buttonCount(); ++i) out << cmdlist()->caption(i);
    return out;
  }
  // Blank lines are dropped, so the expected lists leave them out and line positions count filled
  // lines alone.
  QStringList memoLines(const char* memo) {
    return find<QPlainTextEdit>(memo)->toPlainText().split('\n', Qt::SkipEmptyParts);
  }
  QStringList rows() { return ve()->strings(); }
  // What the simulated screen shows, as the user sees it.
  QRgb shown(int x, int y) { return find<LcdScreen>("lcd")->grab().toImage().pixel(x, y); }
  // Expected colours come from the palette of the screen itself, which keeps the tests free of
  // fixed RGB values for colour numbers.
  QRgb colour(int n) { return designer().screen().paletteColour(n); }

  // Button21 replaces the whole list with the commands of the script and brings the designer tab
  // to the front.
  void enterWith(const char* script) {
    gscript()->setPlainText(u(script));
    click("Button21");
  }
  void pick(int category, int item) {
    auto* categories = find<CategoryButtons>("CategoryButtons2");
    categories->setCollapsed(category, false);  // as the user opens a folded category
    QTest::mouseClick(categories->button(category, item), Qt::LeftButton);
  }
  void clickEntry(int index) {
    const QPoint at = cmdlist()->visualItemRect(cmdlist()->item(index)).center();
    // Item views take mouse events on their viewport, and visualItemRect() gives positions in that
    // same system.
    QTest::mouseClick(cmdlist()->viewport(), Qt::LeftButton, {}, at);
  }
  // The user clicks into a value and types.
  void typeValue(int row, const QString& text) {
    // The table needs the focus because a change made while the focus is elsewhere is not taken as
    // an edit. Opening the cell then moves the focus to a line editor inside the table, which
    // receives the keys.
    ve()->setFocus();
    ve()->editItem(ve()->item(row, 1));
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(qobject_cast<QLineEdit*>(editor));
    qobject_cast<QLineEdit*>(editor)->selectAll();
    // Typing an empty string would send no key at all, so the selected text is removed with Delete
    // instead.
    if (text.isEmpty()) {
      QTest::keyClick(editor, Qt::Key_Delete);
    } else {
      QTest::keyClicks(editor, text);
    }
  }

 private slots:
  void init() {
    openOnFreshFolder();
    window_->resize(1004, 699);
    window_->show();
    // Without an active window QApplication::focusWidget() returns null, and typeValue() would
    // find no editor.
    QApplication::setActiveWindow(window_.get());
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }
  void cleanup() { closeAll(); }

  void enteringImportsTheConsoleScriptAndDrawsIt() {
    struct Case {
      const char* script;
      QStringList entries;
    } cases[] = {
        {"CLS(0);\nDS12(0,0,'a;b',1);", {"CLS(0)", "DS12(0,0,'a;b',1)"}},
        {"CLS(0)\nBOX(0,0,9,9,1)", {"CLS(0)BOX(0,0,9,9,1)"}},  // one command: the box is never read
        {" ;\n  ;  ;\n", {}},
    };
    for (const Case& c : cases) {
      window_->pageControl()->setCurrentIndex(0);
      enterWith(c.script);
      QCOMPARE(window_->pageControl()->currentIndex(), 1);
      QCOMPARE(entries(), c.entries);
      QCOMPARE(cmdedit()->text(), QString());
      QCOMPARE(cmdlist()->itemIndex(), -1);
    }
    QCOMPARE(shown(0, 0), qRgb(0, 0, 0));  // the screen of the second script: cleared, no box
    QCOMPARE(shown(9, 5), qRgb(0, 0, 0));
    QVERIFY(presenter_.messages.isEmpty());
  }

  void pickingAddsTheDefaultSelectsItAndDrawsAndEndingWritesTheScriptBack() {
    enterWith("");
    // This item is logged in Memo6 but adds no entry, so the next pick still gets index 0, as its
    // "use" line shows.
    pick(0, 7);  // "圆角方框:CBOX(暂不支持)"
    QCOMPARE(entries(), QStringList());
    pick(0, 1);  // "画点:PS"
    QCOMPARE(entries(), QStringList{"PS(0,0,1)"});
    QCOMPARE(cmdlist()->itemIndex(), 0);
    QCOMPARE(cmdedit()->text(), QString("PS(0,0,1)"));
    QCOMPARE(rows(), (QStringList{"x1=0", "y1=0", "c=1"}));
    QCOMPARE(shown(0, 0), colour(1));
    QCOMPARE(shown(1, 0), qRgb(0, 0, 0));
    pick(3, 1);  // "显示图标:ICON", whose default already ends in ";"
    QCOMPARE(memoLines("Memo6"), (QStringList{"Memo6", "320", "240", u("圆角方框:CBOX(暂不支持)"), u("画点:PS"),
                                              u("use：0"), u("显示图标:ICON"), u("use：1")}));

    window_->pageControl()->setCurrentIndex(2);  // the screen is still there after a tab switch
    window_->pageControl()->setCurrentIndex(1);
    QCOMPARE(shown(0, 0), colour(1));

    click("Button13");
    QCOMPARE(window_->pageControl()->currentIndex(), 0);
    // Writing back puts a semicolon behind each entry. The ICON default brings its own, hence the
    // two at its end.
    QCOMPARE(memoLines("gscript"), (QStringList{"PS(0,0,1);", "ICON(0,0,10,11,1,0);;"}));
  }

  void theParameterEditorShowsAndRebuildsTheSelectedLine() {
    enterWith("DS12(0,0,'要显示的字符串',1);\nSCC(1,65535);\nBOX(10,20,30,40,5);");
    clickEntry(0);
    // The script leaves lx out, yet the table has a row for it with the value 0.
    QCOMPARE(rows(), (QStringList{"x1=0", "y1=0", u("str=要显示的字符串"), "c=1", "lx=0"}));
    // Under the help, the characters of the page that the erased flash has no glyph for.
    QCOMPARE(memoLines("cmdms"),
             (QStringList{u("语法描述:"), u("显示12点阵汉字:DS12(x1,y1,str,c,lx);参数:"), u("x1:左上角x坐标"),
                          u("y1:左上角y坐标"), u("str:要显示的字符串"), u("c:颜色号"), u("lx:限制的右边框X位置,可省"),
                          u("缺字（将以16点阵代替或显示空白）："), u("12点阵：要显示的字符串")}));
    // The value goes from 1 to 2 and back, so the only difference left in the line is the lx that
    // the rebuild writes from its row.
    typeValue(3, "2");
    typeValue(3, "1");  // the row as it was: the optional lx is written out
    QCOMPARE(cmdlist()->caption(0), u("DS12(0,0,'要显示的字符串',1,0)"));
    QCOMPARE(cmdedit()->text(), u("DS12(0,0,'要显示的字符串',1,0)"));

    clickEntry(1);
    // The first two lines are the heading and the syntax, followed by one line per parameter, so
    // index 3 is the second parameter of SCC.
    QCOMPARE(memoLines("cmdms").at(3), QString("color:0~65535"));

    clickEntry(2);
    // Clearing a value has two outcomes: the emptied y1 is written as 0, while the emptied last
    // value leaves nothing behind its comma.
    typeValue(1, "");
    QCOMPARE(cmdlist()->caption(2), QString("BOX(10,0,30,40,5)"));
    typeValue(4, "");
    QCOMPARE(cmdlist()->caption(2), QString("BOX(10,0,30,40,)"));
    QCOMPARE(cmdedit()->text(), QString("BOX(10,0,30,40,)"));
    QCOMPARE(entries().size(), 3);

    // Straight from the table into the line: the typing counts.
    QTest::mouseClick(cmdedit(), Qt::LeftButton);
    cmdedit()->selectAll();
    QTest::keyClicks(cmdedit(), "CLS(2)");
    QCOMPARE(cmdlist()->caption(2), QString("CLS(2)"));
  }

  void typingALineRedrawsThePageAndRefillsTheParameters() {
    enterWith("CLS(0);\nPS(5,5,2);");
    clickEntry(0);
    QTest::mouseClick(cmdedit(), Qt::LeftButton);
    cmdedit()->selectAll();
    QTest::keyClicks(cmdedit(), "CLS(1)");
    QCOMPARE(entries(), (QStringList{"CLS(1)", "PS(5,5,2)"}));
    QCOMPARE(rows(), QStringList{"c=1"});
    // The list is drawn from the top: CLS(1) fills the screen first, and the untouched second
    // entry then sets its dot at (5,5) over it.
    QCOMPARE(shown(0, 0), colour(1));
    QCOMPARE(shown(5, 5), colour(2));

    // A change that no user made in the editor is not an edit, and "刷新" (clicked by code)
    // puts the selected entry's line back.
    clickEntry(1);
    cmdedit()->setText("CLS(3)");
    find<QPushButton>("Button20")->click();
    QCOMPARE(cmdedit()->text(), QString("PS(5,5,2)"));
    ve()->item(0, 1)->setText("9");  // as the table reports a change, but the focus is elsewhere
    QCOMPARE(entries(), (QStringList{"CLS(1)", "PS(5,5,2)"}));
  }

  void aCommandThatCannotBeDrawnStopsTheListWithAMessage() {
    enterWith("PS(0,0,1);\nICON(0,0,1,0,1,0);\nPS(1,1,1);");
    // The whole script is imported in spite of the message. Drawing ends at the second entry, so
    // the dot of the first is there and the third is never reached.
    QCOMPARE(presenter_.messages.size(), 1);
    QCOMPARE(entries().size(), 3);
    QCOMPARE(shown(0, 0), colour(1));
    QCOMPARE(shown(1, 1), qRgb(0, 0, 0));  // after the icon: not drawn

    clickEntry(2);
    QTest::mouseClick(cmdedit(), Qt::LeftButton);
    cmdedit()->selectAll();
    QTest::keyClicks(cmdedit(), "CLS(1)");  // each keystroke draws the list, which stops at the icon
    QCOMPARE(entries().at(2), QString("CLS(1)"));
    QCOMPARE(rows(), QStringList{"c=1"});  // the editor follows all the same
    QCOMPARE(shown(1, 1), qRgb(0, 0, 0));
  }

  void anEditWithNoEntrySelectedChangesNothing() {
    QTest::mouseClick(cmdedit(), Qt::LeftButton);
    QTest::keyClicks(cmdedit(), "CLS(1)");  // nothing to edit yet
    QCOMPARE(entries(), QStringList());
    QCOMPARE(shown(0, 0), qRgb(0, 0, 0));

    enterWith("PS(1,1,1);");
    // This adds a second entry and selects it at index 1. The script entered next also has two
    // entries, so a selection that survived would point at PS(2,2,2), and the typing below would
    // overwrite it.
    pick(0, 0);                           // "清屏:CLS", selected
    enterWith("PS(1,1,1);\nPS(2,2,2);");  // the selection does not carry over to the new list
    QTest::mouseClick(cmdedit(), Qt::LeftButton);
    QTest::keyClicks(cmdedit(), "CLS(1)");
    QCOMPARE(entries(), (QStringList{"PS(1,1,1)", "PS(2,2,2)"}));
  }

  void anEntryDraggedElsewhereStaysTheOneBeingEdited() {
    enterWith("PS(1,1,1);\nPS(2,2,2);\nPS(3,3,3);");
    clickEntry(0);
    const QPoint from = cmdlist()->visualItemRect(cmdlist()->item(0)).center();
    const QPoint to = cmdlist()->visualItemRect(cmdlist()->item(2)).center();
    QTest::mousePress(cmdlist()->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(cmdlist()->viewport(), to);
    QTest::mouseRelease(cmdlist()->viewport(), Qt::LeftButton, {}, to);
    QCOMPARE(entries(), (QStringList{"PS(2,2,2)", "PS(3,3,3)", "PS(1,1,1)"}));
    // The widget and the designer each hold an index, and both have to move from 0 to 2 with the
    // entry. Otherwise the value typed next would land in PS(2,2,2), which now has index 0, or in
    // another neighbour.
    QCOMPARE(cmdlist()->itemIndex(), 2);
    QCOMPARE(designer().selectedEntry(), 2);
    typeValue(2, "7");
    QCOMPARE(entries(), (QStringList{"PS(2,2,2)", "PS(3,3,3)", "PS(1,1,7)"}));
  }

  void theScreenTakesTheChosenSizeAndStaysCentred() {
    auto* lcd = find<LcdScreen>("lcd");
    auto* panel12 = find<QWidget>("Panel12");
    QCOMPARE(lcd->size(), QSize(320, 240));
    QCOMPARE(lcd->x(), (panel12->width() - 320) / 2);
    window_->pageControl()->setCurrentIndex(1);
    panel12->resize(589, 400);
    find<QComboBox>("fbl")->setCurrentIndex(5);  // "854X480"
    // A screen larger than its panel gets a negative position: (589 - 854) / 2 is -132 after
    // dropping the half, and (400 - 480) / 2 is -40. In the larger panel it is (900 - 854) / 2 =
    // 23 and (500 - 480) / 2 = 10.
    QCOMPARE(lcd->geometry(), QRect(-132, -40, 854, 480));
    QCOMPARE(designer().screen().width(), 854);
    panel12->resize(900, 500);
    QCOMPARE(lcd->pos(), QPoint(23, 10));
    QCOMPARE(memoLines("Memo6").mid(3), (QStringList{"854", "480"}));

    // A typed size is no item until Enter makes it one; until then the default stands.
    auto* fbl = find<QComboBox>("fbl");
    fbl->lineEdit()->selectAll();
    QTest::keyClicks(fbl->lineEdit(), "480X27");
    // The unfinished text brings back 320X240 and not the 854X480 that was chosen before it.
    QCOMPARE(lcd->size(), QSize(320, 240));
    QTest::keyClicks(fbl->lineEdit(), "2");
    QTest::keyClick(fbl->lineEdit(), Qt::Key_Return);
    QCOMPARE(lcd->size(), QSize(480, 272));
  }

  void theScreenIsSavedAsTheSamePngThatTheCliRenders() {
    const char* script = "CLS(4);\nBOXF(10,10,50,30,1);\nCIR(100,100,20,2);\nDS16(0,40,'Tarnic',3);";
    const std::filesystem::path scriptFile = dir_->path() / "page.txt";
    test::writeFile(scriptFile, std::vector<uint8_t>(script, script + std::strlen(script)));
    enterWith(script);
    const QString saved = QString::fromStdString((dir_->path() / "screen.png").string());
    // The function takes the place of a file dialog, so triggering the action needs no user. It
    // holds its own copy of the path because the window keeps it after this statement.
    window_->pageDesigner().setScreenFileChooser([saved] { return saved; });
    find<LcdScreen>("lcd")->saveAction()->trigger();
    QVERIFY(presenter_.messages.isEmpty());

    const QString rendered = QString::fromStdString((dir_->path() / "cli.png").string());
    QProcess cli;
    cli.start(TARNIC_CLI, {"--workspace", QString::fromStdString(dir_->path().string()), "render", "--script",
                           QString::fromStdString(scriptFile.string()), "-o", rendered});
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 0);
    const QImage fromWindow(saved);
    QCOMPARE(fromWindow.size(), QSize(320, 240));
    QCOMPARE(fromWindow, QImage(rendered));
    // Images of different formats never compare equal in Qt, so both are brought to RGB32 before
    // the saved file is held against the widget.
    QCOMPARE(fromWindow.convertToFormat(QImage::Format_RGB32),
             find<LcdScreen>("lcd")->grab().toImage().convertToFormat(QImage::Format_RGB32));

    // The folder in this path does not exist, so saving fails, and the one message has to name the
    // path.
    window_->pageDesigner().setScreenFileChooser(
        [this] { return QString::fromStdString((dir_->path() / "missing" / "screen.png").string()); });
    find<LcdScreen>("lcd")->saveAction()->trigger();
    QCOMPARE(presenter_.messages.size(), 1);
    QVERIFY(presenter_.messages[0].contains("missing"));
  }
};

}  // namespace tarnic

QTEST_MAIN(tarnic::PageDesignerTest)
#include "page_designer_test.moc"
