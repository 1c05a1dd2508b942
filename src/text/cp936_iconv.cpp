// Code page 936 through the C library's converter (iconv).
#include "text/cp936.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace tarnic {
namespace {

// One iconv descriptor per direction and thread: opening one costs more than converting a
// character, and the font jobs convert thousands of them.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (usable()) iconv_close(cd_);
  }
  // False where the C library lacks the code page; callers then keep plain ASCII only.
  bool usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `in`, handing each unconvertible or invalid input sequence to `skip`,
  // which returns how many input bytes to drop and what to emit instead.
  template <typename Skip>
  std::string run(std::string_view in, Skip skip) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // a fresh start, whatever came before
    std::string out;
    char buffer[1024];
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    while (srcLeft > 0) {
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buffer, dst);
      if (rc != static_cast<size_t>(-1)) break;
      if (errno == E2BIG) continue;
      // EILSEQ (invalid or unmappable) or EINVAL (cut short at the end).
      auto [drop, replacement] = skip(std::string_view(src, srcLeft));
      out += replacement;
      src += drop;
      srcLeft -= drop;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  iconv_t cd_;
};

// How many bytes of a broken UTF-8 sequence to drop as one character: the lead byte and
// the continuation bytes that follow it, as far as they go.
size_t brokenUtf8Length(std::string_view s) {
  const auto lead = static_cast<unsigned char>(s[0]);
  const size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  size_t length = 1;
  while (length < n && length < s.size() && (static_cast<unsigned char>(s[length]) & 0xC0) == 0x80) ++length;
  return length;
}

// ASCII is the same in both encodings; every other byte becomes `replacement`.
std::string asciiOnly(std::string_view in, const char* replacement) {
  std::string out;
  for (char c : in) {
    if (static_cast<unsigned char>(c) < 0x80) {
      out += c;
    } else {
      out += replacement;
    }
  }
  return out;
}

}  // namespace

std::string cp936ToUtf8(std::string_view cp936) {
  thread_local Converter converter("UTF-8", "CP936");
  if (!converter.usable()) return asciiOnly(cp936, "\xEF\xBF\xBD");
  // A lead byte with a bad trail byte drops only the lead, so the trail byte (often
  // plain ASCII) still shows.
  return converter.run(cp936, [](std::string_view) { return std::pair<size_t, const char*>{1, "\xEF\xBF\xBD"}; });
}

std::string utf8ToCp936(std::string_view utf8) {
  thread_local Converter converter("CP936", "UTF-8");
  if (!converter.usable()) return asciiOnly(utf8, "?");
  return converter.run(utf8, [](std::string_view rest) {
    return std::pair<size_t, const char*>{brokenUtf8Length(rest), "?"};
  });
}

size_t validUtf8Length(std::string_view utf8) {
  // iconv's UTF-8 decoder is strict; what it converts to is of no interest here.
  thread_local Converter converter("UTF-32LE", "UTF-8");
  size_t valid = utf8.size();
  converter.run(utf8, [&](std::string_view rest) {
    valid = std::min(valid, static_cast<size_t>(rest.data() - utf8.data()));
    return std::pair<size_t, const char*>{rest.size(), ""};
  });
  return valid;
}

}  // namespace tarnic
