#pragma once
// A serial session recorded: every chunk of both directions with its time, as a text file
// one chunk a line, readable in an editor and diffable:
//
//   # tarnic serial recording
//   0 > CLS(0);DS16(0,0,'你好',1);\r
//   14 < OK\r\n
//
// The milliseconds since the recording began, ">" for what the host sent and "<" for what
// the module answered, then the bytes: printable ASCII as it is, a code page 936 character
// as UTF-8, "\\" for a backslash, "\r", "\n" and "\t", and "\xHH" for any other byte.
// A UTF-8 byte order mark at the start of the file is passed over.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "text/errors.h"

namespace tarnic {

class RecordingError : public InputError {
 public:
  using InputError::InputError;
};

enum class ChunkFrom { Host, Module };

struct RecordedChunk {
  int64_t ms = 0;
  ChunkFrom from = ChunkFrom::Host;
  std::string bytes;
  int line = 0;  // in the file it was read from
  friend bool operator==(const RecordedChunk& a, const RecordedChunk& b) {
    return a.ms == b.ms && a.from == b.from && a.bytes == b.bytes;
  }
};

// The line of a chunk, without its end.
std::string recordingLine(const RecordedChunk& chunk);
// Every chunk of a recording's text; throws RecordingError naming the file, the line and
// the reason for the first line it cannot read.
std::vector<RecordedChunk> readRecording(std::string_view text, const std::string& file);

// Writes chunks to a file as they come, each line flushed, so that what was recorded stays
// when the program ends.
class RecordingWriter {
 public:
  // Throws FileError when the file cannot be made.
  explicit RecordingWriter(const std::filesystem::path& file);
  // Throws FileError when the line cannot be written.
  void add(ChunkFrom from, std::string_view bytes);

 private:
  std::filesystem::path file_;
  std::ofstream out_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

}  // namespace tarnic
