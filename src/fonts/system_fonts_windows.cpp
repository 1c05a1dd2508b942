// The fonts of a Windows system: the registry's list of installed fonts (the machine's and
// the user's own), each file opened once with FreeType for the family names it carries, in
// every language it names them in (so "宋体" and "SimSun" both find simsun.ttc). A name that
// no installed face carries may have a substitute in the registry, as the system's own
// font mapper finds it.
#include <windows.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include "fonts/face_file.h"
#include "fonts/system_fonts.h"
#include "text/utf8_path.h"
#include "text/wide_text.h"

namespace tarnic {
namespace {

struct InstalledFace {
  FontLocation where;
  std::vector<std::string> families;  // as the file names them
  std::vector<std::string> keys;      // the same, compared: lower case, no blanks
};

// Faces tried, in this order, for a character that the named face lacks, and the default
// face of a name that is not installed.
constexpr std::array<std::string_view, 8> kChineseFaces{"simsun",   "nsimsun", "microsoftyahei", "simhei",
                                                        "dengxian", "kaiti",   "fangsong",       "msgothic"};
constexpr std::array<std::string_view, 3> kDefaultFaces{"simsun", "microsoftyahei", "arial"};

std::string keyOf(std::string_view family) {
  std::string key;
  for (char c : family) {
    if (c != ' ') key += char(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

std::filesystem::path fontsFolder() {
  wchar_t windows[MAX_PATH] = {};
  const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
  return std::filesystem::path(std::wstring(windows, length)) / L"Fonts";
}

// The files of one registry list: value data is a file name in the fonts folder, or a
// whole path (the user's own fonts).
// Every text value of a registry key, as name and data.
template <typename Take>
void valuesOfKey(HKEY root, const wchar_t* path, Take take) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  for (DWORD i = 0;; ++i) {
    wchar_t name[512];
    DWORD nameLength = 512;
    wchar_t data[MAX_PATH * 2];
    DWORD dataBytes = sizeof data - sizeof(wchar_t);
    DWORD type = 0;
    const LONG result =
        RegEnumValueW(key, i, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataBytes);
    if (result == ERROR_NO_MORE_ITEMS) break;
    if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) continue;
    data[dataBytes / sizeof(wchar_t)] = L'\0';
    take(std::wstring_view(name, nameLength), std::wstring_view(data));
  }
  RegCloseKey(key);
}

constexpr const wchar_t* kFontsKey = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
constexpr const wchar_t* kSubstitutesKey = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes";

// The files of one list: value data is a file name in the fonts folder, or a whole path
// (the user's own fonts).
void filesOfKey(HKEY root, std::vector<std::filesystem::path>& files) {
  valuesOfKey(root, kFontsKey, [&files](std::wstring_view, std::wstring_view data) {
    std::filesystem::path file(data);
    if (file.is_relative()) file = fontsFolder() / file;
    files.push_back(file);
  });
}

// "Name,134" names a family for one character set: the family is what comes before the comma.
std::string familyPart(std::wstring_view text) { return utf8FromWide(text.substr(0, text.find(L','))); }

// A name record of the file, as UTF-8: Unicode (UTF-16, big-endian) or Latin-1 for the
// Macintosh records.
std::string nameText(const FT_SfntName& name) {
  if (name.platform_id == TT_PLATFORM_MICROSOFT || name.platform_id == TT_PLATFORM_APPLE_UNICODE) {
    std::wstring wide;
    for (FT_UInt i = 0; i + 1 < name.string_len; i += 2) wide += wchar_t((name.string[i] << 8) | name.string[i + 1]);
    return utf8FromWide(wide);
  }
  std::string text;
  for (FT_UInt i = 0; i < name.string_len; ++i) {
    if (name.string[i] < 0x80) text += char(name.string[i]);
  }
  return text;
}

class WindowsFonts {
 public:
  WindowsFonts() {
    FT_Init_FreeType(&library_);
    std::vector<std::filesystem::path> files;
    filesOfKey(HKEY_LOCAL_MACHINE, files);
    filesOfKey(HKEY_CURRENT_USER, files);
    std::set<std::filesystem::path> seen;
    for (const auto& file : files) {
      if (seen.insert(file).second) read(file);
    }
    valuesOfKey(HKEY_LOCAL_MACHINE, kSubstitutesKey, [this](std::wstring_view name, std::wstring_view data) {
      substitutes_.emplace(keyOf(familyPart(name)), familyPart(data));
    });
  }

  // The installed name itself, or the substitute of a name that no face carries.
  std::string_view alias(std::string_view name) const {
    if (byKey(keyOf(name))) return name;
    const auto substitute = substitutes_.find(keyOf(name));
    return substitute != substitutes_.end() && byKey(keyOf(substitute->second)) ? std::string_view(substitute->second)
                                                                                : name;
  }
  ~WindowsFonts() {
    for (auto& [where, face] : open_) FT_Done_Face(face);
    FT_Done_FreeType(library_);
  }

  FontLocation match(std::string_view family, char32_t character, bool mustHaveCharacter) {
    const std::string key = keyOf(alias(family));
    if (!key.empty()) {
      for (const InstalledFace& f : faces_) {
        if (std::find(f.keys.begin(), f.keys.end(), key) != f.keys.end() &&
            (!mustHaveCharacter || has(f.where, character))) {
          return f.where;
        }
      }
    }
    if (!mustHaveCharacter) {
      for (std::string_view fallback : kDefaultFaces) {
        if (const InstalledFace* f = byKey(fallback)) return f->where;
      }
      // The module's text is Chinese: a face that draws it before any other.
      for (const InstalledFace& f : faces_) {
        if (has(f.where, U'\u4E2D')) return f.where;
      }
      return faces_.empty() ? FontLocation{} : faces_.front().where;
    }
    for (std::string_view chinese : kChineseFaces) {
      if (const InstalledFace* f = byKey(chinese); f && has(f->where, character)) return f->where;
    }
    for (const InstalledFace& f : faces_) {
      if (has(f.where, character)) return f.where;
    }
    return {};
  }

  std::vector<std::string> families() const {
    std::set<std::string> names;
    for (const InstalledFace& f : faces_) names.insert(f.families.begin(), f.families.end());
    return {names.begin(), names.end()};
  }

 private:
  void read(const std::filesystem::path& file) {
    const std::string path = utf8Of(file);
    FT_Face face = nullptr;
    if (openFaceFile(library_, path, -1, &face) != 0) return;
    const FT_Long count = face->num_faces;
    FT_Done_Face(face);
    for (FT_Long index = 0; index < count; ++index) {
      if (openFaceFile(library_, path, index, &face) != 0) continue;
      InstalledFace installed{{path, int(index)}, {}, {}};
      auto add = [&installed](const std::string& family) {
        if (family.empty()) return;
        if (std::find(installed.families.begin(), installed.families.end(), family) != installed.families.end()) return;
        installed.families.push_back(family);
        installed.keys.push_back(keyOf(family));
      };
      if (face->family_name) add(face->family_name);
      const FT_UInt names = FT_Get_Sfnt_Name_Count(face);
      for (FT_UInt i = 0; i < names; ++i) {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(face, i, &name) == 0 &&
            (name.name_id == TT_NAME_ID_FONT_FAMILY || name.name_id == TT_NAME_ID_TYPOGRAPHIC_FAMILY)) {
          add(nameText(name));
        }
      }
      FT_Done_Face(face);
      if (!installed.families.empty()) faces_.push_back(std::move(installed));
    }
  }

  const InstalledFace* byKey(std::string_view key) const {
    for (const InstalledFace& f : faces_) {
      if (std::find(f.keys.begin(), f.keys.end(), key) != f.keys.end()) return &f;
    }
    return nullptr;
  }

  bool has(const FontLocation& where, char32_t character) {
    auto it = open_.find(where);
    if (it == open_.end()) {
      FT_Face face = nullptr;
      if (openFaceFile(library_, where.file, where.index, &face) != 0) face = nullptr;
      it = open_.emplace(where, face).first;
    }
    return it->second && FT_Get_Char_Index(it->second, character) != 0;
  }

  FT_Library library_ = nullptr;
  std::vector<InstalledFace> faces_;
  std::map<FontLocation, FT_Face> open_;            // faces asked whether they have a character
  std::map<std::string, std::string> substitutes_;  // by the key of the name they stand for
};

// Read once, on first use; the font jobs ask from threads of their own.
std::mutex fontsMutex;
WindowsFonts& windowsFonts() {
  static WindowsFonts fonts;
  return fonts;
}

}  // namespace

std::string_view familyAlias(std::string_view name) {
  const std::lock_guard lock(fontsMutex);
  return windowsFonts().alias(name);
}

FontLocation matchSystemFont(std::string_view family, char32_t character, bool mustHaveCharacter) {
  const std::lock_guard lock(fontsMutex);
  return windowsFonts().match(family, character, mustHaveCharacter);
}

std::vector<std::string> systemFontFamilies() {
  const std::lock_guard lock(fontsMutex);
  return windowsFonts().families();
}

}  // namespace tarnic
