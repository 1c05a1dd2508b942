// The file replaced whole with POSIX calls: mkostemp, write, fsync, rename.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "text/atomic_file.h"
#include "text/errors.h"

namespace tarnic {

AtomicFileWriter::AtomicFileWriter(std::filesystem::path file, std::string failure, bool sync)
    : file_(std::move(file)), target_(linkTarget(file_)), failure_(std::move(failure)), sync_(sync) {
  const std::filesystem::path dir = target_.has_parent_path() ? target_.parent_path() : ".";
  // The temporary file sits in the target's folder because rename() cannot cross file systems.
  // mkostemp() fills in the X's in place, so name then holds the real name.
  std::string name = (dir / (target_.filename().string() + ".XXXXXX")).string();
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) throw FileError(failure_ + " " + file_.string() + ": " + std::strerror(errno));
  temp_ = name;
}

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_) ::unlink(temp_.c_str());
}

void AtomicFileWriter::discard() {
  if (fd_ >= 0) ::close(fd_);
  // Marked closed so that the destructor does not close the same number again.
  fd_ = -1;
  ::unlink(temp_.c_str());
}

void AtomicFileWriter::write(std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take only part: if 6 of 10 bytes go, the next round sends the last 4. An
    // interrupted call is repeated, and a result of 0 is reported as a full disk so that the loop
    // cannot spin.
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail(std::strerror(n == 0 ? ENOSPC : errno));
    done += static_cast<size_t>(n);
  }
}

void AtomicFileWriter::commit() {
  // The new file keeps the old one's permissions.
  mode_t mode = 0644;
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0) mode = st.st_mode & 07777;
  // mkostemp() makes the file with mode 0600, so the mode has to be set.
  if (::fchmod(fd_, mode) != 0) fail(std::strerror(errno));
  // Must come before the rename, or a crash could leave the name on unwritten data.
  if (sync_ && ::fsync(fd_) != 0) fail(std::strerror(errno));
  // fd_ is cleared before the result is known, so fail() does not close it twice.
  if (::close(std::exchange(fd_, -1)) != 0) fail(std::strerror(errno));
  if (::rename(temp_.c_str(), target_.c_str()) != 0) fail(std::strerror(errno));
  committed_ = true;
}

}  // namespace tarnic
