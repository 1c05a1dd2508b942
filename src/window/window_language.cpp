/*
 * Picks the language at start-up and builds the menu that changes it. Both sides meet in one
 * settings key: the menu writes the code there before it asks for the restart, and the next start
 * reads it back unless the command line names a language.
 */
#include "window/window_language.h"

#include <QMenu>
#include <QSettings>
#include <QTabWidget>
#include <QToolButton>
#include <vector>

#include "language/language.h"
#include "window/corner_buttons.h"
#include "window/message_presenter.h"
#include "window/program_restart.h"
#include "window/remembered_settings.h"
#include "window/widget_text.h"

namespace tarnic {
namespace {

constexpr const char* kLanguageKey = "language";
constexpr const char* kRestartQuestion =
    TR_NOOP("window", "界面将换成%1：Tarnic 先保存工作区，再重新启动。现在重新启动吗？");

// Looks the name up in the language of `code`, not in the one in use, so each entry is readable to
// those who need it.
QString ownName(const std::string& code) { return textIn(code, "language", "中文"); }

}  // namespace

std::string startLanguage(int argc, char** argv) {
  // A copy without the program name, so taking the option out leaves argv whole.
  std::vector<std::string> args(argv + 1, argv + argc);
  if (auto chosen = takeLanguageOption(args)) return *chosen;
  if (keepsUserSettings()) {
    const std::string kept = QSettings().value(kLanguageKey).toString().toStdString();
    // A stored code that hasLanguage turns down falls through to the locale.
    if (hasLanguage(kept)) return kept;
  }
  return languageForLocale(localeLanguage());
}

void addLanguageSwitch(QTabWidget& tabs, MessagePresenter& presenter) {
  auto* button = new QToolButton(&tabs);
  button->setObjectName("Language");
  button->setText(ownName(languageInUse()));
  button->setToolTip(qtr("window", "界面语言"));
  button->setPopupMode(QToolButton::InstantPopup);
  button->setAutoRaise(true);
  auto* menu = new QMenu(button);
  for (const std::string& code : availableLanguages()) {
    QAction* action = menu->addAction(ownName(code));
    action->setObjectName(QString("Language_") + QString::fromStdString(code));
    action->setCheckable(true);
    action->setChecked(code == languageInUse());
    // The button as context ends the connection with it; `tabs` and `presenter` are held by
    // reference and must live as long.
    QObject::connect(action, &QAction::triggered, button, [&tabs, &presenter, action, code] {
      // Qt has already toggled the clicked action, so the mark is set back to the language in use,
      // which stays true if the user declines.
      action->setChecked(code == languageInUse());
      if (code == languageInUse()) return;
      // Asked in the language chosen, which the user reads; "no" leaves everything as it was.
      if (!presenter.ask(textIn(code, "window", kRestartQuestion).arg(ownName(code)))) return;
      if (keepsUserSettings()) QSettings().setValue(kLanguageKey, QString::fromStdString(code));
      closeToRestart(tabs);
    });
  }
  button->setMenu(menu);
  cornerButtons(tabs).addWidget(button);
}

}  // namespace tarnic
