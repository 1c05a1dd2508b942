#include "window/job_runner.h"

#include <QWidget>

#include "text/errors.h"
#include "window/error_handler.h"

namespace tarnic {
namespace {

// A slice short enough for the window to answer at once between two.
constexpr std::chrono::milliseconds kSlice{15};
// About 25 previews a second: enough to watch, too few to set the pace.
constexpr qint64 kProgressIntervalMs = 40;

}  // namespace

JobRunner::JobRunner(MessagePresenter& presenter, std::vector<QWidget*> blocked, QObject* parent)
    : QObject(parent), presenter_(presenter), blocked_(std::move(blocked)) {
  slices_.setInterval(0);
  connect(&slices_, &QTimer::timeout, this, guarded(presenter_, [this] { runSlice(); }));
}

JobRunner::~JobRunner() = default;

void JobRunner::start(std::unique_ptr<StepwiseJob> job, Watch watch) {
  if (job_) throw Error("a production job is running");
  job_ = std::move(job);
  watch_ = std::move(watch);
  wasEnabled_.clear();
  for (QWidget* w : blocked_) {
    wasEnabled_.push_back(w->isEnabled());
    w->setEnabled(false);
  }
  sinceProgress_.start();
  slices_.start();
  emit started();
  if (watch_.progressed) watch_.progressed();
}

void JobRunner::abandon() {
  slices_.stop();
  watch_ = {};  // its callbacks know the job
  job_.reset();
}

void JobRunner::runSlice() {
  if (!job_) return;
  bool more = false;
  try {
    more = job_->step(kSlice);
  } catch (...) {
    // The job has ended on the error; the window is given back before it is shown.
    finish();
    throw;
  }
  if (!more) {
    finish();
    return;
  }
  if (sinceProgress_.elapsed() >= kProgressIntervalMs) {
    sinceProgress_.restart();
    if (watch_.progressed) watch_.progressed();
  }
}

void JobRunner::finish() {
  slices_.stop();
  const std::unique_ptr<StepwiseJob> job = std::move(job_);
  const Watch watch = std::move(watch_);
  for (size_t i = 0; i < blocked_.size(); ++i) blocked_[i]->setEnabled(wasEnabled_[i]);
  if (watch.progressed) watch.progressed();
  if (watch.ended) watch.ended();
  emit ended();
}

}  // namespace tarnic
