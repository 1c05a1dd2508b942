#include "text/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "text/errors.h"

namespace tarnic {

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  if (!std::filesystem::is_regular_file(file, ec)) throw FileError("Cannot read " + file.string() + ": not a file");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw FileError("Cannot open " + file.string() + ": " + std::strerror(errno));
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw FileError("Cannot read " + file.string());
  return bytes;
}

std::string readExistingFile(const std::filesystem::path& file) {
  std::optional<std::string> bytes = readWholeFile(file);
  if (!bytes) throw FileError("Cannot open " + file.string() + ": No such file or directory");
  return std::move(*bytes);
}

void replaceWholeFile(const std::filesystem::path& file, std::string_view bytes) {
  const std::filesystem::path temp = file.string() + ".new";
  int err = 0;
  {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw FileError("Cannot write " + file.string() + ": " + std::strerror(errno));
    size_t done = 0;
    while (!err && done < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0)
        err = n == 0 ? ENOSPC : errno;
      else
        done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0 && !err) err = errno;
  }
  if (!err && ::rename(temp.c_str(), file.c_str()) != 0) err = errno;
  if (err) {
    ::unlink(temp.c_str());
    throw FileError("Cannot write " + file.string() + ": " + std::strerror(err));
  }
}

}  // namespace tarnic
