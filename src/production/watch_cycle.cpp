#include "production/watch_cycle.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <system_error>

#include "designer/cmdwork.h"
#include "designer/page_script.h"
#include "designer/script_check.h"
#include "flash/messages.h"
#include "flash/work_image_file.h"
#include "fonts/ascii_font.h"
#include "fonts/full_font_job.h"
#include "fonts/full_font_recipe.h"
#include "pictures/picture_conversion.h"
#include "pictures/picture_source.h"
#include "production/build_manifest.h"
#include "production/glyph_coverage.h"
#include "production/image_build.h"
#include "production/sha256.h"
#include "text/bytes.h"
#include "text/cp936.h"
#include "text/errors.h"
#include "text/numbers.h"
#include "text/sectioned_text.h"
#include "text/translation.h"

namespace tarnic {
namespace {

namespace fs = std::filesystem;

// Every region of a build, in the order it makes them.
std::vector<std::string> allRegions() {
  std::vector<std::string> names{"config"};
  for (const FullFontSet& set : kFullFontSets) names.emplace_back(set.name);
  names.insert(names.begin() + 3, "ascii");
  names.insert(names.end(), {"extracted fonts", "pictures", "pages"});
  return names;
}

bool drawnByTheRecipe(const std::string& region) {
  return std::any_of(kFullFontSets.begin(), kFullFontSets.end(),
                     [&](const FullFontSet& s) { return s.name == region; });
}

// "src/Page12.str" → 12 for the prefix "src/Page" and the suffix ".str"; 0 for another name.
int numberIn(const std::string& file, std::string_view prefix, std::string_view suffix, int last) {
  if (!file.starts_with(prefix) || !file.ends_with(suffix) || file.size() <= prefix.size() + suffix.size()) return 0;
  const auto n = parseDecimal(file.substr(prefix.size(), file.size() - prefix.size() - suffix.size()), uint64_t(last));
  return n && *n > 0 && std::to_string(*n) == file.substr(prefix.size(), file.size() - prefix.size() - suffix.size())
             ? int(*n)
             : 0;
}

int pageOf(const std::string& file) { return numberIn(file, "src/Page", ".str", kPageCount); }
int slotOf(const std::string& file) { return numberIn(file, "src/Font", ".str", kSlotCount); }
// The picture a file of pic/ is the source of, and the ending it has (".png").
std::pair<int, std::string_view> pictureSourceOf(const std::string& file) {
  std::string name = file;
#if defined(_WIN32) || defined(__APPLE__)
  // Their file systems take "3.JPG" for the "3.jpg" the build asks for.
  if (name.size() >= 4)
    std::transform(name.end() - 4, name.end(), name.end() - 4, [](unsigned char c) { return char(std::tolower(c)); });
#endif
  for (std::string_view extension : kPictureExtensions) {
    if (const int n = numberIn(name, "pic/", extension, kLastPictureNumber)) return {n, extension};
  }
  return {0, {}};
}
int pictureOf(const std::string& file) { return pictureSourceOf(file).first; }

std::string pageFile(int n) { return "src/Page" + std::to_string(n) + ".str"; }

// The line of the page file that holds the script: the number and the description come first.
constexpr int kScriptLineOfPageFile = 3;

// The line of the script where `command` stands, or 0.
int lineOf(const PageRow& row, const std::string& command) {
  int line = 0;
  for (const std::string& text : splitLines(scriptToText(row.script))) {
    ++line;
    if (text.find(command) != std::string::npos) return line;
  }
  return 0;
}

}  // namespace

SourceFiles::SourceFiles(fs::path root) : root_(std::move(root)) {
  for (const std::string& file : currentFiles()) seen_[file] = look(file, nullptr);
}

bool SourceFiles::followed(const std::string& f) {
  return pageOf(f) || slotOf(f) || pictureOf(f) || f == kRecipePath || f == kAsciiFontPath || f == kWorkImagePath;
}

std::vector<std::string> SourceFiles::currentFiles() const {
  std::vector<std::string> files;
  for (int n = 1; n <= kPageCount; ++n) files.push_back(pageFile(n));
  for (int n = 1; n <= kSlotCount; ++n) files.push_back("src/Font" + std::to_string(n) + ".str");
  files.insert(files.end(), {kRecipePath, kAsciiFontPath, kWorkImagePath});
  // The pictures there are, in their order: a walk over 512 names would stat 512 files.
  std::vector<std::pair<int, std::string_view>> pictures;
  std::error_code ec;
  for (fs::directory_iterator it(root_ / "pic", ec), end; !ec && it != end; it.increment(ec)) {
    const auto source = pictureSourceOf("pic/" + it->path().filename().string());
    if (source.first) pictures.push_back(source);
  }
  std::sort(pictures.begin(), pictures.end());
  for (const auto& [n, extension] : pictures) files.push_back("pic/" + std::to_string(n) + std::string(extension));
  return files;
}

SourceFiles::Seen SourceFiles::look(const std::string& file, const Seen* before) const {
  Seen now;
  std::error_code ec;
  const fs::path path = root_ / file;
  now.exists = fs::is_regular_file(path, ec);
  if (!now.exists) return now;
  now.size = fs::file_size(path, ec);
  now.written = fs::last_write_time(path, ec);
  now.lookedAt = fs::file_time_type::clock::now();
  // The same size and time stand for the same bytes, unless the last look came so soon
  // after the write that a second one may have come within the same tick of the file
  // system's clock (two seconds on some). A file the program wrote was looked at just after.
  const bool settled = before && (before->own || before->lookedAt - before->written > std::chrono::seconds(2));
  if (settled && before->exists && before->size == now.size && before->written == now.written) {
    now.digest = before->digest;
    now.own = before->own;
    return now;
  }
  // A file that cannot be read now is taken as changed; the cycle that reads it says why.
  std::ifstream in(path, std::ios::binary);
  Sha256 digest;
  std::array<char, 65536> buffer;
  while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0)
    digest.add(std::string_view(buffer.data(), size_t(in.gcount())));
  now.digest = in.is_open() && !in.bad() ? digest.hex() : std::string("unreadable");
  return now;
}

std::vector<SourceFiles::Change> SourceFiles::changes() {
  std::vector<Change> changes;
  std::vector<std::string> files = currentFiles();
  // A picture that went is a change too.
  for (const auto& [file, seen] : seen_) {
    if (seen.exists && std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
  }
  for (const std::string& file : files) {
    const auto it = seen_.find(file);
    const Seen* before = it == seen_.end() ? nullptr : &it->second;
    Seen now = look(file, before);
    const bool same = before ? before->exists == now.exists && before->digest == now.digest : !now.exists;
    if (!same) changes.push_back({file, now.written});
    seen_[file] = std::move(now);
  }
  return changes;
}

void SourceFiles::settle(const std::string& file) {
  seen_[file] = look(file, nullptr);
  seen_[file].own = true;
}

std::optional<int> SourceFiles::lastWrittenPage() const {
  std::optional<int> page;
  fs::file_time_type latest{};
  for (int n = 1; n <= kPageCount; ++n) {
    const auto it = seen_.find(pageFile(n));
    if (it == seen_.end() || !it->second.exists || (page && it->second.written <= latest)) continue;
    page = n;
    latest = it->second.written;
  }
  return page;
}

std::vector<fs::path> SourceFiles::foldersToWatch() const {
  std::vector<fs::path> folders{root_};
  std::error_code ec;
  for (const char* folder : {"src", "pic", "work"}) {
    if (fs::is_directory(root_ / folder, ec)) folders.push_back(root_ / folder);
  }
  return folders;
}

std::vector<fs::path> SourceFiles::filesToWatch() const {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const std::string& file : currentFiles()) {
    if (fs::is_regular_file(root_ / file, ec)) files.push_back(root_ / file);
  }
  return files;
}

std::optional<UploadCommand> uploadCommandOf(const std::string& region) {
  if (region == "config") return UploadCommand::Config;
  if (region == "ascii") return UploadCommand::Ascii16;
  if (region == "extracted fonts") return UploadCommand::Fonts;
  if (region == "pictures") return UploadCommand::Pictures;
  if (region == "pages") return UploadCommand::Pages;
  if (const FullFontSet* set = findFullFontSet(region)) {
    for (const UploadCommandInfo& info : kUploadCommands) {
      if (info.key == set->key) return info.command;
    }
  }
  return std::nullopt;
}

WatchCycles::WatchCycles(Workspace& workspace, FontLibrary& fonts, std::optional<int> page,
                         std::vector<UploadCommand> regions)
    : w_(workspace), fonts_(fonts), fixedPage_(page), regions_(std::move(regions)) {}

bool WatchCycles::wanted(UploadCommand command) const {
  return regions_.empty() || std::find(regions_.begin(), regions_.end(), command) != regions_.end();
}

std::set<std::string> WatchCycles::reread(const std::vector<SourceFiles::Change>& changes, PreparedCycle& cycle,
                                          std::set<std::string>& unread) {
  std::set<std::string> touched;
  // What could not be read last time is read again, whatever changed now.
  bool pages = failedRegions_.count("pages") > 0, slots = failedRegions_.count("extracted fonts") > 0;
  bool image = imageUnread_;
  std::optional<fs::file_time_type> lastPageWrite;
  for (const SourceFiles::Change& change : changes) {
    const std::string& f = change.file;
    cycle.changed.push_back(f);
    if (const int n = pageOf(f)) {
      pages = true;
      // The page written last is the one the user looks at.
      if (!lastPageWrite || change.written >= *lastPageWrite) {
        lastPageWrite = change.written;
        shownPage_ = n;
      }
    } else if (slotOf(f)) {
      slots = true;
    } else if (pictureOf(f)) {
      touched.insert("pictures");
    } else if (f == kAsciiFontPath) {
      touched.insert("ascii");
    } else if (f == kRecipePath) {
      touched.insert("*");
    } else if (f == kWorkImagePath) {
      image = true;
    }
  }
  if (image) {
    // Another program stored an allocation (or wrote the image): the image as it now
    // stands, and every region measured against it. One that cannot be read is no reason to
    // give up what the workspace holds: nothing is made until it reads.
    touched.insert("*");
    std::optional<std::string> problem;
    try {
      FlashImage probe;
      if (loadWorkImage(w_.workImagePath(), probe).outcome == WorkImageLoad::Outcome::TooLong)
        problem = translate("flash", messages::kWorkImageTooLong);
    } catch (const std::exception& e) {
      problem = e.what();
    }
    imageUnread_ = problem.has_value();
    if (problem) {
      cycle.faults.push_back(*problem);
      unread.insert("*");
      return touched;
    }
    const StartupReport report = w_.open();
    for (const std::string& p : report.problems) cycle.faults.push_back(p);
    if (!report.problems.empty()) unread.insert("*");
    return touched;
  }
  // A file that cannot be read costs its region; the table keeps what it held, so that
  // nothing of the page or slot is lost from the image and the module meanwhile.
  auto reload = [&](auto& table, const char* region) {
    touched.insert(region);
    std::remove_reference_t<decltype(table)> read;
    std::vector<std::string> problems = read.load(w_.pagesFolder());
    if (problems.empty())
      table = read;
    else
      unread.insert(region);
    for (std::string& p : problems) cycle.faults.push_back(std::move(p));
  };
  if (pages) reload(w_.pages(), "pages");
  if (slots) reload(w_.fontSlots(), "extracted fonts");
  return touched;
}

std::vector<std::string> WatchCycles::pageFaults(std::optional<int> shown, bool allPages) const {
  std::vector<std::string> faults;
  Tcmd screen(w_.flash());
  for (int n = 1; n <= kPageCount; ++n) {
    if (!allPages && n != shown) continue;
    const std::string text = scriptToText(w_.pages().row(n).script);
    const std::vector<ScriptFault> slips = checkScript(text);
    for (const ScriptFault& f : slips) faults.push_back(lineFault(pageFile(n), kScriptLineOfPageFile, faultText(f)));
    if (!slips.empty() || trimmed(text).empty()) continue;
    // What reads well may still not draw (an icon grid of no columns).
    try {
      drawList(screen, importScript(text));
    } catch (const DrawError& e) {
      faults.push_back(lineFault(pageFile(n), kScriptLineOfPageFile, e.what()));
    }
  }
  if (!faults.empty() || !shown) return faults;
  // What the shown page would miss on the module: a glyph or a picture.
  const PageRow& row = w_.pages().row(*shown);
  const std::array<int, 1> numbers{*shown};
  const CoverageReport report = coverPages(w_.flash(), w_.pages(), numbers);
  auto at = [&](const std::string& command, const std::string& what) {
    const ScriptFault fault{lineOf(row, command), command, what};
    return lineFault(pageFile(*shown), kScriptLineOfPageFile, faultText(fault));
  };
  for (const CharacterCoverage* c : report.missing()) {
    for (const CommandUse& use : c->uses) {
      faults.push_back(at(use.command, withArgs(translate("watch", "“%1”的%2点阵字形，模块上没有（%3）"),
                                                {characterText(c->character), std::to_string(c->size),
                                                 sourceName(c->source, c->size)})));
    }
  }
  for (const MissingPicture& p : report.missingPictures)
    faults.push_back(
        at(p.command, withArgs(translate("watch", "图片%1在图片索引中没有项"), {std::to_string(p.picture)})));
  for (const LongPage& p : report.longPages)
    faults.push_back(lineFault(pageFile(p.page), kScriptLineOfPageFile,
                               withArgs(translate("watch", "%1字节，超过了页面上传所能接受的%2字节"),
                                        {std::to_string(p.bytes), std::to_string(kLongestPageScript)})));
  return faults;
}

PreparedCycle WatchCycles::prepare(const std::vector<SourceFiles::Change>& changes) {
  PreparedCycle cycle;
  std::set<std::string> unread;
  std::set<std::string> touched = reread(changes, cycle, unread);
  touched.insert(failedRegions_.begin(), failedRegions_.end());
  failedRegions_.clear();
  std::vector<std::string> names;
  for (const std::string& region : allRegions()) {
    if (!touched.count("*") && !touched.count(region)) continue;
    // A region whose sources could not be read is left as it is in the image, tried again later.
    if (unread.count("*") || unread.count(region))
      failedRegions_.insert(region);
    else
      names.push_back(region);
  }
  // Whatever fails from here on, the regions wait for the next cycle: none is lost.
  auto fail = [&](const std::vector<std::string>& regions, const std::exception& e) {
    cycle.faults.push_back(e.what());
    failedRegions_.insert(regions.begin(), regions.end());
  };

  // A recipe that cannot be read costs its fonts, not the pages and pictures.
  FullFontRecipe recipe;
  try {
    recipe = FullFontRecipe::load(w_.root());
  } catch (const std::exception& e) {
    std::vector<std::string> fonts = names;
    std::erase_if(fonts, [](const std::string& r) { return !drawnByTheRecipe(r); });
    fail(fonts, e);
    std::erase_if(names, drawnByTheRecipe);
  }
  BuildManifest manifest;
  try {
    manifest = BuildManifest::load(w_.root());
  } catch (const std::exception& e) {
    fail(names, e);
    names.clear();
  }
  const std::string manifestBefore = manifest.text();

  // A build of `only`; what it made counts once every region of it is made (a failure puts
  // the image back as it was).
  std::vector<std::string> made;
  auto build = [&](const std::vector<std::string>& only) {
    ImageBuild b(w_, fonts_, recipe, only);
    std::vector<std::string> these;
    b.run(1, [&](const BuiltRegion& r) {
      if (r.made) these.push_back(r.name);
    });
    made.insert(made.end(), these.begin(), these.end());
    const BuildManifest after = b.manifest();
    for (const std::string& name : only) {
      if (const ManifestRegion* region = after.find(name)) manifest.put(*region);
    }
  };

  // The pages last: what the shown page misses is read over the fonts and pictures just made.
  std::vector<std::string> others = names;
  const bool pages = std::erase(others, "pages") > 0;
  if (!others.empty()) {
    try {
      build(others);
    } catch (const std::exception&) {
      // One failure among several regions: each alone, so that only the failing one waits.
      for (const std::string& region : others) {
        try {
          build({region});
        } catch (const std::exception& e) {
          fail({region}, e);
        }
      }
    }
  }
  // The pages are checked when they are made, and whenever one of them is to be shown.
  const std::optional<int> shown = fixedPage_ ? fixedPage_ : shownPage_;
  bool pagesRead = !failedRegions_.count("pages");
  if (pages || (shown && pagesRead)) {
    std::vector<std::string> faults = pageFaults(shown, pages);
    if (faults.empty() && pages) {
      try {
        build({"pages"});
      } catch (const std::exception& e) {
        faults.push_back(e.what());
      }
    }
    if (!faults.empty()) {
      cycle.faults.insert(cycle.faults.end(), faults.begin(), faults.end());
      if (pages) failedRegions_.insert("pages");
      pagesRead = false;
    }
  }

  // The image first and the manifest after it, so that the manifest never vouches for bytes
  // that were not saved. A save that fails leaves what was made to be made again.
  try {
    if (!made.empty()) {
      w_.saveWorkImage();
      cycle.savedImage = true;
    }
    if (manifest.text() != manifestBefore) manifest.save(w_.root());
  } catch (const std::exception& e) {
    fail(made, e);
    made.clear();
  }

  cycle.made = made;
  std::set<UploadCommand> upload = unsent_;
  for (const std::string& region : made) {
    if (const auto command = uploadCommandOf(region); command && wanted(*command)) upload.insert(*command);
  }
  for (const std::string& region : allRegions()) {
    const auto command = uploadCommandOf(region);
    if (!command || !upload.count(*command)) continue;
    // What waits to be made again waits to be sent too: the image holds its last good bytes,
    // but the page upload writes the records from the pages as they are read now.
    if (failedRegions_.count(region)) {
      unsent_.insert(*command);
      continue;
    }
    cycle.upload.push_back(*command);
  }
  if (pagesRead) cycle.page = shown;
  return cycle;
}

void WatchCycles::uploaded(const std::vector<UploadCommand>& commands, bool reachedTheModule) {
  for (UploadCommand c : commands) {
    if (reachedTheModule)
      unsent_.erase(c);
    else
      unsent_.insert(c);
  }
}

}  // namespace tarnic
