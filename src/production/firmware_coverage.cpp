#include "production/firmware_coverage.h"

#include <algorithm>
#include <array>
#include <set>

#include "designer/page_gestures.h"
#include "production/c_literals.h"
#include "text/bytes.h"
#include "text/cp936.h"
#include "text/errors.h"
#include "text/file_io.h"
#include "text/translation.h"

namespace tarnic {
namespace {

namespace fs = std::filesystem;

bool isSource(const fs::path& file) {
  static constexpr std::array<std::string_view, 5> kKinds{".c", ".h", ".cpp", ".hpp", ".ino"};
  const std::string extension = file.extension().string();
  return std::find(kKinds.begin(), kKinds.end(), extension) != kKinds.end();
}

// A literal's bytes in code page 936, or why they cannot be. Numeric escapes are bytes as
// the firmware sends them; a universal character name is the character; the rest is the
// source's own text, in its encoding.
std::string cp936Of(const CLiteral& literal, SourceEncoding encoding, std::string& fault) {
  const std::string& bytes = literal.bytes;
  std::string cp936;
  for (size_t at = 0; at < bytes.size();) {
    const char kind = literal.kinds[at];
    size_t end = at;
    while (end < bytes.size() && literal.kinds[end] == kind) ++end;
    const std::string run = bytes.substr(at, end - at);
    if (kind == 'x') {
      cp936 += run;
    } else if (kind == 's' && encoding == SourceEncoding::Gbk) {
      for (size_t i = 0; i < run.size(); ++i) {
        const uint8_t lead = uint8_t(run[i]);
        if (lead < 0x80) continue;
        if (lead == 0x80 || lead == 0xFF || i + 1 >= run.size() ||
            cp936DoubleByte(lead, uint8_t(run[i + 1])) == U'\uFFFD') {
          fault = withArgs(translate("firmware", "不是有效的GBK（代码页936）：第%1个字节0x%2"),
                           {std::to_string(at + i + 1), hexDigits(lead, 2)});
          return {};
        }
        ++i;
      }
      cp936 += run;
    } else {
      if (const size_t valid = validUtf8Length(run); valid < run.size()) {
        fault = withArgs(translate("firmware", "不是有效的UTF-8：第%1个字节0x%2"),
                         {std::to_string(at + valid + 1), hexDigits(uint8_t(run[valid]), 2)});
        return {};
      }
      if (const auto outside = firstOutsideCp936(run)) {
        fault = withArgs(translate("firmware", "“%1”不在代码页936中，模块无法显示"), {*outside});
        return {};
      }
      cp936 += utf8ToCp936(run);
    }
    at = end;
  }
  return cp936;
}

// Where the printf conversion that starts at the "%" at `at` ends (its letter), or npos when
// none starts there.
size_t conversionEnd(std::string_view text, size_t at) {
  size_t end = at + 1;
  while (end < text.size() && std::string_view("-+ #0123456789.*hljztL").find(text[end]) != std::string_view::npos)
    ++end;
  const bool letter =
      end < text.size() && std::string_view("diouxXeEfFgGaAcspn").find(text[end]) != std::string_view::npos;
  return letter ? end : std::string::npos;
}

// The literal with every printf conversion outside quotes made a "0", so that the module's
// reader takes a position the firmware computes as a number ("DS16(%d,%d,'温度',1);").
std::string withNumbersForConversions(const std::string& literal) {
  std::string out;
  bool quoted = false;
  for (size_t at = 0; at < literal.size(); ++at) {
    const char c = literal[at];
    if (c == '\'') quoted = !quoted;
    if (quoted || c != '%') {
      out += c;
      continue;
    }
    if (const size_t end = conversionEnd(literal, at); end != std::string::npos) {
      out += '0';
      at = end;
    } else {
      out += c;
    }
  }
  return out;
}

// A printf format's text as the module will draw it, less what the firmware puts in: every
// conversion ("%d", "%-5.2f", "%s") taken out, "%%" drawn as "%".
std::string withoutConversions(const std::string& text) {
  std::string drawn;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '%') {
      // The second byte of a double-byte character may be any byte but never starts one.
      if (uint8_t(text[at]) >= 0x81 && at + 1 < text.size()) drawn += text[at++];
      drawn += text[at];
      continue;
    }
    if (at + 1 < text.size() && text[at + 1] == '%') {
      drawn += '%';
      ++at;
      continue;
    }
    if (const size_t end = conversionEnd(text, at); end != std::string::npos) {
      // A conversion: the firmware's value goes there, drawn with the characters it can
      // print (a string or a character can be anything: nothing is assumed).
      static const std::pair<std::string_view, std::string_view> kPrinted[] = {{"di", "-0123456789"},
                                                                               {"u", "0123456789"},
                                                                               {"o", "01234567"},
                                                                               {"x", "0123456789abcdef"},
                                                                               {"X", "0123456789ABCDEF"},
                                                                               {"eEfFgG", "-.0123456789eE"},
                                                                               {"aA", "-.0123456789abcdefxpABCDEFXP"}};
      for (const auto& [conversions, printed] : kPrinted) {
        if (conversions.find(text[end]) != std::string_view::npos) drawn += printed;
      }
      at = end;
    } else {
      drawn += '%';  // no conversion: drawn as it stands
    }
  }
  return drawn;
}

// Whether `line` names `name` as a word ("str_menu" in "tarnic_str_menu," but not in
// "str_menu2").
bool names(std::string_view line, const std::string& name) {
  auto word = [](char c) { return std::isalnum(uint8_t(c)) || c == '_'; };
  for (size_t at = line.find(name); at != std::string_view::npos; at = line.find(name, at + 1)) {
    const size_t end = at + name.size();
    if (end >= line.size() || !word(line[end])) return true;
  }
  return false;
}

}  // namespace

FirmwareScan scanFirmware(const fs::path& folder, SourceEncoding encoding, const std::vector<TableString>& strings,
                          const std::vector<int>& pageSizes) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec))
    throw FileError(withArgs(translate("firmware", "固件文件夹 %1 不存在"), {folder.string()}));
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && isSource(it->path())) files.push_back(it->path());
  }
  if (ec) throw FileError(withArgs(translate("firmware", "无法读取文件夹 %1：%2"), {folder.string(), ec.message()}));
  std::sort(files.begin(), files.end());

  FirmwareScan scan;
  std::vector<std::set<int>> tableSizes(strings.size());
  for (const fs::path& file : files) {
    ++scan.files;
    const std::string name = fs::relative(file, folder, ec).generic_string();
    const std::string source = readExistingFile(file);
    const std::vector<std::string> lines = splitLines(source);
    // The sizes of the text commands that start on each line.
    std::vector<std::set<int>> sizesOnLine(lines.size() + 2);
    for (const CLiteral& literal : stringLiterals(source, encoding == SourceEncoding::Gbk)) {
      const std::string where = name + ":" + std::to_string(literal.line);
      std::string fault;
      const std::string cp936 = withNumbersForConversions(cp936Of(literal, encoding, fault));
      if (!fault.empty()) {
        scan.faults.push_back(where + ": " + fault);
        continue;
      }
      for (const LiteralCommand& command : textCommandsIn(cp936)) {
        scan.texts.push_back({where, command.size, withoutConversions(command.text), command.command});
        if (size_t(literal.line) < sizesOnLine.size()) sizesOnLine[size_t(literal.line)].insert(command.size);
      }
    }
    for (size_t s = 0; s < strings.size(); ++s) {
      for (size_t l = 0; l < lines.size(); ++l) {
        if (!names(lines[l], "str_" + strings[s].name)) continue;
        if (l + 1 < sizesOnLine.size()) tableSizes[s].insert(sizesOnLine[l + 1].begin(), sizesOnLine[l + 1].end());
      }
    }
  }
  for (size_t s = 0; s < strings.size(); ++s) {
    std::set<int> sizes = tableSizes[s];
    if (sizes.empty()) sizes.insert(pageSizes.begin(), pageSizes.end());
    if (sizes.empty()) sizes.insert(16);
    for (int size : sizes) {
      scan.texts.push_back({std::string(kStringTablePath) + ":" + std::to_string(strings[s].line), size,
                            strings[s].text, strings[s].name + " = " + strings[s].text});
    }
  }
  return scan;
}

CoverageReport coverFirmware(const FlashImage& flash, const FirmwareScan& scan, int width, int height) {
  CoverageReport all;
  all.width = width;
  all.height = height;
  // A page a text, 128 at a time, each drawn by the 12 … 64-dot text command of its size.
  for (size_t first = 0; first < scan.texts.size(); first += kPageCount) {
    PageTable pages;
    std::vector<int> numbers;
    for (size_t i = first; i < scan.texts.size() && i < first + kPageCount; ++i) {
      const FirmwareText& t = scan.texts[i];
      const int n = int(i - first) + 1;
      // A command a character, at the screen's corner, so that none falls off its edge.
      std::string script = "CLS(0);";
      std::set<std::string> drawn;
      for (size_t at = 0; at < t.text.size();) {
        const size_t width = uint8_t(t.text[at]) >= 0x81 && at + 1 < t.text.size() ? 2 : 1;
        const std::string character = t.text.substr(at, width);
        at += width;
        // The import cuts at ";" outside quotes and knows nothing of "\": a quote drawn
        // as "\'" would leave the rest quoted, so the quote itself is not looked at.
        if (character == "'" || !drawn.insert(character).second) continue;
        script += "DS" + std::to_string(t.size) + "(0,0,'" + escapedText(character) + "',1);";
      }
      pages.store(n, "", script);
      numbers.push_back(n);
    }
    CoverageReport part = coverPages(flash, pages, numbers, width, height);
    for (CharacterCoverage& c : part.characters) {
      for (CommandUse& use : c.uses) {
        const FirmwareText& t = scan.texts[first + size_t(use.page) - 1];
        use = {0, t.command, t.where};
      }
    }
    mergeCoverage(all, part);
  }
  return all;
}

void mergeCoverage(CoverageReport& report, const CoverageReport& more) {
  for (const CharacterCoverage& c : more.characters) {
    auto same = std::find_if(report.characters.begin(), report.characters.end(), [&](const CharacterCoverage& r) {
      return r.size == c.size && r.character == c.character;
    });
    if (same != report.characters.end()) {
      same->uses.insert(same->uses.end(), c.uses.begin(), c.uses.end());
      continue;
    }
    auto after = std::find_if(report.characters.begin(), report.characters.end(),
                              [&](const CharacterCoverage& r) { return r.size > c.size; });
    report.characters.insert(after, c);
  }
}

}  // namespace tarnic
