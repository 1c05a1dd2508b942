// A page script of any bytes: the strict reader never fails, and a script it finds nothing
// wrong with is one the module's own reader takes command by command as written, sent or
// stored: every command is known, and reading its arguments ends exactly at its ")" (or one
// past it, for a last argument that may be left out).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "designer/cmdwork.h"
#include "designer/page_script.h"
#include "designer/script_check.h"
#include "flash/flash_image.h"
#include "text/bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tarnic::FlashImage flash;
  static tarnic::Tcmd cmd(flash);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!tarnic::checkScript(text).empty()) return 0;
  // As the send area sends it (each line trimmed) and as the page record holds it (the
  // lines joined as they are).
  std::string record;
  for (const std::string& line : tarnic::splitLines(text)) record += line;
  std::vector<std::string> commands = tarnic::importScript(text);
  for (std::string& line : tarnic::importScript(record)) commands.push_back(std::move(line));
  for (const std::string& line : commands) {
    const tarnic::GpuCommand* command = tarnic::Tcmd::findCommand(tarnic::Tcmd::commandName(line));
    if (!command) __builtin_trap();
    cmd.readArguments(line, command);
    const int64_t end = int64_t(line.size()) + 1;  // the cursor past the ")"
    const bool optional = command->parameters.back().find("\xbf\xc9\xca\xa1") != std::string::npos;  // "可省"
    if (cmd.cursor() != end && !(optional && cmd.cursor() == end + 1)) __builtin_trap();
  }
  return 0;
}
