#pragma once
// What the emulated module shows: every command line it receives drawn on its own
// simulated screen over its own flash, so that uploaded fonts and pictures show. The screen
// can be saved as a PNG and, where Qt is built in, watched live in a small window.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "designer/cmdwork.h"
#include "module/module_program.h"

namespace tarnic {

class ModuleScreen : public ModuleDisplay {
 public:
  ModuleScreen(const FlashImage& flash, int width, int height) : cmd_(flash, width, height) {}

  // Draws the commands of a received line, in order. A command that cannot be drawn is
  // reported on stderr and ends the line, as on the module.
  void draw(std::string_view line) override;
  // Throws FileError; only where Qt is built in.
  void savePng(const std::string& file) override;
  // Shows the screen in a window until it is closed or `stillRunning` turns false;
  // returns when it is closed. Only where Qt is built in.
  void showWindow(int argc, char** argv, const std::function<bool()>& stillRunning) override;

 private:
  std::mutex mutex_;  // the window reads the screen from its own thread
  Tcmd cmd_;
};

// Whether this build can save PNGs and show a window.
bool moduleScreenHasQt();

}  // namespace tarnic
