#include "text/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "text/errors.h"

namespace tarnic {

namespace {

// The file a chain of symbolic links ends at, so that replacing it keeps the links; the
// path itself when it is no link (or a loop of them).
std::filesystem::path linkTarget(const std::filesystem::path& file) {
  std::filesystem::path at = file;
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(at, ec)) return at;
    const std::filesystem::path next = std::filesystem::read_symlink(at, ec);
    if (ec) return at;
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  return file;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path file, std::string failure, bool sync)
    : file_(std::move(file)), target_(linkTarget(file_)), failure_(std::move(failure)), sync_(sync) {
  const std::filesystem::path dir = target_.has_parent_path() ? target_.parent_path() : ".";
  tempName_ = (dir / (target_.filename().string() + ".XXXXXX")).string();
  fd_ = ::mkostemp(tempName_.data(), O_CLOEXEC);
  if (fd_ < 0) throw FileError(failure_ + " " + file_.string() + ": " + std::strerror(errno));
}

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_) ::unlink(tempName_.c_str());
}

void AtomicFileWriter::fail(int err) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  ::unlink(tempName_.c_str());
  committed_ = true;  // nothing left to remove
  throw FileError(failure_ + " " + file_.string() + ": " + std::strerror(err));
}

void AtomicFileWriter::write(std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail(n == 0 ? ENOSPC : errno);
    done += static_cast<size_t>(n);
  }
}

void AtomicFileWriter::commit() {
  // The new file keeps the old one's permissions.
  mode_t mode = 0644;
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0) mode = st.st_mode & 07777;
  if (::fchmod(fd_, mode) != 0) fail(errno);
  if (sync_ && ::fsync(fd_) != 0) fail(errno);
  if (::close(std::exchange(fd_, -1)) != 0) fail(errno);
  if (::rename(tempName_.c_str(), target_.c_str()) != 0) fail(errno);
  committed_ = true;
}

}  // namespace tarnic
