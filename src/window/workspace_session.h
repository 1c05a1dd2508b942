#pragma once
// Brings a window's workspace up and down, showing what went wrong through the presenter.

#include "window/message_presenter.h"
#include "workspace/workspace.h"

namespace tarnic {

// Runs the start-up steps and shows their problems. Returns false when the program
// must end as soon as start-up has finished.
bool startWorkspace(Workspace& workspace, MessagePresenter& presenter);

// Runs the shut-down steps and shows every file that could not be written.
void finishWorkspace(Workspace& workspace, MessagePresenter& presenter);

}  // namespace tarnic
