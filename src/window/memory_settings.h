#pragma once
// The group "内存分配：": reads the user's choice from its controls and shows a stored one.

#include "window/message_presenter.h"
#include "window/tab_settings.h"
#include "workspace/workspace.h"

namespace tarnic {

// The selected size item (typed text is not read) and the six ticks.
AllocationChoice readAllocationChoice(const SettingsTab& t);

// Selects the size item of `choice`, if any, and ticks its fonts; boxes are only ticked,
// never cleared, and an unmatched size leaves the list's text as it is.
void showAllocationChoice(SettingsTab& t, const AllocationChoice& choice);

// "计算长度且存储": computes the layout, shows its total length, and stores it when it fits.
void computeAndStoreAllocation(Workspace& workspace, SettingsTab& t, MessagePresenter& presenter);

}  // namespace tarnic
