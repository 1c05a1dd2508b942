// The picture walk over 100 JPEG files of 800 × 480, beside a bare libjpeg-turbo decode of
// the same files into RGB; and over 100 PNG files of that size, with the colours truncated
// and with Floyd–Steinberg dithering, beside a bare stb decode of them.

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <stb_image.h>

#include "pictures/picture_walk.h"
#include "pictures/png_file.h"
#include "support/jpeg_writer.h"

namespace {

// Shared by the file writing, the decode loops and the item counts. Lowering it leaves the
// higher-numbered files of earlier runs in the folders.
constexpr int kPictures = 100;

// Photographs are not flat: a pattern that keeps the decoder busy.
tarnic::test::Rgb pattern(int n, int x, int y) { return {uint8_t(x + n), uint8_t(y * 3 ^ x), uint8_t((x * y) >> 4)}; }

// The folder `name` of the temporary folder with pictures 1 … 100 as `write` makes them,
// each written once and kept for later runs.
std::filesystem::path benchFolder(const char* name, const char* extension,
                                  void (*write)(const std::filesystem::path&, int n)) {
  const auto dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(dir);
  for (int n = 1; n <= kPictures; ++n) {
    const auto file = dir / (std::to_string(n) + extension);
    // Existence is the only test, so after a change to the pattern, size or quality the folder
    // must be deleted, or the old pictures are measured. A file cut short by an interrupted run is
    // kept too.
    if (!std::filesystem::exists(file)) write(file, n);
  }
  return dir;
}

const std::filesystem::path& pictureFolder() {
  // Made on the first call and reused for the rest of the process. The benchmarks call this before
  // their timed loop, so writing the files is not measured.
  static const std::filesystem::path folder =
      benchFolder("tarnic-bench-pictures", ".jpg", [](const std::filesystem::path& file, int n) {
        // The outer lambda captures nothing, which lets it convert to the plain function pointer
        // that benchFolder takes; only the inner one captures n.
        tarnic::test::writeJpeg(file, 800, 480, [n](int x, int y) { return pattern(n, x, y); }, {85, false, false});
      });
  return folder;
}

// The same pattern as PNG files, compressed as a PNG writer compresses them.
const std::filesystem::path& pngFolder() {
  static const std::filesystem::path folder =
      benchFolder("tarnic-bench-png", ".png", [](const std::filesystem::path& file, int n) {
        tarnic::Picture p{800, 480, {}};
        for (int y = 0; y < 480; ++y)
          for (int x = 0; x < 800; ++x) {
            const tarnic::test::Rgb c = pattern(n, x, y);
            // Rows are appended top to bottom without padding, so pixel (x, y) starts at byte (y *
            // 800 + x) * 3: (2, 1) is at 2406, and the whole picture takes 1,152,000 bytes.
            p.rgb.insert(p.rgb.end(), {c.r, c.g, c.b});
          }
        tarnic::writePng(file, p);
      });
  return folder;
}

void walkPngs(benchmark::State& state, const char* reduction) {
  tarnic::FlashImage flash;
  tarnic::ProductionState production;
  tarnic::MemoryMap map;
  const auto& folder = pngFolder();
  // Parsed once, outside the timed loop; "truncate" gives the recipe line "reduction = truncate"
  // under [pictures].
  const auto recipe = tarnic::PictureRecipe::parse(std::string("[pictures]\nreduction = ") + reduction + "\n", "r");
  for (auto _ : state) {
    // Each iteration gets a new walk, but flash, production and map carry over, so later
    // iterations start from what earlier ones left there.
    tarnic::PictureWalk walk(folder, production, flash, map, recipe);
    walk.run();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kPictures);
}

void PngWalk100(benchmark::State& state) { walkPngs(state, "truncate"); }
void PngWalk100FloydSteinberg(benchmark::State& state) { walkPngs(state, "floyd-steinberg"); }

void BarePngDecode100(benchmark::State& state) {
  const auto& folder = pngFolder();
  for (auto _ : state) {
    for (int n = 1; n <= kPictures; ++n) {
      // Reading the file is inside the timed loop, so the baseline pays for file access as well as
      // decoding.
      std::ifstream in(folder / (std::to_string(n) + ".png"), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      int w = 0, h = 0, channels = 0;
      // The final 3 asks for RGB whatever the file holds; channels receives the file's own count.
      // The buffer belongs to the caller and is freed in every pass.
      stbi_uc* rgb = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &w, &h,
                                           &channels, 3);
      benchmark::DoNotOptimize(rgb);
      stbi_image_free(rgb);
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kPictures);
}

void PictureWalk100(benchmark::State& state) {
  tarnic::FlashImage flash;
  tarnic::ProductionState production;
  tarnic::MemoryMap map;
  const auto& folder = pictureFolder();
  for (auto _ : state) {
    tarnic::PictureWalk walk(folder, production, flash, map);
    walk.run();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kPictures);
}

void BareDecode100(benchmark::State& state) {
  const auto& folder = pictureFolder();
  // One decompressor serves all pictures and iterations, so its setup is not timed; it is
  // destroyed after the loop.
  tjhandle decoder = tjInitDecompress();
  std::vector<uint8_t> rgb;
  for (auto _ : state) {
    for (int n = 1; n <= kPictures; ++n) {
      std::ifstream in(folder / (std::to_string(n) + ".jpg"), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
      int w = 0, h = 0, sub = 0, space = 0;
      tjDecompressHeader3(decoder, data, bytes.size(), &w, &h, &sub, &space);
      // The buffer outlives the loop: once it holds 800 × 480 × 3 bytes, later pictures of that
      // size allocate nothing.
      rgb.resize(size_t(w) * size_t(h) * 3);
      // The pitch of w * 3, 2400 bytes at width 800, packs the rows without gaps, matching the
      // size reserved above.
      tjDecompress2(decoder, data, bytes.size(), rgb.data(), w, w * 3, h, TJPF_RGB, TJFLAG_ACCURATEDCT);
      benchmark::DoNotOptimize(rgb.data());
    }
  }
  tjDestroy(decoder);
  state.SetItemsProcessed(int64_t(state.iterations()) * kPictures);
}

}  // namespace

BENCHMARK(PictureWalk100)->Unit(benchmark::kMillisecond);
BENCHMARK(BareDecode100)->Unit(benchmark::kMillisecond);
BENCHMARK(PngWalk100)->Unit(benchmark::kMillisecond);
BENCHMARK(PngWalk100FloydSteinberg)->Unit(benchmark::kMillisecond);
BENCHMARK(BarePngDecode100)->Unit(benchmark::kMillisecond);
