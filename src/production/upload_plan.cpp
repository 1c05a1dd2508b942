/*
 * Plans an upload by running a real UploadJob for each command against replies that count as
 * arrived at once, and adding up the Write steps it hands out. Each command gets its own job and
 * LinkState, so a refused command leaves the others planned. The byte and block counts then go
 * through plain arithmetic that gives seconds and the line shown to the user.
 */
#include "production/upload_plan.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "link/block_upload.h"
#include "link/link_state.h"
#include "text/errors.h"
#include "text/translation.h"

namespace tarnic {
namespace {

// The book as seen by a plan: asked, never told, so that planning changes nothing.
class AskOnly : public SectorBook {
 public:
  explicit AskOnly(SectorBook* book) : book_(book) {}
  // With no book the answer is Send for each piece, so the plan counts a full upload.
  PieceAction decide(PageRange piece) override { return book_ ? book_->decide(piece) : PieceAction::Send; }
  void sending(PageRange) override {}
  void confirmed(PageRange) override {}
  void reopened(PageRange) override {}

 private:
  SectorBook* book_;
};

PlannedCommand planOne(FlashImage& flash, const MemoryMap& map, const PageTable& pages, UploadCommand command,
                       SectorBook* book, bool eraseBlank) {
  PlannedCommand planned;
  planned.command = command;
  LinkState link;
  link.linkOpen = true;
  UploadJob job(flash, map, pages, link, {command});
  AskOnly asked(book);
  job.setBook(&asked);
  job.setEraseBlank(eraseBlank);
  std::set<uint32_t> sectors;
  auto take = [&](const UploadSteps& steps) {
    for (const UploadStep& step : steps) {
      if (step.kind != UploadStep::Kind::Write) continue;
      planned.bytes += int64_t(step.text.size());
      if (step.text.starts_with("BUP(")) {
        ++planned.blocks;
        // The number after "BUP(" is used as a page number, and dividing it by the pages in a
        // sector gives the sector. The set counts a sector once however many of its blocks go:
        // with 16 pages to a sector, pages 32 and 47 would both be sector 2.
        sectors.insert(uint32_t(std::stoul(step.text.substr(4))) / (kSectorBytes / kPageBytes));
      }
    }
  };
  take(job.start());
  // The module takes every block at once.
  while (!job.ended()) {
    // Set again before each onReply(), because the job may change the state it shares through
    // link.
    link.replyState = kReplyArrived;
    take(job.onReply());
  }
  planned.sectors = int64_t(sectors.size());
  if (job.refusedPages()) planned.refused = *job.refusedPages();
  return planned;
}

}  // namespace

int64_t UploadPlan::blocks() const {
  int64_t n = 0;
  for (const PlannedCommand& c : commands) n += c.blocks;
  return n;
}

int64_t UploadPlan::bytes() const {
  int64_t n = 0;
  for (const PlannedCommand& c : commands) n += c.bytes;
  return n;
}

UploadPlan planUpload(FlashImage& flash, const MemoryMap& map, const PageTable& pages,
                      const std::vector<UploadCommand>& commands, SectorBook* book, bool eraseBlank) {
  UploadPlan plan;
  for (UploadCommand command : commands) {
    if (command == UploadCommand::Pages) {
      try {
        // Checked before planOne(), whose run of the page upload writes records into flash.
        checkPageScripts(pages);
      } catch (const InputError& e) {
        // The refusal stands in the plan with zero counts, so the totals stay right and the
        // remaining commands are still planned.
        plan.commands.push_back({command, 0, 0, 0, e.what()});
        continue;
      }
    }
    plan.commands.push_back(planOne(flash, map, pages, command, book, eraseBlank));
  }
  return plan;
}

// The module answers "OK" CR LF to each block command and each payload. Beyond the read
// interval, a turn from the module's answer to the next write costs about a millisecond
// (measured against tarnic-module through a pseudo-terminal at 115200 and 921600 baud).
constexpr int64_t kAnswerBytes = 4;
constexpr double kTurnSeconds = 0.001;

// Example: 11,520 bytes in 10 blocks at 115200 baud with a 3 ms delay make 20 answers of 80 bytes
// in all. The line needs 11,600 * 10 / 115,200 = 1.007 s and the answers 20 * 0.004 = 0.08 s,
// together about 1.09 s. The baud rate must not be 0.
double secondsAt(int64_t bytes, int64_t blocks, LineTiming line) {
  const int64_t answers = 2 * blocks;
  return double(bytes + answers * kAnswerBytes) * 10 / double(line.baud) +
         double(answers) * (kTurnSeconds + double(line.delayMs) / 1000);
}

double resyncSeconds(LineTiming line) {
  // Zero blocks means that no answers are counted, only the line time of the resync bytes.
  return secondsAt(int64_t(kResyncLines * resyncLine().size()), 0, line) + kRecoveryPauseMs / 1000.0;
}

std::optional<double> secondsLeft(int64_t done, int64_t total, double elapsed) {
  if (done <= 0) return std::nullopt;
  // 30 of 120 blocks in 6 s leave 6 / 30 * 90 = 18 s. Resends can take done past total, and the
  // floor of 0 keeps the result from going negative.
  return elapsed / double(done) * double(std::max<int64_t>(0, total - done));
}

std::string planLine(const PlannedCommand& planned, LineTiming line) {
  if (!planned.refused.empty()) return planned.refused;
  char kib[32], seconds[32];
  std::snprintf(kib, sizeof kib, "%.1f", double(planned.bytes) / 1024);
  std::snprintf(seconds, sizeof seconds, "%.1f", secondsAt(planned.bytes, planned.blocks, line));
  return withArgs(
      translate("upload", "%1个扇区，%2块，%3 KiB，%4秒（%5波特）"),
      {std::to_string(planned.sectors), std::to_string(planned.blocks), kib, seconds, std::to_string(line.baud)});
}

}  // namespace tarnic
