/*
 * Turns the workspace's sources into an ordered list of planned regions, each with its flash
 * ranges, digested inputs and a function that starts the work later. Planning shares one cache of
 * file digests and one font library, while the work uses the tools handed to the start function.
 * Starting yields a job paired with a function that words the result by reading that job, so the
 * job must still exist when the wording is asked for. The start functions hold the workspace by
 * reference: it must outlive the plan, and stay unchanged until the work is done if the recorded
 * inputs are to describe what was made.
 */
#include "production/region_plans.h"

#include <algorithm>
#include <map>

#include "flash/config_record.h"
#include "flash/memory_allocation.h"
#include "fonts/ascii_font.h"
#include "fonts/extracted_font_job.h"
#include "fonts/full_font_job.h"
#include "link/upload_commands.h"
#include "pictures/picture_source.h"
#include "pictures/picture_walk.h"
#include "production/sha256.h"
#include "text/bytes.h"
#include "text/cp936.h"
#include "text/numbers.h"
#include "text/translation.h"

namespace tarnic {
namespace {

// A region made in one call.
class OneStep : public StepwiseJob {
 public:
  explicit OneStep(std::function<std::string()> work) : work_(std::move(work)) {}
  // Ignores the time allowance, as the work is a single call. The flag is set before the work
  // runs, so a throw still leaves the job ended, with an empty summary, and a further call does
  // not repeat the work.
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

// The pointer is taken before the job moves into its member. Moving a unique_ptr leaves the object
// where it is, so the pointer holds for as long as the job lives, even when this RegionWork is
// moved.
RegionWork::RegionWork(std::function<std::string()> once) {
  auto step = std::make_unique<OneStep>(std::move(once));
  summary = [made = step.get()] { return made->summary(); };
  job = std::move(step);
}

namespace {

std::string joined(const std::vector<std::string>& lines, std::string_view between = "\n") {
  std::string text;
  // The separator goes in only once there is text, so {"", "a"} gives "a", while {"a", "", "b"}
  // keeps both separators.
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
    // An absent file is an input too, not an error: its label changes from "missing" to "file"
    // when it appears, which alters the region's inputs. A failed existence check also counts as
    // missing.
    if (!std::filesystem::exists(root_ / relative, ec)) return {sha256(""), "missing " + relative};
    return {digestOf(root_ / relative), "file " + relative};
  }

  // The font files that draw `characters` in a face of the recipe: the file it names, as it
  // names it, else the installed file the family resolves to; with either, the files of the
  // faces that stand in for characters it lacks, so that an updated font package is a change
  // whichever face it updates.
  std::vector<ManifestInput> recipeFace(const std::string& face, std::u32string_view characters) {
    if (!FullFontLooks::namesFile(face)) return family(face, characters);
    // An absolute path in the recipe replaces the root here, by the rules of path joining; a
    // relative one is taken from the workspace's folder.
    const std::string named = (root_ / face).string();
    std::vector<ManifestInput> inputs{{digestOf(named), "font " + face}};
    fonts_.useFile(face, named);  // as the region's job draws it
    for (const std::string& file : fonts_.filesOf(face, characters)) {
      // The named file is already listed under the recipe's own spelling; without this test it
      // would be listed again under its full path.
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
    // The key is the path as spelled, so two spellings of one file are digested separately.
    // References into a std::map survive later insertions, which lets the digest be returned by
    // reference. A file that cannot be read throws and leaves no entry.
    auto it = digests_.find(file.string());
    if (it == digests_.end()) it = digests_.emplace(file.string(), sha256OfFile(file)).first;
    return it->second;
  }

  std::filesystem::path root_;
  FontLibrary& fonts_;
  std::map<std::string, std::string> digests_;
};

// The full fonts the allocation holds, each of which the recipe must say how to draw.
std::vector<const FullFontSet*> fullFontsHeld(const Workspace& w, const FullFontRecipe& recipe,
                                              const std::vector<std::string>& only) {
  const AllocationChoice held = w.shownAllocation();
  std::vector<const FullFontSet*> fullFonts;
  for (size_t i = 0; i < kFullFonts; ++i) {
    if (!held.fonts[i]) continue;
    // The allocation's flags start at the third set: flag 0 stands for kFullFontSets[2]. The first
    // two sets are planned by planRegions whether or not the allocation says anything of them.
    const FullFontSet& set = kFullFontSets[2 + i];
    if (!recipe.looks(set)) {
      // An empty `only` means no restriction, so a set without a recipe section is then an error.
      // Otherwise it is an error only if `only` names it. Sets that have a section are kept even
      // when `only` leaves them out.
      if (!only.empty() && std::find(only.begin(), only.end(), set.name) == only.end()) continue;
      throw InputError(
          withArgs(translate("build",
                             "内存分配包含%1，但%2里没有[%1]段：请先生产一次这个字库（“字体点阵”上它的按钮，"
                             "或 tarnic-cli fonts full %1），它会记下画法；或者自己添加这一段"),
                   {set.name, kRecipePath}));
    }
    fullFonts.push_back(&set);
  }
  return fullFonts;
}

// The stored memory allocation, written into the configuration record.
PlannedRegion configRegion(Workspace& w) {
  const ConfigReading record = readConfigRecord(w.flash());
  // A record that does not read still gets an input, so that gaining or losing a valid allocation
  // changes the digest. A valid one becomes one name=value line for each boundary, in a fixed
  // order.
  std::string allocation = "none";
  if (record.valid) {
    allocation.clear();
    for (size_t i = 0; i < kLayoutValues; ++i) {
      allocation += std::string(kBoundaryNames[i]) + "=" + std::to_string(record.layout.ends[i].value) + "\n";
    }
  }
  return {.name = "config",
          .ranges = {w.memoryMap().region(Region::ConfigArea)},
          .inputs = {{sha256(allocation), "allocation"}},
          .erase = false,
          .start = [&w, record](RegionTools&) {
            // The record is captured by value, so the layout written is the one that was digested.
            // With no valid record nothing is written, and as the region is not erased either, its
            // bytes stay as they are.
            return RegionWork(std::function<std::string()>([&w, record] {
              if (!record.valid) return translate("build", "没有存储内存分配");
              writeConfigRecord(w.flash(), record.layout);
              return translate("build", "存储的内存分配");
            }));
          }};
}

PlannedRegion fullFontRegion(Workspace& w, const FullFontSet& set, const FullFontLooks& looks, Sources& sources) {
  // The range is settled here, from the memory map and flash as they stand at planning, and the
  // job later draws into this same range.
  const PageRange range = fullFontRegion(set, w.memoryMap(), w.flash());
  // The weight is the number of dots to draw: 1000 glyphs of 16 dots weigh 1000 * 16 * 16 =
  // 256000.
  PlannedRegion p{
      .name = std::string(set.name),
      .ranges = {range},
      .inputs = {{Sha256().add(joined(looks.settingLines())).hex(), "recipe [" + std::string(set.name) + "]"}},
      .weight = double(set.glyphs()) * set.dotSize * set.dotSize};
  const std::vector<ManifestInput> files = sources.recipeFace(looks.face, fullFontCharacters(set));
  p.inputs.insert(p.inputs.end(), files.begin(), files.end());
  // The looks are copied because the recipe may be gone by the time the work starts. The set is
  // held by reference, so callers must pass one that lasts, as the entries of kFullFontSets do.
  p.start = [&w, &set, looks, range](RegionTools& t) {
    // Planning registered the file with its own font library; the tools of this thread may carry
    // another, which must learn of the file before the job draws from it.
    if (FullFontLooks::namesFile(looks.face)) t.fonts.useFile(looks.face, looks.fontFile(w.root()));
    auto job = std::make_unique<FullFontJob>(FontJobContext{t.fonts, t.bitmap, t.production, w.flash(), t.state}, set,
                                             range, looks.request());
    const FullFontJob* made = job.get();
    return RegionWork{std::move(job), [made] { return reportOf(*made); }};
  };
  return p;
}

PlannedRegion asciiRegion(Workspace& w, Sources& sources) {
  return {.name = "ascii",
          .ranges = {w.memoryMap().region(Region::Ascii16Area)},
          .inputs = {sources.file(kAsciiFontPath)},
          .start = [&w](RegionTools& t) {
            // The inner function runs when the job is stepped, after this one has returned, and
            // still refers to the tools, so they must last until the job has ended.
            return RegionWork(std::function<std::string()>([&w, &t] {
              const size_t read = produceAscii16(w.root() / kAsciiFontPath, t.state.asciiBuffer, w.flash());
              return withArgs(translate("build", "%1的%2字节"), {kAsciiFontPath, std::to_string(read)});
            }));
          }};
}

// The eight slots, each with the font files that draw its characters.
PlannedRegion extractedFontsRegion(Workspace& w, Sources& sources) {
  // One job fills both the index and the glyph data, so they form a single region and are made
  // again together.
  PlannedRegion p{.name = "extracted fonts",
                  .ranges = {w.memoryMap().region(Region::FontIndexArea), w.memoryMap().region(Region::GlyphDataArea)}};
  for (int n = 1; n <= kSlotCount; ++n) {
    const SlotRow& row = w.fontSlots().row(n);
    std::string cells;
    for (size_t c = 0; c < kSlotColumns; ++c) {
      // The state cell is left out, so a change in it alone does not cause a rebuild. The
      // separator after each cell keeps "ab", "c" distinct from "a", "bc".
      if (c != kState) cells += row[c] + '\x1f';
    }
    p.inputs.push_back({sha256(cells), "slot " + std::to_string(n)});
    if (!row[kCharacters].empty()) {
      // The slot's characters and the space the extraction adds to each slot.
      const std::u32string drawn = utf8ToCodePoints(cp936ToUtf8(row[kCharacters] + " "));
      for (ManifestInput& file : sources.family(cp936ToUtf8(row[kFace]), drawn)) p.inputs.push_back(std::move(file));
      // This counts bytes, not characters: ten double-byte characters are 20 bytes and weigh 20 *
      // 48 * 48 = 46080.
      p.weight += double(row[kCharacters].size()) * 48 * 48;
    }
  }
  // Slots of one face name the same font file.
  std::sort(p.inputs.begin(), p.inputs.end(), [](auto& a, auto& b) { return a.what < b.what; });
  // Only neighbouring duplicates are dropped, so the sort by label must come first.
  p.inputs.erase(std::unique(p.inputs.begin(), p.inputs.end()), p.inputs.end());
  p.start = [&w](RegionTools& t) {
    auto job = std::make_unique<ExtractedFontJob>(FontJobContext{t.fonts, t.bitmap, t.production, w.flash(), t.state},
                                                  w.fontSlots());
    const ExtractedFontJob* made = job.get();
    return RegionWork{std::move(job), [made] { return reportOf(*made); }};
  };
  return p;
}

// The picture a manifest input is of ("file pic/4.png", "recipe [pictures] 4 …",
// "files pic/4.*"), or 0.
int pictureOfInput(std::string_view what) {
  for (std::string_view prefix : {"file pic/", "files pic/", "recipe [pictures] "}) {
    if (!what.starts_with(prefix)) continue;
    const std::string_view rest = what.substr(prefix.size());
    // The number ends at the first dot or space: "file pic/12.png" leaves "12.png" and gives 12.
    // Text that does not parse within the limit gives 0, which is free to mean "none" as pictures
    // count from 1.
    const std::optional<uint64_t> n = parseDecimal(rest.substr(0, rest.find_first_of(". ")), kLastPictureNumber);
    return n ? int(*n) : 0;
  }
  return 0;
}

// The pictures the last build stored whole, each with the same inputs now as then, as the
// image held them before this build: a walk takes them over rather than decoding them again.
std::map<int, PictureWalk::Kept> keptPictures(const std::vector<ManifestInput>& now,
                                              const std::vector<ManifestInput>& last, std::span<const uint8_t> before,
                                              uint64_t pictureEnd) {
  auto byPicture = [](const std::vector<ManifestInput>& inputs) {
    std::map<int, std::vector<ManifestInput>> of;
    for (const ManifestInput& i : inputs) {
      if (const int n = pictureOfInput(i.what)) of[n].push_back(i);
    }
    // Each picture's inputs are put in label order, so that a mere difference in listing order
    // does not count as a change.
    for (auto& [n, listed] : of)
      std::sort(listed.begin(), listed.end(), [](auto& a, auto& b) { return a.what < b.what; });
    return of;
  };
  std::map<int, PictureWalk::Kept> kept;
  // Anything but a full flash image, such as the empty default, offers nothing to take over, and
  // the index reads below rely on the full size.
  if (before.size() != kFlashBytes) return kept;
  const auto then = byPicture(last);
  const uint64_t end = std::min<uint64_t>(pictureEnd, kFlashBytes);
  for (const auto& [n, inputs] : byPicture(now)) {
    const auto was = then.find(n);
    // The number of inputs counts as well as their digests: a recipe entry gained or lost makes
    // the lists differ. A picture numbered beyond the index has no entry to read, so it is passed
    // over before the read.
    if (was == then.end() || was->second != inputs || n > kLastIndexedPicture) continue;
    const PictureEntry e = PictureEntry::read(before, n);
    // Two bytes a pixel, worked out in 64 bits: 100 by 50 takes 2 * 100 * 50 = 10000 bytes.
    const uint64_t bytes = 2 * uint64_t(e.width) * uint64_t(e.height);
    // The old entry counts only if its sides are in range and its pixels lie wholly inside the
    // picture area. The end comes from the present memory map, so a picture stored beyond a
    // lowered end is decoded anew.
    const bool whole = e.width > 0 && e.height > 0 && e.width < kRefusedPictureSide && e.height < kRefusedPictureSide &&
                       uint64_t(e.address) >= kPictureAreaStart.value && uint64_t(e.address) + bytes <= end;
    if (whole) kept[n] = {int(e.width), int(e.height), before.subspan(size_t(e.address), bytes)};
  }
  return kept;
}

PlannedRegion picturesRegion(Workspace& w, Sources& sources) {
  const MemoryMap& map = w.memoryMap();
  PageRange area = map.region(Region::PictureArea);
  // Clipping to the end of the flash can leave the area empty; the region then covers the index
  // alone.
  area.end = std::min(area.end, fixed::kFlashEnd);
  PlannedRegion p{.name = "pictures", .ranges = {map.region(Region::PictureIndexArea)}};
  if (!area.empty()) p.ranges.push_back(area);
  // A recipe whose pictures' section does not read costs the pictures alone: they are made
  // once it reads.
  PictureRecipe recipe;
  std::string recipeFault;
  try {
    recipe = PictureRecipe::load(w.root());
  } catch (const Error& e) {
    recipeFault = e.what();
    // The message is digested as an input, so a repaired or differently broken section changes the
    // region's inputs.
    p.inputs.push_back({sha256(recipeFault), "recipe [pictures]"});
  }
  for (int n = 1; n <= kLastPictureNumber; ++n) {
    std::optional<std::string> file;
    try {
      file = pictureFileName(w.root() / "pic", std::to_string(n));
    } catch (const Error& twoFiles) {
      // Refused when the walk comes to it; until then the names are what changes.
      p.inputs.push_back({sha256(twoFiles.what()), "files pic/" + std::to_string(n) + ".*"});
      continue;
    }
    // A number without a picture lists nothing, so adding or deleting a file shows as a longer or
    // shorter input list.
    if (!file) continue;
    const std::string name = "pic/" + *file;
    p.inputs.push_back(sources.file(name));
    std::error_code ec;
    p.weight += double(std::filesystem::file_size(w.root() / name, ec)) * 40;
    // How the picture is made, when the recipe says more than the rule of old: only then,
    // so that a workspace without a [pictures] section keeps the manifest it had.
    const PictureLooks looks = recipe.looks(n);
    const bool png = name.ends_with(".png");
    // The background matters for PNG files alone; for other formats a changed background neither
    // adds an entry nor appears in one.
    if (looks.reduction != ColourReduction::Truncate || (png && looks.background != PictureLooks{}.background)) {
      std::string how(reductionName(looks.reduction));
      if (png) how += " background " + hexDigits(looks.background, 6);
      p.inputs.push_back({sha256(how), "recipe [pictures] " + std::to_string(n) + " " + how});
    }
  }
  // The inputs are copied into the function here, so this must follow the loop that fills them;
  // keptPictures later compares this copy with the last build's list.
  p.start = [&w, recipe, recipeFault, inputs = p.inputs](RegionTools& t) {
    // The fault held back during planning surfaces now, when this region is started, so the other
    // regions could still be planned.
    if (!recipeFault.empty()) throw PictureRecipeError(recipeFault);
    auto walk = std::make_unique<PictureWalk>(w.root() / "pic", t.production, w.flash(), w.memoryMap(), recipe);
    // Without the last build's inputs there is nothing to compare with, and no picture is offered
    // to the walk for reuse.
    if (t.lastInputs) walk->takeOver(keptPictures(inputs, *t.lastInputs, t.before, pictureEndOf(w.memoryMap())));
    const PictureWalk* made = walk.get();
    return RegionWork{std::move(walk), [made] {
                        const int converted = made->converted();
                        std::string summary = withArgs(translate("build", "%1张图片"), {std::to_string(converted)});
                        if (made->takenOver() > 0) {
                          summary +=
                              withArgs(translate("build", "（%1张未变，照旧）"), {std::to_string(made->takenOver())});
                        }
                        for (const std::string& warning : made->warnings())
                          summary += translate("build", "；") + warning;
                        return summary;
                      }};
  };
  return p;
}

PlannedRegion pagesRegion(Workspace& w) {
  PlannedRegion p{.name = "pages", .ranges = {w.memoryMap().region(Region::PageScriptArea)}};
  for (int n = 1; n <= kPageCount; ++n) {
    const std::string script = pageRecordScript(w.pages().row(n));
    // A page without commands lists no input, so emptying a page shortens the list and thereby
    // counts as a change.
    if (!script.empty()) p.inputs.push_back({sha256(script), "page " + std::to_string(n)});
  }
  p.start = [&w](RegionTools&) {
    return RegionWork(std::function<std::string()>([&w] {
      // The pages are read again here, not captured at planning, so an edit in between would be
      // written without being in the digests.
      writePageScriptArea(w.flash(), w.pages());
      int used = 0;
      for (int n = 1; n <= kPageCount; ++n) used += !pageRecordScript(w.pages().row(n)).empty();
      return withArgs(translate("build", "%1页有命令（共%2页）"), {std::to_string(used), std::to_string(kPageCount)});
    }));
  };
  return p;
}

}  // namespace

std::vector<PlannedRegion> planRegions(Workspace& w, FontLibrary& fonts, const FullFontRecipe& recipe,
                                       const std::vector<std::string>& only) {
  Sources sources(w.root(), fonts);
  // Done before any source is digested, so a missing recipe section is reported without first
  // reading the fonts and pictures.
  const std::vector<const FullFontSet*> fullFonts = fullFontsHeld(w, recipe, only);
  std::vector<PlannedRegion> regions;
  regions.push_back(configRegion(w));
  for (const FullFontSet* set : {&kFullFontSets[0], &kFullFontSets[1]}) {
    // For these two sets a missing recipe section is no error: they are simply not planned.
    if (const auto& looks = recipe.looks(*set)) regions.push_back(fullFontRegion(w, *set, *looks, sources));
  }
  regions.push_back(asciiRegion(w, sources));
  // The looks can be dereferenced unchecked because fullFontsHeld returns only sets that the
  // recipe describes.
  for (const FullFontSet* set : fullFonts) regions.push_back(fullFontRegion(w, *set, *recipe.looks(*set), sources));
  regions.push_back(extractedFontsRegion(w, sources));
  regions.push_back(picturesRegion(w, sources));
  regions.push_back(pagesRegion(w));
  return regions;
}

}  // namespace tarnic
