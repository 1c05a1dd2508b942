#include "link/console.h"

#include "text/bytes.h"
#include "text/numbers.h"
#include "workspace/errors.h"

namespace tarnic::console {

std::vector<std::string> trimLines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (const std::string& line : lines) out.emplace_back(trimmed(line));
  return out;
}

void storePage(PageTable& pages, std::string_view pageLabel, std::string_view description,
               const std::vector<std::string>& trimmedLines) {
  if (pageLabel.empty()) return;
  // The label only ever shows a row's first cell, which a page file may have changed:
  // a number outside the table must not write into the header or past the end.
  const auto n = parseDecimal(pageLabel, kPageCount);
  if (!n || *n == 0) {
    throw InputError("'" + std::string(pageLabel) + "' is not a page number (1 to " + std::to_string(kPageCount) + ")");
  }
  std::string text;
  for (size_t i = 0; i < trimmedLines.size(); ++i) text += (i ? "\r\n" : "") + trimmedLines[i];
  pages.store(static_cast<int>(*n), description, textToScript(text));
}

SendWhole sendWhole(const std::vector<std::string>& lines) {
  SendWhole s;
  for (const std::string& line : lines) s.text.append(trimmed(line));
  s.text += '\r';
  s.overBuffer = s.text.size() > kModuleBufferBytes;
  s.logLine = "send:" + s.text + "#13#10";
  return s;
}

}  // namespace tarnic::console
