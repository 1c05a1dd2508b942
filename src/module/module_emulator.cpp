#include "module/module_emulator.h"

namespace tarnic {

std::string ModuleEmulator::receive(std::string_view bytes) {
  std::string reply;
  for (char c : bytes) {
    if (c != '\r') {
      // A line feed after a CR is not part of the next command.
      if (!(c == '\n' && line_.empty())) line_ += c;
      // The module's buffer is small; a flood without CR must not grow without end.
      if (line_.size() > kLongestLine) line_.erase(0, line_.size() - kLongestLine);
      continue;
    }
    if (onLine) onLine(line_);
    line_.clear();
    reply += kReply;
  }
  return reply;
}

}  // namespace tarnic
