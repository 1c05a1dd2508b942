#pragma once
// What the emulated module does with the bytes it receives. It collects command lines ended
// by CR and answers each. A block command "BUP(P,K)" makes it take the next 1,024 bytes as
// the payload of the block at flash page P and program them into its own flash with the
// rules of NOR flash: the block that starts a sector first erases the sector, and
// programming can only clear bits, so a missed erase shows up as wrong data.

#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <string_view>

#include "flash/flash_image.h"

namespace tarnic {

// Transfer errors to answer on purpose, to exercise the sender's recovery.
struct ModuleFaults {
  std::set<uint32_t> failBlocks;  // block pages whose first payload is answered as an error
  double failRate = 0;            // the chance of any payload being answered as an error
  uint32_t seed = 1;
};

class ModuleEmulator {
 public:
  // The answer to a command line, a block command and a payload. None holds 0x11 or 0x13,
  // which a port with XON/XOFF flow control would swallow, and none forms "OKOK" with
  // another.
  static constexpr std::string_view kReply = "OK\r\n";
  // The transfer-error answer to a payload that was not taken.
  static constexpr std::string_view kTransferError = "OKOK\r\n";
  // The answer to a block with the wrong key or outside the flash.
  static constexpr std::string_view kRefused = "ER\r\n";

  ModuleEmulator() : ModuleEmulator(ModuleFaults{}) {}
  explicit ModuleEmulator(ModuleFaults faults);

  // Called with each command line received (code page 936, without its CR); block
  // commands included, resync lines not.
  std::function<void(std::string_view line)> onLine;

  // Takes bytes from the line; returns the bytes to send back.
  std::string receive(std::string_view bytes);

  FlashImage& flash() { return flash_; }

  struct Counts {
    uint64_t blocksProgrammed = 0;
    uint64_t errorsAnswered = 0;
    uint64_t blocksRefused = 0;
  };
  const Counts& counts() const { return counts_; }

 private:
  std::string lineEnded();
  std::string payloadTaken();
  bool failsNow(uint32_t page);

  static constexpr size_t kLongestLine = 64 * 1024;
  FlashImage flash_;
  ModuleFaults faults_;
  std::mt19937 random_;
  std::set<uint32_t> failedOnce_;
  std::string line_;
  bool inPayload_ = false;
  uint32_t payloadPage_ = 0;
  bool payloadKeyRight_ = false;
  std::string payload_;
  Counts counts_;
};

}  // namespace tarnic
