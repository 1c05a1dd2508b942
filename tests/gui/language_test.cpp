#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "language/language.h"
#include "support/cjk.h"
#include "support/recording_presenter.h"
#include "support/temp_dir.h"
#include "text/errors.h"
#include "text/translation.h"
#include "window/unit3.h"
#include "window/v3_form.h"
#include "window/widgets/button_group.h"
#include "window/widgets/category_buttons.h"
#include "window/widgets/string_grid.h"
#include "window/window_language.h"

namespace tarnic {

using test::TempDir;

namespace {

// One text the user reads: where it is (the objectNames down to its control, an unnamed
// control by its class) and what it says.
struct Shown {
  QString where;
  QString text;
};

QString pathOf(const QWidget* w, const QWidget* top) {
  QStringList names;
  for (const QWidget* p = w; p && p != top; p = p->parentWidget()) {
    names.prepend(p->objectName().isEmpty() ? QString(p->metaObject()->className()) : p->objectName());
  }
  return names.join('/');
}

// Every text of `top` and the controls in it, in the order of the widget tree.
std::vector<Shown> textsOf(QWidget* top) {
  std::vector<Shown> out;
  auto add = [&](const QWidget* w, const char* what, const QString& text) {
    if (!text.isEmpty()) out.push_back({pathOf(w, top) + "." + what, text});
  };
  add(top, "windowTitle", top->windowTitle());
  QList<QWidget*> widgets{top};
  widgets += top->findChildren<QWidget*>();
  for (QWidget* w : widgets) {
    add(w, "toolTip", w->toolTip());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) add(w, "text", b->text());
    if (auto* l = qobject_cast<QLabel*>(w)) add(w, "text", l->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) add(w, "title", g->title());
    if (auto* e = qobject_cast<QLineEdit*>(w)) add(w, "text", e->text());
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) add(w, "text", m->toPlainText());
    if (auto* c = qobject_cast<QComboBox*>(w)) {
      for (int i = 0; i < c->count(); ++i) add(w, "item", c->itemText(i));
      add(w, "currentText", c->currentText());
    }
    if (auto* t = qobject_cast<QTabWidget*>(w)) {
      for (int i = 0; i < t->count(); ++i) add(w, "tab", t->tabText(i));
    }
    if (auto* g = qobject_cast<StringGrid*>(w)) {
      for (int r = 0; r < g->rowCount(); ++r) {
        for (int c = 0; c < g->columnCount(); ++c)
          add(w, qPrintable(QString("cell%1,%2").arg(c).arg(r)), g->cell(c, r));
      }
    } else if (auto* l = qobject_cast<QListWidget*>(w)) {
      for (int i = 0; i < l->count(); ++i) {
        add(w, "item", l->item(i)->text());
        add(w, "itemToolTip", l->item(i)->toolTip());
      }
    }
  }
  return out;
}

using test::hasCjk;

// The user's data and the names of installed faces, which stay as they are in any language:
// the face chooser, the slots' face column, the character the font test draws, and the name
// of the workspace folder.
bool isDataOrFaceName(const Shown& s) {
  return s.where.endsWith("/WorkspaceMenu.text") || s.where.contains("/zt.") || s.where.contains("/zt/") ||
         s.where.contains("/Edit2.") || s.where.contains("/sg2.cell4,");
}

std::vector<std::string> noPorts() { return {}; }

}  // namespace

class LanguageTest : public QObject {
  Q_OBJECT

  test::RecordingPresenter presenter_;

  template <typename Window>
  std::unique_ptr<Window> open(const TempDir& dir) {
    auto window = std::make_unique<Window>(dir.path(), presenter_, noPorts, nullptr);
    window->show();
    return window;
  }

  // The Chinese window's texts as they are in the golden file, which holds them as the
  // window has always shown them.
  // The workspace folder, which the title and the workspace button show, is WORKSPACE there.
  void compareWithGolden(MainWindowBase& window, const QString& golden) {
    const QString root = QString::fromStdString(window.workspace().root().string());
    QStringList lines;
    for (const Shown& s : textsOf(&window)) {
      // The faces installed differ between machines; the captions do not.
      if (!isDataOrFaceName(s)) {
        lines << s.where + "\t" + QString(s.text).replace('\n', "\\n").replace(root, "WORKSPACE");
      }
    }
    // Windows draws with its own faces: a caption that does not fit there shows its short form.
#ifdef _WIN32
    const QString path = QString(TARNIC_GOLDEN) + "/windows/" + golden;
#else
    const QString path = QString(TARNIC_GOLDEN) + "/" + golden;
#endif
    if (qEnvironmentVariableIsSet("TARNIC_WRITE_GOLDEN")) {
      QFile out(path);
      QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
      out.write((lines.join('\n') + '\n').toUtf8());
    }
    QFile in(path);
    QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(path));
    const QStringList expected = QString::fromUtf8(in.readAll()).split('\n', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < std::min(lines.size(), expected.size()); ++i) QCOMPARE(lines[i], expected[i]);
    QCOMPARE(lines.size(), expected.size());
  }

  // In English no text of the window is Chinese but the user's data and the face names.
  void expectNoChinese(QWidget& window) {
    for (const Shown& s : textsOf(&window)) {
      if (s.where.endsWith("/Language.text") || isDataOrFaceName(s)) continue;
      QVERIFY2(!hasCjk(s.text), qPrintable(s.where + ": " + s.text));
      // The title ends with the workspace's path: "/home/…", or "C:\…" on Windows.
      if (s.where.endsWith(".windowTitle")) {
        QVERIFY2(s.text.contains(QRegularExpression(" - (/|[A-Z]:\\\\)")), qPrintable(s.text));
      }
    }
  }

  // English captions are longer than Chinese ones: each still fits its control, and a
  // control sized to its text runs into none of its neighbours.
  void expectCaptionsFit(MainWindowBase& window) {
    QStringList misfits;
    // Every tab in turn: the controls of the others are out of sight.
    QTabWidget* tabs = window.pageControl();
    for (int tab = 0; tab < tabs->count(); ++tab) {
      tabs->setCurrentIndex(tab);
      captionsFitIn(window, misfits);
    }
    tabs->setCurrentIndex(0);
    // The open slot's button shows its mark beside the caption, which still shows whole.
    if (auto* slotList = window.findChild<ButtonGroup*>("ButtonGroup1")) {
      for (int i = 0; i < slotList->count(); ++i) {
        slotList->setItemIndex(i);
        // The item's margins and border, and the gaps around the mark and the text.
        const int needed =
            slotList->fontMetrics().horizontalAdvance(slotList->item(i)->text()) + slotList->iconSize().width() + 18;
        if (needed > slotList->visualItemRect(slotList->item(i)).width())
          misfits << "slot " + slotList->item(i)->text();
        QVERIFY(slotList->visualItemRect(slotList->item(i)).y() < 10);  // the eight in one row
      }
      slotList->setItemIndex(-1);
    }
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join('\n')));
  }

  void captionsFitIn(QWidget& window, QStringList& misfits) {
    for (auto* b : window.findChildren<QPushButton*>()) {
      if (!b->isVisibleTo(&window) || qobject_cast<CategoryButtons*>(b->parentWidget()->parentWidget())) continue;
      const int needed = b->fontMetrics().horizontalAdvance(b->text()) + 8;
      if (needed > b->width()) misfits << b->objectName() + ": " + b->text();
    }
    for (QWidget* w : window.findChildren<QWidget*>()) {
      const bool sizedToText =
          qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
      if (!sizedToText || !w->isVisibleTo(&window) || w->objectName().isEmpty()) continue;
      for (QObject* o : w->parent()->children()) {
        auto* other = qobject_cast<QWidget*>(o);
        if (!other || other == w || !other->isVisibleTo(&window) || other->objectName().isEmpty()) continue;
        // Group boxes and panels hold controls that the form lays over them.
        if (qobject_cast<QGroupBox*>(other) || QString(other->metaObject()->className()) == "QFrame") continue;
        if (w->geometry().intersects(other->geometry())) {
          misfits << w->objectName() + " '" +
                         (qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text()
                                                   : qobject_cast<QAbstractButton*>(w)->text()) +
                         "' runs into " + other->objectName();
        }
      }
    }
  }

 private slots:
  void initTestCase() { qunsetenv("TARNIC_PORTS"); }
  void cleanup() { useLanguage("zh"); }

  void theChineseWindowsAreAsTheyHaveAlwaysBeen() {
    useLanguage("zh");
    TempDir dir;
    {
      auto window = open<TForm3>(dir);
      compareWithGolden(*window, "captions_zh_tarnic.txt");
      expectCaptionsFit(*window);
    }
    {
      auto window = open<V3Form>(dir);
      compareWithGolden(*window, "captions_zh_tarnic-v3.txt");
      expectCaptionsFit(*window);
    }
  }

  void theEnglishWindowsHaveNoChineseAndTheirCaptionsFit() {
    useLanguage("en");
    TempDir dir;
    {
      auto window = open<TForm3>(dir);
      QCOMPARE(window->pageControl()->tabText(0), QString("Serial commands"));
      expectNoChinese(*window);
      expectCaptionsFit(*window);
      // A caption too long for its button shows its short form and the whole in the tip.
      auto* gbk = window->findChild<QPushButton*>("eup5");
      QCOMPARE(gbk->text(), QString("16-dot GBK full font"));
      QCOMPARE(gbk->toolTip(), QString("Upload 16-dot GBK full font"));
      // The designer takes the command from the end of its button's caption, in any language.
      const QRegularExpression command(":[A-Z][A-Za-z]*[0-9]*(\\(n/a\\))?$");
      auto* categories = window->findChild<CategoryButtons*>();
      QVERIFY(categories);
      int commands = 0;
      for (auto* b : categories->findChildren<QPushButton*>()) {
        QVERIFY2(command.match(b->text()).hasMatch(), qPrintable(b->text()));
        ++commands;
      }
      QVERIFY(commands > 20);
    }
    {
      auto window = open<V3Form>(dir);
      expectNoChinese(*window);
      expectCaptionsFit(*window);
    }
  }

  // Texts made by the core follow the language too: a log line of an upload, a message.
  void theCoreSpeaksTheLanguageInUse() {
    useLanguage("en");
    QCOMPARE(QString::fromStdString(translate("upload", "上传完成")), QString("Upload finished"));
    QCOMPARE(QString::fromStdString(
                 withArgs(translate("upload", "第%1页的命令有%2字节，超过了1023字节，无法上传"), {"7", "1030"})),
             QString("Page 7 has 1030 bytes of commands, more than 1023: cannot upload."));
    useLanguage("zh");
    QCOMPARE(QString::fromStdString(translate("upload", "上传完成")), QString::fromUtf8("上传完成"));
  }

  // Qt's own texts (the message boxes' buttons, the standard dialogs) follow the language too.
  void qtsOwnTextsFollowTheLanguage() {
    auto yes = [] {
      return QMessageBox(QMessageBox::Question, "", "", QMessageBox::Yes).button(QMessageBox::Yes)->text();
    };
    useLanguage("zh");
    QVERIFY2(hasCjk(yes()), qPrintable(yes()));
    useLanguage("en");
    QCOMPARE(yes(), QString("&Yes"));
  }

  // A language is a file: the program knows the ones built into it, and a locale without
  // one of its own gets English.
  void theLanguagesAreTheTranslationsBuiltIn() {
    const std::vector<std::string> codes = availableLanguages();
    QCOMPARE(codes.front(), std::string("zh"));
    QVERIFY(std::find(codes.begin(), codes.end(), "en") != codes.end());
    QCOMPARE(languageForLocale("zh"), std::string("zh"));
    QCOMPARE(languageForLocale("en"), std::string("en"));
    QCOMPARE(languageForLocale("de"), std::string("en"));
    QCOMPARE(languageForLocale(""), std::string("en"));
    QVERIFY_THROWS_EXCEPTION(Error, useLanguage("fr"));
    QCOMPARE(languageInUse(), std::string("zh"));
    QCOMPARE(textIn("en", "language", "中文"), QString("English"));
    QCOMPARE(textIn("zh", "language", "中文"), QString::fromUtf8("中文"));
  }

  // The menu in the corner keeps the choice for the next start, and restarts only when the
  // user agrees.
  void theLanguageMenuKeepsTheChoice() {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName("TarnicLanguageTest");
    QSettings().remove("language");
    TempDir dir;
    auto window = open<TForm3>(dir);
    auto* button = window->findChild<QToolButton*>("Language");
    QVERIFY(button);
    QCOMPARE(button->text(), QString::fromUtf8("中文"));
    presenter_.answer = false;
    window->findChild<QAction*>("Language_en")->trigger();
    QVERIFY(!QSettings().contains("language"));  // "no": nothing changes, now or at the next start
    QVERIFY(window->isVisible());
    presenter_.answer = true;
    window->findChild<QAction*>("Language_en")->trigger();
    QCOMPARE(QSettings().value("language").toString(), QString("en"));
    QVERIFY(!window->isVisible());  // "yes": the window closes, and the program starts again once it is saved
    QCOMPARE(presenter_.questions.size(), 2);
    QVERIFY2(presenter_.questions[1].contains("English") && !hasCjk(presenter_.questions[1]),
             qPrintable(presenter_.questions[1]));  // asked in the language chosen
    char name[] = "tarnic";
    char* argv[] = {name, nullptr};
    QCOMPARE(startLanguage(1, argv), std::string("en"));
    char lang[] = "--lang", zh[] = "zh";
    char* chosen[] = {name, lang, zh, nullptr};
    QCOMPARE(startLanguage(3, chosen), std::string("zh"));  // --lang holds over the kept choice
    QSettings().remove("language");
    QCoreApplication::setOrganizationName(QString());
  }
};

}  // namespace tarnic

QTEST_MAIN(tarnic::LanguageTest)
#include "language_test.moc"
