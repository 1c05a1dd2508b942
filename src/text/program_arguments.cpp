/*
 * Gives the arguments without the program name; on Windows it also sets up the output streams and
 * the console, so it belongs before the first output.
 */
#include "text/program_arguments.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "text/wide_text.h"
#endif

namespace tarnic {

std::vector<std::string> programArguments(int argc, char** argv) {
#ifdef _WIN32
  (void)argc;
  (void)argv;
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  SetConsoleOutputCP(CP_UTF8);
  std::vector<std::string> args;
  int count = 0;
  if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 1; i < count; ++i) args.push_back(utf8FromWide(wide[i]));
    // One call frees the whole array; args already holds converted copies.
    LocalFree(wide);
  }
  return args;
#else
  return std::vector<std::string>(argv + 1, argv + argc);
#endif
}

}  // namespace tarnic
