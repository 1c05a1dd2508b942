/*
 * Exercises how chunks from the serial line change a LinkState and how the receive log grows and
 * is cut. Reply state and reply buffer carry over from chunk to chunk, so the order of the calls
 * is part of each case. The log functions are checked by their returned text alone.
 */
#include <gtest/gtest.h>

#include "link/receive.h"

namespace tarnic {
namespace {

struct Step {
  const char* chunk;
  int replyState;
  const char* replyBuffer;
};

// Plays the steps in order on one LinkState, so a marker may be split between chunks. A non-zero
// upload page puts the link in upload mode; page 0 is console mode, where the buffer stays empty.
void play(bool uploading, std::initializer_list<Step> steps, const char* what) {
  LinkState link;
  link.uploadPage = Page{uploading ? 4096u : 0u};
  int i = 0;
  for (const Step& s : steps) {
    receiveChunk(link, s.chunk);
    EXPECT_EQ(link.replyState, s.replyState) << what << ", chunk " << i;
    EXPECT_EQ(link.replyBuffer, s.replyBuffer) << what << ", chunk " << i;
    ++i;
  }
}

TEST(ReceiveRules, AnyChunkIsAReplyAndOkokDuringAnUploadIsATransferError) {
  play(false, {{"OKOK", 1, ""}, {"", 1, ""}}, "console mode never sees a transfer error");
  play(true, {{"OK", 1, "OK"}, {"OK", 2, ""}}, "two halves of the marker");
  play(true, {{"xOKOKy", 2, ""}, {"OK", 1, "OK"}}, "the buffer starts afresh after the marker");
  play(true, {{"OKO", 1, "OKO"}, {"K", 2, ""}}, "split in another place");
}

TEST(ReceiveRules, AMarkerBeforeTheKeptTailIsCutAway) {
  LinkState link;
  link.uploadPage = Page{100};
  receiveChunk(link, "OKO");
  receiveChunk(link, std::string(130, 'a'));  // 133 characters: the "OKO" goes
  // Only the last 16 characters are kept, so the "K" that follows cannot complete "OKOK" and
  // counts as a plain reply.
  EXPECT_EQ(link.replyBuffer, std::string(16, 'a'));
  receiveChunk(link, "K");
  EXPECT_EQ(link.replyState, 1);
}

TEST(ReceiveLog, IsCutToItsLastThreeLinesPast1024Characters) {
  const std::string thousand = "first\r\n" + std::string(991, 'x') + "\r\n";  // 1000 characters
  EXPECT_EQ(appendToReceiveLog(thousand, "short"), thousand + "short");       // 1005: kept
  // 1000 + 43 characters pass the limit, so "first" and the x line go.
  EXPECT_EQ(appendToReceiveLog(thousand, "line A\r\nline B\r\nline C, long enough to pass"),
            "line A\r\nline B\r\nline C, long enough to pass\r\n");
  // A final line break makes no extra line.
  EXPECT_EQ(appendToReceiveLog(thousand, "line A\r\nline B\r\nline C, long enough to pass\r\n"),
            "line A\r\nline B\r\nline C, long enough to pass\r\n");
  // Fewer than three lines: the missing ones are empty.
  EXPECT_EQ(appendToReceiveLog(std::string(1020, 'y'), "12345"), "\r\n\r\n" + std::string(1020, 'y') + "12345\r\n");
  // Characters, not bytes: 1,000 Chinese characters are 3,000 bytes but stay.
  std::string chinese;
  for (int i = 0; i < 1000; ++i) chinese += "字";
  EXPECT_EQ(appendToReceiveLog(chinese, "ok"), chinese + "ok");
}

TEST(ReceiveLog, AddedLinesStandOnTheirOwn) {
  EXPECT_EQ(addReceiveLogLine("串口命令接收区", "send:CLS();\r#13#10"), "串口命令接收区\r\nsend:CLS();\r#13#10\r\n");
  // A line break goes in front only if the log has text that does not already end with one.
  EXPECT_EQ(addReceiveLogLine("OK\r\n", "x"), "OK\r\nx\r\n");
  EXPECT_EQ(addReceiveLogLine("", "x"), "x\r\n");
}

}  // namespace
}  // namespace tarnic
