#pragma once
// The fonts a module has in its flash when it comes from its maker: the 12- and 16-dot
// GB2312 fonts in the editor's first face, and the 8×16 ASCII font from a monospaced face,
// drawn as the font jobs and the project's ASCII font file draw them.

#include <array>
#include <filesystem>

#include "flash/ascii_area.h"
#include "flash/flash_image.h"
#include "fonts/font_library.h"
#include "fonts/glyph_rasterizer.h"

namespace tarnic {

inline constexpr const char* kFactoryFace = kDefaultFace;
inline constexpr const char* kFactoryAsciiFace = "DejaVu Sans Mono";

// The 8×16 ASCII font in the layout of work/asc, drawn from a monospaced font file: codes
// 0x20 … 0x80 and the first 8 bytes of 0x81, 16 bytes each (8 columns left to right, 2 bytes
// a column top to bottom, bit 0 the top row of each byte, 1 = ink); 0x7F and 0x81 blank,
// 0x80 the euro sign, as code page 936 has it. Throws FileError when the file cannot be
// opened as a font.
std::array<uint8_t, kAsciiAreaBytes> drawAscii16(const std::filesystem::path& fontFile);

// Writes the three fonts into `flash`. Throws Error when no installed face can be opened.
void writeFactoryFonts(FlashImage& flash, FontLibrary& fonts);

}  // namespace tarnic
