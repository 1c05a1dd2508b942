/*
 * Splits text into command lines and sends them one by one, the next going out when an answer has
 * come. start() and onReply() both move on through next(), which also ends the job when the lines
 * run out or the link is closed.
 */
#include "link/send_job.h"

#include "link/console.h"
#include "text/bytes.h"
#include "text/cp936.h"

namespace tarnic {

std::vector<SendLine> linesToSend(std::string_view text) {
  std::vector<SendLine> lines;
  for (const std::string& line : splitLines(text)) lines.push_back({line + "\r", "send:" + cp936ToUtf8(line)});
  return lines;
}

SendLine wholeToSend(std::string_view text) {
  const std::string bytes = console::sendWhole(text).text;
  return {bytes, "send:" + cp936ToUtf8(bytes)};
}

SendJob::SendJob(LinkState& link, std::vector<SendLine> lines) : link_(link), lines_(std::move(lines)) {}

UploadSteps SendJob::start() { return next(); }

UploadSteps SendJob::next() {
  if (next_ >= lines_.size() || !link_.linkOpen) {
    ended_ = true;
    // Finished waits for the last line's answer too: two lines take two replies. An empty list
    // finishes at once.
    return {{next_ >= lines_.size() ? UploadStep::Kind::Finished : UploadStep::Kind::Aborted, ""}};
  }
  const SendLine& line = lines_[next_++];
  // Reset before the write, so that an older answer does not release the next line.
  link_.replyState = kWaitingForReply;
  return {{UploadStep::Kind::Log, line.logLine}, {UploadStep::Kind::Write, line.bytes}};
}

UploadSteps SendJob::onReply() {
  if (ended_ || link_.replyState == kWaitingForReply) return {};
  return next();
}

UploadSteps SendJob::onLinkClosed() {
  if (ended_) return {};
  ended_ = true;
  return {{UploadStep::Kind::Aborted, ""}};
}

}  // namespace tarnic
