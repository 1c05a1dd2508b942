// The page designer driven by hand on the simulated screen: mouse and keys on `lcd`, the
// history, the menus' edits, the help, the zoom and the page following on the module.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest>

#include "language/language.h"
#include "support/jpeg_writer.h"
#include "support/window_test.h"
#include "text/cp936.h"
#include "text/errors.h"
#include "window/page_designer_controller.h"
#include "window/widgets/button_group.h"
#include "window/widgets/category_buttons.h"
#include "window/widgets/lcd_screen.h"
#include "window/widgets/string_grid.h"
#include "window/widgets/value_list_editor.h"

namespace tarnic {

using test::u;

class PageDesignerByHandTest : public test::WindowTest {
  Q_OBJECT

  std::unique_ptr<test::InProcessModule> module_;

  PageDesignerController& controller() { return window_->pageDesigner(); }
  PageDesigner& designer() { return controller().designer(); }
  LcdScreen* lcd() { return find<LcdScreen>("lcd"); }
  ButtonGroup* cmdlist() { return find<ButtonGroup>("cmdlist"); }
  QString gscriptAfterEnd() {
    click("Button13");
    const QString text = find<QPlainTextEdit>("gscript")->toPlainText();
    window_->pageControl()->setCurrentIndex(1);
    return text;
  }
  QStringList entries() {
    QStringList out;
    for (const std::string& e : designer().entries()) out << QString::fromStdString(cp936ToUtf8(e));
    return out;
  }
  QString selectedLine() {
    const int s = designer().selectedEntry();
    return s < 0 ? QString() : QString::fromStdString(cp936ToUtf8(designer().entries()[size_t(s)]));
  }

  void enterWith(const char* script) {
    find<QPlainTextEdit>("gscript")->setPlainText(u(script));
    click("Button21");
  }
  // The middle of module pixel (x, y) on the widget, at the zoom shown.
  QPoint at(int x, int y) { return lcd()->widgetPoint({x, y}); }
  void press(int x, int y, Qt::KeyboardModifiers m = {}) { QTest::mousePress(lcd(), Qt::LeftButton, m, at(x, y)); }
  void moveTo(int x, int y, Qt::KeyboardModifiers m = {}) {
    QMouseEvent move(QEvent::MouseMove, at(x, y), lcd()->mapToGlobal(at(x, y)), Qt::NoButton, Qt::LeftButton, m);
    QApplication::sendEvent(lcd(), &move);
  }
  void hover(int x, int y) {
    QMouseEvent move(QEvent::MouseMove, at(x, y), lcd()->mapToGlobal(at(x, y)), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(lcd(), &move);
  }
  void release(int x, int y, Qt::KeyboardModifiers m = {}) { QTest::mouseRelease(lcd(), Qt::LeftButton, m, at(x, y)); }
  void drag(QPoint from, QPoint to, Qt::KeyboardModifiers m = {}) {
    press(from.x(), from.y(), m);
    moveTo((from.x() + to.x()) / 2, (from.y() + to.y()) / 2, m);
    moveTo(to.x(), to.y(), m);
    release(to.x(), to.y(), m);
  }
  // A key on the screen, as after a click on it.
  void key(int k, Qt::KeyboardModifiers m = {}) {
    lcd()->setFocus();
    QTest::keyClick(lcd(), Qt::Key(k), m);
  }

 private slots:
  void init() {
    module_ = std::make_unique<test::InProcessModule>();
    linkModule_ = module_.get();
    openOnFreshFolder(test::InProcessModule::kPortName);
    window_->resize(1004, 699);
    window_->show();
    QApplication::setActiveWindow(window_.get());
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }
  void cleanup() {
    closeAll();
    linkModule_ = nullptr;
    module_.reset();
  }

  // A click selects the entry whose drawing stands at the pixel, as a click in the list
  // does; a click on nothing (or what a clear left) clears the selection.
  void aClickSelectsTheEntryThatDrewThePixel() {
    enterWith("CLS(0);BOXF(10,10,60,60,1);BOX(20,20,40,40,2);DS16(100,0,'AB',3);CIR(200,100,20,4);PIC(0,200,9);");
    struct Case {
      int zoom;
      QPoint pixel;
      int entry;
    };
    const Case cases[] = {
        {1, {15, 15}, 1},    {1, {20, 30}, 2},  {1, {30, 30}, 1}, {1, {100, 15}, 3}, {1, {220, 100}, 4},
        {1, {200, 100}, -1}, {1, {300, 5}, -1}, {2, {15, 15}, 1}, {3, {20, 30}, 2},  {4, {107, 15}, 3},
    };
    for (const Case& c : cases) {
      find<QComboBox>("zoom")->setCurrentIndex(c.zoom - 1);
      QCOMPARE(lcd()->size(), QSize(320 * c.zoom, 240 * c.zoom));
      press(c.pixel.x(), c.pixel.y());
      release(c.pixel.x(), c.pixel.y());
      QCOMPARE(designer().selectedEntry(), c.entry);
      QCOMPARE(cmdlist()->itemIndex(), c.entry);
      QCOMPARE(find<QLineEdit>("cmdedit")->text(), c.entry < 0 ? QString() : entries()[c.entry]);
      if (c.entry >= 0) {
        QVERIFY(lcd()->marks().selection);
        QCOMPARE(*lcd()->marks().selection, designer().entryBox(c.entry));
      } else {
        QVERIFY(!lcd()->marks().selection);
      }
    }
    // Tab and Shift+Tab walk the entries, round.
    key(Qt::Key_Escape);
    QCOMPARE(designer().selectedEntry(), -1);
    key(Qt::Key_Tab);
    QCOMPARE(designer().selectedEntry(), 0);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(designer().selectedEntry(), 5);
    key(Qt::Key_Tab);
    QCOMPARE(designer().selectedEntry(), 0);
    // The readout names the selection's box and the pixel under the mouse.
    press(15, 15);
    release(15, 15);
    hover(12, 13);
    const QString readout = find<QLabel>("lcdReadout")->text();
    QVERIFY2(readout.contains(u("x 10 y 10 宽 50 高 50")) && readout.contains("12, 13") && readout.contains("0xf800"),
             qPrintable(readout));
  }

  // Dragging an item, and the arrow keys, change exactly its position arguments, by the
  // module's pixels whatever the zoom.
  void dragsAndArrowKeysMoveAnItem() {
    struct Case {
      const char* line;
      QPoint grab;
      const char* dragged;  // by (+7, +4)
    };
    const Case cases[] = {
        {"DS16(100,50,'AB',3)", {101, 55}, "DS16(107,54,'AB',3,0)"},
        {"BS16(10,10,80,4,'ABCD',1)", {12, 12}, "BS16(17,14,87,4,'ABCD',1)"},
        {"PS16(1,100,50,'AB',3)", {101, 55}, "PS16(1,107,54,'AB',3,0)"},
        {"PS(100,100,1)", {100, 100}, "PS(107,104,1)"},
        {"PL(100,100,150,100,1)", {120, 100}, "PL(107,104,157,104,1)"},
        {"BOX(100,100,150,140,1)", {100, 120}, "BOX(107,104,157,144,1)"},
        {"BOXF(100,100,150,140,1)", {120, 120}, "BOXF(107,104,157,144,1)"},
        {"CIR(150,120,30,1)", {150, 150}, "CIR(157,124,30,1)"},
        {"CIRF(150,120,30,1)", {150, 120}, "CIRF(157,124,30,1)"},
    };
    for (int zoom : {1, 2}) {
      for (const Case& c : cases) {
        enterWith((std::string("CLS(0);") + c.line).c_str());
        find<QComboBox>("zoom")->setCurrentIndex(zoom - 1);
        // Alt held: no snapping.
        drag(c.grab, c.grab + QPoint(7, 4), Qt::AltModifier);
        QCOMPARE(selectedLine(), u(c.dragged));
        QCOMPARE(designer().entries()[0], std::string("CLS(0)"));
        QCOMPARE(cmdlist()->caption(1), u(c.dragged));
        const std::string moved = designer().entries()[1];
        key(Qt::Key_Right);
        key(Qt::Key_Up, Qt::ShiftModifier);
        Tcmd& cmd = designer().cmd();
        QCOMPARE(designer().entries()[1], *movedLine(cmd, moved, 1, -10));
      }
    }
  }

  // The handles change exactly the size arguments.
  void handlesResizeBoxesCirclesAndLines() {
    struct Case {
      const char* line;
      QPoint handle, to;
      const char* resized;
    };
    const Case cases[] = {
        {"BOX(100,100,150,140,1)", {150, 140}, {170, 150}, "BOX(100,100,170,150,1)"},
        {"BOXF(100,100,150,140,1)", {100, 120}, {90, 60}, "BOXF(90,100,150,140,1)"},
        {"BOXF(100,100,150,140,1)", {125, 100}, {0, 80}, "BOXF(100,80,150,140,1)"},
        {"CIR(150,120,30,1)", {180, 120}, {190, 120}, "CIR(150,120,40,1)"},
        {"CIRF(150,120,30,1)", {180, 120}, {150, 100}, "CIRF(150,120,20,1)"},
        {"PL(100,100,150,100,1)", {150, 100}, {160, 130}, "PL(100,100,160,130,1)"},
        {"PL(100,100,150,100,1)", {100, 100}, {90, 95}, "PL(90,95,150,100,1)"},
    };
    for (const Case& c : cases) {
      enterWith((std::string("CLS(0);") + c.line).c_str());
      find<QComboBox>("zoom")->setCurrentIndex(1);
      key(Qt::Key_Tab);
      key(Qt::Key_Tab);
      QCOMPARE(designer().selectedEntry(), 1);
      drag(c.handle, c.to, Qt::AltModifier);
      QCOMPARE(selectedLine(), u(c.resized));
    }
  }

  // Edges and centres snap onto the other items' and the screen's, with a guide line; Alt
  // turns it off.
  void aDraggedItemSnapsToItsNeighbours() {
    enterWith("CLS(0);BOX(10,10,30,30,1);BOX(60,10,80,30,2)");
    // Its left edge ends 3 pixels right of the first box's right edge (31): pulled onto it.
    press(60, 20);
    moveTo(40, 20);
    moveTo(34, 20);
    QCOMPARE(lcd()->marks().guideXs, std::vector<int>{31});
    release(34, 20);
    QCOMPARE(selectedLine(), u("BOX(31,10,51,30,2)"));
    QVERIFY(lcd()->marks().guideXs.empty());
    // Beyond reach at 2× (4 screen pixels are 2 module pixels) or with Alt: where it is put.
    enterWith("CLS(0);BOX(10,10,30,30,1);BOX(60,10,80,30,2)");
    drag({60, 20}, {34, 20}, Qt::AltModifier);
    QCOMPARE(selectedLine(), u("BOX(34,10,54,30,2)"));
    find<QComboBox>("zoom")->setCurrentIndex(1);
    drag({40, 30}, {47, 30});
    QCOMPARE(selectedLine(), u("BOX(41,10,61,30,2)"));
    // A drag whose release never comes (the screen lost the focus to a message) ends where
    // it was, as one step.
    int steps = controller().undo().stack().count();
    press(45, 30, Qt::AltModifier);
    moveTo(55, 30, Qt::AltModifier);
    find<QLineEdit>("cmdedit")->setFocus();
    QCOMPARE(controller().undo().stack().count(), steps + 1);
    QCOMPARE(selectedLine(), u("BOX(51,10,71,30,2)"));
    moveTo(65, 30, Qt::AltModifier);  // the button is no longer held for the screen
    QCOMPARE(selectedLine(), u("BOX(51,10,71,30,2)"));
    QTest::mouseRelease(lcd(), Qt::LeftButton, Qt::AltModifier, at(65, 30));
    key('Z', Qt::ControlModifier);
    QCOMPARE(selectedLine(), u("BOX(41,10,61,30,2)"));
    // A click that shakes by a pixel moves nothing.
    find<QComboBox>("zoom")->setCurrentIndex(0);
    steps = controller().undo().stack().count();
    drag({45, 30}, {46, 31});
    QCOMPARE(selectedLine(), u("BOX(41,10,61,30,2)"));
    QCOMPARE(controller().undo().stack().count(), steps);
  }

  // Every kind of edit is one step of the history; undoing them all returns the script
  // byte for byte at each step, and redoing them comes back.
  void everyEditUndoesToTheScriptItHad() {
    enterWith("CLS(0);BOXF(10,10,30,30,1);DS16(100,50,'AB',3)");
    QStringList scripts{gscriptAfterEnd()};
    auto step = [&](auto action) {
      action();
      scripts << gscriptAfterEnd();
      QVERIFY2(scripts.last() != scripts[scripts.size() - 2], qPrintable(QString::number(scripts.size())));
    };
    step([&] { QTest::mouseClick(find<CategoryButtons>("CategoryButtons2")->button(0, 1), Qt::LeftButton); });  // PS
    step([&] {
      QLineEdit* edit = find<QLineEdit>("cmdedit");
      edit->setFocus();
      QTest::keyClick(edit, Qt::Key_End);
      QTest::keyClicks(edit, "5");  // PS(0,0,1)5: typed into the line
    });
    step([&] { drag({20, 20}, {25, 25}, Qt::AltModifier); });  // the box moves
    step([&] { drag({35, 35}, {45, 40}, Qt::AltModifier); });  // and grows from its corner
    step([&] { key(Qt::Key_Down); });
    step([&] {
      QTest::mouseDClick(lcd(), Qt::LeftButton, {}, at(101, 55));
      QLineEdit* editor = controller().textInPlace();
      QVERIFY(editor);
      editor->selectAll();
      editor->insert(u("新的'字"));
      QTest::keyClick(editor, Qt::Key_Return);
    });
    step([&] { key('D', Qt::ControlModifier); });  // duplicate
    step([&] { find<QAction>("bringForward")->trigger(); });
    step([&] { find<QAction>("sendBackward")->trigger(); });
    step([&] {
      QApplication::clipboard()->setText("PL(0,0,50,50,2)");
      key('V', Qt::ControlModifier);
    });
    step([&] { key(Qt::Key_Delete); });
    step([&] {
      // A parameter typed into the table.
      key(Qt::Key_Tab);
      auto* ve = find<ValueListEditor>("ve");
      ve->setFocus();
      ve->editItem(ve->item(0, 1));
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      QVERIFY(editor);
      editor->selectAll();
      QTest::keyClicks(editor, "7");
    });
    QCOMPARE(controller().undo().stack().count(), scripts.size() - 1);
    QVERIFY2(scripts.last().contains(u("DS16(100,50,'新的\\'字',3,0);")), qPrintable(scripts.last()));
    lcd()->setFocus();
    for (qsizetype i = scripts.size() - 2; i >= 0; --i) {
      key('Z', Qt::ControlModifier);
      QCOMPARE(gscriptAfterEnd(), scripts[i]);
    }
    for (qsizetype i = 1; i < scripts.size(); ++i) {
      key(i % 2 ? 'Y' : 'Z', i % 2 ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
      QCOMPARE(gscriptAfterEnd(), scripts[i]);
    }
    // A new page starts a history of its own.
    click("Button21");
    QCOMPARE(controller().undo().stack().count(), 0);
  }

  // The context menus select what they were opened on and offer the edits of it.
  void theContextMenuActsOnTheEntryUnderIt() {
    enterWith("CLS(0);BOX(10,10,30,30,1);PS(100,100,2)");
    QContextMenuEvent onScreen(QContextMenuEvent::Mouse, at(100, 100), lcd()->mapToGlobal(at(100, 100)));
    QApplication::sendEvent(lcd(), &onScreen);
    QCOMPARE(designer().selectedEntry(), 2);
    auto* menu = window_->findChild<QMenu*>("designerMenu");
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(find<QAction>("deleteEntry")->isEnabled());
    QVERIFY(!find<QAction>("bringForward")->isEnabled());  // the last is drawn over all
    QVERIFY(menu->actions().contains(lcd()->saveAction()));
    menu->hide();
    find<QAction>("sendBackward")->trigger();
    QCOMPARE(entries(), (QStringList{"CLS(0)", "PS(100,100,2)", "BOX(10,10,30,30,1)"}));
    QCOMPARE(designer().selectedEntry(), 1);
    const QPoint onList = cmdlist()->visualItemRect(cmdlist()->item(2)).center();
    emit cmdlist()->customContextMenuRequested(onList);
    QCOMPARE(designer().selectedEntry(), 2);
    menu->hide();
    find<QAction>("copyEntry")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString("BOX(10,10,30,30,1)"));
    find<QAction>("deleteEntry")->trigger();
    QCOMPARE(entries(), (QStringList{"CLS(0)", "PS(100,100,2)"}));
    QCOMPARE(cmdlist()->buttonCount(), 2);
  }

  // The marks are over the screen, never in it: the saved PNG is the page alone.
  void theMarksAreNotInThePicture() {
    enterWith("CLS(4);BOX(10,10,50,30,1);PL(0,100,100,100,2)");
    const QImage page = lcd()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    const QImage marked = lcd()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(marked != page);
    const QString saved = QString::fromStdString((dir_->path() / "screen.png").string());
    controller().setScreenFileChooser([saved] { return saved; });
    lcd()->saveAction()->trigger();
    QCOMPARE(QImage(saved).convertToFormat(QImage::Format_RGB32), page);
    const std::vector<uint32_t>& pixels = designer().screen().screen();
    QCOMPARE(pixels[size_t(9 * 320 + 9)], designer().screen().paletteColour(4));  // under the frame
  }

  // A double click on a text opens an editor over it; a character the module cannot hold
  // is refused and named, and nothing typed is lost.
  void aTextIsEditedInPlace() {
    enterWith("CLS(0);DS16(100,50,'AB',3);BOX(0,0,9,9,1)");
    QTest::mouseDClick(lcd(), Qt::LeftButton, {}, at(101, 55));
    QLineEdit* editor = controller().textInPlace();
    QVERIFY(editor);
    QCOMPARE(editor->text(), QString("AB"));
    editor->setText(u("温度😀℃Ω"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(presenter_.messages.size(), 1);
    QVERIFY2(presenter_.messages[0].contains(u("😀")) && !presenter_.messages[0].contains(u("温")),
             qPrintable(presenter_.messages[0]));
    QCOMPARE(controller().textInPlace(), editor);
    QCOMPARE(selectedLine(), QString("DS16(100,50,'AB',3)"));
    editor->setText(u("温度℃"));
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(!controller().textInPlace());
    QCOMPARE(selectedLine(), u("DS16(100,50,'温度℃',3,0)"));
    // A text longer than a command holds (102 bytes) is refused too.
    QTest::mouseDClick(lcd(), Qt::LeftButton, {}, at(101, 55));
    controller().textInPlace()->setText(QString(103, 'x'));
    QTest::keyClick(controller().textInPlace(), Qt::Key_Return);
    QCOMPARE(presenter_.messages.size(), 2);
    QVERIFY2(presenter_.messages[1].contains("103"), qPrintable(presenter_.messages[1]));
    QTest::keyClick(controller().textInPlace(), Qt::Key_Escape);
    // Escape leaves it as it was; a box has no text to edit.
    QTest::mouseDClick(lcd(), Qt::LeftButton, {}, at(101, 55));
    QTest::keyClicks(controller().textInPlace(), "x");
    QTest::keyClick(controller().textInPlace(), Qt::Key_Escape);
    QVERIFY(!controller().textInPlace());
    QCOMPARE(selectedLine(), u("DS16(100,50,'温度℃',3,0)"));
    QTest::mouseDClick(lcd(), Qt::LeftButton, {}, at(1, 0));
    QCOMPARE(designer().selectedEntry(), 2);
    QVERIFY(!controller().textInPlace());
  }

  // The help shows the palette for a colour, the pictures of pic/ for a picture, and names
  // pictures the flash lacks; a click on one sets the parameter.
  void theHelpShowsColoursAndPictures() {
    std::filesystem::create_directories(dir_->path() / "pic");
    test::writeFlatJpeg(dir_->path() / "pic" / "3.jpg", 20, 10, {255, 0, 0});
    enterWith("SCC(5,31);CLS(0);DS16(0,0,'A',1);PIC(0,50,3);ICON(0,0,12,2,2,1)");
    auto* help = find<QListWidget>("parameterHelp");
    key(Qt::Key_Tab);  // SCC: a colour number
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);  // the text
    QVERIFY(help->isVisible());
    QCOMPARE(help->count(), 64);
    QCOMPARE(help->item(5)->toolTip(), QString("5: 0x001f (31)"));  // as SCC set it
    QTest::mouseClick(help->viewport(), Qt::LeftButton, {}, help->visualItemRect(help->item(5)).center());
    QTRY_COMPARE(selectedLine(), QString("DS16(0,0,'A',5,0)"));
    key(Qt::Key_Tab);  // PIC
    QCOMPARE(help->count(), 1);
    QCOMPARE(help->item(0)->text(), QString("3"));
    QVERIFY(!help->item(0)->icon().isNull());
    const QString syntax = find<QPlainTextEdit>("cmdms")->toPlainText();
    QVERIFY2(syntax.contains(u("缺图片（flash中没有，不显示）：3，12")), qPrintable(syntax));
    key(Qt::Key_Tab);  // ICON: a picture number too
    QCOMPARE(help->count(), 1);
    enterWith("CLS(0);SBC(1)");
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    QVERIFY(help->isVisible());
    key(Qt::Key_Escape);  // nothing selected
    QVERIFY(!help->isVisible());
  }

  // Zoom by the list and by Ctrl and the wheel; fit takes the panel.
  void theScreenZooms() {
    enterWith("CLS(0)");
    auto* zoom = find<QComboBox>("zoom");
    zoom->setCurrentIndex(2);
    QCOMPARE(lcd()->size(), QSize(960, 720));
    QWheelEvent in(at(5, 5), lcd()->mapToGlobal(at(5, 5)), {}, {0, 120}, Qt::NoButton, Qt::ControlModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(lcd(), &in);
    QCOMPARE(zoom->currentIndex(), 3);
    QApplication::sendEvent(lcd(), &in);
    QCOMPARE(zoom->currentIndex(), 3);  // 4× is the most
    zoom->setCurrentIndex(4);
    auto* panel = find<QWidget>("Panel12");
    QVERIFY(lcd()->width() <= panel->width() && lcd()->height() <= panel->height());
    QVERIFY(lcd()->width() > 320);
  }

  // Ticked with the port open, the page goes to the module after each change as "整体发送"
  // sends it, at most once in 200 ms and once when a drag ends.
  void theModuleFollowsTheDesign() {
    enterWith("CLS(0);BOXF(10,10,30,30,1)");
    click("Button1");  // open the port
    QVERIFY(module_->open());
    auto* tick = find<QCheckBox>("syncToModule");
    tick->setChecked(true);
    module_->settle();
    QCOMPARE(module_->lines, (std::vector<std::string>{"CLS(0);BOXF(10,10,30,30,1);"}));
    module_->lines.clear();
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    key(Qt::Key_Right);  // within 200 ms of the tick: sent when they end
    key(Qt::Key_Right);
    QTRY_COMPARE(module_->lines.back(), std::string("CLS(0);BOXF(12,10,32,30,1);"));
    QVERIFY(module_->lines.size() <= 2);
    // A drag of many steps sends as it goes, at most once in each 200 ms, and once at its
    // end: the page as it was left.
    QTest::qWait(LiveSync::kIntervalMs);
    module_->lines.clear();
    QElapsedTimer dragging;
    dragging.start();
    press(20, 20, Qt::AltModifier);
    for (int x = 21; x <= 47; ++x) moveTo(x, 20, Qt::AltModifier);
    release(47, 20, Qt::AltModifier);
    const qint64 took = dragging.elapsed();
    QTRY_COMPARE(module_->lines.back(), std::string("CLS(0);BOXF(39,10,59,30,1);"));
    QTest::qWait(LiveSync::kIntervalMs + 50);
    module_->settle();
    QVERIFY2(qint64(module_->lines.size()) <= 2 + took / LiveSync::kIntervalMs,
             qPrintable(QString("%1 sends in %2 ms").arg(module_->lines.size()).arg(took)));
    // Closed port: nothing goes, and nothing is said; opened again, the page as it stands goes.
    click("Button1");
    const size_t before = module_->lines.size();
    key(Qt::Key_Left);
    QTest::qWait(LiveSync::kIntervalMs + 50);
    QCOMPARE(module_->lines.size(), before);
    QVERIFY(presenter_.messages.isEmpty());
    QVERIFY(tick->isChecked());
    click("Button1");
    QTRY_COMPARE(module_->lines.size(), before + 1);
    QCOMPARE(module_->lines.back(), std::string("CLS(0);BOXF(38,10,58,30,1);"));
    // A send that fails unticks it and says why.
    controller().liveSync().setSender([](const std::string&) { throw Error("the port is gone"); }, [] { return true; });
    QTest::qWait(LiveSync::kIntervalMs + 50);
    key(Qt::Key_Left);
    QTRY_VERIFY(!tick->isChecked());
    QTRY_COMPARE(presenter_.messages.size(), 1);
    QVERIFY2(presenter_.messages[0].contains("the port is gone"), qPrintable(presenter_.messages[0]));
  }

  // The demo's pages at work in both languages: a drag that snaps, and the pictures in the
  // help. The pictures of it in the README come from here: TARNIC_SCREENSHOTS=DIR saves
  // them, TARNIC_SCREENSHOT_WORKSPACE names a workspace with its image built (else the
  // demo's sources in a fresh folder, drawn from an erased flash).
  void theDemoPagesAtWorkInBothLanguages() {
    const QString out = qEnvironmentVariable("TARNIC_SCREENSHOTS");
    QString workspace = qEnvironmentVariable("TARNIC_SCREENSHOT_WORKSPACE");
    if (workspace.isEmpty()) {
      const std::filesystem::path demo = TARNIC_DEMO;
      // Beside the folder of the window that is open, which writes its own pages when it closes.
      const std::filesystem::path copy = dir_->path() / "demo";
      std::filesystem::create_directories(copy);
      for (const char* folder : {"src", "pic"}) {
        std::filesystem::copy(demo / folder, copy / folder, std::filesystem::copy_options::recursive);
      }
      workspace = QString::fromStdString(copy.string());
    }
    for (const char* language : {"zh", "en"}) {
      useLanguage(language);
      window_.reset();
      window_ = std::make_unique<TForm3>(workspace.toStdString(), presenter_);
      window_->resize(1004, 699);
      window_->show();
      QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
      emit find<StringGrid>("sg1")->cellChosen(0, 1);
      click("Button21");
      find<QComboBox>("zoom")->setCurrentIndex(4);
      press(20, 60);  // the second line of text, dragged: its left edge snaps to the others'
      moveTo(19, 70);
      moveTo(19, 63);
      QCOMPARE(lcd()->marks().guideXs, std::vector<int>{14});
      if (!out.isEmpty()) window_->grab().save(out + "/designer-drag-" + language + ".png");
      release(19, 63);
      QCOMPARE(designer().entries()[3].substr(0, 11), std::string("DS16(14,59,"));
      emit find<StringGrid>("sg1")->cellChosen(0, 3);  // the page of pictures
      click("Button21");
      key(Qt::Key_Backtab, Qt::ShiftModifier);  // its last command, a picture
      QCOMPARE(find<QListWidget>("parameterHelp")->count(), 3);
      if (!out.isEmpty()) window_->grab().save(out + "/designer-help-" + language + ".png");
      window_.reset();
    }
    useLanguage("zh");
  }
};

}  // namespace tarnic

QTEST_MAIN(tarnic::PageDesignerByHandTest)
#include "page_designer_by_hand_test.moc"
