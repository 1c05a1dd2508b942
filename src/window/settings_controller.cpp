/*
 * Binds the settings tab's buttons to free functions that do the work, lending them the tab, the
 * workspace and the colour state kept here.
 */
#include "window/settings_controller.h"

#include "window/colour_calculator.h"
#include "window/memory_settings.h"
#include "window/work_gate.h"

namespace tarnic {

SettingsController::SettingsController(Workspace& workspace, SettingsTab& tab, MessagePresenter& presenter,
                                       ColourChooser& chooser, QObject* parent)
    : QObject(parent), workspace_(workspace), tab_(tab), presenter_(presenter), chooser_(&chooser) {}

void SettingsController::connectTab(const WorkGate& gate) {
  gate.onClick(tab_.convertColour, this, [this] { convertColour(tab_); });
  // The chooser is looked up at each click, so one set after connecting is used from then on.
  gate.onClick(tab_.pickColour, this, [this] { pickColour(tab_, *chooser_, lastPickedColour_); });
  // The button is null in a tab without memory allocation.
  if (tab_.storeAllocation) {
    gate.onClick(tab_.storeAllocation, this, [this] { computeAndStoreAllocation(workspace_, tab_, presenter_); });
  }
}

void SettingsController::showStored() {
  if (tab_.storeAllocation) showStoredAllocation(tab_, workspace_);
}

}  // namespace tarnic
