#pragma once
// What the benchmarks of the window share: a presenter that answers every message at once,
// and a Google Benchmark main that runs offscreen when there is no display.

#include <QApplication>

#include "window/message_presenter.h"

namespace tarnic::bench {

class SilentPresenter : public MessagePresenter {
 public:
  void show(Kind, const QString&) override {}
  bool ask(const QString&) override { return true; }
  Answer choose(const QString&, const QString&, const QString&, const QString&) override { return Answer::First; }
};

// Offscreen unless there is a display to draw on.
inline void offscreenWithoutDisplay() {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
}

}  // namespace tarnic::bench

// The benchmarks of the file, with an application object for the window.
#define TARNIC_WINDOW_BENCHMARK_MAIN()        \
  int main(int argc, char** argv) {           \
    tarnic::bench::offscreenWithoutDisplay(); \
    QApplication app(argc, argv);             \
    benchmark::Initialize(&argc, argv);       \
    benchmark::RunSpecifiedBenchmarks();      \
    benchmark::Shutdown();                    \
    return 0;                                 \
  }
