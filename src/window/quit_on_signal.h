#pragma once
// Ends the application's event loop on SIGINT or SIGTERM, so that a window closed from a
// terminal (or by xvfb-run) still runs its shut-down and saves the workspace; on Windows, on
// the console's Ctrl+C, Ctrl+Break and close events.

namespace tarnic {

void quitOnTerminationSignals();

}  // namespace tarnic
