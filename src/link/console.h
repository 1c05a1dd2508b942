#pragma once
// The command console: storing the send area into a page and sending it whole.

#include <string>
#include <string_view>
#include <vector>

#include "link/page_table.h"
#include "text/translation.h"

namespace tarnic::console {

// The module's command buffer; a longer send may not be carried out whole.
inline constexpr size_t kModuleBufferBytes = 1024;
inline constexpr const char* kOverBufferWarning =
    TR_NOOP("link", "命令已经超出串口屏缓冲区，后面的指令可能无法正确执行!");

// A multi-line text (lines ended by CR LF, CR or LF) with each line stripped of leading and
// trailing blanks and control characters; lines end in CR LF, and a final line break stays.
std::string trimLines(std::string_view text);

// "存入列表": the send area's text goes into the page whose number `pageLabel` shows, with
// `description`. An empty label stores nothing. Throws InputError for a label that is not
// a page number 1 … 128, before anything changes.
void storePage(PageTable& pages, std::string_view pageLabel, std::string_view description, std::string_view text);

struct SendWhole {
  std::string text;     // the trimmed lines joined, then one CR
  bool overBuffer;      // longer than the module's buffer: warn, then send all the same
  std::string logLine;  // what the receive log shows of it
};

// The send area's text as one command.
SendWhole sendWhole(std::string_view text);

}  // namespace tarnic::console
