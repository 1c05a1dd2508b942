#pragma once
// A font file opened as a FreeType face by its path in UTF-8, as the font list gives it. On
// Windows FreeType's own opening takes the ANSI code page, which cannot name every folder
// (a user's fonts lie under the user's name): the file is read through the wide calls there.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace tarnic {

FT_Error openFaceFile(FT_Library library, const std::string& file, FT_Long index, FT_Face* face);

}  // namespace tarnic
