#pragma once
// A pseudo-terminal whose device stands in for a serial port: a program opens the device
// path as it would a USB adapter, and whoever holds the master end plays the module.

#include <string>

namespace tarnic {

class PseudoTerminal {
 public:
  // Opens a new pseudo-terminal in raw mode. Throws std::system_error.
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  const std::string& devicePath() const { return devicePath_; }
  int masterFd() const { return master_; }

  // Closes the master end: to the program on the device this looks like an adapter
  // pulled out of its socket.
  void hangUp();

 private:
  int master_ = -1;
  // Held open so that the master end keeps working while no program has the device open.
  int slave_ = -1;
  std::string devicePath_;
};

}  // namespace tarnic
