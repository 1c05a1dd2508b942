#pragma once
// Drives an upload against the emulated module's core as a port would, answering every
// write at once, and records what went over the line.

#include <deque>
#include <string>
#include <vector>

#include "link/receive.h"
#include "link/upload_commands.h"
#include "module/module_emulator.h"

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

// `Job` is BlockUpload or UploadJob. Returns when the job ends or `maxSteps` batches passed.
template <typename Job>
UploadRecord drive(Job& job, LinkState& link, ModuleEmulator& module, int closeLinkAfterCommands = -1) {
  UploadRecord r;
  std::deque<std::string> replies;
  int pausesPending = 0;
  auto run = [&](const UploadSteps& steps) {
    for (const UploadStep& s : steps) {
      switch (s.kind) {
        case UploadStep::Kind::Write:
          if (s.text.rfind("BUP(", 0) == 0) {
            r.blockPages.push_back(static_cast<uint32_t>(std::stoul(s.text.substr(4))));
          } else if (s.text.size() != 1024) {
            r.otherWrites.push_back(s.text);
          }
          if (std::string reply = module.receive(s.text); !reply.empty()) replies.push_back(reply);
          break;
        case UploadStep::Kind::Progress:
          r.progress.push_back(s.text);
          if (s.value >= 0) r.lastBar = s.value;
          break;
        case UploadStep::Kind::Log:
          r.logLines.push_back(s.text);
          break;
        case UploadStep::Kind::Pause:
          ++pausesPending;
          r.pauseMs.push_back(s.value);
          break;
        case UploadStep::Kind::Finished:
          r.finished = true;
          break;
        case UploadStep::Kind::Aborted:
          r.aborted = true;
          break;
      }
    }
  };
  link.linkOpen = true;
  run(job.start());
  for (int guard = 0; guard < 1'000'000 && !job.ended(); ++guard) {
    if (closeLinkAfterCommands >= 0 && int(r.blockPages.size()) >= closeLinkAfterCommands && link.linkOpen) {
      link.linkOpen = false;
      replies.clear();
      run(job.onLinkClosed());
    } else if (!replies.empty()) {
      receiveChunk(link, replies.front());
      replies.pop_front();
      run(job.onReply());
    } else if (pausesPending > 0) {
      --pausesPending;
      ++r.pauses;
      run(job.onPauseEnded());
    } else if (!link.linkOpen) {
      run(job.onLinkClosed());
    } else {
      break;  // waiting for an answer that will not come
    }
  }
  return r;
}

}  // namespace tarnic::test
