/*
 * Passes the path's bytes to FreeType unchanged, whose own opening takes them.
 */
#include "fonts/face_file.h"

namespace tarnic {

FT_Error openFaceFile(FT_Library library, const std::string& file, FT_Long index, FT_Face* face) {
  return FT_New_Face(library, file.c_str(), index, face);
}

}  // namespace tarnic
