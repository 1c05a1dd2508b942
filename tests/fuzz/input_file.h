#pragma once
// The fuzz input as a file, for readers that take a path: in /dev/shm when the machine has
// it, in a folder of this process's own that goes when the process ends.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tarnic::fuzz {

class InputFolder {
 public:
  InputFolder() {
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    path_ = base / ("tarnic-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path_);
  }
  ~InputFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Writes the input to `name` (which may name a subfolder) and returns its path.
inline std::filesystem::path inputFile(const std::string& name, const uint8_t* data, size_t size) {
  static InputFolder folder;
  const std::filesystem::path file = folder.path() / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  out.close();
  if (!out) {
    // Not a finding: the fuzzer's own folder is full or gone.
    std::fprintf(stderr, "cannot write the input to %s\n", file.c_str());
    std::abort();
  }
  return file;
}

}  // namespace tarnic::fuzz
