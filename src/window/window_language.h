#pragma once
// The window's language: `--lang` on the command line, else the one chosen in the window
// last time, else the locale's. The window switches it from a small menu at the right of its
// tabs; the choice is kept and takes effect as the program starts again.

#include <string>

class QTabWidget;

namespace tarnic {

class MessagePresenter;

// The language to start in. Throws InputError for a --lang that is no language code.
std::string startLanguage(int argc, char** argv);

// The menu button (objectName "Language", an action "Language_CODE" for each language, each
// named in itself) in the corner of `tabs`. Choosing another language asks to restart; when
// the user agrees, the choice is kept and the window closes so that the program starts
// again in it (see program_restart.h).
void addLanguageSwitch(QTabWidget& tabs, MessagePresenter& presenter);

}  // namespace tarnic
