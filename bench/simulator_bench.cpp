// A page of 100 commands drawn on an 854 × 480 simulated screen, beside one bare fill of a
// screen image of that size.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "designer/cmdwork.h"
#include "designer/page_script.h"
#include "text/cp936.h"

namespace {

// Builds the 100 commands: 2 to begin with, 15 × 4 = 60 shapes and 19 × 2 = 38 text lines. The
// caller checks this total, so a change to either loop count needs a matching change there.
std::vector<std::string> page() {
  std::string script = "CLS(0);PIC(10,10,1);";
  for (int i = 0; i < 15; ++i) {
    script += "BOX(" + std::to_string(i * 20) + ",300," + std::to_string(i * 20 + 50) + ",400,1);";
    script += "BOXF(" + std::to_string(i * 20) + ",100," + std::to_string(i * 20 + 40) + ",160,2);";
    script += "CIR(" + std::to_string(400 + i * 10) + ",240,40,3);";
    script += "CIRF(" + std::to_string(400 + i * 10) + ",120,30,4);";
  }
  for (int i = 0; i < 19; ++i) {
    script += "DS16(0," + std::to_string(i * 18) + ",'控制面板的温度与湿度显示ABCDEFGH',5);";
    script += "DS24(400," + std::to_string(i * 24) + ",'控制面板的温度与湿度显示ABCDEFGH',6);";
  }
  // The script is converted to CP936 as one string first, so importScript splits text that is
  // already in the encoding handed to drawList.
  return tarnic::importScript(tarnic::utf8ToCp936(script));
}

void PageOf100Commands(benchmark::State& state) {
  tarnic::FlashImage flash;
  // Picture 1: 320 × 240 at 0x100000.
  flash.setU16(tarnic::ByteOffset{0x4008}, 320);
  flash.setU16(tarnic::ByteOffset{0x400A}, 240);
  flash.set(tarnic::ByteOffset{0x400C}, 0);
  flash.setU24(tarnic::ByteOffset{0x400D}, 0x100000);
  tarnic::Tcmd cmd(flash, 854, 480);
  const std::vector<std::string> lines = page();
  // An error set before the loop makes the range-for run no iterations, so a page of another
  // length gives no timing.
  if (lines.size() != 100) state.SkipWithError("the page is not 100 commands");
  for (auto _ : state) {
    tarnic::drawList(cmd, lines);
    benchmark::DoNotOptimize(cmd.simulator().screen().data());
  }
}

void BareScreenFill(benchmark::State& state) {
  std::vector<uint32_t> screen(854 * 480);
  uint32_t colour = 0;
  for (auto _ : state) {
    // The colour changes on each pass, so every fill writes new values to all 854 × 480 = 409,920
    // pixels.
    std::fill(screen.begin(), screen.end(), ++colour);
    benchmark::DoNotOptimize(screen.data());
  }
}

}  // namespace

BENCHMARK(PageOf100Commands)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareScreenFill)->Unit(benchmark::kMicrosecond);
