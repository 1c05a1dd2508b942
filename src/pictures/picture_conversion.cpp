#include "pictures/picture_conversion.h"

#include <algorithm>

#include "pictures/colour_reduction.h"
#include "pictures/gpu_colour.h"
#include "pictures/picture_messages.h"
#include "pictures/picture_source.h"
#include "text/errors.h"
#include "text/numbers.h"
#include "text/translation.h"

namespace tarnic {

std::string loadedLine(std::string_view fileName, int width, int height) {
  return withArgs(translate("pictures", "调入：%1 (宽:%2  高:%3)"),
                  {fileName, std::to_string(width), std::to_string(height)});
}

Picture convertPicture(const std::filesystem::path& folder, std::string_view numberText, PictureTarget target,
                       std::vector<std::string>& log, const PictureRecipe& recipe) {
  // Without a file of the number, the JPEG's name is the one the error gives.
  const std::string name = pictureFileName(folder, numberText).value_or(std::string(numberText) + ".jpg");
  const std::optional<int> number = parseWholeNumber(numberText);
  const PictureLooks looks = recipe.looks(number.value_or(0));
  PictureFile file(folder / name, looks.background);
  Picture picture{file.width(), file.height(), {}};
  // Refused by its header alone: a picture this large is never decoded into memory.
  if (picture.width >= kRefusedPictureSide || picture.height >= kRefusedPictureSide) {
    log.push_back(loadedLine(name, picture.width, picture.height));
    log.push_back(translate("pictures", messages::kPictureTooLarge));
    return picture;
  }
  picture.rgb = file.decodeRgb();
  log.push_back(loadedLine(name, picture.width, picture.height));

  if (!number) throw InputError("'" + std::string(numberText) + "' is not a valid integer value");
  if (target.production.on) {
    // Picture 512's entry would lie in the 12-dot font: it has no place in the index.
    if (*number < 0 || *number > kLastIndexedPicture) {
      log.push_back(messages::pictureNumberOutsideIndex(*number));
      return picture;
    }
    const PictureEntry entry{picture.width, picture.height, int64_t(target.production.writeCursor.value)};
    entry.write(target.flash, *number);
    storePixels(picture, target, looks.reduction);
  }
  log.push_back(translate("pictures", messages::kPictureDone));
  return picture;
}

namespace {

// The columns from the write cursor, each pixel's colour from `colourAt`(x, y).
template <typename ColourAt>
void storeColumns(const Picture& picture, PictureTarget target, ColourAt colourAt) {
  const uint64_t end = target.pictureEnd;
  const uint64_t storeEnd = std::min<uint64_t>(end, kFlashBytes);
  uint64_t& cursor = target.production.writeCursor.value;
  const size_t w = size_t(picture.width), h = size_t(picture.height);
  // The whole columns that fit are written straight; only the last one is cut pixel by pixel.
  for (size_t x = 0; x < w && cursor < end; ++x) {
    if (cursor + 2 * h <= storeEnd) {
      const auto out = target.flash.writable(ByteOffset{cursor}, 2 * h);
      for (size_t y = 0; y < h; ++y) writePixel(out, y, colourAt(x, y));
      cursor += 2 * h;
      continue;
    }
    for (size_t y = 0; y < h && cursor < end; ++y) {
      const uint16_t colour = colourAt(x, y);
      if (cursor + 1 < storeEnd) writePixel(target.flash, ByteOffset{cursor}, colour);
      cursor += 2;
    }
  }
}

}  // namespace

void storePixels(const Picture& picture, PictureTarget target, ColourReduction reduction) {
  const size_t w = size_t(picture.width);
  if (reduction == ColourReduction::Truncate) {
    const uint8_t* rgb = picture.rgb.data();
    storeColumns(picture, target, [rgb, w](size_t x, size_t y) {
      const uint8_t* p = rgb + 3 * (w * y + x);
      return gpuColour(p[0], p[1], p[2]);
    });
    return;
  }
  const std::vector<uint16_t> colours = reducedColours(picture, reduction);
  storeColumns(picture, target, [&colours, w](size_t x, size_t y) { return colours[w * y + x]; });
}

}  // namespace tarnic
