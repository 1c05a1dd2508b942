#pragma once
// Decodes code page 936 that arrives in pieces: a piece may end in the middle of a
// double-byte character, whose lead byte is then kept for the next piece.

#include <string>
#include <string_view>

namespace tarnic {

class Cp936StreamDecoder {
 public:
  // The UTF-8 text of `bytes` with the lead byte kept from the previous piece; a lead byte
  // at the end of `bytes` is kept in turn.
  std::string decode(std::string_view bytes);
  // What is still kept (a lone lead byte, shown as a replacement character); starts afresh.
  std::string flush();

 private:
  std::string pending_;
};

}  // namespace tarnic
