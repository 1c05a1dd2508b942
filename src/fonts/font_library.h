#pragma once
// The installed fonts, reached by family name through the system's font list and drawn with
// FreeType. Any name that gives a face without the character falls back to a Chinese face
// that has it.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/system_fonts.h"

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

  // The character cell of `face` sized as the platform sizes a font: a positive height is
  // the cell height, a negative one the em height, a width the average character width
  // (0: the face's own proportion). The face is left at that size.
  struct Cell {
    int ascent = 0;      // the cell's top above the baseline
    int cellHeight = 0;  // ascent plus descent, internal leading included
  };
  Cell size(FT_Face face, int height, int width);

  // Every family name of the installed fonts, sorted, once each.
  std::vector<std::string> families() const;
  // Whether `name` (or the face it stands for) is installed, or was given a file; any
  // other name is drawn with a face that the system picks and a Chinese fallback.
  bool isInstalled(std::string_view name);
  // The family of a face, as the user would look it up.
  static std::string familyOf(FT_Face face);

  // The font files that draw `characters` for `name`: the file of the face the name gives
  // first, then each face that stands in for characters it lacks, once each, in the order
  // the characters first need them. Empty when no installed font matches. Throws Error as
  // faceFor does.
  std::vector<std::string> filesOf(std::string_view name, std::u32string_view characters = U"\u4E2D");

  // Makes `name` give the face in `file` (fixtures in tests, fonts the system lacks).
  void useFile(const std::string& name, const std::filesystem::path& file, int index = 0);

 private:
  using Location = FontLocation;
  Location match(std::string_view family, char32_t character, bool mustHaveCharacter) const;
  FT_Face open(const Location& where);

  FT_Library library_ = nullptr;
  std::map<Location, FT_Face> faces_;
  struct Sized {
    int height = 0, width = 0;
    Cell cell;
  };
  std::map<FT_Face, Sized> sizes_;  // a face is sized again only when the size changes
  struct Named {
    FT_Face face = nullptr;     // the face the name gives
    FT_Face chinese = nullptr;  // its fallback for characters it lacks, once looked up
    bool chineseLookedUp = false;
  };
  std::map<std::string, Named, std::less<>> byName_;
  Named& named(std::string_view name);         // looked up once
  std::map<std::string, Location> overrides_;  // names given a file of our choosing
  std::map<char32_t, FT_Face> anyFace_;        // the face of any family that has a character
  std::vector<std::string> installed_;         // families() as compared, once asked for
};

}  // namespace tarnic
