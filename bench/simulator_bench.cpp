// A page of 100 commands drawn on an 854 × 480 simulated screen, beside one bare fill of a
// screen image of that size.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "designer/cmdwork.h"
#include "designer/page_script.h"
#include "page_of_100_commands.h"

namespace {

std::vector<std::string> page() { return tarnic::importScript(tarnic::bench::pageOf100Commands()); }

void PageOf100Commands(benchmark::State& state) {
  tarnic::FlashImage flash;
  // Picture 1: 320 × 240 at 0x100000.
  flash.setU16(tarnic::ByteOffset{0x4008}, 320);
  flash.setU16(tarnic::ByteOffset{0x400A}, 240);
  flash.set(tarnic::ByteOffset{0x400C}, 0);
  flash.setU24(tarnic::ByteOffset{0x400D}, 0x100000);
  tarnic::Tcmd cmd(flash, 854, 480);
  // The script is imported once, before the loop, so the timing covers drawing alone.
  const std::vector<std::string> lines = page();
  // After this error the loop below runs no iterations, so a page of another length reports the
  // error instead of a time that compares with nothing.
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
    // The colour changes on each pass, so a fill does not write the value already there: the first
    // pass puts 1 over the zeros the vector starts with.
    std::fill(screen.begin(), screen.end(), ++colour);
    benchmark::DoNotOptimize(screen.data());
  }
}

}  // namespace

BENCHMARK(PageOf100Commands)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareScreenFill)->Unit(benchmark::kMicrosecond);
