#pragma once
// Byte-string helpers for code page 936 text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnic {

// Without leading and trailing blanks and control characters (every byte up to 0x20).
std::string_view trimmed(std::string_view text);

// Every occurrence of `from` replaced by `to`.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

// The lines of `text`: CR LF, a lone CR and a lone LF each end a line; a final line
// break does not make an extra empty line.
std::vector<std::string> splitLines(std::string_view text);

// `text` without the UTF-8 byte order mark (EF BB BF) that some editors put at the start of
// a UTF-8 file; `text` itself when it has none.
std::string_view withoutUtf8Bom(std::string_view text);

// `value` in upper-case hexadecimal, at least `digits` long.
std::string hexDigits(uint64_t value, int digits);
// The value of a hexadecimal digit (either case), or -1 for any other character.
int hexDigitValue(char c);

// `text` with a … z made A … Z, every other byte as it is.
std::string asciiUpper(std::string_view text);

}  // namespace tarnic
