#pragma once
// What the module shows of a command line it received. It reads its font layout from its
// flash first (an upload may just have changed it), then draws the line's commands in order;
// a command it cannot draw ends the line there. The emulator's screen and the screens that
// replay and sniff draw all go through here, so what they show cannot differ.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarnic {

class Tcmd;

struct LineWatch {
  std::function<void(std::string_view command)> before;  // each command, before it is drawn
  std::function<void(std::string_view command)> drawn;   // each command once it is drawn
};

// Why the line ended before its end (the command that could not be drawn says), or nothing
// when every command of it was drawn.
std::optional<std::string> drawReceivedLine(Tcmd& cmd, std::string_view line, const LineWatch& watch = {});

}  // namespace tarnic
