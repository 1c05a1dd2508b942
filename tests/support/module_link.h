#pragma once
// The emulated module in this process behind the serial link, for tests that want the real
// module's answers without a pseudo-terminal or a clock: what is written reaches the module
// at once, and its answers wait until deliverNext() passes them on, as answers on a line
// arrive after the write has returned. It answers to one port name; starting it under any
// other fails as a port that is not there does.

#include <deque>
#include <functional>
#include <string>

#include "link/serial_link.h"
#include "module/module_emulator.h"

namespace tarnic {

class ModuleLink : public SerialLink {
 public:
  // Open from the start, as a test of the link jobs wants it; a window starts it itself.
  explicit ModuleLink(ModuleEmulator& module, std::string portName = "module");

  const std::string& portName() const { return portName_; }
  void start() override;
  void stop() override;
  bool isOpen() const override { return open_; }
  bool write(std::string_view bytes) override;

  // Passes the oldest waiting answer to onReceived; false when none waits.
  bool deliverNext();
  bool answerWaiting() const { return !answers_.empty(); }
  // Told each time an answer starts to wait, so that an event loop can deliver it later.
  std::function<void()> onAnswerWaiting;

  // A module that has fallen silent: it still takes what is written, but its answers are
  // lost.
  void setSilent(bool silent) { silent_ = silent; }
  // The cable pulled out: the link closes, the answers not yet delivered are lost, and
  // onLost is told.
  void cut(const std::string& reason);

 private:
  ModuleEmulator& module_;
  std::string portName_;
  std::deque<std::string> answers_;
  bool open_ = true;
  bool silent_ = false;
};

}  // namespace tarnic
