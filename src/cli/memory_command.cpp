/*
 * Turns the two options into an AllocationChoice, lets the workspace work out and store the
 * allocation, and prints the resulting boundaries. Both option parsers check against fixed tables
 * and throw before the workspace is asked for anything. A layout that does not fit ends in an
 * error after its total is printed.
 */
#include <algorithm>
#include <sstream>

#include "cli/command_context.h"
#include "flash/messages.h"
#include "text/numbers.h"
#include "text/translation.h"

namespace tarnic::cli {
namespace {

// Returns the position in kPictureSizes, not the size in bytes.
std::optional<size_t> pictureSizeItem(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;  // as in the window: no size selected
  const auto value = parseDecimal(*text, UINT32_MAX);
  // Text that is no number is mapped to end(), so it gets the same error as a number missing from
  // the table.
  const auto it = value ? std::find(kPictureSizes.begin(), kPictureSizes.end(), *value) : kPictureSizes.end();
  if (it == kPictureSizes.end()) {
    std::string sizes;
    for (uint32_t s : kPictureSizes) sizes += (sizes.empty() ? "" : ", ") + std::to_string(s);
    throw UsageError(withArgs(translate("cli", "--picture-size：“%1”不是图形区大小之一：%2"), {*text, sizes}));
  }
  return static_cast<size_t>(it - kPictureSizes.begin());
}

// One flag for each full font, in the order of kFullFontInfo; without the option all stay false.
// Empty pieces are skipped and a repeated key changes nothing, so "gb24,,gb24" equals "gb24".
// Spaces are not trimmed: in "gb24, gb32" the second key is " gb32" and is refused.
std::array<bool, kFullFonts> fontList(const std::optional<std::string>& text) {
  std::array<bool, kFullFonts> fonts{};
  if (!text) return fonts;
  std::istringstream list(*text);
  std::string key;
  while (std::getline(list, key, ',')) {
    if (key.empty()) continue;
    const auto it =
        std::find_if(kFullFontInfo.begin(), kFullFontInfo.end(), [&](const FullFontInfo& f) { return f.key == key; });
    if (it == kFullFontInfo.end()) {
      throw UsageError(
          withArgs(translate("cli", "--fonts：未知的全字库“%1”（gb24、gb32、gb48、gbk16、gbk24、gbk32）"), {key}));
    }
    fonts[static_cast<size_t>(it - kFullFontInfo.begin())] = true;
  }
  return fonts;
}

}  // namespace

void memory(CommandContext& c) {
  const Arguments a(c);
  if (!a.operands().empty()) throw UsageError(withArgs(translate("cli", "多余的参数 %1"), {a.operands().front()}));
  const AllocationChoice choice{pictureSizeItem(a.option("--picture-size")), fontList(a.option("--fonts"))};

  const Allocation result = c.workspace.storeAllocation(choice);
  // Printed before the check, so the user sees how large the refused layout would have been.
  c.out << "tlong " << result.totalBytes << '\n';
  if (!result.fits) throw InputError(translate("flash", messages::kLayoutTooLong));
  for (size_t i = 0; i < kLayoutValues; ++i) c.out << kBoundaryNames[i] << ' ' << result.layout.ends[i].value << '\n';
  c.out << translate("flash", messages::kLayoutStored) << '\n';
  c.changed = true;
}

const CliCommand kMemoryCommand{"memory [--picture-size BYTES] [--fonts LIST]",
                                TR_NOOP("cli",
                                        "计算并存储内存分配；LIST：逗号分隔的\n"
                                        "gb24,gb32,gb48,gbk16,gbk24,gbk32"),
                                memory};

}  // namespace tarnic::cli
