/*
 * Turns a console script into single commands and runs such a list in order; a command may span
 * several lines, since they are joined with nothing between them.
 */
#include "designer/page_script.h"

#include "designer/cmdwork.h"
#include "text/bytes.h"

namespace tarnic {

std::vector<std::string> importScript(std::string_view script) {
  std::string joined;
  for (const std::string& line : splitLines(script)) joined += trimmed(line);
  // Cuts off the last command, which the loop would otherwise never store.
  joined += ';';
  std::vector<std::string> commands;
  std::string current;
  // The quote flag knows nothing of the "\" escape: an escaped quote switches it too.
  bool quoted = false;
  for (char c : joined) {
    if (c == ';' && !quoted) {
      if (!current.empty()) {
        const std::string_view command = trimmed(current);
        if (!command.empty()) commands.emplace_back(command);
      }
      current.clear();
      continue;
    }
    current += c;
    if (c == '\'') quoted = !quoted;
  }
  return commands;
}

void drawList(Tcmd& cmd, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) cmd.execute(line);
}

}  // namespace tarnic
