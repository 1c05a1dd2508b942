#pragma once
// A full font job: every code position of GB2312 (87 × 94) or GBK (126 × 191) drawn into
// its region in the format of flash/full_font.h.

#include <array>
#include <string>
#include <string_view>

#include "flash/full_font.h"
#include "flash/memory_map.h"
#include "fonts/font_job.h"

namespace tarnic {

struct FullFontSet {
  std::string_view name;    // as the command line names it
  std::string_view button;  // the window's button
  int dotSize;
  bool gbk;
  Region region;
  std::string_view key;  // the name of its upload, which the command line takes too

  const FullFontCodes& codes() const { return fullFontCodes(gbk); }
  int glyphs() const { return codes().glyphs(); }
  int bytesPerGlyph() const { return int(fullFontGlyphBytes(dotSize)); }
};

inline constexpr std::array<FullFontSet, 8> kFullFontSets{{
    {"gb2312-12", "bgb12", 12, false, Region::Font12Area, "font12"},
    {"gb2312-16", "bgb16", 16, false, Region::Font16Area, "font16"},
    {"gb2312-24", "bgb24", 24, false, Region::FullGb24, "gb24"},
    {"gb2312-32", "bgb32", 32, false, Region::FullGb32, "gb32"},
    {"gb2312-48", "bgb48", 48, false, Region::FullGb48, "gb48"},
    {"gbk-16", "bgbk16", 16, true, Region::FullGbk16, "gbk16"},
    {"gbk-24", "bgbk24", 24, true, Region::FullGbk24, "gbk24"},
    {"gbk-32", "bgbk32", 32, true, Region::FullGbk32, "gbk32"},
}};

// By its name or its upload's name (gb2312-24 or gb24); nothing when no set has it.
const FullFontSet* findFullFontSet(std::string_view name);

// What the set's glyphs are drawn from, in code order: each code's character, and a space
// where the first code that code page 936 leaves undefined sizes its blank glyph's cell.
std::u32string fullFontCharacters(const FullFontSet& set);

// Where the set's font goes: its region of the memory map, cut at the end of the image.
// The GBK 32-dot region ends at the Gbk32End of the image's ConfigRecord, when it holds one.
PageRange fullFontRegion(const FullFontSet& set, const MemoryMap& map, const FlashImage& flash);

class FullFontJob : public FontJob {
 public:
  // `looks` holds what the editor shows: face, font height and width, offsets and type.
  FullFontJob(FontJobContext context, const FullFontSet& set, PageRange region, GlyphRequest looks);

  int dropped() const { return dropped_; }

 private:
  void stepOnce() override;
  void finish() override;

  const FullFontSet& set_;
  GlyphRequest request_;
  uint64_t start_, end_;  // the region's bytes
  int dropped_ = 0;       // glyphs past the region's end, not written
  int firstDroppedCode_ = 0;
};

}  // namespace tarnic
