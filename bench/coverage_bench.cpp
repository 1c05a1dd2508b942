// Glyph coverage of 128 pages of about 1,000 bytes each (text of every size, shapes and
// pictures) over a flash with a full 24-dot font and extracted 32-dot glyphs, beside one
// draw of the same 128 pages on the simulated screen.

#include <benchmark/benchmark.h>

#include "designer/cmdwork.h"
#include "designer/page_script.h"
#include "flash/config_record.h"
#include "flash/font_index.h"
#include "production/glyph_coverage.h"
#include "text/cp936.h"

namespace {

using namespace tarnic;

struct Fixture {
  FlashImage flash;
  PageTable pages;

  Fixture() {
    Layout layout;
    // Ends are page numbers. The second region runs from 8192 to 10496, which is 2304 pages; the
    // five after it end on the same page and so are empty.
    const std::array<uint16_t, 7> ends{8192, 10496, 10496, 10496, 10496, 10496, 10496};
    for (size_t i = 0; i < ends.size(); ++i) layout.ends[i] = Page{ends[i]};
    writeConfigRecord(flash, layout);
    for (int i = 0; i < 200; ++i) {
      // Codes run through 94 trail bytes per lead byte: i = 93 gives B0 FE, i = 94 gives B1 A1,
      // and the last, i = 199, gives B2 AC. Entries lie 4 bytes apart.
      FontIndexEntry{uint8_t(0xB0 + i / 94), uint8_t(0xA1 + i % 94), uint16_t(i * 16)}.write(
          flash, ByteOffset{indexTableStart(1).value + uint64_t(i) * 4});
    }
    PictureEntry{320, 240, 0x100000}.write(flash, 1);
    const std::string texts[] = {"控制面板的温度与湿度显示ABC", "啊阿埃挨哎唉哀皑癌蔼矮艾碍爱隘", "Temperature 25.5 C"};
    for (int n = 1; n <= kPageCount; ++n) {
      std::string script = "CLS(0);PIC(0,0,1);BOXF(0,0,100,40,2);";
      // The length is counted in UTF-8, where a Chinese character takes three bytes. Code page 936
      // takes two, so the stored script comes out shorter; the limit of 1000 applies to those
      // converted bytes.
      for (int i = 0; script.size() < 950; ++i) {
        const std::string& text = texts[size_t(i + n) % 3];
        // Text repeats every 3 commands and size every 5, so all 15 pairings come up in turn. Page
        // 1 starts with the second text at 12 dots, then the third at 16.
        const int size = std::array{12, 16, 24, 32, 48}[size_t(i % 5)];
        script += "DS" + std::to_string(size) + "(" + std::to_string(i % 7 * 10) + "," + std::to_string(i * 8 % 200) +
                  ",'" + text + "',1);";
      }
      pages.store(n, "", utf8ToCp936(script).substr(0, 1000));
    }
  }
};

const Fixture& fixture() {
  // Built once, on the first call, and shared read-only. Both benchmarks call this before their
  // loops, so the building is not timed.
  static const Fixture f;
  return f;
}

void CoverageOf128Pages(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) {
    const CoverageReport report = coverPages(f.flash, f.pages, 854, 480);
    benchmark::DoNotOptimize(report.characters.data());
  }
}

void DrawOf128Pages(benchmark::State& state) {
  const Fixture& f = fixture();
  std::vector<std::vector<std::string>> lines;
  // Scripts are split into commands before the timed loop, so the baseline measures drawing alone.
  for (int n = 1; n <= kPageCount; ++n) lines.push_back(importScript(scriptToText(f.pages.row(n).script)));
  // One screen serves all iterations; each page's script begins with CLS(0).
  Tcmd cmd(f.flash, 854, 480);
  for (auto _ : state) {
    for (const auto& page : lines) drawList(cmd, page);
    benchmark::DoNotOptimize(cmd.simulator().screen().data());
  }
}

}  // namespace

BENCHMARK(CoverageOf128Pages)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawOf128Pages)->Unit(benchmark::kMillisecond);
