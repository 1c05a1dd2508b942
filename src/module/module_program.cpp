/*
 * Reads the emulator's command line into options, then carries one run from set-up to the last
 * save. parseModuleOptions fills the options through takeValue and gives nothing back at the first
 * argument it cannot take. runModuleProgram opens the log, the recording and the device, fills the
 * flash, builds the display and hands over to serve, which blocks until serving ends. Meanwhile
 * the module's onLine passes each line to the log and the screen. After serve returns, the link is
 * removed and the screen and flash are saved, also when the device went away.
 */
#include "module/module_program.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <tuple>

#include "designer/gd.h"
#include "fonts/factory_fonts.h"
#include "link/comm_settings.h"
#include "link/session_recording.h"
#include "module/module_flash_file.h"
#ifndef _WIN32
#include "module/pseudo_terminal.h"
#endif
#include "module/serial_device.h"
#include "module/serve_loop.h"
#include "text/numbers.h"

namespace tarnic {
namespace {

// An empty list is taken and names no page; "5,12,5" gives the two pages 5 and 12. Pages read
// before a bad item stay in the set, so the caller must drop it on false, as parseModuleOptions
// does with its options.
bool parseFailBlocks(const std::string& list, std::set<uint32_t>& pages) {
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) {
    const auto page = parseDecimal(item, kFlashPages);
    if (!page) return false;
    pages.insert(static_cast<uint32_t>(*page));
  }
  return true;
}

bool parseRate(const std::string& text, double& rate) {
  char* end = nullptr;
  // strtod leaves end at the first character it did not use, so "0.25x" is refused for its x. An
  // empty text leaves end on the closing zero just as a whole number does, hence the separate test
  // for it; a NaN fails both comparisons.
  rate = std::strtod(text.c_str(), &end);
  // Below 1: a module that fails every block would keep an upload retrying for ever.
  return !text.empty() && *end == '\0' && rate >= 0 && rate < 1;
}

// One option that takes a value; false when the value is not one it takes.
bool takeValue(ModuleProgramOptions& o, const std::string& option, const std::string& value) {
  if (option == "--link") {
    o.link = value;
  } else if (option == "--serial") {
    o.serial = value;
  } else if (option == "--record") {
    o.record = value;
  } else if (option == "--log") {
    o.log = value;
  } else if (option == "--timeout") {
    // The limit is 365 days, 31,536,000 seconds, which keeps the deadline well within a 64-bit
    // count of nanoseconds.
    o.timeoutSeconds = parseDecimal(value, 365ull * 24 * 3600);
    return o.timeoutSeconds.has_value();
  } else if (option == "--baud") {
    const auto baud = parseDecimal(value, 100'000'000);
    // Zero is refused because in the options it means no pacing, which is had by leaving --baud
    // out. The upper limit also lets runModuleProgram narrow the rate to 32 bits.
    if (!baud || *baud == 0) return false;
    o.baud = *baud;
  } else if (option == "--flash-in") {
    o.flashIn = value;
  } else if (option == "--flash-out") {
    o.flashOut = value;
  } else if (option == "--fail-blocks") {
    return parseFailBlocks(value, o.faults.failBlocks);
  } else if (option == "--fail-rate") {
    return parseRate(value, o.faults.failRate);
  } else if (option == "--resolution") {
    const auto size = parseResolution(value);
    if (!size) return false;
    std::tie(o.width, o.height) = *size;
  } else if (option == "--screen-out") {
    o.screenOut = value;
  } else if (option == "--seed") {
    const auto seed = parseDecimal(value, UINT32_MAX);
    if (!seed) return false;
    o.faults.seed = static_cast<uint32_t>(*seed);
  } else {
    return false;
  }
  return true;
}

// Our link at `path`, and nothing else there, may be replaced or removed.
bool isOurLink(const std::string& path, const std::string& device) {
  // The error code keeps both calls from throwing: a path that is gone or cannot be read simply
  // counts as not ours.
  std::error_code ec;
  return std::filesystem::is_symlink(path, ec) && std::filesystem::read_symlink(path, ec).string() == device;
}

// --link: a symbolic link to the device, in place of one an earlier run left.
bool placeLink(const std::string& link, const std::string& device) {
  std::error_code ec;
  // is_symlink looks at the link itself, so one whose pseudo-terminal is gone still counts; exists
  // follows links and would not see it. That is why this test comes first.
  if (std::filesystem::is_symlink(link, ec)) {
    std::filesystem::remove(link, ec);
  } else if (std::filesystem::exists(link, ec)) {
    std::fprintf(stderr, "tarnic-module: %s exists and is not a link; not replacing it\n", link.c_str());
    return false;
  }
  // This fails when the name is still taken, so a remove that did not succeed above is reported
  // here as well.
  std::filesystem::create_symlink(device, link, ec);
  if (ec) std::fprintf(stderr, "tarnic-module: cannot link %s: %s\n", link.c_str(), ec.message().c_str());
  return !ec;
}

// The line served: a COM port on Windows, a file descriptor elsewhere.
#ifdef _WIN32
using ServedLine = ComPort&;
#else
using ServedLine = int;
#endif

// Serves until the serve loop ends; with a window, from a thread of its own while the
// window runs, and whatever ends it is carried back here. Returns why the device went, if it did.
std::string serve(ServedLine line, ModuleEmulator& module, const ServeOptions& serveOptions, bool window,
                  ModuleDisplay& screen, int argc, char** argv) {
  // The window polls this while the serving thread clears it, hence the atomic. deviceGone needs
  // none: it is read only once serving has ended on this thread or its thread has been joined.
  std::atomic<bool> serving{true};
  std::string deviceGone;
  auto serveHere = [&] {
    try {
      serveModule(line, module, serveOptions);
    } catch (const std::runtime_error& e) {
      deviceGone = e.what();  // the flash and the screen are still saved
    }
    serving = false;
  };
  if (!window) {
    serveHere();
    return deviceGone;
  }
  std::exception_ptr failure;
  std::thread server([&] {
    try {
      serveHere();
    } catch (...) {
      // An exception that leaves a thread's function ends the whole program, so it is kept and
      // thrown again after the join. serveHere did not reach its own clearing of the flag, and
      // without it the window would not learn that serving is over.
      failure = std::current_exception();
      serving = false;
    }
  });
  try {
    screen.showWindow(argc, argv, [&serving] { return serving.load(); });
  } catch (...) {
    // A failure of the window must still get to the join below, since destroying a thread that was
    // not joined ends the program. The serving thread's own failure takes precedence.
    if (!failure) failure = std::current_exception();
  }
  requestServeStop();  // the window was closed: the emulator ends with it
  // The stop has to be asked for first, or this would wait for a signal, the time-out or the
  // device going.
  server.join();
  if (failure) std::rethrow_exception(failure);
  return deviceGone;
}

}  // namespace

// A new option has to be added here by hand as well as in takeValue or parseModuleOptions. The
// default baud rate and resolution are put in from their sources, so the text follows them.
std::string moduleUsage() {
  return "usage: tarnic-module [--link PATH | --serial DEVICE] [--log FILE] [--record FILE]\n"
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
         "raw 8N1 at --baud (" +
         std::to_string(kDefaultBaudRate) +
         " by default), and prints its path on the first line; the\n"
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
         "Every command line received is drawn on the module's simulated screen (--resolution,\n" +
         defaultResolution() +
         " by default) from the fonts and pictures in its flash. --screen-out saves the\n"
         "screen as a PNG when the emulator ends and on SIGUSR1; --window shows it live.\n";
}

std::optional<ModuleProgramOptions> parseModuleOptions(int argc, char** argv) {
  ModuleProgramOptions o;
  o.width = kDefaultScreenWidth;
  o.height = kDefaultScreenHeight;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      // Help and version return at once: nothing after them is looked at, though a bad argument
      // before them has already ended the parse.
      o.asked = ModuleProgramOptions::Asked::Help;
      return o;
    }
    if (a == "--version") {
      o.asked = ModuleProgramOptions::Asked::Version;
      return o;
    }
    if (a == "--window") {
      o.window = true;
    } else if (a == "--factory-fonts") {
      o.factoryFonts = true;
    } else if (i + 1 >= argc || !takeValue(o, a, argv[++i])) {
      // An unknown name, an option without its value and a value that was refused all end here.
      // The increment in the condition steps over the value, so the loop goes on with the next
      // option; it runs only when there is a next argument.
      return std::nullopt;
    }
  }
  return o;
}

// Returns 0 only when the device did not go away and the final saves that were asked for worked.
// The callbacks made here hold references to the log, the recording and the display, which
// therefore have to outlive the call to serve.
int runModuleProgram(const ModuleProgramOptions& options, const DisplayMaker& display, int argc, char** argv) {
  installServeSignals();
  std::ofstream log;
  if (!options.log.empty()) {
    log.open(options.log, std::ios::binary | std::ios::app);
    if (!log) {
      std::fprintf(stderr, "tarnic-module: cannot write the log %s\n", options.log.c_str());
      return 1;
    }
  }
  try {
    // Before anything is made or printed: a recording that cannot be written stops it here.
    std::optional<RecordingWriter> recording;
    if (!options.record.empty()) recording.emplace(options.record);
    // The module's end of the line: a serial device, or a pseudo-terminal of its own.
    const uint32_t serialBaud = uint32_t(options.baud ? options.baud : kDefaultBaudRate);
    std::optional<SerialDevice> serial;
#ifdef _WIN32
    // Windows has no pseudo-terminals: the module is served on one end of a null-modem pair.
    if (options.serial.empty()) {
      throw std::runtime_error(
          "Windows has no pseudo-terminals: name the COM port to serve with --serial COMn "
          "(one end of a null-modem pair)");
    }
    serial.emplace(options.serial, serialBaud);
    const std::string devicePath = serial->path();
#else
    std::optional<PseudoTerminal> pty;
    // Exactly one of serial and pty is made; the later choices between them test serial.
    if (!options.serial.empty()) {
      serial.emplace(options.serial, serialBaud);
    } else {
      pty.emplace();
    }
    const std::string devicePath = serial ? serial->path() : pty->devicePath();
#endif
    // The link is in place before the path is printed, so whoever waits for the first line can
    // open either.
    if (!options.link.empty() && !placeLink(options.link, devicePath)) return 1;
    std::printf("%s\n", devicePath.c_str());
    // Into a pipe stdout is buffered, and a script waiting for the path would see nothing until
    // the emulator ended.
    std::fflush(stdout);

    ModuleEmulator module(options.faults);
    if (!options.flashIn.empty()) loadModuleFlash(options.flashIn, module.flash());
    // After the file, because loading it sets the whole flash and would wipe the fonts.
    if (options.factoryFonts) {
      FontLibrary fonts;
      writeFactoryFonts(module.flash(), fonts);
    }
    const std::unique_ptr<ModuleDisplay> screen = display(module.flash(), options.width, options.height);
    // Runs on the thread that serves. With a window that is not the thread inside showWindow, so
    // the display can be asked to draw while its window is running.
    module.onLine = [&log, &screen](std::string_view line) {
      // Flushed line by line, so that the log can be followed live and keeps its last line if the
      // program is killed.
      if (log.is_open()) log.write(line.data(), static_cast<std::streamsize>(line.size())).put('\n').flush();
      screen->draw(line);
    };
    auto saveScreen = [&] {
      if (options.screenOut.empty()) return true;
      // Caught here, so that a screen that cannot be saved neither ends the serving on a save
      // request nor keeps the flash from being saved at the end.
      try {
        screen->savePng(options.screenOut);
        return true;
      } catch (const std::exception& e) {
        std::fprintf(stderr, "tarnic-module: %s\n", e.what());
        return false;
      }
    };

    ServeOptions serveOptions;
    // A real line paces itself; a pseudo-terminal is paced to the baud rate asked for.
    serveOptions.baud = serial ? 0 : options.baud;
    serveOptions.deviceMayGo = serial.has_value();
    if (options.timeoutSeconds) serveOptions.timeout = std::chrono::seconds(*options.timeoutSeconds);
    serveOptions.onSaveRequest = [&saveScreen] { saveScreen(); };
    if (recording) {
      serveOptions.onChunk = [&recording](ChunkFrom from, std::string_view bytes) { recording->add(from, bytes); };
    }
#ifdef _WIN32
    ComPort& line = serial->port();
#else
    const int line = serial ? serial->fd() : pty->masterFd();
#endif
    const std::string deviceGone = serve(line, module, serveOptions, options.window, *screen, argc, argv);

    // Looked at again because another run may have put its own link at this path in the meantime.
    if (!options.link.empty() && isOurLink(options.link, devicePath)) {
      std::error_code ec;
      std::filesystem::remove(options.link, ec);
    }
    const bool screenSaved = saveScreen();
    if (!options.flashOut.empty()) saveModuleFlash(options.flashOut, module.flash());
    // Tested only after the saves, so that a lost device costs the exit status but not the flash
    // or the screen.
    if (!deviceGone.empty()) {
      std::fprintf(stderr, "tarnic-module: %s: %s\n", devicePath.c_str(), deviceGone.c_str());
      return 1;
    }
    return screenSaved ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tarnic-module: %s\n", e.what());
    return 1;
  }
}

}  // namespace tarnic
