// The receive handler fed any sequence of chunks, outside an upload and during one, with
// the upload's other events (a recovery pause ending, the link closing) mixed in: the
// receive log, the reply buffer and the block upload must take all of it.
//
// The input is a list of records: a kind byte, then for a chunk a length byte and its bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "link/block_upload.h"
#include "link/receive.h"
#include "text/cp936_stream.h"

namespace {

const tarnic::FlashImage& usedFlash() {
  static tarnic::FlashImage* flash = [] {
    auto* f = new tarnic::FlashImage;
    for (uint32_t page : {4096u, 4100u, 4116u, 4150u}) f->set(tarnic::Page{page}.firstByte(), 0x42);
    return f;
  }();
  return *flash;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  tarnic::LinkState link;
  link.linkOpen = true;
  const auto protocol = data[0] & 1 ? tarnic::UploadProtocol::Plain : tarnic::UploadProtocol::Checked;
  const bool uploading = data[0] & 2;
  tarnic::BlockUpload upload(usedFlash(), link, tarnic::Page{4096}, 64, protocol);
  if (uploading) upload.start();
  std::string log;
  tarnic::Cp936StreamDecoder decoder;
  size_t at = 1;
  while (at < size) {
    const uint8_t kind = data[at++];
    switch (kind % 4) {
      case 0:
      case 1: {
        const size_t length = at < size ? std::min<size_t>(data[at++], size - at) : 0;
        const std::string_view chunk(reinterpret_cast<const char*>(data + at), length);
        at += length;
        tarnic::receiveChunk(link, chunk);
        log = tarnic::appendToReceiveLog(std::move(log), decoder.decode(chunk));
        if (uploading) upload.onReply();
        break;
      }
      case 2:
        if (uploading) upload.onPauseEnded();
        break;
      case 3:
        link.linkOpen = !link.linkOpen;
        if (uploading && !link.linkOpen) upload.onLinkClosed();
        break;
    }
    // Only the tail of the answers is kept while an upload looks for "OKOK".
    if (link.replyBuffer.size() > 128) __builtin_trap();
  }
  log = tarnic::addReceiveLogLine(std::move(log), decoder.flush());
  return 0;
}
