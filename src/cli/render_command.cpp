/*
 * Draws a script on a simulated screen and saves the screen as a PNG. The script comes from a file
 * or from a stored page, and both pass through the same text import. The workspace is not marked
 * changed.
 */
#include "cli/command_context.h"
#include "designer/cmdwork.h"
#include "designer/page_script.h"
#include "designer/screen_png.h"
#include "text/file_io.h"
#include "text/numbers.h"

namespace tarnic::cli {

void render(CommandContext& c) {
  const Arguments a(c.args, {"--resolution", "--script", "--page", "-o"});
  if (!a.operands().empty()) throw UsageError("render takes no operands");
  const auto [width, height] = resolutionOption(a.option("--resolution").value_or("320x240"));
  const auto script = a.option("--script");
  const auto page = a.option("--page");
  // Equal means both or neither were given; exactly one is needed.
  if (script.has_value() == page.has_value()) throw UsageError("render needs either --script FILE or --page N");
  const std::string out = a.required("-o");

  std::string text;
  if (script) {
    text = readExistingFile(*script);
  } else {
    const auto n = parseDecimal(*page, kPageCount);
    // The parse limits the upper end only, so 0 needs its own test.
    if (!n || *n == 0) throw InputError("--page: \"" + *page + "\" is not a page number (1 to 128)");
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

}  // namespace tarnic::cli
