#pragma once
// Where a picture comes from: pic/N.jpg, pic/N.png or pic/N.bmp, whichever is there (two of
// them for one number are refused, naming both), read as 8-bit RGB by the file's kind.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pictures/jpeg_file.h"
#include "pictures/picture.h"

namespace tarnic {

// The kinds of file a picture may come from, in the order they are looked for.
inline constexpr std::array<std::string_view, 3> kPictureExtensions{".jpg", ".png", ".bmp"};

// The name of the file of picture `numberText` in `folder` ("4.png"), when there is one.
// Throws InputError when there are two or more, naming them.
std::optional<std::string> pictureFileName(const std::filesystem::path& folder, std::string_view numberText);

class PictureFile {
 public:
  // Reads the file and its header, as its name's ending says (.jpg, .png or .bmp). A PNG's
  // alpha is laid over `background` (0xRRGGBB). Throws FileError, InputError.
  PictureFile(const std::filesystem::path& file, uint32_t background);

  int width() const { return size_.width; }
  int height() const { return size_.height; }
  // The pixels, row after row, 3 bytes each. Throws FileError, InputError.
  std::vector<uint8_t> decodeRgb();

 private:
  std::string name_;
  std::optional<JpegFile> jpeg_;
  std::string png_;  // the PNG file's bytes, decoded when asked
  uint32_t background_ = 0;
  Picture size_;  // a BMP's pixels too: it is read whole
};

}  // namespace tarnic
