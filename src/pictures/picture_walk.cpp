/*
 * Rebuilds the flash's picture data in slices of time. The constructor saves the picture index,
 * the area and the write cursor, then erases the area; step goes through the numbers in order,
 * copying kept pixels or converting the file, and finish collects the warnings after the last
 * number. The write cursor is shared with the production state and marks where the next picture
 * goes. Failure or early destruction puts all three saved things back.
 */
#include "pictures/picture_walk.h"

#include <algorithm>

#include "pictures/picture_messages.h"
#include "pictures/picture_source.h"

namespace tarnic {

PictureWalk::PictureWalk(std::filesystem::path folder, ProductionState& production, FlashImage& flash,
                         const MemoryMap& map, PictureRecipe recipe)
    : folder_(std::move(folder)),
      target_{production, flash, pictureEndOf(map)},
      recipe_(std::move(recipe)),
      cursorBefore_(production.writeCursor) {
  production.on = true;
  production.writeCursor = kPictureAreaStart;
  const auto index = flash.read(kPictureIndexStart, kPictureIndexEnd.value - kPictureIndexStart.value);
  indexBefore_.assign(index.begin(), index.end());
  // The configured end may lie past the flash, so it is cut to the flash's size before the area is
  // copied and erased.
  const uint64_t end = std::min<uint64_t>(target_.pictureEnd, kFlashBytes);
  if (end > kPictureAreaStart.value) {
    auto area = flash.writable(kPictureAreaStart, end - kPictureAreaStart.value);
    areaBefore_.assign(area.begin(), area.end());
    std::fill(area.begin(), area.end(), uint8_t{0xFF});
  }
}

// A walk dropped before its end (the window closing) leaves no production mode behind, and
// no half of a walk in the flash.
PictureWalk::~PictureWalk() {
  if (ended_) return;
  target_.production.on = false;
  restore();
}

void PictureWalk::restore() {
  target_.flash.write(kPictureIndexStart, indexBefore_);
  target_.flash.write(kPictureAreaStart, areaBefore_);
  target_.production.writeCursor = cursorBefore_;
}

bool PictureWalk::step(std::chrono::nanoseconds budget) {
  if (ended_) return false;
  const auto until = std::chrono::steady_clock::now() + budget;
  try {
    bool converted = false;
    // The clock counts only once a picture is stored, so even a zero budget gets on. With files 3
    // and 7 alone, such a first step ends at 3, the second at 7, and the third runs to the last
    // number and finishes.
    while (number_ < kLastPictureNumber && !(converted && std::chrono::steady_clock::now() >= until)) {
      const int n = number_ + 1;
      const std::string name = std::to_string(n);
      if (const std::optional<std::string> file = pictureFileName(folder_, name)) {
        latest_ = {};  // one picture's pixels in memory at a time
        if (!takeOverPicture(n, *file)) latest_ = convertPicture(folder_, name, target_, log_, recipe_);
        latestNumber_ = n;
        ++converted_;
        converted = true;
      }
      number_ = n;
    }
    if (number_ >= kLastPictureNumber) finish();
  } catch (...) {
    // Production mode ends with the walk, so that no later action writes where it stopped.
    ended_ = true;
    target_.production.on = false;
    restore();
    throw;
  }
  return !ended_;
}

bool PictureWalk::takeOverPicture(int number, const std::string& fileName) {
  const auto kept = kept_.find(number);
  if (kept == kept_.end() || !target_.production.on || number > kLastIndexedPicture) return false;
  const Kept& k = kept->second;
  uint64_t& cursor = target_.production.writeCursor.value;
  // An exact fit is accepted: a cursor of 1000 and 300 bytes pass with an end of 1300. The cursor
  // then stands at that end, which finish reports as a full area.
  if (cursor + k.pixels.size() > std::min<uint64_t>(target_.pictureEnd, kFlashBytes)) return false;
  PictureEntry{k.width, k.height, int64_t(cursor)}.write(target_.flash, number);
  target_.flash.write(ByteOffset{cursor}, k.pixels);
  cursor += k.pixels.size();
  log_.push_back(loadedLine(fileName, k.width, k.height));
  log_.push_back(translate("pictures", messages::kPictureDone));
  ++takenOver_;
  return true;
}

void PictureWalk::finish() {
  indexBefore_ = {};
  areaBefore_ = {};
  const uint64_t cursor = target_.production.writeCursor.value;
  // The warnings add up: a cursor past 4 MiB gives the 2 MiB one too.
  if (cursor >= kFlash2MiBBytes) warnings_.push_back(translate("pictures", messages::kPicturesPast2M));
  if (cursor >= kFlash4MiBBytes) warnings_.push_back(translate("pictures", messages::kPicturesPast4M));
  if (cursor >= target_.pictureEnd) warnings_.push_back(translate("pictures", messages::kPictureAreaFull));
  target_.production.on = false;
  ended_ = true;
}

}  // namespace tarnic
