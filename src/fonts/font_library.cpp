#include "fonts/font_library.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <set>

#include "workspace/errors.h"

namespace tarnic {
namespace {

struct Alias {
  std::string_view name;
  std::string_view family;
};

// Song/Ming faces to a Ming face, Hei/YaHei faces to a Hei face.
constexpr std::string_view kMing = "AR PL UMing CN";
constexpr std::string_view kHei = "WenQuanYi Zen Hei";
constexpr std::array<Alias, 14> kAliases{{
    {"宋体", kMing},
    {"新宋体", kMing},
    {"SimSun", kMing},
    {"NSimSun", kMing},
    {"仿宋", kMing},
    {"楷体", kMing},
    {"FangSong", kMing},
    {"KaiTi", kMing},
    {"黑体", kHei},
    {"微软雅黑", kHei},
    {"SimHei", kHei},
    {"Microsoft YaHei", kHei},
    {"微软正黑体", kHei},
    {"Microsoft JhengHei", kHei},
}};

std::string fcString(FcPattern* p, const char* object) {
  FcChar8* value = nullptr;
  return FcPatternGetString(p, object, 0, &value) == FcResultMatch ? reinterpret_cast<const char*>(value) : "";
}

}  // namespace

std::string_view familyAlias(std::string_view name) {
  for (const Alias& a : kAliases) {
    if (a.name == name) return a.family;
  }
  return name;
}

FontLibrary::FontLibrary() {
  FcInit();
  if (FT_Init_FreeType(&library_) != 0) throw Error("FreeType cannot be initialised");
}

FontLibrary::~FontLibrary() {
  for (auto& [where, face] : faces_) FT_Done_Face(face);
  FT_Done_FreeType(library_);
}

void FontLibrary::useFile(const std::string& name, const std::filesystem::path& file, int index) {
  byName_[name] = Location{file.string(), index};
}

FontLibrary::Location FontLibrary::match(std::string_view family, char32_t character, bool mustHaveCharacter) const {
  FcPattern* pattern = FcPatternCreate();
  if (!family.empty()) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(std::string(family).c_str()));
  }
  if (mustHaveCharacter) {
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcCharSet* chars = FcCharSetCreate();
    FcCharSetAddChar(chars, character);
    FcPatternAddCharSet(pattern, FC_CHARSET, chars);
    FcCharSetDestroy(chars);
  }
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* found = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  Location where;
  if (found) {
    where.file = fcString(found, FC_FILE);
    FcPatternGetInteger(found, FC_INDEX, 0, &where.index);
    FcPatternDestroy(found);
  }
  return where;
}

FT_Face FontLibrary::open(const Location& where) {
  if (auto it = faces_.find(where); it != faces_.end()) return it->second;
  FT_Face face = nullptr;
  if (where.file.empty() || FT_New_Face(library_, where.file.c_str(), where.index, &face) != 0) return nullptr;
  faces_[where] = face;
  return face;
}

FT_Face FontLibrary::faceFor(std::string_view name, char32_t character) {
  auto known = byName_.find(name);
  if (known == byName_.end()) known = byName_.emplace(std::string(name), match(familyAlias(name), 0, false)).first;
  FT_Face face = open(known->second);
  if (face && (character < 0x20 || FT_Get_Char_Index(face, character) != 0)) return face;

  // The named face lacks the character: a Chinese face that has it, never empty boxes.
  auto chinese = chineseFor_.find(name);
  if (chinese == chineseFor_.end()) {
    chinese = chineseFor_.emplace(std::string(name), match(familyAlias(name), character, true)).first;
  }
  FT_Face fallback = open(chinese->second);
  if (fallback && FT_Get_Char_Index(fallback, character) != 0) return fallback;
  if (FT_Face other = open(match({}, character, true)); other && FT_Get_Char_Index(other, character) != 0) {
    return other;
  }
  if (face) return face;
  throw Error("no installed font can be opened for \"" + std::string(name) + "\"");
}

std::vector<std::string> FontLibrary::families() const {
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  std::set<std::string> names;
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcChar8* family = nullptr;
    for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n) {
      names.insert(reinterpret_cast<const char*>(family));
    }
  }
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return {names.begin(), names.end()};
}

}  // namespace tarnic
