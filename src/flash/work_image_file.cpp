#include "flash/work_image_file.h"

#include "text/translation.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "text/atomic_file.h"
#include "text/errors.h"
#include "text/file_reader.h"

namespace tarnic {
namespace {

constexpr uint64_t kImageBytesInFile = kFlashBytes - 1;  // the last flash byte is not stored

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& file, const std::string& reason) {
  throw FileError(what + " " + file.string() + ": " + reason);
}

// dst[j] = src[count - 1 - j] XOR mask: the file holds the image back to front. Eight bytes
// at a time, since this runs over 8 MiB at every start and stop.
void reverseMasked(const uint8_t* src, uint8_t* dst, uint64_t count) {
  const uint64_t mask = 0x0101010101010101ull * kWorkImageMask;
  uint64_t j = 0;
  for (; j + 8 <= count; j += 8) {
    uint64_t word;
    std::memcpy(&word, src + count - j - 8, 8);
    word = __builtin_bswap64(word) ^ mask;
    std::memcpy(dst + j, &word, 8);
  }
  for (; j < count; ++j) dst[j] = src[count - 1 - j] ^ kWorkImageMask;
}

constexpr uint64_t kChunkBytes = 256 * 1024;

}  // namespace

WorkImageLoad loadWorkImage(const std::filesystem::path& file, FlashImage& flash) {
  WorkImageLoad result;
  FileReader reader;
  if (const auto failure = reader.open(file)) {
    if (failure->missing) return result;
    fail(translate("files", "无法打开工作映像"), file, failure->reason);
  }
  std::string reason;
  const auto length = reader.size(reason);
  if (!length) fail(translate("files", "无法读取工作映像"), file, reason);
  result.length = *length;
  if (result.length > kFlashBytes) {
    result.outcome = WorkImageLoad::Outcome::TooLong;
    return result;
  }

  // File byte n-2 is flash byte 0; the last file byte holds no image data.
  const uint64_t imageBytes = result.length == 0 ? 0 : result.length - 1;
  auto image = flash.writable(ByteOffset{0}, imageBytes);
  auto chunk = std::make_unique_for_overwrite<uint8_t[]>(kChunkBytes);
  for (uint64_t offset = 0; offset < imageBytes; offset += kChunkBytes) {
    const uint64_t count = std::min(kChunkBytes, imageBytes - offset);
    const auto got = reader.readAt(chunk.get(), count, offset, reason);
    if (!got) fail(translate("files", "无法读取工作映像"), file, reason);
    // A file that shrank while being read is as unreadable as one that failed.
    if (*got != count) fail(translate("files", "无法读取工作映像"), file, FileReader::shrankReason());
    reverseMasked(chunk.get(), image.data() + (imageBytes - offset - count), count);
  }
  if (result.length == kFlashBytes) {
    uint8_t trailer = 0;
    const auto got = reader.readAt(&trailer, 1, kFlashBytes - 1, reason);
    if (!got) fail(translate("files", "无法读取工作映像"), file, reason);
    if (*got != 1) fail(translate("files", "无法读取工作映像"), file, FileReader::shrankReason());
    result.trailer = trailer;
  }
  result.outcome = WorkImageLoad::Outcome::Loaded;
  return result;
}

void saveWorkImage(const std::filesystem::path& file, const FlashImage& flash, uint8_t trailer) {
  AtomicFileWriter writer(file, translate("files", "无法写入工作映像"), true);
  const uint8_t* image = flash.all().data();
  auto chunk = std::make_unique_for_overwrite<uint8_t[]>(kChunkBytes);
  for (uint64_t offset = 0; offset < kImageBytesInFile; offset += kChunkBytes) {
    const uint64_t count = std::min(kChunkBytes, kImageBytesInFile - offset);
    reverseMasked(image + (kImageBytesInFile - offset - count), chunk.get(), count);
    writer.write(std::span(chunk.get(), count));
  }
  writer.write(std::span(&trailer, 1));
  writer.commit();
}

}  // namespace tarnic
