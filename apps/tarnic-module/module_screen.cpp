#include "module_screen.h"

#include <cstdio>

#include "designer/page_script.h"

namespace tarnic {

void ModuleScreen::draw(std::string_view line) {
  const std::lock_guard lock(mutex_);
  // The module reads its font layout from its flash, which an upload may just have changed.
  cmd_.simulator().readFontConfig();
  try {
    drawList(cmd_, importScript(line));
  } catch (const DrawError& e) {
    std::fprintf(stderr, "tarnic-module: %s\n", e.what());
  }
}

}  // namespace tarnic
