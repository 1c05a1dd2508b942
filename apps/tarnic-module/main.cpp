// tarnic-module: an emulated serial LCD module on a pseudo-terminal. The first line of its
// output is the device path to open as a serial port.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "module/module_emulator.h"
#include "module/pseudo_terminal.h"
#include "module_screen.h"
#include "text/numbers.h"

namespace {

constexpr const char* kUsage =
    "usage: tarnic-module [--link PATH] [--log FILE] [--timeout SECONDS] [--baud N]\n"
    "                     [--flash-in FILE] [--flash-out FILE]\n"
    "                     [--fail-blocks PAGE,...] [--fail-rate P --seed S]\n"
    "                     [--resolution WxH] [--screen-out FILE.png] [--window]\n"
    "\n"
    "Emulates a serial LCD module on a pseudo-terminal and prints the device's path on the\n"
    "first line. --link also makes a symbolic link to the device at PATH; --log records every\n"
    "command line received; --timeout ends the emulator after that many seconds. It also\n"
    "ends on SIGINT or SIGTERM.\n"
    "\n"
    "Its 8 MiB flash starts erased, or as the raw bytes of --flash-in, and is written to\n"
    "--flash-out when it ends. --baud paces its reading to that line speed (10 bits a byte).\n"
    "--fail-blocks answers the first payload of each listed block page with a transfer\n"
    "error; --fail-rate does so for any payload with chance P (below 1), from the random\n"
    "seed S.\n"
    "\n"
    "Every command line received is drawn on the module's simulated screen (--resolution,\n"
    "320x240 by default) from the fonts and pictures in its flash. --screen-out saves the\n"
    "screen as a PNG when the emulator ends and on SIGUSR1; --window shows it live.\n";

int stopPipe[2] = {-1, -1};
int savePipe[2] = {-1, -1};  // SIGUSR1: save the screen

// Both handlers only wake the loop; they keep errno for the code they interrupted.
void onSignal(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] auto n = ::write(stopPipe[1], &byte, 1);
  errno = saved;
}

void onSaveSignal(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] auto n = ::write(savePipe[1], &byte, 1);
  errno = saved;
}

struct Options {
  std::string link;
  std::string log;
  std::optional<uint64_t> timeoutSeconds;
  uint64_t baud = 0;  // 0: as fast as the bytes come
  std::string flashIn;
  std::string flashOut;
  tarnic::ModuleFaults faults;
  int width = 320, height = 240;
  std::string screenOut;
  bool window = false;
};

bool parseFailBlocks(const std::string& list, std::set<uint32_t>& pages) {
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) {
    const auto page = tarnic::parseDecimal(item, tarnic::kFlashPages);
    if (!page) return false;
    pages.insert(static_cast<uint32_t>(*page));
  }
  return true;
}

bool parseRate(const std::string& text, double& rate) {
  char* end = nullptr;
  rate = std::strtod(text.c_str(), &end);
  // Below 1: a module that fails every block would keep an upload retrying for ever.
  return !text.empty() && *end == '\0' && rate >= 0 && rate < 1;
}

std::optional<Options> parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    }
    if (a == "--window") {
      o.window = true;
      continue;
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
    } else if (a == "--baud") {
      const auto baud = tarnic::parseDecimal(value, 100'000'000);
      if (!baud || *baud == 0) return std::nullopt;
      o.baud = *baud;
    } else if (a == "--flash-in") {
      o.flashIn = value;
    } else if (a == "--flash-out") {
      o.flashOut = value;
    } else if (a == "--fail-blocks") {
      if (!parseFailBlocks(value, o.faults.failBlocks)) return std::nullopt;
    } else if (a == "--fail-rate") {
      if (!parseRate(value, o.faults.failRate)) return std::nullopt;
    } else if (a == "--resolution") {
      const auto size = tarnic::parseResolution(value);
      if (!size) return std::nullopt;
      std::tie(o.width, o.height) = *size;
    } else if (a == "--screen-out") {
      o.screenOut = value;
    } else if (a == "--seed") {
      const auto seed = tarnic::parseDecimal(value, UINT32_MAX);
      if (!seed) return std::nullopt;
      o.faults.seed = static_cast<uint32_t>(*seed);
    } else {
      return std::nullopt;
    }
  }
  return o;
}

// Answers wait here while nobody reads them. A module has little room for them: beyond
// this, further answers are lost, as on a line that nobody listens to.
constexpr size_t kMostQueuedBytes = 64 * 1024;

constexpr size_t kPacedReadBytes = 16;

bool loadFlash(const std::string& file, tarnic::FlashImage& flash) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "tarnic-module: cannot open %s\n", file.c_str());
    return false;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    std::fprintf(stderr, "tarnic-module: cannot read %s\n", file.c_str());
    return false;
  }
  if (bytes.size() > tarnic::kFlashBytes) {
    std::fprintf(stderr, "tarnic-module: %s is larger than the 8 MiB flash\n", file.c_str());
    return false;
  }
  flash.write(tarnic::ByteOffset{0}, bytes);
  return true;
}

bool saveFlash(const std::string& file, const tarnic::FlashImage& flash) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(flash.all().data()), static_cast<std::streamsize>(flash.all().size()));
  out.close();
  if (!out) std::fprintf(stderr, "tarnic-module: cannot write %s\n", file.c_str());
  return static_cast<bool>(out);
}

// Sleeps until `when` unless asked to stop first; false when asked to stop.
bool sleepUntil(std::chrono::steady_clock::time_point when) {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - std::chrono::steady_clock::now());
    if (left.count() <= 0) return true;
    pollfd stop{stopPipe[0], POLLIN, 0};
    const int ready = ::poll(&stop, 1, static_cast<int>(left.count()));
    if (ready > 0) return false;
  }
}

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
  if ((!options->screenOut.empty() || options->window) && !tarnic::moduleScreenHasQt()) {
    std::fputs("tarnic-module: this build cannot save or show the screen (no Qt)\n", stderr);
    return 2;
  }
  if (::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0 || ::pipe2(savePipe, O_CLOEXEC | O_NONBLOCK) != 0) return 1;
  struct sigaction action {};
  action.sa_handler = onSignal;
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
  struct sigaction save {};
  save.sa_handler = onSaveSignal;
  save.sa_flags = SA_RESTART;
  ::sigaction(SIGUSR1, &save, nullptr);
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

    tarnic::ModuleEmulator module(options->faults);
    if (!options->flashIn.empty() && !loadFlash(options->flashIn, module.flash())) return 1;
    tarnic::ModuleScreen screen(module.flash(), options->width, options->height);
    module.onLine = [&log, &screen](std::string_view line) {
      if (log.is_open()) log.write(line.data(), static_cast<std::streamsize>(line.size())).put('\n').flush();
      screen.draw(line);
    };
    auto saveScreen = [&] {
      if (options->screenOut.empty()) return true;
      try {
        screen.savePng(options->screenOut);
        return true;
      } catch (const std::exception& e) {
        std::fprintf(stderr, "tarnic-module: %s\n", e.what());
        return false;
      }
    };

    std::atomic<bool> serving{true};
    auto serve = [&] {
      using Clock = std::chrono::steady_clock;
      const auto deadline = options->timeoutSeconds
                                ? std::optional(Clock::now() + std::chrono::seconds(*options->timeoutSeconds))
                                : std::nullopt;
      ::fcntl(pty.masterFd(), F_SETFL, ::fcntl(pty.masterFd(), F_GETFL) | O_NONBLOCK);
      std::string queued;
      auto lineFree = Clock::now();
      char buffer[4096];
      for (;;) {
        int waitMs = -1;
        if (deadline) {
          const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count();
          if (left <= 0) break;
          waitMs = static_cast<int>(std::min<long long>(left, 60'000));
        }
        const short wanted = static_cast<short>(POLLIN | (queued.empty() ? 0 : POLLOUT));
        pollfd fds[3] = {{pty.masterFd(), wanted, 0}, {stopPipe[0], POLLIN, 0}, {savePipe[0], POLLIN, 0}};
        const int ready = ::poll(fds, 3, waitMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0 || fds[1].revents) break;
        if (fds[2].revents) {
          char drained[16];
          while (::read(savePipe[0], drained, sizeof drained) > 0) {
          }
          saveScreen();
        }
        if (fds[0].revents & POLLOUT) {
          const ssize_t n = ::write(pty.masterFd(), queued.data(), queued.size());
          if (n > 0) queued.erase(0, static_cast<size_t>(n));
        }
        if (fds[0].revents & POLLIN) {
          // Paced, bytes are read a few at a time and count as arrived only once the line
          // would have carried them.
          const size_t most = options->baud ? kPacedReadBytes : sizeof buffer;
          const ssize_t n = ::read(pty.masterFd(), buffer, most);
          if (n > 0) {
            if (options->baud) {
              lineFree = std::max(lineFree, Clock::now()) +
                         std::chrono::nanoseconds(uint64_t(n) * 10 * 1'000'000'000 / options->baud);
              if (!sleepUntil(lineFree)) break;
            }
            const std::string reply = module.receive(std::string_view(buffer, static_cast<size_t>(n)));
            if (queued.size() + reply.size() <= kMostQueuedBytes) queued += reply;
          }
        } else if (fds[0].revents & (POLLHUP | POLLERR)) {
          ::usleep(20'000);  // no one on the device side for now
        }
      }
      serving = false;
    };
    if (options->window) {
      // The emulator serves from a thread of its own while the window runs; whatever
      // ends it is carried back here, so that the clean-up below still runs.
      std::exception_ptr failure;
      std::thread server([&] {
        try {
          serve();
        } catch (...) {
          failure = std::current_exception();
          serving = false;
        }
      });
      try {
        screen.showWindow(argc, argv, [&serving] { return serving.load(); });
      } catch (...) {
        if (!failure) failure = std::current_exception();
      }
      onSignal(0);  // the window was closed: the emulator ends with it
      server.join();
      if (failure) std::rethrow_exception(failure);
    } else {
      serve();
    }
    if (!options->link.empty() && isOurLink(options->link, pty.devicePath())) {
      std::error_code ec;
      std::filesystem::remove(options->link, ec);
    }
    const bool screenSaved = saveScreen();
    if (!options->flashOut.empty() && !saveFlash(options->flashOut, module.flash())) return 1;
    if (!screenSaved) return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tarnic-module: %s\n", e.what());
    return 1;
  }
  return 0;
}
