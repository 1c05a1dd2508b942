/*
 * Fills the workspace's flash image region by region in a fixed order and returns a timed summary
 * of each. Builder::run first reads the recipe and the stored configuration record and refuses a
 * missing full font before it changes anything. Each stage is then a function passed to region(),
 * which runs it, measures it, reports it and keeps the result. The font jobs share one bitmap and
 * the workspace's production buffers, so the stages run one after another. An exception from a
 * stage ends the run with the earlier regions already written.
 */
#include "build/image_build.h"

#include "flash/config_record.h"
#include "flash/memory_allocation.h"
#include "fonts/ascii_font.h"
#include "fonts/extracted_font_job.h"
#include "fonts/full_font_job.h"
#include "fonts/full_font_recipe.h"
#include "link/upload_commands.h"
#include "pictures/picture_walk.h"

namespace tarnic {
namespace {

using Clock = std::chrono::steady_clock;

class Builder {
 public:
  Builder(Workspace& w, FontLibrary& fonts, const std::function<void(const BuiltRegion&)>& made)
      : w_(w), fonts_(fonts), made_(made) {}

  std::vector<BuiltRegion> run() {
    const FullFontRecipe recipe = FullFontRecipe::load(w_.root());
    const ConfigReading record = readConfigRecord(w_.flash());
    // Every full font the allocation holds is named in the recipe, before anything is made.
    const AllocationChoice held = record.valid ? choiceFromLayout(record.layout) : AllocationChoice{};
    std::vector<const FullFontSet*> fullFonts;
    for (size_t i = 0; i < kFullFonts; ++i) {
      if (!held.fonts[i]) continue;
      // The first two sets do not depend on the allocation, so its fonts start at entry 2:
      // held.fonts[0] belongs to kFullFontSets[2].
      const FullFontSet& set = kFullFontSets[2 + i];
      if (!recipe.looks(set)) {
        throw InputError("the memory allocation holds " + std::string(set.name) + ", but " + kRecipePath + " has no [" +
                         std::string(set.name) + "]");
      }
      fullFonts.push_back(&set);
    }

    region("config", [&] {
      if (!record.valid) return std::string("no memory allocation stored");
      // Writes back the layout that was just read, so the record is made again from its decoded
      // values. Without a valid record the flash is left alone here and the summary says so.
      writeConfigRecord(w_.flash(), record.layout);
      return std::string("the stored memory allocation");
    });
    // These two sets are made when the recipe has a section for them. A missing section just
    // leaves them out, unlike a full font the allocation holds.
    for (const FullFontSet* set : {&kFullFontSets[0], &kFullFontSets[1]}) {
      if (recipe.looks(*set)) fullFont(*set, *recipe.looks(*set));
    }
    region("ascii", [&] {
      const size_t read = produceAscii16(w_.root() / kAsciiFontPath, w_.fontJob().asciiBuffer, w_.flash());
      return std::to_string(read) + " bytes of " + kAsciiFontPath;
    });
    // looks can be dereferenced without a test, because the loop at the start threw for any held
    // font without a recipe section.
    for (const FullFontSet* set : fullFonts) fullFont(*set, *recipe.looks(*set));
    region("extracted fonts", [&] {
      ExtractedFontJob job(context(), w_.fontSlots());
      job.run();
      return summaryOf(job);
    });
    region("pictures", [&] {
      PictureWalk walk(w_.root() / "pic", w_.production(), w_.flash(), w_.memoryMap());
      walk.run();
      int converted = 0;
      // A log line that starts with this prefix counts as one converted picture, so the prefix
      // must stay the same as the one PictureWalk logs. Warnings are added to the summary and do
      // not stop the build.
      for (const std::string& line : walk.log()) converted += line.rfind("调入：", 0) == 0;
      std::string summary = std::to_string(converted) + (converted == 1 ? " picture" : " pictures");
      for (const std::string& warning : walk.warnings()) summary += "; " + warning;
      return summary;
    });
    region("pages", [&] {
      writePageScriptArea(w_.flash(), w_.pages());
      int used = 0;
      for (int n = 1; n <= kPageCount; ++n) used += !pageRecordScript(w_.pages().row(n)).empty();
      return std::to_string(used) + " of " + std::to_string(kPageCount) + " pages hold a script";
    });
    // The results are moved out of the member, so a Builder is good for one run.
    return std::move(built_);
  }

 private:
  template <typename Make>
  void region(std::string name, Make make) {
    // The stage runs inside the initialiser of r, between the two clock readings. If it throws,
    // nothing is stored and made_ is not called for it. made_ sees r before it is moved into the
    // list.
    const auto start = Clock::now();
    BuiltRegion r{std::move(name), make(), {}};
    r.took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    if (made_) made_(r);
    built_.push_back(std::move(r));
  }

  void fullFont(const FullFontSet& set, const FullFontLooks& looks) {
    region(std::string(set.name), [&] {
      GlyphRequest request = looks.request();
      // A face that names a file has to be registered with the font library before the job asks
      // for its glyphs.
      if (FullFontLooks::namesFile(looks.face)) fonts_.useFile(looks.face, looks.fontFile(w_.root()));
      FullFontJob job(context(), set, fullFontRegion(set, w_.memoryMap(), w_.flash()), request);
      job.run();
      return summaryOf(job);
    });
  }

  static std::string summaryOf(const FontJob& job) {
    std::string summary;
    for (const std::string& line : job.report()) summary += (summary.empty() ? "" : "; ") + line;
    return summary;
  }

  FontJobContext context() { return {fonts_, bitmap_, w_.production(), w_.flash(), w_.fontJob()}; }

  Workspace& w_;
  FontLibrary& fonts_;
  // Held by reference, so the caller's function must outlive the Builder. In buildImage even the
  // empty default argument lives until the call has returned.
  const std::function<void(const BuiltRegion&)>& made_;
  WorkBitmap bitmap_;
  std::vector<BuiltRegion> built_;
};

}  // namespace

std::vector<BuiltRegion> buildImage(Workspace& workspace, FontLibrary& fonts,
                                    const std::function<void(const BuiltRegion&)>& made) {
  return Builder(workspace, fonts, made).run();
}

}  // namespace tarnic
