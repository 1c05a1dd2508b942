#pragma once
// tarnic-cli: headless work on a workspace folder, for scripts and CI.

#include <ostream>
#include <string>
#include <vector>

namespace tarnic::cli {

// Runs one command line (without the program name). Returns the exit status: 0 on
// success, 1 when the command failed, 2 on a usage error. Nothing is saved on failure.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tarnic::cli
