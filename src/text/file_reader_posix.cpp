/*
 * Reads a file through one POSIX descriptor, which the object owns and closes. size() and readAt()
 * need an open() that succeeded.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/file_reader.h"

namespace tarnic {

FileReader::~FileReader() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<FileReader::Failure> FileReader::open(const std::filesystem::path& file) {
  fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ >= 0) return std::nullopt;
  return Failure{std::strerror(errno), errno == ENOENT};
}

std::optional<uint64_t> FileReader::size(std::string& reason) const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    reason = std::strerror(errno);
    return std::nullopt;
  }
  // open() succeeds on a directory too, so it is turned away here; other special files get the
  // same reason.
  if (!S_ISREG(st.st_mode)) {
    reason = std::strerror(EISDIR);
    return std::nullopt;
  }
  return static_cast<uint64_t>(st.st_size);
}

std::optional<uint64_t> FileReader::readAt(uint8_t* into, uint64_t count, uint64_t offset, std::string& reason) const {
  uint64_t done = 0;
  while (done < count) {
    // pread takes its own offset, so reads neither use nor move the file position.
    const ssize_t n = ::pread(fd_, into + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      reason = std::strerror(errno);
      return std::nullopt;
    }
    // The end of the file: asking for 100 bytes at offset 80 of 150 returns 70.
    if (n == 0) break;
    done += static_cast<uint64_t>(n);
  }
  return done;
}

std::string FileReader::shrankReason() { return std::strerror(EIO); }

}  // namespace tarnic
