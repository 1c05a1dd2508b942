#pragma once
// A serial device (a USB adapter that a microcontroller is wired to) opened for the
// emulator to serve in place of a pseudo-terminal: raw, 8 data bits, no parity, one stop
// bit, no flow control, at a standard baud rate.

#include <cstdint>
#include <memory>
#include <string>

#ifdef _WIN32
#include "link/com_port_windows.h"
#endif

namespace tarnic {

class SerialDevice {
 public:
  // Throws std::runtime_error naming the device and the reason (no such device, no
  // permission, a baud rate the line does not offer).
  SerialDevice(const std::string& path, uint32_t baud);
  ~SerialDevice();
  SerialDevice(const SerialDevice&) = delete;
  SerialDevice& operator=(const SerialDevice&) = delete;

  const std::string& path() const { return path_; }
#ifdef _WIN32
  // A COM port ("COM3"), one end of a null-modem pair on a machine without a module.
  ComPort& port() { return *port_; }

 private:
  std::unique_ptr<ComPort> port_;
#else
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
#endif
  std::string path_;
};

}  // namespace tarnic
