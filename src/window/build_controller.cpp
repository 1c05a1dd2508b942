#include "window/build_controller.h"

#include "window/work_gate.h"

#include "window/form_builder.h"
#include "window/status_line.h"
#include "window/widget_text.h"

namespace tarnic {

BuildController::BuildController(Workspace& workspace, FontsTab& tab, JobRunner& jobs, FontLibrary& fonts,
                                 QObject* parent)
    : QObject(parent), workspace_(workspace), tab_(tab), jobs_(jobs), fonts_(fonts) {}

BuildController::~BuildController() = default;

void BuildController::connectTab(const WorkGate& gate) {
  gate.onClick(tab_.buildAll, this, [this] { buildAll(); });
}

void BuildController::buildAll() {
  if (jobs_.running()) return;
  // A recipe or manifest that cannot be used is refused here, before anything changes. The
  // status line no longer shows an earlier run's success; the message says why.
  try {
    build_ = std::make_unique<ImageBuild>(workspace_, fonts_);
  } catch (...) {
    sayInStatusLine(tab_.buildAll, form::wholeCaption(tab_.buildAll) + qtr("window", "没有进行：映像保持原样"));
    throw;
  }
  tab_.buildLog->clear();
  made_ = 0;
  auto job = build_->job([this](const BuiltRegion& r) {
    made_ += r.made;
    form::addLine(tab_.buildLog, QString::fromStdString(regionLine(r)));
  });
  const ImageBuildJob* j = job.get();
  auto progressed = [this, j] {
    QString text = QString("%1 / %2").arg(j->done()).arg(j->total());
    if (!j->current().empty()) {
      text += QString("  %1 %2 / %3")
                  .arg(QString::fromStdString(j->current()))
                  .arg(j->currentDone())
                  .arg(j->currentTotal());
    }
    tab_.buildProgress->setText(text);
  };
  auto ended = [this, j] {
    if (j->done() < j->total()) {
      // The error itself is shown next; the image was put back as it was.
      form::addLine(tab_.buildLog, qtr("window", "中断：映像保持原样"));
      sayInStatusLine(tab_.buildAll, form::wholeCaption(tab_.buildAll) + qtr("window", "中断：映像保持原样"));
      return;
    }
    // The manifest vouches for the image in memory, which the window saves when it closes;
    // should it not be saved, the bytes no longer match and the next build makes them again.
    build_->manifest().save(workspace_.root());
    sayInStatusLine(tab_.buildAll,
                    form::wholeCaption(tab_.buildAll) +
                        qtr("window", "完成：生产%1个区域，%2个未变").arg(made_).arg(j->total() - made_));
  };
  jobs_.start(std::move(job), {progressed, ended});
}

}  // namespace tarnic
