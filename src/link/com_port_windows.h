#pragma once
// Windows only: a COM port (\\.\COMn) opened for overlapped reading and writing, so that one
// thread may wait for bytes while another writes. Reads return as soon as any byte is there,
// or after their time-out with none. Failures are the system's error codes (GetLastError),
// which windowsErrorText words.

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "link/comm_settings.h"

namespace tarnic {

class ComPort {
 public:
  ComPort();
  ~ComPort();
  ComPort(const ComPort&) = delete;
  ComPort& operator=(const ComPort&) = delete;

  // "COM3" or "\\.\COM3". 0 when opened, otherwise the system's error code.
  unsigned long open(const std::string& name);
  // The line as the settings give it (speed, data bits, parity, stop bits, XON/XOFF, DTR and
  // RTS), with what either direction held dropped. 0 when the driver took it.
  unsigned long configure(const CommSettings& settings);
  bool isOpen() const;
  void close();

  // Waits up to `timeoutMs` for bytes: how many came (0: none in time, or cancelled), or -1
  // when the port failed (a device that went away): error() says why.
  long read(char* buffer, size_t size, unsigned timeoutMs);
  // Writes every byte, waiting until they are out; false when the port failed.
  bool write(const char* bytes, size_t size);
  // Wakes a read waiting on another thread; later reads return at once until the port is
  // opened again.
  void cancel();
  unsigned long error() const { return error_; }

  // The "\\.\" form the system opens any COM port by (COM10 and above need it).
  static std::wstring devicePath(const std::string& name);

 private:
  long takeWaiting(char* buffer, size_t size);  // what the driver holds, without waiting

  void* handle_;    // HANDLE
  void* readDone_;  // the events that overlapped reads and writes complete on
  void* writeDone_;
  void* cancelled_;                       // set by cancel()
  std::atomic<unsigned long> error_ = 0;  // the reading and the writing thread both set it
};

// The COM ports the system knows of ("COM1", "COM3" …), from its device map.
std::vector<std::string> systemComPorts();

}  // namespace tarnic
