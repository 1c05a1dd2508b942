/*
 * Turns chunks of serial traffic into text lines and back. recordingLine escapes whatever would
 * break a line or be unreadable, RecordingWriter stamps each chunk with its time and appends that
 * line to a file, and readRecording parses such text into chunks again. Both directions share one
 * grammar, so an escape added to one must be added to the other.
 */
#include "link/session_recording.h"

#include "text/bytes.h"
#include "text/cp936.h"
#include "text/sectioned_text.h"
#include "text/translation.h"

namespace tarnic {
namespace {

constexpr std::string_view kHeader = "# tarnic serial recording";

}  // namespace

std::string recordingLine(const RecordedChunk& chunk) {
  std::string line = std::to_string(chunk.ms) + (chunk.from == ChunkFrom::Host ? " > " : " < ");
  const std::string& b = chunk.bytes;
  for (size_t i = 0; i < b.size(); ++i) {
    const auto c = uint8_t(b[i]);
    if (c == '\\') {
      line += "\\\\";
    } else if (c == '\r') {
      line += "\\r";
    } else if (c == '\n') {
      line += "\\n";
    } else if (c == '\t') {
      line += "\\t";
    } else if (c >= 0x20 && c < 0x7F) {
      line += char(c);
    } else if (c >= 0x81 && i + 1 < b.size()) {
      // A character of code page 936 as UTF-8, when it reads back as the same two bytes.
      const std::string pair = b.substr(i, 2);
      const std::string utf8 = cp936ToUtf8(pair);
      // The round trip guards against pairs that decode but encode back as other bytes. C4 E3 is
      // written as 你; a pair that fails gives only its first byte as \x, and the second is then
      // looked at on its own.
      if (cp936DoubleByte(c, uint8_t(b[i + 1])) != U'\uFFFD' && utf8ToCp936(utf8) == pair) {
        line += utf8;
        ++i;
      } else {
        line += "\\x" + hexDigits(c, 2);
      }
    } else {
      line += "\\x" + hexDigits(c, 2);
    }
  }
  return line;
}

std::vector<RecordedChunk> readRecording(std::string_view text, const std::string& file) {
  std::vector<RecordedChunk> chunks;
  int number = 0;
  // An editor may have saved the file with UTF-8's byte order mark.
  for (const std::string& raw : splitLines(withoutUtf8Bom(text))) {
    ++number;
    auto fail = [&](const std::string& reason) { throw RecordingError(lineFault(file, number, reason)); };
    if (raw.empty() || raw.front() == '#') continue;
    const size_t space = raw.find(' ');
    // The length test comes before raw[space + 1] is read. "5 >" passes with no bytes; "5 >x" does
    // not, as a blank must follow the arrow.
    if (space == std::string::npos || space + 2 > raw.size() || (raw[space + 1] != '>' && raw[space + 1] != '<') ||
        (raw.size() > space + 2 && raw[space + 2] != ' ')) {
      fail(translate("recording", "不是“MILLISECONDS > BYTES”或“MILLISECONDS < BYTES”"));
    }
    RecordedChunk chunk;
    chunk.line = number;
    chunk.from = raw[space + 1] == '>' ? ChunkFrom::Host : ChunkFrom::Module;
    for (size_t i = 0; i < space; ++i) {
      // Twelve digits at most keep chunk.ms far below the int64_t limit.
      if (raw[i] < '0' || raw[i] > '9' || space > 12)
        fail(withArgs(translate("recording", "“%1”不是以毫秒计的时间"), {raw.substr(0, space)}));
      chunk.ms = chunk.ms * 10 + (raw[i] - '0');
    }
    if (space == 0) fail(translate("recording", "这一行没有时间"));
    if (!chunks.empty() && chunk.ms < chunks.back().ms) fail(translate("recording", "时间倒退了"));
    const std::string body = raw.size() > space + 3 ? raw.substr(space + 3) : std::string();
    std::string plain;  // UTF-8 text between escapes, turned into code page 936 as a whole
    auto takePlain = [&] {
      if (plain.empty()) return;
      chunk.bytes += utf8ToCp936(plain);
      plain.clear();
    };
    for (size_t i = 0; i < body.size(); ++i) {
      if (body[i] != '\\') {
        plain += body[i];
        continue;
      }
      // Text gathered so far goes in first, or the escaped byte would land ahead of it. A
      // multi-byte UTF-8 character has no backslash byte inside, so it is not split here.
      takePlain();
      if (i + 1 >= body.size()) fail(translate("recording", "行尾有一个“\\”"));
      const char e = body[++i];
      if (e == '\\') {
        chunk.bytes += '\\';
      } else if (e == 'r') {
        chunk.bytes += '\r';
      } else if (e == 'n') {
        chunk.bytes += '\n';
      } else if (e == 't') {
        chunk.bytes += '\t';
      } else if (e == 'x' && i + 2 < body.size() && hexDigitValue(body[i + 1]) >= 0 &&
                 hexDigitValue(body[i + 2]) >= 0) {
        // \x1B gives 1 * 16 + 11 = 27; the index then steps over both digits.
        chunk.bytes += char(hexDigitValue(body[i + 1]) * 16 + hexDigitValue(body[i + 2]));
        i += 2;
      } else {
        fail(withArgs(translate("recording", "“\\%1”不是转义（\\\\、\\r、\\n、\\t、\\xHH）"), {std::string(1, e)}));
      }
    }
    takePlain();
    chunks.push_back(std::move(chunk));
  }
  return chunks;
}

RecordingWriter::RecordingWriter(const std::filesystem::path& file)
    : file_(file), out_(file, std::ios::binary | std::ios::trunc) {
  if (!out_) throw FileError(withArgs(translate("recording", "无法写入录音 %1"), {file.string()}));
  out_ << kHeader << "\n";
  out_.flush();
}

void RecordingWriter::add(ChunkFrom from, std::string_view bytes) {
  // The steady clock does not run backwards, so the times keep the order readRecording insists on.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_);
  out_ << recordingLine({ms.count(), from, std::string(bytes), 0}) << "\n";
  out_.flush();
  // Tested after the flush, because a buffered write may show its failure only there.
  if (!out_) throw FileError(withArgs(translate("recording", "无法再写入录音 %1（磁盘满了吗？）"), {file_.string()}));
}

}  // namespace tarnic
