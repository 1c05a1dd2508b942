#pragma once
// The line at the foot of the window that says how the last piece of work ended or why a
// click was refused: one place, so that every controller says it the same way.

#include <QString>

class QWidget;

namespace tarnic {

// Shows `text` in the status bar of the main window that holds `anyWidget`, until the next.
void sayInStatusLine(QWidget* anyWidget, const QString& text);

}  // namespace tarnic
