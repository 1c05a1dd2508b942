#pragma once
// The command console: storing the send area into a page and sending it whole.

#include <string>
#include <string_view>
#include <vector>

#include "link/page_table.h"

namespace tarnic::console {

// The module's command buffer; a longer send may not be carried out whole.
inline constexpr size_t kModuleBufferBytes = 1024;
inline constexpr const char* kOverBufferWarning = "命令已经超出串口屏缓冲区，后面的指令可能无法正确执行!";

// Each line without leading and trailing blanks and control characters.
std::vector<std::string> trimLines(const std::vector<std::string>& lines);

// "存入列表": the send area's (trimmed) lines go into the page whose number `pageLabel`
// shows, with `description`. An empty label stores nothing. Throws InputError for a label
// that is not a page number 1 … 128, before anything changes.
void storePage(PageTable& pages, std::string_view pageLabel, std::string_view description,
               const std::vector<std::string>& trimmedLines);

struct SendWhole {
  std::string text;     // the trimmed lines joined, then one CR
  bool overBuffer;      // longer than the module's buffer: warn, then send all the same
  std::string logLine;  // what the receive log shows of it
};

SendWhole sendWhole(const std::vector<std::string>& lines);

}  // namespace tarnic::console
