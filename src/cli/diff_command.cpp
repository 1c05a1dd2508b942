// tarnic-cli diff: two flash images compared region by region, in 4 KiB sectors, the unit
// the module erases.

#include <algorithm>
#include <filesystem>
#include <memory>

#include "cli/command_context.h"
#include "flash/config_record.h"
#include "flash/messages.h"
#include "flash/work_image_file.h"
#include "text/bytes.h"
#include "text/translation.h"

namespace tarnic::cli {
namespace {

// A workspace folder's work image, or a work image file itself.
std::unique_ptr<FlashImage> loadImage(const std::string& given) {
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::is_directory(given, ec)
                                         ? std::filesystem::path(given) / kWorkImagePath
                                         : std::filesystem::path(given);
  auto flash = std::make_unique<FlashImage>();
  const WorkImageLoad load = loadWorkImage(file, *flash);
  if (load.outcome == WorkImageLoad::Outcome::Missing) throw FileError(file.string() + ": no work image there");
  if (load.outcome == WorkImageLoad::Outcome::TooLong) {
    throw InputError(file.string() + ": " + translate("flash", messages::kWorkImageTooLong));
  }
  return flash;
}

}  // namespace

void diff(CommandContext& c) {
  const Arguments a(c.args, {}, {"--sectors"});
  const bool listSectors = a.has("--sectors");
  if (a.operands().size() != 2) throw UsageError("diff needs two work images A and B");
  const std::unique_ptr<FlashImage> left = loadImage(a.operands()[0]);
  const std::unique_ptr<FlashImage> right = loadImage(a.operands()[1]);

  // The regions as A's configuration record lays them out; B's may differ, which is said.
  const ConfigReading layoutA = readConfigRecord(*left), layoutB = readConfigRecord(*right);
  MemoryMap map;
  if (layoutA.valid) map.configure(layoutA.layout);
  if (layoutA.valid != layoutB.valid || (layoutA.valid && layoutA.layout != layoutB.layout)) {
    c.out << "the memory allocations differ; the regions are A's\n";
  }

  bool equal = true;
  for (const NamedRegion& named : kRegions) {
    PageRange range = map.region(named.region);
    range.end = std::min(range.end, fixed::kFlashEnd);
    c.out << named.name << ' ';
    if (range.empty()) {
      c.out << "empty\n";
      continue;
    }
    const auto x = left->pages(range), y = right->pages(range);
    std::vector<uint64_t> sectors;
    std::optional<uint64_t> first;
    for (uint64_t at = 0; at < x.size(); at += kSectorBytes) {
      const uint64_t n = std::min<uint64_t>(kSectorBytes, x.size() - at);
      const auto mismatch = std::mismatch(x.begin() + std::ptrdiff_t(at), x.begin() + std::ptrdiff_t(at + n),
                                          y.begin() + std::ptrdiff_t(at));
      if (mismatch.first == x.begin() + std::ptrdiff_t(at + n)) continue;
      if (!first) first = range.firstByte().value + uint64_t(mismatch.first - x.begin());
      sectors.push_back(range.firstByte().value + at);
    }
    if (sectors.empty()) {
      c.out << "unchanged\n";
      continue;
    }
    equal = false;
    const uint64_t total = (x.size() + kSectorBytes - 1) / kSectorBytes;
    c.out << "changed: " << sectors.size() << " of " << total << " sectors differ, the first byte at 0x"
          << hexDigits(*first, 6) << '\n';
    if (listSectors) {
      for (uint64_t s : sectors) c.out << "  sector 0x" << hexDigits(s, 6) << '\n';
    }
  }
  // The first 4 KiB lie in no region.
  const auto x = left->pages({Page{0}, fixed::kConfigArea}), y = right->pages({Page{0}, fixed::kConfigArea});
  if (!std::equal(x.begin(), x.end(), y.begin())) {
    equal = false;
    c.out << "the first 4 KiB (no region) differ\n";
  }
  c.status = equal ? 0 : 1;
}

}  // namespace tarnic::cli
