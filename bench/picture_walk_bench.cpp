// The picture walk over 100 JPEG files of 800 × 480, beside a bare libjpeg-turbo decode of
// the same files into RGB.

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "pictures/picture_walk.h"
#include "support/jpeg_writer.h"

namespace {

constexpr int kPictures = 100;

// Photographs are not flat: a pattern that keeps the decoder busy, encoded once.
const std::filesystem::path& pictureFolder() {
  static const std::filesystem::path folder = [] {
    const auto dir = std::filesystem::temp_directory_path() / "tarnic-bench-pictures";
    std::filesystem::create_directories(dir);
    for (int n = 1; n <= kPictures; ++n) {
      const auto file = dir / (std::to_string(n) + ".jpg");
      // Files from an earlier run are kept. After changing the pattern, size or quality, delete
      // the folder, or the old pictures are measured.
      if (std::filesystem::exists(file)) continue;
      tarnic::test::writeJpeg(file, 800, 480,
                              [n](int x, int y) {
                                // The casts keep the low 8 bits, so the colours wrap: at x = 799,
                                // y = 479 the blue value is 382721 >> 4 = 23920, stored as 112.
                                // Adding n to red makes the pictures differ.
                                return tarnic::test::Rgb{uint8_t(x + n), uint8_t(y * 3 ^ x), uint8_t((x * y) >> 4)};
                              },
                              {85, false, false});
    }
    return dir;
  }();
  return folder;
}

void PictureWalk100(benchmark::State& state) {
  tarnic::FlashImage flash;
  tarnic::ProductionState production;
  tarnic::MemoryMap map;
  // Fetched before the loop so that encoding the pictures on a first run is not timed.
  const auto& folder = pictureFolder();
  for (auto _ : state) {
    // Each iteration makes a new walk, but production, flash and map carry over from the one
    // before.
    tarnic::PictureWalk walk(folder, production, flash, map);
    walk.run();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kPictures);
}

void BareDecode100(benchmark::State& state) {
  const auto& folder = pictureFolder();
  tjhandle decoder = tjInitDecompress();
  // Kept across files: all pictures have the same size, so only the first resize allocates, 800 ×
  // 480 × 3 = 1,152,000 bytes.
  std::vector<uint8_t> rgb;
  for (auto _ : state) {
    for (int n = 1; n <= kPictures; ++n) {
      // Reading the file is inside the timed loop because the walk, too, starts from a folder and
      // not from bytes in memory.
      std::ifstream in(folder / (std::to_string(n) + ".jpg"), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
      int w = 0, h = 0, sub = 0, space = 0;
      // The header must be read first: its width and height size the buffer and set the row pitch
      // of the decode, 2400 bytes for 800 pixels.
      tjDecompressHeader3(decoder, data, bytes.size(), &w, &h, &sub, &space);
      rgb.resize(size_t(w) * size_t(h) * 3);
      tjDecompress2(decoder, data, bytes.size(), rgb.data(), w, w * 3, h, TJPF_RGB, TJFLAG_ACCURATEDCT);
      benchmark::DoNotOptimize(rgb.data());
    }
  }
  tjDestroy(decoder);
  // Counts pictures, not iterations, so both benchmarks report a comparable pictures-per-second
  // rate.
  state.SetItemsProcessed(int64_t(state.iterations()) * kPictures);
}

}  // namespace

BENCHMARK(PictureWalk100)->Unit(benchmark::kMillisecond);
BENCHMARK(BareDecode100)->Unit(benchmark::kMillisecond);
