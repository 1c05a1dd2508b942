// The whole build, as a user runs it: `tarnic-cli build` as a process of its own on a
// workspace with the allocation gb24 + gbk16, the 12- and 16-dot fonts of the recipe, three
// slots of 50 characters, ten 800×480 pictures and 20 pages.
//   - every region made on two threads beside one thread;
//   - a build with nothing changed beside `tarnic-cli image info` on the same workspace.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "cli/cli.h"
#include "support/jpeg_writer.h"
#include "text/cp936.h"
#include "text/file_io.h"
#include "workspace/workspace.h"

namespace {

const std::filesystem::path& workspace() {
  static const std::filesystem::path dir = [] {
    const auto dir = std::filesystem::temp_directory_path() / "tarnic-build-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "pic");
    std::filesystem::create_directories(dir / "src");
    std::filesystem::create_directories(dir / "work");
    std::ostringstream ignored;
    tarnic::cli::run({"--workspace", dir.string(), "memory", "--fonts", "gb24,gbk16"}, ignored, ignored);
    tarnic::replaceWholeFile(dir / "src" / "flash.recipe",
                             "[gb2312-12]\nface = WenQuanYi Zen Hei\nheight = 12\n"
                             "[gb2312-16]\nface = AR PL UMing CN\nheight = 16\n"
                             "[gb2312-24]\nface = AR PL UMing CN\nheight = 24\n"
                             "[gbk-16]\nface = WenQuanYi Zen Hei\nheight = 16\n");
    tarnic::replaceWholeFile(dir / "work" / "asc", std::string(1560, '\x5A'));
    for (int n = 1; n <= 10; ++n) {
      tarnic::test::writeJpeg(dir / "pic" / (std::to_string(n) + ".jpg"), 800, 480,
                              [n](int x, int y) {
                                return tarnic::test::Rgb{uint8_t(x * n), uint8_t(y + x / 3), uint8_t((x ^ y) * 7)};
                              },
                              {90});
    }
    tarnic::Workspace w(dir);
    w.open();
    // 50 characters each in the 24-, 32- and 48-dot fixed-width slots.
    std::string characters;
    for (int i = 0; i < 50; ++i) characters += {char(0xB0), char(0xA1 + i)};  // 啊 阿 埃 … in code page 936
    for (int slot : {1, 3, 5}) w.fontSlots().row(slot)[tarnic::kCharacters] = characters;
    for (int page = 1; page <= 20; ++page) {
      w.pages().store(
          page, "page",
          tarnic::utf8ToCp936("CLS(0);|R|ADS24(10,10,'页" + std::to_string(page) + "',1);|R|ABOXF(0,0,100,100,3);"));
    }
    w.saveFontSlots();
    w.savePages();
    w.close();
    w.shutDown();
    return dir;
  }();
  return dir;
}

void runCli(benchmark::State& state, const std::string& args) {
  const std::string command =
      std::string(TARNIC_CLI) + " --workspace " + workspace().string() + " " + args + " >/dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError(("failed: " + command).c_str());
  }
}

void BuildEverything(benchmark::State& state) {
  const int jobs = int(state.range(0));
  state.SetLabel(jobs == 1 ? "--force --jobs 1 (baseline)" : "--force --jobs " + std::to_string(jobs));
  runCli(state, "build --force --jobs " + std::to_string(jobs));
}

void BuildNothingChanged(benchmark::State& state) {
  std::system((std::string(TARNIC_CLI) + " --workspace " + workspace().string() + " build >/dev/null").c_str());
  state.SetLabel("build, nothing changed");
  runCli(state, "build");
}

void ImageInfo(benchmark::State& state) {
  state.SetLabel("image info (baseline)");
  runCli(state, "image info");
}

}  // namespace

BENCHMARK(BuildEverything)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BuildNothingChanged)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(ImageInfo)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
