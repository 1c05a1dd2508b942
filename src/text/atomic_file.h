#pragma once
// A file replaced whole: the new bytes go to a temporary file beside it, which takes the
// file's name only once every byte is written. A failed write (a full disk, a folder that
// cannot be written) leaves the old file as it was, and no temporary file behind. A file
// reached through symbolic links is replaced where the links lead, and the links stay.
// The file calls are the platform's own (atomic_file_posix.cpp, atomic_file_windows.cpp);
// a failure names the system's own reason.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace tarnic {

class AtomicFileWriter {
 public:
  // `failure` starts the message of every FileError thrown: "<failure> <file>: <reason>".
  // `sync` puts the bytes on the disk before the rename, for files too large to lose.
  AtomicFileWriter(std::filesystem::path file, std::string failure, bool sync);
  ~AtomicFileWriter();  // removes the temporary file unless committed
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void write(std::span<const uint8_t> bytes);
  // The temporary file takes the file's name, with the old file's permissions.
  void commit();

 private:
  // The file a chain of symbolic links ends at; the path itself when it is no link.
  static std::filesystem::path linkTarget(const std::filesystem::path& file);
  // Closes and removes the temporary file, then throws FileError with `reason`.
  [[noreturn]] void fail(const std::string& reason);
  void discard();

  std::filesystem::path file_;
  std::filesystem::path target_;  // where the links from file_ lead
  std::string failure_;
  bool sync_;
  std::filesystem::path temp_;
#ifdef _WIN32
  void* handle_ = nullptr;  // the temporary file's HANDLE
#else
  int fd_ = -1;
#endif
  bool committed_ = false;
};

}  // namespace tarnic
