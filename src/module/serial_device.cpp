/*
 * Opens a serial device and sets its line up in the constructor, so an object that exists holds a
 * configured descriptor until its destructor closes it.
 */
#include "module/serial_device.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tarnic {
namespace {

speed_t speedOf(uint32_t baud) {
  switch (baud) {
    case 1200:
      return B1200;
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    case 9600:
      return B9600;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    case 115200:
      return B115200;
    case 230400:
      return B230400;
    case 460800:
      return B460800;
    case 921600:
      return B921600;
    // B0 is no usable speed, so it can mark a rate missing from the table.
    default:
      return B0;
  }
}

}  // namespace

SerialDevice::SerialDevice(const std::string& path, uint32_t baud) : path_(path) {
  const speed_t speed = speedOf(baud);
  // Checked before the open, so there is nothing to close yet.
  if (speed == B0) {
    throw std::runtime_error("--baud " + std::to_string(baud) +
                             ": not a rate a serial line offers (1200 … 921600, the standard ones)");
  }
  // O_NONBLOCK keeps the open from waiting for a carrier signal.
  fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) throw std::runtime_error("cannot open the serial device " + path + ": " + std::strerror(errno));
  termios t{};
  if (::tcgetattr(fd_, &t) != 0) {
    // The destructor does not run when the constructor throws, so the descriptor is closed here;
    // errno is copied first because close() may change it.
    const int err = errno;
    ::close(fd_);
    throw std::runtime_error(path + " is not a serial device: " + std::strerror(err));
  }
  ::cfmakeraw(&t);
  // cfmakeraw leaves the stop bits and hardware flow control as they were.
  t.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS);
  t.c_cflag |= CS8 | CLOCAL | CREAD;
  t.c_iflag &= ~(IXON | IXOFF | IXANY);
  ::cfsetispeed(&t, speed);
  ::cfsetospeed(&t, speed);
  if (::tcsetattr(fd_, TCSANOW, &t) != 0) {
    const int err = errno;
    ::close(fd_);
    throw std::runtime_error("cannot set up " + path + " at " + std::to_string(baud) + " baud: " + std::strerror(err));
  }
  ::tcflush(fd_, TCIOFLUSH);
}

SerialDevice::~SerialDevice() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace tarnic
