#include "flash/font_index.h"

namespace tarnic {

std::optional<int> indexTableOf(int dots) {
  for (int t = 0; t < kIndexTables; ++t) {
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
  for (int e = 0; e < kIndexEntries; ++e) {
    const ByteOffset entryAt{indexTableStart(table).value + uint64_t(e) * kIndexEntryBytes};
    const FontIndexEntry entry = FontIndexEntry::read(flash, entryAt);
    if (entry.endsTable()) return std::nullopt;
    if (entry.code == code && (lead == 0 || entry.first == lead)) {
      if (at) *at = entryAt;
      return entry;
    }
  }
  return std::nullopt;
}

}  // namespace tarnic
