/*
 * Each conversion asks the system twice: first without an output buffer, to learn the length, then
 * to fill a string of that size.
 */
#include "text/wide_text.h"

#include <windows.h>

namespace tarnic {

std::wstring wideFromUtf8(std::string_view text) {
  // The system calls reject a length of 0, so empty text is answered here.
  if (text.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
  std::wstring wide(size_t(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), length);
  return wide;
}

std::string utf8FromWide(std::wstring_view text) {
  if (text.empty()) return {};
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(size_t(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), bytes, nullptr, nullptr);
  return utf8;
}

}  // namespace tarnic
