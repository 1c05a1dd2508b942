#pragma once
// tarnic-cli: headless work on a workspace folder, for scripts and CI.

#include <ostream>
#include <string>
#include <vector>

namespace tarnic::cli {

struct CliCommand;
using CommandList = std::vector<const CliCommand*>;

// Runs one command line (without the program name) with every command this build has.
// Returns the exit status: 0 on success, 1 when the command failed, 2 on a usage error.
// Nothing is saved on failure.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// The same with `commands`, in the order of the usage.
int runWith(const CommandList& commands, const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tarnic::cli
