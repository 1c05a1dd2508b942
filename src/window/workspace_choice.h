#pragma once
// Which folder the window works in: the one named on the command line, else the current
// folder when it already holds a workspace, else the one the user chooses when asked.
// Nothing is written anywhere before that answer, so starting the program somewhere by
// mistake leaves no files behind.

#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace tarnic {

// What the command line says about the workspace: `--workspace DIR`, `--workspace=DIR` or a
// lone DIR; `--last-workspace` (the desktop entry) for the one used last.
struct WorkspaceArgument {
  std::optional<std::filesystem::path> folder;
  bool last = false;
};

// Takes the workspace options out of `args` (after the toolkit took its own). Throws
// InputError for --workspace without a folder or for two folders.
WorkspaceArgument takeWorkspaceArgument(std::vector<std::string>& args);

// A folder as the window shows it (the system's separators) and back.
QString folderText(const std::filesystem::path& folder);
std::filesystem::path folderPath(const QString& folder);

// A folder holds a workspace once it has its work/ or src/ folder.
bool holdsWorkspace(const std::filesystem::path& folder);

// The questions asked when the program starts where there is no workspace yet.
class StartQuestion {
 public:
  enum class Answer { MakeHere, ChooseFolder, OpenLast, Quit };
  virtual ~StartQuestion() = default;
  // `last` is empty when no workspace was used before.
  virtual Answer ask(const QString& here, const QString& last) = 0;
  // A folder chosen in a folder dialog; empty when the user cancelled it.
  virtual QString chooseFolder(const QString& from) = 0;
};

// The workspace folder to open, or nothing when the user chose to quit. `last` is the
// workspace used last (empty: none). Throws InputError for a named folder that does not exist.
std::optional<std::filesystem::path> chooseWorkspaceFolder(const WorkspaceArgument& argument,
                                                           const std::filesystem::path& current, const QString& last,
                                                           StartQuestion& question);

// The list of recent workspaces with `folder` first, each once, at most `most` of them.
QStringList withWorkspaceFirst(QStringList recent, const QString& folder, int most = 8);

// The recent workspaces kept for this user (empty when the program keeps no settings), and
// `folder` noted as the one used last.
QStringList rememberedWorkspaces();
void rememberWorkspace(const std::filesystem::path& folder);

// A folder chosen in the folder dialog, starting at `from`; empty when cancelled.
QString askForWorkspaceFolder(QWidget* parent, const QString& from);

// The question as message boxes and a folder dialog.
class DialogStartQuestion : public StartQuestion {
 public:
  Answer ask(const QString& here, const QString& last) override;
  QString chooseFolder(const QString& from) override;
};

}  // namespace tarnic
