// tarnic-module: an emulated serial LCD module on a pseudo-terminal. The first line of its
// output is the device path to open as a serial port.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "fonts/factory_fonts.h"
#include "link/comm_settings.h"
#include "module/module_emulator.h"
#include "module/module_flash_file.h"
#include "module/pseudo_terminal.h"
#include "module/serial_device.h"
#include "module/serve_loop.h"
#include "module_screen.h"
#include "text/numbers.h"

namespace {

constexpr const char* kUsage =
    "usage: tarnic-module [--link PATH | --serial DEVICE] [--log FILE] [--record FILE]\n"
    "                     [--timeout SECONDS] [--baud N]\n"
    "                     [--flash-in FILE] [--flash-out FILE]\n"
    "                     [--fail-blocks PAGE,...] [--fail-rate P --seed S]\n"
    "                     [--resolution WxH] [--screen-out FILE.png] [--window]\n"
    "                     [--factory-fonts]\n"
    "\n"
    "Emulates a serial LCD module on a pseudo-terminal and prints the device's path on the\n"
    "first line. --link also makes a symbolic link to the device at PATH; --log records every\n"
    "command line received; --timeout ends the emulator after that many seconds. It also\n"
    "ends on SIGINT or SIGTERM.\n"
    "\n"
    "--serial serves a serial device instead (the USB adapter a microcontroller is wired to),\n"
    "raw 8N1 at --baud (115200 by default), and prints its path on the first line; the\n"
    "emulator ends with an error when the device goes away. --record writes every chunk of\n"
    "both directions with its time to FILE, one a line (see the README).\n"
    "\n"
    "Its 8 MiB flash starts erased, or as the raw bytes of --flash-in, and is written to\n"
    "--flash-out when it ends. --factory-fonts then puts in it what a module has from its\n"
    "maker: the 12- and 16-dot GB2312 fonts and the 8x16 ASCII font, drawn from the installed\n"
    "faces as the font jobs draw them. --baud paces its reading to that line speed (10 bits a byte).\n"
    "--fail-blocks answers the first payload of each listed block page with a transfer\n"
    "error; --fail-rate does so for any payload with chance P (below 1), from the random\n"
    "seed S.\n"
    "\n"
    "Every command line received is drawn on the module's simulated screen (--resolution,\n"
    "320x240 by default) from the fonts and pictures in its flash. --screen-out saves the\n"
    "screen as a PNG when the emulator ends and on SIGUSR1; --window shows it live.\n";

struct Options {
  std::string link;
  std::string serial;
  std::string record;
  std::string log;
  std::optional<uint64_t> timeoutSeconds;
  uint64_t baud = 0;  // 0: as fast as the bytes come
  std::string flashIn;
  std::string flashOut;
  tarnic::ModuleFaults faults;
  int width = 320, height = 240;
  std::string screenOut;
  bool window = false;
  bool factoryFonts = false;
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
    if (a == "--version") {
      std::printf("tarnic-module %s\n", TARNIC_VERSION);
      std::exit(0);
    }
    if (a == "--window") {
      o.window = true;
      continue;
    }
    if (a == "--factory-fonts") {
      o.factoryFonts = true;
      continue;
    }
    if (i + 1 >= argc) return std::nullopt;
    const std::string value = argv[++i];
    if (a == "--link") {
      o.link = value;
    } else if (a == "--serial") {
      o.serial = value;
    } else if (a == "--record") {
      o.record = value;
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
  if (!options->serial.empty() && !options->link.empty()) {
    std::fputs("tarnic-module: --link names a pseudo-terminal; with --serial there is none\n", stderr);
    return 2;
  }
  if ((!options->screenOut.empty() || options->window) && !tarnic::moduleScreenHasQt()) {
    std::fputs("tarnic-module: this build cannot save or show the screen (no Qt)\n", stderr);
    return 2;
  }
  tarnic::installServeSignals();

  std::ofstream log;
  if (!options->log.empty()) {
    log.open(options->log, std::ios::binary | std::ios::app);
    if (!log) {
      std::fprintf(stderr, "tarnic-module: cannot write the log %s\n", options->log.c_str());
      return 1;
    }
  }

  try {
    // Before anything is made or printed: a recording that cannot be written stops it here.
    std::optional<tarnic::RecordingWriter> recording;
    if (!options->record.empty()) recording.emplace(options->record);
    // The module's end of the line: a serial device, or a pseudo-terminal of its own.
    std::optional<tarnic::SerialDevice> serial;
    std::optional<tarnic::PseudoTerminal> pty;
    if (!options->serial.empty()) {
      serial.emplace(options->serial, uint32_t(options->baud ? options->baud : tarnic::kDefaultBaudRate));
    } else {
      pty.emplace();
    }
    const std::string devicePath = serial ? serial->path() : pty->devicePath();
    const int deviceFd = serial ? serial->fd() : pty->masterFd();
    if (!options->link.empty()) {
      std::error_code ec;
      if (std::filesystem::is_symlink(options->link, ec)) {
        std::filesystem::remove(options->link, ec);  // a link left by an earlier run
      } else if (std::filesystem::exists(options->link, ec)) {
        std::fprintf(stderr, "tarnic-module: %s exists and is not a link; not replacing it\n", options->link.c_str());
        return 1;
      }
      std::filesystem::create_symlink(devicePath, options->link, ec);
      if (ec) {
        std::fprintf(stderr, "tarnic-module: cannot link %s: %s\n", options->link.c_str(), ec.message().c_str());
        return 1;
      }
    }
    std::printf("%s\n", devicePath.c_str());
    std::fflush(stdout);

    tarnic::ModuleEmulator module(options->faults);
    if (!options->flashIn.empty()) tarnic::loadModuleFlash(options->flashIn, module.flash());
    if (options->factoryFonts) {
      tarnic::FontLibrary fonts;
      tarnic::writeFactoryFonts(module.flash(), fonts);
    }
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
    tarnic::ServeOptions serveOptions;
    // A real line paces itself; a pseudo-terminal is paced to the baud rate asked for.
    serveOptions.baud = serial ? 0 : options->baud;
    serveOptions.deviceMayGo = serial.has_value();
    if (options->timeoutSeconds) serveOptions.timeout = std::chrono::seconds(*options->timeoutSeconds);
    serveOptions.onSaveRequest = [&saveScreen] { saveScreen(); };
    if (recording) {
      serveOptions.onChunk = [&recording](tarnic::ChunkFrom from, std::string_view bytes) {
        recording->add(from, bytes);
      };
    }
    // A device that goes away ends serving; the flash and the screen are still saved below.
    std::string deviceGone;
    auto serve = [&] {
      try {
        tarnic::serveModule(deviceFd, module, serveOptions);
      } catch (const std::runtime_error& e) {
        deviceGone = e.what();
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
      tarnic::requestServeStop();  // the window was closed: the emulator ends with it
      server.join();
      if (failure) std::rethrow_exception(failure);
    } else {
      serve();
    }
    if (!options->link.empty() && isOurLink(options->link, devicePath)) {
      std::error_code ec;
      std::filesystem::remove(options->link, ec);
    }
    const bool screenSaved = saveScreen();
    if (!options->flashOut.empty()) tarnic::saveModuleFlash(options->flashOut, module.flash());
    if (!deviceGone.empty()) {
      std::fprintf(stderr, "tarnic-module: %s: %s\n", devicePath.c_str(), deviceGone.c_str());
      return 1;
    }
    if (!screenSaved) return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tarnic-module: %s\n", e.what());
    return 1;
  }
  return 0;
}
