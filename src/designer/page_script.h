#pragma once
// A page script as the console holds it, split into command lines the way the designer
// imports it, and a list of command lines drawn one after the other.

#include <string>
#include <string_view>
#include <vector>

namespace tarnic {

class Tcmd;

// The lines trimmed and joined, a ";" appended, then cut at every ";" outside quotes; each
// command trimmed, empty ones dropped. Code page 936 in and out.
std::vector<std::string> importScript(std::string_view script);

// Executes the lines in order on the screen as it stands (a page normally starts with
// CLS). A command that cannot be drawn (DrawError) ends the list there.
void drawList(Tcmd& cmd, const std::vector<std::string>& lines);

}  // namespace tarnic
