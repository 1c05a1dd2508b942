/*
 * Checks how the program settles on a workspace folder at start, and how the window's menu leads
 * to another one. The command line is reduced to a WorkspaceArgument; chooseWorkspaceFolder weighs
 * it against the current folder and the last workspace, and turns to a StartQuestion only when
 * these do not settle the matter. A scripted question stands in for the dialog in those tests,
 * while another test clicks the real message box. The menu is tried with a recording presenter,
 * which answers in the user's place.
 */
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "support/recording_presenter.h"
#include "support/temp_dir.h"
#include "text/errors.h"
#include "window/workspace_choice.h"
#include "window/workspace_menu.h"

namespace tarnic {
namespace {

using test::TempDir;

// Answers as told and notes what the folder held when it was asked.
class ScriptedQuestion : public StartQuestion {
 public:
  // The watched folder must exist when ask is called, because is_empty throws for a missing path.
  explicit ScriptedQuestion(std::filesystem::path watched) : watched_(std::move(watched)) {}
  Answer ask(const QString& here, const QString& last) override {
    asked << here;
    lastOffered = last;
    emptyWhenAsked = std::filesystem::is_empty(watched_);
    // With no answers left it quits. This ends the chooser's loop, which would otherwise ask again
    // after each cancelled folder dialog.
    return answers.isEmpty() ? Answer::Quit : answers.takeFirst();
  }
  // An empty string is what a cancelled folder dialog gives, so an empty list plays the cancel.
  QString chooseFolder(const QString&) override { return folders.isEmpty() ? QString() : folders.takeFirst(); }

  QList<Answer> answers;
  QStringList folders;
  QStringList asked;
  QString lastOffered;
  bool emptyWhenAsked = false;

 private:
  std::filesystem::path watched_;
};

QString text(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// Takes its own copy, because takeWorkspaceArgument removes what it uses from the vector it is
// given.
WorkspaceArgument argumentOf(std::vector<std::string> args) { return takeWorkspaceArgument(args); }

}  // namespace

class WorkspaceChoiceTest : public QObject {
  Q_OBJECT

 private slots:
  void theCommandLineNamesTheWorkspace() {
    std::vector<std::string> args{"--lang", "en", "--workspace", "/a", "--screenshot", "shots"};
    // Only the option and its value are taken out; the rest stay in their order for whoever reads
    // the arguments next.
    const WorkspaceArgument named = takeWorkspaceArgument(args);
    QCOMPARE(text(*named.folder), QString("/a"));
    QCOMPARE(args, (std::vector<std::string>{"--lang", "en", "--screenshot", "shots"}));
    QCOMPARE(text(*argumentOf({"--workspace=/b"}).folder), QString("/b"));
    QCOMPARE(text(*argumentOf({"/c"}).folder), QString("/c"));
    QVERIFY(argumentOf({"--last-workspace"}).last);
    // The value of another option is not mistaken for a folder: "zh" belongs to --lang, while a
    // bare "/c" counts.
    QVERIFY(!argumentOf({"--lang", "zh"}).folder);
    QVERIFY_THROWS_EXCEPTION(InputError, argumentOf({"--workspace"}));
    QVERIFY_THROWS_EXCEPTION(InputError, argumentOf({"/a", "/b"}));
  }

  // Where a workspace is, or one is named, nobody is asked.
  void aWorkspaceOpensWithoutAQuestion() {
    TempDir dir;
    ScriptedQuestion question(dir.path());
    // The src folder is what spares this folder the question; an empty one leads to it, as the
    // next test shows.
    std::filesystem::create_directory(dir / "src");
    QCOMPARE(chooseWorkspaceFolder({}, dir.path(), {}, question), std::optional(dir.path()));
    TempDir other;
    // A folder named on the command line wins over the current one and opens even though it is
    // empty.
    QCOMPARE(chooseWorkspaceFolder({other.path(), false}, dir.path(), {}, question), std::optional(other.path()));
    // Here the current folder is the empty one, so the result can only come from the last
    // workspace.
    QCOMPARE(chooseWorkspaceFolder({std::nullopt, true}, other.path(), text(dir.path()), question),
             std::optional(dir.path()));
    QVERIFY(question.asked.isEmpty());
    // A mistyped folder makes nothing.
    QVERIFY_THROWS_EXCEPTION(InputError, chooseWorkspaceFolder({dir / "missing", false}, dir.path(), {}, question));
    QVERIFY(!std::filesystem::exists(dir / "missing"));
  }

  void anEmptyFolderIsAskedAboutBeforeAnythingIsWritten() {
    TempDir here;
    TempDir last;
    TempDir chosen;
    using A = StartQuestion::Answer;
    struct Case {
      QList<A> answers;
      QStringList folders;
      // No value means that the user quit without a workspace.
      std::optional<std::filesystem::path> expected;
    };
    const std::vector<Case> cases{
        {{A::MakeHere}, {}, here.path()},
        {{A::OpenLast}, {}, last.path()},
        {{A::ChooseFolder}, {text(chosen.path())}, chosen.path()},
        // A folder dialog cancelled asks again.
        {{A::ChooseFolder, A::Quit}, {}, std::nullopt},
        {{A::Quit}, {}, std::nullopt},
    };
    // One set of folders serves every case. That works because choosing only returns a path: even
    // MakeHere leaves the folder empty, as the check at the end of the test confirms.
    for (const Case& c : cases) {
      ScriptedQuestion question(here.path());
      question.answers = c.answers;
      question.folders = c.folders;
      QCOMPARE(chooseWorkspaceFolder({}, here.path(), text(last.path()), question), c.expected);
      QVERIFY(question.emptyWhenAsked);
      QCOMPARE(question.asked.first(), text(here.path()));
      QCOMPARE(question.lastOffered, text(last.path()));
      // Each answer is used by one question, so ChooseFolder with no folder to give, followed by
      // Quit, makes two.
      QCOMPARE(question.asked.size(), c.answers.size());
    }
    // A last workspace that is gone is not offered, and --last-workspace asks then too.
    ScriptedQuestion question(here.path());
    QCOMPARE(chooseWorkspaceFolder({std::nullopt, true}, here.path(), text(here / "gone"), question), std::nullopt);
    QCOMPARE(question.lastOffered, QString());
    QVERIFY(std::filesystem::is_empty(here.path()));
  }

  // The dialog's buttons give their answers; the last workspace is offered only when there is one.
  void theDialogOffersWhatItSays() {
    // Must be called before ask, which blocks in the dialog's own event loop. The zero timer fires
    // inside that loop, when the box is already the active modal widget.
    auto clickLater = [](const QString& caption, QStringList* seen) {
      QTimer::singleShot(0, [caption, seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        // Saves a picture of the dialog when the variable names a file; the second dialog
        // overwrites the picture of the first.
        if (!qEnvironmentVariableIsEmpty("TARNIC_GRAB")) box->grab().save(qEnvironmentVariable("TARNIC_GRAB"));
        // The captions are collected in a pass of their own, before a click closes the box.
        for (QAbstractButton* b : box->buttons()) *seen << b->text();
        for (QAbstractButton* b : box->buttons()) {
          if (b->text() == caption) b->click();
        }
      });
    };
    DialogStartQuestion question;
    QStringList seen;
    clickLater(test::u("打开上次的工作区"), &seen);
    QCOMPARE(question.ask("/here", "/last"), StartQuestion::Answer::OpenLast);
    QCOMPARE(seen.size(), 4);
    seen.clear();
    clickLater(test::u("在这里新建工作区"), &seen);
    // An empty last folder removes one button, so three captions remain of the four.
    QCOMPARE(question.ask("/here", ""), StartQuestion::Answer::MakeHere);
    QVERIFY(!seen.contains(test::u("打开上次的工作区")));
    QCOMPARE(seen.size(), 3);
  }

  void theRecentListKeepsEachFolderOnceNewestFirst() {
    // A folder already in the list moves to the front and is not added twice. In the next check
    // the limit of 3 pushes "/c" off the end.
    QCOMPARE(withWorkspaceFirst({"/a", "/b", "/c"}, "/b", 8), (QStringList{"/b", "/a", "/c"}));
    QCOMPARE(withWorkspaceFirst({"/a", "/b", "/c"}, "/d", 3), (QStringList{"/d", "/a", "/b"}));
  }

  // The menu offers the other workspaces; choosing one asks, and "no" keeps the window open.
  void theMenuOffersTheOtherWorkspaces() {
    TempDir here;
    TempDir other;
    QTabWidget tabs;
    test::RecordingPresenter presenter;
    // The presenter refuses every question, so the actions below get no further than asking.
    presenter.answer = false;
    QString offeredFrom;
    // The list starts with the open folder itself, which the menu leaves out: entry 1 is the other
    // folder, entry 2 the one that is gone, and there is no entry 3.
    addWorkspaceMenu(tabs, here.path(), {text(here.path()), text(other.path()), "/gone/away"}, presenter,
                     [&] { return text(other.path()); });
    tabs.show();
    auto* button = tabs.findChild<QToolButton*>("WorkspaceMenu");
    QVERIFY(button);
    QCOMPARE(button->text(), QString::fromStdString(here.path().filename().string()));
    QVERIFY(button->toolTip().contains(text(here.path())));
    QVERIFY(!tabs.findChild<QAction*>("RecentWorkspace_3"));
    auto* recent = tabs.findChild<QAction*>("RecentWorkspace_1");
    QCOMPARE(recent->text(), text(other.path()));
    recent->trigger();
    QCOMPARE(presenter.questions.size(), 1);
    QVERIFY(presenter.questions[0].contains(text(other.path())));
    QVERIFY(tabs.isVisible());
    // The folder comes from the callback passed to addWorkspaceMenu, so no dialog opens, and the
    // second question follows as for a recent entry.
    tabs.findChild<QAction*>("OpenWorkspace")->trigger();
    QCOMPARE(presenter.questions.size(), 2);
    // A folder gone since it was used says so.
    tabs.findChild<QAction*>("RecentWorkspace_2")->trigger();
    QCOMPARE(presenter.messages.size(), 1);
    QVERIFY(presenter.messages[0].contains("/gone/away"));
  }
};

}  // namespace tarnic

QTEST_MAIN(tarnic::WorkspaceChoiceTest)
#include "workspace_choice_test.moc"
