#include "production/glyph_coverage.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <unordered_map>

#include "designer/cmdwork.h"
#include "designer/page_script.h"
#include "flash/full_font.h"
#include "link/upload_commands.h"
#include "text/bytes.h"
#include "text/cp936.h"
#include "text/translation.h"

namespace tarnic {
namespace {

// The argument that names a picture, for the commands that draw one.
std::optional<size_t> pictureArgument(std::string_view name) {
  if (name == "PIC" || name == "ICON") return 2;
  if (name == "BPIC") return 3;
  return std::nullopt;
}

// Walks the pages' commands on a screen without ink, noting every character as it is drawn.
class CoverageWalk {
 public:
  CoverageWalk(const FlashImage& flash, CoverageReport& report)
      : flash_(flash), lookup_(flash, 1, 1), report_(report) {}

  void walkPage(int number, const PageRow& row) {
    const size_t recordBytes = pageRecordScript(row).size();
    if (recordBytes > kLongestPageScript) report_.longPages.push_back({number, recordBytes});
    page_ = number;
    // Each page on a screen started afresh, as the renderer draws it.
    if (!cmd_) {
      cmd_.emplace(flash_, report_.width, report_.height);
      cmd_->simulator().setInk(false);
      cmd_->simulator().setGlyphObserver([this](const GlyphUse& use) { note(use); });
    }
    cmd_->simulator().startAfresh();
    try {
      for (const std::string& line : importScript(scriptToText(row.script))) walkCommand(line);
    } catch (const DrawError&) {
      // The screen stops at a command it cannot draw; so does what it would show.
      command_ = nullptr;
    }
  }

 private:
  void walkCommand(const std::string& line) {
    const GpuCommand* command = Tcmd::findCommand(Tcmd::commandName(line));
    if (!command) return;
    const Arguments arguments = cmd_->readArguments(line, command);
    if (const auto at = pictureArgument(command->name); at && *at < arguments.size()) {
      const int64_t n = arguments[*at].number;
      if (!PictureEntry::read(flash_, n).drawable()) report_.missingPictures.push_back({page_, line, n});
    }
    command_ = &line;
    right_ = 0;
    command->draw(cmd_->simulator(), arguments);
    if (right_ > report_.width) report_.overflows.push_back({page_, line, right_});
    command_ = nullptr;
  }

  void note(const GlyphUse& use) {
    right_ = std::max(right_, use.x + use.columns);
    const uint32_t key = uint32_t(use.size) << 16 | uint32_t(use.lead) << 8 | uint32_t(use.trail);
    auto [it, added] = found_.try_emplace(key, report_.characters.size());
    if (added) {
      std::string character;
      if (use.lead != 0) character += char(use.lead);
      character += char(use.trail);
      report_.characters.push_back({use.size, std::move(character), use.source, false, false, {}});
      look(use, report_.characters.back());
    }
    // A command's characters come one after the other: only the last use can be this one.
    auto& uses = report_.characters[it->second].uses;
    const std::string_view command = command_ ? std::string_view(*command_) : std::string_view();
    if (uses.empty() || uses.back().page != page_ || uses.back().command != command) {
      uses.push_back({page_, std::string(command)});
    }
  }

  // What the glyph the screen drew shows. The screen says whether it found one where it
  // looked; its bytes, looked up again by a screen of its own, say whether it has no dot set
  // (a font file too short leaves zeros) or every one (erased flash).
  void look(const GlyphUse& use, CharacterCoverage& c) {
    c.blank = use.blank;
    if (use.source == GlyphSource::SmallFont) return;  // the module's own font, not the flash
    const int shown = use.source == GlyphSource::Fallback16 ? 16 : use.size;
    const int64_t address = lookup_.loadGlyph(shown, use.lead, use.trail);
    // 0: not in the index; 1: a code outside its font, drawn as zeros (only an index entry
    // can point at a real glyph that low).
    if (address == 0 || (address == 1 && use.source != GlyphSource::Extracted)) return;
    const uint64_t count =
        use.lead != 0 ? fullFontGlyphBytes(shown) : uint64_t(lookup_.lastCharacterWidth()) * uint64_t(shown / 8);
    const uint64_t at = uint64_t(address);
    // Bytes past the image's end are clear dots, as the screen reads them.
    const uint64_t inside = at < kFlashBytes ? std::min<uint64_t>(count, kFlashBytes - at) : 0;
    const auto bytes = flash_.read(ByteOffset{at}, inside);
    auto all = [&bytes](uint8_t value) {
      return std::all_of(bytes.begin(), bytes.end(), [value](uint8_t b) { return b == value; });
    };
    // A space draws nothing in any font.
    const bool space = c.character == " " || c.character == "\xA1\xA1";
    c.erased = count > 0 && inside == count && all(FlashImage::kErased);
    c.blank = !c.erased && all(0) && !space;
  }

  const FlashImage& flash_;
  Tgd lookup_;
  std::optional<Tcmd> cmd_;
  CoverageReport& report_;
  std::unordered_map<uint32_t, size_t> found_;
  int page_ = 0;
  const std::string* command_ = nullptr;
  int64_t right_ = 0;
};

}  // namespace

std::vector<const CharacterCoverage*> CoverageReport::missing() const {
  std::vector<const CharacterCoverage*> out;
  for (const CharacterCoverage& c : characters) {
    if (c.missing()) out.push_back(&c);
  }
  return out;
}

bool CoverageReport::clean() const {
  return missing().empty() && longPages.empty() && missingPictures.empty() && overflows.empty();
}

CoverageReport coverPages(const FlashImage& flash, const PageTable& pages, std::span<const int> numbers, int width,
                          int height) {
  CoverageReport report;
  report.width = width;
  report.height = height;
  CoverageWalk walk(flash, report);
  for (int n : numbers) walk.walkPage(n, pages.row(n));
  // By size, each size's characters in the order first met.
  std::stable_sort(report.characters.begin(), report.characters.end(),
                   [](const CharacterCoverage& a, const CharacterCoverage& b) { return a.size < b.size; });
  return report;
}

CoverageReport coverPages(const FlashImage& flash, const PageTable& pages, int width, int height) {
  std::vector<int> all(kPageCount);
  std::iota(all.begin(), all.end(), 1);
  return coverPages(flash, pages, all, width, height);
}

std::string sourceName(GlyphSource source, int size) {
  const std::string dots = std::to_string(size);
  switch (source) {
    case GlyphSource::SmallFont:
      return translate("coverage", "内置12点阵字库");
    case GlyphSource::Font12:
      return translate("coverage", "12点阵字库");
    case GlyphSource::Font16:
      return translate("coverage", "16点阵字库");
    case GlyphSource::Ascii16:
      return translate("coverage", "8x16 ASCII字库");
    case GlyphSource::FullFont:
      return withArgs(translate("coverage", "%1点阵全字库"), {dots});
    case GlyphSource::Extracted:
      return withArgs(translate("coverage", "%1点阵抽取式字库"), {dots});
    case GlyphSource::Fallback16:
      return translate("coverage", "退回16点阵");
  }
  return "";
}

std::string characterText(std::string_view character) {
  const uint8_t first = uint8_t(character.empty() ? 0 : character[0]);
  const bool printable = character.size() == 2 ? cp936DoubleByte(first, uint8_t(character[1])) != U'\uFFFD'
                                               : first >= 0x21 && first <= 0x7E;
  if (printable) return cp936ToUtf8(character);
  std::string hex;
  for (char c : character) hex += hexDigits(uint8_t(c), 2);
  return "<0x" + hex + ">";
}

}  // namespace tarnic
