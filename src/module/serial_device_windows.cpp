/*
 * Opens the COM port and then sets up its line, throwing with the system's reason if either step
 * fails, so that a constructed SerialDevice is ready to serve.
 */
#include <stdexcept>

#include "link/comm_settings.h"
#include "module/serial_device.h"
#include "text/windows_error.h"

namespace tarnic {

SerialDevice::SerialDevice(const std::string& path, uint32_t baud) : port_(std::make_unique<ComPort>()), path_(path) {
  if (const unsigned long error = port_->open(path)) {
    throw std::runtime_error("cannot open the serial device " + path + ": " + windowsErrorText(error));
  }
  CommSettings line;
  line.commName = path;
  line.baudRate = baud;
  // Payload bytes can be 0x11 or 0x13, which XON/XOFF would take out.
  line.outxXonXoffFlow = line.inxXonXoffFlow = false;
  if (const unsigned long error = port_->configure(line)) {
    throw std::runtime_error("cannot set up " + path + " at " + std::to_string(baud) +
                             " baud: " + windowsErrorText(error));
  }
}

SerialDevice::~SerialDevice() = default;

}  // namespace tarnic
