// Writes src/text/cp936_table.inc: the character of every double-byte code of code page 936
// as the C library's converter decodes it, so that a platform without that converter
// converts byte for byte the same. Run as: make-cp936-table > src/text/cp936_table.inc
#include <iconv.h>

#include <cstdio>
#include <string>

namespace {

// The one character `bytes` decode to, or 0 when they are no whole character.
char32_t decoded(const std::string& bytes) {
  iconv_t cd = iconv_open("UTF-32LE", "CP936");
  if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
  char32_t out[4];
  char* src = const_cast<char*>(bytes.data());
  size_t srcLeft = bytes.size();
  char* dst = reinterpret_cast<char*>(out);
  size_t dstLeft = sizeof out;
  const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  const bool one = rc != static_cast<size_t>(-1) && srcLeft == 0 && dst == reinterpret_cast<char*>(out + 1);
  return one ? out[0] : 0;
}

}  // namespace

int main() {
  std::printf(
      "// Made by tools/make_cp936_table.cpp; do not edit. For each lead byte 0x81 ... 0xFE,\n"
      "// the characters of the trail bytes 0x40 ... 0xFE (0: no character).\n");
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      const char32_t c = decoded(std::string{char(lead), char(trail)});
      if (c > 0xFFFF) return 1;  // every character of the code page is in the BMP
      std::printf("0x%04X,%s", unsigned(c), (trail - 0x40) % 12 == 11 || trail == 0xFE ? "\n" : " ");
    }
  }
  return 0;
}
