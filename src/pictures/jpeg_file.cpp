#include "pictures/jpeg_file.h"

#include <turbojpeg.h>

#include <memory>

#include "pictures/picture_content.h"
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

// The colour a viewer shows for one CMYK sample: the ink's share taken off white. Adobe's
// programs store the samples inverted (255 is no ink), and say so with their marker.
uint8_t shownOfInk(uint8_t ink, uint8_t black, bool inverted) {
  const unsigned c = inverted ? ink : 255u - ink, k = inverted ? black : 255u - black;
  return uint8_t((c * k + 127) / 255);
}

}  // namespace

const unsigned char* JpegFile::data() const { return reinterpret_cast<const unsigned char*>(bytes_.data()); }

JpegFile::JpegFile(const std::filesystem::path& file) : name_(file.string()) {
  bytes_ = readExistingFile(file);
  const std::string kind = contentKind(bytes_);
  if (!kind.empty() && kind != "JPEG") throw FileError(misnamedPicture(file, kind, "JPEG"));
  const JpegHeader header = scanJpegHeader(bytes_);
  if (header.precision > 8) {
    throw FileError(withArgs(
        translate("pictures", "%1：这是每个通道%2位的 JPEG，模块的图片是每通道8位：请把它另存为每通道8位的 JPEG"),
        {name_, std::to_string(header.precision)}));
  }
  Decompressor d;
  int subsampling = 0, colourspace = 0;
  if (tjDecompressHeader3(d.handle, data(), bytes_.size(), &width_, &height_, &subsampling, &colourspace) != 0) {
    throw FileError(name_ + ": " + tjGetErrorStr2(d.handle));
  }
  if (width_ <= 0 || height_ <= 0) throw FileError(withArgs(translate("pictures", "%1：图片没有像素"), {name_}));
  cmyk_ = colourspace == TJCS_CMYK || colourspace == TJCS_YCCK;
  adobeInverted_ = header.adobe;
}

std::vector<uint8_t> JpegFile::decodeRgb() const {
  Decompressor d;
  const size_t pixels = size_t(width_) * size_t(height_);
  const int samples = cmyk_ ? 4 : 3;
  std::vector<uint8_t> decoded(pixels * size_t(samples));
  // A warning (data cut short, a damaged segment) stops the decode: half a picture filled
  // with grey is not what the user's file holds.
  if (tjDecompress2(d.handle, data(), bytes_.size(), decoded.data(), width_, width_ * samples, height_,
                    cmyk_ ? TJPF_CMYK : TJPF_RGB, TJFLAG_STOPONWARNING | TJFLAG_ACCURATEDCT) != 0) {
    throw FileError(name_ + ": " + tjGetErrorStr2(d.handle));
  }
  if (!cmyk_) return decoded;
  std::vector<uint8_t> rgb(pixels * 3);
  for (size_t i = 0; i < pixels; ++i) {
    const uint8_t* ink = decoded.data() + 4 * i;
    for (size_t c = 0; c < 3; ++c) rgb[3 * i + c] = shownOfInk(ink[c], ink[3], adobeInverted_);
  }
  return rgb;
}

}  // namespace tarnic
