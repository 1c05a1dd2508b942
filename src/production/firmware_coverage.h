#pragma once
// The firmware's own text in the glyph coverage: the text commands (DS, BS and PS of every
// size) in the string literals of its C and C++ sources, and the texts of the string table
// at the sizes the firmware draws them with, read over the flash as the pages are.

#include <filesystem>
#include <string>
#include <vector>

#include "production/glyph_coverage.h"
#include "production/string_table.h"
#include "text/cp936.h"

namespace tarnic {

// One text the firmware draws.
struct FirmwareText {
  std::string where;    // "file:line", the file relative to the folder scanned
  int size = 0;         // its dot size
  std::string text;     // code page 936
  std::string command;  // code page 936: the command as the literal holds it, or the table's line
};

struct FirmwareScan {
  std::vector<FirmwareText> texts;
  // "file:line: reason" for a literal whose bytes are not valid in the encoding, or that
  // holds a character code page 936 lacks.
  std::vector<std::string> faults;
  int files = 0;
};

// The files under `folder` (.c .h .cpp .hpp .ino), in name order. A command's text is taken
// as a printf format: its conversions are the firmware's values, not its text. A table text
// is drawn at the size of the text commands on the lines of a source that name it
// ("str_NAME"); one that no such line names, at each of `pageSizes` (16 when empty).
// Throws FileError for a folder or file that cannot be read.
FirmwareScan scanFirmware(const std::filesystem::path& folder, SourceEncoding encoding,
                          const std::vector<TableString>& strings, const std::vector<int>& pageSizes);

// What the firmware's texts draw with, its uses named with their file and line.
CoverageReport coverFirmware(const FlashImage& flash, const FirmwareScan& scan, int width, int height);

// The characters of `more` in `report`: a character of a size already there gets the uses,
// another is put after the last of its size.
void mergeCoverage(CoverageReport& report, const CoverageReport& more);

}  // namespace tarnic
