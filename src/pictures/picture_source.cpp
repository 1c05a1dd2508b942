/*
 * Finds the one file that holds a numbered picture and reads it by its ending. The constructor
 * settles the size at once but decodes only a BMP's pixels; a PNG's bytes and a JPEG's reader are
 * held until decodeRgb. That method chooses its path by which of those members was filled.
 */
#include "pictures/picture_source.h"

#include "pictures/bmp_file.h"
#include "pictures/picture_content.h"
#include "pictures/png_file.h"
#include "text/errors.h"
#include "text/file_io.h"
#include "text/translation.h"

namespace tarnic {

std::optional<std::string> pictureFileName(const std::filesystem::path& folder, std::string_view numberText) {
  std::vector<std::string> found;
  for (std::string_view extension : kPictureExtensions) {
    std::string name = std::string(numberText) + std::string(extension);
    std::error_code ec;
    // With the error code given, a folder that cannot be read counts as holding no file instead of
    // throwing.
    if (std::filesystem::exists(folder / name, ec)) found.push_back(std::move(name));
  }
  if (found.empty()) return std::nullopt;
  if (found.size() > 1) {
    std::string names = found[0];
    for (size_t i = 1; i < found.size(); ++i) names += translate("pictures", "与") + found[i];
    throw InputError(withArgs(translate("pictures", "图片%1有%2个文件：%3；请只留下一个"),
                              {std::string(numberText), std::to_string(found.size()), names}));
  }
  return found.front();
}

PictureFile::PictureFile(const std::filesystem::path& file, uint32_t background)
    : name_(file.string()), background_(background) {
  const std::string extension = file.extension().string();
  if (extension != ".png" && extension != ".bmp") {
    jpeg_.emplace(file);
    size_ = Picture{jpeg_->width(), jpeg_->height(), {}};
    return;
  }
  std::string bytes = readExistingFile(file);
  // A file saved under the other name is said to be what it is, rather than failed as noise.
  const std::string kind = contentKind(bytes);
  const std::string wanted = extension == ".png" ? "PNG" : "BMP";
  // An empty kind passes, leaving unrecognised bytes to the reader below.
  if (!kind.empty() && kind != wanted) throw FileError(misnamedPicture(file, kind, wanted));
  if (extension == ".bmp") {
    size_ = decodeBmp(bytes, name_);
    return;
  }
  // The size must be read before the bytes are moved away on the next line.
  size_ = pngSize(bytes, name_);
  png_ = std::move(bytes);
}

std::vector<uint8_t> PictureFile::decodeRgb() {
  if (jpeg_) return jpeg_->decodeRgb();
  if (!png_.empty()) return decodePng(png_, name_, background_);
  // A BMP's pixels are moved out, so they can be had once only.
  return std::move(size_.rgb);
}

}  // namespace tarnic
