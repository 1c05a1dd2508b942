#include "flash/work_image_file.h"

#include "text/translation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "text/atomic_file.h"
#include "text/errors.h"

namespace tarnic {
namespace {

constexpr uint64_t kImageBytesInFile = kFlashBytes - 1;  // the last flash byte is not stored

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& file, int err) {
  throw FileError(what + " " + file.string() + ": " + std::strerror(err));
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// Reads `count` bytes at `offset`, or fewer at the end of the file; nothing on an error
// (errno tells which).
std::optional<uint64_t> readAt(int fd, uint8_t* into, uint64_t count, uint64_t offset) {
  uint64_t done = 0;
  while (done < count) {
    ssize_t n = ::pread(fd, into + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    done += static_cast<uint64_t>(n);
  }
  return done;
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
  Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) return result;
    fail(translate("files", "无法打开工作映像"), file, errno);
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) fail(translate("files", "无法读取工作映像"), file, errno);
  if (!S_ISREG(st.st_mode)) fail(translate("files", "无法读取工作映像"), file, EISDIR);
  result.length = static_cast<uint64_t>(st.st_size);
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
    const auto got = readAt(fd.get(), chunk.get(), count, offset);
    if (!got) fail(translate("files", "无法读取工作映像"), file, errno);
    // A file that shrank while being read is as unreadable as one that failed.
    if (*got != count) fail(translate("files", "无法读取工作映像"), file, EIO);
    reverseMasked(chunk.get(), image.data() + (imageBytes - offset - count), count);
  }
  if (result.length == kFlashBytes) {
    uint8_t trailer = 0;
    const auto got = readAt(fd.get(), &trailer, 1, kFlashBytes - 1);
    if (!got) fail(translate("files", "无法读取工作映像"), file, errno);
    if (*got != 1) fail(translate("files", "无法读取工作映像"), file, EIO);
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
