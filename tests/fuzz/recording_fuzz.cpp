// A serial recording of any bytes: it is refused with a RecordingError or read; the lines
// written for what was read read back as the same chunks.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "link/session_recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The input as the bytes of one chunk: its line reads back as the same bytes.
  const tarnic::RecordedChunk raw{7, tarnic::ChunkFrom::Module, std::string(text), 0};
  const auto back = tarnic::readRecording(tarnic::recordingLine(raw), "session.rec");
  if (back.size() != 1 || !(back[0] == raw)) __builtin_trap();
  std::vector<tarnic::RecordedChunk> chunks;
  try {
    chunks = tarnic::readRecording(text, "session.rec");
  } catch (const tarnic::RecordingError&) {
    return 0;
  }
  std::string again;
  for (const auto& chunk : chunks) again += tarnic::recordingLine(chunk) + "\n";
  if (tarnic::readRecording(again, "session.rec") != chunks) __builtin_trap();
  return 0;
}
