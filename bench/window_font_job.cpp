// A full-font job in the window, from the click to its end, beside the same job headless on
// the same workspace: the window's previews and event passes must not set the pace.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <filesystem>
#include <sstream>

#include "cli/cli.h"
#include "fonts/full_font_job.h"
#include "window/job_runner.h"
#include "window/unit3.h"
#include "window/widgets/button_group.h"
#include "window_bench.h"

namespace {

using Clock = std::chrono::steady_clock;

using tarnic::bench::SilentPresenter;

// A workspace with the set's region stored, made once per set.
std::filesystem::path workspaceFor(const tarnic::FullFontSet& set) {
  // Both benchmarks use the same folder for a set, and each call empties it first, so a run does
  // not start from what an earlier one left there.
  const auto dir = std::filesystem::temp_directory_path() / ("tarnic-bench-" + std::string(set.name));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ostringstream ignored;
  // The region has to be in the stored allocation before the workspace is opened for the job. The
  // command runs inside this process, and what it prints goes to a stream that is not read.
  if (set.region == tarnic::Region::FullGbk32) {
    tarnic::cli::run({"--workspace", dir.string(), "memory", "--fonts", "gbk32"}, ignored, ignored);
  }
  return dir;
}

const tarnic::FullFontSet& setOf(const benchmark::State& state) {
  // The benchmark's Arg is an index into the table; at() throws if it is out of range.
  return tarnic::kFullFontSets.at(size_t(state.range(0)));
}

void FullFontInWindow(benchmark::State& state) {
  const tarnic::FullFontSet& set = setOf(state);
  state.SetLabel(std::string(set.name));
  SilentPresenter presenter;
  tarnic::TForm3 window(workspaceFor(set), presenter, [] { return std::vector<std::string>{}; });
  window.show();
  // The editor open at the set's size: slot 3 for 32 dots, "开始设置16点阵数据" for 16.
  if (set.dotSize == 32) {
    // Buttons count from 0, so 2 is slot 3. The group's signal is emitted directly, without a
    // click on a button.
    emit window.findChild<tarnic::ButtonGroup*>("ButtonGroup1")->buttonClicked(2);
  } else {
    window.findChild<QPushButton*>("Button23")->click();
    window.findChild<QLineEdit*>("zh")->setText(QString::number(set.dotSize));
  }
  auto* start = window.findChild<QPushButton*>(QString::fromLatin1(set.button.data(), qsizetype(set.button.size())));
  // Checked before the loop because click() on a disabled button does nothing: the job would not
  // start, and loop.exec() would wait for an end that does not come.
  if (!start->isEnabled()) {
    state.SkipWithError("the job's button is not offered");
    return;
  }
  for (auto _ : state) {
    QEventLoop loop;
    // The event loop is the connection's receiver, so the connection goes when the loop is
    // destroyed at the end of the pass, and no pass leaves one behind for the next.
    QObject::connect(&window.jobs(), &tarnic::JobRunner::ended, &loop, &QEventLoop::quit);
    const auto begin = Clock::now();
    start->click();
    loop.exec();
    // With UseManualTime this is the time reported, so making and connecting the event loop is not
    // counted.
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
  }
}

void FullFontHeadless(benchmark::State& state) {
  const tarnic::FullFontSet& set = setOf(state);
  state.SetLabel(std::string(set.name));
  tarnic::Workspace workspace(workspaceFor(set));
  workspace.open();
  tarnic::FontLibrary fonts;
  tarnic::WorkBitmap bitmap;
  tarnic::GlyphRequest looks;
  looks.height = set.dotSize;
  for (auto _ : state) {
    // The clock starts before the job is constructed, so its set-up and the lookup of its region
    // are counted along with the run.
    const auto begin = Clock::now();
    tarnic::FullFontJob job({fonts, bitmap, workspace.production(), workspace.flash(), workspace.fontJob()}, set,
                            tarnic::fullFontRegion(set, workspace.memoryMap(), workspace.flash()), looks);
    job.run();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
  }
}

}  // namespace

// gb2312-16 and gbk-32
BENCHMARK(FullFontHeadless)->Arg(1)->Arg(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FullFontInWindow)->Arg(1)->Arg(7)->UseManualTime()->Unit(benchmark::kMillisecond);

TARNIC_WINDOW_BENCHMARK_MAIN()
