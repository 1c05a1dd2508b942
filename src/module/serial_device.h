#pragma once
// A serial device (a USB adapter that a microcontroller is wired to) opened for the
// emulator to serve in place of a pseudo-terminal: raw, 8 data bits, no parity, one stop
// bit, no flow control, at a standard baud rate.

#include <cstdint>
#include <string>

namespace tarnic {

class SerialDevice {
 public:
  // Throws std::runtime_error naming the device and the reason (no such device, no
  // permission, a baud rate the line does not offer).
  SerialDevice(const std::string& path, uint32_t baud);
  ~SerialDevice();
  SerialDevice(const SerialDevice&) = delete;
  SerialDevice& operator=(const SerialDevice&) = delete;

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace tarnic
