#include "window/font_job_runner.h"

#include <QLabel>
#include <QStringList>
#include <QWidget>

#include "window/error_handler.h"
#include "workspace/errors.h"

namespace tarnic {
namespace {

// A slice short enough for the window to answer at once between two.
constexpr std::chrono::milliseconds kSlice{15};
// About 25 previews a second: enough to watch, too few to set the pace.
constexpr qint64 kPreviewIntervalMs = 40;

}  // namespace

FontJobRunner::FontJobRunner(MessagePresenter& presenter, QLabel* progress, std::vector<QWidget*> blocked,
                             QObject* parent)
    : QObject(parent), presenter_(presenter), progress_(progress), blocked_(std::move(blocked)) {
  slices_.setInterval(0);
  connect(&slices_, &QTimer::timeout, this, guarded(presenter_, [this] { runSlice(); }));
}

FontJobRunner::~FontJobRunner() = default;

void FontJobRunner::start(std::unique_ptr<FontJob> job) {
  // The editor starts no job while one runs; this is the last guard.
  if (job_) throw Error("a font job is running");
  job_ = std::move(job);
  wasEnabled_.clear();
  for (QWidget* w : blocked_) {
    wasEnabled_.push_back(w->isEnabled());
    w->setEnabled(false);
  }
  shownGlyph_ = 0;
  sinceShown_.start();
  progress_->setText(QString("0 / %1").arg(job_->total()));
  slices_.start();
}

void FontJobRunner::abandon() {
  slices_.stop();
  job_.reset();
}

void FontJobRunner::runSlice() {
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
  progress_->setText(QString("%1 / %2").arg(job_->done()).arg(job_->total()));
  if (job_->drawn() != shownGlyph_ && sinceShown_.elapsed() >= kPreviewIntervalMs) {
    shownGlyph_ = job_->drawn();
    sinceShown_.restart();
    emit showLatest(*job_);
  }
}

void FontJobRunner::finish() {
  slices_.stop();
  const std::unique_ptr<FontJob> job = std::move(job_);
  progress_->setText(QString("%1 / %2").arg(job->done()).arg(job->total()));
  if (job->drawn() != shownGlyph_) emit showLatest(*job);
  for (size_t i = 0; i < blocked_.size(); ++i) blocked_[i]->setEnabled(wasEnabled_[i]);
  emit ended();
  if (job->ended() && job->leftSomethingOut()) {
    QStringList lines;
    for (const std::string& line : job->report()) lines << QString::fromStdString(line);
    presenter_.show(MessagePresenter::Kind::Information, lines.join('\n'));
  }
}

}  // namespace tarnic
