#pragma once
// Which controls wait for which work, in one table, and the gate that holds every button to
// it. A production job writes into the flash image and an upload sends what the flash
// holds, so neither starts while the other runs; and while a job runs, what would move its
// write positions or end its production mode is disabled. Every controller connects its
// tab's buttons through the gate, so that an action that fails shows its error.

#include <QObject>
#include <functional>
#include <vector>

#include "window/message_presenter.h"
#include "window/tab_console.h"
#include "window/tab_fonts.h"
#include "window/tab_pictures.h"
#include "window/tab_settings.h"

class QAbstractButton;
class QWidget;

namespace tarnic {

struct ControlWaits {
  QWidget* control;
  bool disabledWhileJob = false;    // while a job runs
  bool refusedWhileJob = false;     // said so while a job runs: an upload sends what the job writes
  bool refusedWhileUpload = false;  // said so while an upload runs: the job would change what goes
};

// The table, over the tabs as built (controls an edition lacks are left out).
std::vector<ControlWaits> controlWaits(const ConsoleTab& console, const FontsTab& fonts, const PicturesTab& pictures,
                                       const SettingsTab& settings);

class WorkGate {
 public:
  WorkGate(MessagePresenter& presenter, std::vector<ControlWaits> table, std::function<bool()> jobRunning,
           std::function<bool()> uploading);

  // The controls disabled while a job runs.
  std::vector<QWidget*> disabledWhileJob() const;
  // Throws Error when `control` waits for the work that runs now.
  void checkFree(const QWidget* control) const;
  // A click on `button` runs `action` once the button is free; an error shows in a message.
  void onClick(QAbstractButton* button, QObject* context, std::function<void()> action) const;
  MessagePresenter& presenter() const { return presenter_; }

 private:
  MessagePresenter& presenter_;
  std::vector<ControlWaits> table_;
  std::function<bool()> jobRunning_;
  std::function<bool()> uploading_;
};

}  // namespace tarnic
