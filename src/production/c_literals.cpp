#include "production/c_literals.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "designer/cmdwork.h"
#include "flash/flash_image.h"
#include "text/bytes.h"
#include "text/cp936.h"

namespace tarnic {
namespace {

// The source with every "\" at a line's end taken out, and for each byte left the line it
// stands on.
struct Spliced {
  std::string text;
  std::vector<int> lines;
};

Spliced splice(std::string_view source, bool doubleByte) {
  Spliced s;
  s.text.reserve(source.size());
  s.lines.reserve(source.size());
  int line = 1;
  for (size_t i = 0; i < source.size(); ++i) {
    if (doubleByte && uint8_t(source[i]) >= 0x81 && i + 1 < source.size() && source[i + 1] != '\n') {
      s.text += source.substr(i, 2);
      s.lines.insert(s.lines.end(), 2, line);
      ++i;
      continue;
    }
    // "\" LF or "\" CR LF: the next line goes on this one.
    const size_t end = source.substr(i, 3) == "\\\r\n" ? i + 2 : source.substr(i, 2) == "\\\n" ? i + 1 : 0;
    if (end) {
      ++line;
      i = end;
      continue;
    }
    s.text += source[i];
    s.lines.push_back(line);
    if (source[i] == '\n') ++line;
  }
  return s;
}

bool isOctal(char c) { return c >= '0' && c <= '7'; }

class Scanner {
 public:
  Scanner(std::string_view source, bool doubleByte) : s_(splice(source, doubleByte)), doubleByte_(doubleByte) {}

  std::vector<CLiteral> literals() {
    std::vector<CLiteral> found;
    bool joinable = false;  // only blanks and comments since the last literal ended
    while (at_ < size()) {
      const char c = peek();
      if (c == '/' && peek(1) == '/') {
        while (at_ < size() && peek() != '\n') ++at_;
      } else if (c == '/' && peek(1) == '*') {
        const size_t end = s_.text.find("*/", at_ + 2);
        at_ = end == std::string::npos ? size() : end + 2;
      } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
        ++at_;
      } else if (const size_t prefix = stringPrefix(); prefix != std::string::npos) {
        const int line = s_.lines[at_];
        at_ += prefix;
        kinds_.clear();
        std::string bytes = raw_ ? rawString() : quoted('"');
        if (joinable && !found.empty()) {
          found.back().bytes += bytes;
          found.back().kinds += kinds_;
        } else {
          found.push_back({std::move(bytes), kinds_, line});
        }
        joinable = !unended_;  // the compiler would stop at a literal left open
        continue;
      } else if (c == '\'' || ((c == 'L' || c == 'u' || c == 'U') && peek(1) == '\'')) {
        at_ += c == '\'' ? 1 : 2;
        quoted('\'');
        joinable = false;
        continue;
      } else {
        // A word or any other token: what follows is no continuation of a literal. Words
        // are skipped whole, so that the "R" or "u8" inside a name starts no literal.
        if (isWord(c)) {
          // A number may hold digit separators ("1'000"), which start no character constant.
          const bool number = c >= '0' && c <= '9';
          while (at_ < size() && (isWord(peek()) || (number && peek() == '\'' && isWord(peek(1))))) ++at_;
        } else {
          ++at_;
        }
        joinable = false;
        continue;
      }
    }
    return found;
  }

 private:
  size_t size() const { return s_.text.size(); }
  char peek(size_t ahead = 0) const { return at_ + ahead < size() ? s_.text[at_ + ahead] : '\0'; }
  static bool isWord(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || uint8_t(c) >= 0x80;
  }

  // The length of a string literal's opening ("\"", "u8\"", "L\"", "R\"", "u8R\"" …) at the
  // cursor, or npos.
  size_t stringPrefix() {
    for (std::string_view prefix : {"\"", "u8\"", "u\"", "U\"", "L\"", "R\"", "u8R\"", "uR\"", "UR\"", "LR\""}) {
      if (s_.text.compare(at_, prefix.size(), prefix) == 0) {
        raw_ = prefix.size() >= 2 && prefix[prefix.size() - 2] == 'R';
        return prefix.size();
      }
    }
    return std::string::npos;
  }

  // A quoted literal's bytes after its escapes, the cursor past its closing quote (or at its
  // line's end).
  std::string quoted(char quote) {
    std::string bytes;
    unended_ = true;
    while (at_ < size()) {
      const char c = peek();
      if (c == quote) {
        ++at_;
        unended_ = false;
        break;
      }
      if (c == '\n') break;
      if (doubleByte_ && uint8_t(c) >= 0x81 && at_ + 1 < size()) {
        bytes += s_.text.substr(at_, 2);
        kinds_ += "ss";
        at_ += 2;
        continue;
      }
      if (c != '\\') {
        bytes += c;
        kinds_ += 's';
        ++at_;
        continue;
      }
      ++at_;
      const size_t before = bytes.size();
      const char kind = escape(bytes);
      kinds_.append(bytes.size() - before, kind);
    }
    return bytes;
  }

  // Appends what the escape stands for, and says whence (see CLiteral): 'x' for a number,
  // 'u' for a universal character name, 's' for the escapes of plain characters.
  char escape(std::string& bytes) {
    const char c = peek();
    ++at_;
    static constexpr std::string_view kSimple = "ntrabfv", kMeant = "\n\t\r\a\b\f\v";
    if (const size_t simple = kSimple.find(c); simple != std::string_view::npos) {
      bytes += kMeant[simple];
      return 's';
    }
    if (c == 'x') {
      unsigned value = 0;
      while (hexDigitValue(peek()) >= 0) value = value * 16 + unsigned(hexDigitValue(peek())), ++at_;
      bytes += char(value & 0xFF);
      return 'x';
    }
    if (c == 'u' || c == 'U') {
      uint32_t value = 0;
      for (int digits = c == 'u' ? 4 : 8; digits > 0 && hexDigitValue(peek()) >= 0; --digits)
        value = value * 16 + uint32_t(hexDigitValue(peek())), ++at_;
      appendUtf8(bytes, value);
      return 'u';
    }
    if (isOctal(c)) {
      unsigned value = unsigned(c - '0');
      for (int more = 0; more < 2 && isOctal(peek()); ++more) value = value * 8 + unsigned(peek() - '0'), ++at_;
      bytes += char(value & 0xFF);
      return 'x';
    }
    bytes += c;  // \\ \' \" \? and any other
    return 's';
  }

  // R"delimiter( … )delimiter"
  std::string rawString() {
    unended_ = false;
    const size_t open = s_.text.find('(', at_);
    if (open == std::string::npos) {
      at_ = size();
      return {};
    }
    const std::string closing = ")" + s_.text.substr(at_, open - at_) + "\"";
    const size_t end = s_.text.find(closing, open + 1);
    const size_t stop = end == std::string::npos ? size() : end;
    std::string bytes = s_.text.substr(open + 1, stop - open - 1);
    kinds_.assign(bytes.size(), 's');
    at_ = end == std::string::npos ? size() : end + closing.size();
    return bytes;
  }

  Spliced s_;
  bool doubleByte_;
  std::string kinds_;  // of the literal being read
  size_t at_ = 0;
  bool raw_ = false;
  bool unended_ = false;  // the last literal reached its line's end unclosed
};

}  // namespace

std::vector<CLiteral> stringLiterals(std::string_view source, bool doubleByte) {
  return Scanner(source, doubleByte).literals();
}

std::vector<LiteralCommand> textCommandsIn(std::string_view literal) {
  static constexpr std::array<std::string_view, 3> kKinds{"DS", "BS", "PS"};
  static const FlashImage flash;
  static Tcmd reader(flash);
  std::vector<LiteralCommand> found;
  for (size_t at = 0; at + 5 <= literal.size(); ++at) {
    if (std::find(kKinds.begin(), kKinds.end(), literal.substr(at, 2)) == kKinds.end()) continue;
    // Two letters and the dot size: "PS(" is a point, not a text.
    if (literal[at + 4] != '(') continue;
    const std::string name(literal.substr(at, 4));
    if (!std::isdigit(uint8_t(name[2])) || !std::isdigit(uint8_t(name[3]))) continue;
    const size_t open = at + 4;
    const GpuCommand* command = Tcmd::findCommand(name);
    if (!command) continue;
    // The command up to its ")" outside quotes, or to the literal's end.
    size_t end = open + 1;
    for (bool quoted = false; end < literal.size() && (quoted || literal[end] != ')'); ++end) {
      if (literal[end] == '\\')
        ++end;
      else if (literal[end] == '\'')
        quoted = !quoted;
    }
    const std::string_view line = literal.substr(at, std::min(end + 1, literal.size()) - at);
    const Arguments arguments = reader.readArguments(line, command);
    std::string text;
    for (size_t i = 0; i < command->parameters.size(); ++i) {
      if (parameterKind(command->parameters[i]).type == "str") text = arguments[i].text;
    }
    found.push_back({std::string(line), std::stoi(name.substr(2)), text});
    at = open;
  }
  return found;
}

}  // namespace tarnic
