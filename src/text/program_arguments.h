#pragma once
// A console program's arguments and standard streams as the core expects them on every
// system: arguments in UTF-8, and the streams carrying the bytes written to them unchanged.
// On Windows the arguments come from the wide command line (argv is in the ANSI code page,
// which cannot hold every name), the streams are put in binary mode (text mode would turn
// every "\n" of a dump into "\r\n"), and the console shows UTF-8.

#include <string>
#include <vector>

namespace tarnic {

// The arguments after the program's name.
std::vector<std::string> programArguments(int argc, char** argv);

}  // namespace tarnic
