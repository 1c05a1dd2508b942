#include "link/console.h"

#include "text/bytes.h"
#include "text/errors.h"
#include "text/numbers.h"
#include "text/translation.h"

namespace tarnic::console {

std::string trimLines(std::string_view text) {
  std::string out;
  const std::vector<std::string> lines = splitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) out.append(i ? "\r\n" : "").append(trimmed(lines[i]));
  if (!text.empty() && (text.back() == '\n' || text.back() == '\r')) out += "\r\n";
  return out;
}

void storePage(PageTable& pages, std::string_view pageLabel, std::string_view description, std::string_view text) {
  if (pageLabel.empty()) return;
  // The label only ever shows a row's first cell, which a page file may have changed:
  // a number outside the table must not write into the header or past the end.
  const auto n = parseDecimal(pageLabel, kPageCount);
  if (!n || *n == 0) {
    throw InputError(withArgs(translate("window", "“%1”不是页号（1至%2）"), {pageLabel, std::to_string(kPageCount)}));
  }
  pages.store(static_cast<int>(*n), description, textToScript(text));
}

SendWhole sendWhole(std::string_view text) {
  SendWhole s;
  for (const std::string& line : splitLines(text)) s.text.append(trimmed(line));
  s.text += '\r';
  s.overBuffer = s.text.size() > kModuleBufferBytes;
  s.logLine = "send:" + s.text + "#13#10";
  return s;
}

}  // namespace tarnic::console
