#pragma once
// The serial link as the link jobs and the receive handler see it: bytes written, bytes
// received, the link lost. Behind it: the port over QSerialPort (TComm), the emulated module
// in the same process (for tests), or a pseudo-terminal to the emulator program.

#include <functional>
#include <string>
#include <string_view>

namespace tarnic {

class SerialLink {
 public:
  virtual ~SerialLink() = default;

  virtual bool isOpen() const = 0;
  // Queues the bytes and returns at once; false, sending nothing, when the link is not open
  // or there is nothing to send.
  virtual bool write(std::string_view bytes) = 0;

  // Set by whoever handles what arrives. Called on the owner's thread, never from inside
  // write(), so that a handler may write again.
  std::function<void(std::string_view bytes)> onReceived;
  // The link went away (an adapter pulled out): it is closed now.
  std::function<void(const std::string& reason)> onLost;
};

// The one timer a link job needs: the recovery pause after a transfer error.
class PauseTimer {
 public:
  virtual ~PauseTimer() = default;
  virtual void start(int milliseconds, std::function<void()> ended) = 0;
  virtual void stop() = 0;
  virtual bool active() const = 0;
};

}  // namespace tarnic
