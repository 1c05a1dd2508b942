// A work image file of any length and content, loaded as start-up loads it.

#include <cstddef>
#include <cstdint>

#include "input_file.h"
#include "workspace/errors.h"
#include "workspace/work_image_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static tarnic::FlashImage* flash = new tarnic::FlashImage;
  flash->erase();
  const auto file = tarnic::fuzz::inputFile("work/sdata.tmp", data, size);
  const tarnic::WorkImageLoad load = tarnic::loadWorkImage(file, *flash);
  if (load.outcome != tarnic::WorkImageLoad::Outcome::Loaded || load.length != size) __builtin_trap();
  // A short file fills the image from byte 0 (its next-to-last byte, unmasked) up to its
  // length less one; the rest stays erased.
  if (size >= 2 && flash->at(tarnic::ByteOffset{0}) != (data[size - 2] ^ tarnic::kWorkImageMask)) __builtin_trap();
  if (size >= 1 && flash->at(tarnic::ByteOffset{size - 1}) != tarnic::FlashImage::kErased) __builtin_trap();
  return 0;
}
