/*
 * Reads the whole file once, takes the picture's size from its header, and decodes the pixels from
 * the bytes it kept. The constructor must succeed before there is a size to decode with. Each
 * decodeRgb call decodes anew with its own decompressor.
 */
#include "pictures/jpeg_file.h"

#include <turbojpeg.h>

#include <memory>

#include "text/errors.h"
#include "text/file_io.h"
#include "text/translation.h"

namespace tarnic {
namespace {

// Owns the handle, so that it is destroyed when a throw leaves the scope; a copy would destroy it
// twice.
struct Decompressor {
  Decompressor() : handle(tjInitDecompress()) {
    if (!handle) throw FileError(withArgs(translate("pictures", "JPEG 解码器无法启动：%1"), {tjGetErrorStr2(nullptr)}));
  }
  ~Decompressor() { tjDestroy(handle); }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;
  tjhandle handle;
};

}  // namespace

const unsigned char* JpegFile::data() const { return reinterpret_cast<const unsigned char*>(bytes_.data()); }

JpegFile::JpegFile(const std::filesystem::path& file) : name_(file.string()) {
  bytes_ = readExistingFile(file);
  Decompressor d;
  int subsampling = 0, colourspace = 0;
  if (tjDecompressHeader3(d.handle, data(), bytes_.size(), &width_, &height_, &subsampling, &colourspace) != 0) {
    throw FileError(name_ + ": " + tjGetErrorStr2(d.handle));
  }
  if (width_ <= 0 || height_ <= 0) throw FileError(withArgs(translate("pictures", "%1：图片没有像素"), {name_}));
}

std::vector<uint8_t> JpegFile::decodeRgb() const {
  Decompressor d;
  // Widened before multiplying: 40000 × 40000 × 3 bytes does not fit a 32-bit int.
  std::vector<uint8_t> rgb(size_t(width_) * size_t(height_) * 3);
  // A warning (data cut short, a damaged segment) stops the decode: half a picture filled
  // with grey is not what the user's file holds.
  if (tjDecompress2(d.handle, data(), bytes_.size(), rgb.data(), width_, width_ * 3, height_, TJPF_RGB,
                    TJFLAG_STOPONWARNING | TJFLAG_ACCURATEDCT) != 0) {
    throw FileError(name_ + ": " + tjGetErrorStr2(d.handle));
  }
  return rgb;
}

}  // namespace tarnic
