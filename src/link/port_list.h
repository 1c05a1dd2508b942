#pragma once
// The ports that "选择串口：" offers.

#include <string>
#include <string_view>
#include <vector>
#include "text/translation.h"

namespace tarnic {

inline constexpr const char* kNoPort = TR_NOOP("link", "无串口");

// The system's ports in case-insensitive order (so COM10 comes before COM2), then every
// path of `extraPaths` (colon-separated, as in TARNIC_PORTS) that is not listed yet.
std::vector<std::string> portList(std::vector<std::string> systemPorts, std::string_view extraPaths);

}  // namespace tarnic
