#pragma once
// The serial link as the window, the link jobs and the receive handler see it: started with
// its line settings and stopped, bytes written, bytes received, the link lost. Behind it:
// the port over QSerialPort (TComm, which also reaches the emulator program through its
// pseudo-terminal), or the emulated module in the same process (for tests).

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "link/comm_settings.h"
#include "link/session_recording.h"
#include "text/translation.h"

namespace tarnic {

// The failures of start(), as the user reads them.
namespace comm_messages {
inline constexpr const char* kAlreadyOpen = TR_NOOP("link", "此串口已经打开");
inline constexpr const char* kMissingOrBusy = TR_NOOP("link", "打开串口出错\r\n此串口不存在或被占用");
inline constexpr const char* kBuffersFailed = TR_NOOP("link", "初始化缓冲区出错");
}  // namespace comm_messages

class SerialLink {
 public:
  virtual ~SerialLink() = default;

  CommSettings& settings() { return settings_; }
  const CommSettings& settings() const { return settings_; }
  // Takes effect at once, also while the link is open. At most 2^31 - 1.
  void setReadIntervalTimeout(uint32_t milliseconds) {
    settings_.readIntervalTimeout = std::min<uint32_t>(milliseconds, INT32_MAX);
  }

  // Opens the link with the settings. Throws tarnic::Error with one of comm_messages.
  virtual void start() = 0;
  // Closes the link; nothing when it is not open. Bytes not yet delivered are dropped.
  virtual void stop() = 0;
  virtual bool isOpen() const = 0;
  // Queues the bytes and returns at once; false, sending nothing, when the link is not open
  // or there is nothing to send.
  virtual bool write(std::string_view bytes) = 0;

  // Set by whoever handles what arrives. Called on the owner's thread, never from inside
  // write(), so that a handler may write again.
  std::function<void(std::string_view bytes)> onReceived;
  // The link went away (an adapter pulled out): it is closed now.
  std::function<void(const std::string& reason)> onLost;
  // Every chunk written and every chunk received, for whoever records the session.
  std::function<void(ChunkFrom from, std::string_view bytes)> tap;

 protected:
  CommSettings settings_;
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
