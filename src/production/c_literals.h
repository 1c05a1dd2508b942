#pragma once
// The string literals of a C or C++ source file, read as the compiler reads them: comments
// and character constants skipped, escapes taken, a line continued with "\" joined, and
// literals that follow one another with only blanks and comments between them joined into
// one. Each literal keeps the line it starts on, so that what is found in it can be named
// with its file and line.

#include <string>
#include <string_view>
#include <vector>

namespace tarnic {

struct CLiteral {
  std::string bytes;  // after its escapes
  // For each byte, where it came from: 's' the source's own text (in its encoding), 'x' a
  // numeric escape (the byte as written), 'u' a "\u" or "\U" escape (UTF-8).
  std::string kinds;
  int line = 0;  // where its first piece starts, from 1
};

// Every string literal of `source`, in order. A literal that does not end on its line ends
// there (the compiler would refuse it); nothing is refused. `doubleByte`: the source is code
// page 936, whose second bytes may be "\" or a quote, so a character's two bytes go together.
std::vector<CLiteral> stringLiterals(std::string_view source, bool doubleByte = false);

// A text command found in a literal: "DS16(", "BS24(", "PS32(" …, with the text it draws.
struct LiteralCommand {
  std::string command;  // the command as the literal holds it, up to its ")" or the end
  int size = 0;         // its dot size
  std::string text;     // its text argument, as the module reads it
};

// The text commands of a literal (DS, BS and PS of every size), in order.
std::vector<LiteralCommand> textCommandsIn(std::string_view literal);

}  // namespace tarnic
