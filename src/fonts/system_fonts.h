#pragma once
// The fonts installed on this system, by family name: fontconfig on Linux, the system's font
// list (the fonts folder and its registry list) on Windows. Only the file of a face is found
// here; FreeType opens and draws it.

#include <string>
#include <string_view>
#include <vector>

namespace tarnic {

struct FontLocation {
  std::string file;  // empty: nothing matched
  int index = 0;     // the face within a collection (.ttc)
  bool operator<(const FontLocation& o) const { return file < o.file || (file == o.file && index < o.index); }
};

// The face that `family` gives (empty: the system's default face). With
// `mustHaveCharacter`, a face that has `character`, Chinese faces first.
FontLocation matchSystemFont(std::string_view family, char32_t character, bool mustHaveCharacter);

// Every family name of the installed fonts, sorted, once each.
std::vector<std::string> systemFontFamilies();

// The family that the name stands for on this system when it has no face of that name: on
// Linux, a free face for one of the usual Chinese face names (a table of our own); on
// Windows, the name's substitute in the registry. Otherwise the name itself.
std::string_view familyAlias(std::string_view name);

}  // namespace tarnic
