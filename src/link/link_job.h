#pragma once
// Work on the link that writes to the module and waits for its answers: an upload, or
// command lines sent one at a time. It does no I/O itself: it is told what happened (a reply
// was handled, the link closed, a pause ended) and answers with the steps its driver carries
// out.

#include <string>
#include <vector>

namespace tarnic {

struct UploadStep {
  enum class Kind {
    Write,     // text: the bytes, in one write
    Progress,  // text: for Label13; value: for pb1, or -1 to leave the bar as it is
    Log,       // text: a line for the receive log (UTF-8)
    Pause,     // value: milliseconds; then onPauseEnded()
    Finished,
    Aborted,  // the link closed; the progress stays as it was
  };
  // What a Log line tells: most are lines of the log; an upload also says so when a region
  // starts (value: which of its commands, from 1), and how it ended, which a front end shows
  // beside its progress.
  enum class Line { Plain, RegionStarts, Summary };
  Kind kind;
  std::string text;
  int value = 0;
  Line line = Line::Plain;
};
using UploadSteps = std::vector<UploadStep>;

class LinkJob {
 public:
  virtual ~LinkJob() = default;
  virtual UploadSteps start() = 0;
  // The receive handler has taken a chunk (ReplyState may have changed).
  virtual UploadSteps onReply() = 0;
  // LinkOpen went off: a job that waits for the module ends.
  virtual UploadSteps onLinkClosed() = 0;
  virtual UploadSteps onPauseEnded() { return {}; }
  virtual bool ended() const = 0;
};

// A job that the runner runs while its owner keeps it, to ask it how it went once the runner
// has let go. `Job` is any LinkJob.
template <typename Job>
class BorrowedJob : public LinkJob {
 public:
  explicit BorrowedJob(Job& job) : job_(job) {}
  UploadSteps start() override { return job_.start(); }
  UploadSteps onReply() override { return job_.onReply(); }
  UploadSteps onLinkClosed() override { return job_.onLinkClosed(); }
  UploadSteps onPauseEnded() override { return job_.onPauseEnded(); }
  bool ended() const override { return job_.ended(); }

 private:
  Job& job_;
};

}  // namespace tarnic
