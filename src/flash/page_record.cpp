/*
 * Stores a page's script as zero-ended bytes in its fixed record and reads it back.
 */
#include "flash/page_record.h"

#include <algorithm>

namespace tarnic {

void writePageRecord(FlashImage& flash, int page, std::string_view script) {
  const ByteOffset record = pageRecordStart(page);
  if (script.empty()) {
    auto bytes = flash.writable(record, kPageRecordBytes);
    std::fill(bytes.begin(), bytes.end(), FlashImage::kErased);
    return;
  }
  // Bytes behind the end byte keep their old contents, which reading never reaches.
  flash.write(record, std::span(reinterpret_cast<const uint8_t*>(script.data()), script.size()));
  flash.set(ByteOffset{record.value + script.size()}, 0x00);
}

std::string readPageRecord(const FlashImage& flash, int page) {
  const auto bytes = flash.read(pageRecordStart(page), kPageRecordBytes);
  // Tested first because an erased record holds no zero and would come back as 1,024 bytes of
  // 0xFF.
  if (bytes[0] == FlashImage::kErased) return {};
  const auto end = std::find(bytes.begin(), bytes.end(), uint8_t{0});
  return std::string(bytes.begin(), end);
}

}  // namespace tarnic
