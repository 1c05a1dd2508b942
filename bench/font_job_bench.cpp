// A full-font job headless, as tarnic-cli fonts full runs it, beside a bare FreeType loop
// that renders and packs the same code positions with the same face.

#include <benchmark/benchmark.h>

#include "bare_freetype.h"
#include "fonts/full_font_job.h"
#include "text/cp936.h"

namespace {

using tarnic::FullFontSet;

const FullFontSet& setOf(const benchmark::State& state) { return tarnic::kFullFontSets.at(size_t(state.range(0))); }

void FullFontJobHeadless(benchmark::State& state) {
  const FullFontSet& set = setOf(state);
  state.SetLabel(std::string(set.name));
  tarnic::FontLibrary fonts;
  tarnic::WorkBitmap bitmap;
  tarnic::ProductionState production;
  tarnic::FlashImage flash;
  tarnic::FontJobState jobState;
  tarnic::GlyphRequest looks;
  looks.height = set.dotSize;
  for (auto _ : state) {
    // Room for the whole set, so that every glyph is written.
    tarnic::FullFontJob job({fonts, bitmap, production, flash, jobState}, set,
                            {tarnic::Page{4096}, tarnic::Page{32768}}, looks);
    job.run();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * set.glyphs());
}

void BareFreeTypeFullFont(benchmark::State& state) {
  const FullFontSet& set = setOf(state);
  state.SetLabel(std::string(set.name));
  std::vector<char32_t> codes;
  for (int i = 0; i < set.glyphs(); ++i) {
    const char32_t c = tarnic::cp936DoubleByte(uint8_t(set.codes().firstLead + i / set.codes().trails),
                                               uint8_t(set.codes().firstTrail + i % set.codes().trails));
    if (c != U'\uFFFD') codes.push_back(c);
  }
  tarnic::FontLibrary fonts;
  tarnic::bench::BareFreeType bare(fonts, "宋体", U'啊', set.dotSize);
  for (auto _ : state) {
    for (char32_t c : codes) benchmark::DoNotOptimize(bare.render(c).data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * set.glyphs());
}

}  // namespace

// gb2312-16 and gbk-32
BENCHMARK(FullFontJobHeadless)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BareFreeTypeFullFont)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond);
