// The ASCII font file work/asc of any bytes, copied into the flash image.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fonts/ascii_font.h"
#include "input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static tarnic::FlashImage* flash = new tarnic::FlashImage;
  std::array<uint8_t, tarnic::kAsciiAreaBytes> buffer{};
  const auto file = tarnic::fuzz::inputFile("work/asc", data, size);
  const size_t read = tarnic::produceAscii16(file, buffer, *flash);
  if (read != std::min<size_t>(size, buffer.size())) __builtin_trap();
  // The file's bytes as they stand, then the zeros of a fresh buffer.
  for (size_t i = 0; i < buffer.size(); ++i) {
    if (flash->at(tarnic::ByteOffset{tarnic::kAsciiAreaStart.value + i}) != (i < read ? data[i] : 0)) __builtin_trap();
  }
  // Nothing lands before the area or after its 1,560 bytes.
  if (flash->at(tarnic::ByteOffset{tarnic::kAsciiAreaStart.value - 1}) != tarnic::FlashImage::kErased ||
      flash->at(tarnic::ByteOffset{tarnic::kAsciiAreaStart.value + buffer.size()}) != tarnic::FlashImage::kErased) {
    __builtin_trap();
  }
  return 0;
}
