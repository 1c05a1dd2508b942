// tarnic-cli export c: the firmware's half of the workspace as C sources, or with --check,
// whether the sources in a folder are what the export would write (for the firmware's CI).

#include "cli/command_context.h"
#include "production/c_export.h"
#include "text/file_io.h"
#include "text/translation.h"
#include "text/utf8_path.h"

namespace tarnic::cli {

// Generates both files in memory first, then either compares them with the folder or writes them,
// so --check judges exactly what an export would write. The workspace is only read: `c.changed`
// stays false.
void exportC(CommandContext& c) {
  const Arguments a(c);
  if (a.operands().size() != 1) throw UsageError(translate("cli", "export c 只要一个文件夹 DIR"));
  const std::string prefix = a.option("--prefix").value_or(kDefaultCPrefix);
  if (!isCIdentifier(prefix)) throw UsageError(withArgs(translate("cli", "--prefix：“%1”不是C语言的名称"), {prefix}));
  const std::filesystem::path dir = pathFromUtf8(a.operands()[0]);
  // The qualifier picks the function in tarnic, not this command of the same name.
  const CExport e = tarnic::exportC(c.workspace, loadStringTable(c.workspace.root()), prefix);
  // The pairs refer to the strings inside `e` without copying them, so `e` must outlive the loop.
  const std::pair<const std::string&, const std::string&> files[] = {{e.headerName, e.header},
                                                                     {e.sourceName, e.source}};
  if (a.has("--check")) {
    for (const auto& [name, bytes] : files) {
      const auto held = readWholeFile(dir / name);
      // Compares whole contents, so a difference in line ends alone counts. The loop goes on after
      // a mismatch, and both names are printed when both files differ.
      if (held != bytes) {
        c.out << withArgs(translate("cli", "%1：与导出的不同"), {(dir / name).string()}) << "\n";
        c.status = 1;
      }
    }
    // Leaves before writeCExport, so a check never alters the folder.
    return;
  }
  for (const std::filesystem::path& written : writeCExport(e, dir)) c.out << written.string() << "\n";
}

const CliCommand kExportCCommand{"export c [--prefix NAME] [--check] DIR",
                                 TR_NOOP("cli",
                                         "为单片机固件写出 NAME.h 与 NAME.c（C99）：\n"
                                         "各页面按整体发送的字节、发送页面的函数、\n"
                                         "pic/ 的图片及其大小、src/strings.txt 的\n"
                                         "文字（代码页936）；NAME 默认 tarnic；\n"
                                         "--check：DIR 中的文件与导出的不同时退出\n"
                                         "状态为 1"),
                                 exportC};

}  // namespace tarnic::cli
