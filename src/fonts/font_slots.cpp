/*
 * Builds, loads and saves the slot rows as text files with one cell per line. Each load starts a
 * slot from its default row again and then puts the file's row over it. It also marks the files it
 * could not read, and save passes over the marked ones, so the marks fit the folder that was
 * loaded last. Default rows go through the same parser as files, which gives both the same form.
 */
#include "fonts/font_slots.h"

#include "fonts/glyph_rasterizer.h"

#include "text/bytes.h"
#include "text/cp936.h"
#include "text/errors.h"
#include "text/file_io.h"

namespace tarnic {

// n must be 1 to 8, as it indexes the sizes unchecked. Slot 3 gets dot size 32 and nominal width
// 32, slot 4 gets 32 and 16.
SlotRow FontSlotTable::defaultRow(int n) {
  const int sizes[] = {24, 24, 32, 32, 48, 48, 64, 64};
  const int dot = sizes[n - 1];
  const bool proportional = n % 2 == 0;
  const int nominal = proportional ? dot / 2 : dot;
  // Slot 8 is the exception: its font width is 64, not 32.
  const int fontWidth = n == 8 ? 64 : nominal;
  SlotRow row;
  row[kSlotNumber] = std::to_string(n);
  row[kNominalWidth] = std::to_string(nominal);
  row[kDotSize] = std::to_string(dot);
  row[kFace] = utf8ToCp936(kDefaultFace);
  row[kFontWidth] = std::to_string(fontWidth);
  row[kFontHeight] = std::to_string(dot);
  row[kXOffset] = "0";
  row[kYOffset] = "0";
  // Put in place as if read from its file, so its empty cells read as " ".
  return slotRowFromFile(slotFileOf(row));
}

FontSlotTable::FontSlotTable() {
  for (int n = 1; n <= kSlotCount; ++n) row(n) = defaultRow(n);
}

std::filesystem::path FontSlotTable::fileOf(const std::filesystem::path& folder, int n) {
  return folder / ("Font" + std::to_string(n) + ".str");
}

std::vector<std::string> FontSlotTable::load(const std::filesystem::path& folder) {
  std::vector<std::string> problems;
  for (int n = 1; n <= kSlotCount; ++n) {
    row(n) = defaultRow(n);
    unreadFile_[size_t(n - 1)] = false;
    try {
      if (const auto bytes = readWholeFile(fileOf(folder, n))) row(n) = slotRowFromFile(*bytes);
    } catch (const FileError& e) {
      unreadFile_[size_t(n - 1)] = true;
      problems.push_back(e.what());
    }
  }
  return problems;
}

void FontSlotTable::save(const std::filesystem::path& folder) const {
  for (int n = 1; n <= kSlotCount; ++n) {
    if (!unreadFile_[size_t(n - 1)]) replaceWholeFile(fileOf(folder, n), slotFileOf(row(n)));
  }
}

bool isFixedWidth(const SlotRow& row) { return row[kDotSize] == row[kNominalWidth]; }

SlotRow slotRowFromFile(std::string_view bytes) {
  SlotRow row;
  const std::vector<std::string> lines = splitLines(bytes);
  for (size_t i = 0; i < kSlotColumns && i < lines.size(); ++i) row[i] = lines[i].empty() ? " " : lines[i];
  // Cleared after the loop, which may have filled it with a saved state or " ".
  row[kState].clear();
  return row;
}

std::string slotFileOf(const SlotRow& row) {
  std::string file;
  for (const std::string& cell : row) file += cell + "\r\n";
  return file;
}

// The first two depend on the dot size alone. With "24" and just ticked[0] set, only the third
// button is offered.
std::array<bool, 8> fullFontButtonsOffered(std::string_view dot, const std::array<bool, 6>& ticked) {
  return {dot == "12",
          dot == "16",
          ticked[0] && dot == "24",
          ticked[1] && dot == "32",
          ticked[2] && dot == "48",
          ticked[3] && dot == "16",
          ticked[4] && dot == "24",
          ticked[5] && dot == "32"};
}

}  // namespace tarnic
