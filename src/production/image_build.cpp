/*
 * Plans, runs and records a build of the flash image. The constructor settles which regions to
 * make by comparing digests of their inputs and present bytes with the last manifest; after that
 * regions_ keeps its size, so pointers and indexes into it stay good. run() and
 * ImageBuildJob::step() then take a region along the same path: keepImage(), begin() to erase and
 * start it, its job, and finish() to digest the new bytes. On either way a region's failure goes
 * through restore() before it is thrown on. manifest() reads what planning and finish() left in
 * regions_, so it is called last.
 */
#include "production/image_build.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "flash/config_record.h"
#include "flash/memory_allocation.h"
#include "fonts/ascii_font.h"
#include "fonts/extracted_font_job.h"
#include "fonts/full_font_job.h"
#include "fonts/full_font_recipe.h"
#include "link/upload_commands.h"
#include "pictures/picture_walk.h"
#include "production/region_plans.h"
#include "production/sha256.h"
#include "text/cp936.h"
#include "text/translation.h"

namespace tarnic {

using Clock = std::chrono::steady_clock;

namespace {

// One digest runs over the ranges in their order, without marking where one ends. The same bytes
// split differently give the same digest, which is why decideWhatToMake() compares the ranges as
// well.
std::string bytesDigest(const FlashImage& flash, const std::vector<PageRange>& ranges) {
  Sha256 digest;
  for (const PageRange& r : ranges) digest.add(flash.pages(r));
  return digest.hex();
}

// The pages from the ConfigArea to the end of the flash that none of `held` covers and that
// hold anything but erased bytes, looked at region by region of the memory map, so that a
// region that holds nothing is not named. (The pages below the ConfigArea are no build's.)
std::vector<PageRange> unusedPagesWithData(const FlashImage& flash, const MemoryMap& map,
                                           const std::vector<PageRange>& held) {
  std::vector<Page> cuts{fixed::kConfigArea, fixed::kFlashEnd};
  auto cutAt = [&cuts](Page p) {
    // The two ends are in the list already, and a boundary outside them would stretch the search
    // beyond the pages looked at.
    if (p > fixed::kConfigArea && p < fixed::kFlashEnd) cuts.push_back(p);
  };
  for (const PageRange& r : held) {
    cutAt(r.start);
    cutAt(r.end);
  }
  for (const NamedRegion& r : kRegions) {
    cutAt(map.region(r.region).start);
    cutAt(map.region(r.region).end);
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  std::vector<PageRange> unused;
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const PageRange piece{cuts[i], cuts[i + 1]};
    // Every end of a held range within the limits is a cut, so a piece lies wholly inside such a
    // range or wholly outside it; a partial overlap cannot occur.
    const bool isHeld = std::any_of(held.begin(), held.end(), [&piece](const PageRange& r) {
      return !r.empty() && r.start <= piece.start && piece.end <= r.end;
    });
    if (isHeld || flash.isBlank(piece)) continue;
    // Neighbouring pieces are joined again: 100-110 and 110-120, both with data, become 100-120,
    // while a blank or held piece between two keeps them apart.
    if (!unused.empty() && unused.back().end == piece.start) {
      unused.back().end = piece.end;
    } else {
      unused.push_back(piece);
    }
  }
  return unused;
}

}  // namespace

ImageBuild::ImageBuild(Workspace& w, FontLibrary& fonts, bool force, std::vector<std::string> only)
    : w_(w), fonts_(fonts) {
  plan(FullFontRecipe::load(w.root()), force, only);
}

ImageBuild::ImageBuild(Workspace& w, FontLibrary& fonts, const FullFontRecipe& recipe, std::vector<std::string> only)
    : w_(w), fonts_(fonts) {
  plan(recipe, false, only);
}

void ImageBuild::plan(const FullFontRecipe& recipe, bool force, const std::vector<std::string>& only) {
  // With force the manifest is empty, so regions left out by `only` have no earlier entry to keep.
  const BuildManifest last = force ? BuildManifest{} : BuildManifest::load(w_.root());
  regions_ = planRegions(w_, fonts_, recipe, only);
  decideWhatToMake(last, force, only);
  // A build of some regions only leaves the rest of the image to the whole build.
  if (only.empty()) planUnusedPages();
}

void ImageBuild::decideWhatToMake(const BuildManifest& last, bool force, const std::vector<std::string>& only) {
  for (Planned& p : regions_) {
    const ManifestRegion* was = last.find(p.name);
    if (!only.empty() && std::find(only.begin(), only.end(), p.name) == only.end()) {
      p.passed = true;
      p.make = false;
      if (was) p.kept = *was;
      continue;
    }
    p.inputsHash = inputsDigest(p.inputs);
    // Digested from the flash as it stands before the build, so pages changed since the last build
    // are noticed even when no source changed. finish() replaces the value for a region that is
    // made.
    p.bytes = bytesDigest(w_.flash(), p.ranges);
    p.make = force || !was || was->ranges != p.ranges || was->inputs != p.inputsHash || was->bytes != p.bytes;
    // Set only when the inputs alone differ: the bytes in place are then still those the recorded
    // inputs gave, and the job may be told what these were.
    if (p.make && !force && was && was->ranges == p.ranges && was->bytes == p.bytes) p.lastInputs = was->listed;
  }
}

// What no region makes any more (a full font the allocation gave up, the 12- or 16-dot font
// of a section taken out of the recipe) is erased, as a fresh workspace has it: the image
// then follows from the sources alone, whatever earlier builds left there.
void ImageBuild::planUnusedPages() {
  std::vector<PageRange> planned;
  for (const Planned& p : regions_) planned.insert(planned.end(), p.ranges.begin(), p.ranges.end());
  Planned p;
  p.name = "unused";
  p.ranges = unusedPagesWithData(w_.flash(), w_.memoryMap(), planned);
  // Left out of the manifest: each whole build finds these pages afresh from the image.
  p.recorded = false;
  if (!p.ranges.empty()) {
    std::string pages;
    for (const PageRange& r : p.ranges) {
      pages += (pages.empty() ? "" : ", ") + std::to_string(r.start.value) + "-" + std::to_string(r.end.value);
    }
    const std::string summary = withArgs(translate("build", "擦除了没有区域占用的页%1"), {pages});
    // This work only hands back the report line; filling pages with erased bytes is up to begin().
    p.start = [summary](Tools&) { return Work(std::function<std::string()>([summary] { return summary; })); };
    regions_.push_back(std::move(p));
  }
}

// Defined here because the header only declares PlannedRegion, and destroying the vector needs the
// complete type.
ImageBuild::~ImageBuild() = default;

std::string regionLine(const BuiltRegion& r) {
  if (!r.made) return withArgs(translate("build", "%1：未变"), {r.name});
  char took[32];
  // Milliseconds to seconds: 240 becomes "0.24".
  std::snprintf(took, sizeof took, "%.2f", double(r.took.count()) / 1000);
  return withArgs(translate("build", "%1：已生成，用时%2秒：%3"), {r.name, took, r.summary});
}

int ImageBuild::regionCount() const { return int(regions_.size()); }

void ImageBuild::keepImage() {
  // The first copy stands. The job calls this before each region it makes, and a later copy would
  // hold a half-built image.
  if (!before_.empty()) return;
  const auto all = w_.flash().all();
  before_.assign(all.begin(), all.end());
}

ImageBuild::Work ImageBuild::begin(Planned& region, Tools& tools) {
  if (region.erase) {
    for (const PageRange& r : region.ranges) {
      const auto bytes = w_.flash().writable(r.firstByte(), r.byteCount());
      std::fill(bytes.begin(), bytes.end(), FlashImage::kErased);
    }
  }
  // Points into the region itself, and is set anew each time, since one Tools serves several
  // regions in turn.
  tools.lastInputs = region.lastInputs ? &*region.lastInputs : nullptr;
  tools.before = before_;
  return region.start(tools);
}

BuiltRegion ImageBuild::finish(Planned& region, const Work& work) {
  region.bytes = bytesDigest(w_.flash(), region.ranges);
  return {region.name, true, work.summary(),
          std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - work.started)};
}

BuiltRegion ImageBuild::make(Planned& region, Tools& tools) {
  Work work = begin(region, tools);
  work.job->run();
  return finish(region, work);
}

void ImageBuild::run(int threads, const RegionReport& report) {
  std::vector<Planned*> queue;
  for (Planned& p : regions_) {
    if (p.make) {
      queue.push_back(&p);
    } else if (report && !p.passed) {
      report({p.name, false, "unchanged", {}});
    }
  }
  if (queue.empty()) return;
  keepImage();  // before any thread changes it
  // No more threads than regions to make, and at least one: 8 asked for 3 regions gives 3, and 0
  // gives 1.
  threads = std::clamp(threads, 1, int(queue.size()));
  // On threads the longest first, so that no thread is left with a long region at the end.
  if (threads > 1) {
    std::stable_sort(queue.begin(), queue.end(),
                     [](const Planned* a, const Planned* b) { return a->weight > b->weight; });
  }

  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::exception_ptr failure;
  std::mutex reporting;
  auto work = [&](FontLibrary& fonts) {
    Tools tools{fonts, {}, {}, {}};
    while (!failed) {
      // The atomic increment hands each index to one thread only.
      const size_t i = next++;
      if (i >= queue.size()) return;
      try {
        const BuiltRegion made = make(*queue[i], tools);
        // Only reporting is serialised; the region was made outside the lock. If report throws,
        // unwinding frees the lock before the handler takes it, and the build counts as failed.
        const std::lock_guard lock(reporting);
        if (report) report(made);
      } catch (...) {
        const std::lock_guard lock(reporting);
        if (!failure) failure = std::current_exception();
        // Other threads finish the region they are on, then leave their loop.
        failed = true;
      }
    }
  };
  if (threads == 1) {
    work(fonts_);
  } else {
    // Each thread draws with its own FreeType library and faces; they are set up here,
    // one after the other.
    std::vector<std::unique_ptr<FontLibrary>> libraries;
    // One fewer than `threads`, as the calling thread works too, with fonts_.
    for (int i = 1; i < threads; ++i) libraries.push_back(std::make_unique<FontLibrary>());
    std::vector<std::thread> running;
    for (auto& library : libraries) running.emplace_back(work, std::ref(*library));
    work(fonts_);
    for (std::thread& t : running) t.join();
  }
  // All threads are joined by now, so nothing writes to the flash while it is put back.
  if (failure) {
    restore();
    std::rethrow_exception(failure);
  }
}

// The job holds a reference to this build, which must outlive it.
std::unique_ptr<ImageBuildJob> ImageBuild::job(RegionReport report) {
  return std::make_unique<ImageBuildJob>(*this, std::move(report));
}

ImageBuildJob::ImageBuildJob(ImageBuild& build, RegionReport report)
    : build_(build), report_(std::move(report)), tools_(new ImageBuild::Tools{build.fonts_, {}, {}, {}}) {}

ImageBuildJob::~ImageBuildJob() {
  // Dropped before its end (the window is going): the image as it was.
  if (!ended_ && (work_ || next_ > 0)) build_.restore();
}

int ImageBuildJob::total() const { return build_.regionCount(); }

bool ImageBuildJob::step(std::chrono::nanoseconds budget) {
  if (ended_) return false;
  const auto until = Clock::now() + budget;
  try {
    while (next_ < total()) {
      ImageBuild::Planned& region = build_.regions_[size_t(next_)];
      if (!region.make) {
        ++next_;
        if (report_ && !region.passed) report_({region.name, false, "unchanged", {}});
        continue;
      }
      // work_ survives between calls, so a region is erased and started once however many slices
      // it takes.
      if (!work_) {
        build_.keepImage();
        work_ = std::make_unique<ImageBuild::Work>(build_.begin(region, *tools_));
      }
      const auto left = until - Clock::now();
      // begin() may have used up the budget; the job still gets a positive slice.
      work_->job->step(std::max<std::chrono::nanoseconds>(left, std::chrono::nanoseconds(1)));
      if (!work_->job->ended()) return true;
      const BuiltRegion made = build_.finish(region, *work_);
      work_.reset();
      ++next_;
      if (report_) report_(made);
      // Leaves the loop rather than returning, so that finishing the last region just as time runs
      // out still ends the job.
      if (Clock::now() >= until) break;
    }
  } catch (...) {
    // Set first, so that the destructor does not restore a second time and a later step() returns
    // false.
    ended_ = true;
    work_.reset();
    build_.restore();
    throw;
  }
  ended_ = next_ >= total();
  return !ended_;
}

// While work_ is set, next_ is the index of the region being made.
std::string ImageBuildJob::current() const { return work_ ? build_.regions_[size_t(next_)].name : std::string(); }

int ImageBuildJob::currentDone() const { return work_ ? work_->job->done() : 0; }

int ImageBuildJob::currentTotal() const { return work_ ? work_->job->total() : 0; }

void ImageBuild::restore() {
  // An empty copy means that no region was begun, so there is nothing to put back.
  if (!before_.empty()) std::copy(before_.begin(), before_.end(), w_.flash().all().begin());
}

BuildManifest ImageBuild::manifest() const {
  BuildManifest manifest;
  for (const Planned& p : regions_) {
    if (!p.recorded) continue;
    if (!p.passed) {
      // For an unchanged region these are the digests taken while planning, equal to the last
      // manifest's.
      manifest.put({p.name, p.ranges, p.bytes, p.inputsHash, p.inputs});
    } else if (p.kept) {
      // A left-out region without an earlier entry gets none, so the next build that considers it
      // makes it.
      manifest.put(*p.kept);
    }
  }
  return manifest;
}

}  // namespace tarnic
