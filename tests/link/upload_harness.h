#pragma once
// Runs a link job through the link job runner against the emulated module in this process,
// as a port would, and records what went over the line. Answers are delivered one at a time
// and recovery pauses end at once, when nothing else is left to happen.

#include <string>
#include <vector>

#include "link/link_job_runner.h"
#include "link/receive.h"
#include "link/upload_commands.h"
#include "support/manual_pause_timer.h"
#include "support/module_link.h"

namespace tarnic::test {

struct UploadRecord {
  std::vector<uint32_t> blockPages;   // the page of every block command, in order
  std::vector<std::string> progress;  // every progress text
  std::vector<std::string> logLines;
  std::vector<std::string> otherWrites;  // neither block commands nor payloads
  std::vector<int> pauseMs;
  int lastBar = -1;
  int pauses = 0;
  bool aborted = false;
  bool finished = false;
};

// The link is cut once `closeLinkAfterCommands`
// block commands have gone. Returns when the job ends, or when it waits for an answer that
// will not come.
template <typename Job>
UploadRecord drive(Job& job, LinkState& link, ModuleEmulator& module, int closeLinkAfterCommands = -1) {
  UploadRecord r;
  ModuleLink line(module);
  ManualPauseTimer pause;
  LinkJobRunner runner(line, pause);
  line.onReceived = [&](std::string_view bytes) {
    receiveChunk(link, std::string(bytes));
    runner.replyHandled();
  };
  line.onLost = [&](const std::string&) {
    link.linkOpen = false;
    runner.linkClosed();
  };
  runner.onStep = [&](const UploadStep& s) {
    switch (s.kind) {
      case UploadStep::Kind::Write:
        if (s.text.rfind("BUP(", 0) == 0) {
          r.blockPages.push_back(static_cast<uint32_t>(std::stoul(s.text.substr(4))));
        } else if (s.text.size() != 1024) {
          r.otherWrites.push_back(s.text);
        }
        break;
      case UploadStep::Kind::Progress:
        r.progress.push_back(s.text);
        if (s.value >= 0) r.lastBar = s.value;
        break;
      case UploadStep::Kind::Log:
        r.logLines.push_back(s.text);
        break;
      case UploadStep::Kind::Pause:
        r.pauseMs.push_back(s.value);
        break;
      case UploadStep::Kind::Finished:
        r.finished = true;
        break;
      case UploadStep::Kind::Aborted:
        r.aborted = true;
        break;
    }
  };
  link.linkOpen = true;
  runner.run(std::make_unique<BorrowedJob<Job>>(job));
  for (int guard = 0; guard < 1'000'000 && runner.running(); ++guard) {
    if (closeLinkAfterCommands >= 0 && int(r.blockPages.size()) >= closeLinkAfterCommands && line.isOpen()) {
      line.cut("cut by the test");
    } else if (line.deliverNext()) {
    } else if (pause.end()) {
      ++r.pauses;
    } else {
      break;  // waiting for an answer that will not come
    }
  }
  return r;
}

}  // namespace tarnic::test
