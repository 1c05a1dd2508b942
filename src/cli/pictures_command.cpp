/*
 * Converts the numbered pictures of one folder, either all of them into the flash image or a
 * single one as a preview. The full walk advances in time slices so that its log appears while it
 * works. Both commands print the log gathered so far when a conversion throws, then pass the error
 * on. Only the full walk marks the workspace changed.
 */
#include "cli/command_context.h"
#include "pictures/picture_walk.h"
#include "text/numbers.h"
#include "text/translation.h"

namespace tarnic::cli {
namespace {

inline constexpr const char* kPictureFolder = "pic";

}  // namespace

void pictures(CommandContext& c) {
  const Arguments a(c);
  if (!a.operands().empty()) throw UsageError(translate("cli", "pictures 不带操作数"));
  Workspace& w = c.workspace;
  PictureWalk walk(w.root() / kPictureFolder, w.production(), w.flash(), w.memoryMap());
  // Counts the log lines already printed. The walk's log keeps growing, so each call of printLog
  // starts here and prints only the new ones.
  size_t printed = 0;
  auto printLog = [&] {
    for (; printed < walk.log().size(); ++printed) c.out << walk.log()[printed] << '\n';
    c.out.flush();
  };
  try {
    while (walk.step(std::chrono::milliseconds(100))) printLog();
  } catch (...) {
    printLog();  // the lines of the pictures before the one that failed
    throw;
  }
  printLog();
  for (const std::string& warning : walk.warnings()) c.out << warning << '\n';
  c.changed = true;
}

void picture(CommandContext& c) {
  const Arguments a(c);
  if (a.operands().size() != 1) throw UsageError(translate("cli", "picture 只要一个 N"));
  // A number, before any file is looked for.
  if (!parseDecimal(a.operands().front(), UINT32_MAX)) {
    throw UsageError(withArgs(translate("cli", "picture：“%1”不是图片编号"), {a.operands().front()}));
  }
  // Only a preview: production mode is off, so nothing is written.
  ProductionState preview;
  std::vector<std::string> log;
  try {
    // The operand goes on as typed; the parse above only proves that it is a number.
    convertPicture(c.workspace.root() / kPictureFolder, a.operands().front(),
                   {preview, c.workspace.flash(), kFlashBytes}, log);
  } catch (...) {
    // The log is filled through a reference, so lines added before the failure are still here to
    // print.
    for (const std::string& line : log) c.out << line << '\n';
    throw;
  }
  for (const std::string& line : log) c.out << line << '\n';
}

const CliCommand kPicturesCommand{"pictures",
                                  TR_NOOP("cli",
                                          "把 pic/1.jpg ... pic/512.jpg 转换到图形\n"
                                          "区域，并打印日志与警告"),
                                  pictures};

const CliCommand kPictureCommand{"picture N", TR_NOOP("cli", "预览载入 pic/N.jpg：打印日志行"), picture};

}  // namespace tarnic::cli
