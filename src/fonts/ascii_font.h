#pragma once
// The 8×16 ASCII font: 16 bytes a character from 0x20 on, copied as it stands from the
// file work/asc into the Ascii16Area.

#include <filesystem>

#include "flash/ascii_area.h"
#include "flash/flash_image.h"
#include "fonts/font_slots.h"

namespace tarnic {

inline constexpr const char* kAsciiFontPath = "work/asc";

// Reads up to 1,560 bytes of `file` into `buffer` (a short file leaves the rest of it as it
// was) and copies the whole buffer into the Ascii16Area. Returns the bytes read. Throws
// FileError when the file cannot be opened or read; nothing changes then.
size_t produceAscii16(const std::filesystem::path& file, std::array<uint8_t, kAsciiAreaBytes>& buffer,
                      FlashImage& flash);

}  // namespace tarnic
