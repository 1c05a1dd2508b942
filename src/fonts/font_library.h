#pragma once
// The installed fonts, reached by family name through fontconfig and drawn with FreeType.
// The usual Chinese face names of the module's users have no match on a free desktop, so
// a small table of our own maps them to a free face of the same style; any name that still
// gives a face without the character falls back to a Chinese face that has it.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tarnic {

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The face to draw `character` with for the family `name` (UTF-8). Throws Error when no
  // installed font can be opened at all.
  FT_Face faceFor(std::string_view name, char32_t character);

  // Every family name of the installed fonts, sorted, once each.
  std::vector<std::string> families() const;

  // Makes `name` give the face in `file` (fixtures in tests, fonts the system lacks).
  void useFile(const std::string& name, const std::filesystem::path& file, int index = 0);

 private:
  struct Location {
    std::string file;
    int index = 0;
    bool operator<(const Location& o) const { return file < o.file || (file == o.file && index < o.index); }
  };
  Location match(std::string_view family, char32_t character, bool mustHaveCharacter) const;
  FT_Face open(const Location& where);

  FT_Library library_ = nullptr;
  std::map<Location, FT_Face> faces_;
  std::map<std::string, Location, std::less<>> byName_;      // the face a name gives
  std::map<std::string, Location, std::less<>> chineseFor_;  // its fallback for CJK text
};

// The family that the name stands for on this system, when it is one of the usual
// Chinese face names; otherwise the name itself.
std::string_view familyAlias(std::string_view name);

}  // namespace tarnic
