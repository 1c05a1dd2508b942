#pragma once
// The 128-byte ConfigRecord at flash byte 0x1000, which tells the module (and the next
// start of the program) where the configured regions lie.

#include "workspace/flash_image.h"
#include "workspace/memory_map.h"

namespace tarnic {

inline constexpr ByteOffset kConfigRecordOffset{0x1000};
inline constexpr uint64_t kConfigRecordBytes = 128;

struct ConfigReading {
  bool valid = false;
  // The six configured boundaries (32768 each when the record is not valid) and
  // Gbk32End (0 when it is not valid).
  Layout layout;
};

ConfigReading readConfigRecord(const FlashImage& flash);

// Writes the four markers and the seven values; the 110 bytes between them keep what
// the image holds there.
void writeConfigRecord(FlashImage& flash, const Layout& layout);

}  // namespace tarnic
