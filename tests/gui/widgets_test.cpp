/*
 * Drives the list-based window widgets with real mouse and key events as well as direct calls, and
 * checks what they show and which signals they send. Each slot builds its own widgets, so no state
 * carries over between them. Signal spies are attached before the action under test, and their
 * counts tell a user's change from one made in code. QTEST_MAIN creates the application object the
 * widgets need and runs the private slots.
 */
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include "window/widgets/button_group.h"
#include "window/widgets/image_list.h"
#include "window/widgets/string_grid.h"
#include "window/widgets/value_list_editor.h"

namespace tarnic {

class WidgetsTest : public QObject {
  Q_OBJECT

 private slots:
  void theSelectionMarkFollowsAButtonThatIsMoved() {
    ImageList images;
    // A missing image would give a pixmap of size 0 by 0, so this fails before the icon checks
    // below could mislead.
    QCOMPARE(images.icon(ImageList::kSelectionMark).pixmap(16, 16).size(), QSize(16, 16));
    ButtonGroup group(ButtonGroup::Flow::FullWidthColumn, 0, true, images);
    for (const char* caption : {"CLS();", "PS(1,1,2);", "PL(0,0,9,9,3);"}) group.addButton(caption);
    group.setItemIndex(1);
    QVERIFY(!group.item(1)->icon().isNull());
    QVERIFY(group.item(0)->icon().isNull());

    // Dragging the marked button onto the first one's place moves it there, mark and all.
    group.resize(200, 120);
    // The mouse targets come from the laid-out item rectangles, so the group is sized and shown
    // before they are read.
    group.show();
    QSignalSpy clicked(&group, &ButtonGroup::buttonClicked);
    QSignalSpy moved(&group, &ButtonGroup::buttonMoved);
    const QPoint from = group.visualItemRect(group.item(1)).center();
    const QPoint to = group.visualItemRect(group.item(0)).center();
    QTest::mousePress(group.viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(group.viewport(), to);
    QTest::mouseRelease(group.viewport(), Qt::LeftButton, {}, to);
    QCOMPARE(group.caption(0), QString("PS(1,1,2);"));
    QCOMPARE(group.caption(1), QString("CLS();"));
    QCOMPARE(group.itemIndex(), 0);
    QCOMPARE(clicked.count(), 0);  // a drag is not a click
    // The arguments are the old place, then the new one: from 1 to 0.
    QCOMPARE(moved.takeFirst(), (QVariantList{1, 0}));

    group.clear();  // however the buttons go, the mark goes with them
    QCOMPARE(group.itemIndex(), -1);
    for (const char* caption : {"CLS();", "PS(1,1,2);", "PL(0,0,9,9,3);"}) group.addButton(caption);

    group.setItemIndex(2);
    QVERIFY(group.item(0)->icon().isNull());
    // Removing the marked button leaves no mark at all; it does not pass to a neighbour.
    group.removeButton(2);
    QCOMPARE(group.itemIndex(), -1);
    group.setItemIndex(7);  // no such button: nothing is marked
    QCOMPARE(group.itemIndex(), -1);
  }

  void aClickNamesTheButton() {
    ImageList images;
    ButtonGroup group(ButtonGroup::Flow::Row, 118, false, images);
    group.addButton("a");
    group.addButton("b");
    QSignalSpy clicked(&group, &ButtonGroup::buttonClicked);
    QSignalSpy moved(&group, &ButtonGroup::buttonMoved);
    group.resize(300, 32);
    group.show();
    // An item view gets its mouse events through its viewport, and visualItemRect is in viewport
    // coordinates.
    QTest::mouseClick(group.viewport(), Qt::LeftButton, {}, group.visualItemRect(group.item(1)).center());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked[0][0].toInt(), 1);
  }

  void valueListEditorReportsOnlyTheUsersChanges() {
    ValueListEditor ve;
    QSignalSpy changed(&ve, &ValueListEditor::stringsChanged);
    // An entry without "=" becomes a key with an empty value, so "text" is read back as "text=".
    ve.setStrings({"X=10", "Y=20", "text"});
    ve.setValue(0, "11");
    QCOMPARE(changed.count(), 0);
    QCOMPARE(ve.strings(), QStringList({"X=11", "Y=20", "text="}));

    ve.item(1, 1)->setText("25");  // as an edit in the table does
    QCOMPARE(changed.count(), 1);
    QCOMPARE(ve.value(1), QString("25"));
    QVERIFY(!(ve.item(0, 0)->flags() & Qt::ItemIsEditable));  // keys stay as they are
  }

  void valueListEditorHoldsItsInPlaceEditorsAndTakesEachKeystroke() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* ve = new ValueListEditor;
    auto* other = new QLineEdit;
    layout->addWidget(ve);
    layout->addWidget(other);
    ve->setStrings({"X=10"});
    window.show();
    // focusWidget reports a widget only while one of the application's windows is active, so the
    // focus checks below depend on this.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(!ve->holds(other));

    ve->setFocus();
    ve->editItem(ve->item(0, 1));  // the in-place editor takes the focus
    QVERIFY(QApplication::focusWidget() != ve);
    QVERIFY(ve->holds(QApplication::focusWidget()));
    QSignalSpy changed(ve, &ValueListEditor::stringsChanged);
    // The first key replaces the old 10, so two keys give "42" and two signals.
    QTest::keyClicks(QApplication::focusWidget(), "42");
    QCOMPARE(changed.count(), 2);  // at each keystroke, not only when the editor closes
    QCOMPARE(ve->value(0), QString("42"));
  }

  void stringGridAddressesColumnThenRow() {
    StringGrid grid(12, 17);
    // setCell and cell take the column first, but item takes the row first: cell(3, 1) is item(1,
    // 3).
    grid.setCell(3, 1, "abc");
    QCOMPARE(grid.cell(3, 1), QString("abc"));
    QCOMPARE(grid.item(1, 3)->text(), QString("abc"));
    QCOMPARE(grid.cell(5, 5), QString());
    // Position 40 lies outside a 12 by 17 grid in either direction, and reads as empty just like
    // an unset cell.
    QCOMPARE(grid.cell(40, 40), QString());
  }
};

}  // namespace tarnic

QTEST_MAIN(tarnic::WidgetsTest)
#include "widgets_test.moc"
