#pragma once
// `--help` and `--version` of the window programs, answered before the application exists:
// no window opens and nothing in the workspace folder is read or written.

#include <optional>

namespace tarnic {

// The exit status when the command line asks for help or the version (printed on
// stdout), nothing otherwise.
std::optional<int> answerHelpOrVersion(int argc, char** argv, const char* program);

}  // namespace tarnic
