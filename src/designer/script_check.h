#pragma once
// A page script read strictly, as a tool that sends it unseen must read it. The module and
// the designer read any bytes (an unknown name draws nothing, a missing digit reads as 0,
// a sixth digit is skipped), so a typing slip shows only as a wrong screen. This reader
// names the first slip of each command and the line it stands on.

#include <string>
#include <string_view>
#include <vector>

namespace tarnic {

struct ScriptFault {
  int line = 0;         // of the script as the send area shows it, from 1
  std::string command;  // the command as written (code page 936)
  std::string reason;   // UTF-8, in the program's language
};

// `text`: the script's lines (code page 936), as scriptToText gives them, read as the page
// record holds them: joined as they are, then cut at ";" outside quotes as the designer
// cuts them. Nothing found: an empty list.
std::vector<ScriptFault> checkScript(std::string_view text);

// "第3行 BOX(4,4,315：……" for people: the line, the command in UTF-8 and the reason.
std::string faultText(const ScriptFault& fault);

}  // namespace tarnic
