/*
 * Checks the text form of a serial recording in both directions: recordingLine writes a chunk as
 * time, direction and escaped bytes, and readRecording turns such text back into chunks. Writing
 * and reading must be exact inverses for any bytes the cases hold, including broken CP936.
 * Unreadable input throws a RecordingError.
 */
#include <gtest/gtest.h>

#include "link/session_recording.h"
#include "text/cp936.h"

namespace tarnic {
namespace {

TEST(SessionRecording, ALineShowsTheBytesReadablyAndReadsBackTheSame) {
  // Bytes that form a CP936 character are shown as that character, even if the second byte is an
  // ASCII letter or a backslash; others are escaped. The explicit length 8 keeps the zero byte in
  // the string. "\xB0" and "A" are separate literals because a hex escape would take the A as
  // another digit.
  struct Case {
    RecordedChunk chunk;
    std::string line;
  } cases[] = {
      {{0, ChunkFrom::Host, "CLS(0);\r", 0}, "0 > CLS(0);\\r"},
      {{14, ChunkFrom::Module, "OK\r\n", 0}, "14 < OK\\r\\n"},
      {{15, ChunkFrom::Host, utf8ToCp936("DS16(0,0,'你好',1);"), 0}, "15 > DS16(0,0,'你好',1);"},
      {{16, ChunkFrom::Host, std::string("a\\b\t\x00\x7f\xff\x80", 8), 0}, "16 > a\\\\b\\t\\x00\\x7F\\xFF\\x80"},
      {{17, ChunkFrom::Host, "\xB0", 0}, "17 > \\xB0"},  // a lead byte without its second byte
      {{17, ChunkFrom::Host,
        "\xB0"
        "A",
        0},
       "17 > 癆"},                                        // an ASCII trail byte
      {{17, ChunkFrom::Host, "\x81\x5C", 0}, "17 > 乗"},  // a trail byte that is a backslash
      {{18, ChunkFrom::Module, "", 0}, "18 < "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(recordingLine(c.chunk), c.line);
    const auto back = readRecording("# tarnic serial recording\n" + c.line + "\n", "r.txt");
    ASSERT_EQ(back.size(), 1u) << c.line;
    EXPECT_EQ(back[0], c.chunk) << c.line;
    EXPECT_EQ(back[0].line, 2);
  }
}

TEST(SessionRecording, AUtf8ByteOrderMarkAtTheStartIsPassedOver) {
  // As an editor saves the file: before the header, or before the first chunk.
  for (const char* text : {"\xEF\xBB\xBF# tarnic serial recording\n3 > A\n",
                           "\xEF\xBB\xBF"
                           "3 > A\n"}) {
    const auto chunks = readRecording(text, "r.txt");
    ASSERT_EQ(chunks.size(), 1u) << text;
    EXPECT_EQ(chunks[0], (RecordedChunk{3, ChunkFrom::Host, "A", 0})) << text;
  }
}

TEST(SessionRecording, RefusesALineItCannotReadWithTheFileTheLineAndTheReason) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"12 CLS\n", "r.txt:1: 不是“MILLISECONDS > BYTES”"}, {"x1 > CLS\n", "r.txt:1: “x1”不是以毫秒计的时间"},
      {"5 > a\n3 < b\n", "r.txt:2: 时间倒退了"},           {"5 > a\\q\n", "r.txt:1: “\\q”不是转义"},
      {"5 > a\\x4\n", "r.txt:1: “\\x”不是转义"},           {"5 > a\\\n", "r.txt:1: 行尾有一个“\\”"},
  };
  for (const Case& c : cases) {
    try {
      readRecording(c.text, "r.txt");
      ADD_FAILURE() << c.text;
    } catch (const RecordingError& e) {
      // Position 0 means that the message starts with the expected text; more may follow it.
      EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace tarnic
