/*
 * Turns incoming chunks into the reply state that link jobs read, and keeps the receive log short.
 * While an upload page is set, chunks gather in a buffer so that an error mark split between two
 * of them is still found; otherwise their content is not looked at.
 */
#include "link/receive.h"

#include <vector>

#include "text/bytes.h"

namespace tarnic {
namespace {

constexpr size_t kReplyBufferLimit = 128;
constexpr size_t kReplyBufferKept = 16;
constexpr size_t kLogLimit = 1024;
constexpr size_t kLinesKept = 3;

size_t characterCount(std::string_view utf8) {
  size_t n = 0;
  // Continuation bytes (10xxxxxx) are not counted, so a three-byte character adds 1.
  for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace

void receiveChunk(LinkState& link, std::string_view chunk) {
  if (link.uploadPage.value == 0) {
    link.replyState = kReplyArrived;
    return;
  }
  link.replyBuffer.append(chunk);
  // Only the tail matters: an "OKOK" can only be split across the last few chunks.
  if (link.replyBuffer.size() > kReplyBufferLimit)
    link.replyBuffer.erase(0, link.replyBuffer.size() - kReplyBufferKept);
  if (link.replyBuffer.find("OKOK") != std::string::npos) {
    // Emptied so that the next chunk does not find the same mark and report the error twice.
    link.replyBuffer.clear();
    link.replyState = kTransferError;
  } else {
    link.replyState = kReplyArrived;
  }
}

std::string appendToReceiveLog(std::string log, std::string_view text) {
  log.append(text);
  if (characterCount(log) <= kLogLimit) return log;
  const std::vector<std::string> lines = splitLines(log);
  std::string cut;
  for (size_t i = 0; i < kLinesKept; ++i) {
    // With five lines this takes indexes 2, 3 and 4; a missing line still adds its CR LF.
    const size_t fromEnd = kLinesKept - i;
    if (lines.size() >= fromEnd) cut += lines[lines.size() - fromEnd];
    cut += "\r\n";
  }
  return cut;
}

std::string addReceiveLogLine(std::string log, std::string_view line) {
  if (!log.empty() && log.back() != '\n' && log.back() != '\r') log += "\r\n";
  log.append(line).append("\r\n");
  return log;
}

}  // namespace tarnic
