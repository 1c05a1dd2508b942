// tarnic-module: an emulated serial LCD module on a pseudo-terminal. The first line of its
// output is the device path to open as a serial port.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "module/module_emulator.h"
#include "module/pseudo_terminal.h"
#include "text/numbers.h"

namespace {

constexpr const char* kUsage =
    "usage: tarnic-module [--link PATH] [--log FILE] [--timeout SECONDS]\n"
    "\n"
    "Emulates a serial LCD module on a pseudo-terminal and prints the device's path on the\n"
    "first line. --link also makes a symbolic link to the device at PATH; --log records every\n"
    "command line received; --timeout ends the emulator after that many seconds. It also\n"
    "ends on SIGINT or SIGTERM.\n";

int stopPipe[2] = {-1, -1};

void onSignal(int) {
  const char byte = 1;
  [[maybe_unused]] auto n = ::write(stopPipe[1], &byte, 1);
}

struct Options {
  std::string link;
  std::string log;
  std::optional<uint64_t> timeoutSeconds;
};

std::optional<Options> parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    }
    if (i + 1 >= argc) return std::nullopt;
    const std::string value = argv[++i];
    if (a == "--link") {
      o.link = value;
    } else if (a == "--log") {
      o.log = value;
    } else if (a == "--timeout") {
      o.timeoutSeconds = tarnic::parseDecimal(value, 365ull * 24 * 3600);
      if (!o.timeoutSeconds) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return o;
}

// Answers wait here while nobody reads them. A module has little room for them: beyond
// this, further answers are lost, as on a line that nobody listens to.
constexpr size_t kMostQueuedBytes = 64 * 1024;

// Our link at `path`, and nothing else there, may be replaced or removed.
bool isOurLink(const std::string& path, const std::string& device) {
  std::error_code ec;
  return std::filesystem::is_symlink(path, ec) && std::filesystem::read_symlink(path, ec).string() == device;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = parse(argc, argv);
  if (!options) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (::pipe2(stopPipe, O_CLOEXEC) != 0) return 1;
  struct sigaction action {};
  action.sa_handler = onSignal;
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
  ::signal(SIGPIPE, SIG_IGN);

  std::ofstream log;
  if (!options->log.empty()) {
    log.open(options->log, std::ios::binary | std::ios::app);
    if (!log) {
      std::fprintf(stderr, "tarnic-module: cannot write the log %s\n", options->log.c_str());
      return 1;
    }
  }

  try {
    tarnic::PseudoTerminal pty;
    if (!options->link.empty()) {
      std::error_code ec;
      if (std::filesystem::is_symlink(options->link, ec)) {
        std::filesystem::remove(options->link, ec);  // a link left by an earlier run
      } else if (std::filesystem::exists(options->link, ec)) {
        std::fprintf(stderr, "tarnic-module: %s exists and is not a link; not replacing it\n", options->link.c_str());
        return 1;
      }
      std::filesystem::create_symlink(pty.devicePath(), options->link, ec);
      if (ec) {
        std::fprintf(stderr, "tarnic-module: cannot link %s: %s\n", options->link.c_str(), ec.message().c_str());
        return 1;
      }
    }
    std::printf("%s\n", pty.devicePath().c_str());
    std::fflush(stdout);

    tarnic::ModuleEmulator module;
    module.onLine = [&log](std::string_view line) {
      if (log.is_open()) log.write(line.data(), static_cast<std::streamsize>(line.size())).put('\n').flush();
    };

    using Clock = std::chrono::steady_clock;
    const auto deadline = options->timeoutSeconds
                              ? std::optional(Clock::now() + std::chrono::seconds(*options->timeoutSeconds))
                              : std::nullopt;
    ::fcntl(pty.masterFd(), F_SETFL, ::fcntl(pty.masterFd(), F_GETFL) | O_NONBLOCK);
    std::string queued;
    char buffer[4096];
    for (;;) {
      int waitMs = -1;
      if (deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count();
        if (left <= 0) break;
        waitMs = static_cast<int>(std::min<long long>(left, 60'000));
      }
      const short wanted = static_cast<short>(POLLIN | (queued.empty() ? 0 : POLLOUT));
      pollfd fds[2] = {{pty.masterFd(), wanted, 0}, {stopPipe[0], POLLIN, 0}};
      const int ready = ::poll(fds, 2, waitMs);
      if (ready < 0 && errno == EINTR) continue;
      if (ready < 0 || fds[1].revents) break;
      if (fds[0].revents & POLLOUT) {
        const ssize_t n = ::write(pty.masterFd(), queued.data(), queued.size());
        if (n > 0) queued.erase(0, static_cast<size_t>(n));
      }
      if (fds[0].revents & POLLIN) {
        const ssize_t n = ::read(pty.masterFd(), buffer, sizeof buffer);
        if (n > 0) {
          const std::string reply = module.receive(std::string_view(buffer, static_cast<size_t>(n)));
          if (queued.size() + reply.size() <= kMostQueuedBytes) queued += reply;
        }
      } else if (fds[0].revents & (POLLHUP | POLLERR)) {
        ::usleep(20'000);  // no one on the device side for now
      }
    }
    if (!options->link.empty() && isOurLink(options->link, pty.devicePath())) {
      std::error_code ec;
      std::filesystem::remove(options->link, ec);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tarnic-module: %s\n", e.what());
    return 1;
  }
  return 0;
}
