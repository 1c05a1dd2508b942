#pragma once
// The eight font slots: for each of the sizes 24, 32, 48 and 64 a fixed-width (汉字) and a
// proportional (字符) slot, holding the characters to extract and how to draw them, and
// their files src/Font1.str … src/Font8.str. Every cell is text in code page 936.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "flash/ascii_area.h"
#include "text/translation.h"

namespace tarnic {

inline constexpr int kSlotCount = 8;
inline constexpr size_t kSlotColumns = 12;

enum SlotColumn : size_t {
  kSlotNumber = 0,
  kNominalWidth = 1,  // 宽: the dot size, or half of it for a proportional slot
  kDotSize = 2,       // 高
  kCharacters = 3,    // 内容字
  kFace = 4,
  kFontWidth = 5,
  kFontHeight = 6,
  kXOffset = 7,
  kYOffset = 8,
  kState = 9,  // "编辑中" while the slot is open or being produced
};

// UTF-8 "fonts" texts, translated where they are shown; the table holds them in code page 936.
inline constexpr std::array<const char*, kSlotColumns> kSlotHeaders{TR_NOOP("fonts", "序号"),
                                                                    TR_NOOP("fonts", "宽"),
                                                                    TR_NOOP("fonts", "高"),
                                                                    TR_NOOP("fonts", "内容字"),
                                                                    TR_NOOP("fonts", "字体"),
                                                                    TR_NOOP("fonts", "字宽"),
                                                                    TR_NOOP("fonts", "字高"),
                                                                    TR_NOOP("fonts", "X偏差"),
                                                                    TR_NOOP("fonts", "Y偏差"),
                                                                    TR_NOOP("fonts", "状态"),
                                                                    "",
                                                                    ""};
// In the file as it stands; a window shows it translated.
inline constexpr const char* kSlotEditing = TR_NOOP("fonts", "编辑中");

using SlotRow = std::array<std::string, kSlotColumns>;

// What the font subsystem keeps between renders and jobs.
struct FontJobState {
  int glyphWidth = 0;
  int glyphHeight = 0;
  int64_t indexWritePos = 0;
  int currentSlot = 0;  // the slot loaded in the editor, 1 … 8; 0 before any
  bool slotEditing = false;
  // What the 8×16 ASCII job read last: a short file leaves the rest as it was.
  std::array<uint8_t, kAsciiAreaBytes> asciiBuffer{};
};

class FontSlotTable {
 public:
  FontSlotTable();  // the default rows

  // Slot n, 1 … 8.
  const SlotRow& row(int n) const { return rows_.at(size_t(n - 1)); }
  SlotRow& row(int n) { return rows_.at(size_t(n - 1)); }

  // A missing file gives the slot its default row. Returns a message for each file that
  // exists but cannot be read; that slot keeps its default and its file is left alone.
  std::vector<std::string> load(const std::filesystem::path& folder);
  // Writes slots 1 … 8 in order; throws FileError at the first that cannot be written
  // (the files before it stay written).
  void save(const std::filesystem::path& folder) const;

  // Slot n's file exists but could not be read: its row is the default and its file is
  // left alone.
  bool fileUnread(int n) const { return unreadFile_.at(size_t(n - 1)); }

  static SlotRow defaultRow(int n);
  static std::filesystem::path fileOf(const std::filesystem::path& folder, int n);

 private:
  std::array<SlotRow, kSlotCount> rows_;
  std::array<bool, kSlotCount> unreadFile_{};
};

// A slot is of the fixed-width type when its 高 and 宽 cells hold the same text.
bool isFixedWidth(const SlotRow& row);

// A slot file's bytes as a row: line i into column i, an empty line as " ", lines past the
// twelfth ignored, the state emptied.
SlotRow slotRowFromFile(std::string_view bytes);
std::string slotFileOf(const SlotRow& row);

// The eight full-font buttons in the order bgb12, bgb16, bgb24, bgb32, bgb48, bgbk16,
// bgbk24, bgbk32: which an open editor offers for the dot size `cb1` reads (as text) and
// the full fonts ticked in the memory allocation (gb24, gb32, gb48, gbk16, gbk24, gbk32).
std::array<bool, 8> fullFontButtonsOffered(std::string_view dotSizeText, const std::array<bool, 6>& ticked);

}  // namespace tarnic
