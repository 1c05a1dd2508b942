#pragma once
// What a picture file holds, told from its first bytes rather than its name, and the parts
// of a JPEG's header that the decoder does not explain to a user: the sample precision and
// whether Adobe's marker (which says CMYK is stored inverted) is there.

#include <filesystem>
#include <string>
#include <string_view>

namespace tarnic {

// "JPEG", "PNG", "BMP", "GIF", "TIFF", "WebP"; empty for anything else.
std::string contentKind(std::string_view bytes);

// The refusal of `file`, which holds a picture of `kind` rather than the `wanted` kind its
// name says: what it is, and the name to give it or the kinds to save it as.
std::string misnamedPicture(const std::filesystem::path& file, const std::string& kind, const std::string& wanted);

struct JpegHeader {
  int precision = 0;   // bits a sample, from the frame header; 0 when none was found
  bool adobe = false;  // an APP14 "Adobe" segment before the scan
};

// Walks the markers from the start of the image to its first scan (Adobe's marker may
// follow the frame header). A header that is cut short or garbled gives what was found
// before it: the decoder then says what is wrong.
JpegHeader scanJpegHeader(std::string_view bytes);

}  // namespace tarnic
