// A picture file of any bytes through the picture conversion, in production mode, into the
// picture area: it converts or fails with an error, and writes nothing outside its place.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "input_file.h"
#include "pictures/picture_conversion.h"
#include "text/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static tarnic::FlashImage* flash = new tarnic::FlashImage;
  const auto file = tarnic::fuzz::inputFile("pic/1.jpg", data, size);
  tarnic::ProductionState production{true, tarnic::ByteOffset{0x100000}};
  // A small picture space, so that a large picture runs into its end.
  const uint64_t pictureEnd = 0x100000 + 0x40000;
  std::vector<std::string> lines;
  try {
    tarnic::convertPicture(file.parent_path(), "1", {production, *flash, pictureEnd}, lines);
  } catch (const tarnic::Error&) {
  }
  if (production.writeCursor.value > pictureEnd) __builtin_trap();
  if (flash->at(tarnic::ByteOffset{pictureEnd}) != tarnic::FlashImage::kErased) __builtin_trap();
  return 0;
}
