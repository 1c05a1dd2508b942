#pragma once
// Paths to and from the UTF-8 that every text inside is in (the arguments, the window's texts,
// the files we read). On Linux a path is those bytes already; on Windows the standard library
// would read a char string in the C library's code page, which mangles every name outside
// ASCII, so the name goes in as UTF-8 explicitly.

#include <filesystem>
#include <string>
#include <string_view>

namespace tarnic {

inline std::filesystem::path pathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

inline std::string utf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace tarnic
