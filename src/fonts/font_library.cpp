/*
 * Finds a FreeType face for a family name and a character, keeps it open, and sets its size in
 * pixels. A name is resolved once, through an override file or the system's matching; faceFor then
 * falls back to other faces for characters the named one lacks. Open faces belong to faces_, and
 * the other maps borrow its pointers, so a face stays valid as long as the library object. Sizing
 * changes the face itself, so it comes after the choice of face and before drawing.
 */
#include "fonts/font_library.h"

#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>

#include "fonts/face_file.h"
#include "text/errors.h"
#include "text/translation.h"
#include "text/utf8_path.h"

namespace tarnic {

FontLibrary::FontLibrary() {
  if (FT_Init_FreeType(&library_) != 0) throw Error("FreeType cannot be initialised");
}

FontLibrary::~FontLibrary() {
  for (auto& [where, face] : faces_) FT_Done_Face(face);
  FT_Done_FreeType(library_);
}

// Forgetting the resolved name makes the next look-up take the override. The face used before
// stays open in faces_, so pointers to it remain good.
void FontLibrary::useFile(const std::string& name, const std::filesystem::path& file, int index) {
  overrides_[name] = Location{utf8Of(file), index};
  byName_.erase(name);
}

FontLibrary::Location FontLibrary::match(std::string_view family, char32_t character, bool mustHaveCharacter) const {
  return matchSystemFont(family, character, mustHaveCharacter);
}

std::vector<std::string> FontLibrary::filesOf(std::string_view name, std::u32string_view characters) {
  std::vector<FT_Face> drawing;
  if (FT_Face face = named(name).face) drawing.push_back(face);
  for (char32_t c : characters) {
    FT_Face face = faceFor(name, c);
    if (std::find(drawing.begin(), drawing.end(), face) == drawing.end()) drawing.push_back(face);
  }
  std::vector<std::string> files;
  for (FT_Face face : drawing) {
    // The search cannot miss: the faces collected above came from open(), which enters each one in
    // faces_.
    const auto it =
        std::find_if(faces_.begin(), faces_.end(), [face](const auto& open) { return open.second == face; });
    // Two faces of one collection are one file.
    if (std::find(files.begin(), files.end(), it->first.file) == files.end()) files.push_back(it->first.file);
  }
  return files;
}

// A failure is not stored here; the callers keep the null in byName_ or anyFace_, so it is not
// tried again for each character.
FT_Face FontLibrary::open(const Location& where) {
  if (auto it = faces_.find(where); it != faces_.end()) return it->second;
  FT_Face face = nullptr;
  if (where.file.empty() || openFaceFile(library_, where.file, where.index, &face) != 0) return nullptr;
  faces_[where] = face;
  return face;
}

FontLibrary::Named& FontLibrary::named(std::string_view name) {
  auto known = byName_.find(name);
  if (known == byName_.end()) {
    const auto chosen = overrides_.find(std::string(name));
    // Overrides go by the exact name; the alias serves the system's matching alone.
    const Location where = chosen != overrides_.end() ? chosen->second : match(familyAlias(name), 0, false);
    known = byName_.emplace(std::string(name), Named{open(where)}).first;
  }
  return known->second;
}

FT_Face FontLibrary::faceFor(std::string_view name, char32_t character) {
  Named& named = this->named(name);
  if (named.face && (character < 0x20 || FT_Get_Char_Index(named.face, character) != 0)) return named.face;

  // The named face lacks the character: a Chinese face that has it, never empty boxes.
  if (!named.chineseLookedUp) {
    // Looked up once for each name, with the first character found missing. A later character may
    // be absent from this face too, hence the check below.
    named.chinese = open(match(familyAlias(name), character, true));
    named.chineseLookedUp = true;
  }
  if (named.chinese && FT_Get_Char_Index(named.chinese, character) != 0) return named.chinese;
  auto any = anyFace_.find(character);
  if (any == anyFace_.end()) any = anyFace_.emplace(character, open(match({}, character, true))).first;
  if (FT_Face other = any->second; other && FT_Get_Char_Index(other, character) != 0) return other;
  // No candidate has the character, so the named face is returned all the same; the error is left
  // for a name whose own face did not open.
  if (named.face) return named.face;
  throw Error(withArgs(translate("fonts", "没有可为“%1”打开的已安装字体"), {name}));
}

FontLibrary::Cell FontLibrary::size(FT_Face face, int height, int width) {
  // A face has one active size, so just its latest request is remembered. Failures below erase the
  // entry, or a later call could trust a size the face no longer has.
  if (auto it = sizes_.find(face); it != sizes_.end() && it->second.height == height && it->second.width == width) {
    return it->second.cell;
  }
  Cell cell;
  if (!FT_IS_SCALABLE(face)) {
    // A bitmap face: the strike nearest the height asked for.
    int best = 0;
    // The comparison is strict, so the earlier strike wins a tie: 14 between strikes of 12 and 16
    // gives 12.
    for (int i = 1; i < face->num_fixed_sizes; ++i) {
      if (std::abs(face->available_sizes[i].height - std::abs(height)) <
          std::abs(face->available_sizes[best].height - std::abs(height))) {
        best = i;
      }
    }
    if (face->num_fixed_sizes == 0 || FT_Select_Size(face, best) != 0) {
      sizes_.erase(face);
      throw Error(translate("fonts", "这个点阵字体没有可用来绘制的大小"));
    }
    cell.ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    cell.cellHeight = cell.ascent - static_cast<int>(face->size->metrics.descender >> 6);
  } else {
    // The platform's cell is usWinAscent + usWinDescent of the OS/2 table; FreeType's own
    // cell request comes out a pixel taller.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const bool hasOs2 = os2 && os2->version != 0xFFFF;
    double ascent = face->ascender, descent = -face->descender;
    if (hasOs2 && os2->usWinAscent + os2->usWinDescent > 0) {
      ascent = os2->usWinAscent;
      descent = os2->usWinDescent;
    }
    const double units = face->units_per_EM;
    // A positive height is that of the whole cell, a negative one that of the em square, and 0
    // means an em of 16 pixels. With ascent 1900, descent 500 and 2048 units, 24 gives 0.01 pixels
    // a unit and an em of 20.48; -24 gives an em of 24 and a cell of 28.
    const double perUnitY = height > 0   ? height / (ascent + descent)
                            : height < 0 ? -double(height) / units
                                         : 16 / units;
    const double average = hasOs2 && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : units / 2;
    // The width asked for is that of an average character; 0 keeps the face's own proportions.
    const double perUnitX = width != 0 ? std::abs(double(width)) / average : perUnitY;
    // At 72 dpi a point is a pixel, so these 26.6 values are pixels times 64.
    if (FT_Set_Char_Size(face, static_cast<FT_F26Dot6>(std::lround(perUnitX * units * 64)),
                         static_cast<FT_F26Dot6>(std::lround(perUnitY * units * 64)), 72, 72) != 0) {
      sizes_.erase(face);
      throw Error(withArgs(translate("fonts", "这个字体无法按高%1、宽%2绘制"),
                           {std::to_string(height), std::to_string(width)}));
    }
    cell.ascent = static_cast<int>(std::lround(ascent * perUnitY));
    cell.cellHeight = static_cast<int>(std::lround((ascent + descent) * perUnitY));
  }
  sizes_[face] = {height, width, cell};
  return cell;
}

bool FontLibrary::isInstalled(std::string_view name) {
  if (overrides_.count(std::string(name))) return true;
  // Family names compare as the system compares them: case and blanks do not count.
  auto lower = [](std::string_view text) {
    std::string out;
    for (char c : text) {
      if (c != ' ') out += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
  };
  // Filled at the first call that needs it and then kept; the binary search below relies on the
  // sorting.
  if (installed_.empty()) {
    for (const std::string& family : families()) installed_.push_back(lower(family));
    std::sort(installed_.begin(), installed_.end());
  }
  return std::binary_search(installed_.begin(), installed_.end(), lower(familyAlias(name)));
}

std::string FontLibrary::familyOf(FT_Face face) { return face && face->family_name ? face->family_name : "(unnamed)"; }

std::vector<std::string> FontLibrary::families() const { return systemFontFamilies(); }

}  // namespace tarnic
