// Arbitrary command lines over an arbitrary flash image: the script is the input up to its
// first zero byte; the rest is laid over the structures the simulator reads (the
// ConfigRecord, the glyph index tables, the picture index, the first pictures). The same
// lines read without ink must meet the same glyphs as when drawn: what a page is found to
// lack is what its drawing lacks.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "designer/cmdwork.h"
#include "designer/page_script.h"

namespace {

void layOver(tarnic::FlashImage& flash, const uint8_t* data, size_t size) {
  struct Area {
    uint64_t start, bytes;
  };
  constexpr Area kAreas[] = {{0x1000, 128}, {0x2000, 0x2000}, {0x4000, 0x1000}, {0x100000, 0x10000}};
  for (const Area& area : kAreas) {
    const size_t n = std::min<size_t>(size, area.bytes);
    flash.write(tarnic::ByteOffset{area.start}, std::span<const uint8_t>(data, n));
    data += n;
    size -= n;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static tarnic::FlashImage* flash = new tarnic::FlashImage;
  flash->erase();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t zero = input.find('\0');
  const std::string_view script = input.substr(0, zero);
  if (zero != std::string_view::npos) layOver(*flash, data + zero + 1, size - zero - 1);
  const auto lines = tarnic::importScript(script);
  auto glyphsMet = [&](bool ink) {
    std::vector<tarnic::GlyphUse> met;
    tarnic::Tcmd cmd(*flash, 96, 64);
    cmd.simulator().setInk(ink);
    cmd.simulator().setGlyphObserver([&met](const tarnic::GlyphUse& use) { met.push_back(use); });
    try {
      tarnic::drawList(cmd, lines);
    } catch (const tarnic::DrawError&) {
    }
    return met;
  };
  const auto drawn = glyphsMet(true), read = glyphsMet(false);
  auto same = [](const tarnic::GlyphUse& a, const tarnic::GlyphUse& b) {
    return a.size == b.size && a.lead == b.lead && a.trail == b.trail && a.source == b.source && a.blank == b.blank &&
           a.x == b.x && a.y == b.y && a.columns == b.columns;
  };
  if (drawn.size() != read.size() || !std::equal(drawn.begin(), drawn.end(), read.begin(), same)) std::abort();
  return 0;
}
