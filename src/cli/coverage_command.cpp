// tarnic-cli coverage: which glyph each character of the pages is drawn with on the
// module, and what the pages would miss there; with --fill, the missing characters go to
// the font slots and the extracted fonts are made again.

#include <sstream>

#include "cli/command_context.h"
#include "designer/gd.h"
#include "production/firmware_coverage.h"
#include "production/glyph_coverage.h"
#include "production/image_build.h"
#include "production/slot_fill.h"
#include "text/bytes.h"
#include "text/cp936.h"
#include "text/numbers.h"
#include "text/translation.h"
#include "text/utf8_path.h"

namespace tarnic::cli {
namespace {

// "1,3,5-9": pages 1 … 128, each once, in order.
std::vector<int> pageList(const std::string& text) {
  // Indexed by the page number itself, so entry 0 stays unused. Marking pages here removes
  // duplicates and sorts them: "3,1-3" gives 1, 2, 3.
  std::vector<bool> chosen(kPageCount + 1, false);
  auto page = [&](std::string_view n) {
    const auto value = parseDecimal(trimmed(n), kPageCount);
    // The limit passed to parseDecimal bounds the top; zero has to be refused separately because
    // pages count from 1.
    if (!value || *value == 0) {
      throw UsageError(withArgs(translate("cli", "--pages：“%1”不是页号（1至%2）"), {n, std::to_string(kPageCount)}));
    }
    return int(*value);
  };
  // Starts with one empty item, so a text without commas is one item. An empty item, as after the
  // comma in "1,", also goes through page() instead of being skipped.
  std::vector<std::string> items(1);
  for (char ch : text) {
    if (ch == ',') {
      items.emplace_back();
    } else {
      items.back() += ch;
    }
  }
  for (const std::string& item : items) {
    // Only the first dash splits: "5-9" gives 5 and 9, while "1-2-3" hands "2-3" to page() as the
    // end. Without a dash, substr takes the whole item and the range is that one page.
    const size_t dash = item.find('-');
    const int first = page(item.substr(0, dash));
    const int last = dash == std::string::npos ? first : page(item.substr(dash + 1));
    if (last < first) throw UsageError(withArgs(translate("cli", "--pages：“%1”是倒序的"), {item}));
    for (int n = first; n <= last; ++n) chosen[size_t(n)] = true;
  }
  std::vector<int> pages;
  for (int n = 1; n <= kPageCount; ++n) {
    if (chosen[size_t(n)]) pages.push_back(n);
  }
  return pages;
}

// Says how a character from CoverageReport::missing() appears, for the text and the JSON output
// alike. Erased is tested before blank, so it wins when both are set. Past the fallback case, a
// glyph that is not erased is called blank without looking at `blank`, so the wording fits missing
// characters only.
std::string shownAs(const CharacterCoverage& c) {
  if (c.source == GlyphSource::Fallback16) {
    if (c.erased) return translate("cli", "退回16点阵，那里也是擦除状态（画成实心块）");
    return c.blank ? translate("cli", "退回16点阵，那里也是空白") : translate("cli", "退回16点阵");
  }
  if (c.erased) return withArgs(translate("cli", "在%1中是擦除状态（画成实心块）"), {sourceName(c.source, c.size)});
  return withArgs(translate("cli", "在%1中是空白"), {sourceName(c.source, c.size)});
}

// Joins the places that draw the character. A use with an empty `source` is told by its page
// number, any other by its source. Commands are converted from code page 936 because the output is
// UTF-8.
std::string usesOf(const CharacterCoverage& c) {
  std::string text;
  for (const CommandUse& use : c.uses) {
    text += (text.empty() ? "" : translate("cli", "；")) +
            (use.source.empty()
                 ? withArgs(translate("cli", "第%1页：%2"), {std::to_string(use.page), cp936ToUtf8(use.command)})
                 : withArgs(translate("cli", "%1：%2"), {use.source, cp936ToUtf8(use.command)}));
  }
  return text;
}

// The heading for a dot size is printed whenever the size differs from the previous character's,
// with a count taken over the whole list. This relies on missing() keeping characters of one size
// together; otherwise a heading would come again with the same full count.
void printText(std::ostream& out, const CoverageReport& r, size_t pages) {
  int size = 0;
  const auto missing = r.missing();
  for (const CharacterCoverage* c : missing) {
    if (c->size != size) {
      size = c->size;
      const auto count = std::count_if(missing.begin(), missing.end(), [&](auto* m) { return m->size == size; });
      out << withArgs(translate("cli", "%1点阵：%2个字符退回或显示空白"), {std::to_string(size), std::to_string(count)})
          << "\n";
    }
    out << "  " << characterText(c->character) << "  " << shownAs(*c) << "  " << usesOf(*c) << "\n";
  }
  for (const LongPage& p : r.longPages) {
    out << withArgs(translate("cli", "第%1页：%2字节，超过了页面上传所能接受的%3字节"),
                    {std::to_string(p.page), std::to_string(p.bytes), std::to_string(kLongestPageScript)})
        << "\n";
  }
  for (const MissingPicture& p : r.missingPictures) {
    out << withArgs(translate("cli", "第%1页：%2：图片%3在图片索引中没有项"),
                    {std::to_string(p.page), cp936ToUtf8(p.command), std::to_string(p.picture)})
        << "\n";
  }
  for (const TextOverflow& o : r.overflows) {
    out << withArgs(translate("cli", "第%1页：%2：画到第%3列，超出了%4点宽的屏幕"),
                    {std::to_string(o.page), cp936ToUtf8(o.command), std::to_string(o.right), std::to_string(r.width)})
        << "\n";
  }
  // Printed even when nothing is missing. The page count is that of the pages asked for, not of
  // those with findings.
  out << withArgs(translate("cli", "coverage：%1页，画出%2个字符，缺%3个"),
                  {std::to_string(pages), std::to_string(r.characters.size()), std::to_string(missing.size())})
      << "\n";
}

std::string json(std::string_view utf8) {
  std::string s = "\"";
  for (const char ch : utf8) {
    const auto c = uint8_t(ch);
    if (c == '"' || c == '\\') {
      s += '\\';
      s += ch;
    } else if (c < 0x20) {
      s += "\\u00" + hexDigits(c, 2);
    } else {
      s += ch;
    }
  }
  return s + "\"";
}

// `fill` is null when --fill was not given, and its three lists are then left out. The fault list
// appears only when it has lines; the report's own lists are written even when empty.
void printJson(std::ostream& out, const CoverageReport& r, const SlotFill* fill,
               const std::vector<std::string>& firmwareFaults) {
  // Each list begins with a comma, so it can only follow a member already written. `first` still
  // being true at the end means no items, and the list closes as [] on its own line.
  auto list = [&out](const char* name, const auto& items, auto each) {
    out << ",\n  " << json(name) << ": [";
    bool first = true;
    for (const auto& item : items) {
      out << (first ? "\n    " : ",\n    ");
      first = false;
      each(item);
    }
    out << (first ? "]" : "\n  ]");
  };
  // "clean" speaks for the report only. Firmware faults set the exit status to 1 even when this is
  // true.
  out << "{\n  \"resolution\": " << json(std::to_string(r.width) + "x" + std::to_string(r.height))
      << ",\n  \"clean\": " << (r.clean() ? "true" : "false");
  list("missing", r.missing(), [&](const CharacterCoverage* c) {
    std::string code;
    // Two digits for each byte in stored order, so a two-byte character gives four.
    for (char b : c->character) code += hexDigits(uint8_t(b), 2);
    out << "{\"size\": " << c->size << ", \"character\": " << json(characterText(c->character))
        << ", \"code\": " << json(code) << ", \"shown\": " << json(shownAs(*c)) << ", \"uses\": [";
    for (size_t i = 0; i < c->uses.size(); ++i) {
      out << (i ? ", " : "") << "{\"page\": " << c->uses[i].page;
      if (!c->uses[i].source.empty()) out << ", \"source\": " << json(c->uses[i].source);
      out << ", \"command\": " << json(cp936ToUtf8(c->uses[i].command)) << "}";
    }
    out << "]}";
  });
  list("longPages", r.longPages,
       [&](const LongPage& p) { out << "{\"page\": " << p.page << ", \"bytes\": " << p.bytes << "}"; });
  list("missingPictures", r.missingPictures, [&](const MissingPicture& p) {
    out << "{\"page\": " << p.page << ", \"command\": " << json(cp936ToUtf8(p.command))
        << ", \"picture\": " << p.picture << "}";
  });
  list("overflows", r.overflows, [&](const TextOverflow& o) {
    out << "{\"page\": " << o.page << ", \"command\": " << json(cp936ToUtf8(o.command)) << ", \"right\": " << o.right
        << "}";
  });
  if (!firmwareFaults.empty())
    list("firmwareFaults", firmwareFaults, [&](const std::string& line) { out << json(line); });
  if (fill) {
    // Only slots that gain characters are listed. Slots are numbered from 1, the array from 0, so
    // slot 3 is read from added[2].
    std::vector<std::pair<int, std::string>> added;
    for (int n = 1; n <= kSlotCount; ++n) {
      if (!fill->added[size_t(n - 1)].empty()) added.emplace_back(n, cp936ToUtf8(fill->added[size_t(n - 1)]));
    }
    list("added", added,
         [&](const auto& a) { out << "{\"slot\": " << a.first << ", \"characters\": " << json(a.second) << "}"; });
    list("leftOut", fill->leftOut, [&](const std::string& line) { out << json(line); });
    list("unfillable", fill->unfillable, [&](const std::string& line) { out << json(line); });
  }
  out << "\n}\n";
}

}  // namespace

// Builds a report from the flash image and the pages, optionally fills the font slots and builds
// it again, then prints the last report. Option errors are thrown before any scan or fill starts.
void coverage(CommandContext& c) {
  const Arguments a(c);
  if (!a.operands().empty()) throw UsageError(translate("cli", "coverage 不带操作数"));
  const auto [width, height] = resolutionOption(a.option("--resolution").value_or(defaultResolution()));
  std::vector<int> pages(kPageCount);
  for (int n = 1; n <= kPageCount; ++n) pages[size_t(n - 1)] = n;
  if (const auto given = a.option("--pages")) pages = pageList(*given);
  Workspace& w = c.workspace;
  const auto firmware = a.option("--firmware");
  const auto encodingName = a.option("--source-encoding");
  if (encodingName && !firmware) throw UsageError(translate("cli", "--source-encoding 要与 --firmware DIR 一起用"));
  const SourceEncoding encoding =
      encodingName ? encodingOption("--source-encoding", *encodingName) : SourceEncoding::Utf8;
  const std::vector<TableString> strings = firmware ? loadStringTable(w.root()) : std::vector<TableString>{};
  std::vector<std::string> firmwareFaults;
  // The pages, and the firmware's texts over the same flash. The firmware is read once: a
  // fill changes the fonts, not the pages (whose sizes the scan takes) nor the sources.
  std::optional<FirmwareScan> scan;
  // Called again after a fill, so it reads w.flash() anew each time; the firmware scan is kept
  // from the first call.
  auto cover = [&] {
    CoverageReport r = coverPages(w.flash(), w.pages(), pages, width, height);
    if (!firmware) return r;
    if (!scan) {
      std::vector<int> sizes;
      for (const CharacterCoverage& ch : r.characters) {
        // Compares with the last size only, so characters must be grouped by size for each size to
        // be passed once: 16, 16, 24 becomes 16, 24.
        if (sizes.empty() || sizes.back() != ch.size) sizes.push_back(ch.size);
      }
      scan = scanFirmware(pathFromUtf8(*firmware), encoding, strings, sizes);
      firmwareFaults = scan->faults;
    }
    mergeCoverage(r, coverFirmware(w.flash(), *scan, width, height));
    return r;
  };
  CoverageReport report = cover();

  std::optional<SlotFill> fill;
  if (a.has("--fill")) {
    FontLibrary fonts;
    fill = planSlotFill(report, w.fontSlots(), fonts);
    // With --json, standard output must hold one JSON document and nothing else, so the progress
    // lines go to the error stream.
    std::ostream& said = a.has("--json") ? c.err : c.out;
    for (int n = 1; n <= kSlotCount; ++n) {
      if (const std::string& added = fill->added[size_t(n - 1)]; !added.empty())
        said << withArgs(translate("cli", "字体槽%1：加入 %2"), {std::to_string(n), cp936ToUtf8(added)}) << "\n";
    }
    for (const std::string& line : fill->leftOut) said << line << "\n";
    for (const std::string& line : fill->unfillable) said << translate("cli", "未填入：") << line << "\n";
    // The extracted fonts are made from the filled slots, as the build makes them (and only
    // when they differ from what the manifest says, so a slot edited since is made too);
    // the slot files are written once that has worked, all of them or none.
    const FontSlotTable before = w.fontSlots();
    // The build takes the slots from the workspace, so the filled table is put there for its
    // duration. Both ways out put the old table back.
    w.fontSlots() = withFill(before, *fill);
    bool made = false;
    std::optional<BuildManifest> manifest;
    try {
      ImageBuild build(w, fonts, false, {"extracted fonts"});
      build.run(1, [&](const BuiltRegion& r) {
        made = r.made;
        if (made) said << regionLine(r) << "\n";
      });
      manifest = build.manifest();
    } catch (...) {
      // The caller's slots are restored before the failure goes on, and neither storeSlotFill nor
      // `c.changed` is reached.
      w.fontSlots() = before;
      throw;
    }
    w.fontSlots() = before;
    // Runs even when the build had nothing to make, since the slots can gain characters
    // regardless; a failure here leaves `c.changed` false.
    storeSlotFill(w, *fill);
    if (made) {
      c.changed = true;
      // The manifest is copied into the callback because the local one is gone by the time it
      // runs; `c` is held by reference and must still exist then. Waiting for the workspace to be
      // saved keeps the manifest from describing fonts that never reached the disk.
      c.afterSave = [manifest = *manifest, &c] { manifest.save(c.workspace.root()); };
      report = cover();
      said << translate("cli", "填入之后：") << "\n";
    }
  }
  if (a.has("--json")) {
    printJson(c.out, report, fill ? &*fill : nullptr, firmwareFaults);
  } else {
    for (const std::string& fault : firmwareFaults) c.out << fault << "\n";
    printText(c.out, report, pages.size());
  }
  // Status 1 reports findings, not a failed run. After a fill that made fonts, it judges the
  // second report, so characters that could not be filled still give 1.
  c.status = report.clean() && firmwareFaults.empty() ? 0 : 1;
}

// Arguments accepts exactly the options in this synopsis, so one read in coverage() has to be
// shown here too. The last field fills %1 from the same defaultResolution() that coverage() falls
// back on.
const CliCommand kCoverageCommand{
    "coverage [--pages LIST] [--resolution WxH] [--json] [--fill]\n"
    "[--firmware DIR] [--source-encoding utf-8|gbk]",
    TR_NOOP("cli",
            "页面中每个字符用哪个字形绘制；列出退回\n"
            "16 点阵或显示空白的字符、过长无法上传的\n"
            "页面、索引中缺少的图片，以及超出屏幕右边\n"
            "的文字（默认 %1）；有任何一项时退出\n"
            "状态为 1。LIST：例如 1,3,5-9（默认全部）。\n"
            "--fill：把缺少的字符加入字体槽并重新生成\n"
            "抽取式字库。--firmware：也查 DIR 中 C/C++\n"
            "源文件的字符串里的文字命令，及 src/strings.txt\n"
            "的文字（源文件默认 utf-8）"),
    coverage, true, [] { return std::vector<std::string>{defaultResolution()}; }};

}  // namespace tarnic::cli
