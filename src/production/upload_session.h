#pragma once
// One upload to the module on one port, as the window and tarnic-cli both run it: the
// port's record read, the full fonts never sent found, the plan made, the job started with
// the resync first when only what changed goes, its progress told as numbers, and at the
// end the record written and the reason it failed, if it did. What is found is told as
// data: each front end words it and shows it in its own way.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/link_job.h"
#include "link/upload_commands.h"
#include "production/module_record.h"
#include "production/upload_plan.h"
#include "workspace/workspace.h"

namespace tarnic {

struct UploadOptions {
  bool changedOnly = false;   // send only what the record says the module lacks
  bool eraseBlank = false;    // erase the sectors that are blank in the image too
  bool forgetRecord = false;  // do not read the record: send everything, write it anew
  // With changedOnly: the resync lines go first, because a run cut short may have left the
  // module in the middle of a block. A caller that saw its own last run end cleanly on this
  // port may leave them out.
  bool resync = true;
  // The plain protocol takes any answer as taken, so it proves nothing and keeps no record.
  UploadProtocol protocol = UploadProtocol::Checked;
};

// The record as it was read before the upload.
struct RecordFinding {
  enum class Kind {
    Unreadable,   // set aside: everything goes, and the record is written anew
    OtherLayout,  // of another memory allocation: its sectors count as unknown
  };
  Kind kind;
  std::filesystem::path file;
  std::string detail;  // Unreadable: why; OtherLayout: the record's allocation
  std::string layout;  // the allocation now
};

// How far an upload is, in blocks of the whole run.
struct UploadProgress {
  int64_t sent = 0;  // blocks whose bytes went, each resend counted again
  int64_t planned = 0;
  std::optional<double> secondsLeft;  // at the rate so far; none before the first block
  // Of the plan, at most 100; a run with nothing planned is at 100 once it ended.
  int percent(bool ended) const;
};

class UploadSession {
 public:
  // Reads the record of `port` and makes the plan. Throws InputError, before anything is
  // sent, when the pages alone go and a page's script does not fit its record.
  UploadSession(Workspace& workspace, std::string port, std::vector<UploadCommand> commands, UploadOptions options);
  ~UploadSession();

  const std::string& port() const { return port_; }
  const std::vector<UploadCommand>& commands() const { return commands_; }
  const std::optional<RecordFinding>& recordFinding() const { return finding_; }
  // The full fonts of the allocation the module never had, when the configuration goes.
  const std::vector<std::string>& fontsNeverSent() const { return fontsNeverSent_; }
  const UploadPlan& plan() const { return plan_; }

  // The job to run on `link`. From here on the record is kept in its file; a full upload
  // writes it anew, so that a module swapped on the port is known again.
  std::unique_ptr<LinkJob> start(LinkState& link);
  UploadProgress progress() const;
  // Command `item` (from 1, as a region's starting line says) and which of how many it is:
  // "上传16点阵字库（2/5）".
  std::string region(int item) const;

  // The front end's own reason to stop: the port lost, or a silent module.
  void linkFailed(std::string why);
  // Once the job ended: writes the record and says why it could not be kept, if so.
  std::optional<std::string> finish();
  // Once the job ended: its last line, how it ended (empty when it never started).
  std::string summary() const;
  // Why the upload failed, first of: the link, the record, a block given up, the pages left out.
  std::optional<std::string> failure() const;

 private:
  Workspace& workspace_;
  std::string port_;
  std::vector<UploadCommand> commands_;
  UploadOptions options_;
  std::unique_ptr<ModuleRecord> record_;
  std::optional<RecordFinding> finding_;
  std::vector<std::string> fontsNeverSent_;
  UploadPlan plan_;
  std::unique_ptr<UploadJob> job_;
  std::chrono::steady_clock::time_point started_;
  std::string linkFailure_;
};

}  // namespace tarnic
