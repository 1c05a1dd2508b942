/*
 * One poll loop watches the device, a stop pipe and a save pipe. It reads bytes, hands them to the
 * module and queues the answer until the device takes it, all on the calling thread. The signal
 * handlers and requestServeStop only put a byte in a pipe, so a stop also works from another
 * thread. installServeSignals has to run first, because it makes the pipes.
 */
#include "module/serve_loop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

#include "module/baud_pacing.h"

namespace tarnic {
namespace {

// A byte in a pipe stays until it is read, so a signal that comes just before poll is not missed.
// Both ends are non-blocking: a full pipe cannot hang a handler.
int stopPipe[2] = {-1, -1};
int savePipe[2] = {-1, -1};  // SIGUSR1: save the screen

// The handlers only wake the loop; they keep errno for the code they interrupted.
void wake(int fd) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] auto n = ::write(fd, &byte, 1);
  errno = saved;
}

void onStopSignal(int) { wake(stopPipe[1]); }
void onSaveSignal(int) { wake(savePipe[1]); }

// Answers wait here while nobody reads them. A module has little room for them: beyond
// this, further answers are lost, as on a line that nobody listens to.
constexpr size_t kMostQueuedBytes = 64 * 1024;
// Paced, bytes are read a few at a time.
constexpr size_t kPacedReadBytes = 16;

// Sleeps until `when` unless asked to stop first; false when asked to stop.
bool sleepUntil(std::chrono::steady_clock::time_point when) {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - std::chrono::steady_clock::now());
    // The cast drops fractions, so with less than a millisecond left the wait counts as over.
    if (left.count() <= 0) return true;
    pollfd stop{stopPipe[0], POLLIN, 0};
    // The stop byte is left unread for the main loop. A poll that is interrupted or ends early
    // goes round again with the time recomputed.
    if (::poll(&stop, 1, static_cast<int>(left.count())) > 0) return false;
  }
}

}  // namespace

void installServeSignals() {
  if (::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0 || ::pipe2(savePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::system_error(errno, std::generic_category(), "pipe2");
  }
  struct sigaction stop {};
  stop.sa_handler = onStopSignal;
  ::sigaction(SIGINT, &stop, nullptr);
  ::sigaction(SIGTERM, &stop, nullptr);
  struct sigaction save {};
  save.sa_handler = onSaveSignal;
  save.sa_flags = SA_RESTART;
  ::sigaction(SIGUSR1, &save, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
}

void requestServeStop() { onStopSignal(0); }

void serveModule(int fd, ModuleEmulator& module, const ServeOptions& options) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = options.timeout ? std::optional(Clock::now() + *options.timeout) : std::nullopt;
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  std::string queued;
  BaudPacing pacing(options.baud);
  char buffer[4096];
  for (;;) {
    int waitMs = -1;
    if (deadline) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count();
      if (left <= 0) break;
      // Capped at a minute so that a long time-out fits poll's int. With 90,000 ms left it waits
      // 60,000, then the remaining 30,000.
      waitMs = static_cast<int>(std::min<long long>(left, 60'000));
    }
    // POLLOUT is asked for only with something to send; otherwise a writable device would wake
    // poll at once, over and over.
    const short wanted = static_cast<short>(POLLIN | (queued.empty() ? 0 : POLLOUT));
    pollfd fds[3] = {{fd, wanted, 0}, {stopPipe[0], POLLIN, 0}, {savePipe[0], POLLIN, 0}};
    const int ready = ::poll(fds, 3, waitMs);
    if (ready < 0 && errno == EINTR) continue;
    // The stop byte is not read here either, so a stop is final and would end a later call too.
    if (ready < 0 || fds[1].revents) break;
    if (fds[2].revents) {
      char drained[16];
      // Emptied completely, so several signals in a row give one save and the pipe does not wake
      // the loop again.
      while (::read(savePipe[0], drained, sizeof drained) > 0) {
      }
      if (options.onSaveRequest) options.onSaveRequest();
    }
    if (fds[0].revents & POLLOUT) {
      const ssize_t n = ::write(fd, queued.data(), queued.size());
      if (options.deviceMayGo && n < 0 && errno != EAGAIN && errno != EINTR) {
        throw std::runtime_error(std::string("the serial device went away: ") + std::strerror(errno));
      }
      if (n > 0) {
        if (options.onChunk) options.onChunk(ChunkFrom::Module, std::string_view(queued.data(), size_t(n)));
        // A write may take only part of the queue; the rest waits for the next POLLOUT.
        queued.erase(0, static_cast<size_t>(n));
      }
    }
    if (options.deviceMayGo && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) {
      throw std::runtime_error("the serial device went away");
    }
    if (fds[0].revents & POLLIN) {
      const size_t most = options.baud ? kPacedReadBytes : sizeof buffer;
      const ssize_t n = ::read(fd, buffer, most);
      if (options.deviceMayGo && (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))) {
        throw std::runtime_error(std::string("the serial device went away") +
                                 (n < 0 ? std::string(": ") + std::strerror(errno) : std::string()));
      }
      if (n > 0) {
        if (options.onChunk) options.onChunk(ChunkFrom::Host, std::string_view(buffer, size_t(n)));
        // The bytes reach the module only when a line of that speed would have brought them: at 10
        // bits a byte, 16 bytes at 9600 baud take about 16.7 ms.
        if (options.baud && !sleepUntil(pacing.arrived(uint64_t(n), Clock::now()))) break;
        const std::string reply = module.receive(std::string_view(buffer, static_cast<size_t>(n)));
        // An answer is queued whole or dropped whole, so the host does not get a piece of one for
        // lack of room.
        if (queued.size() + reply.size() <= kMostQueuedBytes) queued += reply;
      }
    } else if (fds[0].revents & (POLLHUP | POLLERR)) {
      ::usleep(20'000);  // no one on the device side for now
    }
  }
}

}  // namespace tarnic
