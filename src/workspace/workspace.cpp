/*
 * Loads a workspace folder into memory, keeps the memory map and the record in the flash image in
 * step, and writes the files back. open() fills flash_ first, because the map is configured from
 * the record inside it. savesWorkImage_ links start-up to saving: a failed or refused load clears
 * it, and shutDown() and saveWorkImage() then leave that file alone.
 */
#include "workspace/workspace.h"

#include <system_error>
#include <utility>

#include "flash/messages.h"
#include "text/errors.h"
#include "text/translation.h"

namespace tarnic {
namespace {

// The folders a workspace keeps its files in; shut-down creates them when missing, so a
// missing folder never costs the user their work.
constexpr const char* kWorkspaceFolders[] = {"work", "src"};

}  // namespace

Workspace::Workspace(std::filesystem::path root) : root_(std::move(root)) {}

StartupReport Workspace::open() {
  StartupReport report;
  production_ = {};
  link_ = {};
  pages_ = PageTable();
  map_ = MemoryMap();
  savesWorkImage_ = true;

  flash_.erase();
  try {
    report.image = loadWorkImage(workImagePath(), flash_);
  } catch (const FileError& e) {
    // A failed load does not stop start-up: pages, font slots and map are still brought up, and
    // endRequested leaves the ending to the caller.
    report.problems.push_back(e.what());
    report.endRequested = true;
    savesWorkImage_ = false;
  }
  if (report.image.outcome == WorkImageLoad::Outcome::TooLong) {
    report.problems.push_back(translate("flash", messages::kWorkImageTooLong));
    report.endRequested = true;
    savesWorkImage_ = false;
  }
  workImageTrailer_ = report.image.trailer.value_or(0x00);

  for (std::string& problem : pages_.load(pagesFolder())) report.problems.push_back(std::move(problem));
  for (std::string& problem : fontSlots_.load(pagesFolder())) report.problems.push_back(std::move(problem));
  fontJob_ = {};

  // Without a valid record the reading still carries a default layout, so the map is configured
  // either way.
  const ConfigReading record = readConfigRecord(flash_);
  map_.configure(record.layout);
  return report;
}

void Workspace::close() {
  link_.replyState = kReplyArrived;
  link_.linkOpen = false;
}

ShutdownReport Workspace::shutDown() {
  ShutdownReport report;
  link_.replyState = kReplyArrived;

  for (const char* folder : kWorkspaceFolders) {
    std::error_code ec;
    std::filesystem::create_directories(root_ / folder, ec);
    if (ec) {
      report.failures.push_back(
          withArgs(translate("files", "无法创建文件夹 %1：%2"), {(root_ / folder).string(), ec.message()}));
    }
  }

  try {
    savePages();
  } catch (const FileError& e) {
    report.failures.push_back(e.what());
  }
  try {
    saveFontSlots();
  } catch (const FileError& e) {
    report.failures.push_back(e.what());
  }

  if (savesWorkImage_) {
    try {
      saveWorkImage();
    } catch (const FileError& e) {
      report.failures.push_back(e.what());
    }
  }
  return report;
}

void Workspace::savePages() {
  std::error_code ec;
  // Passing ec keeps create_directories from throwing filesystem_error, which shutDown() does not
  // catch; it handles FileError alone.
  std::filesystem::create_directories(pagesFolder(), ec);
  pages_.save(pagesFolder());
}

void Workspace::saveWorkImage() {
  std::error_code ec;
  std::filesystem::create_directories(root_ / "work", ec);
  // The tarnic:: prefix is needed, since the member of the same name hides the free function.
  if (savesWorkImage_) tarnic::saveWorkImage(workImagePath(), flash_, workImageTrailer_);
}

void Workspace::saveFontSlots() {
  std::error_code ec;
  std::filesystem::create_directories(pagesFolder(), ec);
  fontSlots_.save(pagesFolder());
}

AllocationChoice Workspace::shownAllocation() const {
  // Read from the record each time, so that it is the one stored now; without a record
  // there is no choice to show (the map's defaults are none).
  const ConfigReading record = readConfigRecord(flash_);
  return record.valid ? choiceFromLayout(record.layout) : AllocationChoice{};
}

Allocation Workspace::storeAllocation(const AllocationChoice& choice) {
  const Allocation a = computeAllocation(choice);
  // Checked before either store, so a refused layout leaves map and record as they were. An
  // accepted one changes the record only in flash_; it reaches the disk when the work image is
  // next saved.
  if (!a.fits) return a;
  map_.configure(a.layout);
  writeConfigRecord(flash_, a.layout);
  return a;
}

}  // namespace tarnic
