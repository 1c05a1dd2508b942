// tarnic-cli diff: two flash images compared region by region, in 4 KiB sectors, the unit
// the module erases. The regions are those of A's stored allocation, as the build and the
// font jobs lay them out; bytes outside all of them are reported on their own.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "cli/command_context.h"
#include "flash/config_record.h"
#include "flash/messages.h"
#include "flash/work_image_file.h"
#include "fonts/full_font_job.h"
#include "text/bytes.h"
#include "text/translation.h"
#include "text/utf8_path.h"

namespace tarnic::cli {
namespace {

// A workspace folder's work image, or a work image file itself.
std::unique_ptr<FlashImage> loadImage(const std::string& named) {
  std::error_code ec;
  const std::filesystem::path given = pathFromUtf8(named);
  const std::filesystem::path file = std::filesystem::is_directory(given, ec) ? given / kWorkImagePath : given;
  auto flash = std::make_unique<FlashImage>();
  const WorkImageLoad load = loadWorkImage(file, *flash);
  if (load.outcome == WorkImageLoad::Outcome::Missing)
    throw FileError(withArgs(translate("cli", "%1：那里没有工作映像"), {file.string()}));
  if (load.outcome == WorkImageLoad::Outcome::TooLong) {
    throw InputError(file.string() + ": " + translate("flash", messages::kWorkImageTooLong));
  }
  return flash;
}

// Where the images differ inside `range`, 4 KiB at a time from its start.
struct RangeDifference {
  std::vector<uint64_t> sectors;  // the first byte of each differing sector
  std::optional<uint64_t> first;  // the first differing byte
  uint64_t total = 0;             // the sectors the range spans
};

RangeDifference compare(const FlashImage& left, const FlashImage& right, PageRange range) {
  RangeDifference d;
  const auto x = left.pages(range), y = right.pages(range);
  d.total = (x.size() + kSectorBytes - 1) / kSectorBytes;
  for (uint64_t at = 0; at < x.size(); at += kSectorBytes) {
    const uint64_t n = std::min<uint64_t>(kSectorBytes, x.size() - at);
    const auto mismatch = std::mismatch(x.begin() + std::ptrdiff_t(at), x.begin() + std::ptrdiff_t(at + n),
                                        y.begin() + std::ptrdiff_t(at));
    if (mismatch.first == x.begin() + std::ptrdiff_t(at + n)) continue;
    if (!d.first) d.first = range.firstByte().value + uint64_t(mismatch.first - x.begin());
    d.sectors.push_back(range.firstByte().value + at);
  }
  return d;
}

// A region's pages as the stored allocation gives them: a full font's as the build and the
// font jobs take them, so the GBK 32-dot font ends at the record's Gbk32End.
PageRange regionOf(Region region, const MemoryMap& map, const FlashImage& flash) {
  for (const FullFontSet& set : kFullFontSets) {
    if (set.region == region) return fullFontRegion(set, map, flash);
  }
  PageRange range = map.region(region);
  range.end = std::min(range.end, fixed::kFlashEnd);
  return range;
}

// The pages of the image that no range covers, in flash order.
std::vector<PageRange> uncovered(std::vector<PageRange> ranges) {
  std::sort(ranges.begin(), ranges.end(), [](PageRange a, PageRange b) { return a.start < b.start; });
  std::vector<PageRange> gaps;
  Page at{0};
  for (const PageRange& r : ranges) {
    if (r.empty()) continue;
    if (at < r.start) gaps.push_back({at, r.start});
    at = std::max(at, r.end);
  }
  if (at < fixed::kFlashEnd) gaps.push_back({at, fixed::kFlashEnd});
  return gaps;
}

}  // namespace

void diff(CommandContext& c) {
  const Arguments a(c);
  const bool listSectors = a.has("--sectors");
  if (a.operands().size() != 2) throw UsageError(translate("cli", "diff 要两个工作映像 A 与 B"));
  const std::unique_ptr<FlashImage> left = loadImage(a.operands()[0]);
  const std::unique_ptr<FlashImage> right = loadImage(a.operands()[1]);

  // The regions as A's configuration record lays them out; B's may differ, which is said.
  const ConfigReading layoutA = readConfigRecord(*left), layoutB = readConfigRecord(*right);
  MemoryMap map;
  if (layoutA.valid) map.configure(layoutA.layout);
  if (layoutA.valid != layoutB.valid || (layoutA.valid && layoutA.layout != layoutB.layout)) {
    c.out << translate("cli", "两者的内存分配不同；以下区域按 A 的分配") << '\n';
  }

  auto tell = [&](const RangeDifference& d) {
    c.out << withArgs(translate("cli", "%2个扇区中%1个不同，第一个不同字节在0x%3"),
                      {std::to_string(d.sectors.size()), std::to_string(d.total), hexDigits(*d.first, 6)})
          << '\n';
    if (listSectors) {
      for (uint64_t s : d.sectors) c.out << "  " << withArgs(translate("cli", "扇区 0x%1"), {hexDigits(s, 6)}) << '\n';
    }
  };
  bool equal = true;
  std::vector<PageRange> ranges;
  for (const NamedRegion& named : kRegions) {
    const PageRange range = regionOf(named.region, map, *left);
    ranges.push_back(range);
    c.out << named.name << ' ';
    if (range.empty()) {
      c.out << translate("cli", "空") << '\n';
      continue;
    }
    const RangeDifference d = compare(*left, *right, range);
    if (d.sectors.empty()) {
      c.out << translate("cli", "未变") << '\n';
      continue;
    }
    equal = false;
    c.out << translate("cli", "有变化：");
    tell(d);
  }
  // Bytes that no region holds belong to no font or picture: they are said apart, and only
  // when they differ.
  for (const PageRange& gap : uncovered(ranges)) {
    const RangeDifference d = compare(*left, *right, gap);
    if (d.sectors.empty()) continue;
    equal = false;
    if (gap == PageRange{Page{0}, fixed::kConfigArea}) {
      c.out << translate("cli", "开头的 4 KiB（不属于任何区域）不同") << '\n';
      continue;
    }
    c.out << withArgs(translate("cli", "0x%1-0x%2 不属于任何区域："),
                      {hexDigits(gap.firstByte().value, 6), hexDigits(gap.endByte().value - 1, 6)});
    tell(d);
  }
  c.status = equal ? 0 : 1;
}

const CliCommand kDiffCommand{"diff [--sectors] A B",
                              TR_NOOP("cli",
                                      "逐区比较两个工作映像（工作区文件夹或映像\n"
                                      "文件）；不同时退出状态为 1"),
                              diff, false};

}  // namespace tarnic::cli
