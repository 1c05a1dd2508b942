#include "production/slot_fill.h"

#include <algorithm>
#include <map>
#include <set>

#include "fonts/extracted_font_job.h"
#include "text/cp936.h"
#include "text/errors.h"
#include "text/file_io.h"
#include "text/translation.h"

namespace tarnic {
namespace {

// A slot's text as the extraction walks it: a byte of 0x81 or more leads a double-byte
// character.
std::set<std::string> charactersOf(std::string_view text) {
  std::set<std::string> out;
  for (size_t i = 0; i < text.size();) {
    const size_t length = uint8_t(text[i]) >= 0x81 ? std::min<size_t>(2, text.size() - i) : 1;
    out.emplace(text.substr(i, length));
    i += length;
  }
  return out;
}

// A character the extraction can take as the pages use it: a defined double-byte code, or
// a printable single byte other than the space it adds itself.
bool takeable(const std::string& c) {
  if (c.size() == 2) return cp936DoubleByte(uint8_t(c[0]), uint8_t(c[1])) != U'\uFFFD';
  return c.size() == 1 && uint8_t(c[0]) > 0x20 && uint8_t(c[0]) < 0x80;
}

int tableOfSlot(int slot) { return (slot - 1) / 2; }

// A slot's text with characters added; an empty cell reads as a single space, which goes.
void add(std::string& text, const std::string& added) {
  if (added.empty()) return;
  if (text == " ") text.clear();
  text += added;
}

std::string utf8Of(const std::vector<const CharacterCoverage*>& characters) {
  std::string text;
  for (const CharacterCoverage* c : characters) text += characterText(c->character);
  return text;
}

// How many characters of each index table the extraction of `slots` with `added` leaves out.
std::array<int, kIndexTables> tryExtraction(const FontSlotTable& slots,
                                            const std::array<std::string, kSlotCount>& added, FontLibrary& fonts) {
  SlotFill fill;
  fill.added = added;
  FontSlotTable trial = withFill(slots, fill);
  FlashImage scratch;
  WorkBitmap bitmap;
  ProductionState production;
  FontJobState state;
  ExtractedFontJob job({fonts, bitmap, production, scratch, state}, trial);
  job.run();
  std::array<int, kIndexTables> leftOut{};
  for (int t = 0; t < kIndexTables; ++t) leftOut[size_t(t)] = job.leftOutAt(t);
  return leftOut;
}

}  // namespace

std::optional<int> slotFor(const FontSlotTable& slots, int size, bool doubleByte) {
  const std::optional<int> table = indexTableOf(size);
  if (!table) return std::nullopt;
  for (int n : {2 * *table + 1, 2 * *table + 2}) {
    if (isFixedWidth(slots.row(n)) == doubleByte) return n;
  }
  return std::nullopt;
}

std::string charactersToAdd(const CoverageReport& report, const FontSlotTable& slots, int slot) {
  const int size = kIndexTableDots[tableOfSlot(slot)];
  const std::set<std::string> held = charactersOf(slots.row(slot)[kCharacters]);
  std::string added;
  for (const CharacterCoverage& c : report.characters) {
    // A full font of the size draws every double-byte character, blank or not: the index is
    // not looked at for them.
    if (c.size != size || c.source == GlyphSource::FullFont || !takeable(c.character) || held.count(c.character)) {
      continue;
    }
    if (slotFor(slots, size, c.doubleByte()) == slot) added += c.character;
  }
  return added;
}

bool SlotFill::any() const {
  return std::any_of(added.begin(), added.end(), [](const std::string& a) { return !a.empty(); });
}

SlotFill planSlotFill(const CoverageReport& report, const FontSlotTable& slots, FontLibrary& fonts) {
  SlotFill fill;
  for (int n = 1; n <= kSlotCount; ++n) {
    if (slots.fileUnread(n)) continue;  // what the file holds is unknown: it is left alone
    fill.added[size_t(n - 1)] = charactersToAdd(report, slots, n);
  }

  // What the pages miss that no slot will give.
  std::map<std::string, std::vector<const CharacterCoverage*>> unfillable;
  for (const CharacterCoverage* c : report.missing()) {
    const auto slot = slotFor(slots, c->size, c->doubleByte());
    std::string why;
    if (!indexTableOf(c->size)) {
      why = withArgs(translate("coverage", "没有字体槽存放%1点阵字符"), {std::to_string(c->size)});
    } else if (c->source == GlyphSource::FullFont) {
      why = withArgs(translate("coverage", "%1点阵全字库没有它们的字形"), {std::to_string(c->size)});
    } else if (!slot) {
      why = c->doubleByte() ? translate("coverage", "这个大小的两个字体槽都不是等宽的")
                            : translate("coverage", "这个大小的两个字体槽都不是比例宽度的");
    } else if (slots.fileUnread(*slot)) {
      why = withArgs(translate("coverage", "字体槽%1的文件无法读取"), {std::to_string(*slot)});
    } else if (!takeable(c->character)) {
      why = translate("coverage", "不是字体槽能存放的字符");
    } else {
      continue;
    }
    unfillable[withArgs(translate("coverage", "%1点阵：%2"), {std::to_string(c->size), why})].push_back(c);
  }
  for (const auto& [why, characters] : unfillable)
    fill.unfillable.push_back(withArgs(translate("coverage", "%1：%2"), {why, utf8Of(characters)}));
  if (!fill.any()) return fill;

  // A table that leaves out more than before gets none of its additions; when it has none,
  // the glyph data area was filled by another size's, and the last size that added any goes.
  const auto before = tryExtraction(slots, {}, fonts);
  auto dropTable = [&](int t, const std::string& why) {
    std::string characters;
    for (int n : {2 * t + 1, 2 * t + 2}) {
      characters += cp936ToUtf8(fill.added[size_t(n - 1)]);
      fill.added[size_t(n - 1)].clear();
    }
    fill.leftOut.push_back(withArgs(translate("coverage", "%1点阵：%2；未加入：%3"),
                                    {std::to_string(kIndexTableDots[t]), why, characters}));
  };
  auto hasAdditions = [&](int t) {
    return !fill.added[size_t(2 * t)].empty() || !fill.added[size_t(2 * t + 1)].empty();
  };
  for (int round = 0; round < kIndexTables && fill.any(); ++round) {
    const auto after = tryExtraction(slots, fill.added, fonts);
    bool dropped = false, overfull = false;
    for (int t = 0; t < kIndexTables; ++t) {
      if (after[size_t(t)] <= before[size_t(t)]) continue;
      overfull = true;
      if (hasAdditions(t)) {
        dropTable(t, translate("coverage", "索引表（512项）或字形数据区容纳不下全部"));
        dropped = true;
      }
    }
    if (!overfull) break;
    if (!dropped) {
      int last = kIndexTables - 1;
      while (last >= 0 && !hasAdditions(last)) --last;
      if (last < 0) break;
      dropTable(last, translate("coverage", "字形数据区容纳不下它们与其他大小的字符"));
    }
  }
  return fill;
}

FontSlotTable withFill(const FontSlotTable& slots, const SlotFill& fill) {
  FontSlotTable filled = slots;
  for (int n = 1; n <= kSlotCount; ++n) add(filled.row(n)[kCharacters], fill.added[size_t(n - 1)]);
  return filled;
}

void storeSlotFill(Workspace& w, const SlotFill& fill) {
  FontSlotTable& slots = w.fontSlots();
  const FontSlotTable before = slots;
  std::vector<std::pair<std::filesystem::path, std::optional<std::string>>> written;  // and what they held
  try {
    std::error_code ec;
    std::filesystem::create_directories(w.pagesFolder(), ec);
    for (int n = 1; n <= kSlotCount; ++n) {
      const std::string& added = fill.added[size_t(n - 1)];
      if (added.empty()) continue;
      add(slots.row(n)[kCharacters], added);
      const auto file = FontSlotTable::fileOf(w.pagesFolder(), n);
      auto held = readWholeFile(file);
      replaceWholeFile(file, slotFileOf(slots.row(n)));
      written.emplace_back(file, std::move(held));
    }
  } catch (const FileError&) {
    slots = before;
    for (const auto& [file, held] : written) {
      std::error_code ec;
      try {
        if (held) {
          replaceWholeFile(file, *held);
        } else {
          std::filesystem::remove(file, ec);
        }
      } catch (const FileError&) {
        // The first failure is the one reported; this file holds the new text then.
      }
    }
    throw;
  }
}

}  // namespace tarnic
