/*
 * Lets the workspace's open or shut-down steps run to their end, then shows each collected message
 * as its own error, in the order reported; only an end request, not a problem, makes
 * startWorkspace return false.
 */
#include "window/workspace_session.h"

namespace tarnic {

bool startWorkspace(Workspace& workspace, MessagePresenter& presenter) {
  const StartupReport report = workspace.open();
  for (const std::string& problem : report.problems) {
    presenter.show(MessagePresenter::Kind::Error, QString::fromStdString(problem));
  }
  return !report.endRequested;
}

void finishWorkspace(Workspace& workspace, MessagePresenter& presenter) {
  const ShutdownReport report = workspace.shutDown();
  for (const std::string& failure : report.failures) {
    presenter.show(MessagePresenter::Kind::Error, QString::fromStdString(failure));
  }
}

}  // namespace tarnic
