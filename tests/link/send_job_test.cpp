/*
 * Drives a SendJob by hand, without a port: the tests feed answers into the LinkState with
 * receiveChunk and then ask the job for its next steps. The job reads that shared state, so the
 * chunk has to come before onReply. The steps are flattened to strings so that their kind, text
 * and order are compared at once.
 */
#include <gtest/gtest.h>

#include "link/receive.h"
#include "link/send_job.h"
#include "text/cp936.h"

namespace tarnic {
namespace {

std::vector<std::string> described(const UploadSteps& steps) {
  std::vector<std::string> out;
  for (const UploadStep& s : steps) {
    switch (s.kind) {
      case UploadStep::Kind::Write:
        out.push_back("write " + s.text);
        break;
      case UploadStep::Kind::Log:
        out.push_back("log " + s.text);
        break;
      case UploadStep::Kind::Finished:
        out.push_back("finished");
        break;
      case UploadStep::Kind::Aborted:
        out.push_back("aborted");
        break;
      default:
        out.push_back("other");
    }
  }
  return out;
}

TEST(SendJob, SendsEachLineOnceTheOneBeforeWasAnswered) {
  LinkState link;
  link.linkOpen = true;
  // The text is CP936 as it goes over the line, while the log steps below are expected in UTF-8.
  // Indentation is kept and each line ends in a single "\r".
  SendJob job(link, linesToSend(utf8ToCp936("CLS(0);\r\n  DS12(0,0,'你好',1);\r\n")));
  EXPECT_EQ(described(job.start()), (std::vector<std::string>{"log send:CLS(0);", "write CLS(0);\r"}));
  EXPECT_TRUE(described(job.onReply()).empty()) << "no answer yet";
  receiveChunk(link, "OK");
  EXPECT_EQ(described(job.onReply()), (std::vector<std::string>{"log send:  DS12(0,0,'你好',1);",
                                                                "write " + utf8ToCp936("  DS12(0,0,'你好',1);\r")}));
  EXPECT_FALSE(job.ended()) << "the last line waits for its answer too";
  receiveChunk(link, "OKOK");  // any answer will do
  EXPECT_EQ(described(job.onReply()), std::vector<std::string>{"finished"});
  EXPECT_TRUE(job.ended());
}

TEST(SendJob, AClosedLinkEndsTheWait) {
  LinkState link;
  link.linkOpen = true;
  // Two lines, so the job is still waiting on "A" with "B" unsent when the link closes.
  SendJob job(link, linesToSend("A\r\nB"));
  job.start();
  link.linkOpen = false;
  EXPECT_EQ(described(job.onLinkClosed()), std::vector<std::string>{"aborted"});
  EXPECT_TRUE(job.ended());
}

TEST(SendJob, AWholeTextGoesAsOneLineWhateverItsLength) {
  const std::string text = std::string(700, 'a') + "\r\n  " + std::string(700, 'b');
  // Unlike linesToSend, this joins the lines: the break and the indentation after it go, leaving
  // 1400 characters and one final "\r".
  const SendLine whole = wholeToSend(text);
  EXPECT_EQ(whole.bytes, std::string(700, 'a') + std::string(700, 'b') + "\r");
  EXPECT_EQ(whole.logLine, "send:" + whole.bytes);
}

}  // namespace
}  // namespace tarnic
