/*
 * Reads the recipe text into two parallel records: the raw lines, each tagged with its section,
 * and the checked settings of each font set. Parsing fills both in one pass and throws at the
 * first fault, so a recipe that loads has a face and a nonzero height in each font set's section.
 * Recording replaces one section's setting lines and leaves the others, and saving joins the lines
 * again. A font set's position in kFullFontSets serves as its section number throughout.
 */
#include "fonts/full_font_recipe.h"

#include <algorithm>
#include <climits>
#include <functional>

#include "fonts/glyph_limits.h"
#include "text/bytes.h"
#include "text/file_io.h"
#include "text/numbers.h"
#include "text/translation.h"

namespace tarnic {
namespace {

// The order matters: parse tests the required keys by position, face as seen[0] and height as
// seen[2].
constexpr std::array<std::string_view, 6> kKeys{"face", "type", "height", "width", "x", "y"};
constexpr int kOthersSection = -2;  // the lines of a section that is not a font set's

// Matches the set's full name only, so [gb2312-24] is found while the upload name gb24 gives -1.
int setIndex(std::string_view name) {
  for (size_t i = 0; i < kFullFontSets.size(); ++i) {
    if (kFullFontSets[i].name == name) return int(i);
  }
  return -1;
}

}  // namespace

std::vector<std::string> FullFontLooks::settingLines() const {
  return {"face = " + face,
          std::string("type = ") + (proportional ? "proportional" : "fixed"),
          "height = " + std::to_string(height),
          "width = " + std::to_string(width),
          "x = " + std::to_string(x),
          "y = " + std::to_string(y)};
}

// A fixed-width request records width 0 whatever its width held, since the width counts for the
// proportional type only.
FullFontLooks FullFontLooks::of(const GlyphRequest& r) {
  return {r.face, r.proportional, r.height, r.proportional ? r.width : 0, r.x, r.y};
}

// A section may say "type = fixed" with "width = 8": the looks keep the 8, but the request drawn
// from them gets 0.
GlyphRequest FullFontLooks::request() const {
  GlyphRequest r;
  r.face = face;
  r.proportional = proportional;
  r.height = height;
  r.width = proportional ? width : 0;
  r.x = x;
  r.y = y;
  return r;
}

namespace {

// One "key = value" line of a set's section, into its looks.
void applySetting(FullFontLooks& looks, const std::string& key, const std::string& value,
                  const std::filesystem::path& root, const std::function<RecipeError(const std::string&)>& fail) {
  // INT32_MIN as `least` means no lower bound of its own, leaving the symmetric limit below. For a
  // height of -1200 the first test passes and the second refuses it, naming -1000 and 1000; a
  // width of -5 already fails the first.
  auto wholeNumber = [&](int least, int most) {
    const std::optional<int> v = parseWholeNumber(value);
    if (!v || *v < least) {
      throw fail(least > INT32_MIN ? withArgs(translate("recipe", "“%1”不是不小于%2的整数：“%3”"),
                                              {key, std::to_string(least), value})
                                   : withArgs(translate("recipe", "“%1”不是整数：“%2”"), {key, value}));
    }
    if (*v < -most || *v > most) {
      throw fail(withArgs(translate("recipe", "“%1”必须在%2与%3像素之间，不能是“%4”"),
                          {key, std::to_string(std::max(least, -most)), std::to_string(most), value}));
    }
    return *v;
  };
  if (key == "face") {
    if (value.empty()) throw fail(translate("recipe", "“face”是空的"));
    // Font names and file names end at a NUL: the face would be another one than written.
    if (value.find('\0') != std::string::npos) throw fail(translate("recipe", "“face”含有 NUL 字节"));
    // With the error code, a path that cannot be examined counts as a missing file instead of
    // throwing a filesystem error without the recipe's line.
    std::error_code ec;
    if (FullFontLooks::namesFile(value) && !std::filesystem::is_regular_file(root / value, ec))
      throw fail(withArgs(translate("recipe", "字体文件“%1”不存在"), {value}));
    looks.face = value;
  } else if (key == "type") {
    if (value != "fixed" && value != "proportional")
      throw fail(withArgs(translate("recipe", "“type”是 fixed 或 proportional，不能是“%1”"), {value}));
    looks.proportional = value == "proportional";
  } else if (key == "height") {
    // Negative heights are allowed, as they give the em height; zero lies within the limits and
    // needs its own test.
    looks.height = wholeNumber(INT32_MIN, kLargestFontPixels);
    if (looks.height == 0) throw fail(translate("recipe", "“height”不能是0"));
  } else if (key == "width") {
    looks.width = wholeNumber(0, kLargestFontPixels);
  } else if (key == "x") {
    looks.x = wholeNumber(INT32_MIN, kLargestOffset);
  } else {
    // Only "y" is left here, because parse refuses keys outside kKeys before calling.
    looks.y = wholeNumber(INT32_MIN, kLargestOffset);
  }
}

}  // namespace

FullFontRecipe FullFontRecipe::parse(std::string_view text, const std::string& file,
                                     const std::filesystem::path& root) {
  FullFontRecipe recipe;
  // Kept, so that the file is saved as it was read.
  const std::string_view body = withoutUtf8Bom(text);
  recipe.byteOrderMark_ = text.substr(0, text.size() - body.size());
  // -1 stands for the lines before the first header; like kOthersSection it is negative, so
  // closeSection has nothing to check for it.
  int section = -1;
  int headerLine = 0;
  std::array<bool, kKeys.size()> seen{};
  std::array<int, kFullFontSets.size()> headers{};
  // Throws by itself, unlike the `fail` handed to applySetting, which returns the error for its
  // caller to throw.
  auto fail = [&file](int line, const std::string& what) { throw RecipeError(lineFault(file, line, what)); };
  // A section must name the face and the height; the rest have their defaults.
  auto closeSection = [&] {
    if (section < 0) return;
    const std::string_view name = kFullFontSets[size_t(section)].name;
    if (!seen[0]) fail(headerLine, withArgs(translate("recipe", "[%1] 没有 face"), {name}));
    if (!seen[2]) fail(headerLine, withArgs(translate("recipe", "[%1] 没有 height"), {name}));
  };
  SectionedTextReader reader;
  reader.fault = fail;
  reader.other = [&](const SectionedLine& line) { recipe.lines_.push_back({std::string(line.raw), section, false}); };
  reader.header = [&](const SectionedLine& line) {
    const std::string name(line.name);
    // The pictures' section is theirs (pictures/picture_recipe.h): kept as it stands.
    if (name == kPicturesSection) {
      closeSection();
      section = kOthersSection;
      recipe.lines_.push_back({std::string(line.raw), section, false});
      return;
    }
    const int index = setIndex(name);
    if (index < 0) fail(line.number, withArgs(translate("recipe", "未知的字库“%1”"), {name}));
    // The looks are filled as soon as a header is accepted, so their presence marks a repeated
    // section even if the first one had no settings yet.
    if (recipe.looks_[size_t(index)]) {
      fail(line.number, withArgs(translate("recipe", "[%1] 在这里第二次出现（第一次在第%2行）"),
                                 {name, std::to_string(headers[size_t(index)])}));
    }
    // Must run before section, headerLine and seen change: it checks the section just ended and
    // reports a missing key at that section's header.
    closeSection();
    section = index;
    headerLine = headers[size_t(index)] = line.number;
    seen = {};
    recipe.looks_[size_t(index)] = FullFontLooks{};
    recipe.lines_.push_back({std::string(line.raw), section, false});
  };
  reader.setting = [&](const SectionedLine& line) {
    if (section == kOthersSection) {
      recipe.lines_.push_back({std::string(line.raw), section, false});
      return;
    }
    const std::string key(line.key);
    const auto k = std::find(kKeys.begin(), kKeys.end(), key);
    if (k == kKeys.end()) {
      fail(line.number, withArgs(translate("recipe", "未知的键“%1”（键有 face、type、height、width、x、y）"), {key}));
    }
    const size_t which = size_t(k - kKeys.begin());
    if (seen[which]) fail(line.number, withArgs(translate("recipe", "“%1”在这一段中出现了两次"), {key}));
    seen[which] = true;
    applySetting(*recipe.looks_[size_t(section)], key, std::string(line.value), root,
                 [&](const std::string& what) { return RecipeError(lineFault(file, line.number, what)); });
    recipe.lines_.push_back({std::string(line.raw), section, true});
  };
  readSectionedText(body, kRecipeWords, reader);
  // No header follows the last section, so its required keys are checked here.
  closeSection();
  return recipe;
}

FullFontRecipe FullFontRecipe::load(const std::filesystem::path& root) {
  const std::optional<std::string> text = readWholeFile(root / kRecipePath);
  if (!text) return {};
  return parse(*text, kRecipePath, root);
}

// The index comes from the address, so `set` must be an element of kFullFontSets itself, not a
// copy; the same holds for record.
const std::optional<FullFontLooks>& FullFontRecipe::looks(const FullFontSet& set) const {
  return looks_.at(size_t(&set - kFullFontSets.data()));
}

void FullFontRecipe::record(const FullFontSet& set, const FullFontLooks& looks) {
  const int index = int(&set - kFullFontSets.data());
  std::vector<Line> settings;
  for (std::string& text : looks.settingLines()) settings.push_back({std::move(text), index, true});
  // The first non-setting line tagged with the section is its header, since parse and record both
  // add the header before anything else of that section.
  const auto header =
      std::find_if(lines_.begin(), lines_.end(), [index](const Line& l) { return l.section == index && !l.setting; });
  if (header == lines_.end()) {
    // Sets the new section off with one blank line, unless the file is empty or already ends in
    // one.
    if (!lines_.empty() && !lines_.back().text.empty()) lines_.push_back({"", -1, false});
    lines_.push_back({"[" + std::string(set.name) + "]", index, false});
    lines_.insert(lines_.end(), settings.begin(), settings.end());
  } else {
    // Kept as an index because erasing invalidates the iterator. It stays right, as the erased
    // settings all stand below the header. With the header at 3, the six new lines take 4 to 9,
    // and comments from within the section follow from 10.
    const size_t headerAt = size_t(header - lines_.begin());
    std::erase_if(lines_, [index](const Line& l) { return l.section == index && l.setting; });
    lines_.insert(lines_.begin() + std::ptrdiff_t(headerAt + 1), settings.begin(), settings.end());
  }
  looks_.at(size_t(index)) = looks;
}

std::string FullFontRecipe::text() const {
  std::string out = byteOrderMark_;
  // Each line is ended with a newline, the last one included.
  for (const Line& line : lines_) out += line.text + "\n";
  return out;
}

void FullFontRecipe::save(const std::filesystem::path& root) const {
  // The workspace's src folder may not be there yet (a new workspace saves it at its end).
  std::error_code ec;
  // An error here is dropped; if the folder is still missing, writing the file fails and reports
  // it.
  std::filesystem::create_directories((root / kRecipePath).parent_path(), ec);
  replaceWholeFile(root / kRecipePath, text());
}

// Loading checks the whole recipe, so a fault in another set's section throws before anything is
// written and the file stays as it was.
void recordFullFont(const std::filesystem::path& root, const FullFontSet& set, const GlyphRequest& looks) {
  FullFontRecipe recipe = FullFontRecipe::load(root);
  recipe.record(set, FullFontLooks::of(looks));
  recipe.save(root);
}

}  // namespace tarnic
