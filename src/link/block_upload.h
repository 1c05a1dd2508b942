#pragma once
// The block upload: a range of flash pages goes to the module's flash in blocks of 1,024
// bytes, each announced by a block command and acknowledged. It is a state machine without
// I/O: it is told what happened (a reply was handled, the link closed, a pause ended) and
// answers with the steps its driver carries out (write these bytes, show progress, pause).

#include <cstdint>
#include <string>
#include <vector>

#include "link/link_state.h"
#include "workspace/flash_image.h"

namespace tarnic {

// The number every block command carries; the module refuses a block without it.
inline constexpr int kBlockCommandKey = 128;
inline constexpr const char* kRetryLogLine = "传输出错,Retry...";
inline constexpr int kRecoveryPauseMs = 300;
inline constexpr int kResyncLines = 10;
inline constexpr const char* kUploadingText = "写入中...";

// "BUP(P,128)" and CR.
std::string blockCommand(Page page);
// The 1,024 bytes from `page` on, each XORed with its offset within its flash page.
std::string blockPayload(const FlashImage& flash, Page page);
// "NOPA" 30 times and CR: whatever the module was in the middle of, this ends it.
std::string resyncLine();

struct UploadStep {
  enum class Kind {
    Write,     // text: the bytes, in one write
    Progress,  // text: for Label13; value: for pb1, or -1 to leave the bar as it is
    Log,       // text: a line for the receive log (UTF-8)
    Pause,     // value: milliseconds; then onPauseEnded()
    Finished,
    Aborted,  // the link closed; the progress stays as it was
  };
  Kind kind;
  std::string text;
  int value = 0;
};
using UploadSteps = std::vector<UploadStep>;

class BlockUpload {
 public:
  // `pageCount` may be 0 (nothing at all happens) or negative (no blocks are sent).
  BlockUpload(const FlashImage& flash, LinkState& link, Page start, int64_t pageCount);

  UploadSteps start();
  // The receive handler has taken a chunk (ReplyState may have changed).
  UploadSteps onReply();
  // LinkOpen went off: an upload that waits for the module, or pauses to recover, ends.
  UploadSteps onLinkClosed();
  UploadSteps onPauseEnded();

  bool ended() const { return state_ == State::Finished || state_ == State::Aborted; }
  bool aborted() const { return state_ == State::Aborted; }

 private:
  enum class State { NotStarted, AwaitingCommandReply, AwaitingPayloadReply, Pausing, Finished, Aborted };

  UploadSteps runFrom(int64_t block);
  UploadSteps sendPayload();
  UploadSteps waited(UploadSteps steps, State waitingFor);
  bool blank(Page page) const;

  const FlashImage& flash_;
  LinkState& link_;
  int64_t start_;
  int64_t pageCount_;
  int64_t blocks_ = 0;
  int64_t block_ = 0;
  Page failedPage_{0};
  State state_ = State::NotStarted;
};

}  // namespace tarnic
