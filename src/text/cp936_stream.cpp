#include "text/cp936_stream.h"

#include "text/cp936.h"

namespace tarnic {
namespace {

bool isLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

// Where the text may be cut without splitting a character: walking from the start, a
// lead byte takes the byte after it along.
size_t completeLength(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    if (!isLeadByte(static_cast<unsigned char>(s[i]))) {
      ++i;
    } else if (i + 1 < s.size()) {
      i += 2;
    } else {
      break;
    }
  }
  return i;
}

}  // namespace

std::string Cp936StreamDecoder::decode(std::string_view bytes) {
  pending_.append(bytes);
  const size_t complete = completeLength(pending_);
  std::string text = cp936ToUtf8(std::string_view(pending_).substr(0, complete));
  pending_.erase(0, complete);
  return text;
}

std::string Cp936StreamDecoder::flush() {
  std::string text = cp936ToUtf8(pending_);
  pending_.clear();
  return text;
}

}  // namespace tarnic
