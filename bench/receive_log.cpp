// The V3 edition's receive log keeps every character, so an append must cost the chunk, not
// the log: 10,000 chunks of 64 bytes go through the window's receive handler (and an event
// pass each, as they arrive), and the first and last appends are timed. Beside them, the
// cost of one append that rewrites the whole log, at the size the log ends with.

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "serial/tcomm.h"
#include "window/v3_form.h"
#include "window_bench.h"

namespace {

using tarnic::bench::SilentPresenter;

constexpr int kChunks = 10000;
constexpr int kMeasured = 100;  // appends averaged at each end

double averageMicroseconds(const std::vector<qint64>& ns, size_t from, size_t count) {
  qint64 sum = 0;
  for (size_t i = from; i < from + count; ++i) sum += ns[i];
  return double(sum) / double(count) / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
  tarnic::bench::offscreenWithoutDisplay();
  QApplication app(argc, argv);
  const auto dir = std::filesystem::temp_directory_path() / "tarnic-bench-receive-log";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  SilentPresenter presenter;
  std::vector<qint64> ns;
  int logLength = 0;
  {
    tarnic::V3Form window(dir, presenter, [] { return std::vector<std::string>{}; });
    window.show();
    QApplication::processEvents();
    ns.reserve(kChunks);
    QElapsedTimer t;
    for (int i = 0; i < kChunks; ++i) {
      const QByteArray chunk = QByteArray::number(i).rightJustified(62, '.') + "\r\n";
      t.start();
      window.comm().onReceived(std::string_view(chunk.constData(), size_t(chunk.size())));
      QApplication::processEvents();
      ns.push_back(t.nsecsElapsed());
    }
    auto* log = window.findChild<QPlainTextEdit*>("rxmemo");
    logLength = int(log->toPlainText().size());

    // One append as a rewrite of the whole log would cost, at this size.
    const QString whole = log->toPlainText();
    std::vector<qint64> rewrite;
    for (int i = 0; i < 5; ++i) {
      t.start();
      log->setPlainText(whole + QString::number(i).rightJustified(62, '.') + '\n');
      QApplication::processEvents();
      rewrite.push_back(t.nsecsElapsed());
    }
    std::printf("receive log, %d chunks of 64 bytes (log ends at %d characters)\n", kChunks, logLength);
    std::printf("  first %d appends:        %8.1f us each\n", kMeasured, averageMicroseconds(ns, 0, kMeasured));
    std::printf("  last %d appends:         %8.1f us each\n", kMeasured,
                averageMicroseconds(ns, ns.size() - kMeasured, kMeasured));
    std::printf("  baseline, whole rewrite: %8.1f us each (at the final size)\n",
                averageMicroseconds(rewrite, 0, rewrite.size()));
  }
  std::filesystem::remove_all(dir);
  return 0;
}
