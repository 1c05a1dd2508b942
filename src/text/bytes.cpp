/*
 * Stateless helpers that work on text byte by byte, whatever the locale. trimmed() and
 * withoutUtf8Bom() return views into the caller's text, which must outlive them; the functions
 * returning strings make copies.
 */
#include "text/bytes.h"

#include <cstdio>

namespace tarnic {

std::string_view trimmed(std::string_view text) {
  // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and be
  // trimmed as blanks.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  size_t at = 0;
  // An empty `from` would match without moving `at` on, so it skips the loop and the text comes
  // back unchanged.
  while (!from.empty()) {
    const size_t found = text.find(from, at);
    if (found == std::string_view::npos) break;
    out.append(text.substr(at, found - at)).append(to);
    at = found + from.size();
  }
  out.append(text.substr(at));
  return out;
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    // CR LF counts as one break: "a\r\n\r\nb" gives "a", "" and "b".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // A break at the very end adds no empty last line.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string_view withoutUtf8Bom(std::string_view text) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
  return text;
}

std::string hexDigits(uint64_t value, int digits) {
  char text[24];
  // `digits` is a minimum: 0x1A with 4 gives "001A", while 0x12345 with 4 keeps all five digits.
  std::snprintf(text, sizeof text, "%0*llX", digits, static_cast<unsigned long long>(value));
  return text;
}

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string asciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace tarnic
