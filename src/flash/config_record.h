#pragma once
// The 128-byte ConfigRecord at flash byte 0x1000, which tells the module (and the next
// start of the program) where the configured regions lie: two marker bytes, seven 16-bit
// page values (big-endian), and two marker bytes at its end.

#include <array>

#include "flash/flash_image.h"
#include "flash/memory_map.h"

namespace tarnic {

inline constexpr ByteOffset kConfigRecordOffset = fixed::kConfigArea.firstByte();
inline constexpr uint64_t kConfigRecordBytes = 128;
// A GBK value that says "no GBK font of this size".
inline constexpr uint16_t kNoGbkFont = 0xFFFF;

// The record's bytes as they stand.
struct ConfigValues {
  bool valid = false;  // all four markers in place
  std::array<uint16_t, kLayoutValues> values{};
  uint16_t operator[](Boundary b) const { return values[static_cast<size_t>(b)]; }
};

ConfigValues readConfigValues(const FlashImage& flash);

struct ConfigReading {
  bool valid = false;
  // The six configured boundaries (32768 each when the record is not valid) and
  // Gbk32End (0 when it is not valid).
  Layout layout;
};

// The record as the program reads it at start-up.
ConfigReading readConfigRecord(const FlashImage& flash);

// Writes the four markers and the seven values; the 110 bytes between them keep what
// the image holds there.
void writeConfigRecord(FlashImage& flash, const Layout& layout);

// Where the module draws its double-byte fonts of each size from, as it reads the record.
// It differs from the program's reading: a full font is there only when its region is not
// empty, and a GBK font replaces the GB2312 one of its size.
struct FontLayout {
  Page start16 = fixed::kFont16Area;
  bool gbk16 = false;
  Page full24{0};  // the first page of a full font; 0: none
  Page full32{0};
  Page full48{0};
  bool gbk24 = false;
  bool gbk32 = false;
};

FontLayout moduleFontLayout(const ConfigValues& record);

}  // namespace tarnic
