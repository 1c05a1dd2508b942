#pragma once
// SHA-256 digests, as 64 lower-case hex digits, from OpenSSL's libcrypto (on Windows, from
// the system's own cryptography).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace tarnic {

class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  Sha256& add(std::span<const uint8_t> bytes);
  Sha256& add(std::string_view text);
  // The digest of everything added; the object is then spent.
  std::string hex();

 private:
  static std::string hexOf(std::span<const uint8_t> digest);
  struct Context;
  std::unique_ptr<Context> context_;
};

std::string sha256(std::span<const uint8_t> bytes);
std::string sha256(std::string_view text);
// Throws FileError when the file cannot be read.
std::string sha256OfFile(const std::filesystem::path& file);

}  // namespace tarnic
