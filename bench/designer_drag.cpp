// One step of a drag in the page designer, as the window takes it: the mouse moves over the
// simulated screen (854 × 480 at 2×, a page of 100 commands), the item under it is moved
// (its line rewritten, snapped to the others), the page is drawn again and the screen
// repainted. Beside it, one bare drawing of the same page.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>

#include "page_of_100_commands.h"
#include "window/page_designer_controller.h"
#include "window/unit3.h"
#include "window/widget_text.h"
#include "window/widgets/lcd_screen.h"
#include "window_bench.h"

namespace {

using tarnic::bench::SilentPresenter;

struct DesignerOnThePage {
  SilentPresenter presenter;
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "tarnic-bench-designer";
  std::unique_ptr<tarnic::TForm3> window;
  tarnic::LcdScreen* lcd = nullptr;

  DesignerOnThePage() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    window = std::make_unique<tarnic::TForm3>(dir, presenter, [] { return std::vector<std::string>{}; });
    window->resize(1004, 699);
    window->show();
    window->findChild<QPlainTextEdit*>("gscript")->setPlainText(tarnic::fromCp936(tarnic::bench::pageOf100Commands()));
    window->findChild<QPushButton*>("Button21")->click();
    window->findChild<QComboBox*>("fbl")->setCurrentIndex(5);  // 854X480
    window->findChild<QComboBox*>("zoom")->setCurrentIndex(1);
    window->findChild<QPushButton*>("Button19")->click();  // the new size starts cleared
    lcd = window->findChild<tarnic::LcdScreen*>("lcd");
    QApplication::processEvents();
  }
  ~DesignerOnThePage() {
    window.reset();
    std::filesystem::remove_all(dir);
  }
  void mouse(QEvent::Type type, QPoint modulePixel) {
    const QPoint at = lcd->widgetPoint(modulePixel);
    QMouseEvent e(type, at, lcd->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
    QApplication::sendEvent(lcd, &e);
  }
};

void DragStepOnAPageOf100Commands(benchmark::State& state) {
  DesignerOnThePage d;
  // The last line of 24-dot text, drawn over the circles.
  const QPoint grabbed(410, 440);
  d.mouse(QEvent::MouseButtonPress, grabbed);
  const tarnic::PageDesigner& designer = d.window->pageDesigner().designer();
  if (designer.selectedEntry() != 99) {
    state.SkipWithError(("the text is not under the mouse: " + std::to_string(designer.selectedEntry()) + " of " +
                         std::to_string(designer.entries().size()) + " on " + std::to_string(designer.screen().width()))
                            .c_str());
    return;
  }
  int step = 0;
  for (auto _ : state) {
    ++step;
    d.mouse(QEvent::MouseMove, grabbed + QPoint(step % 40, step % 7));
    d.lcd->repaint();
  }
  d.mouse(QEvent::MouseButtonRelease, grabbed);
}

void BareDrawingOfThePage(benchmark::State& state) {
  DesignerOnThePage d;
  tarnic::PageDesigner& designer = d.window->pageDesigner().designer();
  for (auto _ : state) {
    designer.drawList();
    benchmark::DoNotOptimize(designer.screen().screen().data());
  }
}

}  // namespace

BENCHMARK(DragStepOnAPageOf100Commands)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BareDrawingOfThePage)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

TARNIC_WINDOW_BENCHMARK_MAIN()
