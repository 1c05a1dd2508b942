#pragma once
// Code page 936 is what files, the flash and the serial line hold; widgets want Unicode.
// These conversions never throw: an invalid byte sequence becomes U+FFFD and a character
// that code page 936 cannot hold becomes '?'.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarnic {

// How a text file that is not ours is encoded: UTF-8, or code page 936 (GBK).
enum class SourceEncoding { Utf8, Gbk };

// Code page 936 bytes to UTF-8.
std::string cp936ToUtf8(std::string_view cp936);

// UTF-8 to code page 936 bytes. Invalid UTF-8 also becomes '?'.
std::string utf8ToCp936(std::string_view utf8);

// How many bytes at the start of `utf8` are valid UTF-8 (whole characters, no overlong
// forms or surrogates): its size when all of them are.
size_t validUtf8Length(std::string_view utf8);

// The code points of UTF-8 text; an invalid sequence gives U+FFFD.
std::u32string utf8ToCodePoints(std::string_view utf8);

// The character of the double-byte code (lead, trail), decoded as one code: U+FFFD when
// code page 936 does not define it, rather than a lost lead byte and a trail byte read as a
// character of its own.
char32_t cp936DoubleByte(unsigned char lead, unsigned char trail);

// `c` in UTF-8, after what `out` holds.
void appendUtf8(std::string& out, char32_t c);

// The first character of `utf8` that code page 936 cannot hold, in UTF-8; nothing when it
// holds them all.
std::optional<std::string> firstOutsideCp936(std::string_view utf8);

}  // namespace tarnic
