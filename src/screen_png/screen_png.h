#pragma once
// The simulated screen as a Qt image and as a PNG file: one writer for the CLI, the
// emulator and the window, so that each saves the same picture of the same screen.

#include <QImage>
#include <string>

#include "designer/gd.h"

namespace tarnic {

// A copy of the screen, 1:1.
QImage screenImage(const Tgd& screen);

// Throws FileError when the file cannot be written.
void saveScreenPng(const Tgd& screen, const std::string& file);

}  // namespace tarnic
