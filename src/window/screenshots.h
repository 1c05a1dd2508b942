#pragma once
// `--screenshot DIR`: the window as the user first sees it, one PNG for each tab
// (tab1.png …), then the normal close, which saves the workspace.

#include <QString>

namespace tarnic {

class MainWindowBase;

// The folder of `--screenshot DIR` when that is the whole command line (with or without
// --lang), else an empty string.
// Without a display the program then draws offscreen; call it before the application exists.
QString screenshotFolder(int argc, char** argv);

// Once the window is up, takes the pictures and closes it.
void takeScreenshots(MainWindowBase& window, const QString& folder, const char* program);

}  // namespace tarnic
