/*
 * Converts pictures for the module and shows a result twice: its source pixels, and beneath them
 * the colours left after reduction. A single picture is converted within the click, with errors
 * thrown to the caller; the whole set goes to the job runner as a walk, whose callbacks update the
 * log, the number and the views. Both ways load the recipe afresh, so a change to it counts from
 * the next run.
 */
#include "window/picture_controller.h"

#include "window/work_gate.h"

#include "text/errors.h"
#include "text/numbers.h"
#include "window/status_line.h"

#include <QImage>
#include <QPixmap>

#include <cmath>

#include "pictures/colour_reduction.h"
#include "pictures/picture_walk.h"
#include "window/form_builder.h"
#include "window/widget_text.h"

namespace tarnic {

PictureController::PictureController(Workspace& workspace, PicturesTab& tab, JobRunner& jobs,
                                     MessagePresenter& presenter, const EditionProfile& profile, QObject* parent)
    : QObject(parent), workspace_(workspace), tab_(tab), jobs_(jobs), presenter_(presenter), profile_(profile) {}

void PictureController::connectTab(const WorkGate& gate) {
  gate.onClick(tab_.convertOne, this, [this] { convertOne(); });
  gate.onClick(tab_.produceAll, this, [this] { produceAll(); });
}

void PictureController::convertOne() {
  // A number that is not one is said to be so, rather than looked for as a file.
  const std::string number = tab_.pictureNumber->text().toStdString();
  // Once this check has passed, the parsed number can be dereferenced below without another test.
  if (!parseWholeNumber(number)) {
    throw InputError(withArgs(translate("window", "%1：%2"),
                              {translate("field", "图片编号"), "'" + number + "' is not a valid integer value"}));
  }
  const PictureRecipe recipe = PictureRecipe::load(workspace_.root());
  std::vector<std::string> lines;
  // The conversion appends to lines as it goes, so what it wrote before failing is still there to
  // be logged; the bare throw then passes on the same exception.
  try {
    show(convertPicture(folder(), number,
                        {workspace_.production(), workspace_.flash(), pictureEndOf(workspace_.memoryMap())}, lines,
                        recipe),
         recipe.looks(*parseWholeNumber(number)).reduction);
  } catch (...) {
    log(lines);  // the size line comes before a number that is not one
    throw;
  }
  log(lines);
}

void PictureController::produceAll() {
  if (jobs_.running()) return;
  const PictureRecipe recipe = PictureRecipe::load(workspace_.root());
  auto walk = std::make_unique<PictureWalk>(folder(), workspace_.production(), workspace_.flash(),
                                            workspace_.memoryMap(), recipe);
  // The runner takes ownership of the walk below, so the callbacks reach it through this plain
  // pointer; the walk must live until ended has returned.
  const PictureWalk* w = walk.get();
  // Both counters outlive this method and are shared by copies of the callback. With 3 lines
  // logged and 5 in the walk's log, the next call adds the lines at 3 and 4.
  auto logged = std::make_shared<size_t>(0);
  auto shown = std::make_shared<int>(0);
  auto progressed = [this, w, logged, shown, recipe] {
    log(w->log(), *logged);
    *logged = w->log().size();
    if (w->latestNumber() != *shown) {
      *shown = w->latestNumber();
      tab_.pictureNumber->setText(QString::number(*shown));
      show(w->latest(), recipe.looks(*shown).reduction);
    }
  };
  auto ended = [this, w] {
    // A walk that stops early leaves the status line as it was, but its warnings are still shown
    // where the profile wants them.
    if (w->done() == w->total()) {
      sayInStatusLine(tab_.produceAll,
                      form::wholeCaption(tab_.produceAll) + qtr("window", "完成：%1张图片").arg(w->converted()));
    }
    // Some editions' walks end without a word about the space the pictures take.
    if (!profile_.pictureSpaceWarnings) return;
    for (const std::string& warning : w->warnings()) {
      presenter_.show(MessagePresenter::Kind::Information, QString::fromStdString(warning));
    }
  };
  jobs_.start(std::move(walk), {progressed, ended});
}

namespace {

QPixmap pixmapOf(const Picture& picture) {
  // Rows are packed, so their length is given: at width 5 a row has 15 bytes, where QImage would
  // otherwise expect 16.
  const QImage image(picture.rgb.data(), picture.width, picture.height, picture.width * 3, QImage::Format_RGB888);
  return QPixmap::fromImage(image);
}

}  // namespace

void PictureController::show(const Picture& picture, ColourReduction reduction) {
  if (picture.rgb.empty()) return;  // refused: the views keep what they showed
  tab_.picture->setPixmap(pixmapOf(picture));
  // Beneath it, the same picture in the colours the module will show.
  const std::vector<uint16_t> colours = reducedColours(picture, reduction);
  tab_.moduleView->setPixmap(pixmapOf(shownPicture(picture, colours)));
  const double ratio = psnr(picture, colours);
  const QString name = QString::fromUtf8(reductionName(reduction).data(), qsizetype(reductionName(reduction).size()));
  // An infinite ratio means no difference from the source, so the caption says that instead of a
  // figure; 41.257 would read 41.26 dB.
  tab_.reduction->setText(std::isinf(ratio)
                              ? qtr("window", "模块显示（%1，与来源相同）：").arg(name)
                              : qtr("window", "模块显示（%1，PSNR %2 dB）：").arg(name).arg(ratio, 0, 'f', 2));
  tab_.reduction->adjustSize();
}

// Starts at index from; when that equals the number of lines, nothing is added.
void PictureController::log(const std::vector<std::string>& lines, size_t from) {
  for (size_t i = from; i < lines.size(); ++i) form::addLine(tab_.log, QString::fromStdString(lines[i]));
}

}  // namespace tarnic
