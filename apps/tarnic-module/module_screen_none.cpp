// A build without Qt: the module still draws, but cannot save or show its screen.

#include "module_screen.h"
#include "text/errors.h"

namespace tarnic {

bool moduleScreenHasQt() { return false; }

void ModuleScreen::savePng(const std::string&) { throw Error("this build of tarnic-module cannot write PNG files"); }

void ModuleScreen::showWindow(int, char**, const std::function<bool()>&) {}

}  // namespace tarnic
