#pragma once
// What the window keeps between runs, per user, in Qt's settings: the port, the baud rate,
// the delay, the upload ticks and the window's geometry. Only a program that names its
// organisation keeps them (the programs do; tests that do not want them do not).

class QMainWindow;

namespace tarnic {

struct ConsoleTab;

// Whether this program keeps settings at all (the language and the recent workspaces ask too).
bool keepsUserSettings();

void restoreRememberedSettings(QMainWindow& window, ConsoleTab& console);
void saveRememberedSettings(const QMainWindow& window, const ConsoleTab& console);

}  // namespace tarnic
