/*
 * Holds the movable boundaries and derives each region from two neighbouring ones, so moving one
 * boundary changes both the region that ends there and the one that starts there. Regions are
 * worked out on every call, so they follow the latest configure().
 */
#include "flash/memory_map.h"

#include <cassert>

namespace tarnic {

MemoryMap::MemoryMap() { configured_.fill(fixed::kFlashEnd); }

Page MemoryMap::operator[](Boundary b) const {
  // With NDEBUG the assert is gone, and at() then throws std::out_of_range, since Gbk32End's index
  // 6 is past the six stored pages.
  assert(b != Boundary::Gbk32End);
  return configured_.at(static_cast<size_t>(b));
}

void MemoryMap::configure(const Layout& layout) {
  // Copies by index because the layout has one value more than the map. Order and range are not
  // checked, so users of a region must cope with odd bounds.
  for (size_t i = 0; i < kConfiguredBoundaries; ++i) configured_[i] = layout.ends[i];
}

PageRange MemoryMap::region(Region r) const {
  using B = Boundary;
  const MemoryMap& m = *this;
  switch (r) {
    case Region::ConfigArea:
      return {fixed::kConfigArea, fixed::kFontIndexArea};
    case Region::FontIndexArea:
      return {fixed::kFontIndexArea, fixed::kPictureIndexArea};
    case Region::PictureIndexArea:
      return {fixed::kPictureIndexArea, fixed::kFont12Area};
    case Region::Font12Area:
      return {fixed::kFont12Area, fixed::kFont16Area};
    case Region::Font16Area:
      return {fixed::kFont16Area, fixed::kAscii16Area};
    case Region::Ascii16Area:
      return {fixed::kAscii16Area, fixed::kGlyphDataArea};
    case Region::GlyphDataArea:
      return {fixed::kGlyphDataArea, fixed::kPageScriptArea};
    case Region::PageScriptArea:
      return {fixed::kPageScriptArea, fixed::kPictureArea};
    case Region::PictureArea:
      return {fixed::kPictureArea, m[B::PictureEnd]};
    case Region::FullGb24:
      return {m[B::PictureEnd], m[B::Gb24End]};
    case Region::FullGb32:
      return {m[B::Gb24End], m[B::Gb32End]};
    case Region::FullGb48:
      return {m[B::Gb32End], m[B::Gb48End]};
    case Region::FullGbk16:
      return {m[B::Gb48End], m[B::Gbk16End]};
    case Region::FullGbk24:
      return {m[B::Gbk16End], m[B::Gbk24End]};
    case Region::FullGbk32:
      return {m[B::Gbk24End], fixed::kFlashEnd};
  }
  // Reached only by a value that is no enumerator; the result is the empty range 0 to 0.
  return {};
}

}  // namespace tarnic
