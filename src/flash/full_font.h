#pragma once
// A full font holds every code position of its character set, first byte major, one glyph
// of the dot size after the other from its region's first byte, blank positions included,
// so that the module finds any character by arithmetic alone. A glyph is column after
// column, each column the rows' bits low bit first, whole bytes a column (the 12-dot font
// takes two bytes a column).

#include <cstdint>
#include <optional>

#include "flash/flash_units.h"

namespace tarnic {

struct FullFontCodes {
  int firstLead;
  int leads;
  int firstTrail;
  int trails;

  constexpr int glyphs() const { return leads * trails; }
  // The position of a code in the font, or nothing outside the set's ranges.
  constexpr std::optional<int> position(int lead, int trail) const {
    if (lead < firstLead || lead >= firstLead + leads || trail < firstTrail || trail >= firstTrail + trails) {
      return std::nullopt;
    }
    return (lead - firstLead) * trails + (trail - firstTrail);
  }
};

inline constexpr FullFontCodes kGb2312Codes{0xA1, 87, 0xA1, 94};
inline constexpr FullFontCodes kGbkCodes{0x81, 126, 0x40, 191};

constexpr const FullFontCodes& fullFontCodes(bool gbk) { return gbk ? kGbkCodes : kGb2312Codes; }

// The bytes of one double-byte glyph of that dot size.
constexpr uint64_t fullFontGlyphBytes(int dots) { return uint64_t(dots) * uint64_t(dots == 12 ? 16 : dots) / 8; }

// Where the glyph of (lead, trail) lies in a full font that starts at `start`; nothing when
// the code lies outside the set (such a character is drawn blank, not from whatever lies
// beside the font).
inline std::optional<ByteOffset> fullFontGlyph(ByteOffset start, bool gbk, int dots, int lead, int trail) {
  const auto at = fullFontCodes(gbk).position(lead, trail);
  if (!at) return std::nullopt;
  return ByteOffset{start.value + uint64_t(*at) * fullFontGlyphBytes(dots)};
}

}  // namespace tarnic
