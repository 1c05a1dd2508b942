#pragma once
// What a microcontroller sent, drawn as the module draws it: the bytes go into an emulated
// module (so that block uploads in the session change its flash as they changed the
// module's) over the workspace's flash image, and each command line it takes is drawn. A
// page is saved as a numbered PNG as the next one starts (a CLS after something was drawn),
// and the screen once more at the end; DIR/index.txt names, for each, the time and the
// recording's line where it was taken.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "cli/command_context.h"

namespace tarnic {
class ModuleEmulator;
class Tcmd;
}  // namespace tarnic

namespace tarnic::cli {

class SessionScreen {
 public:
  // Throws FileError when DIR cannot be made.
  SessionScreen(CommandContext& c, std::filesystem::path dir, int width, int height);
  ~SessionScreen();

  // Bytes the host sent at `ms`, line `line` of the recording (or the chunk's number).
  void host(std::string_view bytes, int64_t ms, int line);
  // The last picture; how many were saved.
  int finish();

 private:
  void save();

  CommandContext& c_;
  std::filesystem::path dir_;
  std::unique_ptr<ModuleEmulator> module_;
  std::unique_ptr<Tcmd> cmd_;
  bool drawnSince_ = false;
  int saved_ = 0;
  std::string index_;
  int64_t ms_ = 0;
  int line_ = 0;
};

}  // namespace tarnic::cli
