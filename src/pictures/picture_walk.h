#pragma once
// "生产全部图片的数据": PictureArea erased, then pictures 1 … 512 that have a file converted in
// order into the flash, one after the other without gaps, and at the end the warnings for
// pictures that outgrow a 2 MiB or 4 MiB flash or the configured picture space.

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "flash/memory_map.h"
#include "flash/stepwise_job.h"
#include "pictures/picture_conversion.h"

namespace tarnic {

class PictureWalk : public StepwiseJob {
 public:
  // `folder` holds the files 1.jpg … 512.jpg (or .png, .bmp); `recipe` says how each
  // picture's colours are reduced.
  PictureWalk(std::filesystem::path folder, ProductionState& production, FlashImage& flash, const MemoryMap& map,
              PictureRecipe recipe = {});
  ~PictureWalk() override;
  PictureWalk(const PictureWalk&) = delete;
  PictureWalk& operator=(const PictureWalk&) = delete;

  // At least one picture a step. A file that fails ends the walk: production mode ends, no
  // warning is given, and the picture index and area are put back as they were before the
  // walk, so that a bad file costs none of the pictures the flash held. A walk dropped
  // before its end puts them back too.
  bool step(std::chrono::nanoseconds budget) override;

  // A picture as the last walk stored it whole: its size and its pixels as they stood.
  struct Kept {
    int width = 0;
    int height = 0;
    std::span<const uint8_t> pixels{};
  };
  // Pictures whose file and settings have not changed since `kept` was stored: each is
  // taken over as it stands, where it now goes, rather than decoded again, when it fits
  // there whole (else it is converted). Its lines are logged as for a conversion.
  void takeOver(std::map<int, Kept> kept) { kept_ = std::move(kept); }
  int takenOver() const { return takenOver_; }
  bool ended() const override { return ended_; }
  int done() const override { return number_; }
  int total() const override { return kLastPictureNumber; }

  // Every line logged so far (UTF-8), in order.
  const std::vector<std::string>& log() const { return log_; }
  // The picture converted last, and its number (0 before the first).
  const Picture& latest() const { return latest_; }
  int latestNumber() const { return latestNumber_; }
  // The pictures converted so far.
  int converted() const { return converted_; }
  // Once the walk has ended normally: the warnings to show, in order.
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  void finish();
  void restore();
  bool takeOverPicture(int number, const std::string& fileName);

  std::filesystem::path folder_;
  PictureTarget target_;
  PictureRecipe recipe_;
  int number_ = 0;  // the numbers walked so far
  bool ended_ = false;
  std::vector<std::string> log_;
  Picture latest_;
  int latestNumber_ = 0;
  int converted_ = 0;
  std::vector<std::string> warnings_;
  std::map<int, Kept> kept_;
  int takenOver_ = 0;
  std::vector<uint8_t> indexBefore_;  // the picture index and area as the walk found them
  std::vector<uint8_t> areaBefore_;
  ByteOffset cursorBefore_;
};

}  // namespace tarnic
