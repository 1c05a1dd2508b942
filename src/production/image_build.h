#pragma once
// The whole flash image from the workspace's sources: the configuration record, the fonts
// of the recipe, the ASCII font, the full fonts the allocation holds, the extracted fonts
// of the eight slots, the pictures and the page records, each made as its job in the
// window makes it. A region whose sources and bytes are as the manifest of the last build
// says is left as it is; the others are erased and made again. Pages that no region holds
// any more are erased too, so that the image is the same however many builds led to it.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flash/stepwise_job.h"
#include "fonts/font_library.h"
#include "fonts/full_font_recipe.h"
#include "production/build_manifest.h"
#include "workspace/workspace.h"

namespace tarnic {

struct BuiltRegion {
  std::string name;     // "config", "gb2312-16", "ascii", "extracted fonts", "pictures", "pages",
                        // "unused" (pages that no region holds, when they had to be erased)
  bool made = false;    // false: its sources and bytes were unchanged, so it was left alone
  std::string summary;  // what was made
  std::chrono::milliseconds took{0};
};

using RegionReport = std::function<void(const BuiltRegion&)>;

// "gb2312-24: made in 0.24 s: …" or "pictures: unchanged", as the command line and the
// window's log say it.
std::string regionLine(const BuiltRegion& region);

class ImageBuildJob;
struct RegionTools;
struct RegionWork;
struct PlannedRegion;

class ImageBuild {
 public:
  // Reads the recipe, the last manifest and every source, and decides which regions to
  // make (all of them with `force`, and then the last manifest is not read). Throws
  // RecipeError, ManifestError, FileError, and InputError for a full font that the
  // allocation holds but the recipe lacks; nothing has changed then. With `only`, just
  // the regions it names are considered, and the manifest keeps what the last one said of
  // the others (when it was read, that is without `force`).
  ImageBuild(Workspace& workspace, FontLibrary& fonts, bool force = false, std::vector<std::string> only = {});
  // The same over a recipe read before, or none: a workspace whose recipe cannot be read
  // still has its pages and pictures made, when `only` leaves the recipe's fonts out.
  ImageBuild(Workspace& workspace, FontLibrary& fonts, const FullFontRecipe& recipe, std::vector<std::string> only);
  ~ImageBuild();
  ImageBuild(const ImageBuild&) = delete;
  ImageBuild& operator=(const ImageBuild&) = delete;

  int regionCount() const;

  // One region after the other, a slice at a time, drawn with the fonts given above: the
  // window's way. `report` is called as each region is made or found unchanged.
  std::unique_ptr<ImageBuildJob> job(RegionReport report);
  // Every region at once, on up to `threads` threads, each with fonts of its own: the
  // command line's way. `report` is called on the threads, one call at a time. Throws the
  // first failure once every thread has stopped.
  void run(int threads, const RegionReport& report);

  // Once every region is made: what the manifest says of the image as it now stands.
  BuildManifest manifest() const;

 private:
  friend class ImageBuildJob;
  using Tools = RegionTools;
  using Planned = PlannedRegion;
  using Work = RegionWork;
  void plan(const FullFontRecipe& recipe, bool force, const std::vector<std::string>& only);
  // What the last build's manifest says decides which regions are made now.
  void decideWhatToMake(const BuildManifest& last, bool force, const std::vector<std::string>& only);
  // The pages no region holds any more, as a region of their own, when any hold data.
  void planUnusedPages();
  void keepImage();  // takes `before_`, once
  Work begin(Planned& region, Tools& tools);
  BuiltRegion finish(Planned& region, const Work& work);
  BuiltRegion make(Planned& region, Tools& tools);
  void restore();

  Workspace& w_;
  FontLibrary& fonts_;
  std::vector<Planned> regions_;
  // The image as the build found it, to put back on a failure; taken before the first region
  // is made, so that a build that makes nothing copies nothing.
  std::vector<uint8_t> before_;
};

// A build run from an event loop. A failure puts the image back as it was and is thrown on.
class ImageBuildJob : public StepwiseJob {
 public:
  ImageBuildJob(ImageBuild& build, RegionReport report);
  ~ImageBuildJob() override;

  bool step(std::chrono::nanoseconds budget) override;
  bool ended() const override { return ended_; }
  int done() const override { return next_; }  // regions finished
  int total() const override;

  // The region being made, and how far it has come; empty between regions.
  std::string current() const;
  int currentDone() const;
  int currentTotal() const;

 private:
  ImageBuild& build_;
  RegionReport report_;
  std::unique_ptr<ImageBuild::Tools> tools_;
  std::unique_ptr<ImageBuild::Work> work_;  // the region being made
  std::chrono::steady_clock::time_point started_;
  int next_ = 0;
  bool ended_ = false;
};

}  // namespace tarnic
