#pragma once
// The sizes and offsets a glyph can be drawn with. The rasterizer refuses a value past them,
// and the recipe refuses it on its own line, before any job starts.

namespace tarnic {

inline constexpr int kLargestFontPixels = 1000;
inline constexpr int kLargestOffset = 10000;

}  // namespace tarnic
