#pragma once
// The project workspace: everything the program keeps for the life of its window, and
// the order in which it is brought up from the workspace folder and written back.
// The window, the CLI and the tests each own one.

#include <filesystem>
#include <string>
#include <vector>

#include "flash/config_record.h"
#include "flash/flash_image.h"
#include "flash/memory_allocation.h"
#include "flash/memory_map.h"
#include "flash/production_state.h"
#include "flash/work_image_file.h"
#include "fonts/font_slots.h"
#include "link/link_state.h"
#include "link/page_table.h"

namespace tarnic {

struct StartupReport {
  WorkImageLoad image;
  // Messages to show once start-up is done, in order (fixed texts or file errors).
  std::vector<std::string> problems;
  // The program must end as soon as start-up has finished (an unusable work image).
  bool endRequested = false;
};

struct ShutdownReport {
  std::vector<std::string> failures;  // one message per step that could not save
  bool ok() const { return failures.empty(); }
};

class Workspace {
 public:
  explicit Workspace(std::filesystem::path root = ".");

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path workImagePath() const { return root_ / kWorkImagePath; }

  // Start-up: brings the workspace up from its folder, step by step in a fixed order,
  // because later steps read what earlier ones set up.
  StartupReport open();
  // The window is closing: ends every wait in progress.
  void close();
  // Shut-down: writes the workspace back. Every step runs even when an earlier one failed,
  // so one unwritable file costs no more than itself.
  ShutdownReport shutDown();

  FlashImage& flash() { return flash_; }
  const FlashImage& flash() const { return flash_; }
  const MemoryMap& memoryMap() const { return map_; }
  LinkState& link() { return link_; }
  PageTable& pages() { return pages_; }
  const PageTable& pages() const { return pages_; }
  std::filesystem::path pagesFolder() const { return root_ / "src"; }
  // Writes all 128 page files, creating their folder when it is missing. Throws FileError.
  void savePages();
  FontSlotTable& fontSlots() { return fontSlots_; }
  FontJobState& fontJob() { return fontJob_; }
  // Writes the eight font slot files, creating their folder when it is missing.
  void saveFontSlots();
  // Writes the work image alone (unless it may not be written, see savesWorkImage), for a
  // program that keeps running and leaves the page and slot files to the user's editor.
  // Throws FileError; the old file is then left as it was.
  void saveWorkImage();
  ProductionState& production() { return production_; }

  // The memory allocation settings that the stored ConfigRecord stands for, as the window
  // shows them (at start-up, and again after a refused layout).
  AllocationChoice shownAllocation() const;

  // Compute and store: on a layout that fits, the MemoryMap and the ConfigRecord take it
  // at once; on one that does not, nothing changes.
  Allocation storeAllocation(const AllocationChoice& choice);

  // False after the work image was refused or could not be read: shut-down then leaves
  // that file as it is instead of writing an empty image over it.
  bool savesWorkImage() const { return savesWorkImage_; }

 private:
  std::filesystem::path root_;
  FlashImage flash_;
  MemoryMap map_;
  LinkState link_;
  PageTable pages_;
  FontSlotTable fontSlots_;
  FontJobState fontJob_;
  ProductionState production_;
  uint8_t workImageTrailer_ = 0x00;
  bool savesWorkImage_ = true;
};

}  // namespace tarnic
