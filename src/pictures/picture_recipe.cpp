/*
 * Reads the [pictures] section into a PictureRecipe and answers which reduction and background a
 * picture gets. The parse hands callbacks to readSectionedText; they share `inSection`, set at
 * each header, so that settings and faults of other sections are ignored. The first fault inside
 * the section throws, and no half-read recipe is returned.
 */
#include "pictures/picture_recipe.h"

#include <set>

#include "pictures/picture_conversion.h"
#include "text/build_recipe.h"
#include "text/bytes.h"
#include "text/file_io.h"
#include "text/numbers.h"
#include "text/translation.h"

namespace tarnic {
namespace {

// Exactly six digits, the first ending up highest: "FF8000" gives 0xFF8000, red in bits 23-16. A
// shorter text is refused, not padded.
std::optional<uint32_t> colourOf(std::string_view text) {
  if (text.size() != 6) return std::nullopt;
  uint32_t v = 0;
  for (char c : text) {
    const int digit = hexDigitValue(c);
    if (digit < 0) return std::nullopt;
    v = v << 4 | uint32_t(digit);
  }
  return v;
}

}  // namespace

PictureRecipe PictureRecipe::parse(std::string_view text, const std::string& file) {
  PictureRecipe recipe;
  bool inSection = false;
  int sectionLine = 0;
  std::set<std::string> seen;
  // Always throws, so the code after a failed check may rely on it: `*r`, `*colour` and `*n` are
  // reached only when they hold a value.
  auto fail = [&file](int line, const std::string& what) { throw PictureRecipeError(lineFault(file, line, what)); };
  SectionedTextReader reader;
  // A line that does not read outside the section is the fonts' to refuse, not the pictures'.
  reader.fault = [&](int line, const std::string& what) {
    if (inSection) fail(line, what);
  };
  reader.header = [&](const SectionedLine& line) {
    inSection = line.name == kPicturesSection;
    if (!inSection) return;
    // 0 stands for no section met yet; otherwise it is the line of the first one, which the
    // message quotes.
    if (sectionLine) {
      fail(line.number, withArgs(translate("recipe", "[pictures] 在这里第二次出现（第一次在第%1行）"),
                                 {std::to_string(sectionLine)}));
    }
    sectionLine = line.number;
  };
  reader.setting = [&](const SectionedLine& line) {
    if (!inSection) return;
    const std::string key(line.key), value(line.value);
    if (!seen.insert(key).second) fail(line.number, withArgs(translate("recipe", "“%1”在这一段中出现了两次"), {key}));
    // Called only by the branches whose value is a reduction, so a background's colour is never
    // looked up as one.
    auto reduction = [&] {
      const std::optional<ColourReduction> r = reductionNamed(value);
      if (!r) {
        fail(line.number,
             withArgs(translate("recipe", "“%1”不是颜色的缩减方式（有 truncate、round、ordered、floyd-steinberg）"),
                      {value}));
      }
      return *r;
    };
    if (key == "background") {
      const std::optional<uint32_t> colour = colourOf(value);
      if (!colour)
        fail(line.number, withArgs(translate("recipe", "“background”是六位十六进制数 RRGGBB，不能是“%1”"), {value}));
      recipe.background_ = *colour;
    } else if (key == "reduction") {
      recipe.reduction_ = reduction();
    } else if (key.starts_with("picture ")) {
      // 8 is the length of "picture ", the prefix just matched.
      const std::string number(trimBlanks(std::string_view(key).substr(8)));
      const std::optional<uint64_t> n = parseDecimal(number, kLastPictureNumber);
      // Leading zeros are refused along with 0 itself: "07" does not pass, so picture 7 cannot be
      // given a second time under another spelling of its number.
      if (!n || *n == 0 || number.starts_with('0'))
        fail(line.number,
             withArgs(translate("recipe", "“%1”不是1到%2的图片编号"), {number, std::to_string(kLastPictureNumber)}));
      recipe.own_[int(*n)] = reduction();
    } else {
      fail(line.number,
           withArgs(translate("recipe", "未知的键“%1”（[pictures] 的键有 background、reduction、picture N）"), {key}));
    }
  };
  readSectionedText(withoutUtf8Bom(text), kRecipeWords, reader);
  return recipe;
}

PictureRecipe PictureRecipe::load(const std::filesystem::path& root) {
  const std::optional<std::string> text = readWholeFile(root / kRecipePath);
  // A missing recipe is no error: the defaults are truncation and black.
  if (!text) return {};
  return parse(*text, kRecipePath);
}

// A picture's own reduction wins over the section's; the background is common to all. Number 0,
// which convertPicture passes for a text that is no number, can have no entry and gets the
// section's reduction.
PictureLooks PictureRecipe::looks(int number) const {
  const auto own = own_.find(number);
  return {own == own_.end() ? reduction_ : own->second, background_};
}

}  // namespace tarnic
