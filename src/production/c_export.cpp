#include "production/c_export.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <system_error>

#include "link/console.h"
#include "link/page_table.h"
#include "pictures/picture_conversion.h"
#include "pictures/picture_source.h"
#include "text/bytes.h"
#include "text/cp936.h"
#include "text/file_io.h"

namespace tarnic {
namespace {

// A C identifier made from a description ("Main menu" → "main_menu"): ASCII letters and
// digits kept (lower case), every other run of bytes one "_"; empty when nothing is left.
std::string identifierFrom(const std::string& description) {
  std::string name;
  bool gap = false;
  for (size_t at = 0; at < description.size(); ++at) {
    const unsigned char c = description[at];
    // A double-byte character as a whole: its second byte may be an ASCII letter.
    if (c >= 0x81 && at + 1 < description.size()) {
      ++at;
      gap = true;
    } else if (std::isalnum(c) && c < 0x80) {
      if (gap && !name.empty()) name += '_';
      name += char(std::tolower(c));
      gap = false;
    } else {
      gap = true;
    }
  }
  return name;
}

// A comment's text in UTF-8, which can neither end the comment nor run past its line.
std::string commentText(const std::string& cp936) {
  std::string text = cp936ToUtf8(cp936);
  // Neither "*/" nor "/*" (-Wcomment), nor "??" (a trigraph such as "??/" at the line's end).
  for (const char* pair : {"*/", "/*", "??"}) {
    const std::string spaced = std::string(1, pair[0]) + " " + pair[1];
    for (size_t at = 0; (at = text.find(pair, at)) != std::string::npos;) text.replace(at, 2, spaced);
  }
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return text;
}

struct ExportedPage {
  int number = 0;
  std::string name;  // the identifier after "page_"
  std::string description;
  std::string bytes;  // as "整体发送" sends it
};

// The stored pages, each named from its description; a description that gives no name, or
// the same name as another's, gives the page's number.
std::vector<ExportedPage> exportedPages(const PageTable& pages) {
  std::vector<ExportedPage> exported;
  std::map<std::string, int> uses;
  for (int n = 1; n <= kPageCount; ++n) {
    const PageRow& row = pages.row(n);
    const std::string text = scriptToText(row.script);
    if (trimmed(text).empty()) continue;
    // What "整体发送" sends: the page through the send area, whose text holds no byte that
    // code page 936 does not define.
    ExportedPage p{n, identifierFrom(row.description), row.description,
                   utf8ToCp936(cp936ToUtf8(console::sendWhole(text).text))};
    ++uses[p.name];
    exported.push_back(std::move(p));
  }
  // A name must not read as another's: all digits (another page's number), "count" (the
  // page count's), or another's with "_length" after it (that one's length). A page whose
  // name falls back to its number may make another's misread, so until none does.
  for (ExportedPage& p : exported) {
    const bool digits = std::all_of(p.name.begin(), p.name.end(), [](unsigned char c) { return std::isdigit(c); });
    if (digits || uses[p.name] > 1 || p.name == "count") p.name = std::to_string(p.number);
  }
  for (bool changed = true; changed;) {
    changed = false;
    std::set<std::string> names;
    for (const ExportedPage& p : exported) names.insert(p.name);
    for (ExportedPage& p : exported) {
      if (p.name.ends_with("_length") && names.count(p.name.substr(0, p.name.size() - 7))) {
        p.name = std::to_string(p.number);
        changed = true;
      }
    }
  }
  return exported;
}

// C99 compilers need take no string literal past 4,095 characters (-pedantic says so):
// longer bytes go as a list of numbers, with the zero after them.
std::string cInitializer(const std::string& bytes, const std::string& indent) {
  if (bytes.size() <= 4095) return cStringLiterals(bytes, indent);
  std::string text = indent + "{", line;
  for (unsigned char c : bytes) {
    line += std::to_string(c) + ", ";
    if (line.size() > 68) {
      text += line + "\n" + indent;
      line.clear();
    }
  }
  return text + line + "0}\n";
}

struct ExportedPicture {
  int number = 0, width = 0, height = 0;
};

std::vector<ExportedPicture> exportedPictures(const std::filesystem::path& root) {
  std::vector<ExportedPicture> pictures;
  for (int n = 1; n <= kLastPictureNumber; ++n) {
    const std::optional<std::string> name = pictureFileName(root / "pic", std::to_string(n));
    if (!name) continue;
    const PictureFile file(root / "pic" / *name, 0);
    // One the conversion refuses is not on the module.
    if (file.width() >= kRefusedPictureSide || file.height() >= kRefusedPictureSide) continue;
    pictures.push_back({n, file.width(), file.height()});
  }
  return pictures;
}

}  // namespace

std::string cStringLiterals(const std::string& bytes, const std::string& indent, size_t width) {
  std::string text, line = "\"";
  auto flush = [&] {
    text += indent + line + "\"\n";
    line = "\"";
  };
  for (unsigned char c : bytes) {
    std::string piece;
    if (c == '"' || c == '\\' || c == '?') {
      piece = std::string("\\") + char(c);
    } else if (c >= 0x20 && c < 0x7F) {
      piece = std::string(1, char(c));
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%03o", c);
      piece = escape;
    }
    if (indent.size() + line.size() + piece.size() + 1 > width && line.size() > 1) flush();
    line += piece;
  }
  if (line.size() > 1 || text.empty()) flush();
  return text;
}

CExport exportC(Workspace& w, const std::vector<TableString>& strings, const std::string& prefix) {
  const std::string P = asciiUpper(prefix);
  const std::vector<ExportedPage> pages = exportedPages(w.pages());
  const std::vector<ExportedPicture> pictures = exportedPictures(w.root());
  CExport e{prefix + ".h", prefix + ".c", {}, {}};

  std::string& h = e.header;
  h += "/* " + e.headerName +
       ": the pages, pictures and texts of a tarnic workspace, for the firmware.\n"
       "   Written by \"tarnic-cli export c\"; write it again rather than edit it.\n"
       "   The bytes are code page 936, as the module reads them. */\n";
  h += "#ifndef " + P + "_H\n#define " + P + "_H\n\n#include <stddef.h>\n\n";
  h += "#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n";
  h += "/* The stored pages, each as \"Send all\" sends it: its lines trimmed and joined, and CR. */\n";
  h += "#define " + P + "_PAGE_COUNT " + std::to_string(pages.size()) + "\n";
  for (const ExportedPage& p : pages) {
    const std::string name = P + "_PAGE_" + asciiUpper(p.name);
    h += "#define " + name + " " + std::to_string(p.number) + " /* " + commentText(p.description) + " */\n";
    h += "#define " + name + "_LENGTH " + std::to_string(p.bytes.size()) + "\n";
    h += "extern const unsigned char " + prefix + "_page_" + p.name + "[" + std::to_string(p.bytes.size() + 1) + "];\n";
  }
  h += "\nstruct " + prefix + "_page {\n  int number;\n  const unsigned char *bytes;\n  size_t length;\n};\n";
  h += "extern const struct " + prefix + "_page " + prefix + "_pages[" + P + "_PAGE_COUNT" +
       (pages.empty() ? " + 1" : "") + "];\n\n";
  h += "/* Where the bytes go: the firmware's own UART write, for example. */\n";
  h += "typedef void (*" + prefix + "_write)(const unsigned char *bytes, size_t length, void *context);\n";
  h += "/* Sends page `number` through `write`: 0, or -1 when the workspace stores no such page. */\n";
  h += "int " + prefix + "_send_page(int number, " + prefix + "_write write, void *context);\n\n";
  h += "/* The pictures of pic/, by number, with their size in pixels. */\n";
  for (const ExportedPicture& p : pictures) {
    const std::string name = P + "_PICTURE_" + std::to_string(p.number);
    h += "#define " + name + " " + std::to_string(p.number) + "\n";
    h += "#define " + name + "_WIDTH " + std::to_string(p.width) + "\n";
    h += "#define " + name + "_HEIGHT " + std::to_string(p.height) + "\n";
  }
  h += "\n/* The texts of " + std::string(kStringTablePath) + ". */\n";
  for (const TableString& s : strings) {
    h += "#define " + P + "_STR_" + asciiUpper(s.name) + "_LENGTH " + std::to_string(s.text.size()) + " /* " +
         commentText(s.text) + " */\n";
    h += "extern const unsigned char " + prefix + "_str_" + s.name + "[" + std::to_string(s.text.size() + 1) + "];\n";
  }
  h += "\n#ifdef __cplusplus\n}\n#endif\n\n#endif\n";

  std::string& c = e.source;
  c += "/* " + e.sourceName + ": see " + e.headerName + ". */\n#include \"" + e.headerName + "\"\n\n";
  for (const ExportedPage& p : pages) {
    c += "/* page " + std::to_string(p.number) + ": " + commentText(p.description) + "\n   " + commentText(p.bytes) +
         " */\n";
    c += "const unsigned char " + prefix + "_page_" + p.name + "[" + std::to_string(p.bytes.size() + 1) + "] =\n";
    c += cInitializer(p.bytes, "    ");
    c.back() = ';';
    c += "\n\n";
  }
  c += "const struct " + prefix + "_page " + prefix + "_pages[" + P + "_PAGE_COUNT" + (pages.empty() ? " + 1" : "") +
       "] = {\n";
  for (const ExportedPage& p : pages) {
    const std::string name = P + "_PAGE_" + asciiUpper(p.name);
    c += "    {" + name + ", " + prefix + "_page_" + p.name + ", " + name + "_LENGTH},\n";
  }
  if (pages.empty()) c += "    {0, 0, 0}\n";
  c += "};\n\n";
  c += "int " + prefix + "_send_page(int number, " + prefix + "_write write, void *context) {\n";
  if (pages.empty()) {
    c += "  (void)number;\n  (void)write;\n  (void)context;\n  return -1;\n}\n";
  } else {
    c += "  size_t i;\n";
    c += "  for (i = 0; i < " + P + "_PAGE_COUNT; ++i) {\n";
    c += "    if (" + prefix + "_pages[i].number == number) {\n";
    c += "      write(" + prefix + "_pages[i].bytes, " + prefix + "_pages[i].length, context);\n";
    c += "      return 0;\n    }\n  }\n  return -1;\n}\n";
  }
  for (const TableString& s : strings) {
    c += "\n/* " + commentText(s.text) + " */\n";
    c += "const unsigned char " + prefix + "_str_" + s.name + "[" + std::to_string(s.text.size() + 1) + "] =\n";
    c += cInitializer(s.text, "    ");
    c.back() = ';';
    c += "\n";
  }
  return e;
}

std::vector<std::filesystem::path> writeCExport(const CExport& e, const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) throw FileError(withArgs(translate("files", "无法创建文件夹 %1：%2"), {dir.string(), ec.message()}));
  std::vector<std::filesystem::path> written;
  for (const auto& [name, bytes] : {std::pair{&e.headerName, &e.header}, std::pair{&e.sourceName, &e.source}}) {
    replaceWholeFile(dir / *name, *bytes);
    written.push_back(dir / *name);
  }
  return written;
}

}  // namespace tarnic
