/*
 * Draws a full font one code at a time and writes each glyph at the offset its code position
 * gives. The region chosen for the set becomes a byte span in the constructor, stepOnce handles
 * the code that done_ stands at, and finish reports the run. A glyph that does not fit is counted
 * and skipped without stopping the job, and finish works out from that count what was written.
 */
#include "fonts/full_font_job.h"

#include <algorithm>

#include "flash/config_record.h"
#include "text/bytes.h"
#include "text/cp936.h"
#include "text/translation.h"

namespace tarnic {
const FullFontSet* findFullFontSet(std::string_view name) {
  for (const FullFontSet& set : kFullFontSets) {
    if (set.name == name || set.key == name) return &set;
  }
  return nullptr;
}

std::u32string fullFontCharacters(const FullFontSet& set) {
  const FullFontCodes& codes = set.codes();
  std::u32string characters;
  // One space serves all undefined codes, so the result can be shorter than the set's glyph count
  // and its indexes are not code positions.
  bool blank = false;
  for (int lead = codes.firstLead; lead < codes.firstLead + codes.leads; ++lead) {
    for (int trail = codes.firstTrail; trail < codes.firstTrail + codes.trails; ++trail) {
      const char32_t c = cp936DoubleByte(uint8_t(lead), uint8_t(trail));
      if (c != U'\uFFFD') {
        characters += c;
      } else if (!blank) {
        characters += U' ';
        blank = true;
      }
    }
  }
  return characters;
}

PageRange fullFontRegion(const FullFontSet& set, const MemoryMap& map, const FlashImage& flash) {
  PageRange range = map.region(set.region);
  if (set.region == Region::FullGbk32) {
    const ConfigReading record = readConfigRecord(flash);
    if (record.valid) range.end = record.layout[Boundary::Gbk32End];
  }
  // Applied after the record's end has been taken, so that neither source can reach past the
  // image.
  range.end = std::min(range.end, fixed::kFlashEnd);
  return range;
}

// An end below the start is raised to it, which leaves an empty region and not an inverted one.
FullFontJob::FullFontJob(FontJobContext context, const FullFontSet& set, PageRange region, GlyphRequest looks)
    : FontJob(context, set.glyphs()),
      set_(set),
      request_(std::move(looks)),
      start_(region.firstByte().value),
      end_(std::max(region.firstByte().value, std::min<uint64_t>(region.endByte().value, kFlashBytes))) {
  // The set decides these, whatever the caller's looks hold.
  request_.dotSize = set.dotSize;
  request_.fixedWindow = true;
  c_.production.writeCursor = ByteOffset{start_};
}

void FullFontJob::stepOnce() {
  const FullFontCodes& codes = set_.codes();
  // All trails of one lead come before the next lead: with 94 trails, done_ = 100 is the second
  // lead and its seventh trail.
  const int lead = codes.firstLead + done_ / codes.trails;
  const int trail = codes.firstTrail + done_ % codes.trails;
  const uint64_t at = start_ + uint64_t(done_) * uint64_t(set_.bytesPerGlyph());
  // The whole glyph must fit. With 72 bytes a glyph and a region of 200, glyph 2 would end at 216
  // and is dropped.
  if (at + uint64_t(set_.bytesPerGlyph()) > end_) {
    if (dropped_++ == 0) firstDroppedCode_ = lead << 8 | trail;
    return;
  }
  // A code that code page 936 leaves undefined gets a blank glyph, not its trail byte
  // drawn as a letter of its own.
  const char code[2] = {char(lead), char(trail)};
  request_.text = cp936DoubleByte(uint8_t(lead), uint8_t(trail)) == U'\uFFFD' ? std::string() : std::string(code, 2);
  draw(request_);
  c_.flash.write(ByteOffset{at}, glyph_);
  c_.production.writeCursor = ByteOffset{at + glyph_.size()};
}

void FullFontJob::finish() {
  // Offsets rise with the code, so the dropped glyphs are the last ones and the written ones form
  // one run. The end reported is the byte just past it.
  const int written = set_.glyphs() - dropped_;
  const uint64_t bytes = uint64_t(written) * uint64_t(set_.bytesPerGlyph());
  report_.push_back(withArgs(translate("fonts", "%1：写入%2个字形，字节0x%3至0x%4"),
                             {set_.name, std::to_string(written), hexDigits(start_, 6), hexDigits(start_ + bytes, 6)}));
  // A family that is not installed was drawn with another face: the report names it.
  if (!c_.fonts.isInstalled(request_.face)) {
    report_.push_back(
        withArgs(translate("fonts", "%1：没有安装“%2”，改用%3绘制"),
                 {set_.name, request_.face, FontLibrary::familyOf(c_.fonts.faceFor(request_.face, U'\u4E2D'))}));
  }
  if (dropped_ > 0) {
    leftOut_ = true;
    report_.push_back(withArgs(translate("fonts", "%1：从编码%2起的%3个字形超出区域（0x%4至0x%5），没有写入"),
                               {set_.name, hexDigits(uint64_t(firstDroppedCode_), 4), std::to_string(dropped_),
                                hexDigits(start_, 6), hexDigits(end_, 6)}));
  }
}

}  // namespace tarnic
