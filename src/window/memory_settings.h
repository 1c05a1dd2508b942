#pragma once
// The group "内存分配：": reads the user's choice from its controls and shows a stored one.

#include "window/message_presenter.h"
#include "window/tab_settings.h"
#include "workspace/workspace.h"

namespace tarnic {

// The selected size item, or a size typed into the list (a whole number of bytes; throws
// InputError naming the list otherwise), and the six ticks.
AllocationChoice readAllocationChoice(const SettingsTab& t);

// The stored allocation as the group shows it: its size (an item, or the bytes typed), its
// ticks, each set or cleared, and "总长度：" its total; a workspace without one is left as it is.
void showStoredAllocation(SettingsTab& t, const Workspace& workspace);

// "计算长度且存储": computes the layout, shows its total length, and stores it when it fits;
// a layout that does not fit is refused, and the group shows the stored one again.
void computeAndStoreAllocation(Workspace& workspace, SettingsTab& t, MessagePresenter& presenter);

}  // namespace tarnic
