/*
 * Holds one table of controls and the work each waits for, and reads it in two ways.
 * disabledWhileJob lists the controls to grey out during a job, while checkFree runs at the moment
 * of a click and throws if the control must wait. onClick joins the check to the action, so both
 * kinds of error reach the user through the presenter.
 */
#include "window/work_gate.h"

#include <QAbstractButton>
#include <QPushButton>
#include <algorithm>

#include "text/errors.h"
#include "window/error_handler.h"
#include "window/widget_text.h"
#include "window/widgets/button_group.h"
#include "window/widgets/string_grid.h"

namespace tarnic {

std::vector<ControlWaits> controlWaits(const ConsoleTab& console, const FontsTab& fonts, const PicturesTab& pictures,
                                       const SettingsTab& settings) {
  // The flags are positional: disabled during a job, refused during a job, refused during an
  // upload. {produceAll, true, false, true} is greyed out by a job and answers with a message
  // during an upload; {uploadAll, false, true} stays clickable during a job but is refused.
  std::vector<ControlWaits> table{
      // The slots (buttons, or the grid's rows without them), the test render and storing a
      // memory allocation would move a running job's write positions or end its production mode.
      {fonts.slotButtons ? static_cast<QWidget*>(fonts.slotButtons) : fonts.slotGrid, true},
      {fonts.testPosition, true},
      {fonts.nudgeUp, true},
      {fonts.nudgeDown, true},
      {fonts.nudgeLeft, true},
      {fonts.nudgeRight, true},
      {fonts.render, true},
      {settings.storeAllocation, true},
      {pictures.convertOne, true},
      // The jobs.
      {fonts.produceExtracted, true, false, true},
      {fonts.produceAscii, true, false, true},
      {pictures.produceAll, true, false, true},
      {fonts.buildAll, true, false, true},
      // The full fonts follow the jobs through FontEditor::offerFullFonts.
      {console.uploadAll, false, true},
  };
  for (QPushButton* button : fonts.fullFontButtons) table.push_back({button, false, false, true});
  for (QPushButton* button : console.uploadButtons) table.push_back({button, false, true});
  // Runs after all rows are in, so that no null control reaches the callers of disabledWhileJob.
  std::erase_if(table, [](const ControlWaits& w) { return w.control == nullptr; });
  return table;
}

WorkGate::WorkGate(MessagePresenter& presenter, std::vector<ControlWaits> table, std::function<bool()> jobRunning,
                   std::function<bool()> uploading)
    : presenter_(presenter),
      table_(std::move(table)),
      jobRunning_(std::move(jobRunning)),
      uploading_(std::move(uploading)) {}

std::vector<QWidget*> WorkGate::disabledWhileJob() const {
  std::vector<QWidget*> controls;
  for (const ControlWaits& w : table_) {
    if (w.disabledWhileJob) controls.push_back(w.control);
  }
  return controls;
}

// The state is asked for on each call rather than stored. A control missing from the table is
// always free, so a new button that has to wait needs a row in controlWaits.
void WorkGate::checkFree(const QWidget* control) const {
  const auto it =
      std::find_if(table_.begin(), table_.end(), [control](const ControlWaits& w) { return w.control == control; });
  if (it == table_.end()) return;
  if (it->refusedWhileJob && jobRunning_()) throw Error(translate("window", "正在生产数据，请等生产结束后再上传"));
  if (it->refusedWhileUpload && uploading_()) throw Error(translate("window", "正在上传，请等上传结束后再生产数据"));
}

// The check throws before `action` is reached, so a refused click changes nothing. The connection
// captures this gate, which must outlive it; it ends when `button` or `context` is destroyed.
void WorkGate::onClick(QAbstractButton* button, QObject* context, std::function<void()> action) const {
  QObject::connect(button, &QAbstractButton::clicked, context, guarded(presenter_, [this, button, action] {
                     checkFree(button);
                     action();
                   }));
}

}  // namespace tarnic
