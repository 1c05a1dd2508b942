#include <QImage>

#include "cli/command_context.h"
#include "designer/cmdwork.h"
#include "designer/page_script.h"
#include "text/numbers.h"
#include "workspace/file_io.h"

namespace tarnic::cli {
namespace {

constexpr uint64_t kLargestSide = 4096;

std::pair<int, int> parseResolution(const std::string& text) {
  const size_t x = text.find_first_of("xX");
  const auto w = x == std::string::npos ? std::nullopt : parseDecimal(text.substr(0, x), kLargestSide);
  const auto h = x == std::string::npos ? std::nullopt : parseDecimal(text.substr(x + 1), kLargestSide);
  if (!w || !h || *w == 0 || *h == 0) {
    throw InputError("--resolution: \"" + text + "\" is not WIDTHxHEIGHT (1 to 4096 each)");
  }
  return {int(*w), int(*h)};
}

void writePng(const Tgd& screen, const std::string& file) {
  const QImage image(reinterpret_cast<const uchar*>(screen.screen().data()), screen.width(), screen.height(),
                     screen.width() * 4, QImage::Format_RGB32);
  if (!image.save(QString::fromStdString(file), "PNG")) throw FileError("Cannot write " + file);
}

}  // namespace

void render(CommandContext& c) {
  const Arguments a(c.args, {"--resolution", "--script", "--page", "-o"});
  if (!a.operands().empty()) throw UsageError("render takes no operands");
  const auto [width, height] = parseResolution(a.option("--resolution").value_or("320x240"));
  const auto script = a.option("--script");
  const auto page = a.option("--page");
  if (script.has_value() == page.has_value()) throw UsageError("render needs either --script FILE or --page N");
  const std::string out = a.required("-o");

  std::string text;
  if (script) {
    const auto bytes = readWholeFile(*script);
    if (!bytes) throw FileError("Cannot open " + *script + ": No such file or directory");
    text = *bytes;
  } else {
    const auto n = parseDecimal(*page, kPageCount);
    if (!n || *n == 0) throw InputError("--page: \"" + *page + "\" is not a page number (1 to 128)");
    text = scriptToText(c.workspace.pages().row(int(*n)).script);
  }

  Tcmd cmd(c.workspace.flash(), width, height);
  try {
    drawList(cmd, importScript(text));
  } catch (const DrawError&) {
    writePng(cmd.simulator(), out);  // what was drawn up to the command that failed
    throw;
  }
  writePng(cmd.simulator(), out);
}

}  // namespace tarnic::cli
