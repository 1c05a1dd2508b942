/*
 * Reads and writes the flash image as a masked file that runs backwards, with one trailing byte
 * that is not image data. Loading checks the length, reads the whole file into a buffer and only
 * then touches the flash, so a failed read leaves the flash as it was. Saving builds the contents
 * in memory, writes them to a temporary file beside the target and renames that over it, so the
 * old file stays whole until the new one is complete.
 */
#include "workspace/work_image_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <system_error>

#include "workspace/errors.h"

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
  // Gives up ownership, so that the destructor does not close the descriptor a second time after
  // the caller has.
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

bool writeAll(int fd, const uint8_t* from, uint64_t count) {
  uint64_t done = 0;
  while (done < count) {
    ssize_t n = ::write(fd, from + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes sets no errno; without a code here the caller could store 0 and take the
    // failure for success.
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    done += static_cast<uint64_t>(n);
  }
  return true;
}

}  // namespace

WorkImageLoad loadWorkImage(const std::filesystem::path& file, FlashImage& flash) {
  WorkImageLoad result;
  Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    // A file that does not exist is no error: the result keeps its defaults and the flash is
    // untouched.
    if (errno == ENOENT) return result;
    fail("Cannot open the work image", file, errno);
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) fail("Cannot read the work image", file, errno);
  if (!S_ISREG(st.st_mode)) fail("Cannot read the work image", file, EISDIR);
  result.length = static_cast<uint64_t>(st.st_size);
  if (result.length > kFlashBytes) {
    result.outcome = WorkImageLoad::Outcome::TooLong;
    return result;
  }

  auto staging = std::make_unique_for_overwrite<uint8_t[]>(kFlashBytes);
  const auto got = readAt(fd.get(), staging.get(), result.length, 0);
  if (!got) fail("Cannot read the work image", file, errno);
  // A file that shrank while being read is as unreadable as one that failed.
  if (*got != result.length) fail("Cannot read the work image", file, EIO);
  const uint64_t n = *got;

  // File byte n-2 is flash byte 0; the last file byte holds no image data.
  if (n >= 2) {
    // For a file of 5 bytes, n - 1 is 4: file bytes 3, 2, 1, 0 become flash bytes 0 to 3, and byte
    // 4 is left out. The index is signed because it runs downwards from src. Flash beyond these
    // bytes keeps what it held.
    auto image = flash.writable(ByteOffset{0}, n - 1);
    const uint8_t* src = staging.get() + (n - 2);
    for (uint64_t k = 0; k < n - 1; ++k) image[k] = src[-static_cast<int64_t>(k)] ^ kWorkImageMask;
  }
  if (n == kFlashBytes) result.trailer = staging[kFlashBytes - 1];
  result.outcome = WorkImageLoad::Outcome::Loaded;
  return result;
}

void saveWorkImage(const std::filesystem::path& file, const FlashImage& flash, uint8_t trailer) {
  auto contents = std::make_unique_for_overwrite<uint8_t[]>(kFlashBytes);
  const auto image = flash.all();
  // The mirror of loading: file byte 0 takes the last stored flash byte, and file byte
  // kImageBytesInFile - 1 takes flash byte 0.
  const uint8_t* last = image.data() + (kImageBytesInFile - 1);
  for (uint64_t j = 0; j < kImageBytesInFile; ++j) {
    contents[j] = last[-static_cast<int64_t>(j)] ^ kWorkImageMask;
  }
  contents[kFlashBytes - 1] = trailer;

  const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
  // The temporary file lies in the target's own folder because rename cannot move a file to
  // another file system.
  std::string tempName = (dir / (file.filename().string() + ".XXXXXX")).string();
  Fd temp(::mkostemp(tempName.data(), O_CLOEXEC));
  if (temp.get() < 0) fail("Cannot write the work image", file, errno);
  auto removeTemp = [&] { ::unlink(tempName.c_str()); };

  // Keep the old file's permissions and, should it be longer than the image, its tail.
  mode_t mode = 0644;
  Fd old(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st {};
  if (old.get() >= 0 && ::fstat(old.get(), &st) == 0) mode = st.st_mode & 07777;

  int err = 0;
  if (!writeAll(temp.get(), contents.get(), kFlashBytes)) err = errno;
  if (!err && old.get() >= 0 && static_cast<uint64_t>(st.st_size) > kFlashBytes) {
    uint64_t offset = kFlashBytes;
    while (!err) {
      const auto n = readAt(old.get(), contents.get(), kFlashBytes, offset);
      if (!n) err = errno;
      else if (*n == 0) break;
      else if (!writeAll(temp.get(), contents.get(), *n)) err = errno;
      else offset += *n;
    }
  }
  // mkostemp creates the file for its owner alone, so the mode has to be set before the rename.
  if (!err && ::fchmod(temp.get(), mode) != 0) err = errno;
  // The contents must reach the disk before the rename, or a crash could leave the file's name on
  // incomplete data.
  if (!err && ::fsync(temp.get()) != 0) err = errno;
  if (!err && ::close(temp.release()) != 0) err = errno;
  if (!err && ::rename(tempName.c_str(), file.c_str()) != 0) err = errno;
  if (err) {
    removeTemp();
    fail("Cannot write the work image", file, err);
  }
}

}  // namespace tarnic
