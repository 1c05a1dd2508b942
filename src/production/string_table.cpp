/*
 * Turns the lines of a name-and-text table into code page 936 entries, stopping at the first fault
 * with a StringTableError that carries file and line. loadStringTable reads the file and hands its
 * bytes to parseStringTable, which checks the encoding of the whole text before it looks at a
 * line. Each entry then has its name tested by isCIdentifier, is compared with the earlier names
 * and has its text converted by toCp936. A faulty table yields no entries, not even those read
 * before the fault.
 */
#include "production/string_table.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

#include "text/bytes.h"
#include "text/cp936.h"
#include "text/file_io.h"
#include "text/sectioned_text.h"
#include "text/translation.h"

namespace tarnic {
namespace {

constexpr std::array<std::string_view, 37> kC99Keywords{
    "auto",     "break",  "case",     "char",   "const",  "continue", "default",   "do",     "double",  "else",
    "enum",     "extern", "float",    "for",    "goto",   "if",       "inline",    "int",    "long",    "register",
    "restrict", "return", "short",    "signed", "sizeof", "static",   "struct",    "switch", "typedef", "union",
    "unsigned", "void",   "volatile", "while",  "_Bool",  "_Complex", "_Imaginary"};

// "U+00E9 é": a character for people.
std::string characterName(char32_t c, std::string_view utf8) {
  return "U+" + hexDigits(c, 4) + " " + std::string(utf8);
}

// Code page 936 bytes of one line's text, or the first character it cannot hold.
std::string toCp936(std::string_view utf8, const std::string& file, int line) {
  // Tested before the conversion, so that utf8ToCp936 only gets characters the code page holds.
  if (const auto outside = firstOutsideCp936(utf8)) {
    const std::u32string code = utf8ToCodePoints(*outside);
    throw StringTableError(lineFault(
        file, line,
        withArgs(translate("strings", "“%1”不在代码页936中，模块无法显示"), {characterName(code[0], *outside)})));
  }
  return utf8ToCp936(utf8);
}

}  // namespace

bool isCIdentifier(std::string_view name) {
  // Names that begin with "_" or hold "__" are the compiler's own.
  if (name.empty() || (name[0] >= '0' && name[0] <= '9') || name[0] == '_' || name.find("__") != name.npos)
    return false;
  // The ranges are spelled out in ASCII, so the bytes of a letter such as "é" fail whatever the
  // locale.
  const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
  // The match is case-sensitive: "int" is refused, "Int" passes.
  return plain && std::find(kC99Keywords.begin(), kC99Keywords.end(), name) == kC99Keywords.end();
}

std::vector<TableString> parseStringTable(std::string_view text, const std::string& file) {
  text = withoutUtf8Bom(text);
  if (const size_t valid = validUtf8Length(text); valid < text.size()) {
    const std::string_view before = text.substr(0, valid);
    throw StringTableError(
        lineFault(file, int(std::count(before.begin(), before.end(), '\n')) + 1, translate("strings", "不是 UTF-8")));
  }
  std::vector<TableString> table;
  std::map<std::string, int> lineOfName;  // in capitals
  int number = 0;
  for (const std::string& raw : splitLines(text)) {
    // Counted before the skip below, so that blank and comment lines keep the numbers in step with
    // the file.
    ++number;
    const std::string_view line = trimBlanks(raw);
    if (line.empty() || line[0] == '#') continue;
    // The first "=" divides the line: "a = b = c" names "a" with the text "b = c".
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
      throw StringTableError(lineFault(file, number, translate("strings", "要写成“名称 = 文字”")));
    const std::string name(trimBlanks(line.substr(0, equals)));
    if (!isCIdentifier(name)) {
      throw StringTableError(lineFault(
          file, number,
          withArgs(translate("strings", "“%1”不是C语言的名称（字母、数字和_，不以数字或_开头，没有__）"), {name})));
    }
    // The export's macros spell the names in capitals: "Menu" and "menu" would be one.
    if (const auto [before, added] = lineOfName.emplace(asciiUpper(name), number); !added) {
      throw StringTableError(lineFault(
          file, number,
          withArgs(translate("strings", "名称“%1”在第%2行已经用过"), {name, std::to_string(before->second)})));
    }
    // The name keeps its own spelling; only the map key is in capitals. "name =" is accepted and
    // gives an empty text.
    table.push_back({name, toCp936(trimBlanks(line.substr(equals + 1)), file, number), number});
  }
  return table;
}

std::vector<TableString> loadStringTable(const std::filesystem::path& root) {
  const auto text = readWholeFile(root / kStringTablePath);
  if (!text) return {};
  return parseStringTable(*text, kStringTablePath);
}

}  // namespace tarnic
