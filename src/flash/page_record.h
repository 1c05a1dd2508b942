#pragma once
// The page records: page N's script (its lines joined, code page 936) in the N-th 1,024-byte
// record of the PageScriptArea, ended by a 0x00 byte; the record of an empty page is erased.

#include <string>
#include <string_view>

#include "flash/flash_image.h"
#include "flash/memory_map.h"

namespace tarnic {

inline constexpr int kPageRecords = 128;
inline constexpr uint64_t kPageRecordBytes = kBlockBytes;
// The longest script a record holds: its end byte takes the last place.
inline constexpr size_t kLongestPageScript = kPageRecordBytes - 1;

// Page 1 … kPageRecords.
constexpr ByteOffset pageRecordStart(int page) {
  return {fixed::kPageScriptArea.firstByte().value + uint64_t(page - 1) * kPageRecordBytes};
}

// The caller keeps the script to kLongestPageScript bytes.
void writePageRecord(FlashImage& flash, int page, std::string_view script);
// The script as the module reads it: the bytes before the first 0x00 (or the whole record);
// empty for an erased record.
std::string readPageRecord(const FlashImage& flash, int page);

}  // namespace tarnic
