/*
 * Splits a received line into commands and executes them one by one, calling the watch around
 * each.
 */
#include "module/received_line.h"

#include "designer/cmdwork.h"
#include "designer/gd.h"
#include "designer/page_script.h"

namespace tarnic {

std::optional<std::string> drawReceivedLine(Tcmd& cmd, std::string_view line, const LineWatch& watch) {
  cmd.simulator().readFontConfig();
  for (const std::string& command : importScript(line)) {
    if (watch.before) watch.before(command);
    try {
      cmd.execute(command);
    } catch (const DrawError& e) {
      // What the earlier commands drew stays on the screen, and `drawn` is not called for this
      // one.
      return e.what();
    }
    if (watch.drawn) watch.drawn(command);
  }
  return std::nullopt;
}

}  // namespace tarnic
