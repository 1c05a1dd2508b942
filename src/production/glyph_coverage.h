#pragma once
// What the pages will show: for every character a page's text commands draw, the glyph the
// module will draw it with, read by the simulated screen itself from the flash as it is
// configured; and, beside it, what else would go wrong on the device: a page too long for
// its record, a picture the index lacks, text past the screen's right edge.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "designer/gd.h"
#include "link/page_table.h"

namespace tarnic {

// A command of a page, as the page's script holds it (code page 936).
struct CommandUse {
  int page = 0;
  std::string command;
  // For a use in the firmware's sources (page 0): "file:line".
  std::string source{};
  bool operator==(const CommandUse&) const = default;
};

struct CharacterCoverage {
  int size = 0;           // the dot size of the text commands that draw it
  std::string character;  // code page 936: one byte, or two
  GlyphSource source = GlyphSource::SmallFont;
  // The glyph drawn draws nothing: a code outside its font, or a glyph without a dot for a
  // character that is not a space.
  bool blank = false;
  bool erased = false;           // every byte of the glyph erased: the module draws a solid block
  std::vector<CommandUse> uses;  // in the order met; a command again only after another

  bool doubleByte() const { return character.size() == 2; }
  // The module shows another size's glyph, nothing, or a block.
  bool missing() const { return blank || erased || source == GlyphSource::Fallback16; }
};

struct LongPage {
  int page = 0;
  size_t bytes = 0;  // the record's script, longer than kLongestPageScript
};

struct MissingPicture {
  int page = 0;
  std::string command;
  int64_t picture = 0;
};

struct TextOverflow {
  int page = 0;
  std::string command;
  int64_t right = 0;  // the first column past the text, beyond the screen's width
};

struct CoverageReport {
  int width = 0, height = 0;
  // Every character of every size the pages draw, by size, smallest first, and in each size
  // in the order first met.
  std::vector<CharacterCoverage> characters;
  std::vector<LongPage> longPages;
  std::vector<MissingPicture> missingPictures;
  std::vector<TextOverflow> overflows;

  std::vector<const CharacterCoverage*> missing() const;
  // Nothing missing, too long or off the screen.
  bool clean() const;
};

// The pages `numbers` (1 … 128, each once, in order) of `pages`, read over `flash` on a
// screen of `width` × `height`. A command that the screen cannot draw ends its page there,
// as it does when drawing.
CoverageReport coverPages(const FlashImage& flash, const PageTable& pages, std::span<const int> numbers,
                          int width = kDefaultScreenWidth, int height = kDefaultScreenHeight);
// Every page.
CoverageReport coverPages(const FlashImage& flash, const PageTable& pages, int width = kDefaultScreenWidth,
                          int height = kDefaultScreenHeight);

// "16-dot font", "24-dot extracted font", … : where a character's glyph comes from, for people.
std::string sourceName(GlyphSource source, int size);
// "欢" or "<0x07>": a character for people, in UTF-8.
std::string characterText(std::string_view character);

}  // namespace tarnic
