/*
 * Looks up the system's message for an error code, converts it to UTF-8 and trims its end, falling
 * back to the number.
 */
#include "text/windows_error.h"

#include <windows.h>

#include "text/wide_text.h"

namespace tarnic {

std::string windowsErrorText(unsigned long code) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system stores a new buffer's address in `text`, hence the cast;
  // LocalFree releases it after the copy.
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string utf8 = length > 0 && text ? utf8FromWide(std::wstring_view(text, length)) : std::string();
  if (text) LocalFree(text);
  while (!utf8.empty() && (utf8.back() == '\n' || utf8.back() == '\r' || utf8.back() == ' ' || utf8.back() == '.'))
    utf8.pop_back();
  return utf8.empty() ? "error " + std::to_string(code) : utf8;
}

}  // namespace tarnic
