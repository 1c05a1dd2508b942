// A work image file of any length and content, loaded as start-up loads it. Each input is
// loaded twice: as the file itself, and stretched to a length its first three bytes choose,
// anywhere up to one byte past 8 MiB, its bytes repeated, so that reading in chunks, the
// trailer of a full-length file and a file too long are reached too.

#include <cstddef>
#include <cstdint>
#include <string>

#include "flash/work_image_file.h"
#include "input_file.h"
#include "text/errors.h"

namespace {

using tarnic::ByteOffset;
using tarnic::FlashImage;
using tarnic::kFlashBytes;
using tarnic::kWorkImageMask;

void check(bool holds) {
  if (!holds) __builtin_trap();
}

// Loads `content` and checks where its bytes landed: file byte n-2 is flash byte 0, and so
// on backwards; the last file byte carries no image data.
void loadAndCheck(const std::string& content) {
  static FlashImage* flash = new FlashImage;
  flash->erase();
  const auto file =
      tarnic::fuzz::inputFile("work/sdata.tmp", reinterpret_cast<const uint8_t*>(content.data()), content.size());
  const tarnic::WorkImageLoad load = tarnic::loadWorkImage(file, *flash);
  const uint64_t n = content.size();
  check(load.length == n);
  if (n > kFlashBytes) {
    check(load.outcome == tarnic::WorkImageLoad::Outcome::TooLong);
    check(flash->at(ByteOffset{0}) == FlashImage::kErased);
    return;
  }
  check(load.outcome == tarnic::WorkImageLoad::Outcome::Loaded);
  check(load.trailer.has_value() == (n == kFlashBytes));
  if (n == kFlashBytes) check(*load.trailer == uint8_t(content[n - 1]));
  if (n < 2) return;
  // The first and last image bytes, and those on either side of each 256 KiB chunk edge.
  auto stored = [&](uint64_t flashByte) { return uint8_t(content[n - 2 - flashByte]) ^ kWorkImageMask; };
  for (uint64_t at : {uint64_t{0}, n - 2}) check(flash->at(ByteOffset{at}) == stored(at));
  for (uint64_t edge = 256 * 1024; edge < n - 1; edge += 256 * 1024) {
    const uint64_t at = n - 1 - edge;  // the flash byte of file byte `edge`
    check(flash->at(ByteOffset{at}) == stored(at));
    if (at > 0) check(flash->at(ByteOffset{at - 1}) == stored(at - 1));
  }
  if (n - 1 < kFlashBytes) check(flash->at(ByteOffset{n - 1}) == FlashImage::kErased);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  loadAndCheck(std::string(reinterpret_cast<const char*>(data), size));
  if (size < 4) return 0;
  const uint64_t choice = data[0] | uint64_t{data[1]} << 8 | uint64_t{data[2]} << 16;
  const uint64_t length = choice * (kFlashBytes + 2) >> 24;  // 0 … 8 MiB + 1
  std::string stretched(length, '\0');
  for (uint64_t i = 0; i < length; ++i) stretched[i] = char(data[3 + i % (size - 3)]);
  loadAndCheck(stretched);
  return 0;
}
