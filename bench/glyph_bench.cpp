// RenderGlyph over the GB2312 Chinese characters, beside a bare FreeType loop that renders
// and packs the same glyphs from the same face at the same size.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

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
  std::vector<std::u32string> chars;
  for (const std::string& c : gb2312Characters()) chars.push_back(tarnic::utf8ToCodePoints(tarnic::cp936ToUtf8(c)));
  FT_Face face = fonts.faceFor("宋体", chars.front()[0]);
  const auto cell = fonts.size(face, dot, 0);
  const int rows = dot == 12 ? 16 : dot;
  std::vector<uint8_t> out(size_t(dot) * size_t(rows) / 8);
  for (auto _ : state) {
    for (const std::u32string& c : chars) {
      FT_Load_Char(face, c[0], FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_NO_HINTING);
      const FT_Bitmap& bm = face->glyph->bitmap;
      std::fill(out.begin(), out.end(), 0);
      for (int x = 0; x < dot; ++x) {
        for (int y = 0; y < rows; ++y) {
          const int bx = x - face->glyph->bitmap_left, by = y - (cell.ascent - face->glyph->bitmap_top);
          if (bx < 0 || by < 0 || bx >= int(bm.width) || by >= int(bm.rows)) continue;
          if (bm.buffer[by * bm.pitch + bx / 8] & (0x80 >> (bx % 8)))
            out[size_t(x * rows / 8 + y / 8)] |= uint8_t(1 << (y % 8));
        }
      }
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(chars.size()));
}

}  // namespace

BENCHMARK(RenderGlyph)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(BareFreeTypeLoop)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);
