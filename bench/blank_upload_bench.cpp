// Uploading a blank region sends nothing; the blank test over it is all the work.

#include <benchmark/benchmark.h>

#include "link/block_upload.h"

namespace {

void BlankRegionOf1MiB(benchmark::State& state) {
  tarnic::FlashImage flash;
  tarnic::LinkState link;
  link.linkOpen = true;
  for (auto _ : state) {
    tarnic::BlockUpload upload(flash, link, tarnic::Page{4096}, 4096);  // 1 MiB of pages
    benchmark::DoNotOptimize(upload.start());
    if (!upload.ended()) state.SkipWithError("a blank region waited for the module");
  }
}

}  // namespace

BENCHMARK(BlankRegionOf1MiB)->Unit(benchmark::kMillisecond);
