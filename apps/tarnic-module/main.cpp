// tarnic-module: an emulated serial LCD module on a pseudo-terminal. The first line of its
// output is the device path to open as a serial port.
#include <cstdio>
#include <memory>
#include <optional>

#include "module/module_program.h"
#include "module_screen.h"

int main(int argc, char** argv) {
  using tarnic::ModuleProgramOptions;
  const std::optional<ModuleProgramOptions> options = tarnic::parseModuleOptions(argc, argv);
  if (!options) {
    std::fputs(tarnic::moduleUsage().c_str(), stderr);
    return 2;
  }
  if (options->asked == ModuleProgramOptions::Asked::Help) {
    std::fputs(tarnic::moduleUsage().c_str(), stdout);
    return 0;
  }
  if (options->asked == ModuleProgramOptions::Asked::Version) {
    std::printf("tarnic-module %s\n", TARNIC_VERSION);
    return 0;
  }
  if (!options->serial.empty() && !options->link.empty()) {
    std::fputs("tarnic-module: --link names a pseudo-terminal; with --serial there is none\n", stderr);
    return 2;
  }
  if ((!options->screenOut.empty() || options->window) && !tarnic::moduleScreenHasQt()) {
    std::fputs("tarnic-module: this build cannot save or show the screen (no Qt)\n", stderr);
    return 2;
  }
  return tarnic::runModuleProgram(
      *options,
      [](const tarnic::FlashImage& flash, int width, int height) {
        return std::make_unique<tarnic::ModuleScreen>(flash, width, height);
      },
      argc, argv);
}
