#pragma once
// The block upload: a range of flash pages goes to the module's flash in blocks of 1,024
// bytes, each announced by a block command and acknowledged. It is a state machine without
// I/O: it is told what happened (a reply was handled, the link closed, a pause ended) and
// answers with the steps its driver carries out (write these bytes, show progress, pause).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flash/flash_image.h"
#include "link/link_job.h"
#include "link/link_state.h"
#include "link/sector_book.h"
#include "text/translation.h"

namespace tarnic {

// The number every block command carries; the module refuses a block without it.
inline constexpr int kBlockCommandKey = 128;
inline constexpr const char* kRetryLogLine = TR_NOOP("upload", "传输出错,Retry...");
inline constexpr int kRecoveryPauseMs = 300;
inline constexpr int kResyncLines = 10;
inline constexpr const char* kUploadingText = TR_NOOP("upload", "写入中...");
// How often the same block may fail and be sent again before the upload gives up.
inline constexpr int kMostRecoveries = 20;
// A line so bad that the errors outnumber the blocks the module has taken (each rewind goes
// back further than the progress since) stops the upload once this many blocks have gone.
inline constexpr int64_t kLeastBlocksForErrorRate = 64;

// What a run of several ranges has done before the range now going.
struct UploadTally {
  int64_t sent = 0;       // payloads, each resend counted again
  int64_t retries = 0;    // payloads the module reported as broken
  int64_t confirmed = 0;  // blocks the module took for the first time
};

// Resends per hundred payloads, one decimal: "12.5".
std::string errorRateText(int64_t sent, int64_t retries);

// "BUP(P,128)" and CR.
std::string blockCommand(Page page);
// The 1,024 bytes from `page` on, each XORed with its offset within its flash page.
std::string blockPayload(const FlashImage& flash, Page page);
// "NOPA" 30 times and CR: whatever the module was in the middle of, this ends it.
std::string resyncLine();

// How the module is told about errors: the checked protocol answers a payload that did not
// arrive whole with "OKOK", and the sender goes back and sends again; the plain protocol
// (V3 firmware) counts any answer as taken.
enum class UploadProtocol { Checked, Plain };

class BlockUpload {
 public:
  // `pageCount` may be 0 (nothing at all happens) or negative (no blocks are sent).
  BlockUpload(const FlashImage& flash, LinkState& link, Page start, int64_t pageCount,
              UploadProtocol protocol = UploadProtocol::Checked);

  UploadSteps start();
  // The receive handler has taken a chunk (ReplyState may have changed).
  UploadSteps onReply();
  // LinkOpen went off: an upload that waits for the module, or pauses to recover, ends.
  UploadSteps onLinkClosed();
  UploadSteps onPauseEnded();

  bool ended() const { return state_ == State::Finished || state_ == State::Aborted; }
  bool aborted() const { return state_ == State::Aborted; }
  // The same block failed more than kMostRecoveries times, or the errors outnumbered the
  // blocks taken: the upload stopped (aborted).
  bool gaveUp() const { return !gaveUpLine_.empty(); }
  // Then: the line that said why.
  const std::string& gaveUpLine() const { return gaveUpLine_; }
  // The blocks whose bytes went out, each resend counted again.
  int64_t blocksSent() const { return payloadsSent_; }
  int64_t retries() const { return retries_; }
  // Blocks the module took for the first time in this range.
  int64_t blocksConfirmed() const { return firstConfirmations_; }
  // Pieces left out because the book said the module holds them.
  int64_t piecesSkipped() const { return piecesSkipped_; }
  // Sectors not sent because they were blank.
  int64_t blankSectors() const { return blankSectors_; }

  // Before start(): the book asked, piece by piece, what to send, and told what the module
  // took. Without one, every piece is sent as ever.
  void setBook(SectorBook* book) { book_ = book; }
  // Before start(): every sector's first block goes, blank or not, so that the module erases
  // what it held in sectors that are blank in the image.
  void setEraseBlank(bool on) { eraseBlank_ = on; }
  // Before start(): what the run did before this range, for the error rate that stops it.
  void setRunSoFar(UploadTally tally) { runSoFar_ = tally; }

 private:
  enum class State { NotStarted, AwaitingCommandReply, AwaitingPayloadReply, Pausing, Finished, Aborted };

  UploadSteps runFrom(int64_t block);
  UploadSteps sendPayload();
  UploadSteps waited(UploadSteps steps, State waitingFor);
  bool blank(Page page) const;
  Page pageOf(int64_t block) const;
  // The book's pieces: a new one starts at the range's first block and wherever a block
  // starts in another sector than the block before.
  bool startsPiece(int64_t block) const;
  void openPiece(int64_t block);
  void closePiece();
  // Back to the first block of the sector two sectors before the failed one, or to the
  // range's first block.
  int64_t rewindBlock() const;
  bool hopelessLine() const;
  // Stops the run for good, saying why.
  UploadSteps giveUp(std::string line);
  // The steps that end the run when the book says it must stop, if it does.
  std::optional<UploadSteps> stoppedByBook();

  const FlashImage& flash_;
  LinkState& link_;
  int64_t start_;
  int64_t pageCount_;
  int64_t blocks_ = 0;
  int64_t block_ = 0;
  int64_t payloadsSent_ = 0;
  UploadProtocol protocol_;
  // Each block's progress says it: translated once, not per block of a blank run.
  std::string uploadingText_;
  Page page_{0};  // of the block being sent
  Page failedPage_{0};
  State state_ = State::NotStarted;
  int sameFailures_ = 0;
  std::string gaveUpLine_;
  int64_t retries_ = 0;
  SectorBook* book_ = nullptr;
  bool pieceOpen_ = false;
  PageRange piece_{};
  int64_t pieceStartBlock_ = 0, pieceEndBlock_ = 0;
  PieceAction pieceAction_ = PieceAction::Send;
  bool pieceSent_ = false;
  int64_t piecesSkipped_ = 0;
  int64_t blankSectors_ = 0;
  bool eraseBlank_ = false;
  UploadTally runSoFar_;
  int64_t frontier_ = 0;  // the block after the furthest one the module took
  int64_t firstConfirmations_ = 0;
};

}  // namespace tarnic
