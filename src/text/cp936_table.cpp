#include "text/cp936_table.h"

#include "text/cp936.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace tarnic::cp936table {
namespace {

constexpr unsigned kFirstLead = 0x81, kLastLead = 0xFE, kFirstTrail = 0x40, kLastTrail = 0xFE;
constexpr unsigned kTrails = kLastTrail - kFirstTrail + 1;
constexpr char32_t kEuro = 0x20AC;  // the one character of a single byte above ASCII, 0x80

constexpr std::array<uint16_t, (kLastLead - kFirstLead + 1) * kTrails> kDoubleBytes{
#include "text/cp936_table.inc"
};

char32_t doubleByte(unsigned lead, unsigned trail) {
  if (lead < kFirstLead || lead > kLastLead || trail < kFirstTrail || trail > kLastTrail) return 0;
  return kDoubleBytes[(lead - kFirstLead) * kTrails + (trail - kFirstTrail)];
}

// The character a strict UTF-8 decoder reads at `at` (no overlong forms, surrogates or
// code points past U+10FFFF) and its length; length 0 when the bytes there are no character.
std::pair<char32_t, size_t> utf8At(std::string_view s, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[at + i]); };
  const unsigned lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  size_t n = 0;
  unsigned low = 0x80, high = 0xBF;  // the second byte's range
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {0, 0};
  }
  if (at + n > s.size()) return {0, 0};
  if (byte(1) < low || byte(1) > high) return {0, 0};
  char32_t c = lead & (0x7F >> n);
  for (size_t i = 1; i < n; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {0, 0};
    c = c << 6 | (byte(i) & 0x3F);
  }
  return {c, n};
}

// How many bytes of a broken UTF-8 sequence count as one character: the lead byte and the
// continuation bytes that follow it, as far as they go.
size_t brokenLength(std::string_view s, size_t at) {
  const auto lead = static_cast<unsigned char>(s[at]);
  const size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  size_t length = 1;
  while (length < n && at + length < s.size() && (static_cast<unsigned char>(s[at + length]) & 0xC0) == 0x80) ++length;
  return length;
}

const std::unordered_map<char32_t, uint16_t>& encodings() {
  static const std::unordered_map<char32_t, uint16_t> map = [] {
    std::unordered_map<char32_t, uint16_t> m;
    m.reserve(kDoubleBytes.size());
    for (unsigned lead = kFirstLead; lead <= kLastLead; ++lead) {
      for (unsigned trail = kFirstTrail; trail <= kLastTrail; ++trail) {
        if (const char32_t c = doubleByte(lead, trail)) m.emplace(c, uint16_t(lead << 8 | trail));
      }
    }
    return m;
  }();
  return map;
}

}  // namespace

std::string toUtf8(std::string_view cp936) {
  std::string out;
  out.reserve(cp936.size() * 3 / 2);
  for (size_t i = 0; i < cp936.size();) {
    const auto b = static_cast<unsigned char>(cp936[i]);
    if (b < 0x80) {
      out += char(b);
      ++i;
    } else if (b == 0x80) {
      appendUtf8(out, kEuro);
      ++i;
    } else if (const char32_t c = i + 1 < cp936.size() ? doubleByte(b, static_cast<unsigned char>(cp936[i + 1])) : 0) {
      appendUtf8(out, c);
      i += 2;
    } else {
      // A lead byte without its trail drops only the lead, so that the next byte still shows.
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}

std::string fromUtf8(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto [c, length] = utf8At(utf8, i);
    if (length == 0) {
      out += '?';
      i += brokenLength(utf8, i);
      continue;
    }
    i += length;
    if (c < 0x80) {
      out += char(c);
    } else if (c == kEuro) {
      out += '\x80';
    } else if (c >= 0xE0000 && c <= 0xE007F) {
      // The tag characters say something of the text around them, not a character of their
      // own: the converter leaves them out.
    } else if (const auto it = encodings().find(c); it != encodings().end()) {
      out += char(it->second >> 8);
      out += char(it->second & 0xFF);
    } else {
      out += '?';
    }
  }
  return out;
}

size_t validUtf8Length(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();) {
    const size_t length = utf8At(utf8, i).second;
    if (length == 0) return i;
    i += length;
  }
  return utf8.size();
}

}  // namespace tarnic::cp936table
