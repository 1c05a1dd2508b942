/*
 * Plays the module's end of the serial line against a flash image in memory. receive gathers bytes
 * into command lines until a BUP command switches it to collecting a payload, which payloadTaken
 * checks, may fail on purpose or programs. That state outlives a call, so commands and payloads
 * may be split anywhere across chunks.
 */
#include "module/module_emulator.h"

#include <optional>
#include <utility>

#include "link/block_upload.h"

namespace tarnic {
namespace {

struct BlockCommand {
  uint32_t page;
  uint32_t key;
};

// "BUP(" digits "," digits ")", nothing else on the line.
std::optional<BlockCommand> parseBlockCommand(std::string_view line) {
  if (line.substr(0, 4) != "BUP(") return std::nullopt;
  size_t i = 4;
  auto number = [&]() -> std::optional<uint32_t> {
    uint64_t v = 0;
    const size_t from = i;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9' && i - from < 9) v = v * 10 + uint64_t(line[i++] - '0');
    if (i == from) return std::nullopt;
    // Nine digits at most were read, so 999,999,999 still fits in 32 bits; a tenth stays unread
    // and fails the check for the comma or bracket.
    return static_cast<uint32_t>(v);
  };
  const auto page = number();
  if (!page || i >= line.size() || line[i++] != ',') return std::nullopt;
  const auto key = number();
  if (!key || i + 1 != line.size() || line[i] != ')') return std::nullopt;
  return BlockCommand{*page, *key};
}

// "NOPA" over and over: the sender resynchronising the line. It gets no answer.
bool isResyncLine(std::string_view line) {
  if (line.empty() || line.size() % 4 != 0) return false;
  for (size_t i = 0; i < line.size(); i += 4) {
    if (line.substr(i, 4) != "NOPA") return false;
  }
  return true;
}

}  // namespace

ModuleEmulator::ModuleEmulator(ModuleFaults faults) : faults_(std::move(faults)), random_(faults_.seed) {}

std::string ModuleEmulator::receive(std::string_view bytes) {
  std::string reply;
  for (char c : bytes) {
    // A CR in here is data: a block cut short swallows whatever comes next until it is full.
    if (inPayload_) {
      payload_ += c;
      if (payload_.size() == kBlockBytes) reply += payloadTaken();
      continue;
    }
    if (c != '\r') {
      // A line feed after a CR is not part of the next command.
      if (!(c == '\n' && line_.empty())) line_ += c;
      // The module's buffer is small; a flood without CR must not grow without end.
      if (line_.size() > kLongestLine) line_.erase(0, line_.size() - kLongestLine);
      continue;
    }
    reply += lineEnded();
  }
  return reply;
}

std::string ModuleEmulator::lineEnded() {
  const std::string line = std::exchange(line_, {});
  if (isResyncLine(line)) return {};
  if (onLine) onLine(line);
  if (const auto block = parseBlockCommand(line)) {
    inPayload_ = true;
    payloadPage_ = block->page;
    // A wrong key is only noted here: the payload is still read to its end, so its bytes are not
    // taken for commands, and the refusal follows.
    payloadKeyRight_ = block->key == kBlockCommandKey;
    payload_.clear();
  }
  return std::string(kReply);
}

bool ModuleEmulator::failsNow(uint32_t page) {
  // insert succeeds once per page, so a listed page fails the first time and its resend is left to
  // failRate.
  if (faults_.failBlocks.count(page) && failedOnce_.insert(page).second) return true;
  return faults_.failRate > 0 && std::uniform_real_distribution<double>(0, 1)(random_) < faults_.failRate;
}

std::string ModuleEmulator::payloadTaken() {
  inPayload_ = false;
  const uint64_t first = uint64_t{payloadPage_} * kPageBytes;
  if (!payloadKeyRight_ || first + kBlockBytes > kFlashBytes) {
    ++counts_.blocksRefused;
    return std::string(kRefused);
  }
  if (failsNow(payloadPage_)) {
    ++counts_.errorsAnswered;
    return std::string(kTransferError);
  }
  // Only a sector's first block erases, and it erases the whole sector: sending it again wipes the
  // blocks after it.
  if (payloadPage_ % (kSectorBytes / kPageBytes) == 0) {
    auto sector = flash_.writable(ByteOffset{first}, kSectorBytes);
    std::fill(sector.begin(), sector.end(), FlashImage::kErased);
  }
  auto block = flash_.writable(ByteOffset{first}, kBlockBytes);
  for (size_t k = 0; k < kBlockBytes; ++k) {
    // Each byte is XORed with its offset in the page: 0xFA at offset 5 gives 0xFF.
    const auto data = static_cast<uint8_t>(static_cast<uint8_t>(payload_[k]) ^ (k % kPageBytes));
    block[k] &= data;  // programming clears bits, it never sets them
  }
  ++counts_.blocksProgrammed;
  return std::string(kReply);
}

}  // namespace tarnic
