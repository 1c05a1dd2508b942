#pragma once
// The emulated module in this process behind the serial link, for tests that want the real
// module's answers without a pseudo-terminal or a clock: what is written reaches the module
// at once, and its answers wait until deliverNext() passes them on, as answers on a line
// arrive after the write has returned.

#include <deque>
#include <string>

#include "link/serial_link.h"
#include "module/module_emulator.h"

namespace tarnic {

class ModuleLink : public SerialLink {
 public:
  explicit ModuleLink(ModuleEmulator& module) : module_(module) {}

  bool isOpen() const override { return open_; }
  bool write(std::string_view bytes) override;

  // Passes the oldest waiting answer to onReceived; false when none waits.
  bool deliverNext();
  bool answerWaiting() const { return !answers_.empty(); }

  // The cable pulled out: the link closes, the answers not yet delivered are lost, and
  // onLost is told.
  void cut(const std::string& reason);

 private:
  ModuleEmulator& module_;
  std::deque<std::string> answers_;
  bool open_ = true;
};

}  // namespace tarnic
