#pragma once
// The extracted fonts' index and glyph data. The index holds four tables (24, 32, 48 and
// 64 dots) of 512 four-byte entries each; an entry names a character and where its glyph
// lies in the glyph data area, in units of 8 bytes. The module walks a table from its start
// and stops at the first erased entry, so a table is filled from its start without gaps.

#include <array>
#include <cstdint>
#include <optional>

#include "flash/flash_image.h"
#include "flash/memory_map.h"

namespace tarnic {

inline constexpr int kIndexTables = 4;
inline constexpr int kIndexEntries = 512;
inline constexpr uint64_t kIndexEntryBytes = 4;
inline constexpr uint64_t kIndexTableBytes = kIndexEntries * kIndexEntryBytes;
inline constexpr ByteOffset kFontIndexStart = fixed::kFontIndexArea.firstByte();

inline constexpr ByteOffset kGlyphDataStart = fixed::kGlyphDataArea.firstByte();
inline constexpr ByteOffset kGlyphDataEnd = fixed::kPageScriptArea.firstByte();
inline constexpr uint64_t kGlyphUnitBytes = 8;

// The table of a dot size (24, 32, 48, 64), or nothing for any other size.
std::optional<int> indexTableOf(int dots);
inline constexpr int kIndexTableDots[kIndexTables] = {24, 32, 48, 64};
constexpr ByteOffset indexTableStart(int table) { return {kFontIndexStart.value + uint64_t(table) * kIndexTableBytes}; }

struct FontIndexEntry {
  // A double-byte character's first byte; for a single-byte character its width in dots
  // (0: half the dot size).
  uint8_t first = 0xFF;
  uint8_t code = 0xFF;  // the character's last byte
  uint16_t glyphUnit = 0;

  // The first erased entry ends its table.
  bool endsTable() const { return first == FlashImage::kErased; }
  ByteOffset glyph() const { return {kGlyphDataStart.value + uint64_t(glyphUnit) * kGlyphUnitBytes}; }
  // The unit of a glyph at `at`, which must lie on an 8-byte boundary of the glyph data.
  static uint16_t unitOf(ByteOffset at) { return uint16_t((at.value - kGlyphDataStart.value) / kGlyphUnitBytes); }

  static FontIndexEntry read(const FlashImage& flash, ByteOffset at);
  void write(FlashImage& flash, ByteOffset at) const;
};

// The entry of a character in `table`, as the module finds it: the first whose code matches
// and, for a double-byte character (lead not 0), whose first byte is the lead too; where it
// stands is put in `at` when asked for.
std::optional<FontIndexEntry> findIndexEntry(const FlashImage& flash, int table, int lead, int code,
                                             ByteOffset* at = nullptr);

}  // namespace tarnic
