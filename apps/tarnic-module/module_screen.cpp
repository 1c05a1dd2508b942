/*
 * Draws received lines under the mutex that saving and showing the screen also take, and reports a
 * stopped line on stderr.
 */
#include "module_screen.h"

#include <cstdio>

#include "module/received_line.h"

namespace tarnic {

void ModuleScreen::draw(std::string_view line) {
  const std::lock_guard lock(mutex_);
  if (const auto stopped = drawReceivedLine(cmd_, line)) std::fprintf(stderr, "tarnic-module: %s\n", stopped->c_str());
}

}  // namespace tarnic
