// RenderGlyph over the GB2312 Chinese characters, beside a bare FreeType loop that renders
// and packs the same glyphs from the same face at the same size.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bare_freetype.h"
#include "fonts/glyph_rasterizer.h"
#include "text/cp936.h"

namespace {

// The 6,763 characters of GB2312 rows 16 … 87, as code page 936 bytes.
const std::vector<std::string>& gb2312Characters() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> chars;
    for (int hi = 0xB0; hi <= 0xF7; ++hi) {
      for (int lo = 0xA1; lo <= 0xFE; ++lo) chars.push_back({char(hi), char(lo)});
    }
    return chars;
  }();
  return all;
}

void RenderGlyph(benchmark::State& state) {
  const int dot = static_cast<int>(state.range(0));
  tarnic::FontLibrary fonts;
  tarnic::WorkBitmap bitmap;
  tarnic::FlashImage flash;
  tarnic::GlyphRequest request;
  request.face = "宋体";
  request.dotSize = dot;
  request.height = dot;
  for (auto _ : state) {
    tarnic::ProductionState production{true, tarnic::ByteOffset{0x100000}};
    for (const std::string& c : gb2312Characters()) {
      request.text = c;
      benchmark::DoNotOptimize(tarnic::renderGlyph(fonts, request, bitmap, production, flash));
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(gb2312Characters().size()));
}

// The least a renderer must do: load and render each glyph, sample it into columns.
void BareFreeTypeLoop(benchmark::State& state) {
  const int dot = static_cast<int>(state.range(0));
  tarnic::FontLibrary fonts;
  std::vector<char32_t> chars;
  for (const std::string& c : gb2312Characters()) chars.push_back(tarnic::utf8ToCodePoints(tarnic::cp936ToUtf8(c))[0]);
  tarnic::bench::BareFreeType bare(fonts, "宋体", chars.front(), dot);
  for (auto _ : state) {
    for (char32_t c : chars) benchmark::DoNotOptimize(bare.render(c).data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(chars.size()));
}

}  // namespace

BENCHMARK(RenderGlyph)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(BareFreeTypeLoop)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);
