#pragma once
// A window program that starts itself again once its window is gone and its workspace saved:
// after a change of language, or to open another workspace.

#include <filesystem>
#include <optional>

class QTabWidget;

namespace tarnic {

// Asks for a start again: in the same folder, or in `workspace` when one is given.
void askForRestart(std::optional<std::filesystem::path> workspace = std::nullopt);
// The window stayed open after all (the user chose to stay): no start again.
void cancelRestart();

// Closes the window of `tabs` to start again; when the window stays open, nothing happens.
void closeToRestart(QTabWidget& tabs, std::optional<std::filesystem::path> workspace = std::nullopt);

// Once the window is gone and the workspace saved: starts the program again when asked, with
// the same arguments but --lang (the kept choice decides) and, for another workspace, that one.
void restartIfAsked(int argc, char** argv);

}  // namespace tarnic
