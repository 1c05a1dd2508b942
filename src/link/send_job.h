#pragma once
// Command lines sent one at a time, each once the module has answered the one before: the
// V3 edition's "发送指令" and its "整体发送", which is one line. Each is logged as it goes.

#include <string>
#include <string_view>
#include <vector>

#include "link/link_job.h"
#include "link/link_state.h"

namespace tarnic {

struct SendLine {
  std::string bytes;    // code page 936, ending in its CR
  std::string logLine;  // UTF-8
};

// "发送指令": each line of the send area as it stands, with one CR.
std::vector<SendLine> linesToSend(std::string_view text);
// "整体发送": the lines trimmed and joined, with one CR; its log line keeps the CR. No length
// is checked: the V3 firmware takes what it can.
SendLine wholeToSend(std::string_view text);

class SendJob : public LinkJob {
 public:
  SendJob(LinkState& link, std::vector<SendLine> lines);

  UploadSteps start() override;
  // Any answer lets the next line go.
  UploadSteps onReply() override;
  // No answer can come any more: the lines not yet sent are dropped.
  UploadSteps onLinkClosed() override;
  bool ended() const override { return ended_; }

 private:
  UploadSteps next();

  LinkState& link_;
  std::vector<SendLine> lines_;
  size_t next_ = 0;
  bool ended_ = false;
};

}  // namespace tarnic
