/*
 * Drives the font editor of the real window through its buttons and fields, then checks what the
 * editor shows, what the workspace holds and what lands in the workspace folder. An edit passes
 * through three stages: the fields, the slot's row in fontSlots() and the src/FontN.str files, and
 * the tests pin down which action moves it from one to the next. Buttons count from 0 and slots
 * from 1, so openSlot(2) opens slot 3.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "support/recording_presenter.h"
#include "support/temp_dir.h"
#include "support/window_test.h"
#include "text/cp936.h"
#include "window/unit3.h"
#include "window/widgets/button_group.h"
#include "window/widgets/string_grid.h"

namespace tarnic {

using test::RecordingPresenter;
using test::u;

class FontEditorTest : public test::WindowTest {
  Q_OBJECT

  void openSlot(int index) { emit find<ButtonGroup>("ButtonGroup1")->buttonClicked(index); }
  // The bytes come back undecoded, so callers compare with CP936 byte strings. n is the slot
  // number, from 1.
  std::string slotFile(int n) {
    const auto bytes = test::readFile(*dir_ / ("src/Font" + std::to_string(n) + ".str"));
    return {bytes.begin(), bytes.end()};
  }

 private slots:
  // Qt Test calls init before and cleanup after each test function, so no test starts with
  // another's slots or files.
  void init() { openOnFreshFolder(); }
  void cleanup() { closeAll(); }

  void startsClosedWithTheFacesListedAndSongShown() {
    auto* faces = find<QComboBox>("zt");
    QVERIFY(faces->count() > 3);
    QVERIFY(faces->findText("DejaVu Sans") >= 0);
    QCOMPARE(faces->currentText(), u("宋体"));
    QCOMPARE(find<QLabel>("showfont")->text(), u("字体演示"));
    QCOMPARE(find<StringGrid>("sg2")->cell(5, 8), u("64"));  // slot 8's 字宽
    QCOMPARE(find<StringGrid>("sg2")->cell(3, 0), u("内容字"));
    click("Button4");  // "设置" with no slot open: nothing changes, no file is written
    QVERIFY(!std::filesystem::exists(*dir_ / "src/Font1.str"));
  }

  void openingAndStoringSlots() {
    openSlot(0);
    QCOMPARE(window_->workspace().fontJob().currentSlot, 1);
    QCOMPARE(find<ButtonGroup>("ButtonGroup1")->itemIndex(), 0);
    QCOMPARE(find<StringGrid>("sg2")->cell(9, 1), u("编辑中"));
    QVERIFY(find("zt")->isEnabled() && find("Memo3")->isEnabled() && find("Button4")->isEnabled());
    // The slot fixes its size and type, so those choosers are disabled while the face, the
    // characters and the store button are enabled.
    QVERIFY(!find("cb1")->isEnabled() && !find("rb1")->isEnabled());
    QVERIFY(find<QRadioButton>("rb1")->isChecked());

    find<QPlainTextEdit>("Memo3")->setPlainText(u("薄厚\n大小\n上下"));
    find<QLineEdit>("xp")->setText("2");
    openSlot(2);  // opening slot 3 stores slot 1 first, with all eight files
    // The six characters were typed on three lines but are stored as one: twelve CP936 bytes and
    // then the line end.
    QVERIFY(slotFile(1).find("\xB1\xA1\xBA\xF1\xB4\xF3\xD0\xA1\xC9\xCF\xCF\xC2\r\n") != std::string::npos);
    QVERIFY(slotFile(1).find("\r\n2\r\n0\r\n\r\n") != std::string::npos);  // X 2, Y 0, state empty
    QVERIFY(std::filesystem::exists(*dir_ / "src/Font8.str"));
    QCOMPARE(find<QLineEdit>("zh")->text(), u("32"));
    QCOMPARE(find<QLineEdit>("xp")->text(), u("0"));

    openSlot(5);  // a proportional 48-dot slot stores 宽 = 24
    QVERIFY(find<QRadioButton>("rb2")->isChecked());
    click("Button4");
    QCOMPARE(window_->workspace().fontSlots().row(6)[kNominalWidth], std::string("24"));
    QVERIFY(!find("zt")->isEnabled());
    QCOMPARE(find<ButtonGroup>("ButtonGroup1")->itemIndex(), -1);

    openSlot(0);
    click("Button3");  // "取消": the row keeps what was stored, the editor what it shows
    QCOMPARE(find<StringGrid>("sg2")->cell(9, 1), QString());
    QVERIFY(!window_->workspace().fontJob().slotEditing);
  }

  void collectingPageCharactersFillsTheOpenSlotOfItsSizeAndType() {
    // Slot 1 gets 欢 and 好: 迎 is already in it, A and B are single-byte, and 大 is drawn at 32 dots.
    // A occurs in two commands but is collected once for slot 2.
    window_->workspace().pages().store(2, "", utf8ToCp936("DS24(0,0,'欢迎AB',1);DS24(0,30,'好A',1);DS32(0,0,'大',1)"));
    QVERIFY(!find("CollectPageChars")->isEnabled());  // with the editor only
    openSlot(0);
    find<QPlainTextEdit>("Memo3")->setPlainText(u("迎"));
    click("CollectPageChars");
    QCOMPARE(find<QPlainTextEdit>("Memo3")->toPlainText(), u("迎欢好"));  // 24 dots, double-byte, first use first
    QVERIFY(status().contains(u("2个字符")));
    QVERIFY(!std::filesystem::exists(*dir_ / "src/Font1.str"));  // stored with "设置", as ever
    click("CollectPageChars");
    QCOMPARE(find<QPlainTextEdit>("Memo3")->toPlainText(), u("迎欢好"));
    click("Button4");
    QCOMPARE(window_->workspace().fontSlots().row(1)[kCharacters], utf8ToCp936("迎欢好"));

    openSlot(1);  // the proportional 24-dot slot takes the single-byte ones
    click("CollectPageChars");
    QCOMPARE(find<QPlainTextEdit>("Memo3")->toPlainText(), u("AB"));
  }

  void fullFontButtonsFollowTheSizeAndTheMemorySettings() {
    find<QCheckBox>("mHZ24")->setChecked(true);
    find<QCheckBox>("gbk24")->setChecked(true);
    openSlot(0);  // 24 dots
    QVERIFY(find("bgb24")->isEnabled() && find("bgbk24")->isEnabled());
    QVERIFY(!find("bgb32")->isEnabled() && !find("bgb12")->isEnabled());
    click("Button12");  // "开始设置12点阵数据"
    QCOMPARE(find<QComboBox>("cb1")->currentText(), u("12"));
    QVERIFY(find("bgb12")->isEnabled() && !find("bgb24")->isEnabled());
    QVERIFY(window_->workspace().fontJob().slotEditing);  // the open slot stays open
    click("Button23");
    // At 16 dots one full font is offered and the other is not, so the size alone does not enable
    // a button.
    QVERIFY(find("bgb16")->isEnabled() && !find("bgbk16")->isEnabled());
  }

  void testPositionAndNudges() {
    click("Button2");
    const FontJobState& job = window_->workspace().fontJob();
    QCOMPARE(job.glyphWidth, 24);
    QCOMPARE(job.glyphHeight, 24);
    QVERIFY(find<QPlainTextEdit>("Memo2")->toPlainText().contains(":24"));
    QVERIFY(!find<QLabel>("Image2")->pixmap().isNull());
    QCOMPARE(window_->workspace().flash().at(ByteOffset{0}), 0xFF);  // nothing stored outside a job

    click("Button5");  // "上" on 0 gives −1
    QCOMPARE(find<QLineEdit>("yp")->text(), u("-1"));
    click("Button9");
    QCOMPARE(find<QLineEdit>("xp")->text(), u("1"));

    // An offset that is not a number stops the nudge: one message, and Y keeps its value.
    find<QLineEdit>("xp")->setText("x");
    click("Button6");
    QCOMPARE(presenter_.messages.size(), 1);
    QCOMPARE(find<QLineEdit>("yp")->text(), u("-1"));  // unchanged

    find<QLineEdit>("xp")->setText("0");
    // Exactly 200 lines go in, so the render's own line is the one over the limit. That line is
    // not kept either, as the memo ends up empty.
    QStringList lines;
    for (int i = 0; i < 200; ++i) lines << "12:24";
    find<QPlainTextEdit>("Memo2")->setPlainText(lines.join('\n'));
    window_->fontEditor().renderGlyph();  // the 201st line empties it
    QCOMPARE(find<QPlainTextEdit>("Memo2")->toPlainText(), QString());
  }

  void slotsComeBackAtTheNextStart() {
    openSlot(3);
    find<QLineEdit>("zh")->setText("30");
    click("Button4");
    // The first window must be gone before a second opens the same folder, so that the 30 has to
    // come back through what was saved.
    window_.reset();
    openWindow();
    QCOMPARE(find<StringGrid>("sg2")->cell(6, 4), u("30"));
    QCOMPARE(window_->workspace().fontJob().currentSlot, 0);
  }
};

}  // namespace tarnic

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(tarnic::FontEditorTest)
#include "font_editor_test.moc"
