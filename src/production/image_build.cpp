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
#include "production/sha256.h"
#include "text/cp936.h"
#include "text/translation.h"

namespace tarnic {

using Clock = std::chrono::steady_clock;

namespace {

// A region made in one call.
class OneStep : public StepwiseJob {
 public:
  explicit OneStep(std::function<std::string()> work) : work_(std::move(work)) {}
  bool step(std::chrono::nanoseconds) override {
    if (!ended_) {
      ended_ = true;
      summary_ = work_();
    }
    return false;
  }
  bool ended() const override { return ended_; }
  int done() const override { return ended_ ? 1 : 0; }
  int total() const override { return 1; }
  const std::string& summary() const { return summary_; }

 private:
  std::function<std::string()> work_;
  std::string summary_;
  bool ended_ = false;
};

}  // namespace

// Everything a region is drawn with, one set to a thread.
struct ImageBuild::Tools {
  FontLibrary& fonts;
  WorkBitmap bitmap;
  ProductionState production;
  FontJobState state;
};

// A region being made: its job, and what to say of it once the job has ended.
struct ImageBuild::Work {
  Work(std::unique_ptr<StepwiseJob> j, std::function<std::string()> s) : job(std::move(j)), summary(std::move(s)) {}
  // A region made in one call, which returns what to say of it.
  explicit Work(std::function<std::string()> once) {
    auto step = std::make_unique<OneStep>(std::move(once));
    summary = [made = step.get()] { return made->summary(); };
    job = std::move(step);
  }

  std::unique_ptr<StepwiseJob> job;
  std::function<std::string()> summary;
  Clock::time_point started = Clock::now();
};

struct ImageBuild::Planned {
  std::string name;
  std::vector<PageRange> ranges;
  std::vector<ManifestInput> inputs;
  std::string inputsHash;
  std::string bytes;  // SHA-256 of the ranges' bytes: as found, then as made
  bool make = true;
  bool erase = true;  // erased before it is made, so that nothing of an earlier run stays
  double weight = 0;  // a rough cost, so that the threads start on the longest regions
  std::function<Work(Tools&)> start;
  // Left out of this build: the manifest keeps what the last one said of it, if anything.
  bool passed = false;
  std::optional<ManifestRegion> kept{};
  bool recorded = true;  // in the manifest
};

namespace {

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
    const bool isHeld = std::any_of(held.begin(), held.end(), [&piece](const PageRange& r) {
      return !r.empty() && r.start <= piece.start && piece.end <= r.end;
    });
    if (isHeld || flash.isBlank(piece)) continue;
    if (!unused.empty() && unused.back().end == piece.start) {
      unused.back().end = piece.end;
    } else {
      unused.push_back(piece);
    }
  }
  return unused;
}

std::string joined(const std::vector<std::string>& lines, std::string_view between = "\n") {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : std::string(between)) + line;
  return text;
}

std::string reportOf(const FontJob& job) { return joined(job.report(), translate("build", "；")); }

// The sources a build reads, each digested once.
class Sources {
 public:
  Sources(const std::filesystem::path& root, FontLibrary& fonts) : root_(root), fonts_(fonts) {}

  // A file of the workspace, named by its path from the workspace's folder.
  ManifestInput file(const std::string& relative) {
    std::error_code ec;
    if (!std::filesystem::exists(root_ / relative, ec)) return {sha256(""), "missing " + relative};
    return {digestOf(root_ / relative), "file " + relative};
  }

  // The font files that draw `characters` in a face of the recipe: the file it names, as it
  // names it, else the installed file the family resolves to; with either, the files of the
  // faces that stand in for characters it lacks, so that an updated font package is a change
  // whichever face it updates.
  std::vector<ManifestInput> recipeFace(const std::string& face, std::u32string_view characters) {
    if (!FullFontLooks::namesFile(face)) return family(face, characters);
    const std::string named = (root_ / face).string();
    std::vector<ManifestInput> inputs{{digestOf(named), "font " + face}};
    fonts_.useFile(face, named);  // as the region's job draws it
    for (const std::string& file : fonts_.filesOf(face, characters)) {
      if (file != named) inputs.push_back({digestOf(file), "font " + file});
    }
    return inputs;
  }

  // The same for a family name (a slot's face, which is never a file).
  std::vector<ManifestInput> family(const std::string& name, std::u32string_view characters) {
    std::vector<ManifestInput> inputs;
    for (const std::string& file : fonts_.filesOf(name, characters)) inputs.push_back({digestOf(file), "font " + file});
    return inputs;
  }

 private:
  const std::string& digestOf(const std::filesystem::path& file) {
    auto it = digests_.find(file.string());
    if (it == digests_.end()) it = digests_.emplace(file.string(), sha256OfFile(file)).first;
    return it->second;
  }

  std::filesystem::path root_;
  FontLibrary& fonts_;
  std::map<std::string, std::string> digests_;
};

}  // namespace

ImageBuild::ImageBuild(Workspace& w, FontLibrary& fonts, bool force, std::vector<std::string> only)
    : w_(w), fonts_(fonts) {
  const FullFontRecipe recipe = FullFontRecipe::load(w.root());
  const BuildManifest last = force ? BuildManifest{} : BuildManifest::load(w.root());
  const ConfigReading record = readConfigRecord(w.flash());
  const MemoryMap& map = w.memoryMap();
  Sources sources(w.root(), fonts);

  // Every full font the allocation holds is named in the recipe, before anything is made.
  const AllocationChoice held = w.shownAllocation();
  std::vector<const FullFontSet*> fullFonts;
  for (size_t i = 0; i < kFullFonts; ++i) {
    if (!held.fonts[i]) continue;
    const FullFontSet& set = kFullFontSets[2 + i];
    if (!recipe.looks(set)) {
      if (!only.empty() && std::find(only.begin(), only.end(), set.name) == only.end()) continue;
      throw InputError(
          withArgs(translate("build",
                             "内存分配包含%1，但%2里没有[%1]段：请先生产一次这个字库（“字体点阵”上它的按钮，"
                             "或 tarnic-cli fonts full %1），它会记下画法；或者自己添加这一段"),
                   {set.name, kRecipePath}));
    }
    fullFonts.push_back(&set);
  }

  std::string allocation = "none";
  if (record.valid) {
    allocation.clear();
    for (size_t i = 0; i < kLayoutValues; ++i) {
      allocation += std::string(kBoundaryNames[i]) + "=" + std::to_string(record.layout.ends[i].value) + "\n";
    }
  }
  regions_.push_back({"config",
                      {map.region(Region::ConfigArea)},
                      {{sha256(allocation), "allocation"}},
                      {},
                      {},
                      true,
                      false,
                      0,
                      [this, record](Tools&) {
                        return Work(std::function<std::string()>([this, record] {
                          if (!record.valid) return translate("build", "没有存储内存分配");
                          writeConfigRecord(w_.flash(), record.layout);
                          return translate("build", "存储的内存分配");
                        }));
                      }});

  auto fullFont = [&](const FullFontSet& set) {
    const FullFontLooks looks = *recipe.looks(set);
    const PageRange range = fullFontRegion(set, map, w.flash());
    Planned p{std::string(set.name),
              {range},
              {{Sha256().add(joined(looks.settingLines())).hex(), "recipe [" + std::string(set.name) + "]"}},
              {},
              {},
              true,
              true,
              double(set.glyphs()) * set.dotSize * set.dotSize,
              {}};
    const std::vector<ManifestInput> files = sources.recipeFace(looks.face, fullFontCharacters(set));
    p.inputs.insert(p.inputs.end(), files.begin(), files.end());
    p.start = [this, &set, looks, range](Tools& t) {
      if (FullFontLooks::namesFile(looks.face)) t.fonts.useFile(looks.face, looks.fontFile(w_.root()));
      auto job = std::make_unique<FullFontJob>(FontJobContext{t.fonts, t.bitmap, t.production, w_.flash(), t.state},
                                               set, range, looks.request());
      const FullFontJob* made = job.get();
      return Work{std::move(job), [made] { return reportOf(*made); }};
    };
    regions_.push_back(std::move(p));
  };
  for (const FullFontSet* set : {&kFullFontSets[0], &kFullFontSets[1]}) {
    if (recipe.looks(*set)) fullFont(*set);
  }

  regions_.push_back({"ascii",
                      {map.region(Region::Ascii16Area)},
                      {sources.file(kAsciiFontPath)},
                      {},
                      {},
                      true,
                      true,
                      0,
                      [this](Tools& t) {
                        return Work(std::function<std::string()>([this, &t] {
                          const size_t read =
                              produceAscii16(w_.root() / kAsciiFontPath, t.state.asciiBuffer, w_.flash());
                          return withArgs(translate("build", "%1的%2字节"), {kAsciiFontPath, std::to_string(read)});
                        }));
                      }});

  for (const FullFontSet* set : fullFonts) fullFont(*set);

  {
    Planned p;
    p.name = "extracted fonts";
    p.ranges = {map.region(Region::FontIndexArea), map.region(Region::GlyphDataArea)};
    for (int n = 1; n <= kSlotCount; ++n) {
      const SlotRow& row = w.fontSlots().row(n);
      std::string cells;
      for (size_t c = 0; c < kSlotColumns; ++c) {
        if (c != kState) cells += row[c] + '\x1f';
      }
      p.inputs.push_back({sha256(cells), "slot " + std::to_string(n)});
      if (!row[kCharacters].empty()) {
        // The slot's characters and the space the extraction adds to each slot.
        const std::u32string drawn = utf8ToCodePoints(cp936ToUtf8(row[kCharacters] + " "));
        for (ManifestInput& file : sources.family(cp936ToUtf8(row[kFace]), drawn)) p.inputs.push_back(std::move(file));
        p.weight += double(row[kCharacters].size()) * 48 * 48;
      }
    }
    // Slots of one face name the same font file.
    std::sort(p.inputs.begin(), p.inputs.end(), [](auto& a, auto& b) { return a.what < b.what; });
    p.inputs.erase(std::unique(p.inputs.begin(), p.inputs.end()), p.inputs.end());
    p.start = [this](Tools& t) {
      auto job = std::make_unique<ExtractedFontJob>(
          FontJobContext{t.fonts, t.bitmap, t.production, w_.flash(), t.state}, w_.fontSlots());
      const ExtractedFontJob* made = job.get();
      return Work{std::move(job), [made] { return reportOf(*made); }};
    };
    regions_.push_back(std::move(p));
  }

  {
    PageRange area = map.region(Region::PictureArea);
    area.end = std::min(area.end, fixed::kFlashEnd);
    Planned p;
    p.name = "pictures";
    p.ranges = {map.region(Region::PictureIndexArea)};
    if (!area.empty()) p.ranges.push_back(area);
    for (int n = 1; n <= kLastPictureNumber; ++n) {
      const std::string name = "pic/" + std::to_string(n) + ".jpg";
      std::error_code ec;
      if (!std::filesystem::exists(w.root() / name, ec)) continue;
      p.inputs.push_back(sources.file(name));
      p.weight += double(std::filesystem::file_size(w.root() / name, ec)) * 40;
    }
    p.start = [this](Tools& t) {
      auto walk = std::make_unique<PictureWalk>(w_.root() / "pic", t.production, w_.flash(), w_.memoryMap());
      const PictureWalk* made = walk.get();
      return Work{std::move(walk), [made] {
                    const int converted = made->converted();
                    std::string summary = withArgs(translate("build", "%1张图片"), {std::to_string(converted)});
                    for (const std::string& warning : made->warnings()) summary += translate("build", "；") + warning;
                    return summary;
                  }};
    };
    regions_.push_back(std::move(p));
  }

  {
    Planned p;
    p.name = "pages";
    p.ranges = {map.region(Region::PageScriptArea)};
    for (int n = 1; n <= kPageCount; ++n) {
      const std::string script = pageRecordScript(w.pages().row(n));
      if (!script.empty()) p.inputs.push_back({sha256(script), "page " + std::to_string(n)});
    }
    p.start = [this](Tools&) {
      return Work(std::function<std::string()>([this] {
        writePageScriptArea(w_.flash(), w_.pages());
        int used = 0;
        for (int n = 1; n <= kPageCount; ++n) used += !pageRecordScript(w_.pages().row(n)).empty();
        return withArgs(translate("build", "%1页有命令（共%2页）"), {std::to_string(used), std::to_string(kPageCount)});
      }));
    };
    regions_.push_back(std::move(p));
  }

  for (Planned& p : regions_) {
    const ManifestRegion* was = last.find(p.name);
    if (!only.empty() && std::find(only.begin(), only.end(), p.name) == only.end()) {
      p.passed = true;
      p.make = false;
      if (was) p.kept = *was;
      continue;
    }
    p.inputsHash = inputsDigest(p.inputs);
    p.bytes = bytesDigest(w.flash(), p.ranges);
    p.make = force || !was || was->ranges != p.ranges || was->inputs != p.inputsHash || was->bytes != p.bytes;
  }

  // What no region makes any more (a full font the allocation gave up, the 12- or 16-dot
  // font of a section taken out of the recipe) is erased, as a fresh workspace has it: the
  // image then follows from the sources alone, whatever earlier builds left there. (A build
  // of some regions only leaves the rest of the image to the whole build.)
  if (only.empty()) {
    std::vector<PageRange> planned;
    for (const Planned& p : regions_) planned.insert(planned.end(), p.ranges.begin(), p.ranges.end());
    Planned p;
    p.name = "unused";
    p.ranges = unusedPagesWithData(w.flash(), map, planned);
    p.recorded = false;
    if (!p.ranges.empty()) {
      std::string pages;
      for (const PageRange& r : p.ranges) {
        pages += (pages.empty() ? "" : ", ") + std::to_string(r.start.value) + "-" + std::to_string(r.end.value);
      }
      const std::string summary = withArgs(translate("build", "擦除了没有区域占用的页%1"), {pages});
      p.start = [summary](Tools&) { return Work(std::function<std::string()>([summary] { return summary; })); };
      regions_.push_back(std::move(p));
    }
  }
}

ImageBuild::~ImageBuild() = default;

std::string regionLine(const BuiltRegion& r) {
  if (!r.made) return withArgs(translate("build", "%1：未变"), {r.name});
  char took[32];
  std::snprintf(took, sizeof took, "%.2f", double(r.took.count()) / 1000);
  return withArgs(translate("build", "%1：已生成，用时%2秒：%3"), {r.name, took, r.summary});
}

int ImageBuild::regionCount() const { return int(regions_.size()); }

void ImageBuild::keepImage() {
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
      const size_t i = next++;
      if (i >= queue.size()) return;
      try {
        const BuiltRegion made = make(*queue[i], tools);
        const std::lock_guard lock(reporting);
        if (report) report(made);
      } catch (...) {
        const std::lock_guard lock(reporting);
        if (!failure) failure = std::current_exception();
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
    for (int i = 1; i < threads; ++i) libraries.push_back(std::make_unique<FontLibrary>());
    std::vector<std::thread> running;
    for (auto& library : libraries) running.emplace_back(work, std::ref(*library));
    work(fonts_);
    for (std::thread& t : running) t.join();
  }
  if (failure) {
    restore();
    std::rethrow_exception(failure);
  }
}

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
      if (!work_) {
        build_.keepImage();
        work_ = std::make_unique<ImageBuild::Work>(build_.begin(region, *tools_));
      }
      const auto left = until - Clock::now();
      work_->job->step(std::max<std::chrono::nanoseconds>(left, std::chrono::nanoseconds(1)));
      if (!work_->job->ended()) return true;
      const BuiltRegion made = build_.finish(region, *work_);
      work_.reset();
      ++next_;
      if (report_) report_(made);
      if (Clock::now() >= until) break;
    }
  } catch (...) {
    ended_ = true;
    work_.reset();
    build_.restore();
    throw;
  }
  ended_ = next_ >= total();
  return !ended_;
}

std::string ImageBuildJob::current() const { return work_ ? build_.regions_[size_t(next_)].name : std::string(); }

int ImageBuildJob::currentDone() const { return work_ ? work_->job->done() : 0; }

int ImageBuildJob::currentTotal() const { return work_ ? work_->job->total() : 0; }

void ImageBuild::restore() {
  if (!before_.empty()) std::copy(before_.begin(), before_.end(), w_.flash().all().begin());
}

BuildManifest ImageBuild::manifest() const {
  BuildManifest manifest;
  for (const Planned& p : regions_) {
    if (!p.recorded) continue;
    if (!p.passed) {
      manifest.put({p.name, p.ranges, p.bytes, p.inputsHash, p.inputs});
    } else if (p.kept) {
      manifest.put(*p.kept);
    }
  }
  return manifest;
}

}  // namespace tarnic
