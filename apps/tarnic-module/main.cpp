#include <cstdio>
#include <cstring>

// The module emulator: it will serve a pseudo-terminal and keep its own flash. Until the
// serial link exists it only says so.
int main(int argc, char** argv) {
  const bool help = argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0);
  std::fprintf(help ? stdout : stderr,
               "tarnic-module: emulator of a serial LCD module on a pseudo-terminal.\n"
               "It does not serve a port yet: it arrives with the serial link.\n");
  return help ? 0 : 1;
}
