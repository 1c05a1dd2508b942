#include "link/upload_commands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "text/bytes.h"
#include "text/errors.h"
#include "text/translation.h"

namespace tarnic {

const UploadCommandInfo& infoOf(UploadCommand command) {
  return *std::find_if(kUploadCommands.begin(), kUploadCommands.end(),
                       [&](const UploadCommandInfo& i) { return i.command == command; });
}

bool holdsMakersFont(UploadCommand command) {
  return command == UploadCommand::Font12 || command == UploadCommand::Font16 || command == UploadCommand::Ascii16;
}

std::vector<PageRange> uploadRanges(UploadCommand command, const MemoryMap& map) {
  using B = Boundary;
  switch (command) {
    case UploadCommand::Config:
      return {map.region(Region::ConfigArea)};
    case UploadCommand::Font12:
      return {map.region(Region::Font12Area)};
    case UploadCommand::Font16:
      return {map.region(Region::Font16Area)};
    case UploadCommand::Ascii16:
      return {map.region(Region::Ascii16Area)};
    case UploadCommand::Fonts:
      return {map.region(Region::FontIndexArea), map.region(Region::GlyphDataArea)};
    case UploadCommand::Pages:
      return {map.region(Region::PageScriptArea)};
    case UploadCommand::Pictures:
      return {map.region(Region::PictureIndexArea), map.region(Region::PictureArea)};
    case UploadCommand::Gb24:
      return {map.region(Region::FullGb24)};
    case UploadCommand::Gb32:
      return {map.region(Region::FullGb32)};
    // To the end of the image, so that GBK full fonts after it go too.
    case UploadCommand::Gb48:
      return {{map[B::Gb32End], fixed::kFlashEnd}};
    case UploadCommand::Gbk16:
      return {map.region(Region::FullGbk16)};
    case UploadCommand::Gbk24:
      return {map.region(Region::FullGbk24)};
    case UploadCommand::Gbk32:
      return {map.region(Region::FullGbk32)};
  }
  return {};
}

std::string pageRecordScript(const PageRow& row) { return replaceAll(trimmed(row.script), kScriptLineSeparator, ""); }

void checkPageScripts(const PageTable& pages) {
  for (int n = 1; n <= kPageCount; ++n) {
    const size_t length = pageRecordScript(pages.row(n)).size();
    if (length > kLongestPageScript) {
      throw InputError(withArgs(translate("upload", "第%1页的命令有%2字节，超过了1023字节，无法上传"),
                                {std::to_string(n), std::to_string(length)}));
    }
  }
}

void writePageScriptArea(FlashImage& flash, const PageTable& pages) {
  checkPageScripts(pages);
  for (int n = 1; n <= kPageCount; ++n) {
    writePageRecord(flash, n, pageRecordScript(pages.row(n)));
  }
}

UploadJob::UploadJob(FlashImage& flash, const MemoryMap& map, const PageTable& pages, LinkState& link,
                     std::vector<UploadCommand> commands, UploadProtocol protocol)
    : flash_(flash), map_(map), pages_(pages), link_(link), commands_(std::move(commands)), protocol_(protocol) {
  if (commands_ == std::vector<UploadCommand>{UploadCommand::Pages}) checkPageScripts(pages_);
}

UploadSteps UploadJob::start() {
  command_ = 0;
  range_ = 0;
  ranges_.clear();
  blocksSent_ = 0;
  retries_ = 0;
  blocksConfirmed_ = 0;
  piecesSkipped_ = 0;
  blankSectors_ = 0;
  cut_ = false;
  gaveUpLine_.clear();
  summaryLine_.clear();
  cutIn_ = 0;
  refusedPages_.reset();
  started_ = std::chrono::steady_clock::now();
  if (resyncFirst_) {
    // A run cut short may have left the module waiting for the rest of a block: the resync
    // lines end that, and their answers are let go before the first block.
    resyncing_ = true;
    UploadSteps steps;
    for (int i = 0; i < kResyncLines; ++i) steps.push_back({UploadStep::Kind::Write, resyncLine()});
    steps.push_back({UploadStep::Kind::Pause, "", kRecoveryPauseMs});
    return steps;
  }
  return advance({});
}

std::string uploadRegionText(UploadCommand command, size_t item, size_t items) {
  return translate("form", infoOf(command).caption) +
         withArgs(translate("upload", "（%1/%2）"), {std::to_string(item), std::to_string(items)});
}

std::string UploadJob::summary(std::string_view outcome) const {
  char took[32];
  std::snprintf(took, sizeof took, "%.1f",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count());
  // A cut run names the command it was cut in: the later ones only started to stop at once.
  const size_t reached = cutIn_ > 0 ? cutIn_ : command_;
  // A cut run says how far it got: the item it stopped in, of how many.
  const char* format = cut_ ? TR_NOOP("upload", "%1：第%2项，共%3项，已发送%4块，用时%5秒")
                            : TR_NOOP("upload", "%1：%2/%3项，发送%4块，用时%5秒");
  std::string line =
      withArgs(translate("upload", format),
               {outcome, std::to_string(reached), std::to_string(commands_.size()), std::to_string(blocksSent_), took});
  if (piecesSkipped_ > 0) line += withArgs(translate("upload", "，%1段未变未发"), {std::to_string(piecesSkipped_)});
  if (blankSectors_ > 0) line += withArgs(translate("upload", "，%1个空白扇区未发"), {std::to_string(blankSectors_)});
  if (retries_ > 0) {
    line += withArgs(translate("upload", "，重发%1次（出错率%2%）"),
                     {std::to_string(retries_), errorRateText(blocksSent_, retries_)});
  }
  return line;
}

UploadSteps UploadJob::closing(UploadSteps steps) {
  summaryLine_ = summary(cut_ ? translate("upload", "上传中断") : translate("upload", "上传完成"));
  steps.push_back({UploadStep::Kind::Log, summaryLine_, 0, UploadStep::Line::Summary});
  return steps;
}

// Starts the next range, or the next command, until one of them waits for the module.
UploadSteps UploadJob::advance(UploadSteps steps) {
  while (!current_ || current_->ended()) {
    if (current_) {
      blocksSent_ += current_->blocksSent();
      retries_ += current_->retries();
      blocksConfirmed_ += current_->blocksConfirmed();
      piecesSkipped_ += current_->piecesSkipped();
      blankSectors_ += current_->blankSectors();
      if (current_->aborted() && cutIn_ == 0) cutIn_ = command_;
      cut_ = cut_ || current_->aborted();
      if (current_->gaveUp()) gaveUpLine_ = current_->gaveUpLine();
      // A block that never arrives, or a record that cannot be kept, ends the whole run.
      if (gaveUp() || (book_ && book_->stopReason())) {
        current_.reset();
        cut_ = true;
        ended_ = true;
        return closing(std::move(steps));
      }
    }
    current_.reset();
    if (range_ >= ranges_.size()) {
      if (command_ >= commands_.size()) {
        ended_ = true;
        return closing(std::move(steps));
      }
      const UploadCommand command = commands_[command_++];
      // Which region goes now, and how far the whole run is.
      steps.push_back({UploadStep::Kind::Log,
                       translate("upload", "正在") + uploadRegionText(command, command_, commands_.size()),
                       int(command_), UploadStep::Line::RegionStarts});
      if (command == UploadCommand::Pages) {
        try {
          writePageScriptArea(flash_, pages_);
        } catch (const InputError& e) {
          // A page that does not fit: this command is left out, the others go.
          refusedPages_ = e.what();
          steps.push_back({UploadStep::Kind::Log, e.what()});
          continue;
        }
      }
      // The boundaries as they are now: a changed memory allocation applies at once.
      ranges_ = uploadRanges(command, map_);
      range_ = 0;
      erasing_ = eraseBlank_;
      if (erasing_ && holdsMakersFont(command) &&
          std::all_of(ranges_.begin(), ranges_.end(), [this](PageRange r) { return flash_.isBlank(r); })) {
        // A module comes with these fonts from its maker: a workspace that makes none of its
        // own leaves them there rather than erase them.
        erasing_ = false;
        steps.push_back(
            {UploadStep::Kind::Log, withArgs(translate("upload", "%1：映像中没有这个字库，模块自带的字库保留，不擦除"),
                                             {translate("form", infoOf(command).caption)})});
      }
    }
    const PageRange r = ranges_[range_++];
    current_ = std::make_unique<BlockUpload>(flash_, link_, r.start, int64_t{r.end.value} - r.start.value, protocol_);
    current_->setBook(book_);
    current_->setEraseBlank(erasing_);
    current_->setRunSoFar({blocksSent_, retries_, blocksConfirmed_});
    UploadSteps more = current_->start();
    steps.insert(steps.end(), more.begin(), more.end());
  }
  return steps;
}

UploadSteps UploadJob::onReply() { return current_ ? advance(current_->onReply()) : UploadSteps{}; }

UploadSteps UploadJob::onLinkClosed() {
  if (resyncing_) {
    resyncing_ = false;
    cut_ = true;
    ended_ = true;
    return closing({{UploadStep::Kind::Aborted, ""}});
  }
  return current_ ? advance(current_->onLinkClosed()) : UploadSteps{};
}

UploadSteps UploadJob::onPauseEnded() {
  if (resyncing_) {
    resyncing_ = false;
    link_.replyBuffer.clear();
    link_.replyState = kReplyArrived;
    return advance({});
  }
  return current_ ? advance(current_->onPauseEnded()) : UploadSteps{};
}

}  // namespace tarnic
