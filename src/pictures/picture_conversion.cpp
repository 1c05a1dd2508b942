/*
 * Turns one numbered JPEG into window pixels and, in production mode, into an index entry and
 * 16-bit pixels in flash. convertPicture checks the size, decodes, checks the number and then
 * writes. The write cursor in the production state links successive calls: each picture starts
 * where the last one stopped.
 */
#include "pictures/picture_conversion.h"

#include <algorithm>

#include "pictures/gpu_colour.h"
#include "pictures/jpeg_file.h"
#include "pictures/picture_messages.h"
#include "text/errors.h"
#include "text/numbers.h"
#include "text/translation.h"

namespace tarnic {

std::string loadedLine(std::string_view numberText, int width, int height) {
  return withArgs(translate("pictures", "调入：%1.jpg (宽:%2  高:%3)"),
                  {numberText, std::to_string(width), std::to_string(height)});
}

Picture convertPicture(const std::filesystem::path& folder, std::string_view numberText, PictureTarget target,
                       std::vector<std::string>& log) {
  const JpegFile file(folder / (std::string(numberText) + ".jpg"));
  Picture picture{file.width(), file.height(), {}};
  // Refused by its header alone: a picture this large is never decoded into memory.
  if (picture.width >= kRefusedPictureSide || picture.height >= kRefusedPictureSide) {
    log.push_back(loadedLine(numberText, picture.width, picture.height));
    log.push_back(translate("pictures", messages::kPictureTooLarge));
    return picture;
  }
  picture.rgb = file.decodeRgb();
  log.push_back(loadedLine(numberText, picture.width, picture.height));

  const std::optional<int> number = parseWholeNumber(numberText);
  if (!number) throw InputError("'" + std::string(numberText) + "' is not a valid integer value");
  if (target.production.on) {
    // Picture 512's entry would lie in the 12-dot font: it has no place in the index.
    if (*number < 0 || *number > kLastIndexedPicture) {
      log.push_back(messages::pictureNumberOutsideIndex(*number));
      return picture;
    }
    // The entry takes the cursor as the picture's address, so it must be made before storePixels
    // moves the cursor on.
    const PictureEntry entry{picture.width, picture.height, int64_t(target.production.writeCursor.value)};
    entry.write(target.flash, *number);
    storePixels(picture, target);
  }
  // Logged outside production mode too, and also when the area filled up before the last pixel.
  log.push_back(translate("pictures", messages::kPictureDone));
  return picture;
}

void storePixels(const Picture& picture, PictureTarget target) {
  const uint64_t end = target.pictureEnd;
  const uint64_t storeEnd = std::min<uint64_t>(end, kFlashBytes);
  // A reference: advancing it moves the shared production state, not a local copy.
  uint64_t& cursor = target.production.writeCursor.value;
  const size_t w = size_t(picture.width), h = size_t(picture.height);
  // The whole columns that fit are written straight; only the last one is cut pixel by pixel.
  for (size_t x = 0; x < w && cursor < end; ++x) {
    // The source lies row by row but is stored by column: pixel (x, y) starts at byte 3 × (w × y +
    // x), so (5, 2) in a picture 320 wide is at 1935.
    const uint8_t* column = picture.rgb.data() + 3 * x;
    // A column takes two bytes a pixel, 480 for a height of 240.
    if (cursor + 2 * h <= storeEnd) {
      const auto out = target.flash.writable(ByteOffset{cursor}, 2 * h);
      for (size_t y = 0; y < h; ++y) {
        const uint8_t* p = column + 3 * w * y;
        writePixel(out, y, gpuColour(p[0], p[1], p[2]));
      }
      cursor += 2 * h;
      continue;
    }
    for (size_t y = 0; y < h && cursor < end; ++y) {
      const uint8_t* p = column + 3 * w * y;
      const uint16_t colour = gpuColour(p[0], p[1], p[2]);
      // When the configured end lies beyond the flash, pixels past the flash are dropped but the
      // cursor still counts them, up to `end`.
      if (cursor + 1 < storeEnd) writePixel(target.flash, ByteOffset{cursor}, colour);
      cursor += 2;
    }
  }
}

}  // namespace tarnic
