#pragma once
// The extracted large fonts: for each of the eight slots, each character of its text once,
// its glyph in the GlyphDataArea on an 8-byte boundary and a 4-byte entry in the index
// block of its size, so that the module holds just the characters a product shows.

#include <functional>
#include <set>

#include "flash/font_index.h"
#include "fonts/font_job.h"

namespace tarnic {

class ExtractedFontJob : public FontJob {
 public:
  // Called as a slot's production starts and ends: the slot is then CurrentSlot and its
  // "状态" reads "编辑中", until it is emptied again at the end.
  using SlotObserver = std::function<void(int slot, bool starting)>;

  // Erases the FontIndexArea and the GlyphDataArea first, so that no entry of an earlier,
  // longer run survives behind the new lists. With the half-width space, each slot's
  // characters get a space added, so that every proportional slot has one.
  ExtractedFontJob(FontJobContext context, FontSlotTable& slots, SlotObserver observer = {},
                   SpaceRule spaces = SpaceRule::HalfWidthAndAdded);
  ~ExtractedFontJob() override;

  // How many characters of the index table `table` (0 … 3: 24, 32, 48, 64 dots) found no
  // room, in the table or in the glyph data area; complete once the job has ended.
  int leftOutAt(int table) const { return leftOutOfTable_[size_t(table)]; }

 private:
  void stepOnce() override;
  void finish() override;
  void stopped() override;

  void startSlot();
  void endSlot();
  void take(std::string character, bool doubleByte);
  const GlyphRequest& slotRequest();

  FontSlotTable& slots_;
  SlotObserver observer_;
  SpaceRule spaces_;
  int slot_ = 0;  // the slot being walked, 1 … 8; 0 before the first
  std::string text_;
  size_t at_ = 0;  // the next byte of the text
  std::set<std::string> met_;
  bool fixed_ = true;
  bool requestRead_ = false;
  GlyphRequest request_;
  // The job's own positions, only mirrored into the shared state: nothing else can move
  // them out of their areas.
  uint64_t glyphCursor_ = kGlyphDataStart.value;
  uint64_t indexPos_ = kFontIndexStart.value;
  uint64_t blockEnd_ = 0;
  std::array<int, kSlotCount> glyphsOfSlot_{};
  std::array<std::string, kSlotCount> faceOfSlot_;   // the face that drew its first stored character
  std::array<std::string, kSlotCount> missingFace_;  // the face it names, when not installed
  bool dataFull_ = false;
  std::array<std::string, 4> leftOutOfBlock_;  // characters whose index block was full, UTF-8
  std::string leftOutOfData_;                  // characters the GlyphDataArea had no room for
  std::array<int, kIndexTables> leftOutOfTable_{};
};

}  // namespace tarnic
