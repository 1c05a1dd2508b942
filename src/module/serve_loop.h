#pragma once
// The emulator's serve loop: bytes from the device's file descriptor (on Windows, its COM
// port) go to the module, its answers go back, until the time-out passes, the stop signal
// comes or the loop is asked to stop. SIGINT and SIGTERM stop it (on Windows, Ctrl+C, Ctrl+Break
// and the console closing); SIGUSR1 asks for the screen to be saved.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "link/session_recording.h"
#include "module/module_emulator.h"

namespace tarnic {

struct ServeOptions {
  uint64_t baud = 0;  // 0: as fast as the bytes come
  std::optional<std::chrono::seconds> timeout;
  std::function<void()> onSaveRequest;  // SIGUSR1 (Windows has none)
  // A serial device that hangs up or fails has gone (an adapter pulled out): serving ends
  // with an error. A pseudo-terminal's master only waits for someone to open the device.
  bool deviceMayGo = false;
  // Every chunk read from the host and every answer written back, as it goes.
  std::function<void(ChunkFrom from, std::string_view bytes)> onChunk;
};

// Installs the handlers of SIGINT, SIGTERM and SIGUSR1 (and ignores SIGPIPE); on Windows, of
// the console's control events. Once, before serving. Throws std::system_error.
void installServeSignals();

#ifdef _WIN32
class ComPort;
// Serves the port until stopped. Throws std::runtime_error when the device has gone.
void serveModule(ComPort& port, ModuleEmulator& module, const ServeOptions& options);
#else
// Serves `fd` (made non-blocking) until stopped. Throws std::runtime_error when a device
// that may go has gone.
void serveModule(int fd, ModuleEmulator& module, const ServeOptions& options);
#endif

// Ends serveModule from anywhere (another thread, a window closing), as a signal would.
void requestServeStop();

}  // namespace tarnic
