// Makes the 8×16 ASCII font file (work/asc) from a monospaced outline font, as the
// emulator's maker's fonts draw it (see fonts/factory_fonts.h).
//
// usage: make-ascii-font FONT_FILE OUTPUT

#include <cstdio>
#include <exception>
#include <string_view>

#include "fonts/factory_fonts.h"
#include "text/file_io.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make-ascii-font FONT_FILE OUTPUT\n");
    return 2;
  }
  try {
    const auto font = tarnic::drawAscii16(argv[1]);
    tarnic::replaceWholeFile(argv[2], std::string_view(reinterpret_cast<const char*>(font.data()), font.size()));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make-ascii-font: %s\n", e.what());
    return 1;
  }
  return 0;
}
