/*
 * Carries one upload from its plan to its outcome. The constructor plans from the same image,
 * pages and commands that start() later gives the job, so progress() can measure the job's blocks
 * against that plan. Under the checked protocol one record serves throughout: the plan asks it,
 * the job takes it as its book, and finish() flushes it. finish() belongs before failure(), which
 * also reports the record's stop reason.
 */
#include "production/upload_session.h"

#include <algorithm>

#include "text/errors.h"

namespace tarnic {

int UploadProgress::percent(bool ended) const {
  if (planned <= 0) return ended ? 100 : 0;
  // Multiplied first, because 5 / 200 alone would be 0 where 5 * 100 / 200 gives 2. Resends can
  // push `sent` past the plan, hence the cap.
  return int(std::min<int64_t>(100, sent * 100 / planned));
}

UploadSession::UploadSession(Workspace& workspace, std::string port, std::vector<UploadCommand> commands,
                             UploadOptions options)
    : workspace_(workspace), port_(std::move(port)), commands_(std::move(commands)), options_(options) {
  Workspace& w = workspace_;
  // The whole list is compared, so pages sent along with another command are not checked here.
  if (commands_ == std::vector<UploadCommand>{UploadCommand::Pages}) checkPageScripts(w.pages());
  if (options_.protocol == UploadProtocol::Checked) {
    // Under the other protocol record_ stays null, and each later use has to allow for that.
    record_ = std::make_unique<ModuleRecord>(w.flash(), w.memoryMap(), options_.changedOnly);
    const auto file = ModuleRecord::fileOf(w.root(), port_);
    if (!options_.forgetRecord) {
      try {
        record_->load(file);
        if (const auto& other = record_->otherLayout())
          finding_ = RecordFinding{RecordFinding::Kind::OtherLayout, file, *other, record_->layout()};
      } catch (const InputError& e) {
        finding_ = RecordFinding{RecordFinding::Kind::Unreadable, file, e.what(), record_->layout()};
      }
    }
    if (std::find(commands_.begin(), commands_.end(), UploadCommand::Config) != commands_.end())
      fontsNeverSent_ = fullFontsNeverSent(*record_, w.memoryMap(), w.shownAllocation().fonts, commands_);
  }
  // Made after the record is loaded, since the plan depends on what the record answers; without a
  // record the book is null.
  plan_ = planUpload(w.flash(), w.memoryMap(), w.pages(), commands_, record_.get(), options_.eraseBlank);
}

UploadSession::~UploadSession() = default;

// The returned job only borrows job_, so the session must outlive it. A second call replaces job_,
// so the job returned earlier must no longer be in use.
std::unique_ptr<LinkJob> UploadSession::start(LinkState& link) {
  Workspace& w = workspace_;
  job_ = std::make_unique<UploadJob>(w.flash(), w.memoryMap(), w.pages(), link, commands_, options_.protocol);
  if (record_) {
    record_->keepIn(ModuleRecord::fileOf(w.root(), port_));
    if (!options_.changedOnly) record_->startAnew();
    job_->setBook(record_.get());
  }
  // A run cut short may have left the module in the middle of a block.
  job_->setResyncFirst(options_.changedOnly && options_.resync && record_);
  job_->setEraseBlank(options_.eraseBlank);
  // Time spent before the first block counts as elapsed too, which lowers the measured rate early
  // in a run.
  started_ = std::chrono::steady_clock::now();
  // The session keeps the job, so that how it ended can still be asked once the runner has
  // let go.
  return std::make_unique<BorrowedJob<UploadJob>>(*job_);
}

UploadProgress UploadSession::progress() const {
  UploadProgress p;
  p.planned = plan_.blocks();
  if (!job_) return p;
  // Held to the plan, so that 130 blocks sent of 120 planned leave no negative remainder for
  // secondsLeft.
  p.sent = p.planned > 0 ? std::min(job_->blocksSoFar(), p.planned) : job_->blocksSoFar();
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  p.secondsLeft = secondsLeft(p.sent, p.planned, took);
  return p;
}

std::string UploadSession::region(int item) const {
  // Checked before the cast, which would turn a negative item into a huge index.
  if (item < 1 || size_t(item) > commands_.size()) return {};
  return uploadRegionText(commands_[size_t(item) - 1], size_t(item), commands_.size());
}

void UploadSession::linkFailed(std::string why) {
  // The first reason stays; later calls change nothing.
  if (linkFailure_.empty()) linkFailure_ = std::move(why);
}

std::optional<std::string> UploadSession::finish() {
  if (!record_) return std::nullopt;
  // Flushed first, so that the reason returned covers this last write as well.
  record_->flush();
  return record_->stopReason();
}

std::string UploadSession::summary() const { return job_ ? job_->summaryLine() : std::string(); }

std::optional<std::string> UploadSession::failure() const {
  if (!linkFailure_.empty()) return linkFailure_;
  if (record_ && record_->stopReason()) return record_->stopReason();
  if (job_ && job_->gaveUp()) return job_->gaveUpLine();
  if (job_ && job_->refusedPages()) return job_->refusedPages();
  return std::nullopt;
}

}  // namespace tarnic
