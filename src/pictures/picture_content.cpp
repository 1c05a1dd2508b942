/*
 * Tells a picture's kind from its leading bytes, words the refusal for a file whose name says
 * otherwise, and reads two facts from a JPEG's header. JpegFile calls them in that order: the kind
 * first, then the refusal if it is a known kind other than JPEG, then the header walk. Nothing
 * here throws on short or garbled bytes; the caller gets an empty kind or the header's defaults.
 */
#include "pictures/picture_content.h"

#include <cstdint>

#include "text/big_endian.h"
#include "text/translation.h"

namespace tarnic {

std::string contentKind(std::string_view b) {
  auto starts = [b](std::string_view magic) { return b.substr(0, magic.size()) == magic; };
  if (starts("\xFF\xD8\xFF")) return "JPEG";
  if (starts("\x89PNG\r\n\x1A\n")) return "PNG";
  if (starts("BM")) return "BMP";
  if (starts("GIF87a") || starts("GIF89a")) return "GIF";
  // The length is given because these literals hold a zero byte: taken as a C string, "MM\0*"
  // would end after two characters.
  if (starts(std::string_view("II*\0", 4)) || starts(std::string_view("MM\0*", 4))) return "TIFF";
  if (starts("RIFF") && b.size() >= 12 && b.substr(8, 4) == "WEBP") return "WebP";
  return {};
}

std::string misnamedPicture(const std::filesystem::path& file, const std::string& kind, const std::string& wanted) {
  // Only kinds the program reads get an extension and the advice to rename: a JPEG named a.png is
  // to become a.jpg. The rest must be saved anew.
  const char* extension = kind == "JPEG" ? ".jpg" : kind == "PNG" ? ".png" : kind == "BMP" ? ".bmp" : nullptr;
  if (!extension) {
    return withArgs(translate("pictures", "%1：这是 %2 文件，不是 %3：请把它另存为 JPEG、PNG 或 BMP"),
                    {file.string(), kind, wanted});
  }
  return withArgs(translate("pictures", "%1：这是 %2 文件，不是 %3：请把它改名为 %4"),
                  {file.string(), kind, wanted, file.stem().string() + extension});
}

JpegHeader scanJpegHeader(std::string_view b) {
  JpegHeader header;
  auto at = [b](size_t i) { return uint8_t(b[i]); };
  if (b.size() < 4 || at(0) != 0xFF || at(1) != 0xD8) return header;
  size_t i = 2;
  while (i + 4 <= b.size()) {
    if (at(i) != 0xFF) return header;
    const uint8_t marker = at(i + 1);
    if (marker == 0xFF) {  // fill bytes before a marker
      ++i;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
      i += 2;
      continue;
    }
    const size_t length =
        big_endian::readU16(std::span<const uint8_t, 2>(reinterpret_cast<const uint8_t*>(b.data()) + i + 2, 2));
    // The length counts its own two bytes, so less than 2 would wrap `length - 2` around. A length
    // of 16 means 14 bytes of payload and a step of 18.
    if (length < 2 || i + 2 + length > b.size()) return header;
    const std::string_view segment = b.substr(i + 4, length - 2);
    if (marker == 0xEE && segment.substr(0, 5) == "Adobe") header.adobe = true;
    // The frame headers: baseline, extended, progressive, lossless, with either coding.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame && !segment.empty() && header.precision == 0) header.precision = uint8_t(segment[0]);
    // After the scan's start come coded pixels, not segments with lengths, so the walk must end
    // here.
    if (marker == 0xDA || marker == 0xD9) return header;
    i += 2 + length;
  }
  return header;
}

}  // namespace tarnic
