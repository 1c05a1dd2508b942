// Loading plus saving the 8 MiB work image, beside its baseline: a plain read plus a plain
// write of an 8 MiB file in the same folder. The goal is at most twice the baseline.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "flash/work_image_file.h"

namespace {

std::filesystem::path benchFolder() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / "tarnic-bench";
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

// The plain read plus write; with `durable`, the write is flushed to the disk before the
// file is closed, as the work image's save does.
void plainReadWrite(benchmark::State& state, bool durable) {
  const auto file = benchFolder() / "plain.bin";
  std::vector<char> buffer(8 * 1024 * 1024, 0x5A);
  { std::ofstream(file, std::ios::binary).write(buffer.data(), static_cast<std::streamsize>(buffer.size())); }
  for (auto _ : state) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), in));
    std::fclose(in);
    std::FILE* out = std::fopen(file.c_str(), "wb");
    benchmark::DoNotOptimize(std::fwrite(buffer.data(), 1, buffer.size(), out));
    if (durable) {
      std::fflush(out);
      ::fsync(fileno(out));
    }
    std::fclose(out);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 2 * int64_t(buffer.size()));
}

void BaselinePlainReadWrite(benchmark::State& state) { plainReadWrite(state, false); }
void BaselinePlainReadWriteFsync(benchmark::State& state) { plainReadWrite(state, true); }

void WorkImageLoadSave(benchmark::State& state) {
  const auto file = benchFolder() / "sdata.tmp";
  tarnic::FlashImage flash;
  tarnic::saveWorkImage(file, flash, 0);
  for (auto _ : state) {
    flash.erase();
    benchmark::DoNotOptimize(tarnic::loadWorkImage(file, flash));
    tarnic::saveWorkImage(file, flash, 0);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 2 * int64_t(tarnic::kFlashBytes));
}

}  // namespace

BENCHMARK(BaselinePlainReadWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BaselinePlainReadWriteFsync)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WorkImageLoadSave)->Unit(benchmark::kMillisecond)->UseRealTime();
