/*
 * Reaches the status bar from a widget inside the window; without a main window nothing is shown.
 */
#include "window/status_line.h"

#include <QMainWindow>
#include <QStatusBar>

namespace tarnic {

void sayInStatusLine(QWidget* anyWidget, const QString& text) {
  if (auto* window = qobject_cast<QMainWindow*>(anyWidget ? anyWidget->window() : nullptr)) {
    window->statusBar()->showMessage(text);
  }
}

}  // namespace tarnic
