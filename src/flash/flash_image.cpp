/*
 * Owns one heap buffer and hands out bytes, spans and big-endian values from it. Reads and writes
 * at a byte offset go through a bounds check that throws before memory is touched, while page
 * ranges are clamped to the image instead. The spans point into the buffer itself, so they show
 * later writes and must not outlive the image.
 */
#include "flash/flash_image.h"

#include <algorithm>
#include <cstdio>

#include "text/big_endian.h"
#include "text/errors.h"

namespace tarnic {
namespace {

[[noreturn]] void outside(ByteOffset offset, uint64_t count) {
  char text[128];
  std::snprintf(text, sizeof text, "flash bytes 0x%llX..+%llu lie outside the 8 MiB flash image",
                static_cast<unsigned long long>(offset.value), static_cast<unsigned long long>(count));
  throw FlashBoundsError(text);
}

// Never forms offset + count, which could wrap in 64 bits; once the first test has passed, the
// subtraction cannot go below zero. Offset 0x800000 passes with count 0 and throws with count 1.
void check(ByteOffset offset, uint64_t count) {
  if (offset.value > kFlashBytes || count > kFlashBytes - offset.value) outside(offset, count);
}

}  // namespace

// The array comes uninitialised from new, so erase() has to fill it before anything reads it.
FlashImage::FlashImage() : bytes_(new uint8_t[kFlashBytes]) { erase(); }

void FlashImage::erase() { std::fill_n(bytes_.get(), kFlashBytes, kErased); }

uint8_t FlashImage::at(ByteOffset offset) const {
  check(offset, 1);
  return bytes_[offset.value];
}

void FlashImage::set(ByteOffset offset, uint8_t value) {
  check(offset, 1);
  bytes_[offset.value] = value;
}

std::span<const uint8_t> FlashImage::read(ByteOffset offset, uint64_t count) const {
  check(offset, count);
  return {bytes_.get() + offset.value, count};
}

std::span<uint8_t> FlashImage::writable(ByteOffset offset, uint64_t count) {
  check(offset, count);
  return {bytes_.get() + offset.value, count};
}

void FlashImage::write(ByteOffset offset, std::span<const uint8_t> bytes) {
  auto target = writable(offset, bytes.size());
  std::copy(bytes.begin(), bytes.end(), target.begin());
}

// Pages 32000 to 40000 give the 768 pages up to 32768. A reversed range has endByte() equal to
// firstByte(), so end - start cannot wrap.
std::span<const uint8_t> FlashImage::pages(PageRange range) const {
  const uint64_t start = std::min<uint64_t>(range.firstByte().value, kFlashBytes);
  const uint64_t end = std::min<uint64_t>(range.endByte().value, kFlashBytes);
  return {bytes_.get() + start, end - start};
}

bool FlashImage::isBlank(PageRange range) const {
  const auto bytes = pages(range);
  // True for no bytes too: a range that is empty or wholly past the image counts as blank.
  return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == kErased; });
}

uint16_t FlashImage::u16(ByteOffset offset) const { return big_endian::readU16(read(offset, 2).first<2>()); }

void FlashImage::setU16(ByteOffset offset, uint16_t value) {
  big_endian::writeU16(writable(offset, 2).first<2>(), value);
}

uint32_t FlashImage::u24(ByteOffset offset) const { return big_endian::readU24(read(offset, 3).first<3>()); }

void FlashImage::setU24(ByteOffset offset, uint32_t value) {
  big_endian::writeU24(writable(offset, 3).first<3>(), value);
}

}  // namespace tarnic
