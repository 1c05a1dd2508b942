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
          "usage: %s [--lang zh|en] [--screenshot DIR]\n"
          "\n"
          "Opens the window on the workspace in the current folder: work/sdata.tmp (the flash\n"
          "image), src/ (pages, font slots, the build recipe), pic/ (pictures). The workspace is\n"
          "saved when the window closes.\n"
          "\n"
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
