#include "window/program_options.h"

#include <cstdio>
#include <cstring>

namespace tarnic {

std::optional<int> answerHelpOrVersion(int argc, char** argv, const char* program) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s %s\n", program, TARNIC_VERSION);
      return 0;
    }
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::printf(
          "usage: %s [--lang zh|en] [[--workspace] DIR | --last-workspace] [--screenshot DIR]\n"
          "\n"
          "Opens the window on a workspace folder: work/sdata.tmp (the flash image), src/ (pages,\n"
          "font slots, the build recipe), pic/ (pictures). The workspace is saved when the window\n"
          "closes. Without DIR it is the current folder; where that holds no workspace yet (no\n"
          "work/ and no src/), the window first asks whether to make one there, choose a folder\n"
          "or open the workspace used last, and writes nothing before the answer.\n"
          "\n"
          "  [--workspace] DIR the workspace folder (it must exist)\n"
          "  --last-workspace  the workspace used last, when there is one\n"
          "  --lang zh|en      the window's language (default: the one chosen in the window\n"
          "                    last time, else the locale's: Chinese for zh_*, else English)\n"
          "  --screenshot DIR  save a picture of each tab in DIR (tab1.png ...), then close\n"
          "  --help            print this and exit\n"
          "  --version         print the version and exit\n",
          program);
      return 0;
    }
  }
  return std::nullopt;
}

}  // namespace tarnic
