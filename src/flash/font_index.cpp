/*
 * Maps dot sizes to index tables, converts entries to and from their four flash bytes, and looks
 * characters up by walking a table from its start until a match or the first erased entry.
 */
#include "flash/font_index.h"

#include "text/big_endian.h"

namespace tarnic {

std::optional<int> indexTableOf(int dots) {
  for (int t = 0; t < kIndexTables; ++t) {
    // The position in kIndexTableDots is the table number: 48 dots give table 2.
    if (kIndexTableDots[t] == dots) return t;
  }
  return std::nullopt;
}

FontIndexEntry FontIndexEntry::read(const FlashImage& flash, ByteOffset at) {
  const auto b = flash.read(at, kIndexEntryBytes);
  return {b[0], b[1], flash.u16(ByteOffset{at.value + 2})};
}

void FontIndexEntry::write(FlashImage& flash, ByteOffset at) const {
  flash.set(at, first);
  flash.set(ByteOffset{at.value + 1}, code);
  flash.setU16(ByteOffset{at.value + 2}, glyphUnit);
}

std::optional<FontIndexEntry> findIndexEntry(const FlashImage& flash, int table, int lead, int code, ByteOffset* at) {
  // The whole table in one read: the simulated screen looks up every character it draws.
  const auto entries = flash.read(indexTableStart(table), kIndexTableBytes);
  for (uint64_t e = 0; e < kIndexTableBytes; e += kIndexEntryBytes) {
    const auto bytes = entries.subspan(e).first<kIndexEntryBytes>();
    const FontIndexEntry entry{bytes[0], bytes[1], big_endian::readU16(bytes.subspan<2, 2>())};
    // Must come before the match: an erased entry also has code 0xFF and would otherwise answer a
    // search for lead 0, code 0xFF.
    if (entry.endsTable()) return std::nullopt;
    if (entry.code == code && (lead == 0 || entry.first == lead)) {
      if (at) *at = ByteOffset{indexTableStart(table).value + e};
      return entry;
    }
  }
  return std::nullopt;
}

}  // namespace tarnic
