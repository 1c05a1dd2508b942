#include "pictures/png_file.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "pictures/stb_codecs.h"
#include "text/big_endian.h"
#include "text/errors.h"
#include "text/file_io.h"
#include "text/translation.h"

namespace tarnic {
namespace {

FileError unreadable(const std::string& name) {
  return FileError(withArgs(translate("pictures", "%1：PNG 文件读不出来（%2）"), {name, stbi_failure_reason()}));
}

int sizeOfView(std::string_view bytes) { return bytes.size() > INT32_MAX ? INT32_MAX : int(bytes.size()); }

const uint8_t* bytesOf(std::string_view b) { return reinterpret_cast<const uint8_t*>(b.data()); }

// The file's chunks walked before the decoder sees them: one that claims more bytes than
// the file has left is refused here, for the decoder would take its word and ask for as
// much memory (gigabytes from a file of a few bytes). Says whether any pixel may be less
// than opaque: an alpha channel (colour types 4 and 6) or a tRNS chunk.
bool walkChunks(std::string_view b, const std::string& name) {
  bool transparent = b.size() >= 26 && (uint8_t(b[25]) & 4);
  for (size_t at = 8; at + 8 <= b.size();) {
    const uint32_t length = big_endian::readU32(std::span<const uint8_t, 4>(bytesOf(b) + at, 4));
    const std::string_view type = b.substr(at + 4, 4);
    if (length > b.size() - at - 8 || b.size() - at - 8 - length < 4) {
      // A chunk's type is four letters; anything else is shown as what it is not.
      const bool letters = std::all_of(type.begin(), type.end(), [](char c) { return std::isalpha(uint8_t(c)); });
      throw FileError(withArgs(translate("pictures", "%1：PNG 文件不完整：“%2”块超出了文件的结尾"),
                               {name, letters && type.size() == 4 ? std::string(type) : "?"}));
    }
    if (type == "tRNS") transparent = true;
    if (type == "IEND") break;
    at += 12 + size_t(length);
  }
  return transparent;
}

}  // namespace

Picture pngSize(std::string_view bytes, const std::string& name) {
  int width = 0, height = 0, channels = 0;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  if (!stbi_info_from_memory(data, sizeOfView(bytes), &width, &height, &channels)) throw unreadable(name);
  if (width <= 0 || height <= 0) throw FileError(withArgs(translate("pictures", "%1：图片没有像素"), {name}));
  return Picture{width, height, {}};
}

std::vector<uint8_t> decodePng(std::string_view bytes, const std::string& name, uint32_t background) {
  int width = 0, height = 0, channels = 0;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  // An opaque picture is decoded straight to RGB; one with transparency is laid over the
  // background from its RGBA.
  const bool transparent = walkChunks(bytes, name);
  const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
      stbi_load_from_memory(data, sizeOfView(bytes), &width, &height, &channels, transparent ? 4 : 3), stbi_image_free);
  if (!decoded) throw unreadable(name);
  const size_t pixels = size_t(width) * size_t(height);
  if (!transparent) return std::vector<uint8_t>(decoded.get(), decoded.get() + 3 * pixels);
  const unsigned bg[3] = {background >> 16 & 0xFF, background >> 8 & 0xFF, background & 0xFF};
  std::vector<uint8_t> rgb(pixels * 3);
  const stbi_uc* in = decoded.get();
  for (size_t i = 0; i < pixels; ++i, in += 4) {
    const unsigned a = in[3];
    for (size_t c = 0; c < 3; ++c) rgb[3 * i + c] = uint8_t((in[c] * a + bg[c] * (255 - a) + 127) / 255);
  }
  return rgb;
}

void writePng(const std::filesystem::path& file, const Picture& picture) {
  std::string out;
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
  };
  if (!stbi_write_png_to_func(append, &out, picture.width, picture.height, 3, picture.rgb.data(), picture.width * 3)) {
    throw FileError(withArgs(translate("pictures", "%1：PNG 写不出来"), {file.string()}));
  }
  replaceWholeFile(file, out);
}

}  // namespace tarnic
