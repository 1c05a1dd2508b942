/*
 * Asks fontconfig's current configuration which file holds the closest face and which family names
 * exist. Matching takes the family as given and does not consult the alias table, so an alias
 * takes effect only when the caller looks it up first. Results are copied into standard strings
 * before the fontconfig objects that own them are destroyed.
 */
#include <fontconfig/fontconfig.h>

#include <array>
#include <set>

#include "fonts/system_fonts.h"

namespace tarnic {
namespace {

struct Alias {
  std::string_view name;
  std::string_view family;
};

// The usual Chinese face names have no match on a free desktop: Song/Ming faces go to a
// Ming face, Hei/YaHei faces to a Hei face.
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

// The comparison is exact, so "simsun" comes back unchanged. An unlisted name is returned as the
// caller's own view and lives only as long as its storage.
std::string_view familyAlias(std::string_view name) {
  for (const Alias& a : kAliases) {
    if (a.name == name) return a.family;
  }
  return name;
}

FontLocation matchSystemFont(std::string_view family, char32_t character, bool mustHaveCharacter) {
  static const bool initialised = FcInit();
  (void)initialised;
  FcPattern* pattern = FcPatternCreate();
  if (!family.empty()) {
    // A string_view need not end in a null, hence the temporary string; fontconfig copies it.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(std::string(family).c_str()));
  }
  // Fontconfig ranks character coverage above family, so a face with the character beats the named
  // face without it.
  if (mustHaveCharacter) {
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcCharSet* chars = FcCharSetCreate();
    FcCharSetAddChar(chars, character);
    FcPatternAddCharSet(pattern, FC_CHARSET, chars);
    FcCharSetDestroy(chars);
  }
  // FcFontMatch needs both substitutions done first.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* found = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  FontLocation where;
  if (found) {
    where.file = fcString(found, FC_FILE);
    FcPatternGetInteger(found, FC_INDEX, 0, &where.index);
    FcPatternDestroy(found);
  }
  return where;
}

std::vector<std::string> systemFontFamilies() {
  FcInit();
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  std::set<std::string> names;
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcChar8* family = nullptr;
    // A face can carry several family names, one per language; the set merges those shared by
    // regular and bold files.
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
