#pragma once
// What a chunk of bytes from the module means, and how it enters the receive log.

#include <string>
#include <string_view>

#include "link/link_state.h"

namespace tarnic {

// Any chunk is a reply. During an upload (uploadPage above 0) the chunk is collected in
// the reply buffer, and "OKOK" in it marks a transfer error.
void receiveChunk(LinkState& link, std::string_view chunk);

// The receive log (UTF-8) with `text` appended. A log longer than 1,024 characters is cut
// to its last three lines, each ended by CR LF.
std::string appendToReceiveLog(std::string log, std::string_view text);

// The log with `line` added as a line of its own.
std::string addReceiveLogLine(std::string log, std::string_view line);

}  // namespace tarnic
