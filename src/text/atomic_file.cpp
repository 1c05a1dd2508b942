/*
 * Holds what the platforms share: finding the file that links lead to, and cleaning up before an
 * error is thrown.
 */
#include "text/atomic_file.h"

#include "text/errors.h"

namespace tarnic {

std::filesystem::path AtomicFileWriter::linkTarget(const std::filesystem::path& file) {
  std::filesystem::path at = file;
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(at, ec)) return at;
    const std::filesystem::path next = std::filesystem::read_symlink(at, ec);
    if (ec) return at;
    // A relative link counts from the link's own folder: /a/b pointing to c/d leads to /a/c/d.
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  return file;  // a loop of links
}

void AtomicFileWriter::fail(const std::string& reason) {
  discard();
  committed_ = true;  // nothing left to remove
  throw FileError(failure_ + " " + file_.string() + ": " + reason);
}

}  // namespace tarnic
