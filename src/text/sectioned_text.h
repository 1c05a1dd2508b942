#pragma once
// The reader of our sectioned text files (the build recipe, the build manifest): "[name]"
// headers, "key = value" settings under them, blank lines and "#" comments, an optional
// UTF-8 byte order mark. It walks the lines and hands each to its reader; what a file's
// sections and keys mean is the reader's. Every fault names the file and the line:
// "file:line: reason".

#include <functional>
#include <string>
#include <string_view>

namespace tarnic {

// "file:line: reason", the one form of a fault in a text file.
std::string lineFault(const std::string& file, int line, const std::string& reason);

// Without the spaces, tabs and carriage return around it.
std::string_view trimBlanks(std::string_view text);

struct SectionedLine {
  int number = 0;
  std::string_view raw;    // as written, without its line end
  std::string_view name;   // of a header, without its brackets and blanks
  std::string_view key;    // of a setting, without blanks around it
  std::string_view value;  // of a setting, without blanks around it
};

// How a file words the faults of its structure ("translate(context, …)" texts); the
// reader's own faults are thrown by `fault`.
struct SectionedTextWords {
  const char* context;
  const char* unclosedHeader;       // a "[" line without its "]"
  const char* notASetting;          // %1: the line, as `quote` shows it
  const char* settingBeforeHeader;  // a setting before the first header
  std::function<std::string(std::string_view)> quote;
};

struct SectionedTextReader {
  std::function<void(const SectionedLine&)> header;
  std::function<void(const SectionedLine&)> setting;
  std::function<void(const SectionedLine&)> other;  // blank and comment lines
  // Throws the file's error for a line; a reader that reads only some sections may return
  // for a line outside them, and the line is then passed over.
  std::function<void(int line, const std::string& reason)> fault;
};

// `text` without a byte order mark.
void readSectionedText(std::string_view text, const SectionedTextWords& words, const SectionedTextReader& reader);

}  // namespace tarnic
