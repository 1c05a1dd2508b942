#pragma once
// The line settings of the serial component, with the values the window starts with.

#include <cstdint>
#include <string>

namespace tarnic {

struct CommSettings {
  std::string commName = "COM2";
  uint32_t baudRate = 115200;
  uint8_t byteSize = 8;
  enum class Parity { None, Odd, Even, Mark, Space } parity = Parity::None;
  enum class StopBits { One, OneAndHalf, Two } stopBits = StopBits::One;
  bool parityCheck = false;
  bool outxCtsFlow = false;
  bool outxDsrFlow = false;
  bool dtrEnable = true;
  bool rtsEnable = true;
  bool dsrSensitivity = false;
  bool outxXonXoffFlow = true;
  bool inxXonXoffFlow = true;
  bool txContinueOnXoff = true;
  uint16_t xonLimit = 500;
  uint16_t xoffLimit = 500;
  uint8_t xonChar = 0x11;
  uint8_t xoffChar = 0x13;
  bool replaceWhenParityError = false;
  uint8_t replacedChar = 0x00;
  bool ignoreNullChar = false;
  // A pause of this many milliseconds in the incoming bytes ends one delivery.
  uint32_t readIntervalTimeout = 3;
  uint32_t readTotalTimeoutMultiplier = 0;
  uint32_t readTotalTimeoutConstant = 0;
  uint32_t writeTotalTimeoutMultiplier = 0;
  uint32_t writeTotalTimeoutConstant = 0;
};

}  // namespace tarnic
