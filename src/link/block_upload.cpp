#include "link/block_upload.h"
#include "text/translation.h"

#include <algorithm>
#include <cstdio>

namespace tarnic {
namespace {

constexpr int64_t kPagesPerBlock = kBlockBytes / kPageBytes;    // 4
constexpr int64_t kPagesPerSector = kSectorBytes / kPageBytes;  // 16

UploadStep write(std::string bytes) { return {UploadStep::Kind::Write, std::move(bytes)}; }

}  // namespace

std::string blockCommand(Page page) {
  return "BUP(" + std::to_string(page.value) + "," + std::to_string(kBlockCommandKey) + ")\r";
}

std::string blockPayload(const FlashImage& flash, Page page) {
  // A block that reaches past the image (a configured boundary may lie anywhere) sends
  // erased bytes for the part outside.
  const auto bytes = flash.pages({page, Page{page.value + kBlockBytes / kPageBytes}});
  std::string payload(kBlockBytes, '\0');
  for (size_t k = 0; k < kBlockBytes; ++k) {
    const uint8_t b = k < bytes.size() ? bytes[k] : FlashImage::kErased;
    payload[k] = static_cast<char>(b ^ (k % kPageBytes));
  }
  return payload;
}

std::string resyncLine() {
  std::string line;
  for (int i = 0; i < 30; ++i) line += "NOPA";
  return line + "\r";
}

BlockUpload::BlockUpload(const FlashImage& flash, LinkState& link, Page start, int64_t pageCount,
                         UploadProtocol protocol)
    : flash_(flash),
      link_(link),
      start_(start.value),
      pageCount_(pageCount),
      protocol_(protocol),
      uploadingText_(translate("upload", kUploadingText)) {}

UploadSteps BlockUpload::start() {
  if (pageCount_ == 0) {
    state_ = State::Finished;
    return {};
  }
  link_.uploadPage = Page{0};
  blocks_ = pageCount_ / kPagesPerBlock;  // pages after the last whole block are not sent
  UploadSteps steps{{UploadStep::Kind::Progress, uploadingText_, -1}};
  UploadSteps rest = runFrom(0);
  steps.insert(steps.end(), rest.begin(), rest.end());
  return steps;
}

// A sector's first block stands for the whole sector: the module erases the sector when it
// receives that block, so it is sent whenever any byte of the sector is in use.
bool BlockUpload::blank(Page page) const {
  const uint32_t count = page.value % kPagesPerSector == 0 ? kPagesPerSector : kPagesPerBlock;
  return flash_.isBlank({page, Page{page.value + count}});
}

Page BlockUpload::pageOf(int64_t block) const { return Page{static_cast<uint32_t>(start_ + kPagesPerBlock * block)}; }

bool BlockUpload::startsPiece(int64_t block) const {
  return block == 0 || pageOf(block).value / kPagesPerSector != pageOf(block - 1).value / kPagesPerSector;
}

void BlockUpload::openPiece(int64_t block) {
  pieceStartBlock_ = block;
  pieceEndBlock_ = block + 1;
  while (pieceEndBlock_ < blocks_ && !startsPiece(pieceEndBlock_)) ++pieceEndBlock_;
  piece_ = {pageOf(pieceStartBlock_), pageOf(pieceEndBlock_)};
  pieceAction_ = book_->decide(piece_);
  pieceSent_ = false;
  pieceOpen_ = true;
}

void BlockUpload::closePiece() {
  if (!book_ || !pieceOpen_) return;
  pieceOpen_ = false;
  // A piece of which nothing went is as the book knew it.
  if (pieceAction_ != PieceAction::Skip && pieceSent_) book_->confirmed(piece_);
}

// Blank blocks cost a few microseconds each, so a run of them is gone through in one go;
// the window handles its events again at the next wait.
UploadSteps BlockUpload::runFrom(int64_t block) {
  UploadSteps steps;
  for (block_ = block; block_ < blocks_; ++block_) {
    steps.push_back({UploadStep::Kind::Progress,
                     uploadingText_ + "(" + std::to_string(block_) + "/" + std::to_string(blocks_ - 1) + ")",
                     static_cast<int>(block_ * 100 / blocks_)});
    const Page page = pageOf(block_);
    bool erase = false;
    if (book_ && (!pieceOpen_ || startsPiece(block_))) {
      closePiece();
      if (auto stop = stoppedByBook()) {
        steps.insert(steps.end(), stop->begin(), stop->end());
        return steps;
      }
      openPiece(block_);
      if (pieceAction_ == PieceAction::Skip) {
        ++piecesSkipped_;
        block_ = pieceEndBlock_ - 1;
        continue;
      }
      // Its first block goes blank or not: the module erases the sector as it takes it.
      erase = pieceAction_ == PieceAction::Erase;
    }
    // Asked to, a sector's first block goes even when the sector is blank, to erase it.
    erase = erase || (eraseBlank_ && page.value % kPagesPerSector == 0);
    if (!erase && blank(page)) {
      if (page.value % kPagesPerSector == 0) ++blankSectors_;
      continue;
    }
    // The book hears of a piece once its first block is about to go: until then the module
    // holds there what it held before. A book that could not note it stops the run first.
    if (book_ && !pieceSent_) {
      book_->sending(piece_);
      if (auto stop = stoppedByBook()) {
        steps.insert(steps.end(), stop->begin(), stop->end());
        return steps;
      }
    }
    if (book_) pieceSent_ = true;
    page_ = page;
    // The receive handler collects the answers to a checked upload to look for "OKOK".
    if (protocol_ == UploadProtocol::Checked) link_.uploadPage = page;
    link_.replyState = kWaitingForReply;
    steps.push_back(write(blockCommand(page)));
    return waited(std::move(steps), State::AwaitingCommandReply);
  }
  closePiece();
  steps.push_back({UploadStep::Kind::Progress, "", 0});
  link_.uploadPage = Page{0};
  state_ = State::Finished;
  steps.push_back({UploadStep::Kind::Finished, ""});
  return steps;
}

// A wait ends with an answer, or with the link closing; a link that is closed already
// ends it at once.
UploadSteps BlockUpload::waited(UploadSteps steps, State waitingFor) {
  state_ = waitingFor;
  if (!link_.linkOpen) {
    state_ = State::Aborted;
    if (book_ && pieceOpen_) book_->reopened(piece_);
    steps.push_back({UploadStep::Kind::Aborted, ""});
  }
  return steps;
}

UploadSteps BlockUpload::sendPayload() {
  ++payloadsSent_;
  link_.replyState = kWaitingForReply;
  return waited({write(blockPayload(flash_, page_))}, State::AwaitingPayloadReply);
}

UploadSteps BlockUpload::onReply() {
  if (state_ != State::AwaitingCommandReply && state_ != State::AwaitingPayloadReply) return {};
  if (!link_.linkOpen) return onLinkClosed();
  if (link_.replyState == kWaitingForReply) return {};
  // Whatever the answer to the block command was, the payload follows.
  if (state_ == State::AwaitingCommandReply) return sendPayload();
  if (protocol_ == UploadProtocol::Plain || link_.replyState != kTransferError) {
    // A block confirmed for the first time in this range is progress; one sent again after a
    // rewind is not.
    if (block_ >= frontier_) {
      ++firstConfirmations_;
      frontier_ = block_ + 1;
    }
    return runFrom(block_ + 1);
  }

  sameFailures_ = page_ == failedPage_ ? sameFailures_ + 1 : 1;
  failedPage_ = page_;
  if (sameFailures_ > kMostRecoveries) {
    // A block that never arrives whole would be sent for ever: the upload stops instead.
    return giveUp(
        withArgs(translate("upload", "BUP(%1,%2)的块%3次重发仍出错，上传停止"),
                 {std::to_string(page_.value), std::to_string(kBlockCommandKey), std::to_string(kMostRecoveries)}));
  }
  ++retries_;
  if (hopelessLine()) {
    // Each error rewinds further than the blocks taken since: the upload would never end.
    return giveUp(withArgs(
        translate("upload", "出错率%1%：重发%2次，多于模块收下的%3块，上传停止；请降低波特率或换用更短的线缆"),
        {errorRateText(runSoFar_.sent + payloadsSent_, runSoFar_.retries + retries_),
         std::to_string(runSoFar_.retries + retries_), std::to_string(runSoFar_.confirmed + firstConfirmations_)}));
  }
  // What the rewind will send again is not to be trusted from now on, even if the run ends
  // before it gets there.
  if (book_) book_->reopened({pageOf(rewindBlock()), pageOf(blocks_)});
  UploadSteps steps{{UploadStep::Kind::Log, translate("upload", kRetryLogLine)}};
  for (int i = 0; i < kResyncLines; ++i) steps.push_back(write(resyncLine()));
  // The driver waits on a timer: its window stays live, and answers that come meanwhile are
  // handled and then emptied from the reply buffer before the upload goes on.
  steps.push_back({UploadStep::Kind::Pause, "", kRecoveryPauseMs});
  state_ = State::Pausing;
  return steps;
}

UploadSteps BlockUpload::onLinkClosed() {
  if (state_ != State::AwaitingCommandReply && state_ != State::AwaitingPayloadReply && state_ != State::Pausing) {
    return {};
  }
  state_ = State::Aborted;
  // The piece being sent is neither what it was nor what it should be.
  if (book_ && pieceOpen_ && pieceAction_ != PieceAction::Skip) book_->reopened(piece_);
  return {{UploadStep::Kind::Aborted, ""}};
}

UploadSteps BlockUpload::giveUp(std::string line) {
  state_ = State::Aborted;
  link_.uploadPage = Page{0};
  // What the rewinds sent again is as little to be trusted as the failing block.
  if (book_) book_->reopened({pageOf(rewindBlock()), pageOf(blocks_)});
  gaveUpLine_ = std::move(line);
  return {{UploadStep::Kind::Log, gaveUpLine_}, {UploadStep::Kind::Aborted, ""}};
}

// The book cannot keep what the module takes: what went so far stays, the rest waits.
std::optional<UploadSteps> BlockUpload::stoppedByBook() {
  const auto reason = book_->stopReason();
  if (!reason) return std::nullopt;
  state_ = State::Aborted;
  link_.uploadPage = Page{0};
  return UploadSteps{{UploadStep::Kind::Log, *reason}, {UploadStep::Kind::Aborted, ""}};
}

bool BlockUpload::hopelessLine() const {
  const int64_t sent = runSoFar_.sent + payloadsSent_, retries = runSoFar_.retries + retries_;
  return sent >= kLeastBlocksForErrorRate && retries > runSoFar_.confirmed + firstConfirmations_;
}

std::string errorRateText(int64_t sent, int64_t retries) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", sent > 0 ? 100.0 * double(retries) / double(sent) : 0.0);
  return text;
}

int64_t BlockUpload::rewindBlock() const {
  const int64_t page = failedPage_.value;
  const int64_t rewindTo = (page / kPagesPerSector - 2) * kPagesPerSector;
  return std::max<int64_t>(0, (rewindTo - start_) / kPagesPerBlock);
}

UploadSteps BlockUpload::onPauseEnded() {
  if (state_ != State::Pausing) return {};
  link_.replyBuffer.clear();
  // Back to the first block of the sector two sectors before the failed one, or to the
  // range's first block: what the module received just before the error is sent again.
  // What goes again is sent whatever the book said of it (it was reopened at the error).
  pieceOpen_ = false;
  return runFrom(rewindBlock());
}

}  // namespace tarnic
