#pragma once
// A file opened to read with the platform's own calls (file_reader_posix.cpp,
// file_reader_windows.cpp): its size and its bytes at an offset. Every failure comes back
// as the system's own reason, for the caller's message.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tarnic {

class FileReader {
 public:
  FileReader() = default;
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  struct Failure {
    std::string reason;
    bool missing = false;  // the file is not there
  };
  std::optional<Failure> open(const std::filesystem::path& file);
  // The size of a regular file; the reason otherwise.
  std::optional<uint64_t> size(std::string& reason) const;
  // `count` bytes at `offset`, or fewer at the end of the file; nothing on an error.
  std::optional<uint64_t> readAt(uint8_t* into, uint64_t count, uint64_t offset, std::string& reason) const;
  // The reason for a file that shrank while it was read.
  static std::string shrankReason();

 private:
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

}  // namespace tarnic
