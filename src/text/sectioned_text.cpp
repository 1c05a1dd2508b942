/*
 * Walks the text line by line and hands each line to a callback of the reader. Tests run in order:
 * blank or comment, header, setting. A bad line goes to fault; if that returns, the line is
 * skipped. The views handed out point into the caller's text and last only as long as it does.
 */
#include "text/sectioned_text.h"

#include "text/translation.h"

namespace tarnic {
std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string lineFault(const std::string& file, int line, const std::string& reason) {
  return file + ":" + std::to_string(line) + ": " + reason;
}

void readSectionedText(std::string_view text, const SectionedTextWords& words, const SectionedTextReader& reader) {
  int headerLine = 0;
  size_t at = 0;
  for (int number = 1; at < text.size(); ++number) {
    const size_t end = std::min(text.find('\n', at), text.size());
    SectionedLine line;
    line.number = number;
    line.raw = text.substr(at, end - at);
    if (line.raw.ends_with('\r')) line.raw.remove_suffix(1);
    at = end + 1;
    const std::string_view content = trimBlanks(line.raw);
    if (content.empty() || content.front() == '#') {
      if (reader.other) reader.other(line);
      continue;
    }
    if (content.front() == '[') {
      // A lone "[" also ends here, so the substr below always has two brackets to remove.
      if (content.back() != ']') {
        reader.fault(number, translate(words.context, words.unclosedHeader));
        continue;
      }
      line.name = trimBlanks(content.substr(1, content.size() - 2));
      reader.header(line);
      headerLine = number;
      continue;
    }
    const size_t equals = content.find('=');
    if (equals == std::string_view::npos) {
      reader.fault(number, withArgs(translate(words.context, words.notASetting), {words.quote(content)}));
      continue;
    }
    // Lines count from 1, so 0 means that no header has been read yet.
    if (headerLine == 0) {
      reader.fault(number, translate(words.context, words.settingBeforeHeader));
      continue;
    }
    // Only the first "=" splits: "a = b=c" gives the key a and the value b=c.
    line.key = trimBlanks(content.substr(0, equals));
    line.value = trimBlanks(content.substr(equals + 1));
    reader.setting(line);
  }
}

}  // namespace tarnic
