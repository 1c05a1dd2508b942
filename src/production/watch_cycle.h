#pragma once
// The module following the workspace's files: which source files changed since the last
// look, and what one cycle makes of them before anything goes to the module. A cycle reads
// again what changed, checks the pages, makes each region whose inputs changed on its own
// (so that one that fails costs only itself), saves the image and the manifest, and says
// which regions to upload and which page to show. The upload and the page's send belong to
// the front end, which has the port.

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fonts/font_library.h"
#include "link/upload_commands.h"
#include "workspace/workspace.h"

namespace tarnic {

// The files a watch follows, relative to the workspace, each as it last was.
class SourceFiles {
 public:
  explicit SourceFiles(std::filesystem::path root);

  // The folders whose notifications matter, and the files in them that exist now; a folder
  // that does not exist yet is followed through the one above it.
  std::vector<std::filesystem::path> foldersToWatch() const;
  std::vector<std::filesystem::path> filesToWatch() const;

  // The files whose contents differ from the last look ("src/Page3.str", "pic/2.jpg"),
  // made, removed or rewritten; a file saved again as it was is not among them. In the
  // order of the list of sources, the time each was last written beside it.
  struct Change {
    std::string file;
    std::filesystem::file_time_type written{};
  };
  std::vector<Change> changes();
  // Takes `file` as it is now, so that a write of the program's own is not a change.
  void settle(const std::string& file);

  // The page whose file was written last (the lowest of those written at once), if any.
  std::optional<int> lastWrittenPage() const;

  // Whether `relative` is one of the files followed.
  static bool followed(const std::string& relative);

 private:
  struct Seen {
    bool exists = false;
    uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    std::string digest;  // of the contents, taken when size or time moved
    bool own = false;    // written by the program, and taken at once (see settle)
    std::filesystem::file_time_type lookedAt{};
  };
  std::vector<std::string> currentFiles() const;
  Seen look(const std::string& file, const Seen* before) const;

  std::filesystem::path root_;
  std::map<std::string, Seen> seen_;
};

// What a cycle did before the upload.
struct PreparedCycle {
  std::vector<std::string> changed;  // the files, as SourceFiles names them
  // Each fault as a line "file:line: reason" (or "file: reason"): the region it belongs to
  // is neither made nor sent, and is tried again in the next cycle.
  std::vector<std::string> faults;
  std::vector<std::string> made;      // the regions made, by their build names
  std::vector<UploadCommand> upload;  // what goes to the module, in flash order
  std::optional<int> page;            // the page to show once the upload has ended
  bool savedImage = false;            // work/sdata.tmp was written
};

class WatchCycles {
 public:
  // `page`: always show that page; else the page whose file changed last. `regions`: only
  // these upload commands go (empty: all).
  WatchCycles(Workspace& workspace, FontLibrary& fonts, std::optional<int> page,
              std::vector<UploadCommand> regions = {});

  // Before the first cycle: the page in view until a page changes (without `page`).
  void showFirst(std::optional<int> page) { shownPage_ = page; }

  PreparedCycle prepare(const std::vector<SourceFiles::Change>& changes);
  // Once the upload of a cycle ended: what did not reach the module goes with the next one.
  void uploaded(const std::vector<UploadCommand>& commands, bool reachedTheModule);

 private:
  // Reads again what the changed files hold; returns the regions they touch ("*": all),
  // and puts in `unread` those whose files could not be read.
  std::set<std::string> reread(const std::vector<SourceFiles::Change>& changes, PreparedCycle& cycle,
                               std::set<std::string>& unread);
  // The pages' faults: each page's script read strictly (all of them, or the shown one
  // alone), and what the shown page would miss.
  std::vector<std::string> pageFaults(std::optional<int> shown, bool allPages) const;
  bool wanted(UploadCommand command) const;

  Workspace& w_;
  FontLibrary& fonts_;
  std::optional<int> fixedPage_;
  std::vector<UploadCommand> regions_;
  std::set<std::string> failedRegions_;  // made again next time
  std::set<UploadCommand> unsent_;       // sent again next time
  std::optional<int> shownPage_;
  bool imageUnread_ = false;  // work/sdata.tmp could not be read: read again each cycle
};

// The upload command that sends a region of the build ("pages", "gb2312-24"), if any.
std::optional<UploadCommand> uploadCommandOf(const std::string& region);

}  // namespace tarnic
