/*
 * Reads, checks, changes and writes the text record of how each region was built. parse feeds the
 * sectioned-text reader two callbacks: a header opens a region, and each setting goes through
 * applySetting into the region opened last. A region is checked for completeness only when the
 * next header or the end of the text closes it. Faults are thrown as ManifestError with file and
 * line. text writes the form parse reads, and save replaces the file with it.
 */
#include "production/build_manifest.h"

#include <algorithm>
#include <functional>

#include "fonts/full_font_job.h"
#include "production/sha256.h"
#include "text/bytes.h"
#include "text/cp936.h"
#include "text/file_io.h"
#include "text/numbers.h"
#include "text/sectioned_text.h"
#include "text/translation.h"

namespace tarnic {
namespace {

// Changing how a region is drawn changes this, so that every region is made again.
constexpr std::string_view kInputsVersion = "tarnic build 1\n";

// The five fixed names plus the name of each full font set; parse refuses a header with any other.
bool isRegionName(std::string_view name) {
  for (std::string_view known : {"config", "ascii", "extracted fonts", "pictures", "pages"}) {
    if (name == known) return true;
  }
  return std::any_of(kFullFontSets.begin(), kFullFontSets.end(),
                     [name](const FullFontSet& set) { return set.name == name; });
}

// Upper-case digits are refused, so a digest has one spelling and can be compared as plain text.
bool isDigest(std::string_view text) {
  return text.size() == 64 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// `text` in double quotes, as a message shows a piece of a line that could not be read:
// printable ASCII and whole UTF-8 characters as they are, a quote and a backslash after a
// backslash, and every other byte (control bytes, a NUL, bytes of no character) as \xHH,
// so that nothing in the file can cut the message short or reach the terminal as a command.
std::string escapedQuote(std::string_view text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size();) {
    const auto byte = uint8_t(text[i]);
    if (byte == '"' || byte == '\\') {
      out += {'\\', char(byte)};
      ++i;
      continue;
    }
    if (byte >= 0x20 && byte < 0x7F) {
      out += char(byte);
      ++i;
      continue;
    }
    // A UTF-8 character of two to four bytes, but not one of the C1 controls (U+0080 to U+009F).
    const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 0;
    // U+0085 is the bytes C2 85: C2 is escaped here, then 85, which starts no character, is
    // escaped on the next round.
    const bool c1 = byte == 0xC2 && i + 1 < text.size() && uint8_t(text[i + 1]) < 0xA0;
    // The length is tested first, so a character cut off at the end of the text is escaped byte by
    // byte.
    if (length > 0 && !c1 && i + length <= text.size() && validUtf8Length(text.substr(i, length)) == length) {
      out += text.substr(i, length);
      i += length;
      continue;
    }
    out += "\\x" + hexDigits(byte, 2);
    ++i;
  }
  return out + "\"";
}

// The inverse of pageRanges. An empty list gives an empty text, which pageRanges refuses.
std::string rangesText(const std::vector<PageRange>& ranges) {
  std::string out;
  for (const PageRange& r : ranges) {
    out += (out.empty() ? "" : " ") + std::to_string(r.start.value) + "-" + std::to_string(r.end.value);
  }
  return out;
}

}  // namespace

// Takes its own copy, so sorting leaves the caller's order alone. An input listed twice is hashed
// twice and changes the digest.
std::string inputsDigest(std::vector<ManifestInput> inputs) {
  // The hash breaks ties between inputs with the same description; without it their order could
  // vary and so could the digest.
  std::sort(inputs.begin(), inputs.end(), [](const ManifestInput& a, const ManifestInput& b) {
    return std::tie(a.what, a.hash) < std::tie(b.what, b.hash);
  });
  Sha256 digest;
  digest.add(kInputsVersion);
  for (const ManifestInput& input : inputs) digest.add(input.hash + " " + input.what + "\n");
  return digest.hex();
}

namespace {

// "pages = FIRST-END …": the page ranges a region covers.
std::vector<PageRange> pageRanges(std::string_view value,
                                  const std::function<ManifestError(const std::string&)>& fail) {
  std::vector<PageRange> ranges;
  size_t from = 0;
  while (from < value.size()) {
    size_t to = value.find(' ', from);
    if (to == std::string_view::npos) to = value.size();
    const std::string_view pair = value.substr(from, to - from);
    // Skips a run of blanks: after "4096-4472" with two blanks behind it, `to` is 9 and the next
    // pair starts at 11. Trailing blanks end the loop.
    from = value.find_first_not_of(' ', to);
    if (from == std::string_view::npos) from = value.size();
    const size_t dash = pair.find('-');
    const std::optional<int> first =
        dash == std::string_view::npos ? std::nullopt : parseWholeNumber(std::string(pair.substr(0, dash)));
    const std::optional<int> last =
        dash == std::string_view::npos ? std::nullopt : parseWholeNumber(std::string(pair.substr(dash + 1)));
    // The end is exclusive, so 10-10 is refused as empty, while an end equal to kFlashPages is
    // allowed.
    if (!first || !last || *first < 0 || *last <= *first || *last > int(kFlashPages))
      throw fail(withArgs(translate("manifest", "%1 不是存储器内的页范围 FIRST-END"), {escapedQuote(pair)}));
    ranges.push_back({Page{uint32_t(*first)}, Page{uint32_t(*last)}});
  }
  if (ranges.empty()) throw fail(translate("manifest", "“pages”是空的"));
  return ranges;
}

// One "key = value" line of a region.
void applySetting(ManifestRegion& region, bool& hasPages, const std::string& key, std::string_view value,
                  const std::function<ManifestError(const std::string&)>& fail) {
  // Here `fail` only builds the error and the caller throws it, unlike the `fail` inside parse,
  // which throws by itself.
  if (key == "pages") {
    if (hasPages) throw fail(translate("manifest", "“pages”在这个区域中出现了两次"));
    hasPages = true;
    region.ranges = pageRanges(value, fail);
  } else if (key == "bytes" || key == "inputs") {
    std::string& field = key == "bytes" ? region.bytes : region.inputs;
    // An empty field means "not yet set". That holds because isDigest refuses an empty value, so a
    // stored digest is never empty.
    if (!field.empty()) throw fail(withArgs(translate("manifest", "“%1”在这个区域中出现了两次"), {key}));
    if (!isDigest(value)) {
      throw fail(
          withArgs(translate("manifest", "“%1”不是 SHA-256（64个十六进制数字）：%2"), {key, escapedQuote(value)}));
    }
    field = value;
  } else if (key == "input") {
    // Only the first blank separates, so a path in the description may hold blanks of its own.
    const size_t space = value.find(' ');
    const std::string_view digest = value.substr(0, space);
    // The npos test must come before the last one: substr at npos would throw std::out_of_range
    // instead of the manifest's error.
    if (!isDigest(digest) || space == std::string_view::npos || trimBlanks(value.substr(space)).empty())
      throw fail(withArgs(translate("manifest", "一项输入是 SHA-256 加上它是什么：%1"), {escapedQuote(value)}));
    region.listed.push_back({std::string(digest), std::string(trimBlanks(value.substr(space)))});
  } else {
    throw fail(withArgs(translate("manifest", "未知的键 %1（键有 pages、bytes、inputs、input）"), {escapedQuote(key)}));
  }
}

const SectionedTextWords kManifestWords{
    "manifest", TR_NOOP("manifest", "区域名以“]”结尾"), TR_NOOP("manifest", "不是设置（键 = 值）：%1"),
    TR_NOOP("manifest", "第一个 [区域] 之前有设置"), [](std::string_view line) { return escapedQuote(line); }};

}  // namespace

// Checks the form of each digest but does not recompute `inputs` from the listed inputs.
BuildManifest BuildManifest::parse(std::string_view text, const std::string& file) {
  BuildManifest manifest;
  auto fail = [&file](int line, const std::string& what) { throw ManifestError(lineFault(file, line, what)); };
  int headerLine = 0;
  bool hasPages = false;
  // Checks the region opened last. A missing key has no line of its own, so the fault names the
  // line of the region's header.
  auto closeSection = [&] {
    if (manifest.regions_.empty()) return;
    const ManifestRegion& r = manifest.regions_.back();
    for (auto [missing, key] :
         {std::pair{!hasPages, "pages"}, {r.bytes.empty(), "bytes"}, {r.inputs.empty(), "inputs"}}) {
      if (missing) fail(headerLine, withArgs(translate("manifest", "[%1] 没有“%2”"), {r.name, key}));
    }
  };
  SectionedTextReader reader;
  reader.fault = fail;
  reader.header = [&](const SectionedLine& line) {
    const std::string name(line.name);
    if (!isRegionName(name)) fail(line.number, withArgs(translate("manifest", "未知区域 %1"), {escapedQuote(name)}));
    // Must come before the push_back below, or the new region would find itself.
    if (manifest.find(name)) fail(line.number, withArgs(translate("manifest", "[%1] 在这里第二次出现"), {name}));
    // The previous region is still back() here and hasPages still describes it; both change just
    // below.
    closeSection();
    manifest.regions_.push_back({name, {}, {}, {}, {}});
    headerLine = line.number;
    hasPages = false;
  };
  reader.setting = [&](const SectionedLine& line) {
    applySetting(manifest.regions_.back(), hasPages, std::string(line.key), line.value,
                 [&](const std::string& what) { return ManifestError(lineFault(file, line.number, what)); });
  };
  // An editor may have saved the file with UTF-8's byte order mark.
  readSectionedText(withoutUtf8Bom(text), kManifestWords, reader);
  // No header follows the last region, so it is closed here.
  closeSection();
  return manifest;
}

BuildManifest BuildManifest::load(const std::filesystem::path& root) {
  const std::optional<std::string> text = readWholeFile(root / kManifestPath);
  if (!text) return {};
  // Messages name the path relative to the workspace, without `root`.
  return parse(*text, kManifestPath);
}

// The pointer leads into regions_: a later put may overwrite that region or move the whole vector,
// so it must not be kept across one.
const ManifestRegion* BuildManifest::find(std::string_view name) const {
  const auto it =
      std::find_if(regions_.begin(), regions_.end(), [name](const ManifestRegion& r) { return r.name == name; });
  return it == regions_.end() ? nullptr : &*it;
}

// Replacing keeps the region's place, so rebuilding one region does not reorder the file.
void BuildManifest::put(ManifestRegion region) {
  const auto it = std::find_if(regions_.begin(), regions_.end(),
                               [&region](const ManifestRegion& r) { return r.name == region.name; });
  if (it != regions_.end()) {
    *it = std::move(region);
  } else {
    regions_.push_back(std::move(region));
  }
}

std::string BuildManifest::text() const {
  std::string out =
      "# How each region of work/sdata.tmp was last made by a build. Written by the build;\n"
      "# change the sources, not this file.\n";
  for (const ManifestRegion& r : regions_) {
    // Names and descriptions are written as they are, so neither may contain a line break.
    out += "\n[" + r.name + "]\npages = " + rangesText(r.ranges) + "\nbytes = " + r.bytes + "\ninputs = " + r.inputs +
           "\n";
    for (const ManifestInput& input : r.listed) out += "input = " + input.hash + " " + input.what + "\n";
  }
  return out;
}

void BuildManifest::save(const std::filesystem::path& root) const {
  std::error_code ec;
  // The error code is not looked at: if the directory could not be made, writing the file fails
  // next.
  std::filesystem::create_directories((root / kManifestPath).parent_path(), ec);
  replaceWholeFile(root / kManifestPath, text());
}

}  // namespace tarnic
