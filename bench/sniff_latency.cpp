// The forwarding delay of tarnic-cli sniff: 1,000 chunks of 16 bytes written on the host's
// line and timed until they arrive on the module's line, beside the same chunks through one
// pseudo-terminal with nothing between (the baseline).
//
// usage: sniff_latency

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <vector>

#include "module/pseudo_terminal.h"
#include "support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kChunks = 1000;
constexpr size_t kChunkBytes = 16;

// Microseconds from writing each chunk on `writeFd` until all of it is read on `readFd`.
std::vector<double> delays(int writeFd, int readFd) {
  std::vector<double> out;
  char chunk[kChunkBytes];
  for (int i = 0; i < kChunks; ++i) {
    std::fill(std::begin(chunk), std::end(chunk), char('a' + i % 26));
    const auto start = Clock::now();
    if (::write(writeFd, chunk, sizeof chunk) != ssize_t(sizeof chunk)) return {};
    size_t got = 0;
    while (got < sizeof chunk) {
      pollfd p{readFd, POLLIN, 0};
      if (::poll(&p, 1, 2000) <= 0) return {};
      char buf[64];
      const ssize_t n = ::read(readFd, buf, sizeof buf);
      if (n > 0) got += size_t(n);
    }
    out.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  return out;
}

void report(const char* what, std::vector<double> d) {
  if (d.empty()) {
    std::printf("%-44s failed\n", what);
    return;
  }
  std::sort(d.begin(), d.end());
  const double mean = std::accumulate(d.begin(), d.end(), 0.0) / double(d.size());
  std::printf("%-44s mean %7.1f us  median %7.1f us  p99 %7.1f us  max %7.1f us\n", what, mean, d[d.size() / 2],
              d[d.size() * 99 / 100], d.back());
}

int slaveFd(const tarnic::PseudoTerminal& pty) { return ::open(pty.devicePath().c_str(), O_RDWR | O_NOCTTY); }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Baseline: one pseudo-terminal, written on its device and read on its master.
  tarnic::PseudoTerminal direct;
  const int directSlave = slaveFd(direct);
  report("one pseudo-terminal, nothing between", delays(directSlave, direct.masterFd()));

  // Through sniff: written on the host line's master, read on the module line's master.
  tarnic::PseudoTerminal hostLine, moduleLine;
  tarnic::test::TempDir dir;
  QProcess sniff;
  sniff.start(TARNIC_CLI, {"--workspace", QString::fromStdString(dir.path().string()), "sniff", "--host",
                           QString::fromStdString(hostLine.devicePath()), "--module",
                           QString::fromStdString(moduleLine.devicePath())});
  sniff.waitForStarted();
  sniff.waitForReadyRead(10000);  // its first line says it is sniffing
  ::usleep(300'000);
  report("host line -> tarnic-cli sniff -> module line", delays(hostLine.masterFd(), moduleLine.masterFd()));
  sniff.terminate();
  sniff.waitForFinished(5000);
  ::close(directSlave);
  return 0;
}
