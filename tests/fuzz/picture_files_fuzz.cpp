// A PNG or BMP file of any bytes through the picture conversion, in production mode, its
// colours reduced each way in turn: it converts or fails with an error, and writes nothing
// outside its place. The first byte says which kind of file the rest is taken for.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "input_file.h"
#include "pictures/picture_conversion.h"
#include "text/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static tarnic::FlashImage* flash = new tarnic::FlashImage;
  const bool bmp = data[0] & 1;
  const auto file = tarnic::fuzz::inputFile(bmp ? "pic/1.bmp" : "pic/1.png", data + 1, size - 1);
  std::filesystem::remove(file.parent_path() / (bmp ? "1.png" : "1.bmp"));
  const char* reductions[] = {"truncate", "round", "ordered", "floyd-steinberg"};
  const tarnic::PictureRecipe recipe = tarnic::PictureRecipe::parse(
      std::string("[pictures]\nbackground = 80FF00\nreduction = ") + reductions[data[0] >> 1 & 3] + "\n", "r");
  tarnic::ProductionState production{true, tarnic::ByteOffset{0x100000}};
  // A small picture space, so that a large picture runs into its end.
  const uint64_t pictureEnd = 0x100000 + 0x40000;
  std::vector<std::string> lines;
  try {
    tarnic::convertPicture(file.parent_path(), "1", {production, *flash, pictureEnd}, lines, recipe);
  } catch (const tarnic::Error&) {
  }
  if (production.writeCursor.value > pictureEnd) __builtin_trap();
  if (flash->at(tarnic::ByteOffset{pictureEnd}) != tarnic::FlashImage::kErased) __builtin_trap();
  return 0;
}
