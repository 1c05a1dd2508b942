#pragma once
// What the emulated module does with the bytes it receives: it collects command lines
// ended by CR and answers each. The block upload and the drawing of commands slot in
// here, as further kinds of input beside the command line.

#include <functional>
#include <string>
#include <string_view>

namespace tarnic {

class ModuleEmulator {
 public:
  // The answer to every command line. It never holds 0x11 or 0x13, which a port with
  // XON/XOFF flow control would swallow, nor "OKOK", which marks a transfer error.
  static constexpr std::string_view kReply = "OK\r\n";

  // Called with each command line received (code page 936, without its CR).
  std::function<void(std::string_view line)> onLine;

  // Takes bytes from the line; returns the bytes to send back.
  std::string receive(std::string_view bytes);

 private:
  static constexpr size_t kLongestLine = 64 * 1024;
  std::string line_;
};

}  // namespace tarnic
