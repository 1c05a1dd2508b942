/*
 * Fetches the system's UTF-16 message for an error code, converts it to UTF-8 and cuts line ends,
 * blanks and full stops from its end.
 */
#include "text/windows_error.h"

#include <windows.h>

namespace tarnic {

std::string windowsErrorText(unsigned long code) {
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string utf8;
  if (length > 0 && text) {
    // The first call only measures, the second fills the string.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, int(length), nullptr, 0, nullptr, nullptr);
    utf8.resize(size_t(bytes));
    WideCharToMultiByte(CP_UTF8, 0, text, int(length), utf8.data(), bytes, nullptr, nullptr);
  }
  if (text) LocalFree(text);
  while (!utf8.empty() && (utf8.back() == '\n' || utf8.back() == '\r' || utf8.back() == ' ' || utf8.back() == '.'))
    utf8.pop_back();
  // A code without a message gives, for example, "error 12345".
  return utf8.empty() ? "error " + std::to_string(code) : utf8;
}

}  // namespace tarnic
