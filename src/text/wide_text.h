#pragma once
// Windows only: UTF-8 to and from the UTF-16 that the system's W calls take and give.

#include <string>
#include <string_view>

namespace tarnic {

std::wstring wideFromUtf8(std::string_view text);
std::string utf8FromWide(std::wstring_view text);

}  // namespace tarnic
