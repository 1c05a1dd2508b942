#pragma once
// tarnic-module as a program: its command line, and the emulated module served on a
// pseudo-terminal or a serial device until it is stopped, with its log, recording, flash
// file and screen. The program's main only parses and starts it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "flash/flash_image.h"
#include "module/module_emulator.h"

namespace tarnic {

struct ModuleProgramOptions {
  enum class Asked { Run, Help, Version };
  Asked asked = Asked::Run;
  std::string link;
  std::string serial;
  std::string record;
  std::string log;
  std::optional<uint64_t> timeoutSeconds;
  uint64_t baud = 0;  // 0: as fast as the bytes come
  std::string flashIn;
  std::string flashOut;
  ModuleFaults faults;
  int width = 0, height = 0;  // the screen; the designer's size unless --resolution says
  std::string screenOut;
  bool window = false;
  bool factoryFonts = false;
};

// The usage, with the defaults in it.
std::string moduleUsage();
// Nothing for a command line the usage does not allow.
std::optional<ModuleProgramOptions> parseModuleOptions(int argc, char** argv);

// What shows the module's screen: every received line drawn over the module's flash, saved
// as a PNG, and watched in a window where the program can.
class ModuleDisplay {
 public:
  virtual ~ModuleDisplay() = default;
  virtual void draw(std::string_view line) = 0;
  virtual void savePng(const std::string& file) = 0;  // throws FileError
  // Until it is closed or `stillRunning` turns false.
  virtual void showWindow(int argc, char** argv, const std::function<bool()>& stillRunning) = 0;
};
using DisplayMaker = std::function<std::unique_ptr<ModuleDisplay>(const FlashImage& flash, int width, int height)>;

// Serves the module until a signal, the timeout, the window closing or the device going;
// then saves the screen and the flash. Returns the exit status; says what failed on stderr.
int runModuleProgram(const ModuleProgramOptions& options, const DisplayMaker& display, int argc, char** argv);

}  // namespace tarnic
