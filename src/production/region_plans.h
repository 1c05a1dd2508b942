#pragma once
// The regions a build makes, each planned from the workspace's sources: the ranges it
// covers, the inputs the manifest records of it, how heavy it is and how it is made.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "flash/stepwise_job.h"
#include "fonts/font_job.h"
#include "fonts/font_library.h"
#include "fonts/full_font_recipe.h"
#include "production/build_manifest.h"
#include "workspace/workspace.h"

namespace tarnic {

// Everything a region is drawn with, one set to a thread.
struct RegionTools {
  FontLibrary& fonts;
  WorkBitmap bitmap;
  ProductionState production;
  FontJobState state;
  // Of the region about to be made: the inputs the last build made it from, when its pages
  // still hold what that build left there (else nothing), and the whole image as it stood
  // before this build. A region may take over from it what none of its inputs changed.
  const std::vector<ManifestInput>* lastInputs = nullptr;
  std::span<const uint8_t> before{};
};

// A region being made: its job, and what to say of it once the job has ended.
struct RegionWork {
  RegionWork(std::unique_ptr<StepwiseJob> j, std::function<std::string()> s)
      : job(std::move(j)), summary(std::move(s)) {}
  // A region made in one call, which returns what to say of it.
  explicit RegionWork(std::function<std::string()> once);

  std::unique_ptr<StepwiseJob> job;
  std::function<std::string()> summary;
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

struct PlannedRegion {
  std::string name{};
  std::vector<PageRange> ranges{};
  std::vector<ManifestInput> inputs{};
  std::string inputsHash{};
  std::string bytes{};  // SHA-256 of the ranges' bytes: as found, then as made
  bool make = true;
  bool erase = true;  // erased before it is made, so that nothing of an earlier run stays
  double weight = 0;  // a rough cost, so that the threads start on the longest regions
  std::function<RegionWork(RegionTools&)> start{};
  // Left out of this build: the manifest keeps what the last one said of it, if anything.
  bool passed = false;
  std::optional<ManifestRegion> kept{};
  bool recorded = true;  // in the manifest
  // The last build's inputs, when its ranges and bytes are as it left them.
  std::optional<std::vector<ManifestInput>> lastInputs{};
};

// The regions of `recipe` and the workspace in the order they are made: the configuration,
// the recipe's 12- and 16-dot fonts, the ASCII font, the full fonts the allocation holds, the
// extracted fonts, the pictures and the pages. Throws InputError for a full font the
// allocation holds and the recipe lacks (unless `only` leaves it out).
std::vector<PlannedRegion> planRegions(Workspace& w, FontLibrary& fonts, const FullFontRecipe& recipe,
                                       const std::vector<std::string>& only);

}  // namespace tarnic
