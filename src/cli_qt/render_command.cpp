#include <algorithm>
#include <cctype>

#include "cli/command_context.h"
#include "cli_qt/qt_commands.h"
#include "designer/cmdwork.h"
#include "designer/gd.h"
#include "designer/page_script.h"
#include "screen_png/screen_png.h"
#include "text/bytes.h"
#include "text/cp936.h"
#include "text/file_io.h"
#include "text/numbers.h"
#include "text/sectioned_text.h"
#include "text/translation.h"
#include "text/utf8_path.h"

namespace tarnic::cli {
namespace {

// The script in code page 936, which the designer and the module read. A file that begins
// with UTF-8's byte order mark is UTF-8, whatever --encoding says: read as code page 936,
// the mark alone would draw two stray characters.
std::string scriptText(const std::string& file, SourceEncoding encoding) {
  const std::string bytes = readExistingFile(pathFromUtf8(file));
  const std::string_view text = withoutUtf8Bom(bytes);
  if (encoding == SourceEncoding::Gbk && text.size() == bytes.size()) return bytes;
  const size_t valid = validUtf8Length(text);
  if (valid < text.size()) {
    const std::string_view before = text.substr(0, valid);
    const size_t lineStart = before.rfind('\n') + 1;  // 0 on the first line
    throw InputError(lineFault(file, int(std::count(before.begin(), before.end(), '\n') + 1),
                               withArgs(translate("cli", "不是 UTF-8（第%2列的字节0x%1）"),
                                        {hexDigits(uint8_t(text[valid]), 2), std::to_string(valid - lineStart + 1)})));
  }
  return utf8ToCp936(text);
}

}  // namespace

void render(CommandContext& c) {
  const Arguments a(c);
  if (!a.operands().empty()) throw UsageError(translate("cli", "render 不带操作数"));
  const auto [width, height] = resolutionOption(a.option("--resolution").value_or(defaultResolution()));
  const auto script = a.option("--script");
  const auto page = a.option("--page");
  if (script.has_value() == page.has_value())
    throw UsageError(translate("cli", "render 要 --script FILE 或 --page N 之一"));
  const auto encoding = a.option("--encoding");
  // A page of the workspace is code page 936 whatever it holds.
  if (encoding && page)
    throw UsageError(translate("cli", "--encoding 与 --script FILE 一起用，不能与 --page N 一起用"));
  const std::string out = a.required("-o");

  std::string text;
  if (script) {
    text = scriptText(*script, encoding ? encodingOption("--encoding", *encoding) : SourceEncoding::Gbk);
  } else {
    const auto n = parseDecimal(*page, kPageCount);
    if (!n || *n == 0) throw UsageError(withArgs(translate("cli", "--page：“%1”不是页号（1至128）"), {*page}));
    text = scriptToText(c.workspace.pages().row(int(*n)).script);
  }

  Tcmd cmd(c.workspace.flash(), width, height);
  try {
    drawList(cmd, importScript(text));
  } catch (const DrawError&) {
    saveScreenPng(cmd.simulator(), out);  // what was drawn up to the command that failed
    throw;
  }
  saveScreenPng(cmd.simulator(), out);
}

const CliCommand kRenderCommand{"render [--resolution WxH] (--script FILE [--encoding E] | --page N) -o OUT.png",
                                TR_NOOP("cli",
                                        "在模拟屏幕上、按存储器映像画出脚本（像设计\n"
                                        "界面导入那样）或第 N 页（默认 %1）；\n"
                                        "E：cp936（默认，也可写 gbk）或 utf-8，\n"
                                        "文件开头的 UTF-8 字节顺序标记也选 utf-8"),
                                render, true, [] { return std::vector<std::string>{defaultResolution()}; }};

}  // namespace tarnic::cli
