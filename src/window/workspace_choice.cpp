/*
 * Settles the workspace folder in steps: takeWorkspaceArgument parses the command line,
 * chooseWorkspaceFolder weighs that against the last and current folders, and a StartQuestion is
 * asked only if none of them decides. The recent list in the settings supplies the last folder and
 * is updated through rememberWorkspace. Folders are compared and stored there as the text
 * folderText makes, so the same form has to be used throughout.
 */
#include "window/workspace_choice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <system_error>

#include "text/errors.h"
#include "window/remembered_settings.h"
#include "window/widget_text.h"

namespace tarnic {
namespace {

constexpr std::string_view kWorkspaceOption = "--workspace";
constexpr std::string_view kLastOption = "--last-workspace";
// Options of the window programs that take a value, which is no folder.
constexpr std::string_view kValueOptions[] = {"--lang", "--screenshot", "--workspace"};
constexpr const char* kRecentKey = "recentWorkspaces";

std::string utf8(const QString& text) { return text.toStdString(); }

bool isFolder(const std::filesystem::path& folder) {
  // The error_code overload gives false for a missing or unreadable path, where the other one
  // could throw.
  std::error_code error;
  return std::filesystem::is_directory(folder, error);
}

}  // namespace

// Going through UTF-16 in both directions keeps non-ASCII names whole, whatever the narrow
// encoding of the system.
QString folderText(const std::filesystem::path& folder) {
  return QDir::toNativeSeparators(QString::fromStdU16String(folder.u16string()));
}

std::filesystem::path folderPath(const QString& folder) { return std::filesystem::path(folder.toStdU16String()); }

// Sorts each argument into a folder, the last-workspace flag or the rest, and leaves only the rest
// in `args`. {"--lang", "de", "--last-workspace", "w"} sets `last`, names folder "w" and leaves
// {"--lang", "de"}.
WorkspaceArgument takeWorkspaceArgument(std::vector<std::string>& args) {
  WorkspaceArgument argument;
  // All three spellings of a folder come through here, so a second one is caught however the two
  // are written.
  auto name = [&](const std::string& folder) {
    if (argument.folder) {
      throw InputError(utf8(qtr("window", "只能打开一个工作区：%1 还是 %2？")
                                .arg(folderText(*argument.folder), QString::fromLocal8Bit(folder.c_str()))));
    }
    argument.folder = folderPath(QString::fromLocal8Bit(folder.c_str()));
  };
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == kWorkspaceOption) {
      if (i + 1 >= args.size()) throw InputError(utf8(qtr("window", "--workspace 后面要写工作区文件夹")));
      name(args[++i]);
    } else if (arg.starts_with(std::string(kWorkspaceOption) + "=")) {
      name(arg.substr(kWorkspaceOption.size() + 1));
    } else if (arg == kLastOption) {
      argument.last = true;
    } else if (!arg.starts_with("-") && !arg.empty()) {
      name(arg);
    } else {
      rest.push_back(arg);
      // The value of another option stays with it.
      for (std::string_view option : kValueOptions) {
        // Without this step the "de" of "--lang de" would be taken for a folder on the next round.
        // `arg` still refers to the option after `i` moves on, and an option at the very end stays
        // without a value.
        if (arg == option && i + 1 < args.size()) rest.push_back(args[++i]);
      }
    }
  }
  args = std::move(rest);
  return argument;
}

bool holdsWorkspace(const std::filesystem::path& folder) {
  return isFolder(folder / "work") || isFolder(folder / "src");
}

// The order decides: a named folder wins, then the last one if it was asked for, then a current
// folder that holds a workspace, then the user's answer.
std::optional<std::filesystem::path> chooseWorkspaceFolder(const WorkspaceArgument& argument,
                                                           const std::filesystem::path& current, const QString& last,
                                                           StartQuestion& question) {
  if (argument.folder) {
    // A folder named on purpose becomes a workspace, but a mistyped name makes no new folder.
    if (!isFolder(*argument.folder)) {
      throw InputError(utf8(qtr("window", "工作区文件夹不存在：%1").arg(folderText(*argument.folder))));
    }
    // Made absolute so that the remembered path does not depend on the directory the program was
    // started in.
    return std::filesystem::weakly_canonical(std::filesystem::absolute(*argument.folder));
  }
  // A last folder that has since disappeared counts as none: it is neither opened nor offered.
  const bool lastUsable = !last.isEmpty() && isFolder(folderPath(last));
  if (argument.last && lastUsable) return folderPath(last);
  if (holdsWorkspace(current)) return current;
  // Only a usable answer or Quit leaves the loop; a cancelled folder dialog brings the question
  // back.
  for (;;) {
    switch (question.ask(folderText(current), lastUsable ? last : QString())) {
      case StartQuestion::Answer::MakeHere:
        return current;
      case StartQuestion::Answer::OpenLast:
        if (lastUsable) return folderPath(last);
        break;
      case StartQuestion::Answer::ChooseFolder: {
        const QString chosen = question.chooseFolder(folderText(current));
        // Any folder chosen here is accepted, even one that holds no workspace yet.
        if (!chosen.isEmpty()) return folderPath(chosen);
        break;  // cancelled: ask again
      }
      case StartQuestion::Answer::Quit:
        return std::nullopt;
    }
  }
}

QStringList withWorkspaceFirst(QStringList recent, const QString& folder, int most) {
  // Removing before prepending moves a known folder instead of doubling it: {A, B, C} with B
  // becomes {B, A, C}. The oldest entries then drop off the end.
  recent.removeAll(folder);
  recent.prepend(folder);
  while (recent.size() > most) recent.removeLast();
  return recent;
}

QStringList rememberedWorkspaces() {
  if (!keepsUserSettings()) return {};
  return QSettings().value(kRecentKey).toStringList();
}

void rememberWorkspace(const std::filesystem::path& folder) {
  if (!keepsUserSettings()) return;
  QSettings().setValue(kRecentKey, withWorkspaceFirst(rememberedWorkspaces(), folderText(folder)));
}

// Offers the last workspace only when there is one, and makes it the default button; otherwise
// choosing a folder is the default, so Enter alone never creates a workspace here.
StartQuestion::Answer DialogStartQuestion::ask(const QString& here, const QString& last) {
  QMessageBox box(
      QMessageBox::Question, QCoreApplication::applicationName(),
      qtr("window", "%1 还不是工作区。Tarnic 要在工作区里保存映像、页面、字体与图片（work/、src/、pic/）。").arg(here),
      QMessageBox::NoButton);
  box.setObjectName("StartQuestion");
  QPushButton* makeHere = box.addButton(qtr("window", "在这里新建工作区"), QMessageBox::AcceptRole);
  QPushButton* choose = box.addButton(qtr("window", "选择文件夹..."), QMessageBox::ActionRole);
  QPushButton* openLast = nullptr;
  if (!last.isEmpty()) {
    openLast = box.addButton(qtr("window", "打开上次的工作区"), QMessageBox::ActionRole);
    openLast->setToolTip(last);
    box.setInformativeText(qtr("window", "上次的工作区：%1").arg(last));
  }
  QPushButton* quit = box.addButton(qtr("window", "退出"), QMessageBox::RejectRole);
  box.setDefaultButton(openLast ? openLast : choose);
  // Escape and closing the box count as this button, and the final return takes them as Quit.
  box.setEscapeButton(quit);
  box.exec();
  if (box.clickedButton() == makeHere) return Answer::MakeHere;
  if (box.clickedButton() == choose) return Answer::ChooseFolder;
  if (openLast && box.clickedButton() == openLast) return Answer::OpenLast;
  return Answer::Quit;
}

QString DialogStartQuestion::chooseFolder(const QString& from) { return askForWorkspaceFolder(nullptr, from); }

QString askForWorkspaceFolder(QWidget* parent, const QString& from) {
  return QFileDialog::getExistingDirectory(parent, qtr("window", "选择工作区文件夹"), from);
}

}  // namespace tarnic
