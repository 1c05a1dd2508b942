#pragma once
// A JPEG file decoded at full size into 8-bit RGB, whatever its kind (colour, grey-scale,
// progressive, CMYK and YCCK). Errors are raised as FileError with the decoder's message; a
// file that the decoder only warns about (cut short, damaged) counts as an error too. A file
// that is another kind of picture, and a JPEG of 12 bits a sample, are refused with a message
// that says what it is and what to do.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tarnic {

class JpegFile {
 public:
  // Reads the file and its header. Throws FileError.
  explicit JpegFile(const std::filesystem::path& file);

  int width() const { return width_; }
  int height() const { return height_; }
  // The pixels, row after row, 3 bytes each. Throws FileError.
  std::vector<uint8_t> decodeRgb() const;

 private:
  const unsigned char* data() const;

  std::string name_;
  std::string bytes_;
  int width_ = 0;
  int height_ = 0;
  bool cmyk_ = false;           // CMYK or YCCK: decoded to CMYK, then to RGB here
  bool adobeInverted_ = false;  // Adobe's marker: the CMYK is stored inverted
};

}  // namespace tarnic
