#include "window/window_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>
#include <string>
#include <vector>

#include "language/language.h"
#include "window/message_presenter.h"
#include "window/widget_text.h"

namespace tarnic {
namespace {

constexpr const char* kLanguageKey = "language";

bool restartAsked = false;

// As the user reads it in either language.
QString nameOf(Language language) {
  return language == Language::Chinese ? QString::fromUtf8("中文") : QStringLiteral("English");
}

bool keepsSettings() { return !QCoreApplication::organizationName().isEmpty(); }

}  // namespace

Language startLanguage(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (const auto chosen = takeLanguageOption(args)) return *chosen;
  if (keepsSettings()) {
    if (const auto kept = languageNamed(QSettings().value(kLanguageKey).toString().toStdString())) return *kept;
  }
  return systemLanguage();
}

void addLanguageSwitch(QTabWidget& tabs, MessagePresenter& presenter) {
  auto* button = new QToolButton(&tabs);
  button->setObjectName("Language");
  button->setText(nameOf(languageInUse()));
  button->setToolTip(qtr("window", "界面语言"));
  button->setPopupMode(QToolButton::InstantPopup);
  button->setAutoRaise(true);
  auto* menu = new QMenu(button);
  for (Language language : {Language::Chinese, Language::English}) {
    QAction* action = menu->addAction(nameOf(language));
    action->setObjectName(QString("Language_") + codeOf(language));
    action->setCheckable(true);
    action->setChecked(language == languageInUse());
    QObject::connect(action, &QAction::triggered, button, [&tabs, &presenter, language] {
      if (language == languageInUse()) return;
      if (keepsSettings()) QSettings().setValue(kLanguageKey, QString(codeOf(language)));
      // Asked in the language chosen, which the user reads.
      const QString question = language == Language::English
                                   ? QStringLiteral("Tarnic restarts in English. The workspace is saved first. Restart now?")
                                   : QString::fromUtf8("Tarnic 将以中文重新启动，先保存工作区。现在重新启动吗？");
      if (!presenter.ask(question)) return;
      restartAsked = true;
      tabs.window()->close();
    });
  }
  button->setMenu(menu);
  tabs.setCornerWidget(button, Qt::TopRightCorner);
}

void restartIfAsked(int argc, char** argv) {
  if (!restartAsked) return;
  std::vector<std::string> args(argv + 1, argv + argc);
  takeLanguageOption(args);  // the kept choice decides now
  QStringList arguments;
  for (const std::string& a : args) arguments << QString::fromLocal8Bit(a.c_str());
  QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments, QDir::currentPath());
}

}  // namespace tarnic
