#pragma once
// The line settings of the serial component, with the values the window starts with.

#include <cstdint>
#include <string>

namespace tarnic {

// The speed a port opens at unless told otherwise: the window's first choice, the CLI's
// --baud and the emulator's.
inline constexpr uint32_t kDefaultBaudRate = 115200;

struct CommSettings {
  std::string commName = "COM2";
  uint32_t baudRate = kDefaultBaudRate;
  uint8_t byteSize = 8;
  enum class Parity { None, Odd, Even, Mark, Space } parity = Parity::None;
  enum class StopBits { One, OneAndHalf, Two } stopBits = StopBits::One;
  bool dtrEnable = true;
  bool rtsEnable = true;
  // Either one turns on XON/XOFF flow control.
  bool outxXonXoffFlow = true;
  bool inxXonXoffFlow = true;
  // A pause of this many milliseconds in the incoming bytes ends one delivery.
  uint32_t readIntervalTimeout = 3;
};

}  // namespace tarnic
