/*
 * Handles text one code point at a time. Splitting and appending are plain bit work. Questions
 * about code page 936 are answered by converting one character or code alone and judging the
 * result.
 */
#include "text/cp936.h"

namespace tarnic {

std::u32string utf8ToCodePoints(std::string_view utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // A stray continuation byte (0x80 to 0xBF) gets 0 and, like a lead byte whose sequence runs
    // past the end, costs one U+FFFD and one byte.
    const size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (n == 0 || i + n > utf8.size()) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    char32_t c = n == 1 ? lead : lead & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out += c;
    i += n;
  }
  return out;
}

char32_t cp936DoubleByte(unsigned char lead, unsigned char trail) {
  const char code[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  const std::u32string decoded = utf8ToCodePoints(cp936ToUtf8({code, 2}));
  // An undefined code may decode to U+FFFD plus the trail byte's own character; two code points
  // then give U+FFFD.
  return decoded.size() == 1 ? decoded.front() : U'\uFFFD';
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | c >> 6);
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | c >> 12);
    out += char(0x80 | (c >> 6 & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | c >> 18);
    out += char(0x80 | (c >> 12 & 0x3F));
    out += char(0x80 | (c >> 6 & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

std::optional<std::string> firstOutsideCp936(std::string_view utf8) {
  for (char32_t c : utf8ToCodePoints(utf8)) {
    // Skipped so that a real "?" is not taken for a failed conversion.
    if (c < 0x80) continue;
    std::string one;
    appendUtf8(one, c);
    // The conversion's "?" stands for what it cannot hold.
    if (utf8ToCp936(one) == "?") return one;
  }
  return std::nullopt;
}

}  // namespace tarnic
