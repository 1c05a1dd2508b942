// The serve loop on Windows: the COM port is read with a short time-out, so that the loop
// sees the stop event, the deadline and the device going between reads.
#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <system_error>

#include "link/com_port_windows.h"
#include "module/baud_pacing.h"
#include "module/serve_loop.h"
#include "text/windows_error.h"

namespace tarnic {
namespace {

// Null until installServeSignals has run. It is a manual-reset event: once set it stays set, so
// each later wait sees the stop.
HANDLE stopEvent = nullptr;
constexpr size_t kMostQueuedBytes = 64 * 1024;
constexpr size_t kPacedReadBytes = 16;
constexpr unsigned kReadSliceMs = 50;

// Windows calls this on a thread of its own, so it only sets the event. TRUE keeps the default
// handler from ending the process on Ctrl+C.
BOOL WINAPI onConsoleEvent(DWORD) {
  SetEvent(stopEvent);
  return TRUE;
}

bool stopped() { return WaitForSingleObject(stopEvent, 0) == WAIT_OBJECT_0; }

}  // namespace

void installServeSignals() {
  stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!stopEvent) throw std::system_error(int(GetLastError()), std::system_category(), "CreateEvent");
  SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

void requestServeStop() {
  if (stopEvent) SetEvent(stopEvent);
}

void serveModule(ComPort& port, ModuleEmulator& module, const ServeOptions& options) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = options.timeout ? std::optional(Clock::now() + *options.timeout) : std::nullopt;
  // A baud of 0 is never divided by: arrived is called only when pacing is on.
  BaudPacing pacing(options.baud);
  char buffer[4096];
  while (!stopped()) {
    unsigned waitMs = kReadSliceMs;
    if (deadline) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count();
      if (left <= 0) break;
      // With 20 ms left the read waits 20 instead of 50, so the time-out is not overrun by a
      // slice.
      waitMs = unsigned(std::min<long long>(left, waitMs));
    }
    // Small reads keep the paced delays short: at 9600 baud 16 bytes take about 17 ms, while 4096
    // would take over 4 seconds.
    const size_t most = options.baud ? kPacedReadBytes : sizeof buffer;
    const long n = port.read(buffer, most, waitMs);
    if (n < 0) throw std::runtime_error("the serial device went away: " + windowsErrorText(port.error()));
    if (n == 0) continue;
    if (options.onChunk) options.onChunk(ChunkFrom::Host, std::string_view(buffer, size_t(n)));
    if (options.baud) {
      const auto when = pacing.arrived(uint64_t(n), Clock::now());
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - Clock::now()).count();
      // Waiting on the event instead of sleeping lets a stop cut the delay short; the bytes just
      // read then do not reach the module.
      if (left > 0 && WaitForSingleObject(stopEvent, DWORD(left)) == WAIT_OBJECT_0) break;
    }
    std::string reply = module.receive(std::string_view(buffer, size_t(n)));
    if (reply.size() > kMostQueuedBytes) reply.resize(kMostQueuedBytes);
    if (reply.empty()) continue;
    if (!port.write(reply.data(), reply.size())) {
      throw std::runtime_error("the serial device went away: " + windowsErrorText(port.error()));
    }
    if (options.onChunk) options.onChunk(ChunkFrom::Module, reply);
  }
}

}  // namespace tarnic
