#pragma once
// Windows only: the system's own words for an error code (GetLastError), in UTF-8, without
// the line end the system adds.

#include <string>

namespace tarnic {

std::string windowsErrorText(unsigned long code);

}  // namespace tarnic
